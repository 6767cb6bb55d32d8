#pragma once

#include "platform/Foundation/NSNotification.h"
#include "platform/Foundation/NSObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The in-process notification centre. `defaultCenter()` is the current
// process's centre; the application, the container and the SDKs post and
// observe through it on the main thread.
//
// An observer subscribes to a name, from one sender or from any sender (null).
// Posting is synchronous: every matching observer runs, in subscription order,
// before `postNotification` returns. Observers are not owned: an observer held
// by a shared handle is skipped (and forgotten) once it is gone; any other
// observer must unsubscribe before it ends. An observer removed while a post is
// under way is not called afterwards, and one added during a post waits for the
// next post.
class NSNotificationCenter final : public NSObject {
public:
    using Handler = std::function<void(NSNotification const&)>;

    static std::shared_ptr<NSNotificationCenter> defaultCenter();

    // `addObserver:selector:name:object:` — `selector` is a member of the observer.
    template <typename T>
    void addObserver(T& observer, void (T::*selector)(NSNotification const&), std::string name, NSObject const* sender = nullptr)
    {
        T* target = &observer;
        addObserver(static_cast<NSObject&>(observer), [target, selector](NSNotification const& n) { (target->*selector)(n); },
            std::move(name), sender);
    }
    void addObserver(NSObject& observer, Handler handler, std::string name, NSObject const* sender = nullptr);

    // Ends every subscription of `observer`.
    void removeObserver(NSObject const* observer);
    // Ends the subscriptions of `observer` to `name`; a null `sender` matches every sender.
    void removeObserver(NSObject const* observer, std::string_view name, NSObject const* sender = nullptr);

    void postNotification(NSNotification const& notification);
    void postNotificationName(std::string name, id object, NSDictionary userInfo = {});

    // Whether `observer` is subscribed to `name` (from any sender).
    bool isObserving(NSObject const* observer, std::string_view name) const;

private:
    struct Subscription {
        std::uint64_t serial;
        NSObject const* identity;
        std::weak_ptr<NSObject> observer;
        bool heldByHandle;
        std::string name;
        NSObject const* sender;
        Handler handler;
    };

    std::vector<Subscription> subscriptions_;
    std::uint64_t nextSerial_ = 0;
};
