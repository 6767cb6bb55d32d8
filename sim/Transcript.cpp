/*
 * Turns process observer callbacks into transcript records. Every writer funnels into writeRecord,
 * which stamps the main queue's virtual time, formats the record as text or JSON and flushes it;
 * the first failure is kept and silences every later write. A few callbacks only update state: the
 * last looked-up image name, the launch image view (held weakly) and whether the root view takes
 * touches. Later records use that state to name images and to recognise views.
 */
#include "sim/Transcript.h"

#include "platform/AdMediation/MediationBannerView.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/process/Process.h"
#include "sim/EscapedText.h"
#include "sim/PlainNumber.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

Transcript::Transcript(std::ostream& out, Format format)
    : out_(out)
    , format_(format)
{
}

void Transcript::setHooks(Hooks hooks)
{
    hooks_ = std::move(hooks);
}

std::string Transcript::formatTime(TimeDelta time)
{
    // Whole seconds and the nanoseconds left over are split apart before the
    // rounding, in the magnitude's unsigned type, so that no value of the type
    // overflows (half a millisecond rounds away from zero; what rounds to 0
    // prints without a sign).
    std::int64_t const count = time.count();
    // Negating in unsigned arithmetic avoids overflow for the most negative count. For example,
    // -1'499'600'000 ns gives 1 second and (499'600'000 + 500'000) / 1'000'000 = 500 ms, printed
    // "-1.500".
    std::uint64_t const magnitude = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::uint64_t seconds = magnitude / 1'000'000'000;
    std::uint64_t milliseconds = (magnitude % 1'000'000'000 + 500'000) / 1'000'000;
    // Rounding can carry: 999'600'000 ns rounds to 1000 ms, which becomes one more second, printed
    // "1.000".
    if (milliseconds == 1000) {
        ++seconds;
        milliseconds = 0;
    }
    // For example, -400'000 ns rounds to 0.000 and prints without a minus sign.
    bool const negative = count < 0 && (seconds != 0 || milliseconds != 0);
    // 48 bytes hold a sign, the 20 digits of the largest uint64, the point and three decimals.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%" PRIu64 ".%03" PRIu64, negative ? "-" : "", seconds, milliseconds);
    return buffer;
}

std::string Transcript::formatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // Rounded to three decimals (exactly, from the stored value), then the
    // shortest form of the double nearest to that.
    char rounded[400];
    // "%.3f" of a value near the double maximum prints more than 300 integer digits, hence the
    // 400-byte buffer.
    std::snprintf(rounded, sizeof rounded, "%.3f", value);
    double const nearest = std::strtod(rounded, nullptr);
    // The comparison with 0 also catches -0 and values such as -0.0004 that print as "-0.000", so
    // both come out as "0".
    return nearest == 0 ? "0" : sim::plainNumber(nearest);
}

