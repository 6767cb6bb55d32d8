/*
 * Drives PWKViewController in a fresh Process through what a page and a plug-in can do: view
 * loading, plug-in creation per service, bridge batches that the command queue turns into plug-in
 * calls, results delivered on a later main-queue turn, callback-id checks, opened-URL hand-over
 * and page-load notifications. EchoPlugin answers "echo", re-enqueues from "again" and records its
 * starts and opened URLs; NotingQueue records each action before the base queue runs it. Container
 * registers EchoPlugin, configures three services, shows the controller in a key window and
 * attaches a RecordingObserver whose lines each test compares.
 */
#include "platform/Foundation/NSClassRegistry.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSURL.h"
#include "platform/Foundation/NSURLCache.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKBridgeBatch.h"
#include "platform/container/PWKCommandDelegate.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/container/PWKPlugin.h"
#include "platform/container/PWKPluginResult.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

// Answers "echo" with its first argument; "again" puts one more echo on the bridge and pokes.
struct EchoPlugin final : PWKPlugin {
    EchoPlugin()
    {
        registerAction("echo", &EchoPlugin::echo);
        registerAction("again", &EchoPlugin::again);
    }
    // attachedAtStart shows whether the view controller and command delegate were already set when
    // this ran; the lookup test expects both, and one start per plug-in.
    void pluginInitialize() override
    {
        ++starts;
        attachedAtStart = viewController() && commandDelegate();
    }
    void handleOpenURL(std::shared_ptr<NSURL> const& url) override { openedURLs.push_back(url->absoluteString()); }

    void echo(PWKInvokedCommand const& command)
    {
        // When argumentAsString(0) gives no value, the reply carries an empty message; the result
        // is addressed to the command's callback id.
        commandDelegate()->sendPluginResult(PWKPluginResult::resultWithStatus(PWKCommandStatusOK, command.argumentAsString(0).value_or("")),
            command.callbackId);
    }
    void again(PWKInvokedCommand const&)
    {
        // Enqueued and poked while a command is running; the test expecting "echo", "again",
        // "echo" shows the poke only adds to the waiting commands, so the new echo runs after this
        // call returns.
        viewController()->webView()->pageEnqueueBridgeBatch(R"([["cb-again","Echo","echo",["again"]]])");
        viewController()->webView()->pagePokeBridge();
        NSLog("again done");
    }

    int starts = 0;
    bool attachedAtStart = false;
    std::vector<std::string> openedURLs;
};

// A queue that notes the actions it is asked to execute.
struct NotingQueue final : PWKCommandQueue {
    using PWKCommandQueue::PWKCommandQueue;
    bool execute(PWKInvokedCommand const& command) override
    {
        // An absent action is recorded as "-"; the base class then runs the command and its return
        // value is passed on.
        actions.push_back(command.action.value_or("-"));
        return PWKCommandQueue::execute(command);
    }
    std::vector<std::string> actions;
};

