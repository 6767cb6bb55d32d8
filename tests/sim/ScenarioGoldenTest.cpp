// Runs every scenario of tests/sim/scenarios and compares its output with the
// golden NAME.expected beside it. Set APPSHELL_UPDATE_GOLDENS=1 to write the
// goldens instead (then read them before committing). See docs/simulator.md.

#include "sim/Demo.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path scenarioFolder()
{
    return fs::path(APPSHELL_SOURCE_DIR) / "tests" / "sim" / "scenarios";
}

std::optional<std::string> readText(fs::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> scenarioNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto const& entry : fs::directory_iterator(scenarioFolder(), error)) {
        if (entry.path().extension() == ".scn")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a run shows: the transcript, then the exit status and stderr when either says something.
std::string runScenario(std::string const& text, std::string const& fileName, ScenarioConfig::FileReader readFile)
{
    std::ostringstream out;
    std::ostringstream err;
    int const status = Simulator::run({ text, fileName, std::move(readFile) }, Transcript::Format::text, out, err);
    std::string shown = out.str();
    if (status != Simulator::kExitOk || !err.str().empty())
        shown += "== exit " + std::to_string(status) + "\n" + err.str();
    return shown;
}

// Reads the files a scenario names from its folder, naming them as the scenario does.
ScenarioConfig::FileReader filesIn(fs::path const& folder)
{
    return [folder](std::string const& path) -> std::optional<ScenarioConfig::SourceFile> {
        auto text = readText(folder / path);
        if (!text)
            return std::nullopt;
        return ScenarioConfig::SourceFile { path, std::move(*text) };
    };
}

class ScenarioGoldenTest : public testing::TestWithParam<std::string> { };

TEST_P(ScenarioGoldenTest, TranscriptMatches)
{
    std::string const name = GetParam();
    fs::path const scenarioPath = scenarioFolder() / (name + ".scn");
    fs::path const expectedPath = scenarioFolder() / (name + ".expected");
    auto const text = readText(scenarioPath);
    ASSERT_TRUE(text) << "cannot read " << scenarioPath;

    std::string const actual = runScenario(*text, name + ".scn", filesIn(scenarioFolder()));

    if (char const* update = std::getenv("APPSHELL_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        std::ofstream(expectedPath, std::ios::binary) << actual;
        return;
    }
    auto const expected = readText(expectedPath);
    ASSERT_TRUE(expected) << "no golden " << expectedPath << " (run with APPSHELL_UPDATE_GOLDENS=1 to make it)";
    EXPECT_EQ(actual, *expected) << "transcript of " << scenarioPath << " differs from " << expectedPath;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioGoldenTest, testing::ValuesIn(scenarioNames()),
    [](testing::TestParamInfo<std::string> const& param) {
        std::string name = param.param;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioGoldenTest);

TEST(BundledDemoTest, RunsToItsEndWithoutErrors)
{
    auto const text = sim::demo::file(sim::demo::kScenarioName);
    ASSERT_TRUE(text);
    std::ostringstream out;
    std::ostringstream err;
    int const status = Simulator::run({ std::string(*text), std::string(sim::demo::kScenarioName), Simulator::demoFiles() },
        Transcript::Format::text, out, err);
    EXPECT_EQ(status, Simulator::kExitOk);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(" state "), std::string::npos);
}

TEST(SimulatorTest, ReportsEveryErrorAndRunsNothing)
{
    std::string const shown = runScenario("device phone 320\nlaunch\nstate\nadvance soon\n", "bad.scn", nullptr);
    EXPECT_EQ(shown,
        "== exit 2\n"
        "bad.scn:1: device: screen size must be WxH with two positive numbers, not '320'\n"
        "bad.scn:4: advance: duration must be like 3s, 250ms or 1.5s (at most 1000000s, exact to the nanosecond), not "
        "'soon'\n");
}

TEST(SimulatorTest, ConfigurationFileErrorsStopTheRun)
{
    std::string const shown = runScenario("config-file missing.xml\nlaunch\nstate\n", "c.scn",
        [](std::string const&) -> std::optional<ScenarioConfig::SourceFile> { return std::nullopt; });
    EXPECT_EQ(shown, "== exit 2\nc.scn:1: config-file: cannot read 'missing.xml'\n");

    std::string const malformed = runScenario("config-file bad.xml\nlaunch\n", "c.scn",
        [](std::string const& path) -> std::optional<ScenarioConfig::SourceFile> {
            return ScenarioConfig::SourceFile { path, "<container>\n  <plugin service=\"S\"/>\n</container>\n" };
        });
    EXPECT_TRUE(malformed.starts_with("== exit 2\nbad.xml:2: ")) << malformed;
}

} // namespace
