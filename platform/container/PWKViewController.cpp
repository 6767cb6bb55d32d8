/*
 * Initialisation copies the configuration and wires the command queue, the delegate and the
 * open-URL subscription. View loading builds the web view, makes the start-up plug-ins and loads
 * the start page. Web-view callbacks send bridge pokes to the queue and mark the page loaded,
 * which releases the queued open URLs. Rotation and forced-failure settings are kept per process.
 */
#include "platform/container/PWKViewController.h"

#include "platform/Foundation/NSClassRegistry.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/UnicodeText.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSString.h"
#include "platform/Foundation/NSURL.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/container/PWKPlugin.h"
#include "platform/process/Process.h"

#include <utility>

namespace {
// Kept in the process's globals, so each simulated process has its own rotation slot and failure
// flag.
struct ContainerClassState {
    PWKViewController::ShouldAutorotateImp shouldAutorotate = &PWKViewController::containerShouldAutorotate;
    bool initialisationFails = false;
};

ContainerClassState& classState()
{
    return Process::current().global<ContainerClassState>();
}
}

PWKViewController::~PWKViewController()
{
    if (Process::exists())
        NSNotificationCenter::defaultCenter()->removeObserver(this);
}

bool PWKViewController::initWithNibName(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle)
{
    // On failure it returns before any queue, delegate or subscription exists, so a failed
    // controller observes nothing.
    if (!UIViewController::initWithNibName(std::move(nibName), std::move(bundle)) || classState().initialisationFails)
        return false;
    auto self = std::static_pointer_cast<PWKViewController>(shared_from_this());
    config_ = Process::current().global<PWKConfig>();
    // The queue comes first because the delegate takes the queue then in the slot.
    commandQueue_ = std::make_shared<PWKCommandQueue>(self);
    commandDelegate_ = std::make_shared<PWKCommandDelegate>(self);
    NSNotificationCenter::defaultCenter()->addObserver(*this, &PWKViewController::handleOpenURLNotification,
        PWKPluginHandleOpenURLNotification);
    return true;
}

void PWKViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    std::shared_ptr<UIView> root = view();
    webView_ = std::make_shared<UIWebView>(root->bounds());
    webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    webView_->setDelegate(std::static_pointer_cast<PWKViewController>(shared_from_this()));
    // Looked up by the lower-cased name, as the parser stores names; a missing preference leaves
    // inline playback off.
    auto inlinePlayback = settings().find("allowinlinemediaplayback");
    webView_->setAllowsInlineMediaPlayback(inlinePlayback != settings().end() && NSString::boolValue(inlinePlayback->second));
    root->insertSubviewAtIndex(webView_, 0);
    pageLoaded_ = false;

    // Plug-ins marked onload are made in configuration order before the start page loads, so their
    // start hooks run first.
    for (PWKPluginEntry const& entry : config_.plugins) {
        if (entry.onload)
            getCommandInstance(entry.service);
    }
    if (webView_)
        webView_->loadRequest(config_.startPage);
}

void PWKViewController::viewDidUnload()
{
    UIViewController::viewDidUnload();
    if (webView_)
        webView_->setDelegate({});
    webView_ = nullptr;
    pageLoaded_ = false;
}

PWKViewController::ShouldAutorotateImp& PWKViewController::shouldAutorotateImp()
{
    return classState().shouldAutorotate;
}

bool PWKViewController::containerShouldAutorotate(PWKViewController&)
{
    return true;
}

void PWKViewController::setInitialisationFails(bool fails)
{
    classState().initialisationFails = fails;
}

bool PWKViewController::shouldAutorotate()
{
    ShouldAutorotateImp const imp = shouldAutorotateImp();
    return imp ? imp(*this) : true;
}

UIInterfaceOrientationMask PWKViewController::supportedInterfaceOrientations()
{
    UIInterfaceOrientationMask mask = 0;
    // Walks orientations 1 through 4; with the container's own rule the mask holds only the
    // portrait bit.
    for (UIInterfaceOrientation o = UIInterfaceOrientationPortrait; o <= UIInterfaceOrientationLandscapeLeft; ++o) {
        if (shouldAutorotateToInterfaceOrientation(o))
            mask |= UIInterfaceOrientationMaskFor(o);
    }
    return mask;
}

bool PWKViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientationPortrait;
}

bool PWKViewController::webViewShouldStartLoadWithRequestNavigationType(UIWebView&, std::string_view url, UIWebViewNavigationType)
{
    // Any other URL loads normally; the poke drains the page's commands and is refused.
    if (url != UIWebView::kBridgePokeURL)
        return true;
    // The local copy keeps the queue alive even if a command replaces the slot during the fetch.
    if (auto queue = commandQueue_)
        queue->fetchCommandsFromJs();
    return false;
}

void PWKViewController::webViewDidFinishLoad(UIWebView& webView)
{
    pageLoaded_ = true;
    NSNotificationCenter::defaultCenter()->postNotificationName(PWKPageDidLoadNotification, webView.weak_from_this().lock());
    // Swapped out first, so a URL arriving during hand-over goes straight through (pageLoaded_ is
    // now true) instead of changing the list being walked.
    auto const pending = std::exchange(pendingOpenURLs_, {});
    for (auto const& url : pending)
        handOverOpenURL(url);
}

std::shared_ptr<PWKPlugin> PWKViewController::getCommandInstance(std::string_view service)
{
    PWKPluginEntry const* entry = config_.pluginForService(service);
    if (!entry)
        return nullptr;
    if (auto it = pluginsByService_.find(entry->service); it != pluginsByService_.end())
        return it->second;
    // An unknown class and one not derived from PWKPlugin both give null; nothing is cached, so a
    // later call tries again.
    auto plugin = std::dynamic_pointer_cast<PWKPlugin>(NSClassRegistry::current().makeInstance(entry->className));
    if (!plugin) {
        NSLog("PWKViewController: cannot make the plug-in class " + unicode::boundedQuote(entry->className, "\"", "\"")
            + " of the service " + unicode::boundedQuote(entry->service, "\"", "\"") + ".");
        return nullptr;
    }
    // Wired and cached before the start hook runs, so a hook asking for its own service gets this
    // object, not a second one.
    plugin->setViewController(std::static_pointer_cast<PWKViewController>(shared_from_this()));
    plugin->setCommandDelegate(commandDelegate_);
    pluginsByService_.emplace(entry->service, plugin);
    pluginOrder_.push_back(plugin);
    plugin->pluginInitialize();
    return plugin;
}

std::vector<std::shared_ptr<PWKPlugin>> PWKViewController::plugins() const
{
    return pluginOrder_;
}

void PWKViewController::handleOpenURLNotification(NSNotification const& notification)
{
    auto url = std::dynamic_pointer_cast<NSURL>(notification.object());
    if (!url)
        return;
    if (pageLoaded_)
        handOverOpenURL(url);
    else
        pendingOpenURLs_.push_back(url);
}

void PWKViewController::handOverOpenURL(std::shared_ptr<NSURL> const& url)
{
    // Observers hear first, then handed-back commands run, then each plug-in made so far;
    // plugins() returns a copy, so plug-ins made meanwhile are skipped.
    Process::current().observers().notify([&](ProcessObserver& o) { o.didHandOverOpenURL(url->absoluteString()); });
    if (auto const delegate = commandDelegate_)
        delegate->runHandedBackCommands();
    for (auto const& plugin : plugins())
        plugin->handleOpenURL(url);
}
