/*
 * Keeps each view's frame, bounds and transform consistent and keeps the view tree, with strong
 * handles down to subviews and weak ones up. Subviews are resized by their autoresizing masks
 * whenever a view's bounds size changes. Rectangles are converted through the nearest window, and
 * transitions finish on the main queue. Frame and bounds sizes differ only under a quarter-turn
 * transform, where width and height swap. Views must be owned by shared handles, since linking
 * them uses shared_from_this.
 */
#include "platform/UIKit/UIView.h"

#include "platform/UIKit/UIWindow.h"
#include "platform/dispatch/dispatch.h"
#include "platform/process/Process.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace {

// Per-process flag set by interruptNextTransition and consumed by the next transition completion
// that runs.
struct TransitionControl {
    bool interruptNext = false;
};

// A transition's duration in whole nanoseconds: none for one that is not
// positive or not a number (an animation of no length), and the most the clock
// counts for one as long or longer, infinity included.
std::int64_t transitionNanoseconds(double seconds)
{
    // The negated comparison sends NaN, zero and negative durations all here.
    if (!(seconds > 0))
        return 0;
    // For example 0.25 seconds gives 250000000.
    double const nanoseconds = std::round(seconds * 1e9);
    constexpr double kPastLongest = 0x1p63;  // the first value past std::int64_t
    // Values at or past 2^63 are clamped before the cast, since converting such a double to
    // std::int64_t is undefined; 1e10 seconds is 1e19 nanoseconds and gives the maximum.
    return nanoseconds < kPastLongest ? static_cast<std::int64_t>(nanoseconds) : std::numeric_limits<std::int64_t>::max();
}

bool isQuarterTurn(CGAffineTransform const& t)
{
    // A 90-degree rotation has a near 0 and b at ±1, so it counts; at exactly 45 degrees the two
    // are equal and sizes are not swapped.
    return std::fabs(t.b) > std::fabs(t.a);
}

CGSize turned(CGSize size, CGAffineTransform const& t)
{
    return isQuarterTurn(t) ? CGSizeMake(size.height, size.width) : size;
}

CGRect transposed(CGRect r)
{
    // For example (1, 2, 30, 40) becomes (2, 1, 40, 30).
    return CGRectMake(r.origin.y, r.origin.x, r.size.height, r.size.width);
}

// Moves one axis of a frame when the superview's extent on that axis changes
// from `oldTotal` to `newTotal`: the flexible parts share the change in
// proportion to their sizes (equally when they are all empty).
void resizeAxis(CGFloat& origin, CGFloat& size, CGFloat oldTotal, CGFloat newTotal, bool flexibleLow, bool flexibleSize, bool flexibleHigh)
{
    CGFloat const delta = newTotal - oldTotal;
    int const count = int(flexibleLow) + int(flexibleSize) + int(flexibleHigh);
    if (delta == 0 || count == 0)
        return;
    // Negative parts count as empty for the proportions.
    CGFloat const low = std::max<CGFloat>(origin, 0);
    CGFloat const middle = std::max<CGFloat>(size, 0);
    CGFloat const high = std::max<CGFloat>(oldTotal - origin - size, 0);
    CGFloat const flexibleSum = (flexibleLow ? low : 0) + (flexibleSize ? middle : 0) + (flexibleHigh ? high : 0);
    auto share = [&](bool flexible, CGFloat part) -> CGFloat {
        if (!flexible)
            return 0;
        // For example origin 10, size 100, old total 320 and new 568 with flexible size and high
        // margin: delta 248, parts 100 and 210 sum to 310, so the size grows by 80 to 180, the
        // origin stays, and the high margin's 168 follows.
        return flexibleSum > 0 ? delta * part / flexibleSum : delta / count;
    };
    origin += share(flexibleLow, low);
    // The size never goes below zero; the high margin is not stored, since origin, size and the
    // new total imply it.
    size = std::max<CGFloat>(size + share(flexibleSize, middle), 0);
}

} // namespace

// Bounds start at the origin with the frame's size.
UIView::UIView(CGRect frame)
    : frame_(frame)
    , bounds_(CGRectMake(0, 0, frame.size.width, frame.size.height))
{
}

void UIView::setFrame(CGRect frame)
{
    // Taken before the change so autoresizing can compare against it.
    CGSize const oldSize = bounds_.size;
    frame_ = frame;
    // The bounds origin stays; under a quarter turn the frame's width becomes the bounds' height.
    bounds_.size = turned(frame.size, transform_);
    // Subviews are resized before the change is reported, so observers see the finished layout.
    boundsSizeDidChange(oldSize);
    didChangeValueForKey("frame");
    Process::current().observers().notify([&](ProcessObserver& o) { o.didSetFrame(*this); });
}

