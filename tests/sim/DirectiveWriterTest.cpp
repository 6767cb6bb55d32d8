/*
 * Checks that DirectiveWriter::line turns each parsed directive back into a scenario line that
 * parses to the same directive, and that the cases reach every row of the directive table. Each
 * line is parsed by ScenarioParser inside a small two-directive scenario, then written, parsed
 * again and written again; a written line that reads back as something else fails on the second
 * write. A second test builds directive bodies directly with values that have no word: an idiom
 * number must be written so that the parser rejects it, and an enum value the writer cannot name
 * must throw std::logic_error.
 */
#include "sim/DirectiveTable.h"
#include "sim/DirectiveWriter.h"
#include "sim/ScenarioParser.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace sim;

// The one directive of `line`, read as the parser reads it in its place in a
// file (setup lines before `launch`, run lines after it).
std::optional<DirectiveBody> readLine(std::string const& line, bool setup)
{
    // The text always holds two directives. A setup line is followed by launch, and a run line
    // comes after launch. Launch itself is followed by state so that it stands at index 0. For
    // example, the run line "settle" becomes "launch\nsettle\n" and its directive is at index 1.
    std::string const text = line == "launch" ? "launch\nstate\n" : setup ? line + "\nlaunch\n" : "launch\n" + line + "\n";
    ScenarioParser::Result const parsed = ScenarioParser::parse(text, "w.scn");
    // errors.front() is read only when parsing failed, so a successful parse never touches an
    // empty error list.
    EXPECT_TRUE(parsed.ok()) << line << ": " << (parsed.ok() ? "" : parsed.errors.front());
    // A count other than two means the line read as no directive or as several, for instance a
    // line holding only a comment. Returning nullopt makes the caller's ASSERT_TRUE stop that
    // case.
    if (!parsed.ok() || parsed.scenario.directives.size() != 2)
        return std::nullopt;
    return parsed.scenario.directives[setup ? 0 : 1].body;
}

