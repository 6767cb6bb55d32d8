#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/SplashAd/SplashAdDelegate.h"

#include <memory>
#include <string>

class UIColor;
class UIWindow;

// The splash-ad component: one object per launch-advertisement request. The
// application makes it with its application and placement ids, sets a delegate,
// a placeholder colour and a fetch delay, and asks it to load and show over a
// window. Everything after that arrives as delegate callbacks on the main thread.
//
// The ad's life: loading from load-and-show on (the component may report a
// failure before that call returns, and more than one while it waits: a
// failure while loading may be followed by the time-out failure at the end of
// the fetch delay); then presented once, and on screen; the user may tap it
// (clicked, then leave-app when its target opens outside the application);
// then closed, for good. The control surface follows that life: a callback
// that the real component cannot send in the ad's present phase is refused
// (nothing is sent) and the call answers false.
//
// This stand-in fetches nothing and never fails on its own, not even when the
// fetch delay has passed (so it cannot tell the time-out failure from an
// earlier one, and a presentation after a failure is accepted): the simulator
// and tests drive every callback through the control surface
// (`reportPresented`, `reportFailed`..., `failInsideNextLoadAndShow`). It
// records what the application asked so they can check it. Main thread only.
class SplashAd : public NSObject {
public:
    SplashAd(std::string appId, std::string placementId);

    // The delegate is not owned; callbacks to a delegate that is gone do nothing.
    void setDelegate(std::weak_ptr<SplashAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void setBackgroundColor(std::shared_ptr<UIColor> color) { backgroundColor_ = std::move(color); }
    // Seconds the real component would wait for an advertisement; recorded only.
    void setFetchDelay(int seconds) { fetchDelay_ = seconds; }

    // Shows the placeholder over `window` and starts loading: records the window
    // (not owned), becomes the process's last loaded splash ad and reports
    // `ProcessObserver::didLoadAndShowSplashAd`; then, when the control surface
    // asked for it, reports the failure before returning.
    void loadAndShowInWindow(std::shared_ptr<UIWindow> const& window);

    // The splash ad most recently asked to load and show in the current process,
    // or null (none yet, or it is gone). Not owned by the process.
    static std::shared_ptr<SplashAd> lastLoaded();

    // Control surface: the next splash ad of the current process asked to load
    // and show sends the failed callback with `description` inside that call.
    static void failInsideNextLoadAndShow(std::string description);

    // Control surface: each sends that callback to the delegate, if it is
    // alive, when the ad's phase allows it, and answers whether it did.
    // While loading: the ad goes on screen.
    bool reportPresented();
    // While loading; the ad goes on loading.
    bool reportFailed(std::string description);
    // While on screen.
    bool reportClicked();
    // While on screen.
    bool reportLeftApplication();
    // While on screen: the ad closes for good.
    bool reportClosed();

    enum class Phase { idle, loading, onScreen, closed };
    // idle until load-and-show, then as the control surface moved it.
    Phase phase() const { return phase_; }
    bool isLoading() const { return phase_ == Phase::loading; }

    // What the application asked.
    std::string const& appId() const { return appId_; }
    std::string const& placementId() const { return placementId_; }
    int fetchDelay() const { return fetchDelay_; }
    std::shared_ptr<UIColor> const& backgroundColor() const { return backgroundColor_; }
    std::weak_ptr<UIWindow> const& window() const { return window_; }
    std::shared_ptr<SplashAdDelegate> delegate() const { return delegate_.lock(); }

private:
    // Sends the callback when the ad is in phase `from`, then moves it to `to`.
    template <typename Callback>
    bool send(Phase from, Phase to, Callback&& callback);

    std::string appId_;
    std::string placementId_;
    std::weak_ptr<SplashAdDelegate> delegate_;
    std::shared_ptr<UIColor> backgroundColor_;
    int fetchDelay_ = 0;
    std::weak_ptr<UIWindow> window_;
    Phase phase_ = Phase::idle;
};