// A fresh process whose container view controller is the root of a key window,
// configured with the services "Echo" (made at first use), "Loader" (made at
// view load) and "Broken" (whose class does not exist).
struct Container {
    Container()
    {
        NSClassRegistry::current().registerClass<EchoPlugin>("EchoPlugin");
        // The process-wide PWKConfig is filled before the controller is made and shown, so the
        // view load can use the start page, the preference and the onload plug-in "Loader".
        PWKConfig& config = process.global<PWKConfig>();
        config.startPage = "start.html";
        config.setPreference("AllowInlineMediaPlayback", "true");
        config.setPlugin({ "Echo", "EchoPlugin", false });
        config.setPlugin({ "Loader", "EchoPlugin", true });
        config.setPlugin({ "Broken", "NoSuchPlugin", false });
        controller = alloc_init<PWKViewController>();
        window = UIWindow::initWithFrame(UIScreen::mainScreen()->bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        // Events from before this call are not in events.lines.
        process.observers().add(&events);
    }
    // The destructor body runs before the members are destroyed, so the observer is removed while
    // process and events are still alive.
    ~Container() { process.observers().remove(&events); }

    // Gives null when the service has no plug-in or its object is not an EchoPlugin.
    std::shared_ptr<EchoPlugin> echo() { return std::dynamic_pointer_cast<EchoPlugin>(controller->getCommandInstance("Echo")); }
    void pageSends(std::string batch)
    {
        controller->webView()->pageEnqueueBridgeBatch(std::move(batch));
        controller->webView()->pagePokeBridge();
    }

    Process process;
    RecordingObserver events;
    std::shared_ptr<PWKViewController> controller;
    std::shared_ptr<UIWindow> window;
};

TEST(Container, ViewLoadMakesTheWebViewAndStartPlugins)
{
    Container c;
    // Calling view() gives the root view; the web view must be its back-most subview, fill its
    // bounds, take inline playback from the preference and request the start page through the
    // shared URL cache.
    std::shared_ptr<UIView> root = c.controller->view();
    ASSERT_TRUE(c.controller->webView());
    EXPECT_EQ(root->subviews().front(), c.controller->webView()) << "back-most subview";
    EXPECT_EQ(c.controller->webView()->frame(), root->bounds());
    EXPECT_TRUE(c.controller->webView()->allowsInlineMediaPlayback());
    EXPECT_EQ(c.controller->webView()->requestURL(), "start.html");
    EXPECT_TRUE(NSURLCache::sharedURLCache()->cachedResponseForURL("start.html")) << "the page load went through the cache";

    // Only "Loader", marked for load at start, is made with the view; "Echo" and "Broken" wait for
    // their first lookup. Settings keys are the lowercased preference names.
    ASSERT_EQ(c.controller->plugins().size(), 1U);
    EXPECT_EQ(c.controller->plugins().front(), c.controller->getCommandInstance("Loader"));
    EXPECT_EQ(c.controller->settings().at("allowinlinemediaplayback"), "true");
}

TEST(Container, PluginLookupMakesEachPluginOnceAndStartsItAttached)
{
    Container c;
    auto echo = c.echo();
    ASSERT_TRUE(echo);
    EXPECT_EQ(c.echo(), echo);
    EXPECT_EQ(echo->starts, 1);
    EXPECT_TRUE(echo->attachedAtStart);
    EXPECT_EQ(echo->viewController(), c.controller);
    EXPECT_EQ(echo->commandDelegate(), c.controller->commandDelegate());

    // Unknown services and a wrong letter case give null silently, while a configured service
    // whose class is not registered gives null and exactly one event line naming that class.
    EXPECT_EQ(c.controller->getCommandInstance("echo"), nullptr) << "service names match exactly";
    EXPECT_EQ(c.controller->getCommandInstance("Nothing"), nullptr);
    EXPECT_TRUE(c.events.lines.empty());
    EXPECT_EQ(c.controller->getCommandInstance("Broken"), nullptr);
    ASSERT_EQ(c.events.lines.size(), 1U);
    EXPECT_NE(c.events.lines[0].find("NoSuchPlugin"), std::string::npos);
}

TEST(Container, BridgeRunsCommandsInOrderAndResultsArriveOnALaterTurn)
{
    Container c;
    c.pageSends(R"([["cb1","Echo","echo",["a"]],["cb2","Echo","echo",["b"]]])");
    // Both results appear, in command order, only once the main queue has run.
    EXPECT_TRUE(c.events.lines.empty()) << "results are delivered on a later turn";
    c.process.mainQueue().runUntilIdle();
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "result cb1 1 a", "result cb2 1 b" }));
}

TEST(Container, TheCommandDelegateKeepsTheQueueItTookAtInitialisation)
{
    Container c;
    std::shared_ptr<PWKCommandQueue> const first = c.controller->commandQueue();
    ASSERT_TRUE(first);
    EXPECT_EQ(c.controller->commandDelegate()->commandQueue(), first);

    std::weak_ptr<PWKCommandQueue> const weakFirst = first;
    auto noting = std::make_shared<NotingQueue>(c.controller);
    c.controller->setCommandQueue(noting);
    EXPECT_EQ(c.controller->commandQueue(), noting);
    EXPECT_EQ(c.controller->commandDelegate()->commandQueue(), first) << "the slot's new queue does not reach the delegate";

    auto fresh = std::make_shared<PWKCommandDelegate>(c.controller);
    EXPECT_EQ(fresh->commandQueue(), noting) << "a delegate made afresh takes the queue now in the slot";
    EXPECT_EQ(fresh->settings(), c.controller->settings());
}

