#include "sim/ScenarioParser.h"

#include "platform/container/PWKBridgeBatch.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using namespace sim;
namespace d = sim::directive;

template <typename Body>
Body const& only(ScenarioParser::Result const& result, std::size_t index)
{
    EXPECT_LT(index, result.scenario.directives.size());
    return std::get<Body>(result.scenario.directives.at(index).body);
}

TEST(ScenarioParserTest, ReadsEveryValueOfAWellFormedFile)
{
    auto const result = ScenarioParser::parse(
        "# a phone at start\n"
        "\n"
        "device tablet 768x1024 version=6.1.3 scale=1   # trailing comment\n"
        "config FadeSplashScreenDuration   2 \\# not a comment  # a comment \n"
        "config Empty\n"
        "info UILaunchImageFile My Splash.png\n"
        "scheme MyApp+x\n"
        "random 4294967295\n"
        "statusbar height 0\n"
        "launch\r\n"
        "advance 1.25s\n"
        "advance 250ms\n"
        "page loaded\n"
        "app open-url -\n"
        "sdk splash failed  no fill \\#3\t\n"
        "sdk video completed - skipped\n"
        "state\n",
        "t.scn");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.scenario.directives.size(), 15u);

    auto const& device = only<d::Device>(result, 0);
    EXPECT_EQ(device.idiom, 1);
    EXPECT_EQ(device.width, 768);
    EXPECT_EQ(device.height, 1024);
    EXPECT_EQ(device.scale, 1);
    EXPECT_EQ(device.version, "6.1.3");
    EXPECT_EQ(result.scenario.directives[0].line, 3);

    EXPECT_EQ(only<d::Config>(result, 1).value, "2 # not a comment");
    EXPECT_EQ(only<d::Config>(result, 2).value, "");
    EXPECT_EQ(only<d::Info>(result, 3).value, "My Splash.png");
    EXPECT_EQ(only<d::Scheme>(result, 4).name, "myapp+x");
    EXPECT_EQ(only<d::RandomSeed>(result, 5).seed, 4294967295u);
    EXPECT_EQ(only<d::StatusBarHeight>(result, 6).height, 0);
    EXPECT_EQ(result.scenario.directives[7].line, 10);
    EXPECT_EQ(only<d::Advance>(result, 8).duration, std::chrono::milliseconds(1250));
    EXPECT_EQ(only<d::Advance>(result, 9).duration, std::chrono::milliseconds(250));
    EXPECT_FALSE(only<d::AppOpenUrl>(result, 11).url);
    EXPECT_EQ(only<d::SdkSplash>(result, 12).failure, "no fill #3");
    EXPECT_FALSE(only<d::SdkVideoCompleted>(result, 13).item);
    EXPECT_TRUE(only<d::SdkVideoCompleted>(result, 13).skipped);
}

TEST(ScenarioParserTest, DeviceDefaultsToAPhoneOfSystem71AtScale2)
{
    auto const result = ScenarioParser::parse("device none 320x480\n", "t.scn");
    ASSERT_TRUE(result.ok());
    auto const& device = only<d::Device>(result, 0);
    EXPECT_FALSE(device.idiom);
    EXPECT_EQ(device.scale, 2);
    EXPECT_EQ(device.version, "7.1");
}

TEST(ScenarioParserTest, PageExecBuildsABatchOfOneCommand)
{
    auto const parsed = ScenarioParser::parse("launch\npage exec ownVirtualPlugin event [\"a \\# b#\", {\"c\": [2]}] cb1 # comment\n", "t.scn");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    // The arguments go on the bridge as written.
    EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), R"([["cb1","ownVirtualPlugin","event",["a # b#", {"c": [2]}]]])");

    d::PageExec exec;
    exec.service = "ownVirtualPlugin";
    exec.action = "event";
    exec.arguments = R"(["a b", {"k": [1]}])";
    EXPECT_EQ(exec.batchText(), R"([[null,"ownVirtualPlugin","event",["a b", {"k": [1]}]]])");
    exec.callbackId = "cb\"7";
    exec.service.reset();
    EXPECT_EQ(exec.batchText(), R"([["cb\"7",null,"event",["a b", {"k": [1]}]]])");
    EXPECT_EQ(d::PageExec {}.batchText(), "[[null,null,null,[]]]");
}

