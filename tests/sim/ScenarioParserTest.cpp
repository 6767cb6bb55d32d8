/*
 * Tests the scenario parser by handing ScenarioParser::parse a scenario text and a file name, then
 * checking the directives it read or the exact strings in Result::errors. Each error is prefixed
 * with that file name and the 1-based line it comes from. Most tests are tables of cases run in a
 * loop, with SCOPED_TRACE naming the failing case. Readable directives are reached through the
 * variant body of each directive, mostly via the only<Body> helper. PWKBridgeBatch::decode serves
 * as the reference for how deeply nested an argument list the container accepts. The cases cover
 * comments and the \# escape, setup and run directives around launch, number and duration ranges,
 * bounded quoting of long input, UTF-8 and space-like characters, and the cap on listed errors.
 */
#include "sim/ScenarioParser.h"

#include "platform/container/PWKBridgeBatch.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace {

using namespace sim;
namespace d = sim::directive;

// What a line reads as: its one error, or its directive's value.
struct LineCase {
    // Passed to SCOPED_TRACE, so a failure inside the loop names the case it came from.
    std::string name;
    std::string text;
    std::string error;  // empty: well formed
};

// Runs a table of line cases. A case with no expected error must parse with ok(). Any other case
// must give exactly one error, equal to the expected text. Because the ASSERT returns from this
// function, a wrong error count stops the rest of the table.
void expectEach(std::span<LineCase const> cases)
{
    for (LineCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = ScenarioParser::parse(c.text, "t.scn");
        if (c.error.empty()) {
            // googletest streams the message only when the expectation fails, so front() is read
            // only when ok() is false.
            EXPECT_TRUE(result.ok()) << result.errors.front();
        } else {
            // The count is checked first so front() is never read on an empty list and a second,
            // unexpected error is not hidden.
            ASSERT_EQ(result.errors.size(), 1u);
            EXPECT_EQ(result.errors.front(), c.error);
        }
    }
}

// Picks the directive at index as type Body. An index past the end is recorded by the EXPECT_LT,
// and at() then throws std::out_of_range. A body of another alternative makes std::get throw
// std::bad_variant_access. googletest reports either exception as a failure of the calling test.
template <typename Body>
Body const& only(ScenarioParser::Result const& result, std::size_t index)
{
    EXPECT_LT(index, result.scenario.directives.size());
    return std::get<Body>(result.scenario.directives.at(index).body);
}

// One file exercising most directives: a comment line and a blank line, trailing comments, the \#
// escape, a CRLF line ending, both duration units and the '-' placeholders.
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
    // Stop here on any error, since every check below indexes into the directive list.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.scenario.directives.size(), 15u);

    auto const& device = only<d::Device>(result, 0);
    // The idiom word 'tablet' reads as 1.
    EXPECT_EQ(device.idiom, 1);
    EXPECT_EQ(device.width, 768);
    EXPECT_EQ(device.height, 1024);
    // scale=1 and version=6.1.3 replace the defaults, which the next test shows are 2 and "7.1".
    EXPECT_EQ(device.scale, 1);
    EXPECT_EQ(device.version, "6.1.3");
    // The recorded line is the 1-based line in the scenario text, counting the comment and blank
    // lines before the device line.
    EXPECT_EQ(result.scenario.directives[0].line, 3);

    // Blanks after the name are dropped and the \# becomes a plain #. The ' # a comment' after a
    // blank starts a comment, and the blanks before it are trimmed, which gives "2 # not a
    // comment".
    EXPECT_EQ(only<d::Config>(result, 1).value, "2 # not a comment");
    // A config with a name and nothing after it reads as an empty value rather than an error.
    EXPECT_EQ(only<d::Config>(result, 2).value, "");
    // An info value may hold blanks; everything after the key, up to the end or a comment, is the
    // value.
    EXPECT_EQ(only<d::Info>(result, 3).value, "My Splash.png");
    // The scheme is stored lower-cased: "MyApp+x" becomes "myapp+x".
    EXPECT_EQ(only<d::Scheme>(result, 4).name, "myapp+x");
    // 4294967295 is the largest seed accepted; the malformed table shows 4294967296 and -1
    // refused.
    EXPECT_EQ(only<d::RandomSeed>(result, 5).seed, 4294967295u);
    // A status bar height of 0 is accepted.
    EXPECT_EQ(only<d::StatusBarHeight>(result, 6).height, 0);
    EXPECT_EQ(result.scenario.directives[7].line, 10);
    // 1.25s converts to 1250 ms, and 250ms at index 9 stays 250 ms.
    EXPECT_EQ(only<d::Advance>(result, 8).duration, std::chrono::milliseconds(1250));
    EXPECT_EQ(only<d::Advance>(result, 9).duration, std::chrono::milliseconds(250));
    // '-' stands for no URL, so the url field tests false.
    EXPECT_FALSE(only<d::AppOpenUrl>(result, 11).url);
    // The blanks before the text and the trailing tab are dropped, while the \#3 after a blank is
    // an escaped # rather than a comment.
    EXPECT_EQ(only<d::SdkSplash>(result, 12).failure, "no fill #3");
    // '-' leaves the item empty while the third word still sets skipped.
    EXPECT_FALSE(only<d::SdkVideoCompleted>(result, 13).item);
    EXPECT_TRUE(only<d::SdkVideoCompleted>(result, 13).skipped);
}

