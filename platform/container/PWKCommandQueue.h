#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/container/PWKInvokedCommand.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class PWKViewController;

// The container's command queue: the commands that the page sent through the
// bridge, waiting to run. When the page pokes the bridge, the container view
// controller has the queue in its command-queue slot fetch the page's batches
// (`fetchCommandsFromJs`); the command delegate has its own queue fetch them
// when the page hands commands back while a result or an event reaches it.
// Each batch is decoded, its errors and then its notes are written to the log
// one line each, and the commands run one at a time, in arrival order, on the
// main thread, through this queue's own virtual `execute` (a subclass sees the
// commands that reach its queue, and no others). Commands that reach a queue
// while it is running commands only add to its waiting ones.
//
// The base `execute` finds the plug-in of the command's service through the
// controller's plug-in lookup and runs the action of that name; an unknown
// service or action gets one error line in the log and false.
class PWKCommandQueue : public NSObject {
public:
    // Once the waiting commands have run, the queue keeps storage for at most
    // this many commands (a batch's worth); a larger batch's storage is released.
    static constexpr std::size_t kKeptStorage = 1024;

    // The command queue's initialiser: bound to `viewController` (not owned), with no waiting commands.
    explicit PWKCommandQueue(std::shared_ptr<PWKViewController> const& viewController);

    std::shared_ptr<PWKViewController> viewController() const { return viewController_.lock(); }

    // Takes every batch the page put on the bridge and runs the commands.
    void fetchCommandsFromJs();
    // Decodes one batch and adds its commands to the waiting ones (errors to the log).
    void enqueueCommandBatch(std::string_view batch);
    // Runs the waiting commands (see above).
    void executePending();
    std::size_t waitingCount() const { return waiting_.size() - next_; }
    // How many commands the queue has storage for (for tests and benchmarks).
    std::size_t storageCapacity() const { return waiting_.capacity(); }

    virtual bool execute(PWKInvokedCommand const& command);

private:
    std::weak_ptr<PWKViewController> viewController_;
    // The waiting commands are `waiting_` from `next_` on; those before it have
    // been taken to run. Emptied once all have run, keeping its storage up to
    // `kKeptStorage` commands.
    std::vector<PWKInvokedCommand> waiting_;
    std::size_t next_ = 0;
    bool executing_ = false;
};