// What the page's JSON.stringify can send is taken, and goes on the bridge as written.
TEST(ScenarioParserTest, PageExecTakesEveryArgumentListThePageCanSend)
{
    struct {
        char const* name;
        char const* line;
        char const* arguments;
    } const cases[] = {
        { "a text cut in the middle of a character", R"(["title \ud83d"])", R"(["title \ud83d"])" },
        { "a lone low half, then a whole pair", R"(["\udc00 and \ud83d\ude00"])", R"(["\udc00 and \ud83d\ude00"])" },
        { "a high half before another character", R"(["\ud83d\u0041", "\uDFFF"])", R"(["\ud83d\u0041", "\uDFFF"])" },
        { "a backslash before #, and a # after a blank", R"(["a\\\#b", "c \#d"])", R"(["a\\#b", "c #d"])" },
        { "other values", "[\"caf\xC3\xA9\", 1.5e3, true, null, {\"k\": []}]", "[\"caf\xC3\xA9\", 1.5e3, true, null, {\"k\": []}]" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const parsed = ScenarioParser::parse(std::string("launch\npage exec S a ") + c.line + " cb1\n", "t.scn");
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
        EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), std::string(R"([["cb1","S","a",)") + c.arguments + "]]");
    }
}

// The parser takes an argument list exactly as deep as the container takes it
// inside the batch that `page exec` wraps it in: what it takes the container
// runs, what it refuses the container would drop.
TEST(ScenarioParserTest, PageExecNestsArgumentsAsDeepAsTheContainerTakesThem)
{
    for (std::size_t depth = 1; depth <= PWKBridgeBatch::kMaxDepth + 1; ++depth) {
        SCOPED_TRACE(depth);
        std::string const arguments = std::string(depth, '[') + std::string(depth, ']');
        auto const parsed = ScenarioParser::parse("launch\npage exec S a " + arguments + " cb1\n", "t.scn");
        std::string const batch = R"([["cb1","S","a",)" + arguments + "]]";
        PWKBridgeBatch const decoded = PWKBridgeBatch::decode(batch);
        if (parsed.ok()) {
            EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), batch);
            EXPECT_TRUE(decoded.errors.empty()) << decoded.errors.front();
            EXPECT_EQ(decoded.commands.size(), 1u);
        } else {
            EXPECT_EQ(parsed.errors.front(), "t.scn:2: page exec: ARGS nest deeper than 62 levels (the container takes 64, the 2 of the batch around ARGS included)");
            EXPECT_FALSE(decoded.errors.empty());
        }
        EXPECT_EQ(parsed.ok(), depth <= PWKBridgeBatch::kMaxDepth - 2);
    }
}

struct MalformedCase {
    char const* name;
    char const* text;
    char const* error;
};

