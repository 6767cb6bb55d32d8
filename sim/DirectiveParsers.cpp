/*
 * Turns the values of each scenario directive into a typed directive body, or into a message that
 * says why the line is refused. Each parse:: function receives the DirectiveArgs after the
 * directive's name. It checks the number and shape of the words with the helpers here and the
 * readings:: number readers, then returns a DirectiveOutcome holding either a body or an error
 * text. Messages quote the value at fault and repeat the usage. Number failures tell a malformed
 * value from one out of range or too fine. page exec alone reads the raw rest of the line, so that
 * a JSON array with blanks in it is taken as one value.
 */
#include "sim/DirectiveParsers.h"

#include "platform/Foundation/NSURL.h"
#include "platform/Foundation/UnicodeText.h"
#include "sim/EscapedText.h"
#include "sim/PageArguments.h"
#include "sim/ScenarioReadings.h"

#include <limits>
#include <utility>

namespace sim {

namespace {

namespace d = directive;

// An outcome has no body exactly when it carries a message; done leaves the message empty.
DirectiveOutcome fail(std::string message) { return { std::nullopt, std::move(message) }; }
DirectiveOutcome done(DirectiveBody body) { return { std::move(body), {} }; }

// "expected N values" style checks.
std::optional<DirectiveOutcome> expectCount(DirectiveArgs const& args, std::size_t count, std::string_view usage)
{
    // Too few values gives a generic missing value; too many quotes the first extra word, so
    // `launch now` reports unexpected "now".
    if (args.size() == count)
        return std::nullopt;
    if (args.size() < count)
        return fail("missing value: usage is " + std::string(usage));
    return fail("unexpected " + sim::quoted(args[count]) + ": usage is " + std::string(usage));
}

std::optional<std::string> absentOr(std::string_view token)
{
    // A lone `-` stands for "no value", so `page exec - -` leaves both service and action unset.
    if (token == "-")
        return std::nullopt;
    return std::string(token);
}

// The failure of an integer value: not written as one, or out of range.
DirectiveOutcome integerFailure(std::string_view what, std::string_view text)
{
    // A value shaped like an integer that the reader still refused must lie outside the range of
    // long, so the message gives that range.
    if (readings::looksLikeInteger(text))
        return fail(std::string(what) + " " + sim::quoted(text) + " is out of range: it must fit from "
            + std::to_string(std::numeric_limits<long>::min()) + " to " + std::to_string(std::numeric_limits<long>::max()));
    return fail(std::string(what) + " must be an integer, not " + sim::quoted(text));
}

// A system version: numbers separated by single dots ("7", "7.1", "6.1.3").
bool isVersion(std::string_view text)
{
    // Trace: "6.1.3" passes; "7." ends with no digit after the dot; "7..1" fails at the second
    // dot; ".1" fails at once; an empty text returns false.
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

// The failure of a number that `reading` refused, given what a well-formed
// one is (`expected`: "WxH with two positive numbers") and what holds more than
// a double (`beyondDouble`: the device's own message, or none for the double's).
DirectiveOutcome numberFailure(std::string_view what, std::string_view text, readings::NumberProblem problem,
    std::string_view expected, std::optional<DirectiveOutcome> beyondDouble = std::nullopt)
{
    using Problem = readings::NumberProblem;
    // The shape problems share the generic "must be EXPECTED" message after the switch; only the
    // two magnitude problems get their own.
    switch (problem) {
    case Problem::none:
    case Problem::malformed:
    case Problem::negative:
    case Problem::zero: break;
    case Problem::belowNormal:
        return fail(std::string(what) + " " + sim::quoted(text)
            + " is below the smallest normal number (about 2.2e-308) and not 0: so small a number loses its precision");
    case Problem::tooLarge:
        // A value too large for a double is also too large for a float, so a device length can
        // report the float limit instead.
        if (beyondDouble)
            return *beyondDouble;
        return fail(std::string(what) + " " + sim::quoted(text) + " is larger than the largest double (about 1.8e308)");
    }
    return fail(std::string(what) + " must be " + std::string(expected) + ", not " + sim::quoted(text));
}

DirectiveOutcome parseOrientation(DirectiveArgs const& args, std::string_view usage, bool device)
{
    if (auto error = expectCount(args, 1, usage))
        return *error;
    // Any value that fits a long is accepted; no orientation range is checked here.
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
    // Used both when the double overflows and when the value exceeds the float maximum, so both
    // cases read the same.
    return fail(std::string(what) + " " + sim::quoted(text)
        + " is larger than the device can hold: lengths there are single-precision floats (as on 32-bit devices), "
          "at most about 3.4e38");
}

// For directives that take no values: any word after the name is refused, and Body is
// default-constructed.
template <typename Body>
DirectiveOutcome parseBare(DirectiveArgs const& args, std::string_view usage)
{
    if (auto error = expectCount(args, 0, usage))
        return *error;
    return done(Body {});
}

// The failure of a value of `page exec` (`what`: ARGS, SERVICE...) that holds
// a byte that is not UTF-8, at `offset` of `text`.
std::string notUtf8(std::string_view what, std::size_t offset, std::string_view text)
{
    // `offset + 1` makes the byte position 1-based for the message.
    return std::string(what) + " is not UTF-8 at byte " + std::to_string(offset + 1) + " of " + sim::quoted(text)
        + ", as the page's JSON text always is (to put such bytes on the bridge, write the whole batch with page bridge)";
}

// Why a closed JSON array, `array`, a part of the line of `args`, cannot stand as ARGS.
std::string argumentsFailure(pageArguments::Problem const& problem, std::string_view array, DirectiveArgs const& args)
{
    using Kind = pageArguments::Problem::Kind;
    // The prefix is shared by the space-like case and the notJson case. args.column maps the
    // offset inside the array back to the written line, where each `\#` takes two characters.
    std::string const notArray = "ARGS " + sim::quoted(array) + " is not a JSON array: at column "
        + std::to_string(args.column(array, problem.offset)) + ", ";
    switch (problem.kind) {
    case Kind::notUtf8: return notUtf8("ARGS", problem.offset, array);
    case Kind::backslashHash:
        // The line's `\\#` is already `\#` in the text, which JSON cannot read, so the message
        // spells out how to write a backslash before `#`.
        return notArray + "a string holds \\#, which is no JSON escape (the line's \\\\# reads as \\#; write \\\\\\# for a backslash before #)";
    case Kind::notJson: break;
    }
    // The character at the problem offset, at least one byte long, is checked for a space
    // look-alike to give a more precise reason than the JSON reader's own.
    std::string_view const at = array.substr(problem.offset, std::max<std::size_t>(1, unicode::sequenceAt(array, problem.offset)));
    if (auto const space = firstSpaceLike(at))
        return notArray + describe(*space) + ", which is not a blank of JSON: write a space";
    return notArray + problem.reason;
}

// Why a token of `page exec` (`what`: SERVICE, ACTION, CALLBACK) cannot go into
// the batch; none when it can.
std::optional<std::string> tokenFailure(std::string_view what, std::string_view token)
{
    // UTF-8 is checked first, so a token with both faults reports the invalid byte.
    if (auto const bad = unicode::firstInvalidByte(token))
        return notUtf8(what, *bad, token);
    return spaceLikeRefusal(token, what);
}

SlotKeyName slotKeyName(std::string_view token)
{
    // A known slot word maps to its own kind with no text; any other token becomes a literal key
    // kept as written.
    if (auto const kind = valueOf(kSlotKeyWords, token))
        return { *kind, {} };
    return { SlotKeyName::Kind::literal, std::string(token) };
}

} // namespace

namespace parse {

// ---- setup

DirectiveOutcome device(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "device IDIOM WxH [scale=S] [version=V]";
    // Only the lower bound is checked here; words beyond the size are options, read in the loop
    // below.
    if (args.size() < 2)
        return fail("missing value: usage is " + std::string(usage));
    d::Device device;
    auto const idiom = valueOf(d::Device::kIdioms, args[0]);
    if (!idiom)
        return fail("idiom must be " + wordList(d::Device::kIdioms) + ", not " + sim::quoted(args[0]));
    device.idiom = *idiom;
    auto const [size, problem] = readings::size(args[1]);
    if (problem != readings::NumberProblem::none)
        return numberFailure("screen size", args[1], problem, "WxH with two positive numbers", lengthFailure("screen size", args[1]));
    if (!fitsTheDevice(size.width) || !fitsTheDevice(size.height))
        return lengthFailure("screen size", args[1]);
    // A landscape size is refused with its two halves swapped as the suggestion, split at the
    // first x or X: "480x320" suggests "320x480".
    if (size.width > size.height)
        return fail("screens are given in portrait, W no more than H: " + sim::quoted(args[1]) + " is a landscape size (write "
            + sim::unquoted(std::string(args[1].substr(args[1].find_first_of("xX") + 1)) + "x"
                + std::string(args[1].substr(0, args[1].find_first_of("xX"))))
            + "; to run in landscape, the page sends toLandscape with `page exec ownVirtualPlugin toLandscape`, since "
              "the shell allows portrait only until then; `device orientation 3` turns the interface once it allows landscape)");
    device.width = size.width;
    device.height = size.height;
    bool sawScale = false;
    bool sawVersion = false;
    // Options may come in any order after the size, and each may appear at most once.
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::string_view const option = args[i];
        if (option.starts_with("scale=")) {
            auto const scale = readings::positiveNumber(option.substr(6));
            if (scale.problem != readings::NumberProblem::none)
                return numberFailure("scale", option.substr(6), scale.problem, "a positive number");
            // std::exchange returns the old flag, so a second scale= fails; its number is read
            // first, so a malformed second value reports its number error instead.
            if (std::exchange(sawScale, true))
                return fail("scale given twice");
            device.scale = scale.value;
        } else if (option.starts_with("version=")) {
            std::string_view const version = option.substr(8);
            if (!isVersion(version))
                return fail("version must be numbers separated by dots (7, 7.1, 6.1.3), not " + sim::quoted(version));
            if (std::exchange(sawVersion, true))
                return fail("version given twice");
            // The version is kept as the text written, not as numbers.
            device.version = std::string(version);
        } else {
            return fail("unexpected " + sim::quoted(option) + ": usage is " + std::string(usage));
        }
    }
    return done(device);
}

DirectiveOutcome config(DirectiveArgs const& args)
{
    if (args.size() < 1)
        return fail("missing value: usage is config NAME VALUE");
    // Only NAME is required. VALUE is the raw rest from the second word, blanks included, and
    // empty when no second word is written.
    return done(d::Config { std::string(args[0]), std::string(args.rest(1)) });
}

DirectiveOutcome configFile(DirectiveArgs const& args)
{
    // Checked before the count so that a path with blanks gets its own message rather than
    // unexpected "...".
    if (args.size() > 1)
        return fail("PATH is one token, and " + sim::quoted(args.rest(0))
            + " holds blanks: name the configuration file without spaces or tabs (write \\# for a # in it)");
    if (auto error = expectCount(args, 1, "config-file PATH"))
        return *error;
    return done(d::ConfigFile { std::string(args[0]) });
}

DirectiveOutcome image(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 2, "image NAME WxH"))
        return *error;
    // Unlike the device size, the image size is not checked against the float limit and may be
    // landscape.
    auto const [size, problem] = readings::size(args[1]);
    if (problem != readings::NumberProblem::none)
        return numberFailure("image size", args[1], problem, "WxH with two positive numbers");
    return done(d::Image { std::string(args[0]), size.width, size.height });
}

