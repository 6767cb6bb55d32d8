#pragma once

#include <string>
#include <vector>

class LaunchedShell;

// The rules the shell keeps between any two events, whatever the page sends and
// whatever order the SDKs call back in, checked from outside on a running
// launched shell:
//  - at most one banner view, `bannerRequested` exactly while one exists, and
//    `bannerShown` only with a banner view;
//  - the controller's and the queue's copies of portrait mode agree, and the
//    supported orientations are 2 in portrait mode and 8 in landscape mode;
//  - the launch-image plug-in's image view, spinner and image name are present
//    together, and the controller's view is watched ("frame" and "bounds") and
//    takes no touches exactly while the image view is on it: views made over a
//    view that the platform has unloaded stay with that view when a new one
//    loads (nothing covers the new one again), so the new view is then neither
//    watched nor kept from touches;
//  - `splashClosePending` is never set while `jsReady` is;
//  - the process has recorded no platform fault (such as an observation ended
//    that was not registered).
// The check reads state only: it loads no view and makes no plug-in. Main thread.
struct ShellInvariants {
    // One line for each rule that does not hold now; empty when all hold.
    static std::vector<std::string> broken(LaunchedShell& shell);
};
