/*
 * Moves each ad through idle, loading, on screen and closed with one helper, send, that checks the
 * phase, moves it and calls the delegate; every control-surface report goes through it. A process
 * global keeps a non-owning pointer to the last ad asked to load and show, and a pending failure
 * that the next load-and-show takes and reports before returning.
 */
#include "platform/SplashAd/SplashAd.h"

#include "platform/Foundation/NSError.h"
#include "platform/process/Process.h"

#include <optional>
#include <utility>

namespace {

// The process's last splash ad asked to load and show, held without owning it,
// and the failure that the next load-and-show reports inside the call.
struct SplashAdProcessState {
    std::weak_ptr<SplashAd> lastLoaded;
    std::optional<std::string> failInsideNextLoadAndShow;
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
    phase_ = Phase::loading;
    auto& state = Process::current().global<SplashAdProcessState>();
    // The lock fails for an object not held by a shared pointer, and then lastLoaded keeps its
    // earlier value.
    if (auto self = weak_from_this().lock())
        state.lastLoaded = std::static_pointer_cast<SplashAd>(self);
    Process::current().observers().notify([](ProcessObserver& o) { o.didLoadAndShowSplashAd(); });
    // Exchange clears the pending failure before reporting it, so it fires for this ad alone,
    // after the observer hears of the load.
    if (auto failure = std::exchange(state.failInsideNextLoadAndShow, std::nullopt))
        reportFailed(std::move(*failure));
}

void SplashAd::failInsideNextLoadAndShow(std::string description)
{
    Process::current().global<SplashAdProcessState>().failInsideNextLoadAndShow = std::move(description);
}

std::shared_ptr<SplashAd> SplashAd::lastLoaded()
{
    // findGlobal may answer null, and then so does this.
    auto* state = Process::current().findGlobal<SplashAdProcessState>();
    return state ? state->lastLoaded.lock() : nullptr;
}

template <typename Callback>
bool SplashAd::send(Phase from, Phase to, Callback&& callback)
{
    if (phase_ != from)
        return false;
    // The phase moves before the callback, so a report made from inside the delegate is checked
    // against the new phase: a close sent from splashAdDidPresent is accepted.
    phase_ = to;
    // The delegate may drop its last reference to this component while it is called.
    auto const keepAlive = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        callback(*delegate);
    return true;
}

bool SplashAd::reportPresented()
{
    return send(Phase::loading, Phase::onScreen, [this](SplashAdDelegate& d) { d.splashAdDidPresent(*this); });
}

bool SplashAd::reportFailed(std::string description)
{
    NSError const error(std::move(description));
    // The error lives on this stack frame; the delegate gets a reference that is valid only during
    // the call.
    return send(Phase::loading, Phase::loading, [this, &error](SplashAdDelegate& d) { d.splashAdDidFail(*this, error); });
}

bool SplashAd::reportClicked()
{
    return send(Phase::onScreen, Phase::onScreen, [this](SplashAdDelegate& d) { d.splashAdDidClick(*this); });
}

bool SplashAd::reportLeftApplication()
{
    return send(Phase::onScreen, Phase::onScreen, [this](SplashAdDelegate& d) { d.splashAdWillLeaveApplication(*this); });
}

bool SplashAd::reportClosed()
{
    return send(Phase::onScreen, Phase::closed, [this](SplashAdDelegate& d) { d.splashAdDidClose(*this); });
}
