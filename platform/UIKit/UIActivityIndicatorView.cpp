/*
 * Sizes an indicator view to a square of 37 points for the white large style, 20 for any other.
 */
#include "platform/UIKit/UIActivityIndicatorView.h"

namespace {
CGFloat sideForStyle(UIActivityIndicatorViewStyle style)
{
    return style == UIActivityIndicatorViewStyleWhiteLarge ? 37 : 20;
}
}

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRectMake(0, 0, sideForStyle(style), sideForStyle(style)))
    , style_(style)
{
}
