#include "sim/DirectiveParsers.h"

#include "platform/Foundation/NSURL.h"
#include "sim/PageArguments.h"
#include "sim/ScenarioReadings.h"

#include <limits>
#include <utility>

namespace sim {

namespace {

namespace d = directive;

DirectiveOutcome fail(std::string message) { return { std::nullopt, std::move(message) }; }
DirectiveOutcome done(DirectiveBody body) { return { std::move(body), {} }; }

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// "expected N values" style checks.
std::optional<DirectiveOutcome> expectCount(DirectiveArgs const& args, std::size_t count, std::string_view usage)
{
    if (args.size() == count)
        return std::nullopt;
    if (args.size() < count)
        return fail("missing value: usage is " + std::string(usage));
    return fail("unexpected " + inQuotes(args[count]) + ": usage is " + std::string(usage));
}

std::optional<std::string> absentOr(std::string_view token)
{
    if (token == "-")
        return std::nullopt;
    return std::string(token);
}

// The failure of an integer value: not written as one, or out of range.
DirectiveOutcome integerFailure(std::string_view what, std::string_view text)
{
    if (readings::looksLikeInteger(text))
        return fail(std::string(what) + " " + inQuotes(text) + " is out of range: it must fit from "
            + std::to_string(std::numeric_limits<long>::min()) + " to " + std::to_string(std::numeric_limits<long>::max()));
    return fail(std::string(what) + " must be an integer, not " + inQuotes(text));
}

// A system version: numbers separated by single dots ("7", "7.1", "6.1.3").
bool isVersion(std::string_view text)
{
    bool digitBefore = false;
    for (char c : text) {
        if (c == '.' && digitBefore)
            digitBefore = false;
        else if (c >= '0' && c <= '9')
            digitBefore = true;
        else
            return false;
    }
    return digitBefore;
}

DirectiveOutcome parseOrientation(DirectiveArgs const& args, std::string_view usage, bool device)
{
    if (auto error = expectCount(args, 1, usage))
        return *error;
    auto const value = readings::integer(args[0]);
    if (!value)
        return integerFailure("orientation", args[0]);
    if (device)
        return done(d::DeviceOrientation { *value });
    return done(d::StatusBarOrientation { *value });
}

// Whether `length` (in points) can be a length on the simulated device: the
// platform keeps lengths in single precision (as on 32-bit devices), so none
// is larger than the largest single-precision float.
bool fitsTheDevice(double length) { return length <= std::numeric_limits<float>::max(); }

// The failure of a length beyond what the device can hold.
DirectiveOutcome lengthFailure(std::string_view what, std::string_view text)
{
    return fail(std::string(what) + " " + inQuotes(text)
        + " is larger than the device can hold: lengths there are single-precision floats (as on 32-bit devices), "
          "at most about 3.4e38");
}

template <typename Body>
DirectiveOutcome parseBare(DirectiveArgs const& args, std::string_view usage)
{
    if (auto error = expectCount(args, 0, usage))
        return *error;
    return done(Body {});
}

// Why a closed JSON array cannot stand as ARGS.
std::string argumentsFailure(pageArguments::Problem const& problem, std::string_view array)
{
    using Kind = pageArguments::Problem::Kind;
    switch (problem.kind) {
    case Kind::notUtf8:
        return "ARGS is not UTF-8 at byte " + std::to_string(problem.offset + 1) + " of " + inQuotes(array)
            + ", as the page's JSON text always is (to put such bytes on the bridge, write the whole batch with page bridge)";
    case Kind::backslashHash:
        return "ARGS is not a JSON array: a string holds \\#, which is no JSON escape (the line's \\\\# reads as "
               "\\#; write \\\\\\# for a backslash before #): "
            + inQuotes(array);
    case Kind::notJson: break;
    }
    return "ARGS is not a JSON array: " + inQuotes(array);
}

SlotKeyName slotKeyName(std::string_view token)
{
    if (token == "main")
        return { SlotKeyName::Kind::main, {} };
    if (token == "test")
        return { SlotKeyName::Kind::test, {} };
    return { SlotKeyName::Kind::literal, std::string(token) };
}

} // namespace

namespace parse {

// ---- setup

DirectiveOutcome device(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "device IDIOM WxH [scale=S] [version=V]";
    if (args.size() < 2)
        return fail("missing value: usage is " + std::string(usage));
    d::Device device;
    std::string_view const idiom = args[0];
    if (idiom == "phone")
        device.idiom = 0;
    else if (idiom == "tablet")
        device.idiom = 1;
    else if (idiom == "other")
        device.idiom = 2;
    else if (idiom == "none")
        device.idiom = std::nullopt;
    else
        return fail("idiom must be phone, tablet, other or none, not " + inQuotes(idiom));
    auto const size = readings::size(args[1]);
    if (!size)
        return fail("screen size must be WxH with two positive numbers, not " + inQuotes(args[1]));
    if (!fitsTheDevice(size->width) || !fitsTheDevice(size->height))
        return lengthFailure("screen size", args[1]);
    if (size->width > size->height)
        return fail("screens are given in portrait, W no more than H: " + inQuotes(args[1]) + " is a landscape size (write "
            + std::string(args[1].substr(args[1].find_first_of("xX") + 1)) + "x"
            + std::string(args[1].substr(0, args[1].find_first_of("xX")))
            + "; to run in landscape, the page sends toLandscape with `page exec ownVirtualPlugin toLandscape`, since "
              "the shell allows portrait only until then; `device orientation 3` turns the interface once it allows landscape)");
    device.width = size->width;
    device.height = size->height;
    bool sawScale = false;
    bool sawVersion = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::string_view const option = args[i];
        if (option.starts_with("scale=")) {
            auto const scale = readings::positiveNumber(option.substr(6));
            if (!scale)
                return fail("scale must be a positive number, not " + inQuotes(option.substr(6)));
            if (std::exchange(sawScale, true))
                return fail("scale given twice");
            device.scale = *scale;
        } else if (option.starts_with("version=")) {
            std::string_view const version = option.substr(8);
            if (!isVersion(version))
                return fail("version must be numbers separated by dots (7, 7.1, 6.1.3), not " + inQuotes(version));
            if (std::exchange(sawVersion, true))
                return fail("version given twice");
            device.version = std::string(version);
        } else {
            return fail("unexpected " + inQuotes(option) + ": usage is " + std::string(usage));
        }
    }
    return done(device);
}

DirectiveOutcome config(DirectiveArgs const& args)
{
    if (args.size() < 1)
        return fail("missing value: usage is config NAME VALUE");
    return done(d::Config { std::string(args[0]), std::string(args.rest(1)) });
}

DirectiveOutcome configFile(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "config-file PATH"))
        return *error;
    return done(d::ConfigFile { std::string(args[0]) });
}

