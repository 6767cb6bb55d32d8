#pragma once

#include "platform/Foundation/NSObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PWKCommandQueue;
class PWKPlugin;
class PWKPluginResult;
class PWKViewController;

// The container's settings: the configuration's preferences by lower-cased name.
using PWKSettings = std::map<std::string, std::string, std::less<>>;

// The container's services for plug-ins and command queues: delivering plug-in
// results to the page, the settings and the plug-in lookup. The container view
// controller makes it at initialisation and owns it; plug-ins hold it without
// owning it. Main thread only.
//
// Results go to the page on a later turn of the main queue, in sending order
// (reported as `didDeliverPluginResult`). A result whose callback id is absent
// or malformed (empty, longer than 128 characters, or with a character outside
// A-Z a-z 0-9 _ . : -) is dropped with one log line. When the page has put
// commands on the bridge by the time a result reaches it, the queue in the
// controller's command-queue slot runs them.
class PWKCommandDelegate final : public NSObject {
public:
    PWKCommandDelegate(std::weak_ptr<PWKViewController> viewController, PWKSettings settings);

    void sendPluginResult(std::shared_ptr<PWKPluginResult> const& result, std::optional<std::string> const& callbackId);

    PWKSettings const& settings() const { return settings_; }
    // The controller's plug-in lookup; null when the controller is gone.
    std::shared_ptr<PWKPlugin> getCommandInstance(std::string_view service) const;
    // The queue now in the controller's command-queue slot.
    std::shared_ptr<PWKCommandQueue> commandQueue() const;

    static bool isValidCallbackId(std::optional<std::string> const& callbackId);

private:
    std::weak_ptr<PWKViewController> viewController_;
    PWKSettings settings_;
};
