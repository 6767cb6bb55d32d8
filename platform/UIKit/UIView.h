#pragma once

#include "platform/CoreGraphics/CGAffineTransform.h"
#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIResponder.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class UIColor;
class UIWindow;

using UIViewAutoresizing = unsigned long;
inline constexpr UIViewAutoresizing UIViewAutoresizingNone = 0;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleLeftMargin = 1;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleWidth = 2;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleRightMargin = 4;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleTopMargin = 8;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleHeight = 16;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleBottomMargin = 32;

using UIViewAnimationOptions = unsigned long;

// A rectangle of the interface with subviews. Views are held by shared handles:
// a superview owns its subviews (ordered back to front) and each subview points
// back to its superview without owning it. Main thread only.
//
// Geometry: `frame` is in the superview's coordinates, `bounds` in the view's
// own, and `center` is the middle of the frame. A transform is taken as a turn
// by a multiple of a quarter turn: under a quarter turn the frame's width and
// height are the bounds' height and width. Changing the bounds' size
// resizes the subviews by their autoresizing masks, unless
// `setAutoresizesSubviews(false)` turned that off.
//
// What the outside world sees: `setFrame` calls `didChangeValueForKey("frame")`
// and reports `didSetFrame`; `setBounds` calls `didChangeValueForKey("bounds")`;
// `removeFromSuperview` reports `didRemoveFromSuperview`, as does a superview
// that goes away for each of its subviews; a change of
// `userInteractionEnabled` reports `didSetUserInteractionEnabled`.
class UIView : public UIResponder {
public:
    UIView() = default;
    explicit UIView(CGRect frame);
    // A view that goes away while its process runs takes its subviews out of it
    // first, each as `removeFromSuperview` would (told, and reported). At the
    // process's end, which deallocates nothing, nothing is reported.
    ~UIView() override;

    CGRect frame() const { return frame_; }
    void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint center() const;
    void setCenter(CGPoint center);
    CGAffineTransform transform() const { return transform_; }
    void setTransform(CGAffineTransform transform);

    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha) { alpha_ = alpha; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    std::shared_ptr<UIColor> const& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::shared_ptr<UIColor> color) { backgroundColor_ = std::move(color); }

    // A view that does not take touches keeps every view inside it from taking them.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);
    // True when this view and every superview take touches.
    bool receivesTouches() const;

    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask) { autoresizingMask_ = mask; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    // Back to front.
    std::vector<std::shared_ptr<UIView>> const& subviews() const { return subviews_; }
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    // The window this view is in (itself for a window), or null.
    virtual UIWindow* window() const;

    // Adds `view` in front of all subviews, taking it from its former superview.
    // Adding a view to itself or to a view inside it is a fault and does nothing.
    void addSubview(std::shared_ptr<UIView> const& view);
    // Adds `view` at `index` among the subviews (0 is the back; past the end is the front).
    void insertSubviewAtIndex(std::shared_ptr<UIView> const& view, std::size_t index);
    // Takes the view out of its superview; nothing happens without a superview.
    // The view ends here when its superview held the last handle to it.
    void removeFromSuperview();
    // The view has been added to a superview or taken out of one (then
    // `superview()` is null); subclasses extend it.
    virtual void didMoveToSuperview() { }
    bool isDescendantOfView(UIView const* view) const;

    // `convertRect:fromView:`: `rect` in the coordinates of `view` (null: of the
    // window) converted into this view's coordinates. The root view of a window
    // shows the interface turned: in a landscape interface, window coordinates
    // swap x with y and width with height on their way into it.
    CGRect convertRectFromView(CGRect rect, UIView const* view) const;

    // `transitionWithView:duration:options:animations:completion:` runs
    // `animations` at once and `completion(finished)` `duration` seconds later on
    // the main queue (on a later turn, also for a zero duration). A duration that
    // is not positive, or not a number, is none, as for an animation of no
    // length. One that ends past the clock's end, an infinite one included,
    // completes at the clock's end, like any task due then: a longer duration
    // never completes sooner. `finished` is true unless the transition was
    // interrupted (`interruptNextTransition`).
    static void transitionWithView(std::shared_ptr<UIView> const& view, double duration, UIViewAnimationOptions options,
        std::function<void()> animations, std::function<void(bool)> completion);

    // Control surface: the next transition to end in the current process reports
    // finished = false (as when another animation cuts it short).
    static void interruptNextTransition();

private:
    void detachFromSuperview();
    void boundsSizeDidChange(CGSize oldSize);
    void resizeWithOldSuperviewSize(CGSize oldSize, CGSize newSize);
    // Where this view's coordinate origin lies in its window's interface (or,
    // outside a window, in its top-most superview), and whether the window
    // shows its interface turned.
    struct Placement {
        CGPoint offset;
        bool turned = false;
    };
    Placement placement() const;

    CGRect frame_ = CGRectZero;
    CGRect bounds_ = CGRectZero;
    CGAffineTransform transform_ = CGAffineTransformIdentity;
    CGFloat alpha_ = 1;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::shared_ptr<UIColor> backgroundColor_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIView> superview_;
};
