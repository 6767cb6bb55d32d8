#pragma once

#include "sim/Scenario.h"

#include <memory>
#include <optional>
#include <string>

class MainViewController;

namespace sim {

// What the world outside the shell does to a running simulated process: the
// page (loads, bridge pokes), the system (open URL, memory warning, device and
// status bar, view resize, unload and load, transitions) and the SDKs (splash ad,
// banner, interstitials, rewarded video). The simulator's runner and the
// randomized event-order test both deliver their directives through here, so
// the two cannot drift apart. Main thread only; acts on Process::current().
class OutsideEvents {
public:
    struct Delivery {
        // False for directives that are not such events (setup, `launch`,
        // `advance`, `settle`, `state`): the caller handles those.
        bool handled = false;
        // Set when the event had nothing to act on (e.g. `sdk banner` with no
        // banner view); the simulator prints it as a `sim` line.
        std::optional<std::string> note;
    };

    static Delivery deliver(DirectiveBody const& directive);

    // The application's root view controller, or null before launch.
    static std::shared_ptr<MainViewController> mainViewController();
};

} // namespace sim
