// Tests of the randomized test's own tools: the shrinking of a failing
// sequence, and the scenario that a failure prints, which must read back in the
// simulator's language as the very steps that ran.

#include "sim/ScenarioParser.h"
#include "tests/reliability/RandomSequence.h"
#include "tests/reliability/ScenarioWriter.h"
#include "tests/reliability/ShortestFailing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace {

TEST(ShortestFailing, KeepsOnlyTheStepsThatTheFailureNeeds)
{
    struct Case {
        char const* name;
        std::vector<int> steps;
        std::function<bool(std::vector<int> const&)> fails;
        std::vector<int> expected;
    } const cases[] = {
        { "one step", { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
            [](std::vector<int> const& s) { return std::count(s.begin(), s.end(), 7) > 0; }, { 7 } },
        { "two steps in order", { 5, 1, 9, 2, 9, 3, 4, 6 },
            [](std::vector<int> const& s) {
                auto const two = std::find(s.begin(), s.end(), 2);
                return two != s.end() && std::find(two, s.end(), 4) != s.end();
            },
            { 2, 4 } },
        { "a repetition", { 3, 1, 3, 2, 3, 3 },
            [](std::vector<int> const& s) { return std::count(s.begin(), s.end(), 3) >= 3; }, { 3, 3, 3 } },
        { "nothing needed", { 1, 2, 3 }, [](std::vector<int> const&) { return true; }, {} },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shortestFailing<int>(c.steps, c.fails), c.expected);
    }
}

TEST(ScenarioWriter, WritesRandomSequencesThatTheSimulatorReadsBackUnchanged)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomSequence const sequence = RandomSequence::make(seed, 120);
        std::string const text = ScenarioWriter::write(sequence.setup, sequence.steps);
        ScenarioParser::Result const parsed = ScenarioParser::parse(text, "random.scn");
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front() << "\n" << text;

        auto const& directives = parsed.scenario.directives;
        auto const launch = std::find_if(directives.begin(), directives.end(),
            [](sim::Directive const& d) { return std::holds_alternative<sim::directive::Launch>(d.body); });
        ASSERT_NE(launch, directives.end());
        std::vector<std::string> written;
        std::vector<std::string> read;
        for (auto const& step : sequence.steps)
            written.push_back(ScenarioWriter::line(step));
        for (auto it = launch + 1; it != directives.end(); ++it)
            read.push_back(ScenarioWriter::line(it->body));
        EXPECT_EQ(read, written);
    }
}

} // namespace