// Each directive of the table, read from a line and written back: the line it
// is written as, which must read back as the same directive (written the same
// again). `#` in values comes back as `\#`; numbers and durations come back in
// their shortest exact form.
TEST(DirectiveWriterTest, WritesEveryDirectiveAsALineThatReadsBackTheSame)
{
    // The written form is the canonical text, which may differ from the input line. Device
    // defaults are filled in (scale=2 version=7.1), scheme is lowercased, comments are dropped,
    // durations are rewritten (2s becomes 2000ms and 0.5ms becomes 0.0005s), and page exec gains
    // "[]" and "-" for its omitted arguments.
    struct Case {
        char const* directive;  // its row in the table
        bool setup;
        char const* line;
        char const* written;
    } const cases[] = {
        { "device", true, "device other 320.5x480 version=6.1.3 scale=1.5", "device other 320.5x480 scale=1.5 version=6.1.3" },
        { "device", true, "device none 320x480", "device none 320x480 scale=2 version=7.1" },
        { "device", true, "device tablet 768X1024 scale=0.000001", "device tablet 768x1024 scale=0.000001 version=7.1" },
        { "device", true, "device phone 320x568", "device phone 320x568 scale=2 version=7.1" },
        { "config", true, "config Title Level \\#2   # a comment", "config Title Level \\#2" },
        { "config", true, "config Empty", "config Empty" },
        { "config-file", true, "config-file conf#1.xml", "config-file conf\\#1.xml" },
        { "image", true, "image Default-568h 320x568", "image Default-568h 320x568" },
        { "info", true, "info UILaunchImageFile My \\#1 Splash", "info UILaunchImageFile My \\#1 Splash" },
        { "info", true, "info AnalyticsAppKey   # empty", "info AnalyticsAppKey" },
        { "scheme", true, "scheme MyApp", "scheme myapp" },
        { "video zone", true, "video zone video off", "video zone video off" },
        { "video zone", true, "video zone video on", "video zone video on" },
        { "video ready", true, "video ready no", "video ready no" },
        { "video ready", true, "video ready yes", "video ready yes" },
        { "random", true, "random 4294967295", "random 4294967295" },
        { "launch-image-plugin", true, "launch-image-plugin lazy", "launch-image-plugin lazy" },
        { "launch-image-plugin", true, "launch-image-plugin onload", "launch-image-plugin onload" },
        { "launch-image-plugin", true, "launch-image-plugin off", "launch-image-plugin off" },
        { "device orientation", false, "device orientation -3", "device orientation -3" },
        { "statusbar orientation", true, "statusbar orientation 4", "statusbar orientation 4" },
        { "statusbar height", false, "statusbar height 20.25", "statusbar height 20.25" },
        { "launch", true, "launch", "launch" },
        { "advance", false, "advance 2s", "advance 2000ms" },
        { "advance", false, "advance 1.000000001s", "advance 1.000000001s" },
        { "advance", false, "advance 0.5ms", "advance 0.0005s" },
        { "advance", false, "advance 0s", "advance 0ms" },
        { "settle", false, "settle", "settle" },
        { "page loaded", false, "page loaded", "page loaded" },
        { "page exec", false, "page exec ownVirtualPlugin event [\"a \\#b\", {\"k\": 1}] cb#1",
            "page exec ownVirtualPlugin event [\"a \\#b\", {\"k\": 1}] cb\\#1" },
        { "page exec", false, "page exec ownVirtualPlugin event [\"t \\ud83d\", \"a\\\\\\#b\"]",
            "page exec ownVirtualPlugin event [\"t \\ud83d\", \"a\\\\\\#b\"] -" },
        { "page exec", false, "page exec - - - -", "page exec - - [] -" },
        { "page exec", false, "page exec SplashScreen hide", "page exec SplashScreen hide [] -" },
        { "page bridge", false, "page bridge not json \\# at all", "page bridge not json \\# at all" },
        { "page bridge", false, "page bridge", "page bridge" },
        { "app open-url", false, "app open-url https://x.test/a#frag", "app open-url https://x.test/a\\#frag" },
        { "app open-url", false, "app open-url -", "app open-url -" },
        { "app memory-warning", false, "app memory-warning", "app memory-warning" },
        { "view resize", false, "view resize 0x400.5", "view resize 0x400.5" },
        { "view unload", false, "view unload", "view unload" },
        { "view load", false, "view load", "view load" },
        { "sdk splash", false, "sdk splash failed \\#3 no fill", "sdk splash failed \\#3 no fill" },
        { "sdk splash", false, "sdk splash failed", "sdk splash failed" },
        { "sdk splash", false, "sdk splash leave-app", "sdk splash leave-app" },
        { "sdk splash", false, "sdk splash presented", "sdk splash presented" },
        { "sdk splash", false, "sdk splash clicked", "sdk splash clicked" },
        { "sdk splash", false, "sdk splash closed", "sdk splash closed" },
        { "sdk banner", false, "sdk banner clicked", "sdk banner clicked" },
        { "sdk banner", false, "sdk banner received", "sdk banner received" },
        { "sdk banner", false, "sdk banner failed", "sdk banner failed" },
        { "sdk banner", false, "sdk banner closed", "sdk banner closed" },
        { "sdk interstitial", false, "sdk interstitial status \\#key -1", "sdk interstitial status \\#key -1" },
        { "sdk interstitial", false, "sdk interstitial status - -", "sdk interstitial status - -" },
        { "sdk interstitial", false, "sdk interstitial expired test", "sdk interstitial expired test" },
        { "sdk interstitial", false, "sdk interstitial present main", "sdk interstitial present main" },
        { "sdk interstitial", false, "sdk interstitial dismissed k1", "sdk interstitial dismissed k1" },
        { "sdk interstitial", false, "sdk interstitial status test 3", "sdk interstitial status test 3" },
        { "sdk video", false, "sdk video completed coins skipped", "sdk video completed coins skipped" },
        { "sdk video", false, "sdk video completed skipped", "sdk video completed - skipped" },
        { "sdk video", false, "sdk video completed", "sdk video completed" },
        { "transition interrupt", false, "transition interrupt", "transition interrupt" },
        { "state", false, "state", "state" },
    };
    // Gathers the table row names that the cases reach, for the coverage check after the loop.
    std::set<std::string> covered;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        covered.insert(c.directive);
        auto const read = readLine(c.line, c.setup);
        ASSERT_TRUE(read);
        std::string const written = DirectiveWriter::line(*read);
        EXPECT_EQ(written, c.written);
        // The second read and write must reproduce the written text exactly. This compares
        // strings, so no equality on DirectiveBody is needed.
        auto const again = readLine(written, c.setup);
        ASSERT_TRUE(again);
        EXPECT_EQ(DirectiveWriter::line(*again), written);
    }
    // Each row of directiveTable() needs at least one case, so a directive added to the table
    // without a case here fails.
    for (DirectiveRow const& row : directiveTable())
        EXPECT_TRUE(covered.contains(std::string(row.name))) << "no case writes '" << row.name << "'";
}

// A value that no word of the language names is never written as another
// directive: an idiom is written as its number, which no line takes, and an
// enum's value out of its range cannot be written at all.
TEST(DirectiveWriterTest, AValueWithoutAWordIsNeverWrittenAsAnotherDirective)
{
    namespace d = directive;
    // Only idiom is set; the expected line shows the writer filling in the default size, scale and
    // version.
    d::Device device;
    device.idiom = 7;
    std::string const written = DirectiveWriter::line(device);
    EXPECT_EQ(written, "device 7 320x568 scale=2 version=7.1");
    // The written line is parsed alone, with no launch, and must give exactly one error: the idiom
    // error. So the number 7 is never taken as some other idiom.
    auto const parsed = ScenarioParser::parse(written, "w.scn");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors.front(), "w.scn:1: device: idiom must be phone, tablet, other or none, not '7'");

    // Each body casts 7 into an enum that has no word for it. The last case uses a valid event
    // with a slot key kind that has no word.
    struct Case {
        char const* name;
        DirectiveBody directive;
    } const cases[] = {
        { "launch-image plug-in mode", d::LaunchImagePlugin { static_cast<d::LaunchImagePlugin::Mode>(7) } },
        { "splash-ad event", d::SdkSplash { static_cast<d::SdkSplash::Event>(7), {} } },
        { "banner event", d::SdkBanner { static_cast<d::SdkBanner::Event>(7) } },
        { "interstitial event", d::SdkInterstitial { static_cast<d::SdkInterstitial::Event>(7), {} } },
        { "slot key", d::SdkInterstitial { d::SdkInterstitial::Event::present, { static_cast<SlotKeyName::Kind>(7), {} } } },
    };
    // The writer must throw rather than produce any text for these bodies.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DirectiveWriter::line(c.directive), std::logic_error);
    }
}

} // namespace