TEST(Container, ThePokedCommandsGoThroughTheQueueInTheSlotWithItsOwnExecute)
{
    Container c;
    auto noting = std::make_shared<NotingQueue>(c.controller);
    c.controller->setCommandQueue(noting);

    c.pageSends(R"([["cb1","Echo","echo",["a"]],[null,"Echo","again",[]]])");
    c.process.mainQueue().runUntilIdle();
    // The page's poke goes to the queue in the controller's slot, so NotingQueue sees both poked
    // commands and the echo that "again" added during the run.
    EXPECT_EQ(noting->actions, (std::vector<std::string> { "echo", "again", "echo" }));
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "log again done", "result cb1 1 a", "result cb-again 1 again" }))
        << "a poke while commands run only adds to the waiting ones";
}

TEST(Container, BadCommandsAreLoggedAndTheirNeighboursStillRun)
{
    Container c;
    // Six entries: a service without a plug-in, an unknown action, a null action, a null service,
    // the bare number 7 at index 4, and a good echo. Index 4 is logged first, then the others in
    // order, and the good echo's result arrives last, on the later turn.
    c.pageSends(R"([["cb0","Nothing","echo",[]],["cb1","Echo","nope",[]],["cb2","Echo",null,[]],[null,null,"echo",[]],7,["cb5","Echo","echo",["ok"]]])");
    c.process.mainQueue().runUntilIdle();
    ASSERT_EQ(c.events.lines.size(), 6U);
    EXPECT_EQ(c.events.lines[0].rfind("log PWKCommandQueue: command 4", 0), 0U) << c.events.lines[0];
    EXPECT_NE(c.events.lines[1].find("\"Nothing\""), std::string::npos);
    EXPECT_NE(c.events.lines[2].find("\"nope\""), std::string::npos);
    EXPECT_NE(c.events.lines[3].find("(none)"), std::string::npos);
    EXPECT_NE(c.events.lines[4].find("without a service"), std::string::npos);
    EXPECT_EQ(c.events.lines[5], "result cb5 1 ok");

    // Text that is not JSON adds exactly one more log line and runs nothing.
    c.pageSends("not json");
    c.process.mainQueue().runUntilIdle();
    EXPECT_EQ(c.events.lines.size(), 7U);
}

TEST(Container, ResultsWithAMalformedCallbackIdAreDroppedWithOneLogLine)
{
    // Accepted ids are 1 to 128 characters drawn from letters, digits and _ . : -; any other id,
    // or none, gives one drop line and no result.
    struct Case {
        char const* name;
        std::optional<std::string> callbackId;
        bool delivered;
    } const cases[] = {
        { "absent", std::nullopt, false },
        { "empty", "", false },
        { "129 characters", std::string(129, 'a'), false },
        { "128 characters", std::string(128, 'a'), true },
        { "space", "cb 1", false },
        { "slash", "cb/1", false },
        { "quote", "cb\"1", false },
        { "non-ASCII", "cb\xc3\xa9", false },
        { "every allowed kind", "Az09_.:-", true },
    };
    for (Case const& tc : cases) {
        SCOPED_TRACE(tc.name);
        Container c;
        // Each case uses a fresh Container, so the single expected line is the only event of that
        // case.
        c.controller->commandDelegate()->sendPluginResult(PWKPluginResult::resultWithStatus(PWKCommandStatusOK, "m"), tc.callbackId);
        c.process.mainQueue().runUntilIdle();
        ASSERT_EQ(c.events.lines.size(), 1U);
        if (tc.delivered)
            EXPECT_EQ(c.events.lines[0], "result " + *tc.callbackId + " 1 m");
        else
            EXPECT_EQ(c.events.lines[0].rfind("log PWKCommandDelegate: dropped", 0), 0U) << c.events.lines[0];
    }
}

