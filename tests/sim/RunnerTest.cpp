/*
 * Tests Runner, which runs a parsed scenario's directives in a process and writes what happens to
 * a Transcript. The fixture keeps the parsed scenario in a member and gathers the text transcript
 * in a string stream. Tests post tasks straight into the process's main queue. They check that
 * each directive runs only the tasks due by then, that settle drains the queue within its 24-hour
 * and step limits, and that the clock refuses to pass its limit.
 */
#include "sim/Runner.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIScreen.h"
#include "sim/ScenarioParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace std::chrono_literals;

class RunnerTest : public testing::Test {
protected:
    // Each call replaces the stored scenario and returns a reference to the member.
    sim::Scenario const& parse(std::string_view text)
    {
        auto result = ScenarioParser::parse(text, "t.scn");
        // A parse error is reported, but the test goes on with whatever scenario came back.
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        scenario_ = std::move(result.scenario);
        return scenario_;
    }

    // The lines of the transcript from the first one with `from` on.
    std::string transcriptFrom(std::string_view from) const
    {
        std::string const text = out_.str();
        auto const at = text.find(from);
        // rfind finds the newline before the match. When the match is on the first line, it
        // returns npos and npos + 1 wraps to 0. When from is absent, the whole text is returned.
        return at == std::string::npos ? text : text.substr(text.rfind('\n', at) + 1);
    }

    sim::Scenario scenario_;
    std::ostringstream out_;
    // Members are initialised in declaration order, so out_ exists before transcript_ is built on
    // it.
    Transcript transcript_ { out_, Transcript::Format::text };
};

TEST_F(RunnerTest, SetupReachesTheDeviceThePackageAndTheStandIns)
{
    // Setup directives only: there is no launch line, so the transcript stays empty.
    Runner runner(parse("device none 375x667 scale=3 version=6.1.3\n"
                        "image Default 320x480\n"
                        "info UILaunchImageFile Splash.png\n"
                        "scheme MyApp\n"
                        "video zone video off\n"
                        "video ready no\n"
                        "random 7\n"),
        PWKConfig {}, transcript_);
    ASSERT_TRUE(runner.run().ok());

    EXPECT_EQ(UIScreen::mainScreen()->bounds(), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(UIScreen::mainScreen()->scale(), 3);
    EXPECT_FALSE(UIDevice::currentDevice()->respondsToUserInterfaceIdiom());
    EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), "6.1.3");
    EXPECT_EQ(NSBundle::mainBundle()->imageSizeNamed("Default"), CGSizeMake(320, 480));
    EXPECT_EQ(NSBundle::mainBundle()->objectForInfoDictionaryKey("UILaunchImageFile"), "Splash.png");
    EXPECT_TRUE(UIApplication::sharedApplication()->canOpenURL(NSURL::URLWithString("myapp://x")));
    EXPECT_FALSE(RewardedVideo::sharedInstance()->setZone("video"));
    EXPECT_FALSE(RewardedVideo::sharedInstance()->videoReady());
    // A Random seeded with 7 gives the same first number as the process's random, which shows the
    // random directive reached it.
    Random seeded;
    seeded.seed(7);
    EXPECT_EQ(runner.process().random().next(), seeded.next());
    EXPECT_EQ(out_.str(), "") << "nothing is shown before launch";
}

TEST_F(RunnerTest, RunsWhatIsDueAfterEachDirectiveAndNothingLater)
{
    // Advances of 999ms and 1ms bring the clock to exactly 1s, where the delayed task is due.
    Runner runner(parse("launch\nadvance 999ms\nstate\nadvance 1ms\nstate\n"), PWKConfig {}, transcript_);
    MainQueue& queue = runner.process().mainQueue();
    queue.post([&] { runner.process().log().write("due at once"); });
    queue.post([&] {
        runner.process().log().write("due at 1s");
        // A task queued with no delay from inside the 1s task still runs at 1.000, before the
        // state line.
        queue.post([&] { runner.process().log().write("queued for the next turn"); });
    }, 1s);
    ASSERT_TRUE(runner.run().ok());

    std::string const shown = transcriptFrom("due at once");
    EXPECT_TRUE(shown.starts_with("0.000 log due at once\n")) << shown;
    auto const firstState = shown.find("0.999 state ");
    auto const late = shown.find("1.000 log due at 1s\n1.000 log queued for the next turn\n1.000 state ");
    EXPECT_NE(firstState, std::string::npos) << shown;
    EXPECT_NE(late, std::string::npos) << shown;
    EXPECT_LT(firstState, late);
}

TEST_F(RunnerTest, SettleRunsUntilNothingIsQueued)
{
    Runner runner(parse("launch\nsettle\nstate\n"), PWKConfig {}, transcript_);
    // settle moves the clock straight to the 90s task.
    runner.process().mainQueue().post([&] { runner.process().log().write("late"); }, 90s);
    ASSERT_TRUE(runner.run().ok());
    EXPECT_NE(out_.str().find("90.000 log late\n90.000 state "), std::string::npos) << out_.str();
}

