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
    sim::Scenario const& parse(std::string_view text)
    {
        auto result = ScenarioParser::parse(text, "t.scn");
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        scenario_ = std::move(result.scenario);
        return scenario_;
    }

    // The lines of the transcript from the first one with `from` on.
    std::string transcriptFrom(std::string_view from) const
    {
        std::string const text = out_.str();
        auto const at = text.find(from);
        return at == std::string::npos ? text : text.substr(text.rfind('\n', at) + 1);
    }

    sim::Scenario scenario_;
    std::ostringstream out_;
    Transcript transcript_ { out_, Transcript::Format::text };
};

TEST_F(RunnerTest, SetupReachesTheDeviceThePackageAndTheStandIns)
{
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
    Random seeded;
    seeded.seed(7);
    EXPECT_EQ(runner.process().random().next(), seeded.next());
    EXPECT_EQ(out_.str(), "") << "nothing is shown before launch";
}

TEST_F(RunnerTest, RunsWhatIsDueAfterEachDirectiveAndNothingLater)
{
    Runner runner(parse("launch\nadvance 999ms\nstate\nadvance 1ms\nstate\n"), PWKConfig {}, transcript_);
    MainQueue& queue = runner.process().mainQueue();
    queue.post([&] { runner.process().log().write("due at once"); });
    queue.post([&] {
        runner.process().log().write("due at 1s");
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
    runner.process().mainQueue().post([&] { runner.process().log().write("late"); }, 90s);
    ASSERT_TRUE(runner.run().ok());
    EXPECT_NE(out_.str().find("90.000 log late\n90.000 state "), std::string::npos) << out_.str();
}

TEST_F(RunnerTest, SettleThatDoesNotEndStopsTheRun)
{
    Runner runner(parse("launch\nsettle\nstate\n"), PWKConfig {}, transcript_);
    MainQueue& queue = runner.process().mainQueue();
    std::function<void()> tick = [&] { queue.post(tick, 1s); };
    queue.post(tick, 1s);

    auto const outcome = runner.run();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.error, "t.scn:2: settle did not end");
    EXPECT_EQ(out_.str().find(" state "), std::string::npos) << "the run stops at the settle";
}

} // namespace
