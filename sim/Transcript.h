#pragma once

#include "platform/CoreGraphics/CGAffineTransform.h"
#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/process/MainQueue.h"
#include "platform/process/ProcessObserver.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class NSObject;

// The simulator's transcript: one line per thing the shell does that the outside
// world can see, as `TIME CHANNEL TEXT` (TIME in virtual seconds with three
// decimals) or, in JSON form, one object per line
// {"time":1.500,"channel":"log","text":"ok sp"}. It observes the simulated
// process (the Runner adds it at launch) and turns the platform's reports into
// lines; the Runner writes its `state` lines through `write`. Main thread only.
class Transcript final : public ProcessObserver {
public:
    enum class Format { text, json };

    Transcript(std::ostream& out, Format format);

    // What the transcript asks of the application it watches.
    struct Hooks {
        // Whether `view` is the root view controller's view.
        std::function<bool(UIView const&)> isRootView;
    };
    void setHooks(Hooks hooks);

    // Writes one line stamped with the current process's virtual time.
    void write(std::string_view channel, std::string_view text);

    // "12.500": seconds with three decimals.
    static std::string formatTime(TimeDelta time);
    // Shortest form with at most three decimals: "27.5", "378.667", "-20", "0".
    static std::string formatNumber(double value);

    void didWriteLog(std::string_view line) override;
    void didReportFault(std::string_view what) override;
    void didEvaluateScript(std::string_view script) override;
    void didDeliverPluginResult(std::string_view callbackId, int status, std::string_view message, bool keepCallback) override;
    void didStartAnalytics(std::string_view appKey, int reportPolicy, std::string_view channel) override;
    void didRecordEvent(std::string_view name) override;
    void didBeginPageView(std::string_view name) override;
    void didEndPageView(std::string_view name) override;
    void didSetDeviceOrientation(long orientation) override;
    void didTurnInterface(long orientation) override;
    void didOpenURL(std::optional<std::string> const& url) override;
    void didLookUpImage(std::string_view name, bool found) override;
    void didSetImage(UIImageView& view) override;
    void didSetFrame(UIView& view) override;
    void didRemoveFromSuperview(UIView& view) override;
    void didSetUserInteractionEnabled(UIView& view, bool enabled) override;
    void didLoadAndShowSplashAd() override;
    void didCreateBannerView(std::string_view slotKey) override;
    void didShowInterstitial(std::string_view slotKey) override;
    void didPresentInterstitial(std::string_view slotKey) override;
    void didDismissInterstitial(std::string_view slotKey) override;
    void didShowRewardedVideo() override;
    void didHandOverOpenURL(std::string_view url) override;

private:
    bool isLaunchImageView(UIView& view) const;
    bool isMediationBannerView(UIView& view) const;
    static std::string formatRect(CGRect const& rect);
    // `identity` or `quarter-turn` (either way); any other transform as its matrix.
    static std::string rotationName(CGAffineTransform const& transform);

    std::ostream& out_;
    Format format_;
    // The name of the image looked up last: the splash placeholder, the launch image.
    std::optional<std::string> lastImageName_;
    // The image view that shows the launch image (the last one given an image).
    std::weak_ptr<NSObject> launchImageView_;
    Hooks hooks_;
    // Whether the root view takes touches, as last reported, and which view that was.
    std::weak_ptr<NSObject> touchesView_;
    bool rootViewTakesTouches_ = true;
};
