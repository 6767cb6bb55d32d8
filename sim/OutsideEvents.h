#pragma once

#include "sim/Scenario.h"

#include <optional>
#include <string>

// What the world outside the shell does to a running simulated process: the
// page (loads, bridge pokes), the system (open URL, memory warning, device and
// status bar, view resize, unload and load, transitions) and the SDKs (splash ad,
// banner, interstitials, rewarded video). The simulator's runner and the
// randomized event-order test both deliver their directives through here, so
// the two cannot drift apart. Main thread only; acts on Process::current().
//
// There is one `deliver` for each such directive and none for the others
// (setup lines, `launch`, `advance`, `settle`, `state`); a dispatcher handles
// every directive that satisfies OutsideEvent by delivering it, so a directive
// that is neither delivered here nor handled there does not compile. Each
// answers a note when the event had nothing to act on (e.g. `sdk banner` with
// no banner view), which the simulator prints as a `sim` line.
namespace sim {

struct OutsideEvents {
    using Note = std::optional<std::string>;

    static Note deliver(directive::PageLoaded const& event);
    static Note deliver(directive::PageExec const& event);
    static Note deliver(directive::PageBridge const& event);
    static Note deliver(directive::AppOpenUrl const& event);
    static Note deliver(directive::AppMemoryWarning const& event);
    static Note deliver(directive::DeviceOrientation const& event);
    static Note deliver(directive::StatusBarOrientation const& event);
    static Note deliver(directive::StatusBarHeight const& event);
    static Note deliver(directive::ViewResize const& event);
    static Note deliver(directive::ViewUnload const& event);
    static Note deliver(directive::ViewLoad const& event);
    static Note deliver(directive::TransitionInterrupt const& event);
    static Note deliver(directive::SdkSplash const& event);
    static Note deliver(directive::SdkBanner const& event);
    static Note deliver(directive::SdkInterstitialStatus const& event);
    static Note deliver(directive::SdkInterstitial const& event);
    static Note deliver(directive::SdkVideoCompleted const& event);
};

// A directive that is something the outside world does to the running shell.
template <typename Directive>
concept OutsideEvent = requires(Directive const& event) { OutsideEvents::deliver(event); };

} // namespace sim