// 'none' reads as an idiom that tests false, and without options the device takes scale 2 and
// version "7.1".
TEST(ScenarioParserTest, DeviceDefaultsToAPhoneOfSystem71AtScale2)
{
    auto const result = ScenarioParser::parse("device none 320x480\n", "t.scn");
    ASSERT_TRUE(result.ok());
    auto const& device = only<d::Device>(result, 0);
    EXPECT_FALSE(device.idiom);
    EXPECT_EQ(device.scale, 2);
    EXPECT_EQ(device.version, "7.1");
}

// page exec wraps SERVICE, ACTION, ARGS and CALLBACK into a one-command batch of the form
// [[callback, service, action, args]].
TEST(ScenarioParserTest, PageExecBuildsABatchOfOneCommand)
{
    auto const parsed = ScenarioParser::parse("launch\npage exec ownVirtualPlugin event [\"a \\# b#\", {\"c\": [2]}] cb1 # comment\n", "t.scn");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    // The arguments go on the bridge as written.
    EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), R"([["cb1","ownVirtualPlugin","event",["a # b#", {"c": [2]}]]])");

    // A PageExec built by hand shows how batchText fills fields: an unset callbackId is written as
    // null, and arguments are inserted as they stand, inner spaces included.
    d::PageExec exec;
    exec.service = "ownVirtualPlugin";
    exec.action = "event";
    exec.arguments = R"(["a b", {"k": [1]}])";
    EXPECT_EQ(exec.batchText(), R"([[null,"ownVirtualPlugin","event",["a b", {"k": [1]}]]])");
    // A string field is JSON-escaped when written: the quote in cb"7 becomes \" in the batch, and
    // the reset service becomes null.
    exec.callbackId = "cb\"7";
    exec.service.reset();
    EXPECT_EQ(exec.batchText(), R"([["cb\"7",null,"event",["a b", {"k": [1]}]]])");
    // With nothing set, each of the three name fields becomes null and the arguments become an
    // empty array.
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
        // Builds a two-line scenario, launch then page exec S a ARGS cb1, so the page exec is
        // directive 1.
        auto const parsed = ScenarioParser::parse(std::string("launch\npage exec S a ") + c.line + " cb1\n", "t.scn");
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
        // The batch is the fixed prefix for callback cb1, service S and action a, then the ARGS
        // text as expected, then the two closing brackets.
        EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), std::string(R"([["cb1","S","a",)") + c.arguments + "]]");
    }
}

// The parser takes an argument list exactly as deep as the container takes it
// inside the batch that `page exec` wraps it in: what it takes the container
// runs, what it refuses the container would drop.
TEST(ScenarioParserTest, PageExecNestsArgumentsAsDeepAsTheContainerTakesThem)
{
    // Depths run one past the container's limit, so the loop crosses the boundary where parse
    // starts to refuse.
    for (std::size_t depth = 1; depth <= PWKBridgeBatch::kMaxDepth + 1; ++depth) {
        SCOPED_TRACE(depth);
        // For depth 3 the arguments are "[[[]]]", the emptiest array of that depth.
        std::string const arguments = std::string(depth, '[') + std::string(depth, ']');
        auto const parsed = ScenarioParser::parse("launch\npage exec S a " + arguments + " cb1\n", "t.scn");
        std::string const batch = R"([["cb1","S","a",)" + arguments + "]]";
        // The batch is decoded on its own, without the parser, so the container's verdict can be
        // compared with the parser's.
        PWKBridgeBatch const decoded = PWKBridgeBatch::decode(batch);
        // When parse accepts, its batch must match the hand-built one, and the container must
        // decode it cleanly to one command. When parse refuses, the container must refuse the same
        // batch too.
        if (parsed.ok()) {
            EXPECT_EQ(only<d::PageExec>(parsed, 1).batchText(), batch);
            EXPECT_TRUE(decoded.errors.empty()) << decoded.errors.front();
            EXPECT_EQ(decoded.commands.size(), 1u);
        } else {
            EXPECT_EQ(parsed.errors.front(), "t.scn:2: page exec: ARGS nest deeper than 62 levels (the container takes 64, the 2 of the batch around ARGS included)");
            EXPECT_FALSE(decoded.errors.empty());
        }
        // The batch adds two levels around ARGS, the outer list and the command, so ARGS may nest
        // at most kMaxDepth - 2 deep. At depth kMaxDepth - 2 the batch reaches exactly kMaxDepth
        // and both accept; one more and both refuse.
        EXPECT_EQ(parsed.ok(), depth <= PWKBridgeBatch::kMaxDepth - 2);
    }
}