DirectiveOutcome info(DirectiveArgs const& args)
{
    if (args.size() < 1)
        return fail("missing value: usage is info KEY VALUE");
    // Same shape as config: KEY, then the raw rest of the line as VALUE.
    return done(d::Info { std::string(args[0]), std::string(args.rest(1)) });
}

DirectiveOutcome scheme(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "scheme NAME"))
        return *error;
    // Only ASCII capitals are lowered after the scheme check, so "HTTP" becomes "http".
    if (!readings::isScheme(args[0]))
        return fail("not a URL scheme: " + sim::quoted(args[0]));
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
    auto const on = valueOf(kOnOff, args[1]);
    if (!on)
        return fail("expected " + wordList(kOnOff) + ", not " + sim::quoted(args[1]));
    return done(d::VideoZone { std::string(args[0]), *on });
}

DirectiveOutcome videoReady(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "video ready yes|no"))
        return *error;
    auto const ready = valueOf(kYesNo, args[0]);
    if (!ready)
        return fail("expected " + wordList(kYesNo) + ", not " + sim::quoted(args[0]));
    return done(d::VideoReady { *ready });
}

DirectiveOutcome random(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "random SEED"))
        return *error;
    // The seed must fit 32 unsigned bits; a negative or larger value gets the fixed range message.
    auto const seed = readings::unsigned32(args[0]);
    if (!seed)
        return fail("seed must be an integer from 0 to 4294967295, not " + sim::quoted(args[0]));
    return done(d::RandomSeed { *seed });
}

