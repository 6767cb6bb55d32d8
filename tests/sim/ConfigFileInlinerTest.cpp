/*
 * Tests ConfigFileInliner::inlined, which replaces a scenario's `config-file` line with a comment
 * and the scenario lines that make the same configuration, or refuses when the file holds
 * something lines cannot express. In the cases, preference names are lower-cased, a `#` in a value
 * is escaped, and a SplashScreen plug-in entry, or no entry, becomes a `launch-image-plugin` line.
 * Each case supplies the file through oneFile.
 */
#include "sim/ConfigFileInliner.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

// A reader that returns `text` for any path and never a ReadFailure; the lambda keeps its own copy
// of the text.
ScenarioConfig::FileReader oneFile(std::string text)
{
    return [text](std::string const& path) -> std::variant<ScenarioConfig::SourceFile, ScenarioConfig::ReadFailure> {
        return ScenarioConfig::SourceFile { path, text };
    };
}

// In the third case, the scenario sets `fade`, `other` and the plug-in itself. The written block
// carries the scenario's values rather than the file's, and has no plug-in line.
TEST(ConfigFileInlinerTest, WritesTheFileAsTheLinesThatMakeTheSameConfiguration)
{
    struct {
        char const* name;
        char const* scenario;
        char const* file;
        char const* inlined;
    } const cases[] = {
        { "preferences and the plug-in",
            "image A 1x1\nconfig-file c.xml\nlaunch\n",
            "<container><preference name=\"Fade\" value=\"a # b\"/><preference name=\"Empty\" value=\"\"/>"
            "<plugin service=\"SplashScreen\" class=\"PWKSplashScreen\"/></container>",
            "image A 1x1\n# config-file c.xml, written out as the lines that make the same configuration:\n"
            "config empty\nconfig fade a \\# b\nlaunch-image-plugin lazy\nlaunch\n" },
        { "no plug-in entry: it loads with the view, as without a file",
            "config-file c.xml",
            "<container/>",
            "# config-file c.xml, written out as the lines that make the same configuration:\nlaunch-image-plugin onload\n" },
        { "the scenario's own lines stand",
            "config fade x\nconfig-file c.xml\nlaunch-image-plugin off\nconfig other y\n",
            "<container><preference name=\"Fade\" value=\"1\"/><preference name=\"Other\" value=\"2\"/></container>",
            "config fade x\n# config-file c.xml, written out as the lines that make the same configuration:\n"
            "config fade x\nconfig other y\nlaunch-image-plugin off\nconfig other y\n" },
        { "no configuration file", "launch\nstate\n", "", "launch\nstate\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = ConfigFileInliner::inlined(c.scenario, "s.scn", oneFile(c.file));
        ASSERT_TRUE(result.text) << result.error;
        EXPECT_EQ(*result.text, c.inlined);
    }
}

TEST(ConfigFileInlinerTest, RefusesWhatLinesCannotHold)
{
    struct {
        char const* name;
        char const* file;
    } const cases[] = {
        { "another plug-in", "<container><plugin service=\"Camera\" class=\"Cam\"/></container>" },
        { "another start page", "<container><content src=\"start.html\"/></container>" },
        { "a value with blanks around it", "<container><preference name=\"A\" value=\" x \"/></container>" },
        { "a value with a line break", "<container><preference name=\"A\" value=\"x&#10;launch\"/></container>" },
        { "a name with a blank", "<container><preference name=\"A B\" value=\"x\"/></container>" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // On refusal there is no text, and the error names the configuration file.
        auto const result = ConfigFileInliner::inlined("config-file c.xml\n", "s.scn", oneFile(c.file));
        EXPECT_FALSE(result.text) << *result.text;
        EXPECT_EQ(result.error, "the configuration file c.xml cannot be written as scenario lines");
    }
}

} // namespace
