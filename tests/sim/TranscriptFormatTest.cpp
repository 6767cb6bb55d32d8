#include "sim/Transcript.h"

#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(TranscriptFormatTest, NumbersAreShortestWithAtMostThreeDecimals)
{
    struct {
        double value;
        char const* text;
    } const cases[] = {
        { 27.5, "27.5" }, { 378.66666, "378.667" }, { -20, "-20" }, { 0, "0" }, { -0.0, "0" },
        { -0.0001, "0" }, { 0.0005, "0.001" }, { 320, "320" }, { 1e15, "1000000000000000" },
        { 2.25, "2.25" }, { 1.0 / 3, "0.333" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Transcript::formatNumber(c.value), c.text);
    }
}

TEST(TranscriptFormatTest, TimeIsInSecondsWithThreeDecimals)
{
    using namespace std::chrono_literals;
    struct {
        TimeDelta time;
        char const* text;
    } const cases[] = {
        { 0ns, "0.000" }, { 1500ms, "1.500" }, { 250ms, "0.250" }, { 3600s, "3600.000" },
        { 1ns, "0.000" }, { 999'500us, "1.000" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Transcript::formatTime(c.time), c.text);
    }
}

TEST(TranscriptFormatTest, WritesTextAndJsonLinesAtTheVirtualTime)
{
    Process process;
    process.mainQueue().advanceClock(std::chrono::milliseconds(1250));
    std::ostringstream text;
    std::ostringstream json;
    Transcript plain(text, Transcript::Format::text);
    Transcript structured(json, Transcript::Format::json);
    process.observers().add(&plain);
    process.observers().add(&structured);

    process.log().write("say \"hi\"");
    process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb7", 1, "true", false); });
    process.observers().notify([](ProcessObserver& o) { o.didLookUpImage("LaunchImage-568h", false); });
    process.observers().notify([](ProcessObserver& o) { o.didLoadAndShowSplashAd(); });
    process.observers().notify([](ProcessObserver& o) { o.didOpenURL(std::nullopt); });

    EXPECT_EQ(text.str(),
        "1.250 log say \"hi\"\n"
        "1.250 result cb7 1 \"true\"\n"
        "1.250 ad splash show LaunchImage-568h\n"
        "1.250 app open-url -\n");
    EXPECT_EQ(json.str(),
        "{\"time\":1.250,\"channel\":\"log\",\"text\":\"say \\\"hi\\\"\"}\n"
        "{\"time\":1.250,\"channel\":\"result\",\"text\":\"cb7 1 \\\"true\\\"\"}\n"
        "{\"time\":1.250,\"channel\":\"ad\",\"text\":\"splash show LaunchImage-568h\"}\n"
        "{\"time\":1.250,\"channel\":\"app\",\"text\":\"open-url -\"}\n");
    process.observers().remove(&plain);
    process.observers().remove(&structured);
}

TEST(TranscriptFormatTest, AResultThatKeepsItsCallbackIsFollowedByALineSayingSo)
{
    Process process;
    std::ostringstream text;
    Transcript plain(text, Transcript::Format::text);
    process.observers().add(&plain);
    process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb1", 1, "a", true); });
    process.observers().notify([](ProcessObserver& o) { o.didDeliverPluginResult("cb2", 1, "b", false); });
    EXPECT_EQ(text.str(),
        "0.000 result cb1 1 \"a\"\n"
        "0.000 container keep-callback cb1\n"
        "0.000 result cb2 1 \"b\"\n");
    process.observers().remove(&plain);
}

} // namespace
