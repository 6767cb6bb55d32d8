#pragma once

#include "platform/AdMediation/MediationInterstitialDelegate.h"
#include "platform/Foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIViewController;

// One interstitial slot of the ad-mediation SDK, addressed by its slot key.
// The interstitial manager makes it (`MediationInterstitialManager`); the
// application sets its delegate and asks it to show. Main thread only.
//
// Status codes: 0 loading pass begun, 1 an ad waits to be shown, 2 the ad is on
// screen, 3 waiting to load again (also the first status of a new
// interstitial), 4 the loaded ad expired, 5 destroyed. Every status change
// posts `kStatusNotification` in the default notification centre, at once,
// with this interstitial as sender and the user info "appKey" (NSString, the
// slot key) and "status" (NSNumber, the new code).
//
// A shown ad closes when the user closes it (`reportDismissed`) or when its
// view controller is dismissed by anyone else, for instance by the presenting
// view controller when another ad is presented from it: the SDK's ad view
// controller notices that it has gone off screen (`viewDidDisappear`, on a later
// turn of the main queue) and the interstitial handles that like any close: it
// tells its delegate (`interstitialDidDismiss`), drops the ad and loads again
// (status 3). Nothing is ever left on status 2 without an ad on screen. Each
// close is reported as `didDismissInterstitial` before the delegate hears it.
//
// This stand-in loads nothing by itself: the simulator and tests drive it
// through the control surface (`setStatus(1)` is "an ad has loaded").
class MediationInterstitial : public NSObject {
public:
    static constexpr std::string_view kStatusNotification = "MediationInterstitialStatusDidChange";

    explicit MediationInterstitial(std::string slotKey);

    std::string const& slotKey() const { return slotKey_; }
    long status() const { return status_; }

    // Not owned.
    void setDelegate(std::weak_ptr<MediationInterstitialDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<MediationInterstitialDelegate> delegate() const { return delegate_.lock(); }

    // Asks to show the loaded ad: always reports `ProcessObserver::didShowInterstitial`.
    // In status 1 the ad is presented at once from the delegate's presenting view
    // controller (reported as `didPresentInterstitial`) and the status becomes 2.
    // In any other status nothing is shown; with `wait` the show is kept pending
    // until the status next becomes 1.
    void showInterstitial(bool wait);
    // Drops a pending show.
    void cancelInterstitialShow() { showPending_ = false; }

    // Creation: posts status 3 and starts loading (the manager calls this).
    void startLoading();
    // Removal: cancels a pending show, drops the ad and posts status 5 (the manager calls this).
    void stop();

    // Control surface.
    // The status changes to `code` (posted); a pending show is carried out when
    // it becomes 1. While the ad is shown the SDK neither loads nor expires
    // that slot (it loads again only once the ad has closed), so only status 2
    // is posted then; any other code changes nothing. Otherwise any code is
    // taken, codes the SDK never sends included, so that a test can try how the
    // application reads each. Answers whether the status was posted.
    bool setStatus(long code);
    // The SDK asks the delegate for its presenting view controller; null without a delegate.
    std::shared_ptr<UIViewController> askPresentingViewController();
    // The user closes the shown ad: the ad's view controller is dismissed, the
    // delegate is told, then the ad is dropped and loading starts again (status
    // 3). Only while an ad is shown; answers whether one was.
    bool reportDismissed();
    // The loaded ad expired: status 4, then the delegate's expiry query; when
    // it answers true, loading starts again (status 3). Only in status 1 (an ad
    // is loaded and waits); answers whether it was.
    bool reportExpired();

    // Posts a status notification as the SDK would, with whatever user info
    // values are given (absent ones are left out). For the simulator's
    // malformed notifications; `sender` may be null.
    static void postStatusNotification(std::shared_ptr<MediationInterstitial> const& sender, std::optional<std::string> const& slotKey,
        std::optional<long> code);

    // What happened so far.
    bool isLoading() const { return loading_; }
    int loadCount() const { return loadCount_; }
    bool isShowPending() const { return showPending_; }
    // The ad's view controller while the ad is shown; null otherwise.
    std::shared_ptr<UIViewController> const& adViewController() const { return adViewController_; }

    // SDK internal: the ad's view controller `ad` has gone off screen.
    void adViewControllerDidDisappear(UIViewController const& ad);

private:
    void present();
    // The status becomes `code` and is posted.
    void changeStatus(long code);
    // The shown ad has closed: the delegate is told, the ad dropped, loading starts again.
    void closeShownAd();

    std::string slotKey_;
    long status_ = 3;
    std::weak_ptr<MediationInterstitialDelegate> delegate_;
    bool showPending_ = false;
    bool loading_ = false;
    int loadCount_ = 0;
    std::shared_ptr<UIViewController> adViewController_;
};
