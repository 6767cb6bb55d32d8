#pragma once

#include "bench/BenchDevice.h"
#include "platform/process/Process.h"

#include <memory>

class MainCommandQueue;
class MainViewController;
class PWKSplashScreen;
class UIWebView;

// The shell launched in a fresh simulated process, for the benchmarks: the
// device is set up, the application's classes are registered and `app::main`
// runs as the simulator runs it, then what is due now on the main queue. No
// transcript is printed: no observer is attached unless the caller passes one
// (to count something in an untimed pass; `detach` it before timing, since
// every report to an observer costs a copy of the observer list). The system
// log and the analytics stand-in still keep every line and event in memory,
// which `dropRecords` empties. Main thread only; one BenchShell at a time.
//
//     BenchShell shell(BenchDevice::phone());
//     shell.webView()->pageEnqueueBridgeBatch(batch);
class BenchShell {
public:
    explicit BenchShell(BenchDevice const& device, ProcessObserver* observer = nullptr);
    ~BenchShell();
    BenchShell(BenchShell const&) = delete;
    BenchShell& operator=(BenchShell const&) = delete;

    // The launch steps, for a caller that times `launch` alone: `prepare` sets
    // the current process up (device, package, configuration, classes);
    // `launch` runs `app::main` and gives its result (0: launched).
    static void prepare(BenchDevice const& device);
    static int launch();

    Process& process() { return process_; }
    bool launched() const { return launched_; }

    static std::shared_ptr<MainViewController> controller();
    static std::shared_ptr<MainCommandQueue> queue();
    static std::shared_ptr<UIWebView> webView();
    // The launch-image plug-in once the container has made it, or null.
    static std::shared_ptr<PWKSplashScreen> splashScreen();

    // Stops reporting to the observer given at construction.
    void detach();

    // The container web view reports a finished page load; runs what is due now.
    void pageLoaded();
    // Empties what the process keeps of every log line and analytics call.
    void dropRecords();

private:
    Process process_;
    ProcessObserver* observer_ = nullptr;
    bool launched_ = false;
};