// One row of the malformed table: a case name for the trace, the whole scenario text, and the only
// error it must give.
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
    { "exec arguments not JSON", "launch\npage exec s a [1,,2] cb\n", "t.scn:2: page exec: ARGS '[1,,2]' is not a JSON array: at column 18, syntax error while parsing value - unexpected ','; expected '[', '{', or a literal" },
    { "exec arguments unclosed", "launch\npage exec s a [\"]\" cb\n", "t.scn:2: page exec: ARGS is not a closed JSON array" },
    { "exec arguments cut by a comment", "launch\npage exec s a [\"x #y\"] cb\n", "t.scn:2: page exec: ARGS is not a closed JSON array (a # after a blank starts a comment: write \\# for a # in a value)" },
    { "exec arguments run into a hash", "launch\npage exec ownVirtualPlugin isPad []#x cb6\n", "t.scn:2: page exec: ARGS must end at a blank, not run into '#x': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "exec arguments run into the callback", "launch\npage exec ownVirtualPlugin isPad [1]cb6\n", "t.scn:2: page exec: ARGS must end at a blank, not run into 'cb6': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "exec arguments too deep", "launch\npage exec s a [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n", "t.scn:2: page exec: ARGS nest deeper than 62 levels (the container takes 64, the 2 of the batch around ARGS included)" },
    { "exec arguments not UTF-8", "launch\npage exec s a [\"a\xFF\"] cb\n", "t.scn:2: page exec: ARGS is not UTF-8 at byte 4 of '[\"a\\xff\"]', as the page's JSON text always is (to put such bytes on the bridge, write the whole batch with page bridge)" },
    { "exec arguments with a backslash before a hash", "launch\npage exec s a [\"a\\\\#b\"] cb\n", "t.scn:2: page exec: ARGS '[\"a\\#b\"]' is not a JSON array: at column 20, a string holds \\#, which is no JSON escape (the line's \\\\# reads as \\#; write \\\\\\# for a backslash before #)" },
    { "exec arguments with a bad escape", "launch\npage exec s a [\"a\\qb\"] cb\n", "t.scn:2: page exec: ARGS '[\"a\\qb\"]' is not a JSON array: at column 19, syntax error while parsing value - invalid string: forbidden character after backslash; last read: '\"a\\q'" },
    { "exec arguments with a broken unicode escape", "launch\npage exec s a [\"\\ud83\"] cb\n", "t.scn:2: page exec: ARGS '[\"\\ud83\"]' is not a JSON array: at column 22, syntax error while parsing value - invalid string: '\\u' must be followed by 4 hex digits; last read: '\"\\ud83\"'" },
    { "exec arguments with a control character", "launch\npage exec s a [\"a\tb\"] cb\n", "t.scn:2: page exec: ARGS '[\"a\\tb\"]' is not a JSON array: at column 18, syntax error while parsing value - invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t; last read: '\"a<U+0009>'" },
    { "exec two callbacks", "launch\npage exec s a [\"x y\"] cb1 cb2\n", "t.scn:2: page exec: unexpected 'cb2': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
    { "interstitial code", "launch\nsdk interstitial status main ready\n", "t.scn:2: sdk interstitial: status code must be an integer or -, not 'ready'" },
    { "interstitial code out of range", "launch\nsdk interstitial status main 9223372036854775808\n", "t.scn:2: sdk interstitial: status code '9223372036854775808' is out of range: it must fit from -9223372036854775808 to 9223372036854775807" },
    { "byte-order mark past the start", "launch\n\xEF\xBB\xBFstate\n", "t.scn:2: unknown directive '\\ufeffstate'" },
    { "interstitial without key", "launch\nsdk interstitial dismissed -\n", "t.scn:2: sdk interstitial: the interstitial needs a slot key: main, test or a key" },
    { "banner callback", "launch\nsdk banner shown\n", "t.scn:2: sdk banner: unknown banner callback 'shown': usage is sdk banner received|failed|clicked|closed" },
    { "view resize size", "launch\nview resize 568\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '568'" },
};
// clang-format on

TEST(ScenarioParserTest, ReportsEachMalformedLineWithFileAndLine)
{
    // Each row of kMalformed must give exactly one error, in full, with the file name and line
    // prefix.
    for (MalformedCase const& c : kMalformed) {
        SCOPED_TRACE(c.name);
        auto const result = ScenarioParser::parse(c.text, "t.scn");
        // Exactly one error, so a line that also set off a second, later error would fail here.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors.front(), c.error);
    }
}

// Parsing goes on past errors, and each faulty line is reported in one result. The file name "-"
// shows up as the prefix of each message.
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
    // The lines 'launch' (the first one) and 'state' are valid and give nothing. The second launch
    // points back to the first, and the messages come in line order.
    std::vector<std::string> const expected {
        "-:1: device: scale must be a positive number, not '0'",
        "-:2: random: seed must be an integer from 0 to 4294967295, not 'x'",
        "-:4: launch given twice (first at line 3)",
        "-:5: advance: duration '3' needs a unit, s or ms: like 3s, 250ms or 1.5s",
        "-:7: unknown directive 'dance'",
    };
    EXPECT_EQ(result.errors, expected);
}

// Each case is one or two lines whose last directive carries a text value. A # starts a comment
// only after a blank, while a # inside a token is kept. A backslash escapes only a #: 'a\b \'
// stays as written, and a\\#b reads as a\#b.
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
    // Maps the directives that carry text to that text: the config or info value, the splash
    // failure, the bridge text or the exec batch. Any other body yields a sentinel that matches no
    // expected value.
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
        // back() is the directive under test, since cases that need a run directive start with
        // launch.
        EXPECT_EQ(valueOf(result.scenario.directives.back().body), c.value);
    }
}

// A byte-order mark at the very start of the text is skipped, and the lines after it keep their
// numbers. The same bytes at the start of a later line make an unknown directive, as kMalformed
// shows.
TEST(ScenarioParserTest, SkipsALeadingByteOrderMark)
{
    auto const result = ScenarioParser::parse("\xEF\xBB\xBFlaunch\nstate\n", "t.scn");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.scenario.directives.size(), 2u);
    EXPECT_EQ(result.scenario.directives[1].line, 2);
}

// The clock limit applies to the running sum of advance lines after launch, not just to one line.
TEST(ScenarioParserTest, TheAdvanceLinesMustNotTakeTheClockPastItsLimit)
{
    // 1000 lines of the longest advance reach the limit exactly.
    std::string const toTheLimit = [] {
        std::string text = "launch\n";
        for (int i = 0; i < 1000; ++i)
            text += i % 2 == 0 ? "advance 1000000s\n" : "advance 1000000000ms\nsettle\n";
        return text;
    }();
    // A sum exactly at the limit is accepted.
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

// 'launch 1' is reported as malformed yet still ends the setup, so the following 'state' is not
// also refused as a run directive before launch.
TEST(ScenarioParserTest, AMalformedLaunchStillEndsTheSetup)
{
    auto const result = ScenarioParser::parse("launch 1\nstate\n", "t.scn");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(), "t.scn:1: launch: unexpected '1': usage is launch");
}

