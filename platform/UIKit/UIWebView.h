#pragma once

#include "platform/UIKit/UIView.h"
#include "platform/UIKit/UIWebViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The system web view: shows a page and runs scripts in it. The web-app
// container makes one, loads the start page into it and is its delegate. Main
// thread only.
//
// There is no page engine here: the simulator and tests play the page through
// the page-side surface below. A script evaluated in the page reports
// `didEvaluateScript` and gives the empty text. The page's side of the
// container's bridge is a list of batch texts: the page puts a batch on it and
// pokes the bridge, which is a navigation to `kBridgePokeURL` that the delegate
// sees in `webViewShouldStartLoadWithRequestNavigationType`; the native side
// then takes the batches.
class UIWebView : public UIView {
public:
    // The address the page's bridge script navigates to when it pokes the bridge.
    static constexpr std::string_view kBridgePokeURL = "pwkbridge://poke";

    using UIView::UIView;

    std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
    // Not owned.
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts loading `url` as the top-level page: the page's response is stored
    // in the shared URL cache. The load finishes when the page says so
    // (`pageDidFinishLoading`).
    void loadRequest(std::string url);
    std::optional<std::string> const& requestURL() const { return requestURL_; }

    // Runs `script` in the page synchronously: reports `didEvaluateScript`; gives "".
    std::string stringByEvaluatingJavaScriptFromString(std::string_view script);

    bool allowsInlineMediaPlayback() const { return allowsInlineMediaPlayback_; }
    void setAllowsInlineMediaPlayback(bool allows) { allowsInlineMediaPlayback_ = allows; }

    // Native side of the bridge: takes every batch the page has put on it, oldest first.
    std::vector<std::string> takeBridgeBatches();
    bool hasBridgeBatches() const { return !bridgeBatches_.empty(); }

    // Page side (the simulator and tests).
    void pageEnqueueBridgeBatch(std::string batch) { bridgeBatches_.push_back(std::move(batch)); }
    // The page pokes the bridge: asks the delegate to load `kBridgePokeURL`.
    void pagePokeBridge();
    // A top-level page load has finished: tells the delegate.
    void pageDidFinishLoading();

private:
    std::weak_ptr<UIWebViewDelegate> delegate_;
    std::optional<std::string> requestURL_;
    bool allowsInlineMediaPlayback_ = false;
    std::vector<std::string> bridgeBatches_;
};
