#pragma once

#include "Plugins/PWKSplashScreen.h"

#include <optional>
#include <string>

// The launch-image plug-in with the rest of its fields open for reading (its
// views it shows itself), so the randomized test and the bridge fuzz target can
// check the plug-in's invariants from outside. SimulatedShell registers it under
// the plug-in's class name in place of PWKSplashScreen; it behaves exactly as
// PWKSplashScreen. Main thread only.
class ReadableSplashScreen final : public PWKSplashScreen {
public:
    std::optional<std::string> const& curImageName() const { return _curImageName; }
    bool visible() const { return _visible; }
    bool started() const { return has; }
};
