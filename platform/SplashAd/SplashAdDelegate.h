#pragma once

class NSError;
class SplashAd;

// What a splash-ad component reports to its delegate, on the main thread:
// the advertisement was presented, failed (with an error), was clicked, is
// taking the user out of the application, was closed. The component sends
// them in the order of the ad's life (see `SplashAd`).
class SplashAdDelegate {
public:
    virtual ~SplashAdDelegate() = default;

    virtual void splashAdDidPresent(SplashAd&) = 0;
    virtual void splashAdDidFail(SplashAd&, NSError const&) = 0;
    virtual void splashAdWillLeaveApplication(SplashAd&) = 0;
    virtual void splashAdDidClick(SplashAd&) = 0;
    virtual void splashAdDidClose(SplashAd&) = 0;
};
