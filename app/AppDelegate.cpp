/*
 * Sets up web-content state for the process while the delegate initialises. At launch it builds
 * the window around a MainViewController and, on phones only, shows a launch advertisement over it
 * with the launch image as background. Three ad callbacks (presented, failed, closed) call
 * closeSpalshscreen, which asks the page to run window.closeSplash() once the shell's flags say
 * the page is ready, and otherwise marks the close as pending. Ids and keys come from
 * ShellSettings::current, which reads the main bundle on first use.
 */
#include "app/AppDelegate.h"

#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSError.h"
#include "platform/Foundation/NSHTTPCookieStorage.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSURL.h"
#include "platform/Foundation/NSURLCache.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIColor.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKPlugin.h"
#include "platform/container/PWKViewController.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"
#include "shell/ShellSettings.h"

namespace {
constexpr unsigned long kURLCacheMemoryCapacity = 8'388'608;  // 8 MiB
constexpr unsigned long kURLCacheDiskCapacity = 33'554'432;   // 32 MiB
constexpr char const kURLCacheDiskPath[] = "nsurlcache";
// Screens at least this many points tall take the "-568h" image; a 320 × 568 screen sits exactly
// on the threshold and so counts as tall.
constexpr CGFloat kPlaceholderHeightThreshold = 568.0;
constexpr int kSplashFetchDelay = 3;  // s
constexpr int kAnalyticsReportPolicy = 1;
constexpr char const kAnalyticsChannel[] = "app story";
}

// The cookie policy and shared cache are process-wide and are installed before the superclass
// init, whose result this returns.
bool AppDelegate::init()
{
    ShellSettings::current();  // the built-in ids and keys, read once at start
    NSHTTPCookieStorage::sharedHTTPCookieStorage()->setCookieAcceptPolicy(NSHTTPCookieAcceptPolicyAlways);
    // Memory warnings empty this cache (applicationDidReceiveMemoryWarning) but leave it
    // installed.
    NSURLCache::setSharedURLCache(NSURLCache::initWithMemoryCapacity(kURLCacheMemoryCapacity, kURLCacheDiskCapacity, kURLCacheDiskPath));
    return UIResponder::init();
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&, NSDictionary const&)
{
    ShellSettings const& settings = ShellSettings::current();

    setWindow(UIWindow::initWithFrame(UIScreen::mainScreen()->bounds()));
    window_->setAutoresizesSubviews(true);
    // The delegate keeps its own owner of the controller so that closeSpalshscreen can reach its
    // web view later.
    setViewController(alloc_init<MainViewController>());
    window_->setRootViewController(viewController_);  // loads the controller's view
    window_->makeKeyAndVisible();

    // On any other idiom no ad is made here and splash_ stays null.
    if (UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone) {
        auto splashAd = std::make_shared<SplashAd>(settings.splashAdApplicationId, settings.splashAdPlacementId);
        // shared_from_this requires the delegate to be owned by a shared_ptr already.
        splashAd->setDelegate(std::static_pointer_cast<AppDelegate>(shared_from_this()));
        bool const tall = UIScreen::mainScreen()->bounds().size.height >= kPlaceholderHeightThreshold;
        splashAd->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(tall ? "LaunchImage-568h" : "LaunchImage")));
        splashAd->setFetchDelay(kSplashFetchDelay);
        splashAd->loadAndShowInWindow(window_);
        // Stored so the delegate still holds an owner of the ad after this function returns.
        setSplash(splashAd);
    }

    UsageAnalytics::startWithAppKey(settings.analyticsAppKey, kAnalyticsReportPolicy, kAnalyticsChannel);
    // The root view controller here is the MainViewController set above.
    RewardedVideo::sharedInstance()->startWithGameId(settings.rewardedVideoGameId, window_->rootViewController());
    return true;
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(UIApplication&, std::shared_ptr<NSURL> const& url,
    std::optional<std::string> const&, id const&)
{
    // A null URL posts nothing and reports the URL as not handled.
    if (!url)
        return false;
    NSNotificationCenter::defaultCenter()->postNotification(*NSNotification::notificationWithName(PWKPluginHandleOpenURLNotification, url));
    return true;
}

void AppDelegate::applicationDidReceiveMemoryWarning(UIApplication&)
{
    NSURLCache::sharedURLCache()->removeAllCachedResponses();
}

// Rotation is not limited at the application level; whether the screen turns is left to the
// controller's shouldAutorotate.
UIInterfaceOrientationMask AppDelegate::applicationSupportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*)
{
    return UIInterfaceOrientationMaskAll;
}

void AppDelegate::splashAdDidPresent(SplashAd&)
{
    NSLog("0 AppDelegate::splashAdDidPresent");
    closeSpalshscreen();
}

void AppDelegate::splashAdDidFail(SplashAd&, NSError const& error)
{
    NSLog("1 AppDelegate::splashAdDidFail" + error.description());
    closeSpalshscreen();
}

// Leaving the application and clicking only log; they do not close the splash screen.
void AppDelegate::splashAdWillLeaveApplication(SplashAd&)
{
    NSLog("2 AppDelegate::splashAdWillLeaveApplication");
}

void AppDelegate::splashAdDidClick(SplashAd&)
{
    NSLog("3 AppDelegate::splashAdDidClick");
}

void AppDelegate::splashAdDidClose(SplashAd&)
{
    NSLog("4 AppDelegate::splashAdDidClose");
    closeSpalshscreen();
}

void AppDelegate::closeSpalshscreen()
{
    NSLog("ok sp");
    ShellFlags& flags = ShellFlags::current();
    // Before the page is ready, the close is only recorded in the process-wide flags; repeated
    // calls just set the same flag again.
    if (!flags.jsReady) {
        flags.splashClosePending = true;
        return;
    }
    NSLog("close sp");
    // With no controller or no web view nothing is evaluated, and the script's result is ignored.
    if (auto webView = viewController_ ? viewController_->webView() : nullptr)
        webView->stringByEvaluatingJavaScriptFromString("window.closeSplash();");
}
