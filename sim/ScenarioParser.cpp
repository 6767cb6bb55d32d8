#include "sim/ScenarioParser.h"

#include "platform/Foundation/NSURL.h"
#include "sim/DirectiveTable.h"
#include "sim/ScenarioReadings.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace sim {

namespace {

namespace d = directive;

// Deepest nesting of a `page exec` argument list.
constexpr int kMaxArgumentDepth = 64;

struct Token {
    std::string_view text;
    std::size_t offset = 0;  // in the line
};

std::vector<Token> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    auto const isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::size_t const start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        tokens.push_back({ line.substr(start, at - start), start });
    }
    return tokens;
}

// What follows a directive's name on its line.
class Args {
public:
    Args(std::string_view line, std::vector<Token> tokens)
        : line_(line)
        , tokens_(std::move(tokens))
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].text.starts_with('#'))
                break;
            words_.push_back(tokens_[i].text);
        }
    }

    // The words up to a comment (a word that begins with `#`).
    std::vector<std::string_view> const& words() const { return words_; }
    std::size_t size() const { return words_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

    // The raw text from the `index`th token to the end of the line, comments
    // included; empty when there is no such token.
    std::string_view rest(std::size_t index) const
    {
        return index < tokens_.size() ? line_.substr(tokens_[index].offset) : std::string_view {};
    }

private:
    std::string_view line_;
    std::vector<Token> tokens_;
    std::vector<std::string_view> words_;
};

// A parsed body, or the reason the line is wrong.
struct Outcome {
    std::optional<DirectiveBody> body;
    std::string error;
};

Outcome fail(std::string message) { return { std::nullopt, std::move(message) }; }
Outcome done(DirectiveBody body) { return { std::move(body), {} }; }

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// "expected N values" style checks.
std::optional<Outcome> expectCount(Args const& args, std::size_t count, std::string_view usage)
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

// ---- setup

Outcome parseDevice(Args const& args)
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
            if (option.size() == 8)
                return fail("version must not be empty");
            if (std::exchange(sawVersion, true))
                return fail("version given twice");
            device.version = std::string(option.substr(8));
        } else {
            return fail("unexpected " + inQuotes(option) + ": usage is " + std::string(usage));
        }
    }
    return done(device);
}

Outcome parseConfig(Args const& args)
{
    if (args.size() < 1)
        return fail("missing value: usage is config NAME VALUE");
    return done(d::Config { std::string(args[0]), std::string(args.rest(1)) });
}

Outcome parseConfigFile(Args const& args)
{
    if (auto error = expectCount(args, 1, "config-file PATH"))
        return *error;
    return done(d::ConfigFile { std::string(args[0]) });
}

Outcome parseImage(Args const& args)
{
    if (auto error = expectCount(args, 2, "image NAME WxH"))
        return *error;
    auto const size = readings::size(args[1]);
    if (!size)
        return fail("image size must be WxH with two positive numbers, not " + inQuotes(args[1]));
    return done(d::Image { std::string(args[0]), size->width, size->height });
}

Outcome parseInfo(Args const& args)
{
    if (args.size() < 1 || args.rest(1).empty())
        return fail("missing value: usage is info KEY VALUE");
    return done(d::Info { std::string(args[0]), std::string(args.rest(1)) });
}

Outcome parseScheme(Args const& args)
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

Outcome parseVideoZone(Args const& args)
{
    if (auto error = expectCount(args, 2, "video zone ZONE on|off"))
        return *error;
    auto const on = readings::onOff(args[1]);
    if (!on)
        return fail("expected on or off, not " + inQuotes(args[1]));
    return done(d::VideoZone { std::string(args[0]), *on });
}

Outcome parseVideoReady(Args const& args)
{
    if (auto error = expectCount(args, 1, "video ready yes|no"))
        return *error;
    auto const ready = readings::yesNo(args[0]);
    if (!ready)
        return fail("expected yes or no, not " + inQuotes(args[0]));
    return done(d::VideoReady { *ready });
}

Outcome parseRandom(Args const& args)
{
    if (auto error = expectCount(args, 1, "random SEED"))
        return *error;
    auto const seed = readings::unsigned32(args[0]);
    if (!seed)
        return fail("seed must be an integer from 0 to 4294967295, not " + inQuotes(args[0]));
    return done(d::RandomSeed { *seed });
}

Outcome parseLaunchImagePlugin(Args const& args)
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

Outcome parseOrientation(Args const& args, std::string_view usage, bool device)
{
    if (auto error = expectCount(args, 1, usage))
        return *error;
    auto const value = readings::integer(args[0]);
    if (!value)
        return fail("orientation must be an integer, not " + inQuotes(args[0]));
    if (device)
        return done(d::DeviceOrientation { *value });
    return done(d::StatusBarOrientation { *value });
}

