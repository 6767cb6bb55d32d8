// Runs every scenario of tests/sim/scenarios and compares its output with the
// golden NAME.expected beside it. Set APPSHELL_UPDATE_GOLDENS=1 to write the
// goldens instead (then read them before committing). See docs/simulator.md.

#include "sim/Demo.h"
#include "sim/FileText.h"
#include "sim/Simulator.h"
#include "tests/sim/ScenarioRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace {

namespace fs = std::filesystem;

fs::path scenarioFolder()
{
    return fs::path(APPSHELL_SOURCE_DIR) / "tests" / "sim" / "scenarios";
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

// Reads the files a scenario names from its folder, naming them as the scenario does.
ScenarioConfig::FileReader filesIn(fs::path const& folder)
{
    return [folder](std::string const& path) -> std::variant<ScenarioConfig::SourceFile, ScenarioConfig::ReadFailure> {
        auto read = sim::readFileText(folder / path);
        if (!read.text)
            return ScenarioConfig::ReadFailure { path, read.failure };
        return ScenarioConfig::SourceFile { path, std::move(*read.text) };
    };
}

class ScenarioGoldenTest : public testing::TestWithParam<std::string> { };

TEST_P(ScenarioGoldenTest, TranscriptMatches)
{
    std::string const name = GetParam();
    fs::path const scenarioPath = scenarioFolder() / (name + ".scn");
    fs::path const expectedPath = scenarioFolder() / (name + ".expected");
    auto const text = sim::readFileText(scenarioPath).text;
    ASSERT_TRUE(text) << "cannot read " << scenarioPath;

    std::string const actual = runScenario(*text, name + ".scn", filesIn(scenarioFolder()));

    if (char const* update = std::getenv("APPSHELL_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        std::ofstream(expectedPath, std::ios::binary) << actual;
        return;
    }
    auto const expected = sim::readFileText(expectedPath).text;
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
    std::ostringstream out;
    std::ostringstream err;
    int const status = Simulator::run({ std::string(sim::demo::scenario()), std::string(sim::demo::kScenarioName), nullptr },
        Transcript::Format::text, out, err);
    EXPECT_EQ(status, Simulator::kExitOk);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(" state "), std::string::npos);
}

} // namespace
