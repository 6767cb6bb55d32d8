#pragma once

#include "platform/Foundation/NSObject.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The URL cache: responses of the process's URL loading (the web views'
// included) kept by URL, within a memory capacity, a disk capacity and under a
// disk path. One cache is installed process-wide as the shared cache; the web
// view stores each page response it loads in the cache installed at that time.
// The application installs its own at start and empties it on memory warnings.
// Main thread only.
class NSURLCache final : public NSObject {
public:
    // The capacities the platform's own shared cache has until the application
    // installs another: 512,000 bytes in memory, 10,000,000 on disk, no disk path.
    static constexpr unsigned long kDefaultMemoryCapacity = 512'000;
    static constexpr unsigned long kDefaultDiskCapacity = 10'000'000;

    NSURLCache(unsigned long memoryCapacity, unsigned long diskCapacity, std::optional<std::string> diskPath);
    static std::shared_ptr<NSURLCache> initWithMemoryCapacity(unsigned long memoryCapacity, unsigned long diskCapacity,
        std::optional<std::string> diskPath);

    // The process's shared cache: the platform's default one until `setSharedURLCache`.
    static std::shared_ptr<NSURLCache> sharedURLCache();
    // Installs `cache` as the shared cache; a null cache leaves the current one in place.
    static void setSharedURLCache(std::shared_ptr<NSURLCache> cache);

    unsigned long memoryCapacity() const { return memoryCapacity_; }
    unsigned long diskCapacity() const { return diskCapacity_; }
    std::optional<std::string> const& diskPath() const { return diskPath_; }

    // Stores the response body for `url`, replacing an earlier one. A body larger
    // than the disk capacity is not stored; older responses are dropped until
    // the total fits the disk capacity.
    void storeCachedResponse(std::string url, std::string body);
    std::optional<std::string> cachedResponseForURL(std::string_view url) const;
    void removeAllCachedResponses();

    std::size_t cachedResponseCount() const { return responses_.size(); }
    // Bytes held by the stored responses.
    unsigned long currentDiskUsage() const;

private:
    struct Response {
        std::string url;
        std::string body;
    };

    unsigned long memoryCapacity_;
    unsigned long diskCapacity_;
    std::optional<std::string> diskPath_;
    std::vector<Response> responses_;  // oldest first
};
