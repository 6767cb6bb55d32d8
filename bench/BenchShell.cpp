/*
 * Launches the shell in the process owned by the bench object, then reaches the launched objects
 * through the application's delegate.
 */
#include "bench/BenchShell.h"

#include "Plugins/PWKSplashScreen.h"
#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/main.h"
#include "platform/Analytics/UsageAnalytics.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"

BenchShell::BenchShell(BenchDevice const& device, ProcessObserver* observer)
    : observer_(observer)
{
    // Added before prepare so that the observer sees the whole launch.
    if (observer_)
        process_.observers().add(observer_);
    prepare(device);
    // launched_ is true only when app::main returns 0.
    launched_ = launch() == 0;
    // Runs what launching left due on the main queue.
    process_.mainQueue().runUntilIdle();
}

BenchShell::~BenchShell()
{
    // Removes the observer before the process member is destroyed.
    detach();
}

void BenchShell::detach()
{
    if (observer_)
        process_.observers().remove(observer_);
    observer_ = nullptr;
}

void BenchShell::prepare(BenchDevice const& device)
{
    device.apply();
    RegisterAppClasses();
}

int BenchShell::launch()
{
    char name[] = "appshell";
    char* argv[] = { name, nullptr };
    return app::main(1, argv);
}

std::shared_ptr<MainViewController> BenchShell::controller()
{
    // A missing delegate, or one that is not an AppDelegate, gives null, and so does every
    // accessor built on this one.
    auto const* delegate = dynamic_cast<AppDelegate*>(UIApplication::sharedApplication()->delegate());
    return delegate ? std::dynamic_pointer_cast<MainViewController>(delegate->viewController()) : nullptr;
}

std::shared_ptr<MainCommandQueue> BenchShell::queue()
{
    auto const main = controller();
    return main ? std::dynamic_pointer_cast<MainCommandQueue>(main->commandQueue()) : nullptr;
}

std::shared_ptr<UIWebView> BenchShell::webView()
{
    auto const main = controller();
    return main ? main->webView() : nullptr;
}

std::shared_ptr<PWKSplashScreen> BenchShell::splashScreen()
{
    auto const main = controller();
    if (!main)
        return nullptr;
    // Gives the first plug-in of the launch-image type, in the order the controller lists them.
    for (auto const& plugin : main->plugins()) {
        if (auto splash = std::dynamic_pointer_cast<PWKSplashScreen>(plugin))
            return splash;
    }
    return nullptr;
}

void BenchShell::pageLoaded()
{
    if (auto const page = webView())
        page->pageDidFinishLoading();
    // Runs whatever the page-load report queued on the main queue.
    process_.mainQueue().runUntilIdle();
}

void BenchShell::dropRecords()
{
    process_.log().clear();
    UsageAnalytics::Record& record = process_.global<UsageAnalytics::Record>();
    record.events.clear();
    record.pageViewsBegun.clear();
    record.pageViewsEnded.clear();
}