DirectiveOutcome image(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 2, "image NAME WxH"))
        return *error;
    auto const size = readings::size(args[1]);
    if (!size)
        return fail("image size must be WxH with two positive numbers, not " + inQuotes(args[1]));
    return done(d::Image { std::string(args[0]), size->width, size->height });
}

DirectiveOutcome info(DirectiveArgs const& args)
{
    if (args.size() < 1)
        return fail("missing value: usage is info KEY VALUE");
    return done(d::Info { std::string(args[0]), std::string(args.rest(1)) });
}

DirectiveOutcome scheme(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "scheme NAME"))
        return *error;
    if (!readings::isScheme(args[0]))
        return fail("not a URL scheme: " + inQuotes(args[0]));
    std::string name(args[0]);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return done(d::Scheme { std::move(name) });
}

DirectiveOutcome videoZone(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 2, "video zone ZONE on|off"))
        return *error;
    auto const on = readings::onOff(args[1]);
    if (!on)
        return fail("expected on or off, not " + inQuotes(args[1]));
    return done(d::VideoZone { std::string(args[0]), *on });
}

DirectiveOutcome videoReady(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "video ready yes|no"))
        return *error;
    auto const ready = readings::yesNo(args[0]);
    if (!ready)
        return fail("expected yes or no, not " + inQuotes(args[0]));
    return done(d::VideoReady { *ready });
}

DirectiveOutcome random(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "random SEED"))
        return *error;
    auto const seed = readings::unsigned32(args[0]);
    if (!seed)
        return fail("seed must be an integer from 0 to 4294967295, not " + inQuotes(args[0]));
    return done(d::RandomSeed { *seed });
}

DirectiveOutcome launchImagePlugin(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "launch-image-plugin onload|lazy|off"))
        return *error;
    using Mode = d::LaunchImagePlugin::Mode;
    if (args[0] == "onload")
        return done(d::LaunchImagePlugin { Mode::onload });
    if (args[0] == "lazy")
        return done(d::LaunchImagePlugin { Mode::lazy });
    if (args[0] == "off")
        return done(d::LaunchImagePlugin { Mode::off });
    return fail("expected onload, lazy or off, not " + inQuotes(args[0]));
}

// ---- setup or run

DirectiveOutcome deviceOrientation(DirectiveArgs const& args) { return parseOrientation(args, "device orientation N", true); }
DirectiveOutcome statusBarOrientation(DirectiveArgs const& args) { return parseOrientation(args, "statusbar orientation N", false); }

DirectiveOutcome statusBarHeight(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "statusbar height H"))
        return *error;
    auto const height = readings::number(args[0]);
    if (!height || *height < 0)
        return fail("height must be a number of 0 or more, not " + inQuotes(args[0]));
    if (!fitsTheDevice(*height))
        return lengthFailure("height", args[0]);
    return done(d::StatusBarHeight { *height });
}

