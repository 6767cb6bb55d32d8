// MainViewController: the two interstitial slots.
#include "shell/MainViewController.h"

#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/NSNotification.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/process/Process.h"
#include "shell/ShellFlags.h"
#include "shell/ShellSettings.h"

#include <cstdint>

namespace {

bool isTablet()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

} // namespace

std::shared_ptr<MainViewController> MainViewController::selfHandle()
{
    // Empty when no `shared_ptr` owns this controller any more; every caller then gets an empty
    // handle.
    return std::static_pointer_cast<MainViewController>(weak_from_this().lock());
}

void MainViewController::addNotification()
{
    NSNotificationCenter::defaultCenter()->addObserver(*this, &MainViewController::statusDidChange,
        std::string(MediationInterstitial::kStatusNotification));
}

void MainViewController::removeNotification()
{
    // Removes this object's registrations for every notification, not only the status one.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void MainViewController::initAd()
{
    // The draw takes the phone keys on every idiom; the slots below use this device's keys.
    ShellSettings const& settings = ShellSettings::current();
    // The draw below picks the main key when `r % 100` is at most 64. Example: 1234 gives 34 and
    // the main key; 1299 gives 99 and the test key.
    long const r = Process::current().random().next();
    appkey_ = r % 100 <= 64 ? settings.phoneMainSlotKey : settings.phoneTestSlotKey;

    auto& manager = MediationInterstitialManager::sharedManager();
    std::weak_ptr<MainViewController> const self = selfHandle();
    // Cleared first so that a second `initAd` does not list the keys twice.
    registeredSlotKeys_.clear();
    for (std::string const& key : { getSlotKey(), getSlotKeyTest() }) {
        if (auto const interstitial = manager.getInterstitial(key))
            interstitial->setDelegate(self);
        // The key is recorded even when no interstitial came back. This lets
        // `destroyInterstitialShare` clear the delegate of whichever one exists by then.
        registeredSlotKeys_.push_back(key);
    }
}

void MainViewController::statusDidChange(NSNotification const& notification)
{
    NSDictionary const& info = notification.userInfo();
    std::optional<std::string> key;
    if (auto it = info.find("appKey"); it != info.end()) {
        if (auto const text = std::dynamic_pointer_cast<NSString>(it->second))
            key = text->value();
    }
    std::int32_t code = 0;
    if (auto it = info.find("status"); it != info.end()) {
        if (auto const number = std::dynamic_pointer_cast<NSNumber>(it->second))
            code = number->intValue();
    }

    // Only status 1 passes: the six titles differ, and any other code gets the distinct default
    // title. A notification without a status counts as 0 and is ignored.
    if (titleByStatusCode(code) != titleByStatusCode(1))
        return;
    NSLog("wait show");
    // Any key other than the main slot's marks the test slot ready, including a notification that
    // carries no key.
    if (key == getSlotKey())
        ShellFlags::current().mainSlotReady = true;
    else
        ShellFlags::current().testSlotReady = true;
}

std::string MainViewController::titleByStatusCode(std::int32_t code)
{
    // Read as unsigned, a negative code falls to the default case.
    switch (static_cast<std::uint32_t>(code)) {
    case 0: return "\u8F6E\u6362\u4E2D";  // 轮换中: a loading pass has begun
    case 1: return "\u7B49\u5C55\u793A";  // 等展示: an ad waits to be shown
    case 2: return "\u5C55\u793A\u4E2D";  // 展示中: the ad is on screen
    case 3: return "\u7B49\u91CD\u542F";  // 等重启: waiting to load again
    case 4: return "\u5DF2\u8FC7\u671F";  // 已过期: the ad expired
    case 5: return "\u5DF2\u9500\u6BC1";  // 已销毁: destroyed
    default: return "\u672A\u77E5";       // 未知
    }
}

void MainViewController::requestAd(std::string const& key)
{
    NSLog("request cp");
    auto& manager = MediationInterstitialManager::sharedManager();
    auto const mainSlot = manager.getInterstitial(getSlotKey());
    auto const testSlot = manager.getInterstitial(getSlotKeyTest());
    ShellFlags const& flags = ShellFlags::current();

    // Showing needs the slot's ready flag, which `statusDidChange` sets and `clearAppkeySlotReady`
    // clears. A key that is neither slot's key shows nothing.
    if (key == getSlotKey()) {
        if (!flags.mainSlotReady)
            return;  // the test slot is not tried
        // Recorded so that the presenting and dismissal callbacks act on the slot that was shown.
        appkey_ = key;
        mainSlot->showInterstitial(false);
        UsageAnalytics::event(isTablet() ? "toshowPad" : "toshow");
    } else if (flags.testSlotReady && key == getSlotKeyTest()) {
        appkey_ = key;
        testSlot->showInterstitial(false);
    }
}

std::string const& MainViewController::getSlotKey() const
{
    ShellSettings const& settings = ShellSettings::current();
    return isTablet() ? settings.padMainSlotKey : settings.phoneMainSlotKey;
}

std::string const& MainViewController::getSlotKeyTest() const
{
    ShellSettings const& settings = ShellSettings::current();
    return isTablet() ? settings.padTestSlotKey : settings.phoneTestSlotKey;
}

void MainViewController::showAd()
{
    requestAd(getSlotKey());
}

void MainViewController::showAdTest()
{
    requestAd(getSlotKeyTest());
}

void MainViewController::closeAd()
{
    dismissViewControllerAnimated(true, [] { });
}

void MainViewController::clearAppkeySlotReady()
{
    if (appkey_ == getSlotKey())
        ShellFlags::current().mainSlotReady = false;
    else
        ShellFlags::current().testSlotReady = false;
}

std::shared_ptr<UIViewController> MainViewController::viewControllerForPresentingInterstitial(MediationInterstitial&)
{
    // Dismisses whatever this controller presents before the interstitial is shown from it. The
    // slot's ready flag is dropped at once, so a second request cannot show it again.
    closeAd();
    clearAppkeySlotReady();
    return selfHandle();
}

void MainViewController::interstitialDidDismiss(MediationInterstitial&)
{
    // Looked up by the slot last shown, before its flag is cleared.
    auto const interstitial = MediationInterstitialManager::sharedManager().getInterstitial(appkey_);
    clearAppkeySlotReady();
    if (interstitial)
        interstitial->cancelInterstitialShow();
}

bool MainViewController::interstitialShouldLoadAgainAfterExpiry(MediationInterstitial&)
{
    return false;
}

void MainViewController::destroyInterstitialShare()
{
    // Both fields are filled by `initAd`, so when both are empty there is nothing to unregister.
    if (registeredSlotKeys_.empty() && !appkey_)
        return;  // the view never loaded
    // Looked up without creating anything: at the end of the process the SDK may be gone already.
    auto* const manager = MediationInterstitialManager::existingManager();
    if (!manager)
        return;
    for (std::string const& key : registeredSlotKeys_) {
        if (auto const interstitial = manager->existingInterstitial(key))
            interstitial->setDelegate({});
    }
    manager->removeInterstitial(appkey_);
}
