/*
 * Carries out the "ownVirtualPlugin" commands of the page. execute matches the action name against
 * kActions and calls the member it names. Members read their text argument through textArgument.
 * They answer either with a script in the controller's web view (evaluate) or with a plug-in
 * result (answer). Members that need the controller test ctrl_ first, so once the atExit action
 * clears it they do nothing. The orientation actions update isPortrait_, then the controller's
 * copy, then the device.
 */
#include "shell/MainCommandQueue.h"

#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/Foundation/NSString.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKPluginResult.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"

#include <utility>

namespace {
constexpr std::string_view kRewardedVideoZone = "video";
// The device orientation that "toLandscape" asks for: home button on the right, interface landscape right.
constexpr UIDeviceOrientation kDeviceOrientationLandscape = UIDeviceOrientationLandscapeLeft;
}

// The actions of "ownVirtualPlugin", matched in this order; the first equal name wins.
// clang-format off
MainCommandQueue::ActionRow const MainCommandQueue::kActions[] = {
    { "showAd",         &MainCommandQueue::showAd },
    { "openUrl",        &MainCommandQueue::openUrl },
    { "showWebPlayer",  &MainCommandQueue::showWebPlayer },
    { "showAdTest",     &MainCommandQueue::showAdTest },
    { "event",          &MainCommandQueue::event },
    { "beginView",      &MainCommandQueue::beginView },
    { "endView",        &MainCommandQueue::endView },
    { "toPortrait",     &MainCommandQueue::toPortrait },
    { "toLandscape",    &MainCommandQueue::toLandscape },
    { "check",          &MainCommandQueue::check },
    { "ready",          &MainCommandQueue::ready },
    { "bannerCheck",    &MainCommandQueue::bannerCheck },
    { "showUad",        &MainCommandQueue::showUad },
    { "showBanner",     &MainCommandQueue::showBanner },
    { "showBannerTest", &MainCommandQueue::showBannerTest },
    { "hideBanner",     &MainCommandQueue::hideBanner },
    { "checkApp",       &MainCommandQueue::checkApp },
    { "isPad",          &MainCommandQueue::isPad },
};
// clang-format on

bool MainCommandQueue::execute(PWKInvokedCommand const& command)
{
    // A command with no service, or with another service, goes to the container's plug-in lookup.
    // isEqualToString is only reached when a service is present.
    if (!command.service || !NSString::isEqualToString(*command.service, kService))
        return PWKCommandQueue::execute(command);
    // A matched service with no action still answers true, without calling any member.
    if (!command.action)
        return true;
    // A linear scan in table order. An unknown action leaves the loop without a call, and execute
    // still answers true.
    for (ActionRow const& row : kActions) {
        if (NSString::isEqualToString(*command.action, row.name)) {
            (this->*row.action)(command);
            break;
        }
    }
    return true;
}

// ---- interstitials, banner, rewarded video

void MainCommandQueue::showAd(PWKInvokedCommand const&)
{
    // With no controller, either before setCtrl or after the atExit action cleared it, the command
    // is dropped.
    if (ctrl_)
        ctrl_->showAd();
}

void MainCommandQueue::showAdTest(PWKInvokedCommand const&)
{
    if (ctrl_)
        ctrl_->showAdTest();
}

void MainCommandQueue::showUad(PWKInvokedCommand const& command)
{
    auto const video = RewardedVideo::sharedInstance();
    // canShow is only asked after setZone succeeded. If either step fails, the command falls back
    // to the main interstitial through showAd.
    if (!video->setZone(kRewardedVideoZone) || !video->canShow()) {
        showAd(command);
        return;
    }
    video->show();
}

void MainCommandQueue::showBanner(PWKInvokedCommand const&)
{
    if (ctrl_)
        ctrl_->showBanner();
}

void MainCommandQueue::showBannerTest(PWKInvokedCommand const&)
{
    if (ctrl_)
        ctrl_->showBannerTest();
}

void MainCommandQueue::hideBanner(PWKInvokedCommand const&)
{
    if (ctrl_)
        ctrl_->hideBanner();
}

void MainCommandQueue::bannerCheck(PWKInvokedCommand const&)
{
    // Answers with a script rather than a plug-in result, from the process-wide flag, before
    // execute returns.
    evaluate(ShellFlags::current().bannerShown ? "window.bannerCallback(true)" : "window.bannerCallback(false)");
}

// A known action that does nothing, so its visible effect matches an unknown one.
void MainCommandQueue::showWebPlayer(PWKInvokedCommand const&) { }

// ---- analytics

