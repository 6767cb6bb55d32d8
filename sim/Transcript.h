#pragma once

#include "platform/CoreGraphics/CGAffineTransform.h"
#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/process/MainQueue.h"
#include "platform/process/ProcessObserver.h"
#include "sim/OutputFailure.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class NSObject;

// The simulator's transcript: one line per thing the shell does that the outside
// world can see, as `TIME CHANNEL TEXT` (TIME in virtual seconds with three
// decimals; TEXT with control characters escaped, see EscapedText) or, in JSON
// form, one object per line
// {"time":1.500,"line":12,"channel":"log","text":"ok sp"}, where "line" is the
// scenario line being carried out (a `result` record also carries
// "keepCallback", a `state` record its fields). It observes the simulated process (the Runner
// adds it at launch) and turns the platform's reports into lines; the Runner
// writes its `state` lines and the end of a run that stops early through it.
// Every record is flushed as it is written; once one cannot be written, the
// transcript writes nothing more and keeps the failure (writeFailure), and the
// Runner stops. Main thread only.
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

    // The scenario line that the records written from now on come from.
    void setLine(int line) { line_ = line; }

    // Writes one line stamped with the current process's virtual time.
    void write(std::string_view channel, std::string_view text);
    // Writes a `state` line: `text` in the text form; in the JSON form the record
    // also carries `fields` (an object) under "state".
    void writeState(std::string_view text, nlohmann::ordered_json const& fields);
    // The run stops early with `message`, the process exiting with `status`: the
    // JSON form ends with a "stop" record saying so; the text form writes nothing
    // (the message goes to standard error).
    void writeStop(std::string_view message, int status);
    // Flushes what is written, for the end of the run.
    void flush();
    // Why the transcript could not be written, once a write or flush failed.
    std::optional<sim::OutputFailure> writeFailure() const { return writeFailure_; }

    // "12.500": seconds with three decimals, rounded to the nearest millisecond
    // (half away from zero), for every value the type holds: TimeDelta::max()
    // is "9223372036.855".
    static std::string formatTime(TimeDelta time);
    // Shortest form with at most three decimals, without an exponent: "27.5",
    // "378.667", "-20", "0" (also for -0 and what rounds to it); 1e300 is a 1 and
    // 300 zeros.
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
    // One record; `extra` holds further JSON members, each led by a comma.
    void writeRecord(std::string_view channel, std::string_view text, std::string_view extra);
    bool isLaunchImageView(UIView& view) const;
    bool isMediationBannerView(UIView& view) const;
    // Writes a `view` line when the root view controller's view takes touches
    // otherwise than last written: its own change, or a root view loaded again
    // (after an unload) that takes them where the one before did not.
    void followRootViewTouches(UIView& view, bool takesTouches);
    static std::string formatRect(CGRect const& rect);
    // `identity` or `quarter-turn` (either way); any other transform as its matrix.
    static std::string rotationName(CGAffineTransform const& transform);

    std::ostream& out_;
    Format format_;
    int line_ = 0;
    // The name of the image looked up last: the splash placeholder, the launch image.
    std::optional<std::string> lastImageName_;
    // The image view that shows the launch image (the last one given an image).
    std::weak_ptr<NSObject> launchImageView_;
    Hooks hooks_;
    // Whether the root view takes touches, as last written (a view takes them
    // until told otherwise).
    bool rootViewTakesTouches_ = true;
    std::optional<sim::OutputFailure> writeFailure_;
};