// view unload then view load are both accepted after launch, and view load reads as the bare
// ViewLoad body at index 2.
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
    // Each case gives exactly one error: an extra word, use before launch, or an unknown second
    // word after view.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const bad = ScenarioParser::parse(c.text, "t.scn");
        ASSERT_EQ(bad.errors.size(), 1u);
        EXPECT_EQ(bad.errors.front(), c.error);
    }
}

// Screen and image sizes are finite normal positive numbers; a view may be
// resized to 0 in either direction, never below, and a status bar may be 0
// high. The screen and the status bar are lengths on the device, which keeps
// them in single precision: none is larger than the largest single-precision
// float. Image and view sizes only reach double-precision arithmetic, so they
// may be larger, up to the largest double. Each message gives the true reason,
// and quotes at most the first 200 characters of a long number.
TEST(ScenarioParserTest, SizesOfScreensAndImagesArePositiveAndViewsMayBeEmpty)
{
    // Built from runs of zeros, so the values and byte counts quoted below follow from these
    // lengths.
    std::string const subnormal = "0." + std::string(320, '0') + "1";  // 1e-321
    std::string const tiny = "0." + std::string(300, '0') + "1";       // 1e-301, a normal number
    std::string const huge = "1" + std::string(300, '0');              // 1e300
    std::string const largestFloat = "340282346638528859811704183484516925440";
    std::string const pastLargestFloat = "340282356779733661637539395458142568448";  // a float rounds it to infinity
    std::string const beyondDouble = "1" + std::string(400, '0');      // 1e400
    std::string const lostToZero = "0." + std::string(400, '0') + "1"; // 1e-401, which reads as 0
    std::string const tooLarge = " is larger than the device can hold: lengths there are single-precision floats (as on "
                                 "32-bit devices), at most about 3.4e38";
    std::string const belowNormal = " is below the smallest normal number (about 2.2e-308) and not 0: so small a number loses its precision";
    // The marker that ends a quote cut at 200 characters. After it comes the input's full byte
    // count in parentheses.
    std::string const cut = "\xE2\x80\xA6'";  // the quote of a text of more than 200 characters ends so
    // Reading the rows: "320x0." plus 194 zeros is 200 characters, and the subnormal line's size
    // text is 4 + 2 + 320 + 1 = 327 bytes. The float limit applies to screens and status bars,
    // while images and view resizes accept 1e300 squared. A value read as 0 (lostToZero) is still
    // reported as below normal rather than as zero.
    struct {
        std::string text;
        std::string error;  // empty: well formed
    } const rows[] = {
        { "device phone 320x" + subnormal + "\n", "t.scn:1: device: screen size '320x0." + std::string(194, '0') + cut + " (327 bytes)" + belowNormal },
        { "device phone " + subnormal + "x568\n", "t.scn:1: device: screen size '0." + std::string(198, '0') + cut + " (327 bytes)" + belowNormal },
        { "device phone 320x" + lostToZero + "\n", "t.scn:1: device: screen size '320x0." + std::string(194, '0') + cut + " (407 bytes)" + belowNormal },
        { "device phone 320x568 scale=" + subnormal + "\n", "t.scn:1: device: scale '0." + std::string(198, '0') + cut + " (323 bytes)" + belowNormal },
        { "device phone 320x568 scale=" + beyondDouble + "\n", "t.scn:1: device: scale '1" + std::string(199, '0') + cut + " (401 bytes) is larger than the largest double (about 1.8e308)" },
        { "image A 320x" + subnormal + "\n", "t.scn:1: image: image size '320x0." + std::string(194, '0') + cut + " (327 bytes)" + belowNormal },
        { "image A 320x" + beyondDouble + "\n", "t.scn:1: image: image size '320x1" + std::string(195, '0') + cut + " (405 bytes) is larger than the largest double (about 1.8e308)" },
        { "image A 0x568\n", "t.scn:1: image: image size must be WxH with two positive numbers, not '0x568'" },
        { "image A 320x" + tiny + "\n", "" },
        { "launch\nview resize 0x400\n", "" },
        { "launch\nview resize 320x0\n", "" },
        { "launch\nview resize 0x0\n", "" },
        { "launch\nview resize 0.0x0.5\n", "" },
        { "launch\nview resize -1x400\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '-1x400'" },
        { "launch\nview resize 320x-0.5\n", "t.scn:2: view resize: size must be WxH with two numbers of 0 or more, not '320x-0.5'" },
        { "launch\nview resize 320x" + subnormal + "\n", "t.scn:2: view resize: size '320x0." + std::string(194, '0') + cut + " (327 bytes)" + belowNormal },
        { "launch\nview resize 0x" + beyondDouble + "\n", "t.scn:2: view resize: size '0x1" + std::string(197, '0') + cut + " (403 bytes) is larger than the largest double (about 1.8e308)" },
        { "device phone " + largestFloat + "x" + largestFloat + "\n", "" },
        { "device phone " + huge + "x" + huge + "\n", "t.scn:1: device: screen size '1" + std::string(199, '0') + cut + " (603 bytes)" + tooLarge },
        { "device phone 320x" + pastLargestFloat + "\n", "t.scn:1: device: screen size '320x" + pastLargestFloat + "'" + tooLarge },
        { "device phone " + huge + "x320\n", "t.scn:1: device: screen size '1" + std::string(199, '0') + cut + " (305 bytes)" + tooLarge },
        { "device phone 320x" + beyondDouble + "\n", "t.scn:1: device: screen size '320x1" + std::string(195, '0') + cut + " (405 bytes)" + tooLarge },
        { "device phone " + largestFloat + "x" + largestFloat + "\nstatusbar height " + largestFloat + "\n", "" },
        { "statusbar height " + pastLargestFloat + "\n", "t.scn:1: statusbar height: height '" + pastLargestFloat + "'" + tooLarge },
        { "launch\nstatusbar height " + huge + "\n", "t.scn:2: statusbar height: height '1" + std::string(199, '0') + cut + " (301 bytes)" + tooLarge },
        { "launch\nstatusbar height " + beyondDouble + "\n", "t.scn:2: statusbar height: height '1" + std::string(199, '0') + cut + " (401 bytes)" + tooLarge },
        { "statusbar height " + subnormal + "\n", "t.scn:1: statusbar height: height '0." + std::string(198, '0') + cut + " (323 bytes)" + belowNormal },
        { "image A " + huge + "x" + huge + "\n", "" },
        { "launch\nview resize " + huge + "x" + huge + "\n", "" },
    };
    // Names are cut to 80 characters because some texts run to hundreds of bytes and the name only
    // labels the trace.
    std::vector<LineCase> cases;
    for (auto const& row : rows)
        cases.push_back({ row.text.substr(0, 80), row.text, row.error });
    expectEach(cases);
    // Beyond being accepted, a zero width must read back as 0 alongside the given height.
    auto const resize = ScenarioParser::parse("launch\nview resize 0x400\n", "t.scn");
    ASSERT_TRUE(resize.ok());
    auto const* read = std::get_if<d::ViewResize>(&resize.scenario.directives.back().body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 0);
    EXPECT_EQ(read->height, 400);
}

