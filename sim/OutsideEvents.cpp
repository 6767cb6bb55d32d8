#include "sim/OutsideEvents.h"

#include "app/AppDelegate.h"
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIView.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainViewController.h"

#include <variant>

namespace sim {

namespace {

namespace d = directive;
using Delivery = OutsideEvents::Delivery;

Delivery done() { return { true, std::nullopt }; }
Delivery nothingToActOn(std::string note) { return { true, std::move(note) }; }

// `main` and `test` name this device's slot keys (the controller chooses them),
// anything else is the literal key.
std::string slotKey(SlotKeyName const& name, MainViewController const* controller)
{
    switch (name.kind) {
    case SlotKeyName::Kind::main: return controller ? controller->getSlotKey() : "main";
    case SlotKeyName::Kind::test: return controller ? controller->getSlotKeyTest() : "test";
    case SlotKeyName::Kind::literal: break;
    }
    return name.literal;
}

// The page puts `batch` on the bridge, as it stands, and pokes it.
Delivery pageBridge(std::string batch, std::string_view directive)
{
    auto const controller = OutsideEvents::mainViewController();
    auto const webView = controller ? controller->webView() : nullptr;
    if (!webView)
        return nothingToActOn(std::string(directive) + ": no container web view");
    webView->pageEnqueueBridgeBatch(std::move(batch));
    webView->pagePokeBridge();
    return done();
}

struct Deliver {
    Delivery operator()(d::PageLoaded const&) const
    {
        auto const controller = OutsideEvents::mainViewController();
        auto const webView = controller ? controller->webView() : nullptr;
        if (!webView)
            return nothingToActOn("page loaded: no container web view");
        webView->pageDidFinishLoading();
        return done();
    }
    Delivery operator()(d::PageExec const& exec) const { return pageBridge(exec.batchText(), "page exec"); }
    Delivery operator()(d::PageBridge const& bridge) const { return pageBridge(bridge.text, "page bridge"); }

    Delivery operator()(d::AppOpenUrl const& open) const
    {
        UIApplication::sharedApplication()->receiveOpenURL(open.url ? NSURL::URLWithString(*open.url) : nullptr);
        return done();
    }
    Delivery operator()(d::AppMemoryWarning const&) const
    {
        UIApplication::sharedApplication()->receiveMemoryWarning();
        return done();
    }
    Delivery operator()(d::DeviceOrientation const& turn) const
    {
        UIDevice::currentDevice()->turnTo(turn.orientation);
        return done();
    }
    Delivery operator()(d::StatusBarOrientation const& bar) const
    {
        UIApplication::sharedApplication()->setStatusBarOrientationOverride(bar.orientation);
        return done();
    }
    Delivery operator()(d::StatusBarHeight const& bar) const
    {
        UIApplication::sharedApplication()->setStatusBarHeight(bar.height);
        return done();
    }
    Delivery operator()(d::ViewResize const& resize) const
    {
        auto const controller = OutsideEvents::mainViewController();
        if (!controller || !controller->isViewLoaded())
            return nothingToActOn("view resize: no root view");
        std::shared_ptr<UIView> const view = controller->view();
        CGRect frame = view->frame();
        frame.size = CGSizeMake(resize.width, resize.height);
        view->setFrame(frame);
        view->setBounds(CGRectMake(0, 0, resize.width, resize.height));
        return done();
    }
    Delivery operator()(d::ViewUnload const&) const
    {
        auto const controller = OutsideEvents::mainViewController();
        if (!controller)
            return nothingToActOn("view unload: no root view controller");
        controller->unloadView();
        return done();
    }
    Delivery operator()(d::ViewLoad const&) const
    {
        auto const controller = OutsideEvents::mainViewController();
        if (!controller)
            return nothingToActOn("view load: no root view controller");
        if (controller->isViewLoaded())
            return nothingToActOn("view load: the root view is loaded already");
        controller->view();  // loads it and puts it back into its window
        return done();
    }
    Delivery operator()(d::TransitionInterrupt const&) const
    {
        UIView::interruptNextTransition();
        return done();
    }

