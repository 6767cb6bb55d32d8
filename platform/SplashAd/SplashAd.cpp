#include "platform/SplashAd/SplashAd.h"

#include "platform/Foundation/NSError.h"
#include "platform/process/Process.h"

namespace {

// The process's last splash ad asked to load and show, held without owning it.
struct LastLoadedSplashAd {
    std::weak_ptr<SplashAd> ad;
};

} // namespace

SplashAd::SplashAd(std::string appId, std::string placementId)
    : appId_(std::move(appId))
    , placementId_(std::move(placementId))
{
}

void SplashAd::loadAndShowInWindow(std::shared_ptr<UIWindow> const& window)
{
    window_ = window;
    loading_ = true;
    if (auto self = weak_from_this().lock())
        Process::current().global<LastLoadedSplashAd>().ad = std::static_pointer_cast<SplashAd>(self);
    Process::current().observers().notify([](ProcessObserver& o) { o.didLoadAndShowSplashAd(); });
}

std::shared_ptr<SplashAd> SplashAd::lastLoaded()
{
    auto* last = Process::current().findGlobal<LastLoadedSplashAd>();
    return last ? last->ad.lock() : nullptr;
}

template <typename Callback>
void SplashAd::send(Callback&& callback)
{
    // The delegate may drop its last reference to this component while it is called.
    auto const keepAlive = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        callback(*delegate);
}

void SplashAd::reportPresented()
{
    loading_ = false;
    send([this](SplashAdDelegate& d) { d.splashAdDidPresent(*this); });
}

void SplashAd::reportFailed(std::string description)
{
    loading_ = false;
    NSError const error(std::move(description));
    send([this, &error](SplashAdDelegate& d) { d.splashAdDidFail(*this, error); });
}

void SplashAd::reportClicked()
{
    send([this](SplashAdDelegate& d) { d.splashAdDidClick(*this); });
}

void SplashAd::reportLeftApplication()
{
    send([this](SplashAdDelegate& d) { d.splashAdWillLeaveApplication(*this); });
}

void SplashAd::reportClosed()
{
    loading_ = false;
    send([this](SplashAdDelegate& d) { d.splashAdDidClose(*this); });
}
