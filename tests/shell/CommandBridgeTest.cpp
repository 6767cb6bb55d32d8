/*
 * Tests how commands the page puts on the web view's bridge reach the shell's command queue, and
 * what each action makes the shell do. BridgeEffects turns each observer callback into one text
 * line with a channel prefix, and mark/since slice out the lines written after a point, so one
 * command's effects can be compared exactly. Two paths are used. effectsOf encodes a command into
 * a batch, enqueues it, pokes the bridge and drains the main queue, so results delivered on a
 * later turn are included. executeNow calls the queue's execute directly and captures only what
 * happened before it returned.
 */
#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSClassRegistry.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/container/PWKBridgeBatch.h"
#include "platform/container/PWKPlugin.h"
#include "platform/container/PWKPluginResult.h"
#include "tests/shell/ShellFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using Lines = std::vector<std::string>;

// Everything the page's commands can make the shell do, one line per event, in
// the simulator transcript's words ("analytics event levelPad", "device orientation 3").
class BridgeEffects final : public ProcessObserver {
public:
    // Only ever appended to, so an index taken by mark() stays valid for since().
    Lines lines;
    // Called at each device orientation the shell sets, before it is reported.
    std::function<void()> onDeviceOrientation;

    std::size_t mark() const { return lines.size(); }
    // Copies the lines from index `mark` to the end; mark must come from mark() on this object.
    Lines since(std::size_t mark) const { return { lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end() }; }

    void didWriteLog(std::string_view line) override { add("log ", line); }
    void didReportFault(std::string_view what) override { add("fault ", what); }
    void didEvaluateScript(std::string_view script) override { add("js ", script); }
    void didDeliverPluginResult(std::string_view callbackId, int status, std::string_view message, bool keepCallback) override
    {
        add("result ", RecordingObserver::resultText(callbackId, status, message, keepCallback));
    }
    void didRecordEvent(std::string_view name) override { add("analytics event ", name); }
    void didBeginPageView(std::string_view name) override { add("analytics begin-view ", name); }
    void didEndPageView(std::string_view name) override { add("analytics end-view ", name); }
    // The hook runs before the line is added, so it sees the state at the moment the shell sets
    // the device orientation.
    void didSetDeviceOrientation(long orientation) override
    {
        if (onDeviceOrientation)
            onDeviceOrientation();
        add("device orientation ", std::to_string(orientation));
    }
    void didTurnInterface(long orientation) override { add("interface orientation ", std::to_string(orientation)); }
    // A missing URL is written as "-", as with openUrl on text that holds no URL.
    void didOpenURL(std::optional<std::string> const& url) override { add("app open-url ", url.value_or("-")); }
    void didCreateBannerView(std::string_view key) override { add("ad banner create ", key); }
    void didShowInterstitial(std::string_view key) override { add("ad interstitial show ", key); }
    void didShowRewardedVideo() override { add("ad video show", ""); }

private:
    void add(std::string_view channel, std::string_view text) { lines.push_back(std::string(channel) + std::string(text)); }
};

// Field order callback id, service, action, arguments matches the batch layout [CALLBACK, SERVICE,
// ACTION, ARGUMENTS]. By default there are no arguments, no callback id, and the shell's own
// service.
PWKInvokedCommand command(std::optional<std::string> action, nlohmann::json arguments = nlohmann::json::array(),
    std::optional<std::string> callbackId = std::nullopt, std::optional<std::string> service = "ownVirtualPlugin")
{
    return { std::move(callbackId), std::move(service), std::move(action), std::move(arguments) };
}

// A plug-in of another service: "ping" answers "pong".
struct PingPlugin final : PWKPlugin {
    // registerAction maps the action name to the member; the reply goes to the command's callback
    // id and reaches the page on a later turn.
    PingPlugin() { registerAction("ping", &PingPlugin::ping); }
    void ping(PWKInvokedCommand const& c) { commandDelegate()->sendPluginResult(PWKPluginResult::resultWithStatus(PWKCommandStatusOK, "pong"), c.callbackId); }
};

class CommandBridgeTest : public ShellFixture {
protected:
    CommandBridgeTest() { process.observers().add(&seen); }
    ~CommandBridgeTest() override { process.observers().remove(&seen); }

