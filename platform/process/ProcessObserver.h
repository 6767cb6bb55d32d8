#pragma once

#include <optional>
#include <string>
#include <string_view>

class UIView;
class UIImageView;
struct CGRect;

// What the outside world can see of a simulated process, reported by the
// platform as it happens. The simulator turns these into its transcript and
// tests record them. Every method has an empty default; observers override
// what they need. Reports arrive on the main thread, in the order of events.
class ProcessObserver {
public:
    virtual ~ProcessObserver() = default;

    // System log.
    virtual void didWriteLog(std::string_view /*line*/) { }

    // A platform operation was misused in a way the real platform would trap on
    // (for example ending a key-value observation that is not registered).
    virtual void didReportFault(std::string_view /*what*/) { }

    // Web view: a script was evaluated in the page.
    virtual void didEvaluateScript(std::string_view /*script*/) { }

    // Container: a plug-in result reached the page's callback; `keepCallback`
    // says whether the callback stays registered for further results.
    virtual void didDeliverPluginResult(std::string_view /*callbackId*/, int /*status*/, std::string_view /*message*/,
        bool /*keepCallback*/) { }

    // Usage-analytics client.
    virtual void didStartAnalytics(std::string_view /*appKey*/, int /*reportPolicy*/, std::string_view /*channel*/) { }
    virtual void didRecordEvent(std::string_view /*name*/) { }
    virtual void didBeginPageView(std::string_view /*name*/) { }
    virtual void didEndPageView(std::string_view /*name*/) { }

    // UIKit: the device orientation was set through `setValue:forKey:`; the interface turned.
    virtual void didSetDeviceOrientation(long /*orientation*/) { }
    virtual void didTurnInterface(long /*orientation*/) { }

    // UIKit: the application was asked to open a URL (absent: no URL).
    virtual void didOpenURL(std::optional<std::string> const& /*url*/) { }

    // UIKit: `imageNamed:` looked an image up in the application package.
    virtual void didLookUpImage(std::string_view /*name*/, bool /*found*/) { }

    // UIKit views.
    virtual void didSetImage(UIImageView& /*view*/) { }
    virtual void didSetFrame(UIView& /*view*/) { }
    virtual void didRemoveFromSuperview(UIView& /*view*/) { }
    virtual void didSetUserInteractionEnabled(UIView& /*view*/, bool /*enabled*/) { }

    // Splash-ad component: asked to load and show over a window.
    virtual void didLoadAndShowSplashAd() { }

    // Ad-mediation SDK: a banner view was created; an interstitial was asked to
    // show; an interstitial's ad was presented on screen; a shown ad closed.
    virtual void didCreateBannerView(std::string_view /*slotKey*/) { }
    virtual void didShowInterstitial(std::string_view /*slotKey*/) { }
    virtual void didPresentInterstitial(std::string_view /*slotKey*/) { }
    virtual void didDismissInterstitial(std::string_view /*slotKey*/) { }

    // Rewarded-video component: asked to show a video.
    virtual void didShowRewardedVideo() { }

    // Web-app container: an URL that the application was asked to open was handed
    // to the page and the plug-ins (once the page had loaded).
    virtual void didHandOverOpenURL(std::string_view /*url*/) { }
};
