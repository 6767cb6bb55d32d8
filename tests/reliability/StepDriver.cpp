#include "tests/reliability/StepDriver.h"

#include "platform/AdMediation/MediationBannerView.h"
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIView.h"
#include "shell/MainViewController.h"
#include "tests/reliability/SimulatedShell.h"

#include <variant>

namespace {

namespace d = sim::directive;

std::string slotKey(sim::SlotKeyName const& name, MainViewController const* controller)
{
    switch (name.kind) {
    case sim::SlotKeyName::Kind::main: return controller ? controller->getSlotKey() : "main";
    case sim::SlotKeyName::Kind::test: return controller ? controller->getSlotKeyTest() : "test";
    case sim::SlotKeyName::Kind::literal: break;
    }
    return name.literal;
}

// Runs due tasks, advancing the clock, until none is queued (bounded).
void settle(MainQueue& queue)
{
    for (std::size_t step = 0; step < StepDriver::kSettleMaxSteps; ++step) {
        auto const delay = queue.nextPendingDelay();
        if (!delay)
            return;
        queue.advanceBy(*delay);
    }
}

struct Apply {
    SimulatedShell& shell;

    void operator()(d::PageExec const& exec) const { shell.pageBridge(exec.batchText()); }
    void operator()(d::PageBridge const& bridge) const { shell.pageBridge(bridge.text); }
    void operator()(d::PageLoaded const&) const { shell.pageLoaded(); }
    void operator()(d::AppOpenUrl const& open) const
    {
        UIApplication::sharedApplication()->receiveOpenURL(open.url ? NSURL::URLWithString(*open.url) : nullptr);
    }
    void operator()(d::AppMemoryWarning const&) const { UIApplication::sharedApplication()->receiveMemoryWarning(); }
    void operator()(d::DeviceOrientation const& turn) const { UIDevice::currentDevice()->turnTo(turn.orientation); }
    void operator()(d::StatusBarOrientation const& bar) const
    {
        UIApplication::sharedApplication()->setStatusBarOrientationOverride(bar.orientation);
    }
    void operator()(d::StatusBarHeight const& bar) const { UIApplication::sharedApplication()->setStatusBarHeight(bar.height); }
    void operator()(d::ViewResize const& resize) const
    {
        auto const controller = shell.controller();
        if (!controller || !controller->isViewLoaded())
            return;
        auto const view = controller->view();
        CGRect frame = view->frame();
        frame.size = CGSizeMake(resize.width, resize.height);
        view->setFrame(frame);
        view->setBounds(CGRectMake(0, 0, resize.width, resize.height));
    }
    void operator()(d::ViewUnload const&) const
    {
        if (auto const controller = shell.controller())
            controller->unloadView();
    }
    void operator()(d::SdkSplash const& splash) const
    {
        auto const ad = SplashAd::lastLoaded();
        if (!ad)
            return;
        switch (splash.event) {
        case d::SdkSplash::Event::presented: ad->reportPresented(); break;
        case d::SdkSplash::Event::failed: ad->reportFailed(splash.failure); break;
        case d::SdkSplash::Event::clicked: ad->reportClicked(); break;
        case d::SdkSplash::Event::leaveApp: ad->reportLeftApplication(); break;
        case d::SdkSplash::Event::closed: ad->reportClosed(); break;
        }
    }
    void operator()(d::SdkBanner const& banner) const
    {
        auto const controller = shell.controller();
        auto const view = controller ? controller->adBannerView() : nullptr;
        if (!view)
            return;
        switch (banner.event) {
        case d::SdkBanner::Event::received: view->placeAd(); break;
        case d::SdkBanner::Event::failed: view->failLoad("no ad to show"); break;
        case d::SdkBanner::Event::clicked: view->click(); break;
        case d::SdkBanner::Event::closed: view->tapCloseButton(); break;
        }
    }
    void operator()(d::SdkInterstitialStatus const& status) const
    {
        auto const controller = shell.controller();
        std::optional<std::string> key;
        if (status.key)
            key = slotKey(*status.key, controller.get());
        auto const interstitial = key ? MediationInterstitialManager::sharedManager().existingInterstitial(*key) : nullptr;
        if (interstitial && status.code)
            interstitial->setStatus(*status.code);
        else
            MediationInterstitial::postStatusNotification(interstitial, key, status.code);
    }
    void operator()(d::SdkInterstitial const& event) const
    {
        auto const controller = shell.controller();
        auto const interstitial = MediationInterstitialManager::sharedManager().existingInterstitial(slotKey(event.key, controller.get()));
        if (!interstitial)
            return;
        switch (event.event) {
        case d::SdkInterstitial::Event::present: interstitial->askPresentingViewController(); break;
        case d::SdkInterstitial::Event::dismissed: interstitial->reportDismissed(); break;
        case d::SdkInterstitial::Event::expired: interstitial->reportExpired(); break;
        }
    }
    void operator()(d::SdkVideoCompleted const& video) const { RewardedVideo::sharedInstance()->completeVideo(video.item, video.skipped); }
    void operator()(d::TransitionInterrupt const&) const { UIView::interruptNextTransition(); }
    void operator()(d::Advance const& advance) const { shell.process().mainQueue().advanceBy(advance.duration); }
    void operator()(d::Settle const&) const { settle(shell.process().mainQueue()); }

    // Setup directives, `launch` and `state` change nothing once the shell runs.
    template <typename Other>
    void operator()(Other const&) const
    {
    }
};

} // namespace

void StepDriver::apply(SimulatedShell& shell, sim::DirectiveBody const& step)
{
    std::visit(Apply { shell }, step);
    shell.runDue();
}
