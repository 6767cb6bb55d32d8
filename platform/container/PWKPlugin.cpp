/*
 * Unsubscribes a plug-in when it ends, and dispatches actions by name.
 */
#include "platform/container/PWKPlugin.h"

#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/process/Process.h"

PWKPlugin::~PWKPlugin()
{
    // The default centre is reached only while a current process exists.
    if (Process::exists())
        NSNotificationCenter::defaultCenter()->removeObserver(this);
}

bool PWKPlugin::performAction(std::string_view action, PWKInvokedCommand const& command)
{
    auto it = actions_.find(action);
    if (it == actions_.end())
        return false;
    Action const run = it->second;  // the action may register others while it runs
    run(command);
    return true;
}