// The page hands a batch back when `callbackId`'s result reaches it.
struct HandBack final : ProcessObserver {
    HandBack(std::shared_ptr<UIWebView> webView, std::string onResult, std::string handedBack)
        : page(std::move(webView))
        , callbackId(std::move(onResult))
        , batch(std::move(handedBack))
    {
    }
    std::shared_ptr<UIWebView> page;
    std::string callbackId;
    std::string batch;
    void didDeliverPluginResult(std::string_view id, int, std::string_view, bool) override
    {
        // Enqueues without poking, so the batch runs only if something else drains the waiting
        // commands.
        if (id == callbackId)
            page->pageEnqueueBridgeBatch(batch);
    }
};

TEST(Container, ALogLineQuotesABoundedPrefixOfThePagesService)
{
    Container c;
    // A 300-byte service name is quoted to its first 200 characters, followed by a three-byte
    // marker and the byte count.
    c.pageSends("[[null,\"" + std::string(300, 's') + "\",\"act\",[]]]");
    c.process.mainQueue().runUntilIdle();
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "log PWKCommandQueue: no plug-in for the service \""
                                  + std::string(200, 's') + "\xE2\x80\xA6\" (300 bytes); the command was dropped." }));
}

TEST(Container, CommandsThePageHandsBackWhileAResultArrivesRunInTheCommandDelegatesQueue)
{
    Container c;
    HandBack handBack { c.controller->webView(), "cb1", R"([["cb2","Echo","echo",["back"]],["cb3","Own","act",[]]])" };
    c.process.observers().add(&handBack);
    auto noting = std::make_shared<NotingQueue>(c.controller);
    c.controller->setCommandQueue(noting);
    // The batch handed back on cb1's result runs through the delegate's original queue, not
    // NotingQueue; "Own" gives a log line and no result, and no command is left waiting.
    c.pageSends(R"([["cb1","Echo","echo",["first"]]])");
    c.process.mainQueue().runUntilIdle();
    c.process.observers().remove(&handBack);
    EXPECT_EQ(noting->actions, (std::vector<std::string> { "echo" })) << "the slot's queue sees only the poked command";
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "result cb1 1 first",
                                  R"(log PWKCommandQueue: no plug-in for the service "Own"; the command was dropped.)",
                                  "result cb2 1 back" }))
        << "the first queue finds plug-ins by the lookup; a service without a plug-in has no effect and no result";
    EXPECT_EQ(c.controller->commandDelegate()->commandQueue()->waitingCount(), 0U);
}

TEST(Container, CommandsThePageHandsBackWhileAnOpenedURLArrivesRunInTheCommandDelegatesQueue)
{
    Container c;
    auto noting = std::make_shared<NotingQueue>(c.controller);
    c.controller->setCommandQueue(noting);
    // The page is marked loaded first, so the opened URL is handed over at once; the batch is
    // enqueued without a poke and runs only through the hand-over, in the delegate's queue, which
    // is why NotingQueue records nothing.
    c.controller->webView()->pageDidFinishLoading();
    c.controller->webView()->pageEnqueueBridgeBatch(R"([["cb1","Echo","echo",["back"]]])");
    NSNotificationCenter::defaultCenter()->postNotificationName(PWKPluginHandleOpenURLNotification, NSURL::URLWithString("app://x"));
    c.process.mainQueue().runUntilIdle();
    EXPECT_TRUE(noting->actions.empty());
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "hand-over app://x", "result cb1 1 back" }));
}

TEST(Container, WithAFreshCommandDelegateHandedBackCommandsReachTheSlotsQueue)
{
    Container c;
    HandBack handBack { c.controller->webView(), "cb1", R"([["cb2","Echo","echo",["back"]]])" };
    c.process.observers().add(&handBack);
    auto noting = std::make_shared<NotingQueue>(c.controller);
    c.controller->setCommandQueue(noting);
    // A delegate made after setCommandQueue takes NotingQueue, so the handed-back echo reaches it
    // as well as the poked one.
    c.controller->setCommandDelegate(std::make_shared<PWKCommandDelegate>(c.controller));
    c.pageSends(R"([["cb1","Echo","echo",["first"]]])");
    c.process.mainQueue().runUntilIdle();
    c.process.observers().remove(&handBack);
    EXPECT_EQ(noting->actions, (std::vector<std::string> { "echo", "echo" }));
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "result cb1 1 first", "result cb2 1 back" }));
}

