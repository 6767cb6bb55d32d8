/*
 * Takes the page's bridge batches, decodes them into commands, and runs those commands one after
 * another through the virtual execute. waiting_ and next_ act as a cursor over one vector:
 * enqueueCommandBatch appends to it, and executePending walks it and then empties it. The
 * executing_ flag makes a nested fetch, caused by a command that pokes the bridge, only append,
 * while the outer loop runs the new commands. execute looks up the plug-in for the command's
 * service through the controller and calls its action, logging and returning false on any miss.
 */
#include "platform/container/PWKCommandQueue.h"

#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/UnicodeText.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKBridgeBatch.h"
#include "platform/container/PWKPlugin.h"
#include "platform/container/PWKViewController.h"

#include <nlohmann/json.hpp>

namespace {
// A text from the page, quoted for one log line (control characters escaped)
// and cut as messages cut what they quote: "abc…" (10485760 bytes).
std::string quoted(std::string const& text)
{
    // The boundedQuote call does the cutting, and the callback formats the kept part as a JSON
    // string; invalid UTF-8 bytes become U+FFFD rather than making dump throw.
    return unicode::boundedQuote(text, [](std::string_view kept) {
        return nlohmann::json(kept).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
}
}

PWKCommandQueue::PWKCommandQueue(std::shared_ptr<PWKViewController> const& viewController)
    : viewController_(viewController)
{
}

void PWKCommandQueue::fetchCommandsFromJs()
{
    auto controller = viewController();
    // With no controller or page there is nothing to fetch, and waiting commands are not run
    // either.
    if (!controller || !controller->webView())
        return;
    for (std::string const& batch : controller->webView()->takeBridgeBatches())
        enqueueCommandBatch(batch);
    executePending();
}

void PWKCommandQueue::enqueueCommandBatch(std::string_view batch)
{
    PWKBridgeBatch decoded = PWKBridgeBatch::decode(batch);
    for (std::string const& error : decoded.errors)
        NSLog("PWKCommandQueue: " + error);
    for (std::string const& note : decoded.notes)
        NSLog("PWKCommandQueue: " + note);
    // With nothing waiting and no run under way, the decoded vector is moved in whole instead of
    // copied element by element.
    if (waitingCount() == 0 && !executing_) {
        waiting_ = std::move(decoded.commands);  // the batch becomes the queue, as it stands
        next_ = 0;
        return;
    }
    waiting_.insert(waiting_.end(), std::make_move_iterator(decoded.commands.begin()),
        std::make_move_iterator(decoded.commands.end()));
}

void PWKCommandQueue::executePending()
{
    // Re-entered from a command that pokes the bridge: the loop below re-reads waiting_.size(), so
    // appended commands still run, in order.
    if (executing_)
        return;  // the run under way takes the new commands too
    // Holds an owning reference for the whole loop, so a command that releases the queue's last
    // other owner cannot destroy it mid-run.
    auto const keepAlive = weak_from_this().lock();
    executing_ = true;
    while (next_ < waiting_.size()) {
        // Moved out first: a command that pokes the bridge adds to `waiting_`.
        PWKInvokedCommand const command = std::move(waiting_[next_++]);
        execute(command);
    }
    waiting_.clear();
    // Swapping with an empty vector is what returns the storage; clear alone keeps the capacity.
    // Example: after a 5000-command batch the storage is freed, but after 1000 it is kept.
    if (waiting_.capacity() > kKeptStorage)
        std::vector<PWKInvokedCommand>().swap(waiting_);
    next_ = 0;
    executing_ = false;
}

bool PWKCommandQueue::execute(PWKInvokedCommand const& command)
{
    // A command fails in one of three ways: no service, no plug-in for the service, or no action
    // or an action the plug-in does not perform. Each gets one log line and false.
    if (!command.service) {
        NSLog("PWKCommandQueue: dropped a command without a service.");
        return false;
    }
    auto controller = viewController();
    std::shared_ptr<PWKPlugin> plugin = controller ? controller->getCommandInstance(*command.service) : nullptr;
    if (!plugin) {
        NSLog("PWKCommandQueue: no plug-in for the service " + quoted(*command.service) + "; the command was dropped.");
        return false;
    }
    if (!command.action || !plugin->performAction(*command.action, command)) {
        NSLog("PWKCommandQueue: the plug-in for the service " + quoted(*command.service) + " has no action "
            + (command.action ? quoted(*command.action) : std::string("(none)")) + "; the command was dropped.");
        return false;
    }
    return true;
}