DirectiveOutcome launchImagePlugin(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "launch-image-plugin onload|lazy|off"))
        return *error;
    // The mode words come from the body's own table, so the message lists exactly the accepted
    // ones.
    auto const mode = valueOf(d::LaunchImagePlugin::kModes, args[0]);
    if (!mode)
        return fail("expected " + wordList(d::LaunchImagePlugin::kModes) + ", not " + sim::quoted(args[0]));
    return done(d::LaunchImagePlugin { *mode });
}

// ---- setup or run

DirectiveOutcome deviceOrientation(DirectiveArgs const& args) { return parseOrientation(args, "device orientation N", true); }
DirectiveOutcome statusBarOrientation(DirectiveArgs const& args) { return parseOrientation(args, "statusbar orientation N", false); }

DirectiveOutcome statusBarHeight(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "statusbar height H"))
        return *error;
    // Zero is allowed here, unlike the device size; larger values are also held to the float limit
    // below.
    auto const height = readings::positiveOrZero(args[0]);
    if (height.problem != readings::NumberProblem::none)
        return numberFailure("height", args[0], height.problem, "a number of 0 or more", lengthFailure("height", args[0]));
    if (!fitsTheDevice(height.value))
        return lengthFailure("height", args[0]);
    return done(d::StatusBarHeight { height.value });
}

