#pragma once

#include "platform/AdMediation/LandingPageBrowserDelegate.h"
#include "platform/AdMediation/MediationBannerViewDelegate.h"
#include "platform/AdMediation/MediationInterstitialDelegate.h"
#include "platform/RewardedVideo/RewardedVideoDelegate.h"
#include "platform/container/PWKViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MediationBannerView;
class NSNotification;

// The shell's container view controller and the application's only root view
// controller: shows the web application in the container web view and carries
// the shell's state around it. The application delegate makes it once at
// launch with `alloc_init` and makes it the window's root view controller; it
// lives until the process ends. Main thread only.
//
// `init` puts a `MainCommandQueue` into the command-queue slot and gives the
// controller a command delegate made afresh, which takes that queue as its own,
// so that the commands the page hands back while a result or an event reaches
// it run in the shell's queue too; it then sets portrait mode and becomes the
// rewarded-video component's delegate. The interface turns freely
// (`shouldAutorotate`) but only to portrait while `isPortrait` and to landscape
// right otherwise. Each finished page load sets the web view's black background
// and inline media playback before the container posts the page-loaded notification.
//
// Advertisements (MainViewControllerInterstitials.cpp, MainViewControllerBanner.cpp):
// two interstitial slots, main and test, whose readiness the process-wide flags
// `mainSlotReady` and `testSlotReady` hold, and one banner view on request,
// announced to the page with "window.bannerCallback(true)" for each ad.
class MainViewController : public PWKViewController,
                           public RewardedVideoDelegate,
                           public MediationInterstitialDelegate,
                           public MediationBannerViewDelegate,
                           public LandingPageBrowserDelegate {
public:
    MainViewController() = default;
    ~MainViewController() override;

    // REQUIRES: owned by a shared handle (made with `alloc_init`).
    bool init() override;
    void rewardedVideoDidComplete(std::optional<std::string> const& rewardItemKey, bool skipped) override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotate() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    // Interstitial slots. `viewDidLoad` subscribes to the SDK's status
    // notification (`addNotification`) and registers with both slots (`initAd`);
    // `viewDidUnload` ends every subscription (`removeNotification`). The
    // command bridge calls `showAd` and `showAdTest`.
    void addNotification();
    void removeNotification();
    // Draws `appkey` (65 in 100: the phone main key, else the phone test key)
    // and becomes the delegate of both slots' interstitials, which the SDK makes here.
    void initAd();
    // Status 1 sets `mainSlotReady` for the main slot's key, else `testSlotReady`.
    void statusDidChange(NSNotification const& notification);
    // The SDK status code's fixed title; "未知" for codes other than 0 to 5.
    static std::string titleByStatusCode(std::int32_t code);
    // Shows the slot of `key` when its flag is set; logs "request cp" either way.
    void requestAd(std::string const& key);
    // The main and test slot keys of this device's idiom (tablet keys on a tablet).
    std::string const& getSlotKey() const;
    std::string const& getSlotKeyTest() const;
    void showAd();
    void showAdTest();
    // Dismisses, animated, the view controller that this controller presents.
    void closeAd();

    // Interstitial delegate.
    std::shared_ptr<UIViewController> viewControllerForPresentingInterstitial(MediationInterstitial& interstitial) override;
    void interstitialDidDismiss(MediationInterstitial& interstitial) override;
    bool interstitialShouldLoadAgainAfterExpiry(MediationInterstitial& interstitial) override;

    // The banner: one banner view while `bannerRequested`, 320 × 50 points,
    // centred horizontally 64 points from the top of this controller's view.
    // The command bridge calls `showBanner`, `showBannerTest` and `hideBanner`.
    void requestAdBanner(std::string const& key);
    void showBanner();
    void showBannerTest();
    // Removes a banner that has placed an ad and tells the page; nothing otherwise.
    void hideBanner();
    // The banner view; not owned (this controller's view owns it), null when none.
    std::shared_ptr<MediationBannerView> adBannerView() const { return adBannerView_.lock(); }

    // Banner delegate.
    std::shared_ptr<UIViewController> viewControllerForPresentingBanner(MediationBannerView& banner) override;
    void bannerViewDidReceiveAd(MediationBannerView& banner) override;
    void bannerViewDidClose(MediationBannerView& banner) override;
    bool bannerViewShouldConfirmDownload(MediationBannerView& banner) override;
    void bannerViewDidStartRequest(MediationBannerView& banner) override;
    void bannerViewDidFailToReceiveAd(MediationBannerView& banner, NSError const& error) override;
    void bannerViewDidClick(MediationBannerView& banner) override;

    // Landing-page browser delegate: nothing to do for any of them.
    void browserWillAppear(MediationBannerView& banner) override;
    void browserDidAppear(MediationBannerView& banner) override;
    void browserWillClose(MediationBannerView& banner) override;
    void browserDidClose(MediationBannerView& banner) override;
    void browserDidShare(MediationBannerView& banner, std::string_view url) override;

    // The current interstitial slot's key; absent until the view has loaded.
    std::optional<std::string> const& appkey() const { return appkey_; }

    // Portrait mode: true = portrait only, false = landscape right only.
    bool isPortrait() const { return isPortrait_; }
    void setIsPortrait(bool isPortrait) { isPortrait_ = isPortrait; }

private:
    // The advertisements' parts of destruction, in this order, before the container's own step.
    void destroyBannerShare();
    void destroyInterstitialShare();
    // The banner's part of a view unload: the banner view and its state end with the view.
    void unloadBannerShare();

    // This controller as a shared handle, or null while none owns it.
    std::shared_ptr<MainViewController> selfHandle();
    // Clears the ready flag of the `appkey` slot.
    void clearAppkeySlotReady();

    bool isPortrait_ = false;
    std::optional<std::string> appkey_;
    // The slot keys whose interstitials `initAd` made this controller the delegate of.
    std::vector<std::string> registeredSlotKeys_;
    std::weak_ptr<MediationBannerView> adBannerView_;
};