TEST_F(RunnerTest, SettleThatDoesNotEndStopsTheRun)
{
    Runner runner(parse("launch\nsettle\nstate\n"), PWKConfig {}, transcript_);
    MainQueue& queue = runner.process().mainQueue();
    // tick posts itself again every second, so the queue never empties. Ticks at 1s to 86400s run
    // within the 24h limit, and the next one, due at 86401s, is past it.
    std::function<void()> tick = [&] { queue.post(tick, 1s); };
    queue.post(tick, 1s);

    auto const outcome = runner.run();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.error,
        "t.scn:2: settle did not end: the next task is due at 86401.000 s, past settle's limit of 24 h from 0.000 s; "
        "advance the clock to reach it");
    // There is no state line because the run stops at the failed settle.
    EXPECT_EQ(out_.str().find(" state "), std::string::npos) << "the run stops at the settle";
}

TEST_F(RunnerTest, SettleSaysWhyItDidNotEnd)
{
    using Post = std::function<void(MainQueue&)>;
    struct {
        char const* name;
        std::string scenario;
        Post post;
        char const* error;
    } const cases[] = {
        { "a task far away", "launch\nadvance 10s\nsettle\n",
            [](MainQueue& queue) { queue.post([] { }, 100'000s); },
            "t.scn:3: settle did not end: the next task is due at 100000.000 s, past settle's limit of 24 h from 10.000 s; "
            "advance the clock to reach it" },
        { "a task past the clock's limit", "launch\nsettle\n",
            [](MainQueue& queue) { queue.post([] { }, std::chrono::seconds(sim::kClockLimit) + 1ns); },
            "t.scn:2: settle did not end: the next task is due at 1000000000.000 s, past the clock's limit of "
            "1000000000.000 s" },
        { "tasks without end", "launch\nsettle\n",
            [](MainQueue& queue) {
                // The tick holds only a weak_ptr to itself, so there is no ownership cycle. Every
                // step posts it 100us later, so 100000 steps reach 10s, well before the 24h limit.
                auto tick = std::make_shared<std::function<void()>>();
                *tick = [&queue, weak = std::weak_ptr(tick)] { queue.post(*weak.lock(), 100us); };
                queue.post(*tick, 100us);
                queue.post([tick] { }, 48h);  // keeps the tick alive
            },
            "t.scn:2: settle did not end: after 100000 steps tasks are still queued (the next due at 10.000 s)" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        Transcript transcript(out, Transcript::Format::text);
        Runner runner(parse(c.scenario), PWKConfig {}, transcript);
        c.post(runner.process().mainQueue());
        auto const outcome = runner.run();
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(*outcome.error, c.error);
        // The reason is the error without its "t.scn:N: " prefix. In "t.scn:2: settle…", find(":
        // ", 6) gives 7, so the reason starts at index 9.
        EXPECT_EQ(outcome.reason, std::string(c.error).substr(std::string_view(c.error).find(": ", 6) + 2));
    }
}

TEST_F(RunnerTest, TheClockStopsAtItsLimit)
{
    // The advance lines reach 999,000,000 s; a task makes the settle go 50,000 s further.
    std::string text = "launch\n";
    // 999 advances of 1,000,000 s reach 999,000,000 s, and settle then runs on to the task at
    // 999,050,000 s.
    for (int i = 0; i < 999; ++i)
        text += "advance 1000000s\n";
    std::string const settled = text + "settle\nstate\n";
    {
        Runner runner(parse(settled + "advance 1000000s\nstate\n"), PWKConfig {}, transcript_);
        runner.process().mainQueue().post([] { }, 999'050'000s);
        auto const outcome = runner.run();
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(*outcome.error,
            "t.scn:1003: advance would take the clock past its limit of 1000000000.000 s (it stands at 999050000.000 s)");
        EXPECT_TRUE(out_.str().ends_with("999050000.000 state jsReady=false splashClosePending=false bannerShown=false "
                                         "bannerRequested=false mainSlotReady=false testSlotReady=false portrait=true/true "
                                         "appkey=c12f87fcbfe285c8e6946efa306968c5 launchImage=none\n"))
            << "the run stops before the advance";
    }
    {
        // Up to the limit itself is fine.
        std::ostringstream out;
        Transcript transcript(out, Transcript::Format::text);
        // 999,050,000 + 950,000 reaches exactly 1,000,000,000 s, which the clock allows.
        Runner runner(parse(settled + "advance 950000s\nstate\n"), PWKConfig {}, transcript);
        runner.process().mainQueue().post([] { }, 999'050'000s);
        ASSERT_TRUE(runner.run().ok());
        EXPECT_NE(out.str().find("1000000000.000 state "), std::string::npos);
    }
}

} // namespace
