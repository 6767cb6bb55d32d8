/*
 * Moves an interstitial slot through its status codes, posting each change and presenting the
 * waiting ad once a show is pending. The ad's view controller holds only a weak link back to the
 * interstitial. The interstitial keeps that controller only while the ad is on screen, so a close
 * is handled once, whether it is reported or noticed when the controller goes off screen. Methods
 * that call out hold a strong reference to the interstitial for the length of the call.
 */
#include "platform/AdMediation/MediationInterstitial.h"

#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/process/Process.h"

namespace {

// The view controller in which the SDK shows an interstitial ad; it tells its
// interstitial when it has gone off screen.
class InterstitialAdViewController final : public UIViewController {
public:
    void setInterstitial(std::weak_ptr<MediationInterstitial> interstitial) { interstitial_ = std::move(interstitial); }
    // Does nothing once the interstitial is gone, since the link is weak.
    void viewDidDisappear(bool) override
    {
        if (auto const interstitial = interstitial_.lock())
            interstitial->adViewControllerDidDisappear(*this);
    }

private:
    std::weak_ptr<MediationInterstitial> interstitial_;
};

} // namespace

MediationInterstitial::MediationInterstitial(std::string slotKey)
    : slotKey_(std::move(slotKey))
{
}

void MediationInterstitial::showInterstitial(bool wait)
{
    Process::current().observers().notify([&](ProcessObserver& o) { o.didShowInterstitial(slotKey_); });
    // Without `wait`, an earlier pending show is left as it was.
    if (status_ == 1)
        present();
    else if (wait)
        showPending_ = true;
}

void MediationInterstitial::present()
{
    auto const keepAlive = shared_from_this();
    // Cleared before presenting, so when the presentation fails, a later status 1 shows nothing
    // unless another show is asked for with `wait`.
    showPending_ = false;
    auto const presenter = askPresentingViewController();
    if (!presenter)
        return;  // nothing to present from: the ad keeps waiting
    auto const ad = alloc_init<InterstitialAdViewController>();
    ad->setInterstitial(std::static_pointer_cast<MediationInterstitial>(keepAlive));
    presenter->presentViewController(ad, true, nullptr);
    if (presenter->presentedViewController() != ad)
        return;  // the presenter was busy (UIKit logged it): the ad keeps waiting
    // Stored before status 2 goes out, so handlers of that notification find the ad shown.
    adViewController_ = ad;
    Process::current().observers().notify([&](ProcessObserver& o) { o.didPresentInterstitial(slotKey_); });
    changeStatus(2);
}

void MediationInterstitial::startLoading()
{
    loading_ = true;
    ++loadCount_;
    changeStatus(3);
}

void MediationInterstitial::stop()
{
    auto const keepAlive = shared_from_this();
    showPending_ = false;
    loading_ = false;
    // The controller is dropped without being dismissed.
    adViewController_ = nullptr;
    changeStatus(5);
}

bool MediationInterstitial::setStatus(long code)
{
    // While an ad is shown, only 2 is accepted.
    if (adViewController_ && code != 2)
        return false;
    changeStatus(code);
    return true;
}

void MediationInterstitial::changeStatus(long code)
{
    auto const keepAlive = shared_from_this();
    // Set before posting so that handlers read the new status, and read again afterwards because a
    // handler may have changed it. For example, a show pending from status 3 followed by
    // setStatus(1) posts 1, presents the ad and posts 2.
    status_ = code;
    if (code == 1)
        loading_ = false;
    postStatusNotification(std::static_pointer_cast<MediationInterstitial>(keepAlive), slotKey_, code);
    if (status_ == 1 && showPending_)
        present();
}

std::shared_ptr<UIViewController> MediationInterstitial::askPresentingViewController()
{
    auto const delegate = delegate_.lock();
    return delegate ? delegate->viewControllerForPresentingInterstitial(*this) : nullptr;
}

bool MediationInterstitial::reportDismissed()
{
    if (!adViewController_)
        return false;
    auto const keepAlive = shared_from_this();
    if (adViewController_->presentingViewController())
        adViewController_->dismissViewControllerAnimated(true, nullptr);
    closeShownAd();
    return true;
}

void MediationInterstitial::adViewControllerDidDisappear(UIViewController const& ad)
{
    // After reportDismissed has dropped the controller, the controller going off screen later is
    // ignored, so the same close is not handled twice.
    if (adViewController_.get() != &ad)
        return;  // the SDK closed it itself, or dropped it
    closeShownAd();
}

void MediationInterstitial::closeShownAd()
{
    auto const keepAlive = shared_from_this();
    Process::current().observers().notify([&](ProcessObserver& o) { o.didDismissInterstitial(slotKey_); });
    if (auto const delegate = delegate_.lock())
        delegate->interstitialDidDismiss(*this);
    adViewController_ = nullptr;
    // Posts status 3 as the last step, after the delegate has heard.
    startLoading();
}

bool MediationInterstitial::reportExpired()
{
    if (status_ != 1)
        return false;
    auto const keepAlive = shared_from_this();
    changeStatus(4);
    auto const delegate = delegate_.lock();
    // With no delegate, or a false answer, the status stays 4.
    if (delegate && delegate->interstitialShouldLoadAgainAfterExpiry(*this))
        startLoading();
    return true;
}

void MediationInterstitial::postStatusNotification(std::shared_ptr<MediationInterstitial> const& sender,
    std::optional<std::string> const& slotKey, std::optional<long> code)
{
    NSDictionary userInfo;
    // Absent values leave their key out.
    if (slotKey)
        userInfo.emplace("appKey", NSString::stringWithString(*slotKey));
    if (code)
        userInfo.emplace("status", NSNumber::numberWithInteger(*code));
    NSNotificationCenter::defaultCenter()->postNotificationName(std::string(kStatusNotification), sender, std::move(userInfo));
}
