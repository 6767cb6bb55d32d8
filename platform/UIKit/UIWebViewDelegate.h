#pragma once

#include <string_view>

class UIWebView;

using UIWebViewNavigationType = long;
inline constexpr UIWebViewNavigationType UIWebViewNavigationTypeLinkClicked = 0;
inline constexpr UIWebViewNavigationType UIWebViewNavigationTypeOther = 5;

// What a web view tells its delegate, on the main thread.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;

    // `webView:shouldStartLoadWithRequest:navigationType:`: the page asks to load
    // `url`; false stops the load.
    virtual bool webViewShouldStartLoadWithRequestNavigationType(UIWebView& /*webView*/, std::string_view /*url*/,
        UIWebViewNavigationType /*navigationType*/)
    {
        return true;
    }

    // `webViewDidFinishLoad:`: a top-level page load has finished.
    virtual void webViewDidFinishLoad(UIWebView& /*webView*/) { }
};