// ---- run

DirectiveOutcome launch(DirectiveArgs const& args) { return parseBare<d::Launch>(args, "launch"); }
DirectiveOutcome settle(DirectiveArgs const& args) { return parseBare<d::Settle>(args, "settle"); }
DirectiveOutcome state(DirectiveArgs const& args) { return parseBare<d::State>(args, "state"); }

DirectiveOutcome advance(DirectiveArgs const& args)
{
    if (args.size() == 2 && (args[1] == "s" || args[1] == "ms") && readings::number(args[0]))
        return fail("write the duration without a space: " + inQuotes(std::string(args[0]) + std::string(args[1])) + ", not "
            + inQuotes(args.rest(0)));
    if (auto error = expectCount(args, 1, "advance DURATION"))
        return *error;
    auto const duration = readings::duration(args[0]);
    using Problem = readings::Duration::Problem;
    std::string const maxSeconds = std::to_string(readings::maxDuration.count()) + "s";
    switch (duration.problem) {
    case Problem::none: return done(d::Advance { duration.value });
    case Problem::malformed: return fail("duration must be like 3s, 250ms or 1.5s, not " + inQuotes(args[0]));
    case Problem::noUnit: return fail("duration " + inQuotes(args[0]) + " needs a unit, s or ms: like 3s, 250ms or 1.5s");
    case Problem::negative: return fail("duration " + inQuotes(args[0]) + " is negative: time only moves forward");
    case Problem::finerThanNanosecond: return fail("duration " + inQuotes(args[0]) + " is finer than a nanosecond");
    case Problem::tooLong: return fail("duration " + inQuotes(args[0]) + " is longer than " + maxSeconds + ", the most one advance may take");
    }
    return fail("duration must be like 3s, 250ms or 1.5s, not " + inQuotes(args[0]));
}

DirectiveOutcome pageLoaded(DirectiveArgs const& args) { return parseBare<d::PageLoaded>(args, "page loaded"); }

DirectiveOutcome pageExec(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "page exec SERVICE ACTION [ARGS] [CALLBACK]";
    if (args.size() < 2)
        return fail("missing value: usage is " + std::string(usage));
    d::PageExec exec;
    exec.service = absentOr(args[0]);
    exec.action = absentOr(args[1]);
    std::string_view remainder = args.rest(2);
    if (args.size() > 2 && remainder.starts_with('[')) {
        bool tooDeep = false;
        auto const extent = pageArguments::arrayExtent(remainder, tooDeep);
        if (!extent && tooDeep)
            return fail("ARGS nest deeper than " + std::to_string(pageArguments::kMaxDepth) + " levels (the container takes "
                + std::to_string(PWKBridgeBatch::kMaxDepth) + ", the " + std::to_string(pageArguments::kBatchLevels)
                + " of the batch around ARGS included)");
        if (!extent && args.commentCut())
            return fail("ARGS is not a closed JSON array (a # after a blank starts a comment: write \\# for a # in a value)");
        if (!extent)
            return fail("ARGS is not a closed JSON array");
        std::string_view const array = remainder.substr(0, *extent);
        if (auto const problem = pageArguments::problem(array))
            return fail(argumentsFailure(*problem, array));
        exec.arguments = std::string(array);
        remainder.remove_prefix(*extent);
        if (!remainder.empty() && remainder.front() != ' ' && remainder.front() != '\t')
            return fail("ARGS must end at a blank, not run into " + inQuotes(tokenize(remainder).front().text) + ": usage is "
                + std::string(usage));
    } else if (args.size() > 2 && args[2] != "-") {
        return fail("ARGS must be a JSON array or -, not " + inQuotes(args[2]));
    } else if (args.size() > 2) {
        remainder = args.rest(3);
    }
    DirectiveArgs const tail(remainder, tokenize(remainder));
    if (tail.size() > 1)
        return fail("unexpected " + inQuotes(tail[1]) + ": usage is " + std::string(usage));
    if (tail.size() == 1)
        exec.callbackId = absentOr(tail[0]);
    return done(std::move(exec));
}

DirectiveOutcome pageBridge(DirectiveArgs const& args)
{
    return done(d::PageBridge { std::string(args.rest(0)) });
}

DirectiveOutcome appOpenUrl(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "app open-url URL"))
        return *error;
    // The system hands the application only URLs it could make.
    if (args[0] != "-" && !NSURL::URLWithString(args[0]))
        return fail("not a URL: " + inQuotes(args[0]));
    return done(d::AppOpenUrl { absentOr(args[0]) });
}