// clang-format off
MalformedCase const kMalformed[] = {
    { "unknown directive", "jump 3\n", "t.scn:1: unknown directive 'jump'" },
    { "unknown second word", "launch\npage reload\n", "t.scn:2: unknown directive 'page reload': after page comes loaded, exec, bridge" },
    { "incomplete two-word directive", "launch\nsdk\n", "t.scn:2: incomplete directive 'sdk': after it comes splash, banner, interstitial, video" },
    { "idiom", "device watch 320x568\n", "t.scn:1: device: idiom must be phone, tablet, other or none, not 'watch'" },
    { "size without height", "device phone 320\n", "t.scn:1: device: screen size must be WxH with two positive numbers, not '320'" },
    { "zero width", "device phone 0x568\n", "t.scn:1: device: screen size must be WxH with two positive numbers, not '0x568'" },
    { "negative scale", "device phone 320x568 scale=-2\n", "t.scn:1: device: scale must be a positive number, not '-2'" },
    { "empty version", "device phone 320x568 version=\n", "t.scn:1: device: version must be numbers separated by dots (7, 7.1, 6.1.3), not ''" },
    { "version of letters", "device phone 320x568 version=abc\n", "t.scn:1: device: version must be numbers separated by dots (7, 7.1, 6.1.3), not 'abc'" },
    { "version ending in a dot", "device phone 320x568 version=7.\n", "t.scn:1: device: version must be numbers separated by dots (7, 7.1, 6.1.3), not '7.'" },
    { "version with two dots together", "device phone 320x568 version=7..1\n", "t.scn:1: device: version must be numbers separated by dots (7, 7.1, 6.1.3), not '7..1'" },
    { "version with a suffix", "device phone 320x568 version=7.1b\n", "t.scn:1: device: version must be numbers separated by dots (7, 7.1, 6.1.3), not '7.1b'" },
    { "landscape screen", "device tablet 1024x768\n", "t.scn:1: device: screens are given in portrait, W no more than H: '1024x768' is a landscape size (write 768x1024; to run in landscape, the page sends toLandscape with `page exec ownVirtualPlugin toLandscape`, since the shell allows portrait only until then; `device orientation 3` turns the interface once it allows landscape)" },
    { "landscape screen with a capital X", "device phone 568.5X320\n", "t.scn:1: device: screens are given in portrait, W no more than H: '568.5X320' is a landscape size (write 320x568.5; to run in landscape, the page sends toLandscape with `page exec ownVirtualPlugin toLandscape`, since the shell allows portrait only until then; `device orientation 3` turns the interface once it allows landscape)" },
    { "unknown device option", "device phone 320x568 dpi=3\n", "t.scn:1: device: unexpected 'dpi=3': usage is device IDIOM WxH [scale=S] [version=V]" },
    { "config without name", "config\n", "t.scn:1: config: missing value: usage is config NAME VALUE" },
    { "info without key", "info\n", "t.scn:1: info: missing value: usage is info KEY VALUE" },
    { "info key only a comment", "info   # AnalyticsAppKey\n", "t.scn:1: info: missing value: usage is info KEY VALUE" },
    { "image size", "image LaunchImage 320x-1\n", "t.scn:1: image: image size must be WxH with two positive numbers, not '320x-1'" },
    { "image extra", "image LaunchImage 320x480 png\n", "t.scn:1: image: unexpected 'png': usage is image NAME WxH" },
    { "scheme", "scheme 9ways\n", "t.scn:1: scheme: not a URL scheme: '9ways'" },
    { "video zone switch", "video zone video maybe\n", "t.scn:1: video zone: expected on or off, not 'maybe'" },
    { "video ready switch", "video ready on\n", "t.scn:1: video ready: expected yes or no, not 'on'" },
    { "seed too large", "random 4294967296\n", "t.scn:1: random: seed must be an integer from 0 to 4294967295, not '4294967296'" },
    { "negative seed", "random -1\n", "t.scn:1: random: seed must be an integer from 0 to 4294967295, not '-1'" },
    { "plug-in mode", "launch-image-plugin later\n", "t.scn:1: launch-image-plugin: expected onload, lazy or off, not 'later'" },
    { "orientation not integer", "device orientation 1.5\n", "t.scn:1: device orientation: orientation must be an integer, not '1.5'" },
    { "orientation out of range", "device orientation 99999999999999999999\n", "t.scn:1: device orientation: orientation '99999999999999999999' is out of range: it must fit from -9223372036854775808 to 9223372036854775807" },
    { "status bar orientation out of range", "statusbar orientation -9223372036854775809\n", "t.scn:1: statusbar orientation: orientation '-9223372036854775809' is out of range: it must fit from -9223372036854775808 to 9223372036854775807" },
    { "negative status bar height", "statusbar height -20\n", "t.scn:1: statusbar height: height must be a number of 0 or more, not '-20'" },
    { "launch with a value", "launch now\n", "t.scn:1: launch: unexpected 'now': usage is launch" },
    { "launch twice", "launch\nlaunch\n", "t.scn:2: launch given twice (first at line 1)" },
    { "setup after launch", "launch\nimage A 1x1\n", "t.scn:2: 'image' is a setup directive: it must come before launch" },
    { "run before launch", "state\n", "t.scn:1: 'state' is a run directive: it must come after launch" },
    { "duration without unit", "launch\nadvance 3\n", "t.scn:2: advance: duration '3' needs a unit, s or ms: like 3s, 250ms or 1.5s" },
    { "duration with a space before its unit", "launch\nadvance 1 s\n", "t.scn:2: advance: write the duration without a space: '1s', not '1 s'" },
    { "milliseconds with a space before the unit", "launch\nadvance 2.5  ms\n", "t.scn:2: advance: write the duration without a space: '2.5ms', not '2.5  ms'" },
    { "duration of words", "launch\nadvance soon\n", "t.scn:2: advance: duration must be like 3s, 250ms or 1.5s, not 'soon'" },
    { "duration finer than a nanosecond", "launch\nadvance 0.0000000001s\n", "t.scn:2: advance: duration '0.0000000001s' is finer than a nanosecond" },
    { "duration too long", "launch\nadvance 1000001s\n", "t.scn:2: advance: duration '1000001s' is longer than 1000000s, the most one advance may take" },
    { "duration far too long", "launch\nadvance 99999999999999999999ms\n", "t.scn:2: advance: duration '99999999999999999999ms' is longer than 1000000s, the most one advance may take" },
    { "negative duration", "launch\nadvance -1s\n", "t.scn:2: advance: duration '-1s' is negative: time only moves forward" },
    { "settle with a value", "launch\nsettle 3s\n", "t.scn:2: settle: unexpected '3s': usage is settle" },
    { "open-url without URL", "launch\napp open-url\n", "t.scn:2: app open-url: missing value: usage is app open-url URL" },
    { "open-url not a URL", "launch\napp open-url http://a%zz\n", "t.scn:2: app open-url: not a URL: 'http://a%zz'" },
    { "splash callback", "launch\nsdk splash shown\n", "t.scn:2: sdk splash: unknown splash callback 'shown': usage is sdk splash presented|failed TEXT|clicked|leave-app|closed" },
    { "splash callback extra", "launch\nsdk splash closed now\n", "t.scn:2: sdk splash: unexpected 'now': usage is sdk splash presented|failed TEXT|clicked|leave-app|closed" },
    { "video callback", "launch\nsdk video started\n", "t.scn:2: sdk video: unknown video callback 'started': usage is sdk video completed [ITEM] [skipped]" },
    { "video third word", "launch\nsdk video completed coins later\n", "t.scn:2: sdk video: expected skipped, not 'later'" },
    { "config-file twice", "config-file a.xml\nconfig-file b.xml\n", "t.scn:2: config-file given twice (first at line 1)" },
    { "exec without action", "launch\npage exec ownVirtualPlugin\n", "t.scn:2: page exec: missing value: usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "exec arguments an object", "launch\npage exec s a {\"k\":1} cb\n", "t.scn:2: page exec: ARGS must be a JSON array or -, not '{\"k\":1}'" },
    { "exec arguments not JSON", "launch\npage exec s a [1,,2] cb\n", "t.scn:2: page exec: ARGS is not a JSON array: '[1,,2]'" },
    { "exec arguments unclosed", "launch\npage exec s a [\"]\" cb\n", "t.scn:2: page exec: ARGS is not a closed JSON array" },
    { "exec arguments cut by a comment", "launch\npage exec s a [\"x #y\"] cb\n", "t.scn:2: page exec: ARGS is not a closed JSON array (a # after a blank starts a comment: write \\# for a # in a value)" },
    { "exec arguments run into a hash", "launch\npage exec ownVirtualPlugin isPad []#x cb6\n", "t.scn:2: page exec: ARGS must end at a blank, not run into '#x': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "exec arguments run into the callback", "launch\npage exec ownVirtualPlugin isPad [1]cb6\n", "t.scn:2: page exec: ARGS must end at a blank, not run into 'cb6': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "exec arguments too deep", "launch\npage exec s a [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n", "t.scn:2: page exec: ARGS nest deeper than 62 levels (the container takes 64, the 2 of the batch around ARGS included)" },
    { "exec arguments not UTF-8", "launch\npage exec s a [\"a\xFF\"] cb\n", "t.scn:2: page exec: ARGS is not UTF-8 at byte 4 of '[\"a\xFF\"]', as the page's JSON text always is (to put such bytes on the bridge, write the whole batch with page bridge)" },
    { "exec arguments with a backslash before a hash", "launch\npage exec s a [\"a\\\\#b\"] cb\n", "t.scn:2: page exec: ARGS is not a JSON array: a string holds \\#, which is no JSON escape (the line's \\\\# reads as \\#; write \\\\\\# for a backslash before #): '[\"a\\#b\"]'" },
    { "exec arguments with a bad escape", "launch\npage exec s a [\"a\\qb\"] cb\n", "t.scn:2: page exec: ARGS is not a JSON array: '[\"a\\qb\"]'" },
    { "exec arguments with a broken unicode escape", "launch\npage exec s a [\"\\ud83\"] cb\n", "t.scn:2: page exec: ARGS is not a JSON array: '[\"\\ud83\"]'" },
    { "exec arguments with a control character", "launch\npage exec s a [\"a\tb\"] cb\n", "t.scn:2: page exec: ARGS is not a JSON array: '[\"a\tb\"]'" },
    { "exec two callbacks", "launch\npage exec s a [\"x y\"] cb1 cb2\n", "t.scn:2: page exec: unexpected 'cb2': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "interstitial code", "launch\nsdk interstitial status main ready\n", "t.scn:2: sdk interstitial: status code must be an integer or -, not 'ready'" },
    { "interstitial code out of range", "launch\nsdk interstitial status main 9223372036854775808\n", "t.scn:2: sdk interstitial: status code '9223372036854775808' is out of range: it must fit from -9223372036854775808 to 9223372036854775807" },
    { "byte-order mark past the start", "launch\n\xEF\xBB\xBFstate\n", "t.scn:2: unknown directive '\xEF\xBB\xBFstate'" },
    { "interstitial without key", "launch\nsdk interstitial dismissed -\n", "t.scn:2: sdk interstitial: the interstitial needs a slot key: main, test or a key" },
    { "banner callback", "launch\nsdk banner shown\n", "t.scn:2: sdk banner: unknown banner callback 'shown': usage is sdk banner received|failed|clicked|closed" },
    { "view resize size", "launch\nview resize 568\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '568'" },
};
// clang-format on

TEST(ScenarioParserTest, ReportsEachMalformedLineWithFileAndLine)
{
    for (MalformedCase const& c : kMalformed) {
        SCOPED_TRACE(c.name);
        auto const result = ScenarioParser::parse(c.text, "t.scn");
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors.front(), c.error);
    }
}

TEST(ScenarioParserTest, ReportsEveryErrorOfTheFileTogether)
{
    auto const result = ScenarioParser::parse(
        "device phone 320x568 scale=0\n"
        "random x\n"
        "launch\n"
        "launch\n"
        "advance 3\n"
        "state\n"
        "dance\n",
        "-");
    std::vector<std::string> const expected {
        "-:1: device: scale must be a positive number, not '0'",
        "-:2: random: seed must be an integer from 0 to 4294967295, not 'x'",
        "-:4: launch given twice (first at line 3)",
        "-:5: advance: duration '3' needs a unit, s or ms: like 3s, 250ms or 1.5s",
        "-:7: unknown directive 'dance'",
    };
    EXPECT_EQ(result.errors, expected);
}

TEST(ScenarioParserTest, CommentsAndHashesFollowOneRuleOnEveryLine)
{
    struct {
        char const* line;
        char const* value;
    } const cases[] = {
        { "config AutoHideSplashScreen   # note", "" },
        { "info AnalyticsAppKey", "" },
        { "info AnalyticsAppKey   # none", "" },
        { "info AnalyticsAppKey \t", "" },
        { "config AutoHideSplashScreen true   # note", "true" },
        { "config AutoHideSplashScreen true\t#note", "true" },
        { "config AutoHideSplashScreen true   ", "true" },
        { "config Name a#b", "a#b" },
        { "config Name a \\#b  #c", "a #b" },
        { "config Name \\#", "#" },
        { "config Name a\\\\#b", "a\\#b" },
        { "config Name a\\b \\", "a\\b \\" },
        { "info UILaunchImageFile LaunchImage   # base name", "LaunchImage" },
        { "info UILaunchImageFile My Launch \\#2 # the second", "My Launch #2" },
        { "launch\nsdk splash failed   no fill \t# later", "no fill" },
        { "launch\nsdk splash failed #3", "" },
        { "launch\npage bridge [[\"cb1\",\"S\",\"a\",[\"x \\#y\"]]]   # a batch", "[[\"cb1\",\"S\",\"a\",[\"x #y\"]]]" },
        { "launch\npage bridge", "" },
        { "launch\npage bridge    # nothing", "" },
        { "launch\npage exec S a [\"#\",\"x \\#\"] cb#1 # comment", "[[\"cb#1\",\"S\",\"a\",[\"#\",\"x #\"]]]" },
        { "launch\npage exec S a [] \\#cb", "[[\"#cb\",\"S\",\"a\",[]]]" },
        { "launch\npage exec S a [] #cb", "[[null,\"S\",\"a\",[]]]" },
    };
    auto const valueOf = [](DirectiveBody const& body) -> std::string {
        if (auto const* config = std::get_if<d::Config>(&body))
            return config->value;
        if (auto const* info = std::get_if<d::Info>(&body))
            return info->value;
        if (auto const* splash = std::get_if<d::SdkSplash>(&body))
            return splash->failure;
        if (auto const* bridge = std::get_if<d::PageBridge>(&body))
            return bridge->text;
        if (auto const* exec = std::get_if<d::PageExec>(&body))
            return exec->batchText();
        return "(another directive)";
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.line);
        auto const result = ScenarioParser::parse(c.line, "t.scn");
        ASSERT_TRUE(result.ok()) << result.errors.front();
        ASSERT_FALSE(result.scenario.directives.empty());
        EXPECT_EQ(valueOf(result.scenario.directives.back().body), c.value);
    }
}

