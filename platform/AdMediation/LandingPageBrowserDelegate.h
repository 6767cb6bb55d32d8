#pragma once

#include <string_view>

class MediationBannerView;

// What the ad-mediation SDK's landing-page browser (the page an ad opens)
// tells its delegate, on the main thread. A banner view does not own its
// browser delegate.
class LandingPageBrowserDelegate {
public:
    virtual ~LandingPageBrowserDelegate() = default;

    virtual void browserWillAppear(MediationBannerView& banner) = 0;
    virtual void browserDidAppear(MediationBannerView& banner) = 0;
    virtual void browserWillClose(MediationBannerView& banner) = 0;
    virtual void browserDidClose(MediationBannerView& banner) = 0;
    // The user shared the page at `url`.
    virtual void browserDidShare(MediationBannerView& banner, std::string_view url) = 0;
};
