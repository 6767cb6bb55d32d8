/*
 * Pushes the bench device's screen, idiom, system version, images and container configuration into
 * the current process's platform objects.
 */
#include "bench/BenchDevice.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/process/Process.h"

void BenchDevice::apply() const
{
    auto const mainScreen = UIScreen::mainScreen();
    mainScreen->setBounds(CGRectMake(0, 0, screen.width, screen.height));
    mainScreen->setScale(scale);
    auto const current = UIDevice::currentDevice();
    current->setUserInterfaceIdiom(idiom);
    current->setSystemVersion(systemVersion);
    auto const bundle = NSBundle::mainBundle();
    // Images are added to the bundle, not cleared first.
    for (auto const& [name, size] : images)
        bundle->addImage(name, size);
    // Replaces the process's container configuration as a whole.
    Process::current().global<PWKConfig>() = config;
}
