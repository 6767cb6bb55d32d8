#pragma once

#include "platform/RewardedVideo/RewardedVideoDelegate.h"
#include "platform/container/PWKViewController.h"

class NSNotification;

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The shell's container view controller and the application's only root view
// controller: shows the web application in the container web view and carries
// the shell's state around it. The application delegate makes it once at
// launch with `alloc_init` and makes it the window's root view controller; it
// lives until the process ends. Main thread only.
//
// `init` puts a `MainCommandQueue` into the command-queue slot (the container's
// first queue stays alive, unused), sets portrait mode and becomes the
// rewarded-video component's delegate. The interface turns freely
// (`shouldAutorotate`) but only to portrait while `isPortrait` and to landscape
// right otherwise. Each finished page load sets the web view's black background
// and inline media playback before the container posts the page-loaded notification.
class MainViewController : public PWKViewController, public RewardedVideoDelegate {
public:
    MainViewController() = default;
    ~MainViewController() override;

    bool initWithNibName(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle) override;
    // REQUIRES: owned by a shared handle (made with `alloc_init`).
    bool init() override;
    void rewardedVideoDidComplete(std::optional<std::string> const& rewardItemKey, bool skipped) override;
    void didReceiveMemoryWarning() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotate() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    // Interstitial slots. `viewDidLoad` subscribes to the SDK's status
    // notification (`addNotification`) and registers with both slots (`initAd`);
    // the command bridge calls `showAd` and `showAdTest`.
    void addNotification();
    void removeNotification();
    void initAd();
    void statusDidChange(NSNotification const& notification);
    static std::string titleByStatusCode(std::int32_t code);
    void requestAd(std::string const& key);
    std::string getSlotKey() const;
    std::string getSlotKeyTest() const;
    void showAd();
    void showAdTest();
    void closeAd();

    // The banner. The command bridge calls `showBanner`, `showBannerTest` and `hideBanner`.
    void requestAdBanner(std::string const& key);
    void showBanner();
    void showBannerTest();
    void hideBanner();

    // The current interstitial slot's key; absent until the view has loaded.
    std::optional<std::string> const& appkey() const { return appkey_; }
    void setAppkey(std::optional<std::string> appkey) { appkey_ = std::move(appkey); }

    // Portrait mode: true = portrait only, false = landscape right only.
    bool isPortrait() const { return isPortrait_; }
    void setIsPortrait(bool isPortrait) { isPortrait_ = isPortrait; }

private:
    // The advertisements' parts of destruction, in this order, before the container's own step.
    void destroyBannerShare();
    void destroyInterstitialShare();

    bool isPortrait_ = false;
    std::optional<std::string> appkey_;
};
