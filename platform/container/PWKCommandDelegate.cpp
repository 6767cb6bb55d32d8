#include "platform/container/PWKCommandDelegate.h"

#include "platform/Foundation/NSLog.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/container/PWKPluginResult.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"

#include <algorithm>

namespace {
constexpr std::size_t kMaxCallbackIdLength = 128;

bool isCallbackIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == ':'
        || c == '-';
}
}

PWKCommandDelegate::PWKCommandDelegate(std::weak_ptr<PWKViewController> viewController, PWKSettings settings)
    : viewController_(std::move(viewController))
    , settings_(std::move(settings))
{
}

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
        std::string const which = !callbackId ? "no callback id"
            : callbackId->size() > kMaxCallbackIdLength ? "a callback id longer than 128 characters"
                                                         : "a malformed callback id";
        NSLog("PWKCommandDelegate: dropped a plug-in result with " + which + ".");
        return;
    }
    std::weak_ptr<PWKViewController> weakController = viewController_;
    Process::current().mainQueue().post([weakController, id = *callbackId, status = result->status(), message = result->message()] {
        auto controller = weakController.lock();
        std::shared_ptr<UIWebView> page = controller ? controller->webView() : nullptr;
        if (!page) {
            NSLog("PWKCommandDelegate: dropped a plug-in result: no page to deliver it to.");
            return;
        }
        Process::current().observers().notify([&](ProcessObserver& o) { o.didDeliverPluginResult(id, status, message); });
        if (page->hasBridgeBatches()) {
            if (auto queue = controller->commandQueue())
                queue->fetchCommandsFromJs();
        }
    });
}

std::shared_ptr<PWKPlugin> PWKCommandDelegate::getCommandInstance(std::string_view service) const
{
    auto controller = viewController_.lock();
    return controller ? controller->getCommandInstance(service) : nullptr;
}

std::shared_ptr<PWKCommandQueue> PWKCommandDelegate::commandQueue() const
{
    auto controller = viewController_.lock();
    return controller ? controller->commandQueue() : nullptr;
}
