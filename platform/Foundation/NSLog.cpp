/*
 * Forwards each line unchanged to the current process's log.
 */
#include "platform/Foundation/NSLog.h"

#include "platform/process/Process.h"

#include <string>

void NSLog(std::string_view text)
{
    Process::current().log().write(std::string(text));
}