Outcome parseDeviceOrientation(Args const& args) { return parseOrientation(args, "device orientation N", true); }
Outcome parseStatusBarOrientation(Args const& args) { return parseOrientation(args, "statusbar orientation N", false); }

Outcome parseStatusBarHeight(Args const& args)
{
    if (auto error = expectCount(args, 1, "statusbar height H"))
        return *error;
    auto const height = readings::number(args[0]);
    if (!height || *height < 0)
        return fail("height must be a number of 0 or more, not " + inQuotes(args[0]));
    return done(d::StatusBarHeight { *height });
}

// ---- run

template <typename Body>
Outcome parseBare(Args const& args, std::string_view usage)
{
    if (auto error = expectCount(args, 0, usage))
        return *error;
    return done(Body {});
}

Outcome parseLaunch(Args const& args) { return parseBare<d::Launch>(args, "launch"); }
Outcome parseSettle(Args const& args) { return parseBare<d::Settle>(args, "settle"); }
Outcome parseState(Args const& args) { return parseBare<d::State>(args, "state"); }

Outcome parseAdvance(Args const& args)
{
    if (auto error = expectCount(args, 1, "advance DURATION"))
        return *error;
    auto const duration = readings::duration(args[0]);
    if (!duration)
        return fail("duration must be like 3s, 250ms or 1.5s (at most 1000000s, exact to the nanosecond), not "
            + inQuotes(args[0]));
    return done(d::Advance { *duration });
}

Outcome parsePageLoaded(Args const& args) { return parseBare<d::PageLoaded>(args, "page loaded"); }

// The length of the JSON array at the start of `text` (brackets and braces
// balanced outside strings), or none when it does not close or nests too deep.
std::optional<std::size_t> jsonArrayExtent(std::string_view text, bool& tooDeep)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxArgumentDepth) {
                tooDeep = true;
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return std::nullopt;
}

Outcome parsePageExec(Args const& args)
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
        auto const extent = jsonArrayExtent(remainder, tooDeep);
        if (!extent)
            return fail(tooDeep ? "ARGS nest deeper than 64" : "ARGS is not a closed JSON array");
        auto parsed = nlohmann::json::parse(remainder.substr(0, *extent), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array())
            return fail("ARGS is not a JSON array: " + inQuotes(remainder.substr(0, *extent)));
        exec.arguments = std::move(parsed);
        remainder.remove_prefix(*extent);
    } else if (args.size() > 2 && args[2] != "-") {
        return fail("ARGS must be a JSON array or -, not " + inQuotes(args[2]));
    } else if (args.size() > 2) {
        remainder = args.rest(3);
    }
    Args const tail(remainder, tokenize(remainder));
    if (tail.size() > 1)
        return fail("unexpected " + inQuotes(tail[1]) + ": usage is " + std::string(usage));
    if (tail.size() == 1)
        exec.callbackId = absentOr(tail[0]);
    return done(std::move(exec));
}

Outcome parsePageBridge(Args const& args)
{
    return done(d::PageBridge { std::string(args.rest(0)) });
}

Outcome parseAppOpenUrl(Args const& args)
{
    if (auto error = expectCount(args, 1, "app open-url URL"))
        return *error;
    // The system hands the application only URLs it could make.
    if (args[0] != "-" && !NSURL::URLWithString(args[0]))
        return fail("not a URL: " + inQuotes(args[0]));
    return done(d::AppOpenUrl { absentOr(args[0]) });
}

Outcome parseAppMemoryWarning(Args const& args) { return parseBare<d::AppMemoryWarning>(args, "app memory-warning"); }

Outcome parseViewResize(Args const& args)
{
    if (auto error = expectCount(args, 1, "view resize WxH"))
        return *error;
    auto const size = readings::size(args[0]);
    if (!size)
        return fail("size must be WxH with two positive numbers, not " + inQuotes(args[0]));
    return done(d::ViewResize { size->width, size->height });
}

Outcome parseViewUnload(Args const& args) { return parseBare<d::ViewUnload>(args, "view unload"); }

Outcome parseSdkSplash(Args const& args)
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

Outcome parseSdkBanner(Args const& args)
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

SlotKeyName slotKeyName(std::string_view token)
{
    if (token == "main")
        return { SlotKeyName::Kind::main, {} };
    if (token == "test")
        return { SlotKeyName::Kind::test, {} };
    return { SlotKeyName::Kind::literal, std::string(token) };
}

Outcome parseSdkInterstitial(Args const& args)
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

Outcome parseSdkVideo(Args const& args)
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

Outcome parseTransitionInterrupt(Args const& args) { return parseBare<d::TransitionInterrupt>(args, "transition interrupt"); }

using ParseFn = Outcome (*)(Args const&);

struct Parser {
    std::string_view name;
    ParseFn parse;
};

