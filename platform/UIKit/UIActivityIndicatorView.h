#pragma once

#include "platform/UIKit/UIView.h"

#include <memory>

using UIActivityIndicatorViewStyle = long;
inline constexpr UIActivityIndicatorViewStyle UIActivityIndicatorViewStyleWhiteLarge = 0;
inline constexpr UIActivityIndicatorViewStyle UIActivityIndicatorViewStyleWhite = 1;
inline constexpr UIActivityIndicatorViewStyle UIActivityIndicatorViewStyleGray = 2;

// The spinning activity indicator, in one of three styles: 0 white large (37
// points square), 1 white and 2 gray (20 points square). It spins from
// `startAnimating` on. Main thread only.
class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style);
    static std::shared_ptr<UIActivityIndicatorView> initWithActivityIndicatorStyle(UIActivityIndicatorViewStyle style)
    {
        return std::make_shared<UIActivityIndicatorView>(style);
    }

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void startAnimating() { animating_ = true; }
    bool isAnimating() const { return animating_; }

private:
    UIActivityIndicatorViewStyle style_;
    bool animating_ = false;
};
