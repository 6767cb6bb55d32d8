#pragma once

#include "platform/process/Process.h"

// The shell's six process-wide flags, shared by the application delegate, the
// main view controller and its command queue. All false when the process
// starts, never stored between runs; read and written on the main thread only,
// without locks.
struct ShellFlags {
    bool jsReady = false;             // the web application reported itself ready ("ready")
    bool splashClosePending = false;  // the launch advertisement ended before "ready"
    bool bannerShown = false;         // the banner has placed an ad
    bool bannerRequested = false;     // the banner view exists
    bool mainSlotReady = false;       // the main interstitial slot has an ad waiting
    bool testSlotReady = false;       // the test interstitial slot has an ad waiting

    // The current process's flags.
    static ShellFlags& current() { return Process::current().global<ShellFlags>(); }
};