    Delivery operator()(d::SdkSplash const& splash) const
    {
        auto const ad = SplashAd::lastLoaded();
        if (!ad)
            return nothingToActOn("sdk splash: no splash-ad component");
        switch (splash.event) {
        case d::SdkSplash::Event::presented: ad->reportPresented(); break;
        case d::SdkSplash::Event::failed: ad->reportFailed(splash.failure); break;
        case d::SdkSplash::Event::clicked: ad->reportClicked(); break;
        case d::SdkSplash::Event::leaveApp: ad->reportLeftApplication(); break;
        case d::SdkSplash::Event::closed: ad->reportClosed(); break;
        }
        return done();
    }
    Delivery operator()(d::SdkBanner const& banner) const
    {
        auto const controller = OutsideEvents::mainViewController();
        auto const view = controller ? controller->adBannerView() : nullptr;
        if (!view)
            return nothingToActOn("sdk banner: no banner view");
        switch (banner.event) {
        case d::SdkBanner::Event::received:
            if (view->wasClosed())
                return nothingToActOn("sdk banner received: the banner was closed");
            if (!view->placeAd())
                return nothingToActOn("sdk banner received: the banner view is not in a window");
            break;
        case d::SdkBanner::Event::failed: view->failLoad("no ad to show"); break;
        case d::SdkBanner::Event::clicked:
            if (!view->click())
                return nothingToActOn("sdk banner clicked: no ad to tap");
            break;
        case d::SdkBanner::Event::closed: view->tapCloseButton(); break;
        }
        return done();
    }
    Delivery operator()(d::SdkInterstitialStatus const& status) const
    {
        auto const controller = OutsideEvents::mainViewController();
        std::optional<std::string> key;
        if (status.key)
            key = slotKey(*status.key, controller.get());
        auto const interstitial = key ? MediationInterstitialManager::sharedManager().existingInterstitial(*key) : nullptr;
        // A slot's own status change; anything else is posted as it stands, from
        // that slot's interstitial when one exists.
        if (interstitial && status.code)
            interstitial->setStatus(*status.code);
        else
            MediationInterstitial::postStatusNotification(interstitial, key, status.code);
        return done();
    }
    Delivery operator()(d::SdkInterstitial const& event) const
    {
        auto const controller = OutsideEvents::mainViewController();
        std::string const key = slotKey(event.key, controller.get());
        auto const interstitial = MediationInterstitialManager::sharedManager().existingInterstitial(key);
        char const* name = event.event == d::SdkInterstitial::Event::present ? "present"
            : event.event == d::SdkInterstitial::Event::dismissed            ? "dismissed"
                                                                             : "expired";
        if (!interstitial)
            return nothingToActOn(std::string("sdk interstitial ") + name + ": no interstitial for " + key);
        switch (event.event) {
        case d::SdkInterstitial::Event::present: interstitial->askPresentingViewController(); break;
        case d::SdkInterstitial::Event::dismissed:
            if (!interstitial->reportDismissed())
                return nothingToActOn("sdk interstitial dismissed: no ad shown for " + key);
            break;
        case d::SdkInterstitial::Event::expired:
            if (!interstitial->reportExpired())
                return nothingToActOn("sdk interstitial expired: no loaded ad for " + key + " (status "
                    + std::to_string(interstitial->status()) + ")");
            break;
        }
        return done();
    }
    Delivery operator()(d::SdkVideoCompleted const& video) const
    {
        RewardedVideo::sharedInstance()->completeVideo(video.item, video.skipped);
        return done();
    }

    // Setup directives, `launch`, `advance`, `settle` and `state` are the caller's.
    template <typename Other>
    Delivery operator()(Other const&) const
    {
        return {};
    }
};

} // namespace

OutsideEvents::Delivery OutsideEvents::deliver(DirectiveBody const& directive)
{
    return std::visit(Deliver {}, directive);
}

std::shared_ptr<MainViewController> OutsideEvents::mainViewController()
{
    auto* const delegate = dynamic_cast<AppDelegate*>(UIApplication::sharedApplication()->delegate());
    return delegate ? std::dynamic_pointer_cast<MainViewController>(delegate->viewController()) : nullptr;
}

} // namespace sim
