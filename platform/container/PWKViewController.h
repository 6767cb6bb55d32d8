#pragma once

#include "platform/UIKit/UIViewController.h"
#include "platform/UIKit/UIWebViewDelegate.h"
#include "platform/container/PWKCommandDelegate.h"
#include "platform/container/PWKConfig.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSNotification;
class NSURL;
class PWKCommandQueue;
class PWKPlugin;
class UIWebView;

// The web-app container's view controller: shows the web application in its
// web view (the back-most subview of its view, filling it), runs the page's
// bridge commands through the queue in its command-queue slot, and keeps the
// plug-ins. Applications subclass it; made with `alloc_init`. Main thread only.
//
// Initialisation (`init` or `initWithNibName`) takes the configuration that
// the process has installed (`Process::current().global<PWKConfig>()`, the
// defaults when none was: start page "index.html", no preferences, no
// plug-ins), makes the first command queue and puts it into the slot, makes the
// command delegate, which takes the queue then in the slot as its own, and
// subscribes to the open-URL notification.
//
// Two queues can be at work: a bridge poke runs the page's commands in the
// queue in the command-queue slot, while the commands that the page hands back
// while a plug-in result or an application event (an opened URL) reaches it
// run in the command delegate's queue. Each queue runs its commands through its
// own `execute`. Replacing the queue in the slot does not tell the command
// delegate; a command delegate made afresh takes the queue then in the slot.
//
// View loading makes the web view, creates the plug-ins marked to load at start
// and starts loading the start page. Each finished top-level page load posts the
// page-loaded notification with the web view; URLs that the application was
// asked to open are handed to the page and the plug-ins once a page has loaded.
class PWKViewController : public UIViewController, public UIWebViewDelegate {
public:
    PWKViewController() = default;
    ~PWKViewController() override;

    bool initWithNibName(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle) override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    // The container's rotation answer, dispatched through the process's
    // exchangeable implementation slot (`shouldAutorotateImp`).
    bool shouldAutorotate() override;
    // Built from `shouldAutorotateToInterfaceOrientation` over 1, 2, 3, 4 in that order.
    UIInterfaceOrientationMask supportedInterfaceOrientations() override;
    // The container's own rule: portrait only.
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    // Web view delegate: the bridge poke runs the page's commands; a finished
    // page load posts the page-loaded notification.
    bool webViewShouldStartLoadWithRequestNavigationType(UIWebView& webView, std::string_view url,
        UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    // The container web view; null until the view has loaded and after it was unloaded.
    std::shared_ptr<UIWebView> const& webView() const { return webView_; }

    // The command-queue slot, which owns its queue. The queue that
    // initialisation made first stays alive with the command delegate that took it.
    std::shared_ptr<PWKCommandQueue> const& commandQueue() const { return commandQueue_; }
    void setCommandQueue(std::shared_ptr<PWKCommandQueue> queue) { commandQueue_ = std::move(queue); }
    // The command delegate, owned. Plug-ins made before it is replaced keep their
    // non-owning reference to the one they were given, which ends with it.
    std::shared_ptr<PWKCommandDelegate> const& commandDelegate() const { return commandDelegate_; }
    void setCommandDelegate(std::shared_ptr<PWKCommandDelegate> delegate) { commandDelegate_ = std::move(delegate); }
    PWKSettings const& settings() const { return config_.preferences; }
    PWKConfig const& config() const { return config_; }

    // The plug-in of `service`: made on first use from the configuration's
    // class name (start hook run once), then the same object; null when the
    // configuration has no such service or the class cannot be made (logged).
    std::shared_ptr<PWKPlugin> getCommandInstance(std::string_view service);
    // The plug-ins made so far, in the order they were made.
    std::vector<std::shared_ptr<PWKPlugin>> plugins() const;

    // Exchangeable implementation of `shouldAutorotate`, one per process, as
    // the run time's method table has it: extensions may exchange it when the
    // class is loaded (before any controller exists).
    using ShouldAutorotateImp = bool (*)(PWKViewController&);
    static ShouldAutorotateImp& shouldAutorotateImp();
    // The container's own implementation: true.
    static bool containerShouldAutorotate(PWKViewController& controller);

    // Control surface: the container's initialisation fails (gives none) in the current process.
    static void setInitialisationFails(bool fails);

private:
    void handleOpenURLNotification(NSNotification const& notification);
    void handOverOpenURL(std::shared_ptr<NSURL> const& url);

    PWKConfig config_;
    std::shared_ptr<UIWebView> webView_;
    std::shared_ptr<PWKCommandQueue> commandQueue_;
    std::shared_ptr<PWKCommandDelegate> commandDelegate_;
    std::map<std::string, std::shared_ptr<PWKPlugin>, std::less<>> pluginsByService_;
    std::vector<std::shared_ptr<PWKPlugin>> pluginOrder_;
    bool pageLoaded_ = false;
    std::vector<std::shared_ptr<NSURL>> pendingOpenURLs_;
};
