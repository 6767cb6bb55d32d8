/*
 * Hands every caller in a process the same cookie store, so a policy set once holds for all later
 * readers.
 */
#include "platform/Foundation/NSHTTPCookieStorage.h"

#include "platform/process/Process.h"

namespace {
struct SharedCookieStorage {
    std::shared_ptr<NSHTTPCookieStorage> storage = std::make_shared<NSHTTPCookieStorage>();
};
}

std::shared_ptr<NSHTTPCookieStorage> NSHTTPCookieStorage::sharedHTTPCookieStorage()
{
    return Process::current().global<SharedCookieStorage>().storage;
}
