#include "shell/MainCommandQueue.h"

bool MainCommandQueue::execute(PWKInvokedCommand const& command)
{
    return PWKCommandQueue::execute(command);
}