// Every directive of DirectiveTable, with the function that reads its values.
constexpr std::array kParsers {
    Parser { "device", parseDevice },
    Parser { "config", parseConfig },
    Parser { "config-file", parseConfigFile },
    Parser { "image", parseImage },
    Parser { "info", parseInfo },
    Parser { "scheme", parseScheme },
    Parser { "video zone", parseVideoZone },
    Parser { "video ready", parseVideoReady },
    Parser { "random", parseRandom },
    Parser { "launch-image-plugin", parseLaunchImagePlugin },
    Parser { "device orientation", parseDeviceOrientation },
    Parser { "statusbar orientation", parseStatusBarOrientation },
    Parser { "statusbar height", parseStatusBarHeight },
    Parser { "launch", parseLaunch },
    Parser { "advance", parseAdvance },
    Parser { "settle", parseSettle },
    Parser { "page loaded", parsePageLoaded },
    Parser { "page exec", parsePageExec },
    Parser { "page bridge", parsePageBridge },
    Parser { "app open-url", parseAppOpenUrl },
    Parser { "app memory-warning", parseAppMemoryWarning },
    Parser { "view resize", parseViewResize },
    Parser { "view unload", parseViewUnload },
    Parser { "sdk splash", parseSdkSplash },
    Parser { "sdk banner", parseSdkBanner },
    Parser { "sdk interstitial", parseSdkInterstitial },
    Parser { "sdk video", parseSdkVideo },
    Parser { "transition interrupt", parseTransitionInterrupt },
    Parser { "state", parseState },
};

ParseFn parserFor(std::string_view name)
{
    for (Parser const& parser : kParsers) {
        if (parser.name == name)
            return parser.parse;
    }
    return nullptr;
}

// Words that begin a two-word directive, with what may follow them.
std::string expectedAfter(std::string_view first)
{
    std::string words;
    for (DirectiveRow const& row : directiveTable()) {
        if (row.name.starts_with(first) && row.name.size() > first.size() && row.name[first.size()] == ' ') {
            if (!words.empty())
                words += ", ";
            words += row.name.substr(first.size() + 1);
        }
    }
    return words;
}

} // namespace
} // namespace sim

ScenarioParser::Result ScenarioParser::parse(std::string_view text, std::string fileName)
{
    using namespace sim;
    Result result;
    result.scenario.fileName = fileName;
    int lineNumber = 0;
    std::optional<int> launchLine;
    std::optional<int> configFileLine;
    auto const report = [&](std::string const& message) {
        result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
    };

    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        auto const end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        std::vector<Token> tokens = tokenize(line);
        if (tokens.empty() || tokens.front().text.starts_with('#'))
            continue;

        // Two-word names first ("device orientation" before "device").
        std::size_t nameWords = 0;
        DirectiveRow const* row = nullptr;
        if (tokens.size() >= 2) {
            std::string const twoWords = std::string(tokens[0].text) + " " + std::string(tokens[1].text);
            if ((row = findDirective(twoWords)))
                nameWords = 2;
        }
        if (!row && (row = findDirective(tokens[0].text)))
            nameWords = 1;
        if (!row) {
            std::string const after = expectedAfter(tokens[0].text);
            if (!after.empty() && tokens.size() >= 2)
                report("unknown directive " + inQuotes(std::string(tokens[0].text) + " " + std::string(tokens[1].text))
                    + ": after " + std::string(tokens[0].text) + " comes " + after);
            else if (!after.empty())
                report("incomplete directive " + inQuotes(tokens[0].text) + ": after it comes " + after);
            else
                report("unknown directive " + inQuotes(tokens[0].text));
            continue;
        }

        std::string const name(row->name);
        bool const isLaunch = name == "launch";
        bool const running = launchLine.has_value();
        Use const use = running ? row->run : row->setup;
        if (isLaunch && running) {
            report("launch given twice (first at line " + std::to_string(*launchLine) + ")");
            continue;
        }
        if (use == Use::no) {
            if (running)
                report(inQuotes(name) + " is a setup directive: it must come before launch");
            else
                report(inQuotes(name) + " is a run directive: it must come after launch");
            continue;
        }

        // A malformed `launch` still ends the setup, so later lines are checked as run directives.
        if (isLaunch)
            launchLine = lineNumber;
        tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(nameWords));
        Outcome outcome = parserFor(name)(Args(line, std::move(tokens)));
        if (!outcome.body) {
            report(name + ": " + outcome.error);
            continue;
        }
        // Well formed, but its subsystem has not landed yet.
        if (use == Use::later) {
            report(inQuotes(name) + (running && row->setup == Use::yes ? " after launch" : "") + " is not available yet");
            continue;
        }
        if (name == "config-file") {
            if (configFileLine) {
                report("config-file given twice (first at line " + std::to_string(*configFileLine) + ")");
                continue;
            }
            configFileLine = lineNumber;
        }
        result.scenario.directives.push_back({ lineNumber, std::move(*outcome.body) });
    }
    return result;
}
