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
// When it is made, the delegate takes the queue then in the controller's
// command-queue slot as its own queue and holds it for its whole life; a queue
// put into the slot later does not change it.
//
// Results go to the page on a later turn of the main queue, in sending order
// (reported as `didDeliverPluginResult`, with the keep-callback flag). A result
// whose callback id is absent or malformed (empty, longer than 128 characters,
// or with a character outside A-Z a-z 0-9 _ . : -) is dropped with one log
// line. Commands that the page has put on the bridge by the time a result or an
// application event reaches it are handed back: the delegate's own queue runs
// them (`runHandedBackCommands`), not the queue in the slot.
class PWKCommandDelegate final : public NSObject {
public:
    // Takes the controller's settings and the queue now in its command-queue slot.
    explicit PWKCommandDelegate(std::shared_ptr<PWKViewController> const& viewController);

    void sendPluginResult(std::shared_ptr<PWKPluginResult> const& result, std::optional<std::string> const& callbackId);

    PWKSettings const& settings() const { return settings_; }
    // The controller's plug-in lookup; null when the controller is gone.
    std::shared_ptr<PWKPlugin> getCommandInstance(std::string_view service) const;
    // The queue this delegate took when it was made.
    std::shared_ptr<PWKCommandQueue> const& commandQueue() const { return commandQueue_; }

    // Something has just been delivered to the page (a plug-in result, an
    // application event): the commands it put on the bridge meanwhile run in
    // this delegate's queue.
    void runHandedBackCommands();

    static bool isValidCallbackId(std::optional<std::string> const& callbackId);

private:
    std::weak_ptr<PWKViewController> viewController_;
    PWKSettings settings_;
    std::shared_ptr<PWKCommandQueue> commandQueue_;
};
