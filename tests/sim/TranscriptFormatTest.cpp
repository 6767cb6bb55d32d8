#include "sim/Transcript.h"

#include "sim/EscapedText.h"

#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Values are rounded to three decimals, and then trailing zeros and a bare point are dropped.
// Results that round to zero print "0" with no sign: -0.0, -0.0001 and 1e-300 all give "0". No
// exponent is ever used, so 1e22 is written out whole. The literal 9007199254740993.0 is stored as
// 2^53, which prints as 9007199254740992.
TEST(TranscriptFormatTest, NumbersAreShortestWithAtMostThreeDecimals)
{
    struct {
        double value;
        char const* text;
    } const cases[] = {
        { 27.5, "27.5" }, { 378.66666, "378.667" }, { -20, "-20" }, { 0, "0" }, { -0.0, "0" },
        { -0.0001, "0" }, { 0.0005, "0.001" }, { 320, "320" }, { 1e15, "1000000000000000" },
        { 2.25, "2.25" }, { 1.0 / 3, "0.333" }, { -0.0004, "0" }, { 0.1 + 0.2, "0.3" }, { 1e-300, "0" },
        { 123456789012.3456, "123456789012.346" }, { 1e22, "10000000000000000000000" },
        { -1e23, "-100000000000000000000000" }, { 9007199254740993.0, "9007199254740992" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Transcript::formatNumber(c.value), c.text);
    }

    // Far past 2^53 a double is not the number its shortest form names: the
    // shortest form is printed, never the stored value's every digit.
    struct {
        double value;
        std::string text;
    } const huge[] = {
        { 1e300, "1" + std::string(300, '0') },
        { -1e300, "-1" + std::string(300, '0') },
        { 1.7976931348623157e308, "17976931348623157" + std::string(292, '0') },
    };
    for (auto const& c : huge) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(Transcript::formatNumber(c.value), c.text);
    }
}