TEST(ScenarioParserTest, AnEmptyFileHasNoDirectives)
{
    // An empty text, blank lines only, and one comment line are each accepted, and none of them
    // yields a directive.
    for (char const* text : { "", "\n\n", "   # only a comment\n" }) {
        SCOPED_TRACE(text);
        auto const result = ScenarioParser::parse(text, "t.scn");
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.scenario.directives.empty());
    }
}

// Every message that quotes input quotes at most its first 200 characters, so
// a line of a megabyte gives a message of a bounded length that says how long
// the text was.
TEST(ScenarioParserTest, EveryMessageQuotesABoundedPrefixOfItsInput)
{
    // Each input is about a megabyte, far past the 200-character quote.
    std::string const big(1'000'000, 'x');
    // One followed by a million zeros, so digit counts and durations overflow any integer or
    // duration range.
    std::string const digits = "1" + std::string(1'000'000, '0');
    // A landscape width with a million-digit fraction. The message that suggests the portrait size
    // to write must also quote it truncated.
    std::string const fraction = "568." + std::string(1'000'000, '0');
    struct {
        char const* name;
        std::string text;
    } const cases[] = {
        { "unknown directive", big },
        { "unknown second word", "page " + big },
        { "space-like character in a name", big + "\xC2\xA0" "1s" },
        { "idiom", "device " + big + " 320x568" },
        { "screen size", "device phone 320x" + big },
        { "landscape screen, and the size to write", "device phone " + fraction + "x320" },
        { "scale", "device phone 320x568 scale=" + big },
        { "version", "device phone 320x568 version=" + big },
        { "device option", "device phone 320x568 " + big },
        { "config-file with blanks", "config-file a " + big },
        { "config-file token", "config-file a\xC2\xA0" + big },
        { "image size", "image A " + big },
        { "image extra", "image A 1x1 " + big },
        { "scheme", "scheme 9" + big },
        { "video zone", "video zone z " + big },
        { "video ready", "video ready " + big },
        { "seed", "random " + digits },
        { "plug-in mode", "launch-image-plugin " + big },
        { "orientation", "device orientation " + digits },
        { "status bar height", "statusbar height " + big },
        { "launch", "launch " + big },
        { "duration", "launch\nadvance " + big + "s" },
        { "duration and its unit apart", "launch\nadvance " + digits + " s" },
        { "duration too long", "launch\nadvance " + digits + "s" },
        { "settle", "launch\nsettle " + big },
        { "service not UTF-8", "launch\npage exec " + big + "\xFF a" },
        { "ARGS not JSON", "launch\npage exec s a [" + big + "]" },
        { "ARGS not UTF-8", "launch\npage exec s a [\"" + big + "\xFF\"]" },
        { "ARGS neither array nor -", "launch\npage exec s a " + big },
        { "ARGS running into a token", "launch\npage exec s a []" + big },
        { "two callbacks", "launch\npage exec s a [] cb " + big },
        { "URL", "launch\napp open-url http://a%zz" + big },
        { "splash callback", "launch\nsdk splash " + big },
        { "banner callback", "launch\nsdk banner " + big },
        { "interstitial code", "launch\nsdk interstitial status main " + big },
        { "interstitial code out of range", "launch\nsdk interstitial status main " + digits },
        { "interstitial callback", "launch\nsdk interstitial " + big + " main" },
        { "video callback", "launch\nsdk video " + big },
        { "video third word", "launch\nsdk video completed coins " + big },
        { "view size", "launch\nview resize " + big },
    };
    // Each case feeds one oversized token to a different message and must give one error.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = ScenarioParser::parse(c.text, "t.scn");
        ASSERT_EQ(result.errors.size(), 1u);
        std::string const& error = result.errors.front();
        // The message stays under 1000 bytes, and only the first 1000 bytes are printed on
        // failure.
        EXPECT_LT(error.size(), 1000u) << error.substr(0, 1000);
        // Every message must contain the cut marker followed by the byte count in parentheses,
        // proving the quote was truncated and the length given.
        EXPECT_NE(error.find("\xE2\x80\xA6' ("), std::string::npos) << error.substr(0, 1000);
    }
}