// ---- run

DirectiveOutcome launch(DirectiveArgs const& args) { return parseBare<d::Launch>(args, "launch"); }
DirectiveOutcome settle(DirectiveArgs const& args) { return parseBare<d::Settle>(args, "settle"); }
DirectiveOutcome state(DirectiveArgs const& args) { return parseBare<d::State>(args, "state"); }

DirectiveOutcome advance(DirectiveArgs const& args)
{
    // Catches `advance 3 s`: two words, a unit second, and a first word the number reader does not
    // find malformed (it may still be negative or too large), so the message suggests "3s".
    if (args.size() == 2 && (args[1] == "s" || args[1] == "ms") && readings::number(args[0]).problem != readings::NumberProblem::malformed)
        return fail("write the duration without a space: " + sim::quoted(std::string(args[0]) + std::string(args[1])) + ", not "
            + sim::quoted(args.rest(0)));
    if (auto error = expectCount(args, 1, "advance DURATION"))
        return *error;
    auto const duration = readings::duration(args[0]);
    using Problem = readings::Duration::Problem;
    std::string const maxSeconds = std::to_string(readings::maxDuration.count()) + "s";
    switch (duration.problem) {
    case Problem::none: return done(d::Advance { duration.value });
    case Problem::malformed: return fail("duration must be like 3s, 250ms or 1.5s, not " + sim::quoted(args[0]));
    case Problem::noUnit: return fail("duration " + sim::quoted(args[0]) + " needs a unit, s or ms: like 3s, 250ms or 1.5s");
    case Problem::negative: return fail("duration " + sim::quoted(args[0]) + " is negative: time only moves forward");
    case Problem::finerThanNanosecond: return fail("duration " + sim::quoted(args[0]) + " is finer than a nanosecond");
    case Problem::tooLong: return fail("duration " + sim::quoted(args[0]) + " is longer than " + maxSeconds + ", the most one advance may take");
    }
    // Reached only for a problem value outside the enumerators listed above.
    return fail("duration must be like 3s, 250ms or 1.5s, not " + sim::quoted(args[0]));
}

DirectiveOutcome pageLoaded(DirectiveArgs const& args) { return parseBare<d::PageLoaded>(args, "page loaded"); }

