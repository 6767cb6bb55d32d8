#pragma once

#include "platform/container/PWKCommandQueue.h"

#include <memory>

class MainViewController;

// The shell's command queue: the container's command queue that
// `MainViewController` puts into its command-queue slot, so that every command
// of the page reaches its `execute`. Made with the container queue's
// initialiser. It holds its controller (`ctrl`) while the controller's slot
// holds it: the two live until the process ends. Main thread only.
class MainCommandQueue : public PWKCommandQueue {
public:
    using PWKCommandQueue::PWKCommandQueue;

    // Every command goes to the container's own handling for now.
    bool execute(PWKInvokedCommand const& command) override;

    // Portrait mode as the queue knows it (the controller keeps the other copy).
    bool isPortrait() const { return isPortrait_; }
    void setIsPortrait(bool isPortrait) { isPortrait_ = isPortrait; }
    // The controller whose commands the queue carries out; owning.
    std::shared_ptr<MainViewController> const& ctrl() const { return ctrl_; }
    void setCtrl(std::shared_ptr<MainViewController> ctrl) { ctrl_ = std::move(ctrl); }

private:
    bool isPortrait_ = false;
    std::shared_ptr<MainViewController> ctrl_;
};
