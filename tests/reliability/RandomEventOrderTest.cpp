// The randomized test: seeded, replayable random sequences of outside events on
// every device class, with the shell's invariants checked after every step. A
// failure prints the seed and the shortest sequence that still fails, as a
// scenario that `appshell run` replays.
//
// The default run checks a fixed set of seeds. More seeds, from
// RELIABILITY_FIRST_SEED (1000) on, with RELIABILITY_STEPS steps each (100):
//   RELIABILITY_SEEDS=2000 appshell_tests --gtest_filter='*RandomEventOrder*'
// and one seed again, printing its scenario: RELIABILITY_SEED=1234.

#include "tests/reliability/RandomSequence.h"
#include "tests/reliability/ScenarioWriter.h"
#include "tests/reliability/SequenceCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kDefaultSteps = 100;
constexpr std::uint64_t kSeedsPerClass = 6;

std::optional<std::uint64_t> environmentNumber(char const* name)
{
    char const* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    unsigned long long const value = std::strtoull(text, &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return value;
}

std::size_t stepsPerSequence()
{
    return static_cast<std::size_t>(environmentNumber("RELIABILITY_STEPS").value_or(kDefaultSteps));
}

// RELIABILITY_VIEW_UNLOAD=0 leaves out the root view's unloads and loads.
RandomSequence::Options options()
{
    RandomSequence::Options chosen;
    chosen.viewReload = environmentNumber("RELIABILITY_VIEW_UNLOAD").value_or(1) != 0;
    return chosen;
}

// Checks the sequence of `seed`; on a break, fails the test with the seed, the
// break and the shortest failing sequence. Answers the steps checked.
std::size_t checkSeed(std::uint64_t seed, std::size_t steps, SequenceCheck::Reach* reach = nullptr)
{
    RandomSequence const sequence = RandomSequence::make(seed, steps, options());
    auto const failure = SequenceCheck::run(sequence.setup, sequence.steps, reach);
    if (!failure)
        return sequence.steps.size();
    auto const shortest = SequenceCheck::shrink(sequence.setup, sequence.steps);
    auto const shortestFailure = SequenceCheck::run(sequence.setup, shortest);
    std::string broken;
    for (std::string const& line : (shortestFailure ? shortestFailure->broken : failure->broken))
        broken += "  " + line + "\n";
    ADD_FAILURE() << "seed " << seed << " (" << sequence.setup.device.name << "): an invariant broke after step " << failure->stepsRun
                  << " of " << sequence.steps.size() << ".\nShortest sequence that still fails (" << shortest.size()
                  << " steps), which breaks:\n"
                  << broken << "As a scenario (appshell run FILE):\n"
                  << ScenarioWriter::write(sequence.setup, shortest)
                  << "Replay the whole sequence: RELIABILITY_SEED=" << seed << " appshell_tests --gtest_filter='*RandomEventOrder*'";
    return failure->stepsRun;
}

// One test for each device class, each checking kSeedsPerClass seeds of it
// (seed modulo the number of classes is the class).
class RandomEventOrderTest : public ::testing::TestWithParam<std::size_t> { };

TEST_P(RandomEventOrderTest, KeepsEveryInvariantAfterEveryStep)
{
    std::size_t const classes = SimulatedShell::deviceClasses().size();
    for (std::uint64_t k = 0; k < kSeedsPerClass && !::testing::Test::HasFailure(); ++k) {
        std::uint64_t const seed = GetParam() + classes * (k + 1);
        std::cerr << "seed " << seed << "\n";  // names the seed should a sanitizer stop the run
        checkSeed(seed, stepsPerSequence());
    }
}

std::string className(::testing::TestParamInfo<std::size_t> const& info)
{
    std::vector<SimulatedShell::DeviceClass> const classes = SimulatedShell::deviceClasses();
    std::string name;
    for (char c : classes[info.param].name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, RandomEventOrderTest, ::testing::Range<std::size_t>(0, SimulatedShell::deviceClasses().size()), className);

// More seeds, or one seed again, from the environment; skipped without either.
TEST(RandomEventOrderMore, SeedsFromTheEnvironment)
{
    auto const one = environmentNumber("RELIABILITY_SEED");
    auto const count = environmentNumber("RELIABILITY_SEEDS");
    if (!one && !count)
        GTEST_SKIP() << "set RELIABILITY_SEEDS (and RELIABILITY_FIRST_SEED) or RELIABILITY_SEED";
    std::size_t const steps = stepsPerSequence();
    if (one) {
        RandomSequence const sequence = RandomSequence::make(*one, steps, options());
        std::cout << ScenarioWriter::write(sequence.setup, sequence.steps);
        checkSeed(*one, steps);
        return;
    }
    std::uint64_t const first = environmentNumber("RELIABILITY_FIRST_SEED").value_or(1000);
    std::size_t sequences = 0;
    std::size_t checked = 0;
    SequenceCheck::Reach reach;
    for (std::uint64_t seed = first; seed < first + *count; ++seed) {
        std::cerr << "seed " << seed << "\n";  // names the seed should a sanitizer stop the run
        checked += checkSeed(seed, steps, &reach);
        ++sequences;
        if (::testing::Test::HasFailure())
            break;
    }
    std::cout << "randomized: " << sequences << " sequences, " << checked << " steps checked\n"
              << "states reached: " << reach.summary() << "\n";
}

} // namespace
