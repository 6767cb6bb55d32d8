/*
 * Carries plug-in results from plug-ins back to the page and hands the page's waiting bridge
 * commands to a command queue. The delegate keeps only a weak link to its view controller, while
 * the settings and the command queue are taken once, at construction. sendPluginResult checks the
 * result and its callback id at once, then posts the delivery to the main queue. That later turn
 * reports the result to the process observers and then calls runHandedBackCommands, which has the
 * delegate's own queue fetch and run what the page put on the bridge meanwhile.
 */
#include "platform/container/PWKCommandDelegate.h"

#include "platform/Foundation/NSLog.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/container/PWKPluginResult.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"

#include <algorithm>

namespace {
// Ids of 1 to 128 characters pass; the rejection message below names this same bound.
constexpr std::size_t kMaxCallbackIdLength = 128;

bool isCallbackIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == ':'
        || c == '-';
}
}

// Both members are copies taken now: a settings change or a new queue in the controller's slot
// later does not reach this delegate. A null controller leaves empty settings and no queue.
PWKCommandDelegate::PWKCommandDelegate(std::shared_ptr<PWKViewController> const& viewController)
    : viewController_(viewController)
    , settings_(viewController ? viewController->settings() : PWKSettings {})
    , commandQueue_(viewController ? viewController->commandQueue() : nullptr)
{
}

// Example: "cb_7:a.b-c" passes; "" fails on empty, "cb 7" fails on the space, and a 129-character
// id fails on length.
bool PWKCommandDelegate::isValidCallbackId(std::optional<std::string> const& callbackId)
{
    return callbackId && !callbackId->empty() && callbackId->size() <= kMaxCallbackIdLength
        && std::all_of(callbackId->begin(), callbackId->end(), isCallbackIdCharacter);
}

void PWKCommandDelegate::sendPluginResult(std::shared_ptr<PWKPluginResult> const& result, std::optional<std::string> const& callbackId)
{
    if (!result) {
        NSLog("PWKCommandDelegate: dropped an empty plug-in result.");
        return;
    }
    if (!isValidCallbackId(callbackId)) {
        // An empty id is reported as malformed, since only an absent id gets "no callback id".
        std::string const which = !callbackId ? "no callback id"
            : callbackId->size() > kMaxCallbackIdLength ? "a callback id longer than 128 characters"
                                                         : "a malformed callback id";
        NSLog("PWKCommandDelegate: dropped a plug-in result with " + which + ".");
        return;
    }
    // Weak pointers so that the posted delivery neither keeps the controller or the delegate alive
    // nor touches them after they are gone.
    std::weak_ptr<PWKViewController> weakController = viewController_;
    std::weak_ptr<PWKCommandDelegate> weakSelf = std::static_pointer_cast<PWKCommandDelegate>(weak_from_this().lock());
    // Status, message and keep flag are captured as values, so the delivery does not need the
    // result object on the later turn.
    Process::current().mainQueue().post([weakController, weakSelf, id = *callbackId, status = result->status(),
                                            message = result->message(), keep = result->keepCallback()] {
        auto controller = weakController.lock();
        // The controller or its page can vanish between posting and this turn; the result is then
        // logged and dropped, and no handed-back commands run.
        if (!controller || !controller->webView()) {
            NSLog("PWKCommandDelegate: dropped a plug-in result: no page to deliver it to.");
            return;
        }
        Process::current().observers().notify([&](ProcessObserver& o) { o.didDeliverPluginResult(id, status, message, keep); });
        // Runs after the observers are told, so commands the page queued in reaction to the result
        // are picked up in the same turn.
        if (auto self = weakSelf.lock())
            self->runHandedBackCommands();
    });
}

void PWKCommandDelegate::runHandedBackCommands()
{
    auto controller = viewController_.lock();
    std::shared_ptr<UIWebView> page = controller ? controller->webView() : nullptr;
    // Nothing is fetched without a page that has batches waiting and a queue taken at
    // construction.
    if (page && page->hasBridgeBatches() && commandQueue_)
        commandQueue_->fetchCommandsFromJs();
}

std::shared_ptr<PWKPlugin> PWKCommandDelegate::getCommandInstance(std::string_view service) const
{
    auto controller = viewController_.lock();
    return controller ? controller->getCommandInstance(service) : nullptr;
}
