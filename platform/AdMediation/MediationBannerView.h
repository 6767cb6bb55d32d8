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
// the superview then owns it. It shows ads only while it is in a window, and
// tells its banner delegate of each ad it places. Its close button hides it and
// then tells the delegate. Main thread only.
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
    // Not owned.
    std::shared_ptr<LandingPageBrowserDelegate> browserDelegate() const { return browserDelegate_.lock(); }
    void setBrowserDelegate(std::weak_ptr<LandingPageBrowserDelegate> delegate) { browserDelegate_ = std::move(delegate); }

    // Control surface.
    // Places the next ad: the request-started and received callbacks. Only in a
    // window; answers whether an ad was placed.
    bool placeAd();
    // An ad request fails: the request-started and failed callbacks.
    void failLoad(std::string description);
    // The user taps the ad: the clicked callback; then, unless the delegate wants
    // a download confirmation, the landing page opens, presented from the
    // delegate's presenting view controller (browser will appear, did appear).
    void click();
    // The user closes the landing page (browser will close, did close).
    void closeLandingPage();
    // The user shares the landing page.
    void shareLandingPage(std::string_view url);
    // The user taps the close button: the view hides, then the closed callback.
    void tapCloseButton();

    // What happened so far.
    int adsPlaced() const { return adsPlaced_; }
    std::shared_ptr<UIViewController> const& landingPage() const { return landingPage_; }

private:
    std::string slotKey_;
    int adType_;
    bool autoScale_;
    std::weak_ptr<MediationBannerViewDelegate> delegate_;
    std::weak_ptr<LandingPageBrowserDelegate> browserDelegate_;
    int adsPlaced_ = 0;
    std::shared_ptr<UIViewController> landingPage_;
};
