#include "Plugins/PWKSplashScreen.h"

#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIView.h"
#include "platform/container/PWKCommandDelegate.h"
#include "platform/container/PWKViewController.h"
#include "platform/dispatch/dispatch.h"

#include <limits>

// The plug-in's top layer: the start hook, the actions, the page-loaded
// handler and the visibility with its delayed fade. The views themselves are in
// PWKSplashScreenViews.cpp.

namespace {

// Defaults of the fade settings, in ms.
constexpr float kDefaultFadeDurationMs = 3000.0f;
constexpr float kDefaultDelayMs = 3000.0f;
// A fade duration under this is taken in seconds.
constexpr float kSecondsBelow = 30.0f;

// The wait before the fade, in whole seconds: (delay − duration) / 1000 in
// 32-bit float, truncated toward zero. A negative difference, or one that is
// not a number, waits nothing; one beyond the range of the count waits as long
// as the count allows.
std::uint64_t wholeSecondsBeforeFade(float delayMs, float durationMs)
{
    float const difference = delayMs - durationMs;
    float const seconds = difference / 1000.0f;
    if (!(seconds > 0.0f))
        return 0;
    constexpr float kCountLimit = 18446744073709551616.0f;  // 2^64
    if (seconds >= kCountLimit)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(seconds);
}

// `seconds` from now as a dispatch time, no later than the clock can count.
dispatch_time_t dispatchTimeAfter(std::uint64_t seconds)
{
    std::int64_t const now = static_cast<std::int64_t>(dispatch_time(DISPATCH_TIME_NOW, 0));
    std::int64_t const room = std::numeric_limits<std::int64_t>::max() - now;
    std::int64_t const delta = seconds > static_cast<std::uint64_t>(room / NSEC_PER_SEC)
        ? room
        : static_cast<std::int64_t>(seconds) * NSEC_PER_SEC;
    return dispatch_time(DISPATCH_TIME_NOW, delta);
}

} // namespace

PWKSplashScreen::PWKSplashScreen()
{
    registerAction("show", &PWKSplashScreen::show);
    registerAction("hide", &PWKSplashScreen::hide);
}

void PWKSplashScreen::pluginInitialize()
{
    // The centre calls the handler only while the plug-in lives, and the plug-in
    // base leaves the centre when the plug-in ends.
    NSNotificationCenter::defaultCenter()->addObserver(
        *this, [this](NSNotification const&) { pageDidLoad(); }, PWKPageDidLoadNotification);
    has = true;
    setVisible(true);
}

void PWKSplashScreen::show(PWKInvokedCommand const&)
{
    // After a "hide" this covers the page again as the start hook does, so that
    // views made now can be taken down by the next hide, page load or fade.
    has = true;
    setVisible(true);
}

void PWKSplashScreen::hide(PWKInvokedCommand const&)
{
    setVisible(false);
    // Whatever that queued or left up goes at once. Every fade queued until
    // now, the one just queued included, is then ended: by `has` while the
    // plug-in stays closed, by the count once a "show" opens it again.
    hideViews();
    destroyViews();
    has = false;
    ++_hides;
}

void PWKSplashScreen::pageDidLoad()
{
    std::optional<std::string> const autoHide = setting("AutoHideSplashScreen");
    if (autoHide && !NSString::boolValue(*autoHide))
        return;
    setVisible(false);
}

void PWKSplashScreen::setVisible(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;

    if (visible) {
        if (!_imageView)
            createViews();
        return;
    }

    bool const fade = NSString::boolValue(setting("FadeSplashScreen").value_or("true"));
    std::optional<std::string> const durationSetting = setting("FadeSplashScreenDuration");
    std::optional<std::string> const delaySetting = setting("SplashScreenDelay");
    float durationMs = durationSetting ? NSString::floatValue(*durationSetting) : kDefaultFadeDurationMs;
    float const delayMs = delaySetting ? NSString::floatValue(*delaySetting) : kDefaultDelayMs;

    if (fade && durationMs < kSecondsBelow)
        durationMs = durationMs * 1000.0f;
    if (!fade)
        durationMs = 0.0f;

    if (durationMs == 0.0f && delayMs == 0.0f) {
        destroyViews();
        return;
    }
    scheduleFade(durationMs, wholeSecondsBeforeFade(delayMs, durationMs));
}

void PWKSplashScreen::scheduleFade(float durationMs, std::uint64_t waitSeconds)
{
    // The queued fade owns the plug-in until it has run; the transition's steps
    // do not, and do nothing once it is gone or a "hide" has come since.
    auto const self = std::static_pointer_cast<PWKSplashScreen>(weak_from_this().lock());
    std::weak_ptr<PWKSplashScreen> const weak = self;
    std::uint64_t const hides = _hides;
    dispatch_after(dispatchTimeAfter(waitSeconds), dispatch_get_main_queue(), [self, weak, durationMs, hides] {
        if (!self)
            return;
        std::shared_ptr<PWKViewController> const controller = self->viewController();
        std::shared_ptr<UIView> const view = controller && controller->isViewLoaded() ? controller->view() : nullptr;
        double const seconds = static_cast<double>(durationMs / 1000.0f);
        UIView::transitionWithView(
            view, seconds, 0,
            [weak, hides] {
                if (auto const plugin = weak.lock(); plugin && plugin->_hides == hides)
                    plugin->hideViews();
            },
            [weak, hides](bool /*finished*/) {
                // The views go whether or not the transition finished: views
                // left at alpha 0 would keep the page from taking touches.
                if (auto const plugin = weak.lock(); plugin && plugin->_hides == hides)
                    plugin->destroyViews();
            });
    });
}

std::optional<std::string> PWKSplashScreen::setting(std::string_view name) const
{
    std::shared_ptr<PWKCommandDelegate> const delegate = commandDelegate();
    if (!delegate)
        return std::nullopt;
    PWKSettings const& settings = delegate->settings();
    auto const it = settings.find(NSString::lowercaseString(name));
    if (it == settings.end())
        return std::nullopt;
    return it->second;
}