void MainCommandQueue::event(PWKInvokedCommand const& command)
{
    auto const name = textArgument(command, "event");
    if (!name)
        return;
    // On a tablet the name gets the suffix "Pad": the event "start" is recorded as "startPad".
    if (UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad)
        UsageAnalytics::event(NSString::stringByAppendingString(*name, "Pad"));
    else
        UsageAnalytics::event(*name);
}

void MainCommandQueue::beginView(PWKInvokedCommand const& command)
{
    if (auto const name = textArgument(command, "beginView"))
        UsageAnalytics::beginLogPageView(*name);
}

void MainCommandQueue::endView(PWKInvokedCommand const& command)
{
    if (auto const name = textArgument(command, "endView"))
        UsageAnalytics::endLogPageView(*name);
}

// ---- portrait mode

void MainCommandQueue::toPortrait(PWKInvokedCommand const&)
{
    // Already portrait: returns early, so a repeated call sets neither the controller nor the
    // device orientation again.
    if (isPortrait_)
        return;
    isPortrait_ = true;
    if (ctrl_)
        ctrl_->setIsPortrait(true);
    setDeviceOrientation(UIDeviceOrientationPortrait);
}

void MainCommandQueue::toLandscape(PWKInvokedCommand const&)
{
    if (!isPortrait_)
        return;
    isPortrait_ = false;
    if (ctrl_)
        ctrl_->setIsPortrait(false);
    setDeviceOrientation(kDeviceOrientationLandscape);
}

void MainCommandQueue::check(PWKInvokedCommand const&)
{
    // Re-applies landscape to the device without touching either flag; in portrait mode it does
    // nothing.
    if (!isPortrait_)
        setDeviceOrientation(kDeviceOrientationLandscape);
}

// ---- the page's hand-over and questions

void MainCommandQueue::ready(PWKInvokedCommand const&)
{
    ShellFlags& flags = ShellFlags::current();
    // Set before the pending close is handled, so the flag is already true when closeSplash runs.
    flags.jsReady = true;
    NSLog("ready oc");
    // The pending close is delivered once and then cleared, so a later "ready" does not send it
    // again.
    if (flags.splashClosePending) {
        evaluate("window.closeSplash();");
        flags.splashClosePending = false;
    }
}

void MainCommandQueue::openUrl(PWKInvokedCommand const& command)
{
    auto const text = textArgument(command, "openUrl");
    if (!text)
        return;
    // The URL text is logged before the open request.
    NSLog(*text);
    UIApplication::sharedApplication()->openURL(NSURL::initWithString(*text));
}

void MainCommandQueue::checkApp(PWKInvokedCommand const& command)
{
    auto const text = textArgument(command, "checkApp");
    // A missing argument answers "false" rather than leaving the callback without an answer.
    bool const canOpen = text && UIApplication::sharedApplication()->canOpenURL(NSURL::URLWithString(*text));
    answer(command, canOpen ? "true" : "false");
}

void MainCommandQueue::isPad(PWKInvokedCommand const& command)
{
    // Only a tablet gets an answer; on any other idiom the callback receives nothing.
    if (UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad)
        answer(command, "true");
}

// ---- helpers

std::string const* MainCommandQueue::textArgument(PWKInvokedCommand const& command, std::string_view action)
{
    nlohmann::json const& arguments = command.arguments;
    // get_ptr yields null when the first element is not a string, for example [42]. So an empty
    // list, a non-array and a non-text first element all take the logging branch.
    std::string const* const text = arguments.is_array() && !arguments.empty() ? arguments.front().get_ptr<std::string const*>() : nullptr;
    if (!text)
        NSLog(std::string(action) + ": missing text argument");
    return text;
}

void MainCommandQueue::evaluate(std::string_view script)
{
    // With no controller or no web view, the script is dropped without a log line.
    if (auto const webView = ctrl_ ? ctrl_->webView() : nullptr)
        webView->stringByEvaluatingJavaScriptFromString(script);
}

void MainCommandQueue::answer(PWKInvokedCommand const& command, std::string message)
{
    auto const result = PWKPluginResult::resultWithStatus(PWKCommandStatusOK, std::move(message));
    // Keep-callback off, so the callback does not stay registered after this one answer.
    result->setKeepCallback(false);
    // Without a controller or a command delegate, the result is made but never sent.
    if (auto const delegate = ctrl_ ? ctrl_->commandDelegate() : nullptr)
        delegate->sendPluginResult(result, command.callbackId);
}

void MainCommandQueue::setDeviceOrientation(long orientation)
{
    // The orientation is boxed as an NSNumber and set under the key "orientation".
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(orientation), "orientation");
}
