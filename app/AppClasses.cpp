#include "app/AppClasses.h"

#include "Plugins/PWKViewController+SplashScreen.h"
#include "app/AppDelegate.h"
#include "platform/Foundation/NSClassRegistry.h"
#include "shell/MainViewController.h"

void RegisterAppClasses()
{
    NSClassRegistry& registry = NSClassRegistry::current();
    registry.registerClass<AppDelegate>("AppDelegate");
    registry.registerClass<MainViewController>("MainViewController");
    // Container plug-ins of the shell are registered here, under the class name
    // that the container's configuration gives them.

    // Class-load steps of the shell's extensions of platform classes.
    SplashScreen::load();
}