void UIView::setBounds(CGRect bounds)
{
    CGSize const oldSize = bounds_.size;
    CGPoint const middle = center();
    bounds_ = bounds;
    CGSize const size = turned(bounds.size, transform_);
    // The frame is rebuilt around the old center: a 100×50 view centered at (60, 60) given bounds
    // 200×50 gets frame (−40, 35, 200, 50).
    frame_ = CGRectMake(middle.x - size.width / 2, middle.y - size.height / 2, size.width, size.height);
    boundsSizeDidChange(oldSize);
    didChangeValueForKey("bounds");
}

CGPoint UIView::center() const
{
    return CGPointMake(frame_.origin.x + frame_.size.width / 2, frame_.origin.y + frame_.size.height / 2);
}

void UIView::setCenter(CGPoint center)
{
    // Only the origin moves; size and bounds stay, so no subview is resized.
    frame_.origin = CGPointMake(center.x - frame_.size.width / 2, center.y - frame_.size.height / 2);
    didChangeValueForKey("center");
}

void UIView::setTransform(CGAffineTransform transform)
{
    CGPoint const middle = center();
    transform_ = transform;
    CGSize const size = turned(bounds_.size, transform_);
    // The bounds are untouched, so subviews are not resized; only the frame turns around the same
    // center.
    frame_ = CGRectMake(middle.x - size.width / 2, middle.y - size.height / 2, size.width, size.height);
    didChangeValueForKey("transform");
}

void UIView::setUserInteractionEnabled(bool enabled)
{
    // An unchanged value is not reported.
    if (enabled == userInteractionEnabled_)
        return;
    userInteractionEnabled_ = enabled;
    Process::current().observers().notify([&](ProcessObserver& o) { o.didSetUserInteractionEnabled(*this, enabled); });
}

bool UIView::receivesTouches() const
{
    // Any view in the chain, this one included, that is disabled or hidden stops touches.
    for (UIView const* view = this; view; view = view->superview_.lock().get()) {
        if (!view->userInteractionEnabled_ || view->hidden_)
            return false;
    }
    return true;
}

UIWindow* UIView::window() const
{
    // The answer comes from the top of the superview chain; a view with no superview gets null
    // from this method.
    std::shared_ptr<UIView> parent = superview();
    return parent ? parent->window() : nullptr;
}

bool UIView::isDescendantOfView(UIView const* view) const
{
    // The view itself counts, so a view is its own descendant; a null view never matches.
    for (UIView const* v = this; v; v = v->superview_.lock().get()) {
        if (v == view)
            return true;
    }
    return false;
}

void UIView::addSubview(std::shared_ptr<UIView> const& view)
{
    // The largest index is clamped to the end below, so this appends.
    insertSubviewAtIndex(view, std::numeric_limits<std::size_t>::max());
}

void UIView::insertSubviewAtIndex(std::shared_ptr<UIView> const& view, std::size_t index)
{
    if (!view)
        return;
    // Covers adding a view to itself or adding one of its ancestors, either of which would make a
    // loop in the tree.
    if (isDescendantOfView(view.get())) {
        Process::current().reportFault("UIView addSubview: cannot add a view to itself or to a view inside it.");
        return;
    }
    // A handle of its own keeps the view alive while it leaves its old superview.
    auto const keepAlive = view;
    view->detachFromSuperview();
    // Clamped after the detach because moving a view within this same superview shortens the list
    // first: with three subviews, moving one to index 3 puts it at index 2, the new end.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // Requires this view to be owned by a shared handle.
    view->superview_ = std::static_pointer_cast<UIView>(shared_from_this());
    view->didMoveToSuperview();
}

void UIView::detachFromSuperview()
{
    if (auto parent = superview_.lock())
        std::erase(parent->subviews_, std::static_pointer_cast<UIView>(shared_from_this()));
    // No callback or report here; the callers send those.
    superview_.reset();
}

UIView::~UIView()
{
    // Children are told only while the process exists and is not tearing down, since the loop
    // below reaches the process's observers.
    if (subviews_.empty() || !Process::exists() || Process::current().isTearingDown())
        return;
    // The list is emptied before the loop, so each child's callbacks see this view with no
    // subviews; children held elsewhere live on without a superview.
    for (std::shared_ptr<UIView> const& child : std::exchange(subviews_, {})) {
        child->superview_.reset();
        child->didMoveToSuperview();
        Process::current().observers().notify([&](ProcessObserver& o) { o.didRemoveFromSuperview(*child); });
    }
}

void UIView::removeFromSuperview()
{
    if (superview_.expired())
        return;
    auto const self = shared_from_this();  // the superview may hold the last handle
    detachFromSuperview();
    // The view learns of the move before observers hear of the removal.
    didMoveToSuperview();
    Process::current().observers().notify([&](ProcessObserver& o) { o.didRemoveFromSuperview(*this); });
}

