// Runs every golden scenario that the build lists (tests/sim/scenarios/*.scn
// when it was configured) and compares its output with NAME.expected beside
// it. Set APPSHELL_UPDATE_GOLDENS=1 to write the goldens instead (then read
// them before committing). A listed scenario that cannot be read, a golden
// that is missing, an empty list and a scenario that the list lacks all fail.
// See docs/simulator.md.

#include "sim/Demo.h"
#include "sim/FileText.h"
#include "sim/Simulator.h"
#include "tests/sim/GoldenScenarios.h"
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

bool updatingGoldens()
{
    char const* update = std::getenv("APPSHELL_UPDATE_GOLDENS");
    return update && std::string(update) == "1";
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
    auto const read = golden::read(scenarioFolder(), name, !updatingGoldens());
    if (auto const* problem = std::get_if<std::string>(&read))
        FAIL() << *problem;
    auto const& files = std::get<golden::Files>(read);

    std::string const actual = runScenario(files.scenario, name + ".scn", filesIn(scenarioFolder()));

    fs::path const expectedPath = scenarioFolder() / (name + ".expected");
    if (!files.expected) {
        std::ofstream written(expectedPath, std::ios::binary);
        written << actual;
        written.close();
        EXPECT_TRUE(written) << "cannot write " << expectedPath;
        return;
    }
    EXPECT_EQ(actual, *files.expected) << "transcript of " << name << ".scn differs from " << expectedPath;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioGoldenTest, testing::ValuesIn(golden::listedNames(goldenScenarioList())),
    [](testing::TestParamInfo<std::string> const& param) {
        std::string name = param.param;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The list is the folder as it stands: not empty, and nothing added since the
// build made it (then the build has to run first, so that the test lists it).
TEST(ScenarioGoldenListTest, ListsEveryScenarioOfTheFolder)
{
    auto const names = golden::listedNames(goldenScenarioList());
    EXPECT_FALSE(names.empty()) << "no golden scenario is listed: the build found no " << scenarioFolder().generic_string()
                                << "/*.scn";
    auto const found = golden::unlisted(scenarioFolder(), names);
    if (auto const* problem = std::get_if<std::string>(&found))
        FAIL() << *problem;
    for (std::string const& name : std::get<std::vector<std::string>>(found)) {
        ADD_FAILURE() << name << ".scn is not in the build's list of golden scenarios: build first (for instance "
                      << "cmake --build --preset dev), then run the tests";
    }
}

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