TEST(ScenarioParserTest, SkipsALeadingByteOrderMark)
{
    auto const result = ScenarioParser::parse("\xEF\xBB\xBFlaunch\nstate\n", "t.scn");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.scenario.directives.size(), 2u);
    EXPECT_EQ(result.scenario.directives[1].line, 2);
}

TEST(ScenarioParserTest, TheAdvanceLinesMustNotTakeTheClockPastItsLimit)
{
    // 1000 lines of the longest advance reach the limit exactly.
    std::string const toTheLimit = [] {
        std::string text = "launch\n";
        for (int i = 0; i < 1000; ++i)
            text += i % 2 == 0 ? "advance 1000000s\n" : "advance 1000000000ms\nsettle\n";
        return text;
    }();
    EXPECT_TRUE(ScenarioParser::parse(toTheLimit, "t.scn").ok());

    struct {
        char const* name;
        std::string more;
        std::vector<std::string> errors;
    } const cases[] = {
        { "a nanosecond more", "advance 0.000000001s\n",
            { "t.scn:1502: advance: the advance lines up to here add up to more than the clock's limit of 1000000000s after launch" } },
        { "said once, however far beyond", "state\nadvance 1s\nadvance 1s\nadvance 3\n",
            { "t.scn:1503: advance: the advance lines up to here add up to more than the clock's limit of 1000000000s after launch",
                "t.scn:1505: advance: duration '3' needs a unit, s or ms: like 3s, 250ms or 1.5s" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScenarioParser::parse(toTheLimit + c.more, "t.scn").errors, c.errors);
    }
}

TEST(ScenarioParserTest, ListsAHundredErrorsAndCountsTheRest)
{
    std::string text;
    for (int i = 0; i < 250; ++i)
        text += "jump\n";
    auto const result = ScenarioParser::parse(text, "t.scn");
    ASSERT_EQ(result.errors.size(), ScenarioParser::kMaxListedErrors);
    EXPECT_EQ(result.errors.back(), "t.scn:100: unknown directive 'jump'");
    EXPECT_EQ(result.unlistedErrors, 150u);
}

TEST(ScenarioParserTest, AMalformedLaunchStillEndsTheSetup)
{
    auto const result = ScenarioParser::parse("launch 1\nstate\n", "t.scn");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(), "t.scn:1: launch: unexpected '1': usage is launch");
}

