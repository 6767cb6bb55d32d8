#pragma once

#include "platform/UIKit/UIOrientation.h"
#include "platform/UIKit/UIResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NSBundle;
class UIView;
class UIWindow;

// Manages one view and its life cycle, its rotation rules and the view
// controllers it presents. Made with `alloc_init` (two-phase: the constructor
// allocates, `init` runs the initialiser); subclasses extend the virtual
// operations. Main thread only.
//
// The view is loaded on the first `view()` access: `loadView` makes it (by
// default a plain view in the device geometry), then `viewDidLoad` runs. The
// platform may unload it later (`unloadView`, a control of the simulator):
// the view is dropped and `viewDidUnload` runs; the next access loads it again.
class UIViewController : public UIResponder {
public:
    // `init`: the designated initialiser with no interface file and no bundle.
    bool init() override;
    // `initWithNibName:bundle:`. Interface files are not supported: the name is kept.
    virtual bool initWithNibName(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle);

    std::shared_ptr<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }

    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewDidUnload() { }
    virtual void didReceiveMemoryWarning() { }
    // A presented controller that was dismissed has gone off screen: sent on a
    // later turn of the main queue (when the dismissal's animation would end),
    // before the dismissal's completion.
    virtual void viewDidDisappear(bool /*animated*/) { }

    // Rotation rules. Defaults: turning allowed; all orientations but upside down
    // on a phone and all four on a tablet; the older per-orientation rule allows
    // portrait only.
    virtual bool shouldAutorotate();
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations();
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);
    // The interface orientation the controller shows.
    UIInterfaceOrientation interfaceOrientation() const;

    // Modal presentation. Presenting while this controller already presents one
    // logs a warning and does nothing. Dismissing dismisses the controller that
    // this one presents, or else this one from its presenter; whoever asks for
    // it, the dismissed controller gets `viewDidDisappear`. Completions run on a
    // later turn of the main queue, whether or not anything was dismissed.
    void presentViewController(std::shared_ptr<UIViewController> const& controller, bool animated, std::function<void()> completion);
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    std::shared_ptr<UIViewController> const& presentedViewController() const { return presented_; }
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }

    std::optional<std::string> const& nibName() const { return nibName_; }

    // Control surface: the platform unloads the view (does nothing when none is loaded).
    void unloadView();

    // UIKit internal: the window whose root view controller this is.
    void setHostWindow(std::shared_ptr<UIWindow> const& window) { hostWindow_ = window; }

private:
    std::shared_ptr<UIView> view_;
    std::optional<std::string> nibName_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::weak_ptr<UIWindow> hostWindow_;
};
