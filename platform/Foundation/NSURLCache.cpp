/*
 * Keeps response bodies by URL in a vector, oldest first, and holds the process's shared cache in
 * a process global that starts as a default-capacity cache with no disk path. Storing replaces any
 * entry for the same URL, then drops the oldest entries until the summed body sizes fit the disk
 * capacity; the memory capacity and disk path are only recorded.
 */
#include "platform/Foundation/NSURLCache.h"

#include "platform/process/Process.h"

#include <algorithm>

namespace {
struct SharedURLCache {
    std::shared_ptr<NSURLCache> cache = NSURLCache::initWithMemoryCapacity(
        NSURLCache::kDefaultMemoryCapacity, NSURLCache::kDefaultDiskCapacity, std::nullopt);
};
}

NSURLCache::NSURLCache(unsigned long memoryCapacity, unsigned long diskCapacity, std::optional<std::string> diskPath)
    : memoryCapacity_(memoryCapacity)
    , diskCapacity_(diskCapacity)
    , diskPath_(std::move(diskPath))
{
}

std::shared_ptr<NSURLCache> NSURLCache::initWithMemoryCapacity(unsigned long memoryCapacity, unsigned long diskCapacity,
    std::optional<std::string> diskPath)
{
    return std::make_shared<NSURLCache>(memoryCapacity, diskCapacity, std::move(diskPath));
}

std::shared_ptr<NSURLCache> NSURLCache::sharedURLCache()
{
    return Process::current().global<SharedURLCache>().cache;
}

void NSURLCache::setSharedURLCache(std::shared_ptr<NSURLCache> cache)
{
    if (cache)
        Process::current().global<SharedURLCache>().cache = std::move(cache);
}

void NSURLCache::storeCachedResponse(std::string url, std::string body)
{
    // The old entry goes even when the new body is then refused, so that URL ends with no cached
    // response.
    std::erase_if(responses_, [&](Response const& r) { return r.url == url; });
    if (body.size() > diskCapacity_)
        return;
    responses_.push_back({ std::move(url), std::move(body) });
    // The new body alone fits, so the loop stops before erasing it: with a capacity of 10 and
    // bodies of 4 and 5 stored, a body of 6 gives 15, then 11 after dropping the 4, then 6 after
    // dropping the 5.
    while (currentDiskUsage() > diskCapacity_)
        responses_.erase(responses_.begin());
}

std::optional<std::string> NSURLCache::cachedResponseForURL(std::string_view url) const
{
    auto it = std::find_if(responses_.begin(), responses_.end(), [&](Response const& r) { return r.url == url; });
    if (it == responses_.end())
        return std::nullopt;
    return it->body;
}

void NSURLCache::removeAllCachedResponses()
{
    responses_.clear();
}

unsigned long NSURLCache::currentDiskUsage() const
{
    unsigned long total = 0;
    for (Response const& r : responses_)
        total += r.body.size();
    return total;
}
