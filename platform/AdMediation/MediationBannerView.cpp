/*
 * Moves a banner through showing, placing, clicking and closing, as its superview changes and its
 * control methods are called. Each change is reported to a weakly held banner delegate, and
 * landing-page events go to the browser delegate that the banner took over when it started
 * showing. Methods that call out first take a strong reference to the view, so a callback that
 * drops its last owner cannot free it mid-call. Taking that reference needs the view to be owned
 * by a shared pointer, as `create` makes it.
 */
#include "platform/AdMediation/MediationBannerView.h"

#include "platform/Foundation/NSError.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/process/Process.h"

std::shared_ptr<MediationBannerView> MediationBannerView::create(std::string slotKey, int adType,
    std::weak_ptr<MediationBannerViewDelegate> delegate, bool autoScale)
{
    auto banner = std::make_shared<MediationBannerView>(std::move(slotKey), adType, std::move(delegate), autoScale);
    // Observers hear of the banner only once it is fully built.
    Process::current().observers().notify([&](ProcessObserver& o) { o.didCreateBannerView(banner->slotKey()); });
    return banner;
}

MediationBannerView::MediationBannerView(std::string slotKey, int adType, std::weak_ptr<MediationBannerViewDelegate> delegate, bool autoScale)
    : UIView(CGRectZero)
    , slotKey_(std::move(slotKey))
    , adType_(adType)
    , autoScale_(autoScale)
    , delegate_(std::move(delegate))
{
}

void MediationBannerView::didMoveToSuperview()
{
    // Leaving the superview ends showing and drops the placed ad, but a closed banner stays
    // closed. Joining again while already showing keeps the browser delegate taken earlier.
    if (!superview()) {
        showingAds_ = false;
        hasAd_ = false;
        return;
    }
    if (showingAds_)
        return;
    showingAds_ = true;
    activeBrowserDelegate_ = browserDelegate_;
}

bool MediationBannerView::placeAd()
{
    if (!showingAds_ || !window() || closed_)
        return false;
    auto const keepAlive = shared_from_this();  // a callback may take the view down
    // Counted even when no delegate is left to hear of it.
    ++adsPlaced_;
    hasAd_ = true;
    if (auto const delegate = delegate_.lock()) {
        delegate->bannerViewDidStartRequest(*this);
        delegate->bannerViewDidReceiveAd(*this);
    }
    return true;
}

void MediationBannerView::failLoad(std::string description)
{
    auto const keepAlive = shared_from_this();
    if (auto const delegate = delegate_.lock()) {
        delegate->bannerViewDidStartRequest(*this);
        delegate->bannerViewDidFailToReceiveAd(*this, NSError(std::move(description)));
    }
}

bool MediationBannerView::click()
{
    if (!hasAd())
        return false;
    auto const keepAlive = shared_from_this();
    auto const delegate = delegate_.lock();
    if (!delegate)
        return true;
    delegate->bannerViewDidClick(*this);
    // A page dismissed elsewhere is forgotten, so a later click may open a new one.
    if (landingPage_ && !landingPage_->presentingViewController())
        landingPage_ = nullptr;  // someone else dismissed it
    // Because it is evaluated first, the download question is asked on every click, even while a
    // page is open.
    if (delegate->bannerViewShouldConfirmDownload(*this) || landingPage_)
        return true;  // the confirmation alert is not simulated; a page already open stays
    auto const browser = activeBrowserDelegate_.lock();
    if (browser)
        browser->browserWillAppear(*this);
    auto const presenter = delegate->viewControllerForPresentingBanner(*this);
    if (!presenter)
        return true;
    auto const page = alloc_init<UIViewController>();
    presenter->presentViewController(page, true, nullptr);
    if (presenter->presentedViewController() != page)
        return true;
    landingPage_ = page;
    if (browser)
        browser->browserDidAppear(*this);
    return true;
}

void MediationBannerView::closeLandingPage()
{
    if (!landingPage_)
        return;
    auto const keepAlive = shared_from_this();
    auto const browser = activeBrowserDelegate_.lock();
    if (browser)
        browser->browserWillClose(*this);
    if (landingPage_->presentingViewController())
        landingPage_->dismissViewControllerAnimated(true, nullptr);
    // The page is forgotten before did-close, so the browser delegate then sees no landing page.
    landingPage_ = nullptr;
    if (browser)
        browser->browserDidClose(*this);
}

void MediationBannerView::shareLandingPage(std::string_view url)
{
    if (!landingPage_)
        return;
    auto const keepAlive = shared_from_this();
    if (auto const browser = activeBrowserDelegate_.lock())
        browser->browserDidShare(*this, url);
}

bool MediationBannerView::tapCloseButton()
{
    if (!hasAd())
        return false;
    auto const keepAlive = shared_from_this();
    // Hidden before the delegate hears, and closed for good, since nothing here clears the flag.
    setHidden(true);
    closed_ = true;
    if (auto const delegate = delegate_.lock())
        delegate->bannerViewDidClose(*this);
    return true;
}
