/*
 * Plays the web view's part without a page engine: loading stores a stub page in the shared cache,
 * scripts only report to the process observers, and page events go to the delegate.
 */
#include "platform/UIKit/UIWebView.h"

#include "platform/Foundation/NSURLCache.h"
#include "platform/process/Process.h"

#include <utility>

void UIWebView::loadRequest(std::string url)
{
    requestURL_ = url;
    NSURLCache::sharedURLCache()->storeCachedResponse(std::move(url), "<!DOCTYPE html>");
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(std::string_view script)
{
    Process::current().observers().notify([&](ProcessObserver& o) { o.didEvaluateScript(script); });
    return {};
}

std::vector<std::string> UIWebView::takeBridgeBatches()
{
    return std::exchange(bridgeBatches_, {});
}

void UIWebView::pagePokeBridge()
{
    // Holds this view while the delegate runs, in case the delegate drops the last handle; the
    // lock gives null when no shared handle owns the view.
    auto const keepAlive = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        delegate->webViewShouldStartLoadWithRequestNavigationType(*this, kBridgePokeURL, UIWebViewNavigationTypeOther);
}

void UIWebView::pageDidFinishLoading()
{
    auto const keepAlive = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        delegate->webViewDidFinishLoad(*this);
}