// The characters that look like a space and are none are refused in the name
// of a directive and in its tokens, saying which character it is; values taken
// as they stand and the strings of JSON arguments keep them.
TEST(ScenarioParserTest, ASpaceLikeCharacterInATokenIsRefusedAndValuesKeepIt)
{
    std::string const blank = ", which is not a blank: separate tokens with spaces or tabs";
    // Each row puts one space-like character into the directive's name or a token. For ARGS that
    // is a JSON array, the JSON reader refuses the character instead, with a column and its own
    // wording.
    LineCase const refused[] = {
        { "in a directive's name", "launch\nadvance\xC2\xA0" "1s\n",
            "t.scn:2: unknown directive: 'advance\\u00a01s' holds a no-break space (U+00A0)" + blank },
        { "in the second word of a name", "launch\npage exec\xC2\xA0ownVirtualPlugin isPad\n",
            "t.scn:2: unknown directive: 'page exec\\u00a0ownVirtualPlugin' holds a no-break space (U+00A0)" + blank },
        { "after a name", "launch\xE2\x80\x89\n", "t.scn:1: unknown directive: 'launch\\u2009' holds a thin space (U+2009)" + blank },
        { "in ACTION, before ARGS", "launch\npage exec ownVirtualPlugin event\xC2\xA0[\"x\"]\n",
            "t.scn:2: page exec: ACTION 'event\\u00a0[\"x\"]' holds a no-break space (U+00A0)" + blank },
        { "in SERVICE", "launch\npage exec own\xE3\x80\x80Plugin a\n",
            "t.scn:2: page exec: SERVICE 'own\\u3000Plugin' holds an ideographic space (U+3000)" + blank },
        { "in CALLBACK", "launch\npage exec s a [] cb\xE2\x80\xAF\n",
            "t.scn:2: page exec: CALLBACK 'cb\\u202f' holds a narrow no-break space (U+202F)" + blank },
        { "in ARGS that is no array", "launch\npage exec s a -\xE2\x80\x80" "cb\n",
            "t.scn:2: page exec: ARGS '-\\u2000cb' holds an en quad (U+2000)" + blank },
        { "between JSON values", "launch\npage exec s a [1,\xC2\xA0" "2]\n",
            "t.scn:2: page exec: ARGS '[1,\\u00a02]' is not a JSON array: at column 18, a no-break space (U+00A0), which is not a "
            "blank of JSON: write a space" },
        { "in the idiom", "device phone\xE2\x80\x8A" "320x568\n", "t.scn:1: device: 'phone\\u200a320x568' holds a hair space (U+200A)" + blank },
        { "in a duration", "launch\nadvance 1s\xE1\x9A\x80\n", "t.scn:2: advance: '1s\\u1680' holds an Ogham space mark (U+1680)" + blank },
        { "in a slot key", "launch\nsdk interstitial status main\xE2\x80\x87 1\n",
            "t.scn:2: sdk interstitial: 'main\\u2007' holds a figure space (U+2007)" + blank },
        { "in a preference's name", "config Title\xC2\xA0 x\n", "t.scn:1: config: 'Title\\u00a0' holds a no-break space (U+00A0)" + blank },
        { "in an information key", "info Key\xE2\x81\x9F v\n", "t.scn:1: info: 'Key\\u205f' holds a medium mathematical space (U+205F)" + blank },
        { "in an image's name", "image A\xE2\x80\x82 1x1\n", "t.scn:1: image: 'A\\u2002' holds an en space (U+2002)" + blank },
        { "in a path", "config-file a\xC2\xA0" "b.xml\n", "t.scn:1: config-file: 'a\\u00a0b.xml' holds a no-break space (U+00A0)" + blank },
        { "in a URL", "launch\napp open-url http://x.test/\xE2\x80\x83\n",
            "t.scn:2: app open-url: 'http://x.test/\\u2003' holds an em space (U+2003)" + blank },
        { "in a splash callback", "launch\nsdk splash failed\xC2\xA0no fill\n",
            "t.scn:2: sdk splash: 'failed\\u00a0no' holds a no-break space (U+00A0)" + blank },
        { "in a video item", "launch\nsdk video completed coins\xE2\x80\x84\n",
            "t.scn:2: sdk video: 'coins\\u2004' holds a three-per-em space (U+2004)" + blank },
    };
    // Each refused row must give just its one error.
    expectEach(refused);

    // Values read as they stand, such as a config or info value, a splash failure text, a bridge
    // batch or a string inside JSON arguments, keep the character byte for byte.
    struct {
        char const* line;
        std::string value;
    } const kept[] = {
        { "config Title a\xC2\xA0" "b", "a\xC2\xA0" "b" },
        { "info Key \xE2\x80\x89v", "\xE2\x80\x89v" },
        { "launch\nsdk splash failed no\xC2\xA0" "fill", "no\xC2\xA0" "fill" },
        { "launch\npage bridge [\xE3\x80\x80]", "[\xE3\x80\x80]" },
        { "launch\npage exec s a [\"a\xC2\xA0" "b\"] cb", "[[\"cb\",\"s\",\"a\",[\"a\xC2\xA0" "b\"]]]" },
    };
    for (auto const& c : kept) {
        SCOPED_TRACE(c.line);
        auto const result = ScenarioParser::parse(c.line, "t.scn");
        ASSERT_TRUE(result.ok()) << result.errors.front();
        DirectiveBody const& body = result.scenario.directives.back().body;
        // The same mapping as valueOf, written as a visit over all alternatives, with if constexpr
        // choosing the field for each type.
        std::string const value = std::visit(
            [](auto const& read) -> std::string {
                using Read = std::decay_t<decltype(read)>;
                if constexpr (std::is_same_v<Read, d::Config> || std::is_same_v<Read, d::Info>)
                    return read.value;
                else if constexpr (std::is_same_v<Read, d::SdkSplash>)
                    return read.failure;
                else if constexpr (std::is_same_v<Read, d::PageBridge>)
                    return read.text;
                else if constexpr (std::is_same_v<Read, d::PageExec>)
                    return read.batchText();
                else
                    return "(another directive)";
            },
            body);
        EXPECT_EQ(value, c.value);
    }
}

