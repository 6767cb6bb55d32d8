#pragma once

#include <memory>

class MediationBannerView;
class NSError;
class UIViewController;

// What a mediation banner view asks of and tells its banner delegate, on the
// main thread. The banner view does not own its delegate.
class MediationBannerViewDelegate {
public:
    virtual ~MediationBannerViewDelegate() = default;

    // The view controller from which the SDK presents what an ad opens.
    virtual std::shared_ptr<UIViewController> viewControllerForPresentingBanner(MediationBannerView& banner) = 0;
    // The banner placed an ad; sent again for every further ad.
    virtual void bannerViewDidReceiveAd(MediationBannerView& banner) = 0;
    // The user tapped the close button; the banner view is already hidden.
    virtual void bannerViewDidClose(MediationBannerView& banner) = 0;
    // Whether to ask the user before going on to a download target.
    virtual bool bannerViewShouldConfirmDownload(MediationBannerView& banner) = 0;
    // The banner started requesting an ad.
    virtual void bannerViewDidStartRequest(MediationBannerView& banner) = 0;
    // An ad request failed; the banner tries again by itself.
    virtual void bannerViewDidFailToReceiveAd(MediationBannerView& banner, NSError const& error) = 0;
    // The user tapped the ad.
    virtual void bannerViewDidClick(MediationBannerView& banner) = 0;
};
