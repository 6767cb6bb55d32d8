#include "shell/MainViewController.h"

#include "platform/Foundation/NSLog.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIColor.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/process/Process.h"
#include "shell/MainCommandQueue.h"
#include "shell/ShellFlags.h"

MainViewController::~MainViewController()
{
    destroyBannerShare();
    destroyInterstitialShare();
    // ~PWKViewController then runs the container's own step.
}

bool MainViewController::init()
{
    if (!PWKViewController::init())
        return false;
    auto self = std::static_pointer_cast<MainViewController>(shared_from_this());
    auto queue = std::make_shared<MainCommandQueue>(self);
    setCommandQueue(queue);
    // The container's command delegate keeps the queue it took at initialisation,
    // which would run the commands that the page hands back while a result or an
    // event reaches it, and knows nothing of "ownVirtualPlugin". One made afresh
    // takes the queue now in the slot, so that every command of the page reaches
    // this queue. No plug-in exists yet that holds the container's delegate.
    setCommandDelegate(std::make_shared<PWKCommandDelegate>(self));
    queue->setCtrl(self);
    queue->setIsPortrait(true);
    setIsPortrait(true);
    ShellFlags::current().bannerShown = false;
    RewardedVideo::sharedInstance()->setDelegate(self);

    // The slot holds the queue and the queue holds this controller until the
    // process ends; break that cycle then, so nothing outlives the process.
    std::weak_ptr<MainCommandQueue> weakQueue = queue;
    Process::current().atExit([weakQueue] {
        if (auto q = weakQueue.lock())
            q->setCtrl(nullptr);
    });
    return true;
}

void MainViewController::rewardedVideoDidComplete(std::optional<std::string> const&, bool)
{
    NSLog("uad finished");
}

void MainViewController::viewDidLoad()
{
    PWKViewController::viewDidLoad();
    addNotification();
    initAd();
}

void MainViewController::viewDidUnload()
{
    removeNotification();
    unloadBannerShare();
    PWKViewController::viewDidUnload();
}

bool MainViewController::shouldAutorotate()
{
    return true;
}

bool MainViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    return isPortrait_ ? orientation == UIInterfaceOrientationPortrait : orientation == UIInterfaceOrientationLandscapeRight;
}

void MainViewController::webViewDidFinishLoad(UIWebView& webView)
{
    webView.setBackgroundColor(UIColor::blackColor());
    webView.setAllowsInlineMediaPlayback(true);
    PWKViewController::webViewDidFinishLoad(webView);
}
