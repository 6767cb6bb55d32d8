#pragma once

#include <memory>

class MediationInterstitial;
class UIViewController;

// What a mediation interstitial asks of and tells its delegate, on the main
// thread. The interstitial does not own its delegate.
class MediationInterstitialDelegate {
public:
    virtual ~MediationInterstitialDelegate() = default;

    // The view controller to present from: asked to present the slot's ad, and
    // again when the ad opens a page or a store sheet, or when such a page closes.
    virtual std::shared_ptr<UIViewController> viewControllerForPresentingInterstitial(MediationInterstitial& interstitial) = 0;

    // A shown ad has closed. Sent before the interstitial stops that ad and loads again.
    virtual void interstitialDidDismiss(MediationInterstitial& interstitial) = 0;

    // Asked right after the interstitial's status became 4 (expired): whether
    // the interstitial should load again by itself.
    virtual bool interstitialShouldLoadAgainAfterExpiry(MediationInterstitial& interstitial) = 0;
};
