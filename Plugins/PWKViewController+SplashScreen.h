#pragma once

class PWKViewController;

// The rotation switch that the launch-image plug-in adds to the container view
// controller: while its image covers the web view on most phones the plug-in
// turns the controller's rotation off, and it turns the former behaviour back
// on when the image goes. Main thread only.
//
// Each controller carries `enabledAutorotation` as a number attached under a
// key private to this extension (absent, and so true, until first set). The
// class-load step `load` runs once per process before any controller exists: it
// exchanges the container's `shouldAutorotate` implementation with
// `splash_shouldAutorotate`, so that the container's rotation query answers the
// switch, while `splash_shouldAutorotate`, and through it
// `shouldAutorotateDefaultValue`, answers what the query answered before.
// Subclasses with a `shouldAutorotate` of their own keep their own answer.
class SplashScreen {
public:
    SplashScreen() = delete;

    // The class-load step. The application runs it when it loads its classes;
    // later calls in the same process change nothing.
    static void load();

    static void setEnabledAutorotation(PWKViewController& controller, bool enabled);
    static bool enabledAutorotation(PWKViewController const& controller);

    // Answers `enabledAutorotation` until `load`; from then on the container's
    // former rotation answer.
    static bool splash_shouldAutorotate(PWKViewController& controller);
    // The controller's rotation answer without the switch.
    static bool shouldAutorotateDefaultValue(PWKViewController& controller);
};
