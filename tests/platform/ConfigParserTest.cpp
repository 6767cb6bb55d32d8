/*
 * Exercises PWKConfigParser, which turns container XML text into a PWKConfig of start page,
 * lowercased preference names and plugin entries, and reports each problem as a "file:line:
 * message" string. The tests cover a good file, the defaults, each kind of error with its line,
 * bounded quoting of long names, several errors reported together in file order, line counting
 * across many elements with LF and CR LF, and reading from disk. The last two tests check
 * PWKConfig itself: preference names match in any letter case, while plugins are found and
 * replaced by exact service name.
 */
#include "platform/container/PWKConfigParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using ::testing::ElementsAre;

TEST(ConfigParser, ReadsAGoodFile)
{
    // The good file mixes a prolog, a comment, self-closing and explicitly closed elements and
    // entity references, so a successful parse shows that all of them are accepted; the plugin
    // "Device" has no onload attribute.
    auto const result = PWKConfigParser::parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- the app's container -->\n"
        "<container>\n"
        "  <content src=\"www/start.html\"/>\n"
        "  <preference name=\"FadeSplashScreen\" value=\"true\"/>\n"
        "  <preference name=\"SplashScreenDelay\" value=\" 2500ms \"></preference>\n"
        "  <preference name=\"TopActivityIndicator\" value=\"\"/>\n"
        "  <preference name=\"Footnote\" value=\"a &lt; b &amp; &quot;c&quot;\"/>\n"
        "  <plugin service=\"SplashScreen\" class=\"PWKSplashScreen\" onload=\"true\"/>\n"
        "  <plugin service=\"Device\" class=\"PWKDevice\"/>\n"
        "  <plugin service=\"Later\" class=\"PWKLater\" onload=\"false\"/>\n"
        "</container>\n",
        "config.xml");
    // On failure the first error is printed, and it names the file and line.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    auto const& config = result.config;
    EXPECT_EQ(config.startPage, "www/start.html");
    // Keys are the preference names lowercased, while values stay as written: " 2500ms " keeps its
    // spaces, an empty value is kept, and &lt; &amp; &quot; are decoded to <, & and a double
    // quote.
    EXPECT_EQ(config.preferences, (std::map<std::string, std::string, std::less<>> {
                                      { "fadesplashscreen", "true" },
                                      { "splashscreendelay", " 2500ms " },
                                      { "topactivityindicator", "" },
                                      { "footnote", "a < b & \"c\"" },
                                  }));
    // Plugins keep file order, and a missing onload reads as false, the same as an explicit
    // "false".
    EXPECT_THAT(config.plugins, ElementsAre(PWKPluginEntry { "SplashScreen", "PWKSplashScreen", true },
                                    PWKPluginEntry { "Device", "PWKDevice", false },
                                    PWKPluginEntry { "Later", "PWKLater", false }));
}

TEST(ConfigParser, DefaultsForAnEmptyContainer)
{
    // A container with no children still parses; with no <content> the start page is "index.html".
    auto const result = PWKConfigParser::parse("<container/>", "config.xml");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.config.startPage, "index.html");
    EXPECT_TRUE(result.config.preferences.empty());
    EXPECT_TRUE(result.config.plugins.empty());
}