void UIView::boundsSizeDidChange(CGSize oldSize)
{
    // Nothing to do when the size is unchanged, autoresizing is off or there are no subviews.
    if (oldSize == bounds_.size || !autoresizesSubviews_ || subviews_.empty())
        return;
    // The subviews of this moment are resized, even when resizing one changes
    // the list. A few are held on the stack: views resize many times in a row.
    constexpr std::size_t kOnStack = 8;
    std::array<std::shared_ptr<UIView>, kOnStack> few;
    std::vector<std::shared_ptr<UIView>> many;
    std::span<std::shared_ptr<UIView> const> children;
    if (subviews_.size() <= kOnStack) {
        // The copies hold handles, so a child removed by another child's resize lives until the
        // loop ends; slots past the count stay null and first() cuts them off.
        std::copy(subviews_.begin(), subviews_.end(), few.begin());
        children = std::span(few).first(subviews_.size());
    } else {
        many = subviews_;
        children = many;
    }
    for (auto const& child : children)
        child->resizeWithOldSuperviewSize(oldSize, bounds_.size);
}

void UIView::resizeWithOldSuperviewSize(CGSize oldSize, CGSize newSize)
{
    UIViewAutoresizing const mask = autoresizingMask_;
    // A view with no autoresizing flags keeps its frame.
    if (mask == UIViewAutoresizingNone)
        return;
    CGRect frame = frame_;
    // Each axis is resized on its own: x from the left margin, width and right margin flags, y
    // from the top margin, height and bottom margin flags.
    resizeAxis(frame.origin.x, frame.size.width, oldSize.width, newSize.width, mask & UIViewAutoresizingFlexibleLeftMargin,
        mask & UIViewAutoresizingFlexibleWidth, mask & UIViewAutoresizingFlexibleRightMargin);
    resizeAxis(frame.origin.y, frame.size.height, oldSize.height, newSize.height, mask & UIViewAutoresizingFlexibleTopMargin,
        mask & UIViewAutoresizingFlexibleHeight, mask & UIViewAutoresizingFlexibleBottomMargin);
    // setFrame runs only on a real change, and it resizes this view's own subviews in turn.
    if (!(frame == frame_))
        setFrame(frame);
}

UIView::Placement UIView::placement() const
{
    Placement result;
    // Sums frame origin minus bounds origin of each view up to the first window: a view at (10,
    // 20) in a superview at (0, 64) that sits directly in a window gets offset (10, 84). A chain
    // with no window gives the offset to its top view, not turned.
    for (UIView const* view = this;;) {
        std::shared_ptr<UIView> parent = view->superview();
        if (!parent)
            break;
        result.offset.x += view->frame_.origin.x - view->bounds_.origin.x;
        result.offset.y += view->frame_.origin.y - view->bounds_.origin.y;
        // The window's own frame is not added, so the offset is in the window's coordinates.
        if (auto const* window = dynamic_cast<UIWindow const*>(parent.get())) {
            result.turned = window->showsInterfaceTurned();
            break;
        }
        view = parent.get();
    }
    return result;
}

CGRect UIView::convertRectFromView(CGRect rect, UIView const* view) const
{
    // A null view means the rectangle is already in window coordinates.
    if (view) {
        Placement const from = view->placement();
        rect.origin.x += from.offset.x;
        rect.origin.y += from.offset.y;
        // Going up, the offset is added and then the rectangle transposed; going down below, the
        // two steps run in reverse order.
        if (from.turned)
            rect = transposed(rect);
    }
    Placement const to = placement();
    if (to.turned)
        rect = transposed(rect);
    // For example (5, 5, 10, 10) from a view with offset (10, 84) to one with offset (0, 64),
    // neither turned, gives (15, 25, 10, 10).
    rect.origin.x -= to.offset.x;
    rect.origin.y -= to.offset.y;
    return rect;
}

void UIView::transitionWithView(std::shared_ptr<UIView> const& view, double duration, UIViewAnimationOptions,
    std::function<void()> animations, std::function<void(bool)> completion)
{
    // The animations run at once and synchronously; only the completion waits.
    if (animations)
        animations();
    // Due `duration` from now, and at the clock's end when that is past it.
    dispatch_time_t const due = dispatch_time(DISPATCH_TIME_NOW, transitionNanoseconds(duration));
    // The block holds the view, so it lives until the completion runs.
    dispatch_after(due, dispatch_get_main_queue(), [view, completion = std::move(completion)] {
        auto& control = Process::current().global<TransitionControl>();
        // Whichever transition completes next reads and clears the flag, whichever one started
        // first.
        bool const finished = !control.interruptNext;
        control.interruptNext = false;
        if (completion)
            completion(finished);
    });
}

void UIView::interruptNextTransition()
{
    // Several calls before a completion still interrupt only one transition.
    Process::current().global<TransitionControl>().interruptNext = true;
}