TEST(TranscriptFormatTest, TimeIsInSecondsWithThreeDecimals)
{
    using namespace std::chrono_literals;
    struct {
        TimeDelta time;
        char const* text;
    } const cases[] = {
        { 0ns, "0.000" }, { 1500ms, "1.500" }, { 250ms, "0.250" }, { 3600s, "3600.000" },
        { 1ns, "0.000" }, { 999'500us, "1.000" }, { 499'999ns, "0.000" }, { 1'000'499'999ns, "1.000" },
        { 1'999'500'000ns, "2.000" },
        // Every value the main queue can hold, up to the latest due time it
        // clamps a far task to, rounds without overflowing.
        { TimeDelta::max(), "9223372036.855" }, { TimeDelta::max() - 854'775'807ns, "9223372036.000" },
        { TimeDelta::max() - 354'775'808ns, "9223372036.500" },
        // Negative times (never on the clock) round the same way from the other side.
        { -1500ms, "-1.500" }, { -1ns, "0.000" }, { -999'500us, "-1.000" },
        { TimeDelta::min(), "-9223372036.855" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Transcript::formatTime(c.time), c.text);
    }
}

// Messages quote what the user wrote, so they also escape what cannot be seen;
// the transcript keeps those characters as part of the text.
TEST(TranscriptFormatTest, EscapesWhatCouldEndOrChangeALine)
{
    struct {
        char const* name;
        std::string_view text;
        char const* shown;
        char const* inMessages;  // null: as `shown`
    } const cases[] = {
        { "plain", "ok sp", "ok sp", nullptr },
        { "line break", "https://x.test/\n0.000 state fake", "https://x.test/\\n0.000 state fake", nullptr },
        { "carriage return and tab", "a\rb\tc", "a\\rb\\tc", nullptr },
        { "escape sequence", "\x1b[2Jred", "\\x1b[2Jred", nullptr },
        { "nul and delete", std::string_view("a\0b\x7f", 4), "a\\x00b\\x7f", nullptr },
        { "backslashes stand", "C:\\x \\n", "C:\\x \\n", nullptr },
        { "UTF-8 stands", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE2\x80\x90", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE2\x80\x90", nullptr },
        { "C1 control", "a\xC2\x85" "b", "a\\u0085b", nullptr },
        { "line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u2028b\\u2029", nullptr },
        { "stray bytes", "\xFF\xC3(\x80", "\\xff\\xc3(\\x80", nullptr },
        { "overlong and surrogate", "\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80", nullptr },
        { "cut short", "ab\xE2\x9C", "ab\\xe2\\x9c", nullptr },
        { "byte-order mark", "\xEF\xBB\xBFstate", "\xEF\xBB\xBFstate", "\\ufeffstate" },
        { "zero-width space and joiner", "a\xE2\x80\x8B" "b\xE2\x80\x8D" "c", "a\xE2\x80\x8B" "b\xE2\x80\x8D" "c", "a\\u200bb\\u200dc" },
        { "right-to-left mark", "\xE2\x80\x8F", "\xE2\x80\x8F", "\\u200f" },
        { "embedding and override", "\xE2\x80\xAA" "x\xE2\x80\xAE", "\xE2\x80\xAA" "x\xE2\x80\xAE", "\\u202ax\\u202e" },
        { "word joiner and invisible plus", "\xE2\x81\xA0\xE2\x81\xA4", "\xE2\x81\xA0\xE2\x81\xA4", "\\u2060\\u2064" },
        { "isolates", "\xE2\x81\xA6" "a\xE2\x81\xA9", "\xE2\x81\xA6" "a\xE2\x81\xA9", "\\u2066a\\u2069" },
        { "soft hyphen and Arabic letter mark", "\xC2\xAD\xD8\x9C", "\xC2\xAD\xD8\x9C", "\\u00ad\\u061c" },
        { "no-break spaces", "advance\xC2\xA0" "1s\xE2\x80\xAF", "advance\xC2\xA0" "1s\xE2\x80\xAF", "advance\\u00a01s\\u202f" },
        { "en quad to hair space", "\xE2\x80\x80\xE2\x80\x8A", "\xE2\x80\x80\xE2\x80\x8A", "\\u2000\\u200a" },
        { "Ogham, mathematical and ideographic spaces", "\xE1\x9A\x80\xE2\x81\x9F\xE3\x80\x80", "\xE1\x9A\x80\xE2\x81\x9F\xE3\x80\x80",
            "\\u1680\\u205f\\u3000" },
        { "neighbours of the spaces stand", "\xC2\xA1\xE2\x80\x90\xE2\x80\xB0\xE3\x80\x81", "\xC2\xA1\xE2\x80\x90\xE2\x80\xB0\xE3\x80\x81", nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto const escape : { &sim::escapedText, &sim::escapedMessage }) {
            std::string const once = escape(c.text);
            EXPECT_EQ(once, escape == &sim::escapedMessage && c.inMessages ? c.inMessages : c.shown);
            EXPECT_EQ(escape(once), once) << "escaping twice changes nothing";
        }
    }

    Process process;
    std::ostringstream text;
    Transcript plain(text, Transcript::Format::text);
    // The newline inside the text is written as \n, so the record stays on one transcript line.
    plain.write("log", "one\ntwo");
    EXPECT_EQ(text.str(), "0.000 log one\\ntwo\n");
}

// A message quotes at most the first 200 characters of its input, counted as
// written (a UTF-8 sequence or a byte that is not UTF-8 is one), never cutting a
// character or its escape; then `…` and the whole length in bytes.
TEST(TranscriptFormatTest, MessagesQuoteABoundedPrefixOfTheirInput)
{
    // 'HEAD' when `length` is empty, else 'HEAD…' (LENGTH bytes).
    auto const quote = [](std::string head, char const* length = nullptr) {
        // For example, 201 'a's should quote as 200 'a's, the ellipsis, the closing quote, then "
        // (201 bytes)".
        std::string text(1, '\'');
        text.append(head);
        if (length)
            text.append("\xE2\x80\xA6' (").append(length).append(" bytes)");
        else
            text.append(1, '\'');
        return text;
    };
    auto const repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text.append(piece);
        return text;
    };
    std::string const a199(199, 'a');
    // A UTF-8 sequence counts once, so 300 two-byte characters keep 200 characters, or 400 bytes,
    // out of 600. 199 'a's then a four-byte character make exactly 200 characters, so the
    // character stays whole in 204 bytes. A stray byte or control counts once and is kept as its
    // whole escape.
    struct {
        char const* name;
        std::string text;
        std::string quoted;
    } const cases[] = {
        { "short", "abc", quote("abc") },
        { "empty", "", quote("") },
        { "200 characters stand whole", std::string(200, 'a'), quote(std::string(200, 'a')) },
        { "201 are cut", std::string(201, 'a'), quote(std::string(200, 'a'), "201") },
        { "ten megabytes", std::string(10'485'760, 'x'), quote(std::string(200, 'x'), "10485760") },
        { "two-byte characters count once", repeated("\xC3\xA9", 300), quote(repeated("\xC3\xA9", 200), "600") },
        { "a character across the cut stays whole", a199 + "\xF0\x9F\x98\x80" + "b", quote(a199 + "\xF0\x9F\x98\x80", "204") },
        { "stray bytes count one each, escaped whole", a199 + "\xFF\xFE", quote(a199 + "\\xff", "201") },
        { "control characters escaped whole at the cut", a199 + "\x1b\n", quote(a199 + "\\x1b", "201") },
        { "invisible characters escaped", "a\xC2\xA0" "b\xEF\xBB\xBF", quote("a\\u00a0b\\ufeff") },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sim::quoted(c.text), c.quoted);
        // Dropping the opening quote and the last quote leaves what unquoted should return. When
        // the text is cut, that last quote sits after the ellipsis, so the byte count stays.
        std::string unquoted = c.quoted.substr(1);
        unquoted.erase(unquoted.rfind('\''), 1);
        EXPECT_EQ(sim::unquoted(c.text), unquoted);
        // The quoted form holds nothing the message escaper would change.
        EXPECT_EQ(sim::escapedMessage(c.quoted), c.quoted) << "escaping the message again changes nothing";
    }
}

// A fresh process watched by a transcript in each form.
struct BothForms {
    BothForms()
    {
        process.observers().add(&plain);
        process.observers().add(&structured);
    }
    ~BothForms()
    {
        process.observers().remove(&plain);
        process.observers().remove(&structured);
    }

    // Members are built in the order declared and destroyed in reverse, so the process outlives
    // both transcripts. The destructor body removes the transcripts before any member is
    // destroyed.
    Process process;
    std::ostringstream text;
    std::ostringstream json;
    Transcript plain { text, Transcript::Format::text };
    Transcript structured { json, Transcript::Format::json };
};

TEST(TranscriptFormatTest, WritesTextAndJsonLinesAtTheVirtualTime)
{
    BothForms forms;
    Process& process = forms.process;
    // Advancing the clock by 1250 ms stamps every line below with 1.250.
    process.mainQueue().advanceClock(std::chrono::milliseconds(1250));

    process.log().write("say \"hi\"");
    process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb7", 1, "true", false); });
    process.observers().notify([](ProcessObserver& o) { o.didLookUpImage("LaunchImage-568h", false); });
    process.observers().notify([](ProcessObserver& o) { o.didLoadAndShowSplashAd(); });
    process.observers().notify([](ProcessObserver& o) { o.didOpenURL(std::nullopt); });

    EXPECT_EQ(forms.text.str(),
        "1.250 log say \"hi\"\n"
        "1.250 result cb7 1 \"true\"\n"
        "1.250 ad splash show LaunchImage-568h\n"
        "1.250 app open-url -\n");
    // JSON escapes the log's quotes by its own rules, and each result record adds keepCallback.
    // The image lookup writes no line of its own: its name appears in the splash line that
    // follows. An absent URL prints as "-".
    EXPECT_EQ(forms.json.str(),
        "{\"time\":1.250,\"line\":0,\"channel\":\"log\",\"text\":\"say \\\"hi\\\"\"}\n"
        "{\"time\":1.250,\"line\":0,\"channel\":\"result\",\"text\":\"cb7 1 \\\"true\\\"\",\"keepCallback\":false}\n"
        "{\"time\":1.250,\"line\":0,\"channel\":\"ad\",\"text\":\"splash show LaunchImage-568h\"}\n"
        "{\"time\":1.250,\"line\":0,\"channel\":\"app\",\"text\":\"open-url -\"}\n");
}

// The text form says it in a line of its own after the result; the JSON form
// also in the result's record.
TEST(TranscriptFormatTest, AResultThatKeepsItsCallbackIsFollowedByALineSayingSo)
{
    // Only cb1 keeps its callback, so only cb1 is followed by a container keep-callback line, in
    // both forms.
    BothForms forms;
    forms.process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb1", 1, "a", true); });
    forms.process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb2", 1, "b", false); });
    EXPECT_EQ(forms.text.str(),
        "0.000 result cb1 1 \"a\"\n"
        "0.000 container keep-callback cb1\n"
        "0.000 result cb2 1 \"b\"\n");
    EXPECT_EQ(forms.json.str(),
        "{\"time\":0.000,\"line\":0,\"channel\":\"result\",\"text\":\"cb1 1 \\\"a\\\"\",\"keepCallback\":true}\n"
        "{\"time\":0.000,\"line\":0,\"channel\":\"container\",\"text\":\"keep-callback cb1\"}\n"
        "{\"time\":0.000,\"line\":0,\"channel\":\"result\",\"text\":\"cb2 1 \\\"b\\\"\",\"keepCallback\":false}\n");
}

} // namespace
