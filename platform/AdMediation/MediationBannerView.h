#pragma once

#include "platform/AdMediation/LandingPageBrowserDelegate.h"
#include "platform/AdMediation/MediationBannerViewDelegate.h"
#include "platform/UIKit/UIView.h"

#include <memory>
#include <string>
#include <string_view>

class UIViewController;

// The ad-mediation SDK's banner: a view that shows the ads of one slot in
// turn. The application creates it (`create`), frames it and adds it to a view;
// the superview then owns it. Main thread only.
//
// Its configuration arrives at once; the banner starts showing ads when it is
// added to a superview, and only then takes over the landing-page browser
// delegate that is set at that moment: one set later is not used until the
// view starts again (taken out of its superview and added again). It places
// ads only while it is in a window, and tells its banner delegate of each ad it
// places. The user can tap the ad, and its close button, only while an ad is
// on screen. The close button hides the banner and then tells the delegate; a
// closed banner places no more ads and has nothing to tap.
//
// This stand-in fetches and places nothing by itself: the simulator and tests
// drive it through the control surface.
class MediationBannerView : public UIView {
public:
    // Ad type of the standard 320 × 50 phone banner.
    static constexpr int kAdTypeStandard = 1;

    // Makes a banner view with a zero frame that starts fetching its
    // configuration; reports `ProcessObserver::didCreateBannerView`. The
    // delegate is not owned.
    static std::shared_ptr<MediationBannerView> create(std::string slotKey, int adType,
        std::weak_ptr<MediationBannerViewDelegate> delegate, bool autoScale);

    MediationBannerView(std::string slotKey, int adType, std::weak_ptr<MediationBannerViewDelegate> delegate, bool autoScale);

    std::string const& slotKey() const { return slotKey_; }
    int adType() const { return adType_; }
    bool autoScale() const { return autoScale_; }

    std::shared_ptr<MediationBannerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MediationBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The landing-page browser delegate as set; not owned.
    std::shared_ptr<LandingPageBrowserDelegate> browserDelegate() const { return browserDelegate_.lock(); }
    void setBrowserDelegate(std::weak_ptr<LandingPageBrowserDelegate> delegate) { browserDelegate_ = std::move(delegate); }
    // The browser delegate that the banner took over when it started showing
    // ads, which the landing page tells; not owned.
    std::shared_ptr<LandingPageBrowserDelegate> activeBrowserDelegate() const { return activeBrowserDelegate_.lock(); }

    void didMoveToSuperview() override;

    // Control surface.
    // Places the next ad: the request-started and received callbacks. Only in a
    // window and before the close button; answers whether an ad was placed.
    bool placeAd();
    // An ad request fails: the request-started and failed callbacks.
    void failLoad(std::string description);
    // The user taps the ad: the clicked callback; then, unless the delegate wants
    // a download confirmation, the landing page opens, presented from the
    // delegate's presenting view controller (browser will appear, did appear).
    // Only while an ad is on screen (`hasAd`); answers whether one was.
    bool click();
    // The user closes the landing page (browser will close, did close).
    void closeLandingPage();
    // The user shares the landing page.
    void shareLandingPage(std::string_view url);
    // The user taps the close button: the view hides, then the closed callback.
    // The button belongs to the ad: only while an ad is on screen (`hasAd`);
    // answers whether one was.
    bool tapCloseButton();

    // What happened so far.
    int adsPlaced() const { return adsPlaced_; }
    // Whether an ad is on screen: placed while showing, in a window, not closed.
    bool hasAd() const { return hasAd_ && window() && !closed_; }
    bool wasClosed() const { return closed_; }
    std::shared_ptr<UIViewController> const& landingPage() const { return landingPage_; }

private:
    std::string slotKey_;
    int adType_;
    bool autoScale_;
    std::weak_ptr<MediationBannerViewDelegate> delegate_;
    std::weak_ptr<LandingPageBrowserDelegate> browserDelegate_;
    std::weak_ptr<LandingPageBrowserDelegate> activeBrowserDelegate_;
    bool showingAds_ = false;
    bool hasAd_ = false;
    bool closed_ = false;
    int adsPlaced_ = 0;
    std::shared_ptr<UIViewController> landingPage_;
};
