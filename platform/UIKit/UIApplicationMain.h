#pragma once

#include <optional>
#include <string>

// The application's main: makes sure the frameworks' process-wide default
// notification centre exists (it outlives the application), makes the
// application object (of the class named
// `principalClassName`, or the platform's own `UIApplication` without one),
// makes the application delegate from the class named `delegateClassName`
// through the process's class registry (allocation, then its `init`), and calls
// the delegate's launch handler. Runs on the main thread.
//
// On the device it would then run the main run loop and never return. In the
// simulation the run loop is the process's main queue, which the simulator or
// the test drives after this call returns; it returns 0. A delegate class that
// is not registered (or whose `init` fails, or that is no application delegate)
// is a fault: nothing is launched and the result is 1.
int UIApplicationMain(int argc, char* argv[], std::optional<std::string> principalClassName,
    std::optional<std::string> delegateClassName);