// SERVICE, ACTION and CALLBACK travel in the batch's JSON, as ARGS does: a byte
// that is not UTF-8 is refused in each, naming the place.
TEST(ScenarioParserTest, PageExecTokensAreUtf8LikeItsArguments)
{
    // Shared tail of each UTF-8 refusal, pointing to page bridge for batches that need other
    // bytes.
    std::string const tail = ", as the page's JSON text always is (to put such bytes on the bridge, write the whole batch with page bridge)";
    // The byte number is 1-based within the token, and invalid bytes are quoted as \x escapes: in
    // own\xFFPlugin the bad byte is byte 4. A token ending mid-sequence, an encoded surrogate, and
    // an overlong sequence are each refused. The last case has valid multi-byte characters in
    // every token and must parse.
    LineCase const cases[] = {
        { "service", "launch\npage exec own\xFFPlugin isPad\n", "t.scn:2: page exec: SERVICE is not UTF-8 at byte 4 of 'own\\xffPlugin'" + tail },
        { "action", "launch\npage exec s is\xC3\n", "t.scn:2: page exec: ACTION is not UTF-8 at byte 3 of 'is\\xc3'" + tail },
        { "callback, a surrogate", "launch\npage exec s a [] cb\xED\xA0\x80\n",
            "t.scn:2: page exec: CALLBACK is not UTF-8 at byte 3 of 'cb\\xed\\xa0\\x80'" + tail },
        { "callback after ARGS -", "launch\npage exec s a - \xC0\xAF\n", "t.scn:2: page exec: CALLBACK is not UTF-8 at byte 1 of '\\xc0\\xaf'" + tail },
        { "UTF-8 is taken", "launch\npage exec caf\xC3\xA9 \xE2\x9C\x93 [] \xF0\x9F\x98\x80\n", "" },
    };
    expectEach(cases);
}

// The column of a JSON error is the column in the scenario line as written,
// 1-based, in characters: a `\#` counts two, a UTF-8 sequence or a tab one.
TEST(ScenarioParserTest, ArgsThatAreNotJsonGiveTheReadersReasonAndTheColumn)
{
    // On 'page exec s a [1,,2]' the text before '[' is 14 characters, so '[' is column 15 and the
    // second comma column 18. Tabs count one each and give the same 18. The two-byte é counts one,
    // moving the comma to 19. In ["\#", ,] the \# counts two, putting the faulty comma at 22
    // although the quoted ARGS shows a bare #.
    std::string const comma = " is not a JSON array: at column ";
    std::string const unexpectedComma = ", syntax error while parsing value - unexpected ','; expected '[', '{', or a literal";
    // Besides the column, each message passes on the JSON reader's own reason. A stray ']' after a
    // closed array is reported as ARGS running into a token, not as a JSON error.
    LineCase const cases[] = {
        { "plain", "launch\npage exec s a [1,,2]\n", "t.scn:2: page exec: ARGS '[1,,2]'" + comma + "18" + unexpectedComma },
        { "after a tab", "launch\npage exec\ts\ta\t[1,,2]\n", "t.scn:2: page exec: ARGS '[1,,2]'" + comma + "18" + unexpectedComma },
        { "after a two-byte character", "launch\npage exec s\xC3\xA9 a [1,,2]\n", "t.scn:2: page exec: ARGS '[1,,2]'" + comma + "19" + unexpectedComma },
        { "after a \\#", "launch\npage exec s a [\"\\#\", ,]\n", "t.scn:2: page exec: ARGS '[\"#\", ,]'" + comma + "22" + unexpectedComma },
        { "a literal cut short", "launch\npage exec s a [tru]\n",
            "t.scn:2: page exec: ARGS '[tru]'" + comma + "19, syntax error while parsing value - invalid literal; last read: '[tru]'" },
        { "a second array", "launch\npage exec s a [1]]\n",
            "t.scn:2: page exec: ARGS must end at a blank, not run into ']': usage is page exec SERVICE ACTION [ARGS] [CALLBACK]" },
        { "an object without a value", "launch\npage exec s a [{\"k\"}]\n",
            "t.scn:2: page exec: ARGS '[{\"k\"}]'" + comma + "20, syntax error while parsing object separator - unexpected '}'; expected ':'" },
    };
    expectEach(cases);
}

