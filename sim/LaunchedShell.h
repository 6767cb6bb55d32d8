#pragma once

#include "platform/process/Process.h"

#include <memory>

class AppDelegate;
class MainCommandQueue;
class MainViewController;
class PWKSplashScreen;
class UIWebView;
struct ShellSetup;

// The shell launched in a fresh simulated process, as the simulator launches it
// at `launch`: the process is set up (ShellSetup), the application's classes are
// registered and the application's `main` runs with the program name
// "appshell". The simulator, the tests and the benchmarks all launch the shell
// through it.
//
// Construction makes the process, which is the current one until destruction
// tears it down. Given a setup, construction does the whole launch and then
// runs what is due now; otherwise the owner takes the steps itself (the
// simulator gathers its setup lines first; a benchmark times `main` alone):
//
//     LaunchedShell shell(ShellSetup::tablet().withLaunchImagePlugin(), &recorder);
//     LaunchedShell::controller()->showBanner();
//
//     LaunchedShell shell;
//     setup.apply();
//     int const status = shell.launch();
//
// The accessors read the application of the current process and answer null
// where there is no such object yet; none of them loads a view or makes a
// plug-in. Main thread only; one launched shell at a time.
class LaunchedShell {
public:
    // A fresh process; nothing set up or launched.
    LaunchedShell();
    // A fresh process that reports to `observer` (when given) from the start,
    // set up as `setup` says, with the shell launched and what is due now run.
    explicit LaunchedShell(ShellSetup const& setup, ProcessObserver* observer = nullptr);
    // Stops reporting to the observer, then tears the process down.
    ~LaunchedShell();
    LaunchedShell(LaunchedShell const&) = delete;
    LaunchedShell& operator=(LaunchedShell const&) = delete;

    // The process reports to `observer` until `detach` or destruction (one at a time).
    void attach(ProcessObserver& observer);
    void detach();

    // Registers the application's classes in the current process (normally
    // this shell's own) and runs `main`: answers its result (0: launched); runs
    // nothing queued. Once per process.
    int launch();
    // The two steps of `launch`, for a caller that times `main` alone.
    static void registerClasses();
    int runMain();
    // Whether `main` ran and answered 0.
    bool launched() const { return launched_; }

    Process& process() { return process_; }
    // Runs what is due now on the main queue.
    void runDue() { process_.mainQueue().runUntilIdle(); }

    static AppDelegate* appDelegate();
    // The application's root view controller.
    static std::shared_ptr<MainViewController> controller();
    // The queue in the controller's command-queue slot.
    static std::shared_ptr<MainCommandQueue> queue();
    // The container web view; null while the controller's view is not loaded.
    static std::shared_ptr<UIWebView> webView();
    // The launch-image plug-in once the container has made it.
    static std::shared_ptr<PWKSplashScreen> launchImagePlugin();

private:
    Process process_;
    ProcessObserver* observer_ = nullptr;
    bool launched_ = false;
};
