/*
 * Turns each outside-event directive into the platform call it stands for on the launched shell.
 * When the thing it would act on is missing or in the wrong state, it answers a note instead of
 * acting. Page events reach the container web view through LaunchedShell::webView, and view and
 * banner events go through LaunchedShell::controller. System and SDK events go through the
 * platform's shared objects: application, device, splash ad, interstitial manager and rewarded
 * video. slotKey resolves slot names against the controller's own keys, and splashPhase words a
 * refused splash callback; each note begins with its directive's words.
 */
#include "sim/OutsideEvents.h"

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
#include "sim/LaunchedShell.h"

namespace sim {

namespace {

namespace d = directive;
using Note = OutsideEvents::Note;

// `main` and `test` name this device's slot keys (the controller chooses them),
// anything else is the literal key.
std::string slotKey(SlotKeyName const& name, MainViewController const* controller)
{
    // With no controller (before `launch`, say), `main` and `test` fall back to the words
    // themselves, so `sdk interstitial present main` then looks up the key "main".
    switch (name.kind) {
    case SlotKeyName::Kind::main: return controller ? controller->getSlotKey() : "main";
    case SlotKeyName::Kind::test: return controller ? controller->getSlotKeyTest() : "test";
    case SlotKeyName::Kind::literal: break;
    }
    // A literal name is the key exactly as written.
    return name.literal;
}

// Why a splash-ad callback cannot come in `phase`.
char const* splashPhase(SplashAd::Phase phase)
{
    // Read after the ad refused a report, so it names the phase the ad was in when it refused.
    switch (phase) {
    case SplashAd::Phase::idle: return "the ad was not asked to load";
    case SplashAd::Phase::loading: return "no ad on screen yet";
    case SplashAd::Phase::onScreen: return "the ad is on screen";
    case SplashAd::Phase::closed: return "the ad has closed";
    }
    // Reached only for a phase value outside the enum's named values, which gives an empty reason.
    return "";
}

// The page puts `batch` on the bridge, as it stands, and pokes it.
Note pageBridge(std::string batch, std::string_view directive)
{
    // Looked up on each delivery, so a page event before `launch` or without a web view answers a
    // note rather than acting.
    auto const webView = LaunchedShell::webView();
    if (!webView)
        return std::string(directive) + ": no container web view";
    // Queued before the poke, so the poke finds this batch waiting; the text is not checked here.
    webView->pageEnqueueBridgeBatch(std::move(batch));
    webView->pagePokeBridge();
    return std::nullopt;
}

} // namespace

Note OutsideEvents::deliver(d::PageLoaded const&)
{
    auto const webView = LaunchedShell::webView();
    if (!webView)
        return "page loaded: no container web view";
    webView->pageDidFinishLoading();
    return std::nullopt;
}

// batchText wraps the one command as [[CALLBACK,SERVICE,ACTION,ARGUMENTS]]; a `page bridge` line's
// text goes as written.
Note OutsideEvents::deliver(d::PageExec const& exec) { return pageBridge(exec.batchText(), "page exec"); }

Note OutsideEvents::deliver(d::PageBridge const& bridge) { return pageBridge(bridge.text, "page bridge"); }

Note OutsideEvents::deliver(d::AppOpenUrl const& open)
{
    // A directive without a URL still delivers the event, with a null URL.
    UIApplication::sharedApplication()->receiveOpenURL(open.url ? NSURL::URLWithString(*open.url) : nullptr);
    return std::nullopt;
}

Note OutsideEvents::deliver(d::AppMemoryWarning const&)
{
    UIApplication::sharedApplication()->receiveMemoryWarning();
    return std::nullopt;
}

Note OutsideEvents::deliver(d::DeviceOrientation const& turn)
{
    // The orientation number is passed as given, with no range check here.
    UIDevice::currentDevice()->turnTo(turn.orientation);
    return std::nullopt;
}

Note OutsideEvents::deliver(d::StatusBarOrientation const& bar)
{
    // Sets the status bar's orientation on its own, apart from the device's.
    UIApplication::sharedApplication()->setStatusBarOrientationOverride(bar.orientation);
    return std::nullopt;
}

Note OutsideEvents::deliver(d::StatusBarHeight const& bar)
{
    UIApplication::sharedApplication()->setStatusBarHeight(bar.height);
    return std::nullopt;
}

Note OutsideEvents::deliver(d::ViewResize const& resize)
{
    auto const controller = LaunchedShell::controller();
    // isViewLoaded is checked first because asking view() of an unloaded controller loads it, as
    // ViewLoad relies on.
    if (!controller || !controller->isViewLoaded())
        return "view resize: no root view";
    std::shared_ptr<UIView> const view = controller->view();
    CGRect frame = view->frame();
    // Only the size changes: a resize to 480 by 320 keeps the frame's origin and sets the bounds
    // to (0, 0, 480, 320).
    frame.size = CGSizeMake(resize.width, resize.height);
    view->setFrame(frame);
    view->setBounds(CGRectMake(0, 0, resize.width, resize.height));
    return std::nullopt;
}

Note OutsideEvents::deliver(d::ViewUnload const&)
{
    auto const controller = LaunchedShell::controller();
    if (!controller)
        return "view unload: no root view controller";
    // The platform unloads only a loaded view: a second unload does nothing.
    if (!controller->isViewLoaded())
        return "view unload: the root view is not loaded";
    controller->unloadView();
    return std::nullopt;
}

Note OutsideEvents::deliver(d::ViewLoad const&)
{
    auto const controller = LaunchedShell::controller();
    if (!controller)
        return "view load: no root view controller";
    // A loaded view answers a note, as an unloaded one does for `view unload`.
    if (controller->isViewLoaded())
        return "view load: the root view is loaded already";
    controller->view();  // loads it and puts it back into its window
    return std::nullopt;
}

Note OutsideEvents::deliver(d::TransitionInterrupt const&)
{
    UIView::interruptNextTransition();
    return std::nullopt;
}

Note OutsideEvents::deliver(d::SdkSplash const& splash)
{
    // The splash ad acted on is the last one loaded.
    auto const ad = SplashAd::lastLoaded();
    if (!ad)
        return "sdk splash: no splash-ad component";
    // Each callback is sent only when the ad's life allows it.
    auto const refused = [&ad](char const* event) -> Note {
        return std::string("sdk splash ") + event + ": " + splashPhase(ad->phase());
    };
    // Each report answers false when the ad refuses; the note then joins the event's word and the
    // phase, e.g. "sdk splash clicked: the ad has closed".
    switch (splash.event) {
    case d::SdkSplash::Event::presented: return ad->reportPresented() ? Note() : refused("presented");
    case d::SdkSplash::Event::failed: return ad->reportFailed(splash.failure) ? Note() : refused("failed");
    case d::SdkSplash::Event::clicked: return ad->reportClicked() ? Note() : refused("clicked");
    case d::SdkSplash::Event::leaveApp: return ad->reportLeftApplication() ? Note() : refused("leave-app");
    case d::SdkSplash::Event::closed: return ad->reportClosed() ? Note() : refused("closed");
    }
    // Reached only for an event value outside the enum.
    return std::nullopt;
}

Note OutsideEvents::deliver(d::SdkBanner const& banner)
{
    auto const controller = LaunchedShell::controller();
    // No controller and no banner view give the same note.
    auto const view = controller ? controller->adBannerView() : nullptr;
    if (!view)
        return "sdk banner: no banner view";
    switch (banner.event) {
    case d::SdkBanner::Event::received:
        // Checked before placeAd, so a closed banner gets this note rather than the one about a
        // window.
        if (view->wasClosed())
            return "sdk banner received: the banner was closed";
        if (!view->placeAd())
            return "sdk banner received: the banner view is not in a window";
        break;
    // A failure always acts, with a fixed description and no note.
    case d::SdkBanner::Event::failed: view->failLoad("no ad to show"); break;
    case d::SdkBanner::Event::clicked:
        if (!view->click())
            return "sdk banner clicked: no ad to tap";
        break;
    case d::SdkBanner::Event::closed:
        if (!view->tapCloseButton())
            return "sdk banner closed: no ad to close";
        break;
    }
    return std::nullopt;
}

Note OutsideEvents::deliver(d::SdkInterstitialStatus const& status)
{
    auto const controller = LaunchedShell::controller();
    std::optional<std::string> key;
    // Without a key in the directive, `key` stays none, so no interstitial is looked up and the
    // notification carries no slot.
    if (status.key)
        key = slotKey(*status.key, controller.get());
    auto const interstitial = key ? MediationInterstitialManager::sharedManager().existingInterstitial(*key) : nullptr;
    // A slot's own status change; anything else is posted as it stands, from
    // that slot's interstitial when one exists.
    if (!interstitial || !status.code) {
        MediationInterstitial::postStatusNotification(interstitial, key, status.code);
        return std::nullopt;
    }
    // setStatus refuses while the slot's ad is on screen; the note says so instead of changing the
    // status.
    if (!interstitial->setStatus(*status.code))
        return "sdk interstitial status: the ad of " + *key + " is on screen (status 2 until it closes)";
    return std::nullopt;
}

Note OutsideEvents::deliver(d::SdkInterstitial const& event)
{
    auto const controller = LaunchedShell::controller();
    std::string const key = slotKey(event.key, controller.get());
    auto const interstitial = MediationInterstitialManager::sharedManager().existingInterstitial(key);
    // Before `launch`, `sdk interstitial present main` gives "sdk interstitial present: no
    // interstitial for main".
    if (!interstitial)
        return std::string("sdk interstitial ") + d::SdkInterstitial::eventName(event.event) + ": no interstitial for " + key;
    switch (event.event) {
    // Asking for the presenting view controller always acts and answers no note.
    case d::SdkInterstitial::Event::present: interstitial->askPresentingViewController(); break;
    case d::SdkInterstitial::Event::dismissed:
        if (!interstitial->reportDismissed())
            return "sdk interstitial dismissed: no ad shown for " + key;
        break;
    case d::SdkInterstitial::Event::expired:
        if (!interstitial->reportExpired())
            return "sdk interstitial expired: no loaded ad for " + key + " (status " + std::to_string(interstitial->status()) + ")";
        break;
    }
    return std::nullopt;
}

Note OutsideEvents::deliver(d::SdkVideoCompleted const& video)
{
    // The item may be none and is passed on as it stands.
    if (!RewardedVideo::sharedInstance()->completeVideo(video.item, video.skipped))
        return "sdk video completed: no shown video is still playing";
    return std::nullopt;
}

} // namespace sim
