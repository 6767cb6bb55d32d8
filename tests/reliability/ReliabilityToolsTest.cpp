// Tests of the randomized test's own tools: the shrinking of a failing
// sequence, the step driver's passing of time, which must be the simulator's,
// and the scenario that a failure prints, which must read back in the
// simulator's language as the very setup and steps that ran.

#include "sim/DirectiveWriter.h"
#include "sim/LaunchedShell.h"
#include "sim/ScenarioConfig.h"
#include "sim/ScenarioParser.h"
#include "sim/ShellSetup.h"
#include "tests/reliability/RandomSequence.h"
#include "tests/reliability/ScenarioWriter.h"
#include "tests/reliability/ShortestFailing.h"
#include "tests/reliability/StepDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <variant>

namespace {

// The cases show that the result keeps the steps' relative order and repeats. It is empty when the
// failure holds with no steps at all.
TEST(ShortestFailing, KeepsOnlyTheStepsThatTheFailureNeeds)
{
    struct Case {
        char const* name;
        std::vector<int> steps;
        // True while a candidate list still fails.
        std::function<bool(std::vector<int> const&)> fails;
        std::vector<int> expected;
    } const cases[] = {
        { "one step", { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
            [](std::vector<int> const& s) { return std::count(s.begin(), s.end(), 7) > 0; }, { 7 } },
        { "two steps in order", { 5, 1, 9, 2, 9, 3, 4, 6 },
            [](std::vector<int> const& s) {
                // Fails only when a 4 comes somewhere after a 2.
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

// `settle` and `advance` in a sequence stop where the simulator's run stops,
// with its words, and move the clock no further.
TEST(StepDriver, PassesTimeAsTheSimulatorDoes)
{
    using namespace std::chrono_literals;
    namespace d = sim::directive;
    // `post` queues tasks before the step. `stop` is the expected message, or none when the step
    // runs to its end. `clock` is where the queue's clock must stand afterwards.
    struct Case {
        char const* name;
        std::function<void(MainQueue&)> post;
        sim::DirectiveBody step;
        std::optional<std::string> stop;
        TimeDelta clock;
    } const cases[] = {
        { "a settle that ends", [](MainQueue& queue) { queue.post([] { }, 90s); }, d::Settle {}, std::nullopt, 90s },
        { "a task past settle's limit", [](MainQueue& queue) { queue.post([] { }, 100'000s); }, d::Settle {},
            "settle did not end: the next task is due at 100000.000 s, past settle's limit of 24 h from 0.000 s; "
            "advance the clock to reach it",
            0s },
        { "tasks without end",
            [](MainQueue& queue) {
                // The tick holds only a weak pointer to its own function and posts a copy of it on
                // each run, so it reposts every 100 µs. 100000 steps × 100 µs = 10 s, the clock
                // the case expects.
                auto tick = std::make_shared<std::function<void()>>();
                *tick = [&queue, weak = std::weak_ptr(tick)] { queue.post(*weak.lock(), 100us); };
                queue.post(*tick, 100us);
                queue.post([tick] { }, 48h);  // keeps the tick alive
            },
            d::Settle {}, "settle did not end: after 100000 steps tasks are still queued (the next due at 10.000 s)", 10s },
        { "an advance past the clock's limit",
            [](MainQueue& queue) { queue.advanceClock(std::chrono::seconds(sim::kClockLimit) - 1s); }, d::Advance { 2s },
            "advance would take the clock past its limit of 1000000000.000 s (it stands at 999999999.000 s)",
            std::chrono::seconds(sim::kClockLimit) - 1s },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh shell for each case, so each clock starts at 0.
        LaunchedShell shell(ShellSetup::phone());
        MainQueue& queue = shell.process().mainQueue();
        c.post(queue);
        // `apply` answers no message when the step completed.
        EXPECT_EQ(StepDriver::apply(shell, c.step), c.stop);
        EXPECT_EQ(queue.now(), c.clock);
    }
}

// The lines of `directives` from `from` to `to`, as the writer writes them.
std::vector<std::string> lines(std::vector<sim::Directive>::const_iterator from, std::vector<sim::Directive>::const_iterator to)
{
    // Compares directives by the text the writer gives them rather than by structure.
    std::vector<std::string> written;
    for (auto it = from; it != to; ++it)
        written.push_back(sim::DirectiveWriter::line(it->body));
    return written;
}

std::vector<std::string> lines(std::vector<sim::DirectiveBody> const& directives)
{
    std::vector<std::string> written;
    for (sim::DirectiveBody const& directive : directives)
        written.push_back(sim::DirectiveWriter::line(directive));
    return written;
}

// Reads `text` back: the setup directives, the configuration they build and the steps.
void expectReadsBack(std::string const& text, SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps)
{
    ScenarioParser::Result const parsed = ScenarioParser::parse(text, "random.scn");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front() << "\n" << text;
    auto const& directives = parsed.scenario.directives;
    // Directives before `launch` are the setup; those after it are the steps.
    auto const launch = std::find_if(directives.begin(), directives.end(),
        [](sim::Directive const& d) { return std::holds_alternative<sim::directive::Launch>(d.body); });
    ASSERT_NE(launch, directives.end());
    EXPECT_EQ(lines(directives.begin(), launch), lines(ScenarioWriter::setupDirectives(setup.shellSetup())));
    // The configuration is rebuilt from the parsed scenario, so preferences and plugin lists are
    // checked as values, not as lines.
    PWKConfig const config = ScenarioConfig::build(parsed.scenario, nullptr).config;
    EXPECT_EQ(config.preferences, setup.config.preferences);
    EXPECT_EQ(config.plugins, setup.config.plugins);
    EXPECT_EQ(lines(launch + 1, directives.end()), lines(steps));
}

TEST(ScenarioWriter, WritesRandomSequencesThatTheSimulatorReadsBackUnchanged)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Default options, so view unloads and loads are among the steps written.
        RandomSequence const sequence = RandomSequence::make(seed, 120);
        expectReadsBack(ScenarioWriter::write(sequence.setup, sequence.steps), sequence.setup, sequence.steps);
    }
}

// Values with `#` in every place a line carries one: each is written `\#`, so
// none begins a comment, and the simulator reads the very values back.
TEST(ScenarioWriter, WritesEveryHashSoThatItReadsBack)
{
    namespace d = sim::directive;
    SimulatedShell::Setup setup = SimulatedShell::Setup::of(SimulatedShell::phone(), SimulatedShell::configWithLaunchImage());
    // A `#` in a preference value, a preference name and a whole value.
    setup.config.setPreference("FadeSplashScreenDuration", "2 #x");
    setup.config.setPreference("#name", "#");
    d::PageExec exec;
    exec.service = "ownVirtualPlugin";
    exec.action = "event";
    // In the JSON text `a\\#b` is a backslash followed by `#`, which the writer must keep apart
    // from its own `\#` escape.
    exec.arguments = R"(["level #2", "#", "a\\#b"])";
    exec.callbackId = "#cb";
    std::vector<sim::DirectiveBody> const steps {
        exec,
        d::PageBridge { "[[null, \"ownVirtualPlugin\", \"event\", [\" #\"]]] #" },
        d::SdkSplash { d::SdkSplash::Event::failed, "no fill #3" },
        d::SdkInterstitialStatus { sim::SlotKeyName { sim::SlotKeyName::Kind::literal, "#key" }, 1 },
        d::AppOpenUrl { "https://x.test/#top" },
    };
    std::string const text = ScenarioWriter::write(setup, steps);
    expectReadsBack(text, setup, steps);

    ScenarioParser::Result const parsed = ScenarioParser::parse(text, "hash.scn");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    auto const& read = parsed.scenario.directives;
    ASSERT_GE(read.size(), steps.size());
    // The steps are the last directives, after the setup and `launch`.
    auto const first = read.end() - static_cast<std::ptrdiff_t>(steps.size());
    // `std::get` throws if the directive read back is of another kind, failing the test.
    auto const& readExec = std::get<d::PageExec>(first[0].body);
    EXPECT_EQ(readExec.arguments, exec.arguments);
    EXPECT_EQ(readExec.callbackId, "#cb");
    EXPECT_EQ(std::get<d::PageBridge>(first[1].body).text, "[[null, \"ownVirtualPlugin\", \"event\", [\" #\"]]] #");
    EXPECT_EQ(std::get<d::SdkSplash>(first[2].body).failure, "no fill #3");
    EXPECT_EQ(std::get<d::SdkInterstitialStatus>(first[3].body).key->literal, "#key");
    EXPECT_EQ(std::get<d::AppOpenUrl>(first[4].body).url, "https://x.test/#top");
}

} // namespace
