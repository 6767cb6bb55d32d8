#pragma once

#include "platform/Foundation/NSObject.h"

#include <memory>
#include <string>
#include <utility>

// One notification: a name, the object that sends it (may be null) and a user
// info dictionary. Posted through `NSNotificationCenter` on the main thread;
// observers get it by reference for the time of the post.
class NSNotification final : public NSObject {
public:
    static std::shared_ptr<NSNotification> notificationWithName(std::string name, id object, NSDictionary userInfo = {})
    {
        return std::make_shared<NSNotification>(std::move(name), std::move(object), std::move(userInfo));
    }

    NSNotification(std::string name, id object, NSDictionary userInfo)
        : name_(std::move(name))
        , object_(std::move(object))
        , userInfo_(std::move(userInfo))
    {
    }

    std::string const& name() const { return name_; }
    id const& object() const { return object_; }
    NSDictionary const& userInfo() const { return userInfo_; }

private:
    std::string name_;
    id object_;
    NSDictionary userInfo_;
};