TEST(ConfigParser, EachProblemIsReportedWithItsLine)
{
    struct Case {
        char const* name;
        char const* text;
        char const* error;
    };
    Case const cases[] = {
        { "empty file", "", "f.xml:1: no root element; expected <container>" },
        { "only a comment", "<!-- x -->\n\n", "f.xml:3: no root element; expected <container>" },
        { "not XML", "<container>\n<preference name=\"a\" value=\"b\">\n</container>", "f.xml:3: not XML: Start-end tags mismatch" },
        { "unclosed attribute", "<container>\n\n<plugin service=\"a/>\n</container>\n", "f.xml:3: not XML: Error parsing element attribute" },
        { "wrong root", "\n<widget/>", "f.xml:2: the root element is <widget>; expected <container>" },
        { "two roots", "<container/>\n<container/>", "f.xml:2: a second root element <container>" },
        { "text after the root", "<container/>\nhello", "f.xml:2: text outside the root element" },
        { "text before the root", "<?xml version=\"1.0\"?>\n\nhello\n<container/>", "f.xml:3: text outside the root element" },
        { "attribute on the root", "<container id=\"x\"/>", "f.xml:1: unknown attribute \"id\" on <container>" },
        { "unknown element", "<container>\n  <feature name=\"x\"/>\n</container>", "f.xml:2: unknown element <feature> in <container>" },
        { "text in the root", "<container>\n\n   stray words\n</container>", "f.xml:3: unexpected text in <container>" },
        { "CDATA in the root", "<container>\n<![CDATA[x]]></container>", "f.xml:2: unexpected text in <container>" },
        { "preference without name", "<container>\n<preference value=\"1\"/>\n</container>", "f.xml:2: <preference> needs the attribute \"name\"" },
        { "preference without value", "<container>\n\n<preference name=\"a\"/>\n</container>", "f.xml:3: <preference> needs the attribute \"value\"" },
        { "preference with empty name", "<container>\n<preference name=\"\" value=\"1\"/>\n</container>", "f.xml:2: <preference> has an empty \"name\"" },
        { "unknown attribute", "<container>\n<preference name=\"a\" vaule=\"1\" value=\"1\"/>\n</container>", "f.xml:2: unknown attribute \"vaule\" on <preference>" },
        { "repeated attribute", "<container>\n<preference name=\"a\" value=\"1\" value=\"2\"/>\n</container>", "f.xml:2: attribute \"value\" given twice on <preference>" },
        { "content in a preference", "<container>\n<preference name=\"a\" value=\"1\">\n  <x/>\n</preference>\n</container>", "f.xml:3: <preference> takes no content" },
        { "duplicate preference in other case",
            "<container>\n<preference name=\"FadeSplashScreen\" value=\"true\"/>\n\n<preference name=\"fadesplashscreen\" value=\"false\"/>\n</container>",
            "f.xml:4: preference \"fadesplashscreen\" given twice (the first is on line 2)" },
        { "plugin without class", "<container>\n<plugin service=\"SplashScreen\"/>\n</container>", "f.xml:2: <plugin> needs the attribute \"class\"" },
        { "plugin without service", "<container>\n<plugin class=\"PWKSplashScreen\"/>\n</container>", "f.xml:2: <plugin> needs the attribute \"service\"" },
        { "onload not a boolean", "<container>\n<plugin service=\"S\" class=\"C\" onload=\"yes\"/>\n</container>", "f.xml:2: \"onload\" must be \"true\" or \"false\", not \"yes\"" },
        { "onload in capitals", "<container>\n<plugin service=\"S\" class=\"C\" onload=\"TRUE\"/>\n</container>", "f.xml:2: \"onload\" must be \"true\" or \"false\", not \"TRUE\"" },
        { "duplicate plugin", "<container>\n<plugin service=\"S\" class=\"A\"/>\n<plugin service=\"S\" class=\"B\"/>\n</container>",
            "f.xml:3: plugin service \"S\" given twice (the first is on line 2)" },
        { "second content", "<container>\n<content src=\"a.html\"/>\n<content src=\"b.html\"/>\n</container>", "f.xml:3: a second <content> (the first is on line 2)" },
        { "content without src", "<container>\n<content/>\n</container>", "f.xml:2: <content> needs the attribute \"src\"" },
        { "content with empty src", "<container>\n<content src=\"\"/>\n</container>", "f.xml:2: <content> has an empty \"src\"" },
        { "lines after a byte-order mark", "\xEF\xBB\xBF\n<container>\n<bad/>\n</container>", "f.xml:3: unknown element <bad> in <container>" },
        { "lines after CR LF", "<container>\r\n<preference value=\"\r\n\"/>\r\n<bad/>\r\n</container>", "f.xml:2: <preference> needs the attribute \"name\"" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = PWKConfigParser::parse(c.text, "f.xml");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.errors.front(), c.error);
        // Files whose earlier elements are valid, such as the duplicate cases, must still give an
        // empty preference map and plugin list, so a file with any error contributes nothing.
        EXPECT_TRUE(result.config.preferences.empty() && result.config.plugins.empty()) << "nothing of a bad file is used";
    }
}