DirectiveOutcome pageExec(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "page exec SERVICE ACTION [ARGS] [CALLBACK]";
    if (args.size() < 2)
        return fail("missing value: usage is " + std::string(usage));
    // SERVICE and ACTION are checked before `-` is read as absent; a lone `-` passes both checks.
    for (auto const& [what, token] : { std::pair { "SERVICE", args[0] }, std::pair { "ACTION", args[1] } }) {
        if (auto const error = tokenFailure(what, token))
            return fail(*error);
    }
    d::PageExec exec;
    exec.service = absentOr(args[0]);
    exec.action = absentOr(args[1]);
    // The raw rest from the third word, where ARGS may be a JSON array holding blanks.
    std::string_view remainder = args.rest(2);
    // A third word starting with `[` opens ARGS. arrayExtent gives the byte length of the closed
    // array, or none, setting tooDeep when the nesting limit stopped it.
    if (args.size() > 2 && remainder.starts_with('[')) {
        bool tooDeep = false;
        auto const extent = pageArguments::arrayExtent(remainder, tooDeep);
        if (!extent && tooDeep)
            return fail("ARGS nest deeper than " + std::to_string(pageArguments::kMaxDepth) + " levels (the container takes "
                + std::to_string(PWKBridgeBatch::kMaxDepth) + ", the " + std::to_string(pageArguments::kBatchLevels)
                + " of the batch around ARGS included)");
        // An unclosed array on a line that lost a comment was most likely cut by a `#` inside it,
        // so the hint names `\#`.
        if (!extent && args.commentCut())
            return fail("ARGS is not a closed JSON array (a # after a blank starts a comment: write \\# for a # in a value)");
        if (!extent)
            return fail("ARGS is not a closed JSON array");
        std::string_view const array = remainder.substr(0, *extent);
        // The closed array is checked as JSON only after its extent is known, so positions in the
        // message fall inside `array`.
        if (auto const problem = pageArguments::problem(array))
            return fail(argumentsFailure(*problem, array, args));
        exec.arguments = std::string(array);
        remainder.remove_prefix(*extent);
        // The array must end at a blank or at the end of the line: `[1]x` is refused, naming "x".
        if (!remainder.empty() && remainder.front() != ' ' && remainder.front() != '\t')
            return fail("ARGS must end at a blank, not run into " + sim::quoted(tokenize(remainder).front().text) + ": usage is "
                + std::string(usage));
    } else if (args.size() > 2 && args[2] != "-") {
        // A third word that is neither an array nor `-` is refused, with the space look-alike
        // message first when it applies.
        if (auto const refusal = spaceLikeRefusal(args[2], "ARGS"))
            return fail(*refusal);
        return fail("ARGS must be a JSON array or -, not " + sim::quoted(args[2]));
    } else if (args.size() > 2) {
        // With `-` as ARGS, any CALLBACK starts at the fourth word; the remainder is empty when
        // there is none.
        remainder = args.rest(3);
    }
    // The remainder is re-tokenized on its own, since a JSON array with blanks would have split
    // into several of the original words.
    DirectiveArgs const tail(remainder, tokenize(remainder));
    // At most one word may follow ARGS, and it is the CALLBACK.
    if (tail.size() > 1)
        return fail("unexpected " + sim::quoted(tail[1]) + ": usage is " + std::string(usage));
    if (tail.size() == 1) {
        if (auto const error = tokenFailure("CALLBACK", tail[0]))
            return fail(*error);
        exec.callbackId = absentOr(tail[0]);
    }
    return done(std::move(exec));
}

DirectiveOutcome pageBridge(DirectiveArgs const& args)
{
    // The whole raw rest is taken as the batch, empty or not, with no count or shape check here.
    return done(d::PageBridge { std::string(args.rest(0)) });
}

DirectiveOutcome appOpenUrl(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "app open-url URL"))
        return *error;
    // The system hands the application only URLs it could make.
    if (args[0] != "-" && !NSURL::URLWithString(args[0]))
        return fail("not a URL: " + sim::quoted(args[0]));
    // A `-` passes the URL check and leaves the URL absent.
    return done(d::AppOpenUrl { absentOr(args[0]) });
}

DirectiveOutcome appMemoryWarning(DirectiveArgs const& args) { return parseBare<d::AppMemoryWarning>(args, "app memory-warning"); }

DirectiveOutcome viewResize(DirectiveArgs const& args)
{
    if (auto error = expectCount(args, 1, "view resize WxH"))
        return *error;
    // Unlike image and device, both sides here may be 0.
    auto const [size, problem] = readings::nonNegativeSize(args[0]);
    if (problem != readings::NumberProblem::none)
        return numberFailure("size", args[0], problem, "WxH with two numbers of 0 or more");
    return done(d::ViewResize { size.width, size.height });
}

DirectiveOutcome viewUnload(DirectiveArgs const& args) { return parseBare<d::ViewUnload>(args, "view unload"); }