    // Runs what is due on the main queue until it has nothing left, which is when delivered
    // results and handed-back commands show up.
    static void runDue() { Process::current().mainQueue().runUntilIdle(); }

    // The page puts `batches` on the bridge and pokes it once; what falls due now runs.
    static void pageSendsBatches(std::vector<std::string> const& batches)
    {
        for (std::string const& batch : batches)
            webView()->pageEnqueueBridgeBatch(batch);
        // All batches are enqueued before a single poke, so the shell takes them off the bridge
        // together.
        webView()->pagePokeBridge();
        runDue();
    }
    static void pageSends(PWKInvokedCommand const& c) { pageSendsBatches({ PWKBridgeBatch::encode({ c }) }); }

    // What `c` does when the page sends it now, including results delivered on the next turn.
    Lines effectsOf(PWKInvokedCommand const& c)
    {
        std::size_t const mark = seen.mark();
        pageSends(c);
        return seen.since(mark);
    }

    // `execute` called directly: its answer, with the effects that happened before it returned.
    bool executeNow(PWKInvokedCommand const& c, Lines& before)
    {
        std::size_t const mark = seen.mark();
        // Nothing is drained here, so `before` holds only effects produced synchronously inside
        // execute.
        bool const answer = queue()->execute(c);
        before = seen.since(mark);
        return answer;
    }

    // Two letters: the controller's copy of the portrait flag, then the queue's copy; "TT" means
    // both say portrait.
    static std::string portraitCopies() { return std::string(controller()->isPortrait() ? "T" : "F") + (queue()->isPortrait() ? "T" : "F"); }

    BridgeEffects seen;
};

// ---- the service and the action