// Names and values from the file are quoted whole up to 200 characters; a
// longer one is cut there, never inside a character, and its length follows.
TEST(ConfigParser, MessagesQuoteABoundedPrefixOfTheFile)
{
    // A 1000-byte name is far past the 200-character limit, so each message quotes its first 200
    // characters, then a three-byte marker, then the full byte count.
    std::string const name(1000, 'n');
    std::string const cut = std::string(200, 'n') + "\xE2\x80\xA6";
    // Traced: 199 bytes of n plus two 2-byte characters is 203 bytes; the 200th character is the
    // first of the pair, so the quote keeps 199 n and that whole character, adds the marker and
    // reports 203 bytes, never splitting the second character's two bytes.
    std::string const wide = std::string(199, 'n') + "\xC3\xA9\xC3\xA9";  // é at the 200th and 201st characters
    struct Case {
        char const* name;
        std::string text;
        std::string error;
    } const cases[] = {
        { "unknown attribute", "<container>\n<preference " + name + "=\"1\"/>\n</container>",
            "f.xml:2: unknown attribute \"" + cut + "\" (1000 bytes) on <preference>" },
        { "unknown element", "<container>\n<" + name + "/>\n</container>", "f.xml:2: unknown element <" + cut + "> (1000 bytes) in <container>" },
        { "wrong root", "<" + name + "/>", "f.xml:1: the root element is <" + cut + "> (1000 bytes); expected <container>" },
        { "onload value", "<container>\n<plugin service=\"S\" class=\"C\" onload=\"" + name + "\"/>\n</container>",
            "f.xml:2: \"onload\" must be \"true\" or \"false\", not \"" + cut + "\" (1000 bytes)" },
        { "duplicate preference", "<container>\n<preference name=\"" + name + "\" value=\"1\"/>\n<preference name=\"" + name + "\" value=\"2\"/>\n</container>",
            "f.xml:3: preference \"" + cut + "\" (1000 bytes) given twice (the first is on line 2)" },
        { "duplicate plugin", "<container>\n<plugin service=\"" + name + "\" class=\"A\"/>\n<plugin service=\"" + name + "\" class=\"B\"/>\n</container>",
            "f.xml:3: plugin service \"" + cut + "\" (1000 bytes) given twice (the first is on line 2)" },
        { "a character across the cut stays whole", "<container>\n<plugin service=\"S\" class=\"C\" onload=\"" + wide + "\"/>\n</container>",
            "f.xml:2: \"onload\" must be \"true\" or \"false\", not \"" + std::string(199, 'n') + "\xC3\xA9\xE2\x80\xA6\" (203 bytes)" },
        { "200 characters stand whole", "<container>\n<" + std::string(200, 'n') + "/>\n</container>",
            "f.xml:2: unknown element <" + std::string(200, 'n') + "> in <container>" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = PWKConfigParser::parse(c.text, "f.xml");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.errors.front(), c.error);
    }
}

TEST(ConfigParser, ReportsEveryProblemInFileOrder)
{
    auto const result = PWKConfigParser::parse(
        "<container>\n"
        "  <preference name=\"A\" value=\"1\"/>\n"
        "  <preference name=\"a\" value=\"2\"/>\n"
        "  <plugin service=\"S\" class=\"C\" onload=\"1\" extra=\"x\"/>\n"
        "  <preference/>\n"
        "  <bad/>\n"
        "</container>\n",
        "config.xml");
    EXPECT_THAT(result.errors, ElementsAre(
                                   "config.xml:3: preference \"a\" given twice (the first is on line 2)",
                                   "config.xml:4: unknown attribute \"extra\" on <plugin>",
                                   "config.xml:4: \"onload\" must be \"true\" or \"false\", not \"1\"",
                                   "config.xml:5: <preference> needs the attribute \"name\"",
                                   "config.xml:5: <preference> needs the attribute \"value\"",
                                   "config.xml:6: unknown element <bad> in <container>"));
    // No <content> appears, so the start page stays the default, and even the valid preference "A"
    // is not kept because the file had errors.
    EXPECT_EQ(result.config.startPage, "index.html");
    EXPECT_TRUE(result.config.preferences.empty());
}