DirectiveOutcome viewLoad(DirectiveArgs const& args) { return parseBare<d::ViewLoad>(args, "view load"); }

DirectiveOutcome sdkSplash(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk splash presented|failed TEXT|clicked|leave-app|closed";
    if (args.size() < 1)
        return fail("missing value: usage is " + std::string(usage));
    using Event = d::SdkSplash::Event;
    auto const event = valueOf(d::SdkSplash::kEvents, args[0]);
    if (!event)
        return fail("unknown splash callback " + sim::quoted(args[0]) + ": usage is " + std::string(usage));
    // failed is handled before the count check, so its TEXT is the raw rest, of any number of
    // words or none; every other event takes no value.
    if (*event == Event::failed)
        return done(d::SdkSplash { Event::failed, std::string(args.rest(1)) });
    if (auto error = expectCount(args, 1, usage))
        return *error;
    return done(d::SdkSplash { *event, {} });
}

DirectiveOutcome sdkBanner(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk banner received|failed|clicked|closed";
    if (auto error = expectCount(args, 1, usage))
        return *error;
    if (auto const event = valueOf(d::SdkBanner::kEvents, args[0]))
        return done(d::SdkBanner { *event });
    return fail("unknown banner callback " + sim::quoted(args[0]) + ": usage is " + std::string(usage));
}

DirectiveOutcome sdkInterstitial(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk interstitial status KEY CODE | present|dismissed|expired KEY";
    if (args.size() < 1)
        return fail("missing value: usage is " + std::string(usage));
    // For status, KEY and CODE may each be `-`, leaving that field unset.
    if (args[0] == "status") {
        if (auto error = expectCount(args, 3, "sdk interstitial status KEY CODE"))
            return *error;
        d::SdkInterstitialStatus status;
        if (args[1] != "-")
            status.key = slotKeyName(args[1]);
        if (args[2] != "-") {
            status.code = readings::integer(args[2]);
            // A code shaped like an integer that did not read is out of range; any other shape
            // gets the "integer or -" message.
            if (!status.code && readings::looksLikeInteger(args[2]))
                return integerFailure("status code", args[2]);
            if (!status.code)
                return fail("status code must be an integer or -, not " + sim::quoted(args[2]));
        }
        return done(status);
    }
    auto const event = valueOf(d::SdkInterstitial::kEvents, args[0]);
    if (!event)
        return fail("unknown interstitial callback " + sim::quoted(args[0]) + ": usage is " + std::string(usage));
    // The usage in the message repeats the event word as written.
    if (auto error = expectCount(args, 2, "sdk interstitial " + std::string(args[0]) + " KEY"))
        return *error;
    // present, dismissed and expired need a key, so `-` is refused here, unlike in status.
    if (args[1] == "-")
        return fail("the interstitial needs a slot key: main, test or a key");
    return done(d::SdkInterstitial { *event, slotKeyName(args[1]) });
}

DirectiveOutcome sdkVideo(DirectiveArgs const& args)
{
    constexpr std::string_view usage = "sdk video completed [ITEM] [skipped]";
    // video takes only the completed event.
    if (args.size() < 1 || args[0] != "completed")
        return fail(args.size() < 1 ? "missing value: usage is " + std::string(usage)
                                    : "unknown video callback " + sim::quoted(args[0]) + ": usage is " + std::string(usage));
    d::SdkVideoCompleted completed;
    if (args.size() == 2) {
        // With one word after completed, `skipped` is always the flag, never an item; `-` leaves
        // the item unset.
        if (args[1] == "skipped")
            completed.skipped = true;
        else
            completed.item = absentOr(args[1]);
    } else if (args.size() == 3) {
        // With two words the second must be skipped, and the first is the item, so `completed
        // skipped skipped` names an item called skipped.
        if (args[2] != "skipped")
            return fail("expected skipped, not " + sim::quoted(args[2]));
        completed.item = absentOr(args[1]);
        completed.skipped = true;
    } else if (args.size() > 3) {
        return fail("unexpected " + sim::quoted(args[3]) + ": usage is " + std::string(usage));
    }
    return done(completed);
}

// Takes no values, like the other bare directives.
DirectiveOutcome transitionInterrupt(DirectiveArgs const& args) { return parseBare<d::TransitionInterrupt>(args, "transition interrupt"); }

} // namespace parse

} // namespace sim