namespace {

std::string jsonText(nlohmann::ordered_json const& value)
{
    // An indent of -1 keeps the output on one line. Invalid UTF-8 is replaced instead of throwing,
    // so any channel or text can be written.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

void Transcript::write(std::string_view channel, std::string_view text)
{
    writeRecord(channel, text, {});
}

void Transcript::writeState(std::string_view text, nlohmann::ordered_json const& fields)
{
    writeRecord("state", text, ",\"state\":" + jsonText(fields));
}

void Transcript::writeStop(std::string_view message, int status)
{
    if (format_ == Format::json)
        writeRecord("stop", message, ",\"exit\":" + std::to_string(status));
}

void Transcript::writeRecord(std::string_view channel, std::string_view text, std::string_view extra)
{
    // After the first failure nothing more is written, so no record can appear after one that was
    // lost.
    if (writeFailure_)
        return;
    // The time comes from whichever process is current when the record is written, not when the
    // event happened.
    std::string const time = formatTime(Process::current().mainQueue().now());
    // The writer's result, empty on success, becomes the kept failure that writeFailure reports
    // and that stops all further records.
    writeFailure_ = sim::writeAndFlush(out_, [&](std::ostream& out) {
        if (format_ == Format::text) {
            out << time << ' ' << channel << ' ' << sim::escapedText(text) << '\n';
        } else {
            // time goes in unquoted, as a JSON number; channel and text are JSON-escaped; extra is
            // appended as it stands, so it must begin with a comma and hold well-formed members.
            out << "{\"time\":" << time << ",\"line\":" << line_ << ",\"channel\":" << jsonText(channel)
                << ",\"text\":" << jsonText(text) << extra << "}\n";
        }
    });
}

void Transcript::flush()
{
    // An empty writer only flushes, catching a failure that shows up only when buffered output is
    // pushed out.
    if (!writeFailure_)
        writeFailure_ = sim::writeAndFlush(out_, [](std::ostream&) {});
}

void Transcript::didWriteLog(std::string_view line) { write("log", line); }

void Transcript::didReportFault(std::string_view what) { write("fault", what); }

void Transcript::didEvaluateScript(std::string_view script) { write("js", script); }

void Transcript::didDeliverPluginResult(std::string_view callbackId, int status, std::string_view message, bool keepCallback)
{
    // The message is JSON-quoted in both forms, so the text reads 'ID STATUS "message"'. A kept
    // callback is followed by its own container line.
    std::string const quoted = jsonText(message);
    writeRecord("result", std::string(callbackId) + " " + std::to_string(status) + " " + quoted,
        keepCallback ? ",\"keepCallback\":true" : ",\"keepCallback\":false");
    if (keepCallback)
        write("container", "keep-callback " + std::string(callbackId));
}

void Transcript::didStartAnalytics(std::string_view appKey, int reportPolicy, std::string_view channel)
{
    write("analytics", "start " + std::string(appKey) + " " + std::to_string(reportPolicy) + " " + std::string(channel));
}

void Transcript::didRecordEvent(std::string_view name) { write("analytics", "event " + std::string(name)); }
void Transcript::didBeginPageView(std::string_view name) { write("analytics", "begin-view " + std::string(name)); }
void Transcript::didEndPageView(std::string_view name) { write("analytics", "end-view " + std::string(name)); }

void Transcript::didSetDeviceOrientation(long orientation)
{
    write("device", "orientation " + std::to_string(orientation));
}

void Transcript::didTurnInterface(long orientation)
{
    write("interface", "orientation " + std::to_string(orientation));
}

void Transcript::didOpenURL(std::optional<std::string> const& url)
{
    write("app", "open-url " + url.value_or("-"));
}

void Transcript::didLookUpImage(std::string_view name, bool)
{
    // Writes no record; the name is kept for the splash-ad and launch-image records that follow.
    // The found flag is ignored, so a name is kept even for a failed lookup.
    lastImageName_ = std::string(name);
}

void Transcript::didLoadAndShowSplashAd()
{
    write("ad", "splash show " + lastImageName_.value_or("-"));
}

void Transcript::didCreateBannerView(std::string_view slotKey) { write("ad", "banner create " + std::string(slotKey)); }
void Transcript::didShowInterstitial(std::string_view slotKey) { write("ad", "interstitial show " + std::string(slotKey)); }
void Transcript::didPresentInterstitial(std::string_view slotKey) { write("ad", "interstitial presented " + std::string(slotKey)); }
void Transcript::didDismissInterstitial(std::string_view slotKey) { write("ad", "interstitial dismissed " + std::string(slotKey)); }
void Transcript::didShowRewardedVideo() { write("ad", "video show"); }

void Transcript::didHandOverOpenURL(std::string_view url) { write("container", "open-url " + std::string(url)); }

void Transcript::didSetImage(UIImageView& view)
{
    // Any view given an image becomes the launch image view and replaces the earlier one. It is
    // held weakly, so a destroyed view stops matching.
    launchImageView_ = view.weak_from_this();
    std::optional<std::string> name = lastImageName_;
    // The image's own name wins over the last looked-up name; "-" is written when neither is
    // known.
    if (view.image())
        name = view.image()->name();
    write("launch-image", "image " + name.value_or("-"));
}

void Transcript::didSetFrame(UIView& view)
{
    // The launch image view is checked first, then banners by type; any other view may be a
    // reloaded root view, whose touch state is compared with the last one written.
    if (isLaunchImageView(view)) {
        CGRect const frame = view.frame();
        write("launch-image", "frame " + formatRect(frame) + " " + rotationName(view.transform()));
    } else if (isMediationBannerView(view)) {
        write("ad", "banner frame " + formatRect(view.frame()));
    } else {
        // The window places a root view that the controller loaded again.
        followRootViewTouches(view, view.isUserInteractionEnabled());
    }
}

void Transcript::didRemoveFromSuperview(UIView& view)
{
    if (isLaunchImageView(view))
        write("launch-image", "removed");
    else if (isMediationBannerView(view))
        write("ad", "banner removed");
}

void Transcript::didSetUserInteractionEnabled(UIView& view, bool enabled)
{
    followRootViewTouches(view, enabled);
}

void Transcript::followRootViewTouches(UIView& view, bool takesTouches)
{
    // Nothing is written when the state matches the last one written or when no isRootView hook is
    // set. The hook is called only when the state differs.
    if (takesTouches == rootViewTakesTouches_ || !hooks_.isRootView || !hooks_.isRootView(view))
        return;
    rootViewTakesTouches_ = takesTouches;
    write("view", takesTouches ? "touches on" : "touches off");
}

bool Transcript::isLaunchImageView(UIView& view) const
{
    auto const launchImageView = launchImageView_.lock();
    return launchImageView && launchImageView.get() == &view;
}

bool Transcript::isMediationBannerView(UIView& view) const
{
    // Banners are recognised by type, so every banner view gets ad records, not one particular
    // banner.
    return dynamic_cast<MediationBannerView*>(&view) != nullptr;
}

std::string Transcript::formatRect(CGRect const& rect)
{
    return formatNumber(rect.origin.x) + " " + formatNumber(rect.origin.y) + " " + formatNumber(rect.size.width) + " "
        + formatNumber(rect.size.height);
}

std::string Transcript::rotationName(CGAffineTransform const& transform)
{
    constexpr double tolerance = 1e-9;
    // The tolerance lets entries computed in floating point still match exact 0 and ±1.
    auto const near = [](double value, double target) { return std::fabs(value - target) < tolerance; };
    if (near(transform.a, 1) && near(transform.b, 0) && near(transform.c, 0) && near(transform.d, 1))
        return "identity";
    // A quarter-turn either way has a = d = 0 and c = -b = ∓1, as in b = 1, c = -1 or b = -1, c =
    // 1.
    if (near(transform.a, 0) && near(transform.d, 0) && near(std::fabs(transform.b), 1) && near(transform.c, -transform.b))
        return "quarter-turn";
    // Any other transform is printed as its four linear entries; the translation is left out.
    return "matrix(" + formatNumber(transform.a) + "," + formatNumber(transform.b) + "," + formatNumber(transform.c) + ","
        + formatNumber(transform.d) + ")";
}