TEST_F(CommandBridgeTest, OnlyTheExactServiceNameIsHandledHereEverythingElseGoesToTheContainer)
{
    // The class is registered under the name the config entry uses, before launch reads the
    // config.
    NSClassRegistry::current().registerClass<PingPlugin>("PingPlugin");
    ShellSetup setup;
    setup.config.setPlugin({ "Ping", "PingPlugin", false });
    launch(setup);

    struct Case {
        char const* name;
        std::optional<std::string> service;
        std::optional<std::string> action;
        bool answer;
        Lines effects;  // before execute returns
    } const cases[] = {
        { "the service", "ownVirtualPlugin", "ready", true, { "log ready oc" } },
        { "other letter case", "OwnVirtualPlugin", "ready", false,
            { R"(log PWKCommandQueue: no plug-in for the service "OwnVirtualPlugin"; the command was dropped.)" } },
        { "lower case", "ownvirtualplugin", "ready", false,
            { R"(log PWKCommandQueue: no plug-in for the service "ownvirtualplugin"; the command was dropped.)" } },
        { "with a space", "ownVirtualPlugin ", "ready", false,
            { R"(log PWKCommandQueue: no plug-in for the service "ownVirtualPlugin "; the command was dropped.)" } },
        { "no service", std::nullopt, "ready", false, { "log PWKCommandQueue: dropped a command without a service." } },
        { "a plug-in's service", "Ping", "ping", true, {} },
        { "a plug-in's service, unknown action", "Ping", "ready", false,
            { R"(log PWKCommandQueue: the plug-in for the service "Ping" has no action "ready"; the command was dropped.)" } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on each row, so jsReady proves that only the exact service name ran "ready".
        flags().jsReady = false;
        Lines before;
        // The service match is exact: letter case and a trailing space both miss. Answers and log
        // lines differ for no service, an unknown service and a plug-in without the action.
        EXPECT_EQ(executeNow(command(c.action, nlohmann::json::array(), "cb1", c.service), before), c.answer);
        EXPECT_EQ(before, c.effects);
        EXPECT_EQ(flags().jsReady, c.service == "ownVirtualPlugin");
    }

    // Results from all rows are delivered now; only the ping row produces one, as "pong" with OK
    // status 1.
    std::size_t const mark = seen.mark();
    runDue();
    EXPECT_THAT(seen.since(mark), ElementsAre("result cb1 1 pong")) << "the plug-in's answer reaches the page";
}

// Names that differ from real actions only in case or spacing, the empty string, the service name
// and no action at all: execute answers true and nothing happens.
TEST_F(CommandBridgeTest, AnUnknownOrMissingActionDoesNothingAndAnswersTrue)
{
    launch();
    flags().splashClosePending = true;
    for (std::optional<std::string> action : std::initializer_list<std::optional<std::string>> {
             "Ready", "READY", "showad", "isPAD", "ready ", "", "unknown", "ownVirtualPlugin", std::nullopt }) {
        SCOPED_TRACE(action.value_or("(none)"));
        Lines before;
        EXPECT_TRUE(executeNow(command(action, nlohmann::json::array({ "http://example.com/" }), "cb1"), before));
        // Drains anything the direct call queued, so the bridge check below sees only its own
        // command.
        runDue();
        EXPECT_THAT(before, IsEmpty());
        EXPECT_THAT(effectsOf(command(action, nlohmann::json::array({ "x" }), "cb2")), IsEmpty());
    }
    EXPECT_FALSE(flags().jsReady);
    // The splash close stays pending, so none of these names behaved as "ready".
    EXPECT_TRUE(flags().splashClosePending);
    EXPECT_EQ(portraitCopies(), "TT");
}

// ---- what each action does, on a phone and on a tablet

struct EffectCase {
    char const* name;
    PWKInvokedCommand command;
    Lines onPhone;
    Lines onTablet;
};

// One row per behaviour. On a tablet "event" names get "Pad" appended, but view names do not.
// isPad answers only on a tablet. checkApp answers false for text that is not a URL. showWebPlayer
// shows no effect on either device.
std::vector<EffectCase> effectCases()
{
    nlohmann::json const none = nlohmann::json::array();
    return {
    { "event", command("event", { "level1" }), { "analytics event level1" }, { "analytics event level1Pad" } },
    { "event with more arguments", command("event", { "a b", 2 }), { "analytics event a b" }, { "analytics event a bPad" } },
    { "event, empty name", command("event", { "" }), { "analytics event " }, { "analytics event Pad" } },
    { "beginView", command("beginView", { "shop" }), { "analytics begin-view shop" }, { "analytics begin-view shop" } },
    { "endView", command("endView", { "shopPad" }), { "analytics end-view shopPad" }, { "analytics end-view shopPad" } },
    { "openUrl", command("openUrl", { "https://example.com/a?b=1" }),
        { "log https://example.com/a?b=1", "app open-url https://example.com/a?b=1" },
        { "log https://example.com/a?b=1", "app open-url https://example.com/a?b=1" } },
    { "openUrl, no URL in the text", command("openUrl", { "not a url" }),
        { "log not a url", "app open-url -" }, { "log not a url", "app open-url -" } },
    { "checkApp, http", command("checkApp", { "http://example.com/" }, "cb7"), { "result cb7 1 true" }, { "result cb7 1 true" } },
    { "checkApp, a scheme nobody handles", command("checkApp", { "weixin://" }, "cb7"), { "result cb7 1 false" }, { "result cb7 1 false" } },
    { "checkApp, an installed scheme", command("checkApp", { "Game://open" }, "cb7"), { "result cb7 1 true" }, { "result cb7 1 true" } },
    { "checkApp, no URL in the text", command("checkApp", { "http://a b" }, "cb7"), { "result cb7 1 false" }, { "result cb7 1 false" } },
    { "isPad", command("isPad", none, "cb8"), {}, { "result cb8 1 true" } },
    { "isPad without a callback id", command("isPad"), {},
        { "log PWKCommandDelegate: dropped a plug-in result with no callback id." } },
    { "bannerCheck", command("bannerCheck"), { "js window.bannerCallback(false)" }, { "js window.bannerCallback(false)" } },
    { "showWebPlayer", command("showWebPlayer", { "movie.mp4" }, "cb9"), {}, {} },
    };
}

// A device column of the table: the device, and the column of effects it gives.
struct DeviceColumn {
    char const* name;
    ShellSetup device;
    // A pointer to data member selects the onPhone or onTablet column of each EffectCase.
    Lines EffectCase::*effects;
};

class EachActionTest : public CommandBridgeTest, public ::testing::WithParamInterface<DeviceColumn> { };

TEST_P(EachActionTest, DoesWhatTheDevicesColumnSays)
{
    launch(GetParam().device);
    UIApplication::sharedApplication()->installURLScheme("game");
    for (EffectCase const& c : effectCases()) {
        SCOPED_TRACE(c.name);
        // Each row goes through the bridge in the same launched process, one after another.
        EXPECT_EQ(effectsOf(c.command), c.*GetParam().effects);
    }
}

// The name generator gives each instantiation a readable suffix, "phone" or "tablet".
INSTANTIATE_TEST_SUITE_P(CommandBridge, EachActionTest,
    ::testing::Values(DeviceColumn { "phone", ShellSetup::phone(), &EffectCase::onPhone },
        DeviceColumn { "tablet", ShellSetup::tablet(), &EffectCase::onTablet }),
    [](::testing::TestParamInfo<DeviceColumn> const& column) { return std::string(column.param.name); });

// A missing or non-text first argument gives one log line and nothing else
// ("checkApp" answers "false").
TEST_F(CommandBridgeTest, AMissingOrNonTextFirstArgumentIsLoggedAndDropped)
{
    launch();
    // Covers no argument, null, a number, a non-text first argument followed by text, an array and
    // an object.
    nlohmann::json const badArguments[] = {
        nlohmann::json::array(),
        nlohmann::json::parse("[null]"),
        nlohmann::json::parse("[7]"),
        nlohmann::json::parse("[true, \"second is text\"]"),
        nlohmann::json::parse(R"([["http://example.com/"]])"),
        nlohmann::json::parse(R"([{"url":"http://example.com/"}])"),
    };
    for (char const* action : { "openUrl", "event", "beginView", "endView", "checkApp" }) {
        for (nlohmann::json const& arguments : badArguments) {
            SCOPED_TRACE(std::string(action) + " " + arguments.dump());
            Lines expected { std::string("log ") + action + ": missing text argument" };
            if (std::string_view(action) == "checkApp")
                expected.push_back("result cb3 1 false");
            Lines before;
            // Even with bad arguments, execute answers true. The log line comes before it returns,
            // while checkApp's false comes on a later turn.
            EXPECT_TRUE(executeNow(command(action, arguments, "cb3"), before));
            EXPECT_EQ(before, Lines { expected.front() });
            runDue();
            EXPECT_EQ(effectsOf(command(action, arguments, "cb3")), expected) << "through the bridge";
        }
    }
    // None of the rejected commands reached analytics or raised a process fault.
    EXPECT_TRUE(UsageAnalytics::record().events.empty());
    EXPECT_TRUE(process.faults().empty());
}

// bannerCheck evaluates its script synchronously with the current bannerShown, once per call,
// while checkApp's result waits for the queue.
TEST_F(CommandBridgeTest, ScriptAnswersAreEvaluatedBeforeExecuteReturnsResultsOnALaterTurn)
{
    launch();
    Lines before;
    EXPECT_TRUE(executeNow(command("bannerCheck"), before));
    EXPECT_THAT(before, ElementsAre("js window.bannerCallback(false)"));

    flags().bannerShown = true;
    EXPECT_TRUE(executeNow(command("bannerCheck"), before));
    EXPECT_THAT(before, ElementsAre("js window.bannerCallback(true)")) << "exactly one callback";

    // A callback id with punctuation is passed back unchanged.
    EXPECT_TRUE(executeNow(command("checkApp", { "https://example.com/" }, "cb.1:x-y_z"), before));
    EXPECT_THAT(before, IsEmpty());
    std::size_t const mark = seen.mark();
    runDue();
    EXPECT_THAT(seen.since(mark), ElementsAre("result cb.1:x-y_z 1 true")) << "to the callback id as the command carries it";
}

// A command the page hands back while a result reaches it runs in the shell's queue too.
TEST_F(CommandBridgeTest, CommandsHandedBackWhileAResultIsDeliveredReachTheShell)
{
    launch();
    // The batch waits on the bridge until delivering checkApp's result to the page hands it back;
    // the result line comes first, then the handed-back event.
    webView()->pageEnqueueBridgeBatch(PWKBridgeBatch::encode({ command("event", { "handed-back" }) }));
    std::size_t const mark = seen.mark();
    EXPECT_TRUE(queue()->execute(command("checkApp", { "http://example.com/" }, "cb2")));
    runDue();
    EXPECT_THAT(seen.since(mark), ElementsAre("result cb2 1 true", "analytics event handed-back"));
}

// So does one the page hands back while an opened URL reaches it.
TEST_F(CommandBridgeTest, CommandsHandedBackWhileAnOpenedURLArrivesReachTheShell)
{
    launch();
    pageLoaded();
    // On a phone isPad answers nothing, so only the event and checkApp's later result appear.
    // waitingCount 0 shows nothing was left queued.
    webView()->pageEnqueueBridgeBatch(PWKBridgeBatch::encode({ command("isPad", nlohmann::json::array(), "cb1"),
        command("event", { "from-open-url" }), command("checkApp", { "http://example.com/" }, "cb2") }));
    std::size_t const mark = seen.mark();
    // Delivering the opened URL to the loaded page is what makes the page hand the waiting batch
    // back.
    UIApplication::sharedApplication()->receiveOpenURL(NSURL::URLWithString("app://open"));
    runDue();
    EXPECT_THAT(seen.since(mark), ElementsAre("analytics event from-open-url", "result cb2 1 true"));
    EXPECT_EQ(queue()->waitingCount(), 0U);
}

// ---- portrait mode

TEST_F(CommandBridgeTest, ToPortraitAtStartWritesNothing)
{
    launch();
    // The shell starts in portrait, so toPortrait and check find nothing to change.
    EXPECT_THAT(effectsOf(command("toPortrait")), IsEmpty());
    EXPECT_THAT(effectsOf(command("check")), IsEmpty()) << "check in portrait mode";
    EXPECT_EQ(portraitCopies(), "TT");
    EXPECT_EQ(UIApplication::sharedApplication()->interfaceOrientation(), UIInterfaceOrientationPortrait);
}

TEST_F(CommandBridgeTest, LandscapeAndBackWriteBothCopiesThenTheDeviceOrientation)
{
    launch();
    std::vector<std::string> copiesAtEachWrite;
    // Samples both portrait copies each time the shell sets the device orientation.
    seen.onDeviceOrientation = [&] { copiesAtEachWrite.push_back(portraitCopies()); };

    // Device and interface orientation 3 are reported in that order. The mask 8 is 1 << 3,
    // allowing interface orientation 3 alone.
    EXPECT_THAT(effectsOf(command("toLandscape")), ElementsAre("device orientation 3", "interface orientation 3"));
    EXPECT_EQ(portraitCopies(), "FF");
    EXPECT_EQ(controller()->supportedInterfaceOrientations(), 8UL);
    EXPECT_THAT(effectsOf(command("toLandscape")), IsEmpty()) << "already in landscape";

    // In landscape, check sets the device orientation again on every call; in portrait it does
    // nothing.
    EXPECT_THAT(effectsOf(command("check")), ElementsAre("device orientation 3")) << "the interface is there already";
    EXPECT_THAT(effectsOf(command("check")), ElementsAre("device orientation 3")) << "every time";
    EXPECT_EQ(portraitCopies(), "FF");

    EXPECT_THAT(effectsOf(command("toPortrait")), ElementsAre("device orientation 1", "interface orientation 1"));
    EXPECT_EQ(portraitCopies(), "TT");
    EXPECT_THAT(effectsOf(command("check")), IsEmpty());

    // Four device writes: toLandscape, two checks and toPortrait. Each already sees both copies
    // updated, so the flags are set before the device turns.
    EXPECT_THAT(copiesAtEachWrite, ElementsAre("FF", "FF", "FF", "TT")) << "both copies are written before the device turns";
    EXPECT_TRUE(process.faults().empty());
}

TEST_F(CommandBridgeTest, CheckInLandscapeSetsTheDeviceOrientationAgainAfterTheUserTurnedIt)
{
    launch();
    pageSends(command("toLandscape"));
    // The user turns the device to portrait, but the interface stays landscape because the mask
    // allows only orientation 3; check then sets device orientation 3 again.
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationPortrait);
    EXPECT_EQ(UIApplication::sharedApplication()->interfaceOrientation(), UIInterfaceOrientationLandscapeRight)
        << "landscape mode allows no portrait";
    EXPECT_THAT(effectsOf(command("check")), ElementsAre("device orientation 3"));
    EXPECT_EQ(UIDevice::currentDevice()->orientation(), 3);
}

// ---- ready and the splash hand-over

TEST_F(CommandBridgeTest, ReadyTwiceClosesAPendingSplashOnce)
{
    launch();
    flags().splashClosePending = true;
    // A pending close is done once at "ready" and the flag cleared; later "ready" commands only
    // log.
    EXPECT_THAT(effectsOf(command("ready")), ElementsAre("log ready oc", "js window.closeSplash();"));
    EXPECT_TRUE(flags().jsReady);
    EXPECT_FALSE(flags().splashClosePending);
    EXPECT_THAT(effectsOf(command("ready")), ElementsAre("log ready oc"));
    EXPECT_TRUE(flags().jsReady);
}

TEST_F(CommandBridgeTest, ReadyWithNothingPendingEvaluatesNothing)
{
    launch();
    EXPECT_THAT(effectsOf(command("ready")), ElementsAre("log ready oc"));
    EXPECT_THAT(effectsOf(command("ready", { "ignored" }, "cb1")), ElementsAre("log ready oc"));
}

TEST_F(CommandBridgeTest, SplashClosedBeforeReadyIsClosedOnceAtReady)
{
    launch();
    // Splash callbacks that arrive before the page is ready leave the close pending instead of
    // evaluating it.
    auto const splash = SplashAd::lastLoaded();
    ASSERT_TRUE(splash);
    splash->reportFailed(": no fill");
    splash->reportPresented();
    splash->reportClosed();
    EXPECT_TRUE(flags().splashClosePending);

    std::size_t const mark = seen.mark();
    pageSends(command("ready"));
    pageSends(command("ready"));
    EXPECT_THAT(seen.since(mark), ElementsAre("log ready oc", "js window.closeSplash();", "log ready oc"));
}

TEST_F(CommandBridgeTest, AfterReadyEveryCloseEvaluatesAgain)
{
    launch();
    auto const splash = SplashAd::lastLoaded();
    ASSERT_TRUE(splash);
    // A failure before "ready" leaves the close pending; "ready" consumes it. After that, each
    // present or close callback logs and evaluates closeSplash directly, so it appears twice.
    splash->reportFailed(": no network");  // before "ready": pending
    pageSends(command("ready"));
    std::size_t const mark = seen.mark();
    splash->reportPresented();
    splash->reportClosed();
    EXPECT_THAT(seen.since(mark),
        ElementsAre("log 0 AppDelegate::splashAdDidPresent", "log ok sp", "log close sp", "js window.closeSplash();",
            "log 4 AppDelegate::splashAdDidClose", "log ok sp", "log close sp", "js window.closeSplash();"));
    EXPECT_FALSE(flags().splashClosePending);
}

TEST_F(CommandBridgeTest, OnATabletReadyNeverEvaluates)
{
    // No splash is loaded on a tablet, so a close never becomes pending and "ready" has nothing to
    // evaluate.
    launch(ShellSetup::tablet());
    EXPECT_FALSE(SplashAd::lastLoaded());
    EXPECT_THAT(effectsOf(command("ready")), ElementsAre("log ready oc"));
    EXPECT_THAT(effectsOf(command("ready")), ElementsAre("log ready oc"));
    EXPECT_FALSE(flags().splashClosePending);
}

// ---- rewarded video

// What "showUad" and "showAd" do, each in a fresh process on a phone whose main slot is ready.
struct VideoCase {
    char const* name;
    bool zoneOn;
    bool videoReady;
};

TEST_F(CommandBridgeTest, ShowUadShowsAVideoOrActsAsShowAd)
{
    // Each call uses its own process and recorder, added after launch so startup lines are
    // excluded. The video zone is selected only for showUad with the zone on.
    auto const effectsInFreshProcess = [this](VideoCase const& c, char const* action) {
        Process fresh;
        BridgeEffects freshSeen;
        launch();
        auto const video = RewardedVideo::sharedInstance();
        video->setZoneAvailable("video", c.zoneOn);
        video->setCanShow(c.videoReady);
        flags().mainSlotReady = true;
        fresh.observers().add(&freshSeen);
        pageSends(command(action));
        fresh.observers().remove(&freshSeen);
        EXPECT_EQ(video->selectedZone().value_or("-"), std::string_view(action) == "showUad" && c.zoneOn ? "video" : "-");
        return freshSeen.lines;
    };

    VideoCase const cases[] = {
        { "zone on, video ready", true, true },
        { "zone off", false, true },
        { "no video ready", true, false },
        { "neither", false, false },
    };
    for (VideoCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // With the zone on and a video ready, showUad shows only the video. Otherwise its lines
        // equal showAd's in an identical process, which asks the main slot.
        Lines const uad = effectsInFreshProcess(c, "showUad");
        if (c.zoneOn && c.videoReady)
            EXPECT_THAT(uad, ElementsAre("ad video show"));
        else {
            EXPECT_EQ(uad, effectsInFreshProcess(c, "showAd"));
            EXPECT_THAT(uad, Contains("log request cp")) << "the main slot was asked";
            EXPECT_THAT(uad, Not(Contains("ad video show")));
        }
    }
}

// ---- malformed batches

TEST_F(CommandBridgeTest, MalformedPartsAreDroppedAndTheGoodCommandsAroundThemRun)
{
    launch();
    std::size_t const mark = seen.mark();
    // Command indices start at 0. The first batch mixes good and bad commands. A non-JSON batch,
    // an object batch, 100001 levels of nesting (past the 64-level limit) and an empty string are
    // each rejected whole. The last batch holds commands whose arguments are missing or null.
    pageSendsBatches({
        R"([[null,"ownVirtualPlugin","event",["first"]],)"
        R"( "showAd",)"
        R"( [null,"ownVirtualPlugin","beginView"],)"
        R"( [null,"ownVirtualPlugin",7,[]],)"
        R"( [null,"ownVirtualPlugin","event",{"0":"x"}],)"
        R"( [null,"ownVirtualPlugin","event",["second"]]])",
        "this is no JSON",
        R"({"service":"ownVirtualPlugin","action":"ready"})",
        "[" + std::string(100000, '[') + std::string(100000, ']') + "]",
        "",
        R"([[null,"ownVirtualPlugin","event",[]], ["cb1","ownVirtualPlugin","checkApp",[null]], [null,"ownVirtualPlugin","event",["third"]]])",
    });
    using ::testing::StartsWith;
    // All batches are decoded before any command runs, so every decoding log comes first;
    // checkApp's false result then arrives after the commands that follow it.
    std::vector<::testing::Matcher<std::string>> const expected {
        // Each batch is decoded as it is taken off the bridge...
        "log PWKCommandQueue: command 1: a string, not an array [CALLBACK, SERVICE, ACTION, ARGUMENTS]",
        "log PWKCommandQueue: command 2: 3 fields, not 4 [CALLBACK, SERVICE, ACTION, ARGUMENTS]",
        "log PWKCommandQueue: command 3: the action is a number, not a string or null",
        "log PWKCommandQueue: command 4: the arguments are an object, not an array",
        StartsWith("log PWKCommandQueue: batch: not JSON: "),
        "log PWKCommandQueue: batch: an object, not an array of commands",
        "log PWKCommandQueue: command 0: nested deeper than 64 levels",
        StartsWith("log PWKCommandQueue: batch: not JSON: "),
        // ...then the good commands run, in order.
        "analytics event first",
        "analytics event second",
        "log event: missing text argument",
        "log checkApp: missing text argument",
        "analytics event third",
        "result cb1 1 false",
    };
    EXPECT_THAT(seen.since(mark), ElementsAreArray(expected));
    // The object batch named "ready" but was rejected, so the page never became ready.
    EXPECT_FALSE(flags().jsReady);
    EXPECT_TRUE(process.faults().empty());
}

} // namespace
