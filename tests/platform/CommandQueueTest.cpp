#include "platform/Foundation/NSClassRegistry.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/container/PWKConfig.h"
#include "platform/container/PWKPlugin.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Counts its "count" actions; "more" puts `followUp` on the bridge and pokes.
struct CountingPlugin final : PWKPlugin {
    CountingPlugin()
    {
        registerAction("count", [this](PWKInvokedCommand const&) { ++counted; });
        registerAction("more", [this](PWKInvokedCommand const&) {
            viewController()->webView()->pageEnqueueBridgeBatch(followUp);
            viewController()->webView()->pagePokeBridge();
        });
    }
    std::size_t counted = 0;
    std::string followUp;
};

// A batch of `count` commands "count", then the commands `tail` (JSON, may be empty).
std::string batchOf(std::size_t count, std::string const& tail = "")
{
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
        text += R"([null,"Counter","count",[]],)";
    text += tail.empty() ? std::string() : tail + ",";
    text.back() = ']';
    return text;
}

// A fresh process whose container view controller, the root of a key window,
// knows the service "Counter".
struct Page {
    Page()
    {
        NSClassRegistry::current().registerClass<CountingPlugin>("CountingPlugin");
        process.global<PWKConfig>().setPlugin({ "Counter", "CountingPlugin", true });
        controller = alloc_init<PWKViewController>();
        window = UIWindow::initWithFrame(UIScreen::mainScreen()->bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<CountingPlugin> counter() const
    {
        return std::dynamic_pointer_cast<CountingPlugin>(controller->getCommandInstance("Counter"));
    }
    void sends(std::string const& batch) const
    {
        controller->webView()->pageEnqueueBridgeBatch(batch);
        controller->webView()->pagePokeBridge();
    }
    std::shared_ptr<PWKCommandQueue> queue() const { return controller->commandQueue(); }

    Process process;
    std::shared_ptr<PWKViewController> controller;
    std::shared_ptr<UIWindow> window;
};

constexpr std::size_t kHuge = 20'000;

// After a batch far beyond the kept storage has run, the queue holds no more
// than the kept storage; batches of ordinary size keep theirs. Orders: huge
// alone, huge then small, small then huge, and a huge batch that a command of a
// small one adds while it runs (and the reverse).
TEST(CommandQueue, StorageOfAHugeBatchIsReleasedOnceItHasRun)
{
    struct Case {
        char const* name;
        std::string first;
        std::string followUp;  // what the "more" command adds
        std::string second;    // a later batch, or none
        std::size_t counted;
    } const cases[] = {
        { "a huge batch", batchOf(kHuge), "", "", kHuge },
        { "a huge batch, then a small one", batchOf(kHuge), "", batchOf(10), kHuge + 10 },
        { "a small batch, then a huge one", batchOf(10), "", batchOf(kHuge), kHuge + 10 },
        { "a small batch that adds a huge one while it runs", batchOf(10, R"([null,"Counter","more",[]])"), batchOf(kHuge), "",
            kHuge + 10 },
        { "a huge batch that adds a small one while it runs", batchOf(kHuge, R"([null,"Counter","more",[]])"), batchOf(10), "",
            kHuge + 10 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.counter()->followUp = c.followUp;
        page.sends(c.first);
        EXPECT_EQ(page.queue()->waitingCount(), 0u);
        EXPECT_LE(page.queue()->storageCapacity(), PWKCommandQueue::kKeptStorage);
        if (!c.second.empty()) {
            page.sends(c.second);
            EXPECT_LE(page.queue()->storageCapacity(), PWKCommandQueue::kKeptStorage);
        }
        EXPECT_EQ(page.counter()->counted, c.counted) << "every command ran";
    }
}

TEST(CommandQueue, OrdinaryBatchesKeepTheirStorage)
{
    Page page;
    page.sends(batchOf(PWKCommandQueue::kKeptStorage));
    EXPECT_GE(page.queue()->storageCapacity(), PWKCommandQueue::kKeptStorage) << "a batch of the kept size keeps its storage";
    page.sends(batchOf(3));
    EXPECT_EQ(page.counter()->counted, PWKCommandQueue::kKeptStorage + 3);
}

} // namespace
