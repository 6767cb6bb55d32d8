/*
 * Keeps one process's tasks in a map keyed by due time and then posting sequence, so the first
 * entry is the next to run. Every run path goes through runOneDueBy, which moves the clock forward
 * to a task's due time but never back.
 */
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
    // Removed before it runs, so the task may post or run others safely.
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

MainQueue::Drained MainQueue::runUntilEmpty(Bounds bounds)
{
    using Stop = Drained::Stop;
    for (std::size_t ran = 0;; ++ran) {
        if (tasks_.empty())
            return { Stop::empty, TimeDelta::zero() };
        TimeDelta const due = tasks_.begin()->first.first;
        // The count is checked before the deadline, so maxTasks 0 stops at taskLimit whenever
        // anything is queued.
        if (ran == bounds.maxTasks)
            return { Stop::taskLimit, due };
        if (due > bounds.deadline)
            return { Stop::pastDeadline, due };
        runOneDueBy(due);
    }
}

std::optional<TimeDelta> MainQueue::nextPendingDelay() const
{
    if (tasks_.empty())
        return std::nullopt;
    TimeDelta const due = tasks_.begin()->first.first;
    return due > now_ ? due - now_ : TimeDelta::zero();
}
