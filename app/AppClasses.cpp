#include "app/AppClasses.h"

#include "Plugins/PWKSplashScreen.h"
#include "Plugins/PWKViewController+SplashScreen.h"
#include "app/AppDelegate.h"
#include "platform/Foundation/NSClassRegistry.h"
#include "shell/MainViewController.h"

void RegisterAppClasses()
{
    NSClassRegistry& registry = NSClassRegistry::current();
    registry.registerClass<AppDelegate>("AppDelegate");
    registry.registerClass<MainViewController>("MainViewController");
    // Container plug-ins, under the class name that the container's configuration gives them.
    registry.registerClass<PWKSplashScreen>("PWKSplashScreen");

    // Class-load steps of the shell's extensions of platform classes.
    SplashScreen::load();
}