TEST(Container, TheDeliveredResultCarriesItsKeepCallbackFlag)
{
    Container c;
    auto kept = PWKPluginResult::resultWithStatus(PWKCommandStatusOK, "k");
    // Only the result marked to keep its callback gets the "(keep callback)" suffix in its
    // delivered line.
    kept->setKeepCallback(true);
    c.controller->commandDelegate()->sendPluginResult(kept, "cb1");
    c.controller->commandDelegate()->sendPluginResult(PWKPluginResult::resultWithStatus(PWKCommandStatusOK, "n"), "cb2");
    c.process.mainQueue().runUntilIdle();
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "result cb1 1 k (keep callback)", "result cb2 1 n" }));
}

TEST(Container, OpenedURLsReachThePageAndPluginsOnceThePageHasLoaded)
{
    Container c;
    auto echo = c.echo();
    auto center = NSNotificationCenter::defaultCenter();
    center->postNotificationName(PWKPluginHandleOpenURLNotification, NSURL::URLWithString("app://one"));
    center->postNotificationName(PWKPluginHandleOpenURLNotification, std::make_shared<NSObject>());
    EXPECT_TRUE(c.events.lines.empty()) << "the page has not loaded yet";

    // Finishing the load hands over the held URL at once, without running the main queue, and
    // later URLs go straight through; the Echo plug-in receives both too.
    c.controller->webView()->pageDidFinishLoading();
    EXPECT_EQ(c.events.lines, std::vector<std::string> { "hand-over app://one" });
    center->postNotificationName(PWKPluginHandleOpenURLNotification, NSURL::URLWithString("app://two"));
    EXPECT_EQ(c.events.lines, (std::vector<std::string> { "hand-over app://one", "hand-over app://two" }));
    EXPECT_EQ(echo->openedURLs, (std::vector<std::string> { "app://one", "app://two" }));
}

TEST(Container, EachFinishedPageLoadPostsThePageLoadedNotificationWithTheWebView)
{
    Container c;
    auto listener = std::make_shared<NSObject>();
    std::vector<NSObject*> senders;
    // Each record is the notification's object pointer; both loads must post the web view itself.
    NSNotificationCenter::defaultCenter()->addObserver(*listener, [&](NSNotification const& n) { senders.push_back(n.object().get()); },
        PWKPageDidLoadNotification);
    c.controller->webView()->pageDidFinishLoading();
    c.controller->webView()->pageDidFinishLoading();
    EXPECT_EQ(senders, (std::vector<NSObject*> { c.controller->webView().get(), c.controller->webView().get() }));
}

TEST(Container, RotationAnswersAndTheExchangeableImplementation)
{
    Container c;
    EXPECT_TRUE(c.controller->shouldAutorotate());
    EXPECT_EQ(c.controller->supportedInterfaceOrientations(), 2U) << "built from the portrait-only rule";

    // The rotation implementation can be replaced; a new Process starts with the container default
    // again.
    PWKViewController::shouldAutorotateImp() = [](PWKViewController&) { return false; };
    EXPECT_FALSE(c.controller->shouldAutorotate());
    {
        Process other;
        EXPECT_EQ(PWKViewController::shouldAutorotateImp(), &PWKViewController::containerShouldAutorotate) << "per process";
    }
}

TEST(Container, FailedInitialisationGivesNone)
{
    Process process;
    // The switch is reset before the second alloc_init, which must then succeed.
    PWKViewController::setInitialisationFails(true);
    EXPECT_EQ(alloc_init<PWKViewController>(), nullptr);
    PWKViewController::setInitialisationFails(false);
    EXPECT_TRUE(alloc_init<PWKViewController>());
}

} // namespace
