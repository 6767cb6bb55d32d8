#include "platform/process/MainQueue.h"

void MainQueue::post(Task task, TimeDelta delay)
{
    if (delay < TimeDelta::zero())
        delay = TimeDelta::zero();
    tasks_.emplace(std::pair { now_ + delay, nextSequence_++ }, std::move(task));
}

bool MainQueue::runOneDueBy(TimeDelta limit)
{
    if (tasks_.empty() || tasks_.begin()->first.first > limit)
        return false;
    auto node = tasks_.extract(tasks_.begin());
    if (node.key().first > now_)
        now_ = node.key().first;
    node.mapped()();
    return true;
}

void MainQueue::runUntilIdle()
{
    while (runOneDueBy(now_)) { }
}

void MainQueue::advanceBy(TimeDelta delta)
{
    TimeDelta const target = now_ + (delta < TimeDelta::zero() ? TimeDelta::zero() : delta);
    while (runOneDueBy(target)) { }
    now_ = target;
}

bool MainQueue::runUntilEmpty(std::size_t maxTasks)
{
    for (std::size_t ran = 0; ran < maxTasks; ++ran) {
        if (tasks_.empty())
            return true;
        runOneDueBy(tasks_.begin()->first.first);
    }
    return tasks_.empty();
}

std::optional<TimeDelta> MainQueue::nextPendingDelay() const
{
    if (tasks_.empty())
        return std::nullopt;
    TimeDelta const due = tasks_.begin()->first.first;
    return due > now_ ? due - now_ : TimeDelta::zero();
}