TEST(ScenarioParserTest, ViewLoadIsABareRunDirective)
{
    auto const result = ScenarioParser::parse("launch\nview unload\nview load\n", "t.scn");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(std::holds_alternative<d::ViewLoad>(result.scenario.directives.at(2).body));

    struct Case {
        char const* text;
        char const* error;
    } const cases[] = {
        { "launch\nview load now\n", "t.scn:2: view load: unexpected 'now': usage is view load" },
        { "view load\n", "t.scn:1: 'view load' is a run directive: it must come after launch" },
        { "launch\nview reload\n", "t.scn:2: unknown directive 'view reload': after view comes resize, unload, load" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const bad = ScenarioParser::parse(c.text, "t.scn");
        ASSERT_EQ(bad.errors.size(), 1u);
        EXPECT_EQ(bad.errors.front(), c.error);
    }
}

// Screen and image sizes are finite normal positive numbers; a view may be
// resized to 0 in either direction, never below. The screen and the status bar
// are lengths on the device, which keeps them in single precision: none is
// larger than the largest single-precision float. Image and view sizes only
// reach double-precision arithmetic, so they may be larger.
TEST(ScenarioParserTest, SizesOfScreensAndImagesArePositiveAndViewsMayBeEmpty)
{
    std::string const subnormal = "0." + std::string(320, '0') + "1";  // 1e-321
    std::string const tiny = "0." + std::string(300, '0') + "1";       // 1e-301, a normal number
    std::string const huge = "1" + std::string(300, '0');              // 1e300
    std::string const largestFloat = "340282346638528859811704183484516925440";
    std::string const pastLargestFloat = "340282356779733661637539395458142568448";  // a float rounds it to infinity
    std::string const tooLarge = " is larger than the device can hold: lengths there are single-precision floats (as on "
                                 "32-bit devices), at most about 3.4e38";
    struct Case {
        std::string text;
        std::string error;  // empty: well formed
    } const cases[] = {
        { "device phone 320x" + subnormal + "\n", "t.scn:1: device: screen size must be WxH with two positive numbers, not '320x" + subnormal + "'" },
        { "device phone " + subnormal + "x568\n", "t.scn:1: device: screen size must be WxH with two positive numbers, not '" + subnormal + "x568'" },
        { "image A 320x" + subnormal + "\n", "t.scn:1: image: image size must be WxH with two positive numbers, not '320x" + subnormal + "'" },
        { "image A 0x568\n", "t.scn:1: image: image size must be WxH with two positive numbers, not '0x568'" },
        { "image A 320x" + tiny + "\n", "" },
        { "launch\nview resize 0x400\n", "" },
        { "launch\nview resize 320x0\n", "" },
        { "launch\nview resize 0x0\n", "" },
        { "launch\nview resize 0.0x0.5\n", "" },
        { "launch\nview resize -1x400\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '-1x400'" },
        { "launch\nview resize 320x-0.5\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '320x-0.5'" },
        { "launch\nview resize 320x" + subnormal + "\n",
            "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '320x" + subnormal + "'" },
        { "device phone " + largestFloat + "x" + largestFloat + "\n", "" },
        { "device phone " + huge + "x" + huge + "\n", "t.scn:1: device: screen size '" + huge + "x" + huge + "'" + tooLarge },
        { "device phone 320x" + pastLargestFloat + "\n", "t.scn:1: device: screen size '320x" + pastLargestFloat + "'" + tooLarge },
        { "device phone " + huge + "x320\n", "t.scn:1: device: screen size '" + huge + "x320'" + tooLarge },
        { "statusbar height " + largestFloat + "\n", "" },
        { "statusbar height " + pastLargestFloat + "\n", "t.scn:1: statusbar height: height '" + pastLargestFloat + "'" + tooLarge },
        { "launch\nstatusbar height " + huge + "\n", "t.scn:2: statusbar height: height '" + huge + "'" + tooLarge },
        { "image A " + huge + "x" + huge + "\n", "" },
        { "launch\nview resize " + huge + "x" + huge + "\n", "" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const result = ScenarioParser::parse(c.text, "t.scn");
        if (c.error.empty()) {
            EXPECT_TRUE(result.ok()) << result.errors.front();
        } else {
            ASSERT_EQ(result.errors.size(), 1u);
            EXPECT_EQ(result.errors.front(), c.error);
        }
    }
    auto const resize = ScenarioParser::parse("launch\nview resize 0x400\n", "t.scn");
    ASSERT_TRUE(resize.ok());
    auto const* read = std::get_if<d::ViewResize>(&resize.scenario.directives.back().body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 0);
    EXPECT_EQ(read->height, 400);
}

TEST(ScenarioParserTest, AnEmptyFileHasNoDirectives)
{
    for (char const* text : { "", "\n\n", "   # only a comment\n" }) {
        SCOPED_TRACE(text);
        auto const result = ScenarioParser::parse(text, "t.scn");
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.scenario.directives.empty());
    }
}

} // namespace
