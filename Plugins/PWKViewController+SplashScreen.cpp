#include "Plugins/PWKViewController+SplashScreen.h"

#include "platform/Foundation/NSNumber.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"

#include <utility>

namespace {

using Implementation = PWKViewController::ShouldAutorotateImp;

// The key the switch is attached under; only its address matters.
constexpr char enabledAutorotationKey = 0;

bool ownSplashShouldAutorotate(PWKViewController& controller) { return SplashScreen::enabledAutorotation(controller); }

// What a container without a rotation query of its own answers: the inherited one.
bool inheritedShouldAutorotate(PWKViewController& controller) { return controller.UIViewController::shouldAutorotate(); }

// The extension's part of the process's method table.
struct SplashScreenClass {
    Implementation splashShouldAutorotate = &ownSplashShouldAutorotate;
    bool loaded = false;
};

SplashScreenClass& splashScreenClass() { return Process::current().global<SplashScreenClass>(); }

} // namespace

void SplashScreen::load()
{
    SplashScreenClass& extension = splashScreenClass();
    if (std::exchange(extension.loaded, true))
        return;
    Implementation& shouldAutorotate = PWKViewController::shouldAutorotateImp();
    if (shouldAutorotate == nullptr) {
        // The container has no rotation query of its own: it gets the switch,
        // and the extension's operation answers the inherited query.
        shouldAutorotate = extension.splashShouldAutorotate;
        extension.splashShouldAutorotate = &inheritedShouldAutorotate;
    } else {
        std::swap(shouldAutorotate, extension.splashShouldAutorotate);
    }
}

void SplashScreen::setEnabledAutorotation(PWKViewController& controller, bool enabled)
{
    objc_setAssociatedObject(controller, &enabledAutorotationKey, NSNumber::numberWithBool(enabled), OBJC_ASSOCIATION_RETAIN_NONATOMIC);
}

bool SplashScreen::enabledAutorotation(PWKViewController const& controller)
{
    auto const number = std::dynamic_pointer_cast<NSNumber>(objc_getAssociatedObject(controller, &enabledAutorotationKey));
    return number ? number->boolValue() : true;
}

bool SplashScreen::splash_shouldAutorotate(PWKViewController& controller)
{
    Implementation const implementation = splashScreenClass().splashShouldAutorotate;
    return implementation ? implementation(controller) : enabledAutorotation(controller);
}

bool SplashScreen::shouldAutorotateDefaultValue(PWKViewController& controller) { return splash_shouldAutorotate(controller); }