// A minus before a zero leaves a zero; before anything else it is a negative
// duration.
TEST(ScenarioParserTest, MinusZeroIsAZeroDuration)
{
    // Any minus before a value of zero gives a zero duration, whatever the unit or number of
    // zeros. A minus before a nonzero value, however small, is refused as negative, and a minus
    // alone is no duration.
    LineCase const cases[] = {
        { "-0s", "launch\nadvance -0s\n", "" },
        { "-0.000ms", "launch\nadvance -0.000ms\n", "" },
        { "-00s", "launch\nadvance -00s\n", "" },
        { "a nanosecond less", "launch\nadvance -0.000000001s\n", "t.scn:2: advance: duration '-0.000000001s' is negative: time only moves forward" },
        { "minus alone", "launch\nadvance -s\n", "t.scn:2: advance: duration must be like 3s, 250ms or 1.5s, not '-s'" },
    };
    expectEach(cases);
    auto const zero = ScenarioParser::parse("launch\nadvance -0s\n", "t.scn");
    ASSERT_TRUE(zero.ok());
    // The accepted -0s reads as exactly zero nanoseconds.
    EXPECT_EQ(only<d::Advance>(zero, 1).duration, std::chrono::nanoseconds(0));
}

// The status bar fits the screen in either orientation: its height is at most
// the screen's width in portrait, the shorter side. The setup's last `device`
// and last `statusbar height` (or their defaults, 320 and 20) are checked at
// its end, the error on the later of the two lines; a height after `launch` is
// checked as it comes.
TEST(ScenarioParserTest, TheStatusBarIsNoTallerThanTheScreenIsWide)
{
    std::string const fit = ": the status bar must fit the screen in either orientation";
    // Setup order does not matter, since the last device and the last height are compared when the
    // setup ends. The error goes on whichever of the two lines comes later, naming the other's
    // line or the default. After launch a height is compared at once against the setup's screen.
    LineCase const cases[] = {
        { "a height after the device", "device phone 320x568\nstatusbar height 400\nlaunch\n",
            "t.scn:2: statusbar height: 400 is more than the screen's width, 320 (its shorter side, from line 1)" + fit },
        { "a device after the height", "statusbar height 400\ndevice phone 320x568\nlaunch\n",
            "t.scn:2: device: the screen's width, 320 (its shorter side), is less than the status bar's height, 400 (from line 1)" + fit },
        { "a wide enough device after the height", "statusbar height 400\ndevice phone 500x800\nlaunch\n", "" },
        { "the last height wins", "statusbar height 400\ndevice phone 320x568\nstatusbar height 20\nlaunch\n", "" },
        { "the last device wins", "device phone 500x800\nstatusbar height 400\ndevice phone 320x568\nlaunch\n",
            "t.scn:3: device: the screen's width, 320 (its shorter side), is less than the status bar's height, 400 (from line 2)" + fit },
        { "the default screen, without launch", "statusbar height 320.5\n",
            "t.scn:1: statusbar height: 320.5 is more than the screen's width, 320 (its shorter side, the default)" + fit },
        { "as high as the screen is wide", "statusbar height 320\nlaunch\n", "" },
        { "the default height", "device phone 10x20\nlaunch\n",
            "t.scn:1: device: the screen's width, 10 (its shorter side), is less than the status bar's height, 20 (the default)" + fit },
        { "after launch", "device tablet 768x1024\nlaunch\nstatusbar height 800\n",
            "t.scn:3: statusbar height: 800 is more than the screen's width, 768 (its shorter side, from line 1)" + fit },
        { "after launch, the default screen", "launch\nstatusbar height 321\n",
            "t.scn:2: statusbar height: 321 is more than the screen's width, 320 (its shorter side, the default)" + fit },
        { "after launch, within the screen", "device tablet 768x1024\nlaunch\nstatusbar height 768\n", "" },
    };
    expectEach(cases);

    // The setup's error stands in line order among the others, within the limit.
    std::string text = "statusbar height 400\n";
    for (int i = 0; i < 150; ++i)
        text += "jump\n";
    auto const result = ScenarioParser::parse(text + "launch\njump\n", "t.scn");
    ASSERT_EQ(result.errors.size(), ScenarioParser::kMaxListedErrors);
    EXPECT_EQ(result.errors.front(), "t.scn:1: statusbar height: 400 is more than the screen's width, 320 (its shorter side, the default)" + fit);
    EXPECT_EQ(result.errors[1], "t.scn:2: unknown directive 'jump'");
    EXPECT_EQ(result.errors.back(), "t.scn:100: unknown directive 'jump'");
    EXPECT_EQ(result.unlistedErrors, 52u);
}

// PATH must be a single token; a trailing comment after it is fine, and \# puts a # in the name.
TEST(ScenarioParserTest, ConfigFileNamesAFileWithoutBlanksOnce)
{
    LineCase const cases[] = {
        { "a name with a space", "config-file my file.xml\n",
            "t.scn:1: config-file: PATH is one token, and 'my file.xml' holds blanks: name the configuration file without spaces or "
            "tabs (write \\# for a # in it)" },
        { "a comment after it", "config-file my.xml   # the file\n", "" },
        { "a # in it", "config-file my\\#1.xml\n", "" },
    };
    expectEach(cases);
    // The first config-file is refused for its blanks yet still counts as given, so the second is
    // reported as a repeat and the result holds two errors.
    auto const twice = ScenarioParser::parse("config-file my file.xml\nconfig-file b.xml\n", "t.scn");
    ASSERT_EQ(twice.errors.size(), 2u);
    EXPECT_EQ(twice.errors[1], "t.scn:2: config-file given twice (first at line 1)");
}

} // namespace
