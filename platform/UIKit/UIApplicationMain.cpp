/*
 * Starts the application: chooses the application object, makes the delegate through the class
 * registry, installs it and runs its launch handler, giving 0 once launched and 1 on a fault.
 */
#include "platform/UIKit/UIApplicationMain.h"

#include "platform/Foundation/NSClassRegistry.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/process/Process.h"

int UIApplicationMain(int, char*[], std::optional<std::string> principalClassName, std::optional<std::string> delegateClassName)
{
    Process& process = Process::current();
    // Foundation's notification centre is there before the application is made
    // and outlives it: the application's objects leave it as they end.
    NSNotificationCenter::defaultCenter();
    NSClassRegistry const& registry = NSClassRegistry::current();
    if (principalClassName) {
        auto application = std::dynamic_pointer_cast<UIApplication>(registry.makeInstance(*principalClassName));
        // A name the registry cannot make, or an object that is no UIApplication, is a fault, and
        // the shared application stays as it was.
        if (!application) {
            process.reportFault("UIApplicationMain: no application class named " + *principalClassName + ".");
            return 1;
        }
        UIApplication::setSharedApplication(application);
    }
    // Without a principal class this is the process's existing shared application, or a new plain
    // one.
    std::shared_ptr<UIApplication> application = UIApplication::sharedApplication();

    std::shared_ptr<UIApplicationDelegate> delegate;
    if (delegateClassName)
        delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(registry.makeInstance(*delegateClassName));
    // No delegate name, an unmakeable one, or an object that is no delegate all end here, after
    // the application has already been made.
    if (!delegate) {
        process.reportFault("UIApplicationMain: no application delegate class named " + delegateClassName.value_or("(none)") + ".");
        return 1;
    }
    application->setDelegate(delegate);
    // Launch options are empty, and the handler's result does not change the return value.
    delegate->applicationDidFinishLaunchingWithOptions(*application, {});
    return 0;
}
