/*
 * Wraps one simulated process and the launch of the application inside it. The setup constructor
 * attaches the observer, applies the setup, runs `main` and then drains the main queue, in that
 * order. The static accessors walk from the shared application's delegate to its root controller,
 * and from there to the command queue, the web view or the splash plug-in. Each step answers null
 * when the object is absent or of another type.
 */
#include "sim/LaunchedShell.h"

#include "Plugins/PWKSplashScreen.h"
#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/main.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "sim/ShellSetup.h"

LaunchedShell::LaunchedShell() = default;

LaunchedShell::LaunchedShell(ShellSetup const& setup, ProcessObserver* observer)
{
    // The observer is attached before the setup is applied, so it sees the process from its very
    // first step.
    if (observer)
        attach(*observer);
    setup.apply();
    launch();
    runDue();
}

LaunchedShell::~LaunchedShell()
{
    // Detaching in the destructor body runs before the `process_` member is destroyed, so the
    // observer is removed from the process before the process is torn down.
    detach();
}

void LaunchedShell::attach(ProcessObserver& observer)
{
    // Attaching replaces any earlier observer rather than adding a second one.
    detach();
    observer_ = &observer;
    process_.observers().add(observer_);
}

void LaunchedShell::detach()
{
    if (observer_)
        process_.observers().remove(observer_);
    observer_ = nullptr;
}

int LaunchedShell::launch()
{
    registerClasses();
    return runMain();
}

void LaunchedShell::registerClasses()
{
    RegisterAppClasses();
}

int LaunchedShell::runMain()
{
    // `main` takes `char**`, so the program name is copied into a writable array, and argv ends
    // with the null entry that C programs expect.
    char program[] = "appshell";
    char* argv[] = { program, nullptr };
    int const status = app::main(1, argv);
    // `launched_` is set only here, so calling `registerClasses` alone leaves it false.
    launched_ = status == 0;
    return status;
}

AppDelegate* LaunchedShell::appDelegate()
{
    return dynamic_cast<AppDelegate*>(UIApplication::sharedApplication()->delegate());
}

std::shared_ptr<MainViewController> LaunchedShell::controller()
{
    AppDelegate* const delegate = appDelegate();
    return delegate ? std::dynamic_pointer_cast<MainViewController>(delegate->viewController()) : nullptr;
}

std::shared_ptr<MainCommandQueue> LaunchedShell::queue()
{
    auto const root = controller();
    return root ? std::dynamic_pointer_cast<MainCommandQueue>(root->commandQueue()) : nullptr;
}

std::shared_ptr<UIWebView> LaunchedShell::webView()
{
    auto const root = controller();
    // Checks isViewLoaded first so that asking for the web view never loads the controller's view.
    return root && root->isViewLoaded() ? root->webView() : nullptr;
}

std::shared_ptr<PWKSplashScreen> LaunchedShell::launchImagePlugin()
{
    auto const root = controller();
    if (!root)
        return nullptr;
    // Answers the first plug-in of the splash-screen type, in the order the controller lists its
    // plug-ins.
    for (auto const& plugin : root->plugins()) {
        if (auto splash = std::dynamic_pointer_cast<PWKSplashScreen>(plugin))
            return splash;
    }
    return nullptr;
}
