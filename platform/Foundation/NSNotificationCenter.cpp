/*
 * Keeps an ordered list of subscriptions for each centre and delivers posts to them synchronously.
 * Each subscription gets a serial number, so a post first collects its matches and then looks each
 * one up again just before calling it; that is how removals and additions made during a post are
 * handled. Observers that had a shared handle when they subscribed are tracked weakly and pruned
 * once they expire.
 */
#include "platform/Foundation/NSNotificationCenter.h"

#include "platform/process/Process.h"

#include <algorithm>

namespace {
struct DefaultCenter {
    std::shared_ptr<NSNotificationCenter> center = std::make_shared<NSNotificationCenter>();
};
}

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter()
{
    return Process::current().global<DefaultCenter>().center;
}

void NSNotificationCenter::addObserver(NSObject& observer, Handler handler, std::string name, NSObject const* sender)
{
    // weak_from_this is empty for an observer that no shared_ptr owns; such an observer is
    // recorded as not held by a handle and is never pruned automatically.
    std::weak_ptr<NSObject> handle = observer.weak_from_this();
    bool const heldByHandle = !handle.expired();
    subscriptions_.push_back({ nextSerial_++, &observer, std::move(handle), heldByHandle, std::move(name), sender, std::move(handler) });
}

void NSNotificationCenter::removeObserver(NSObject const* observer)
{
    std::erase_if(subscriptions_, [&](Subscription const& s) { return s.identity == observer; });
}

void NSNotificationCenter::removeObserver(NSObject const* observer, std::string_view name, NSObject const* sender)
{
    std::erase_if(subscriptions_, [&](Subscription const& s) {
        return s.identity == observer && s.name == name && (!sender || s.sender == sender);
    });
}

bool NSNotificationCenter::isObserving(NSObject const* observer, std::string_view name) const
{
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
        [&](Subscription const& s) { return s.identity == observer && s.name == name; });
}

void NSNotificationCenter::postNotification(NSNotification const& notification)
{
    // Keep the centre alive even if an observer tears the process's handle down.
    auto const keepAlive = weak_from_this().lock();
    // The matches are kept as serials rather than iterators, because handlers may erase or add
    // subscriptions, and that would invalidate iterators into the vector.
    std::vector<std::uint64_t> matching;
    for (Subscription const& s : subscriptions_) {
        if (s.name == notification.name() && (!s.sender || s.sender == notification.object().get()))
            matching.push_back(s.serial);
    }
    for (std::uint64_t serial : matching) {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(), [&](Subscription const& s) { return s.serial == serial; });
        if (it == subscriptions_.end())
            continue;  // removed while this post was under way
        std::shared_ptr<NSObject> alive = it->observer.lock();
        // An observer that had a handle but is now gone is dropped here, and only when a post
        // reaches its subscription.
        if (it->heldByHandle && !alive) {
            subscriptions_.erase(it);
            continue;
        }
        Handler const handler = it->handler;  // the subscription may go away while it runs
        handler(notification);
    }
}

void NSNotificationCenter::postNotificationName(std::string name, id object, NSDictionary userInfo)
{
    postNotification(NSNotification(std::move(name), std::move(object), std::move(userInfo)));
}
