// MainViewController: the banner.
#include "shell/MainViewController.h"

#include "platform/AdMediation/MediationBannerView.h"
#include "platform/Foundation/NSLog.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/process/Process.h"
#include "shell/ShellFlags.h"
#include "shell/ShellSettings.h"

namespace {

constexpr CGFloat kBannerWidth = 320;
constexpr CGFloat kBannerHeight = 50;
constexpr CGFloat kBannerTop = 64;

} // namespace

void MainViewController::requestAdBanner(std::string const& key)
{
    ShellFlags& flags = ShellFlags::current();
    if (flags.bannerRequested)
        return;
    flags.bannerRequested = true;
    NSLog("request banner");

    auto const self = selfHandle();
    auto banner = MediationBannerView::create(key, MediationBannerView::kAdTypeStandard, self, true);
    adBannerView_ = banner;
    banner->setBrowserDelegate(self);
    // Centred on the screen's width, computed in double and carried in single precision.
    double const x = (UIScreen::mainScreen()->bounds().size.width - kBannerWidth) * 0.5;
    banner->setFrame(CGRectMake(static_cast<CGFloat>(static_cast<float>(x)), kBannerTop, kBannerWidth, kBannerHeight));
    view()->addSubview(banner);
    banner.reset();  // from here on this controller's view is the only owner
}

void MainViewController::showBanner()
{
    requestAdBanner(ShellSettings::current().phoneMainSlotKey);
}

void MainViewController::showBannerTest()
{
    requestAdBanner(ShellSettings::current().phoneTestSlotKey);
}

void MainViewController::hideBanner()
{
    ShellFlags& flags = ShellFlags::current();
    if (!flags.bannerShown)
        return;
    if (auto const banner = adBannerView_.lock())
        banner->removeFromSuperview();  // the view goes with this last handle
    adBannerView_.reset();
    flags.bannerShown = false;
    flags.bannerRequested = false;
    if (auto const page = webView())
        page->stringByEvaluatingJavaScriptFromString("window.bannerCallback(false)");
}

std::shared_ptr<UIViewController> MainViewController::viewControllerForPresentingBanner(MediationBannerView&)
{
    return selfHandle();
}

void MainViewController::bannerViewDidReceiveAd(MediationBannerView&)
{
    NSLog("banner ok");
    ShellFlags::current().bannerShown = true;
    if (auto const page = webView())
        page->stringByEvaluatingJavaScriptFromString("window.bannerCallback(true)");
}

void MainViewController::bannerViewDidClose(MediationBannerView&)
{
    hideBanner();
}

bool MainViewController::bannerViewShouldConfirmDownload(MediationBannerView&)
{
    return false;
}

void MainViewController::bannerViewDidStartRequest(MediationBannerView&) { }
void MainViewController::bannerViewDidFailToReceiveAd(MediationBannerView&, NSError const&) { }
void MainViewController::bannerViewDidClick(MediationBannerView&) { }
void MainViewController::browserWillAppear(MediationBannerView&) { }
void MainViewController::browserDidAppear(MediationBannerView&) { }
void MainViewController::browserWillClose(MediationBannerView&) { }
void MainViewController::browserDidClose(MediationBannerView&) { }
void MainViewController::browserDidShare(MediationBannerView&, std::string_view) { }

void MainViewController::unloadBannerShare()
{
    // The banner view lives in this controller's view, which the platform is
    // unloading. Its state goes with it: left set, `bannerRequested` would keep
    // every later "showBanner" from making a banner, and "bannerCheck" would
    // answer true with nothing on screen. The page goes with the view too, so it
    // is not told.
    ShellFlags& flags = ShellFlags::current();
    if (!flags.bannerRequested)
        return;
    if (auto const banner = adBannerView_.lock()) {
        banner->setDelegate({});
        banner->setBrowserDelegate({});
        banner->removeFromSuperview();
    }
    adBannerView_.reset();
    flags.bannerShown = false;
    flags.bannerRequested = false;
}

void MainViewController::destroyBannerShare()
{
    if (auto const banner = adBannerView_.lock()) {
        banner->setDelegate({});
        banner->setBrowserDelegate({});
    }
}