TEST(ConfigParser, LinesHoldAfterManyElements)
{
    struct Case {
        char const* name;
        char const* newline;
    };
    Case const cases[] = { { "LF", "\n" }, { "CR LF", "\r\n" } };
    // Both newline styles must give the same numbers, so CR LF is counted as a single break across
    // more than ten thousand elements.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const nl = c.newline;
        std::string text = "<container>" + nl + "<content src=\"a.html\"/>" + nl;  // lines 1 and 2
        for (int i = 0; i < 10'000; ++i)                                             // lines 3 to 10,002
            text += "<preference name=\"p" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>" + nl;
        text += "<preference name=\"P0\" value=\"again\"/>" + nl  // 10,003
            + "<content src=\"b.html\"/>" + nl                      // 10,004; the text after it begins here
            + nl + "  stray" + nl + " words" + nl                   // its first word on 10,006
            + "<plugin service=\"S\"" + nl + " class=\"C\" onload=\"1\"/>" + nl  // 10,008 and 10,009
            + "</container>" + nl;
        auto const result = PWKConfigParser::parse(text, "f.xml");
        EXPECT_THAT(result.errors, ElementsAre(
                                       "f.xml:10003: preference \"P0\" given twice (the first is on line 3)",
                                       "f.xml:10004: a second <content> (the first is on line 2)",
                                       "f.xml:10006: unexpected text in <container>",
                                       "f.xml:10008: \"onload\" must be \"true\" or \"false\", not \"1\""));
    }
}

TEST(ConfigParser, ReadsAFileFromDisk)
{
    // The file is written in binary mode so its newlines reach the parser unchanged; errors from
    // parseFile carry the path where parse takes a name.
    std::string const path = ::testing::TempDir() + "ConfigParserTest.xml";
    {
        std::ofstream file(path, std::ios::binary);
        file << "<container>\n<preference name=\"AutoHideSplashScreen\" value=\"false\"/>\n<oops/>\n</container>\n";
    }
    auto const bad = PWKConfigParser::parseFile(path);
    EXPECT_THAT(bad.errors, ElementsAre(path + ":3: unknown element <oops> in <container>"));
    std::remove(path.c_str());

    // Once the file is removed, reading it gives one error with the path and no line number.
    auto const missing = PWKConfigParser::parseFile(path);
    EXPECT_THAT(missing.errors, ElementsAre(path + ": cannot read the file"));
    // A directory also fails to read; only the count of errors is checked, not the wording.
    auto const directory = PWKConfigParser::parseFile(::testing::TempDir());
    EXPECT_EQ(directory.errors.size(), 1u);
}

TEST(Config, PreferencesAreFoundInAnyLetterCase)
{
    PWKConfig config;
    // The name is stored lowercased, so the second call, differing only in case, replaces the
    // first and leaves one entry holding the later value.
    config.setPreference("ShowSplashScreenSpinner", "No");
    config.setPreference("SHOWSPLASHSCREENSPINNER", "Yes");
    EXPECT_EQ(config.preferences.size(), 1u);
    EXPECT_EQ(config.preferences.at("showsplashscreenspinner"), "Yes") << "the value keeps its case";
    // Lookup ignores letter case and gives an empty result for a name that is not stored;
    // "ShowSplashScreen" is only a prefix, so it does not match.
    EXPECT_EQ(config.preference("showSplashScreenSpinner"), "Yes");
    EXPECT_FALSE(config.preference("ShowSplashScreen"));
    EXPECT_EQ(PWKConfig::lowercased("Fade\xC3\x89Splash-1"), "fade\xC3\x89splash-1") << "only ASCII letters change";
}

TEST(Config, PluginsByExactServiceName)
{
    PWKConfig config;
    // A plugin whose service is already present replaces that entry at its old index instead of
    // being appended, so two entries remain with SplashScreen first.
    config.setPlugin({ "SplashScreen", "PWKSplashScreen", true });
    config.setPlugin({ "Other", "PWKOther", false });
    config.setPlugin({ "SplashScreen", "PWKSplashScreen2", false });
    ASSERT_EQ(config.plugins.size(), 2u);
    EXPECT_EQ(config.plugins[0], (PWKPluginEntry { "SplashScreen", "PWKSplashScreen2", false })) << "replaced in place";
    ASSERT_NE(config.pluginForService("Other"), nullptr);
    EXPECT_EQ(config.pluginForService("Other")->className, "PWKOther");
    // Service lookup is exact, so a lowercase spelling gives null, unlike preference lookup.
    EXPECT_EQ(config.pluginForService("splashscreen"), nullptr);
}

} // namespace
