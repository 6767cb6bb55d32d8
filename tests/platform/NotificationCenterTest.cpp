/*
 * Checks the process's default notification center. Observers subscribe per name, optionally
 * limited to one sender, and postNotificationName calls them synchronously in the order they
 * subscribed. The tests cover removing a single name or every subscription, changes that an
 * observer makes while a post is running, and that the center neither owns its observers nor is
 * shared between Process objects. Listener writes each call as tag:name into one vector owned by
 * the test, so the order of calls across observers can be checked in a single list.
 */
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// calls is a raw pointer, so the vector must outlive every post that can still reach this
// listener.
struct Listener final : NSObject {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    // Builds an entry such as "first:A" from the tag and the notification's name.
    void handle(NSNotification const& n) { calls->push_back(tag + ":" + n.name()); }
};

std::shared_ptr<Listener> makeListener(std::vector<std::string>& calls, std::string tag)
{
    auto listener = std::make_shared<Listener>();
    listener->calls = &calls;
    listener->tag = std::move(tag);
    return listener;
}

TEST(NotificationCenter, EveryObserverRunsBeforePostReturnsInSubscriptionOrder)
{
    Process process;
    std::vector<std::string> calls;
    auto first = makeListener(calls, "first");
    auto second = makeListener(calls, "second");
    auto center = NSNotificationCenter::defaultCenter();
    center->addObserver(*first, &Listener::handle, "A");
    center->addObserver(*second, &Listener::handle, "A");
    // second also subscribes to B, which a post of A must not reach.
    center->addObserver(*second, &Listener::handle, "B");

    center->postNotificationName("A", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string> { "first:A", "second:A" }));
    // Nothing was queued on the main queue, so both calls above happened inside
    // postNotificationName.
    EXPECT_EQ(process.mainQueue().pendingCount(), 0U) << "posting is synchronous";
}

TEST(NotificationCenter, SenderFilterAndUserInfo)
{
    Process process;
    auto center = NSNotificationCenter::defaultCenter();
    auto sender = std::make_shared<NSObject>();
    auto other = std::make_shared<NSObject>();
    auto observer = std::make_shared<NSObject>();
    std::vector<long> fromSender;
    std::vector<long> fromAny;
    auto statusOf = [](NSNotification const& n) {
        // A status that is not an NSNumber gives -1, so a wrong type shows up in the compared
        // vectors.
        auto number = std::dynamic_pointer_cast<NSNumber>(n.userInfo().at("status"));
        return number ? number->integerValue() : -1;
    };
    // Passing sender.get() limits this block to posts whose sender is that object; the next
    // subscription has no such limit.
    center->addObserver(*observer, [&](NSNotification const& n) { fromSender.push_back(statusOf(n)); }, "S", sender.get());
    center->addObserver(*observer, [&](NSNotification const& n) { fromAny.push_back(statusOf(n)); }, "S");

    center->postNotificationName("S", sender, { { "status", NSNumber::numberWithInteger(1) } });
    // This post comes from other, so only the unlimited block receives status 2.
    center->postNotificationName("S", other, { { "status", NSNumber::numberWithInteger(2) } });
    EXPECT_EQ(fromSender, std::vector<long> { 1 });
    EXPECT_EQ(fromAny, (std::vector<long> { 1, 2 }));
}

TEST(NotificationCenter, RemovingOneOrAllSubscriptions)
{
    Process process;
    std::vector<std::string> calls;
    auto listener = makeListener(calls, "l");
    auto center = NSNotificationCenter::defaultCenter();
    center->addObserver(*listener, &Listener::handle, "A");
    center->addObserver(*listener, &Listener::handle, "B");

    // Giving a name removes only that subscription; the subscription to B stays.
    center->removeObserver(listener.get(), "A");
    EXPECT_FALSE(center->isObserving(listener.get(), "A"));
    EXPECT_TRUE(center->isObserving(listener.get(), "B"));
    center->postNotificationName("A", nullptr);
    center->postNotificationName("B", nullptr);
    EXPECT_EQ(calls, std::vector<std::string> { "l:B" });

    // Without a name, every remaining subscription of the listener is removed, so B no longer
    // reaches it.
    center->removeObserver(listener.get());
    center->postNotificationName("B", nullptr);
    EXPECT_EQ(calls, std::vector<std::string> { "l:B" });
}

TEST(NotificationCenter, ObserverRemovedWhileNotifiedIsNotCalledAfterwards)
{
    Process process;
    auto center = NSNotificationCenter::defaultCenter();
    std::vector<std::string> calls;
    auto remover = std::make_shared<NSObject>();
    auto victim = makeListener(calls, "victim");
    // remover subscribed first, so it runs before victim in the same post and removes both. victim
    // must then be skipped in that very post, not only in later ones.
    center->addObserver(*remover, [&](NSNotification const&) {
        calls.push_back("remover");
        center->removeObserver(victim.get());
        center->removeObserver(remover.get());
    }, "A");
    center->addObserver(*victim, &Listener::handle, "A");

    center->postNotificationName("A", nullptr);
    // The second post finds no observers at all, because remover also removed itself.
    center->postNotificationName("A", nullptr);
    EXPECT_EQ(calls, std::vector<std::string> { "remover" });
}

TEST(NotificationCenter, ObserverAddedWhileNotifiedWaitsForTheNextPost)
{
    Process process;
    auto center = NSNotificationCenter::defaultCenter();
    std::vector<std::string> calls;
    auto adder = std::make_shared<NSObject>();
    auto late = makeListener(calls, "late");
    // The observer added during the first post is not called by that post, so calls stays empty
    // until the second post.
    center->addObserver(*adder, [&](NSNotification const&) { center->addObserver(*late, &Listener::handle, "A"); }, "A");

    center->postNotificationName("A", nullptr);
    EXPECT_TRUE(calls.empty());
    center->postNotificationName("A", nullptr);
    EXPECT_EQ(calls, std::vector<std::string> { "late:A" });
}

TEST(NotificationCenter, ObserversAreNotOwnedAndAreSkippedOnceGone)
{
    Process process;
    std::vector<std::string> calls;
    auto listener = makeListener(calls, "l");
    std::weak_ptr<Listener> weak = listener;
    NSNotificationCenter::defaultCenter()->addObserver(*listener, &Listener::handle, "A");
    // This drops the only shared_ptr, destroying the listener while it is still subscribed.
    listener.reset();
    EXPECT_TRUE(weak.expired()) << "the centre holds no owning reference";
    // The post skips the destroyed listener instead of calling it.
    NSNotificationCenter::defaultCenter()->postNotificationName("A", nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationCenter, EachProcessHasItsOwnDefaultCenter)
{
    std::shared_ptr<NSNotificationCenter> first;
    {
        Process process;
        // first keeps the old center alive after its Process ends, so its address cannot be reused
        // by the new one and the comparison below means something.
        first = NSNotificationCenter::defaultCenter();
    }
    Process process;
    EXPECT_NE(NSNotificationCenter::defaultCenter(), first);
}

} // namespace