DirectiveOutcome appMemoryWarning(DirectiveArgs const& args) { return parseBare<d::AppMemoryWarning>(args, "app memory-warning"); }

DirectiveOutcome viewResize(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "view resize WxH"))
        return *error;
    auto const size = readings::nonNegativeSize(args[0]);
    if (!size)
        return fail("size must be WxH with two numbers of 0 or more, not " + inQuotes(args[0]));
    return done(d::ViewResize { size->width, size->height });
}

DirectiveOutcome viewUnload(DirectiveArgs const& args) { return parseBare<d::ViewUnload>(args, "view unload"); }

DirectiveOutcome viewLoad(DirectiveArgs const& args) { return parseBare<d::ViewLoad>(args, "view load"); }

DirectiveOutcome sdkSplash(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk splash presented|failed TEXT|clicked|leave-app|closed";
    if (args.size() < 1)
        return fail("missing value: usage is " + std::string(usage));
    using Event = d::SdkSplash::Event;
    std::string_view const name = args[0];
    if (name == "failed")
        return done(d::SdkSplash { Event::failed, std::string(args.rest(1)) });
    std::optional<Event> event;
    if (name == "presented")
        event = Event::presented;
    else if (name == "clicked")
        event = Event::clicked;
    else if (name == "leave-app")
        event = Event::leaveApp;
    else if (name == "closed")
        event = Event::closed;
    if (!event)
        return fail("unknown splash callback " + inQuotes(name) + ": usage is " + std::string(usage));
    if (auto error = expectCount(args, 1, usage))
        return *error;
    return done(d::SdkSplash { *event, {} });
}

DirectiveOutcome sdkBanner(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk banner received|failed|clicked|closed";
    if (auto error = expectCount(args, 1, usage))
        return *error;
    using Event = d::SdkBanner::Event;
    if (args[0] == "received")
        return done(d::SdkBanner { Event::received });
    if (args[0] == "failed")
        return done(d::SdkBanner { Event::failed });
    if (args[0] == "clicked")
        return done(d::SdkBanner { Event::clicked });
    if (args[0] == "closed")
        return done(d::SdkBanner { Event::closed });
    return fail("unknown banner callback " + inQuotes(args[0]) + ": usage is " + std::string(usage));
}

DirectiveOutcome sdkInterstitial(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk interstitial status KEY CODE | present|dismissed|expired KEY";
    if (args.size() < 1)
        return fail("missing value: usage is " + std::string(usage));
    if (args[0] == "status") {
        if (auto error = expectCount(args, 3, "sdk interstitial status KEY CODE"))
            return *error;
        d::SdkInterstitialStatus status;
        if (args[1] != "-")
            status.key = slotKeyName(args[1]);
        if (args[2] != "-") {
            status.code = readings::integer(args[2]);
            if (!status.code && readings::looksLikeInteger(args[2]))
                return integerFailure("status code", args[2]);
            if (!status.code)
                return fail("status code must be an integer or -, not " + inQuotes(args[2]));
        }
        return done(status);
    }
    using Event = d::SdkInterstitial::Event;
    std::optional<Event> event;
    if (args[0] == "present")
        event = Event::present;
    else if (args[0] == "dismissed")
        event = Event::dismissed;
    else if (args[0] == "expired")
        event = Event::expired;
    if (!event)
        return fail("unknown interstitial callback " + inQuotes(args[0]) + ": usage is " + std::string(usage));
    if (auto error = expectCount(args, 2, "sdk interstitial " + std::string(args[0]) + " KEY"))
        return *error;
    if (args[1] == "-")
        return fail("the interstitial needs a slot key: main, test or a key");
    return done(d::SdkInterstitial { *event, slotKeyName(args[1]) });
}

DirectiveOutcome sdkVideo(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk video completed [ITEM] [skipped]";
    if (args.size() < 1 || args[0] != "completed")
        return fail(args.size() < 1 ? "missing value: usage is " + std::string(usage)
                                    : "unknown video callback " + inQuotes(args[0]) + ": usage is " + std::string(usage));
    d::SdkVideoCompleted completed;
    if (args.size() == 2) {
        if (args[1] == "skipped")
            completed.skipped = true;
        else
            completed.item = absentOr(args[1]);
    } else if (args.size() == 3) {
        if (args[2] != "skipped")
            return fail("expected skipped, not " + inQuotes(args[2]));
        completed.item = absentOr(args[1]);
        completed.skipped = true;
    } else if (args.size() > 3) {
        return fail("unexpected " + inQuotes(args[3]) + ": usage is " + std::string(usage));
    }
    return done(completed);
}

DirectiveOutcome transitionInterrupt(DirectiveArgs const& args) { return parseBare<d::TransitionInterrupt>(args, "transition interrupt"); }

} // namespace parse

} // namespace sim
