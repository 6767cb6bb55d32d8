/*
 * Keeps the line, then reports it to the current process's observers.
 */
#include "platform/process/SystemLog.h"

#include "platform/process/Process.h"

void SystemLog::write(std::string line)
{
    lines_.push_back(line);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didWriteLog(line); });
}
