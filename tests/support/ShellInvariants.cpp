/*
 * Checks a running launched shell against the rules declared in the header, reading state only.
 * broken reads the shell flags, asks LaunchedShell for the controller, the command queue and the
 * launch-image plug-in, and runs one check for each area; each check appends one line for every
 * rule it finds broken. The banner, portrait and launch-image checks run only when a controller
 * exists, and the process's recorded platform faults are appended last.
 */
#include "tests/support/ShellInvariants.h"

#include "Plugins/PWKSplashScreen.h"
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/UIKit/UIImageView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"
#include "sim/LaunchedShell.h"

namespace {

char const* text(bool value) { return value ? "true" : "false"; }

// The banner views in the tree of `view`, `view` included.
std::size_t countBannerViews(UIView const& view, MediationBannerView const* known, bool& sawKnown)
{
    std::size_t count = 0;
    // dynamic_cast also counts views whose class derives from MediationBannerView.
    if (auto const* banner = dynamic_cast<MediationBannerView const*>(&view)) {
        ++count;
        // A null `known` never matches, because `banner` is never null here.
        sawKnown = sawKnown || banner == known;
    }
    for (auto const& subview : view.subviews())
        count += countBannerViews(*subview, known, sawKnown);
    return count;
}

void checkBanner(MainViewController& controller, ShellFlags const& flags, std::vector<std::string>& broken)
{
    auto const known = controller.adBannerView();
    bool sawKnown = false;
    // The tree is counted only for an already loaded view, so the check never makes the controller
    // load one.
    std::size_t views = controller.isViewLoaded() ? countBannerViews(*controller.view(), known.get(), sawKnown) : 0;
    if (known && !sawKnown)
        ++views;  // alive outside the controller's view
    if (views > 1)
        broken.push_back(std::to_string(views) + " banner views");
    // With bannerRequested true and no banner view this writes "bannerRequested true with 0 banner
    // views"; with two views it adds to the count line above.
    if (flags.bannerRequested != (views == 1))
        broken.push_back(std::string("bannerRequested ") + text(flags.bannerRequested) + " with " + std::to_string(views) + " banner views");
    if (flags.bannerShown && views == 0)
        broken.push_back("bannerShown without a banner view");
}

void checkPortrait(MainViewController& controller, MainCommandQueue const* queue, std::vector<std::string>& broken)
{
    // Without a queue the portrait checks are skipped, leaving only this line.
    if (!queue) {
        broken.push_back("the command-queue slot holds no MainCommandQueue");
        return;
    }
    if (controller.isPortrait() != queue->isPortrait())
        broken.push_back(std::string("portrait mode: controller ") + text(controller.isPortrait()) + ", queue " + text(queue->isPortrait()));
    unsigned long const mask = controller.supportedInterfaceOrientations();
    // The expected mask follows the controller's own mode, so a mode disagreement may also produce
    // a mask line.
    unsigned long const expected = controller.isPortrait() ? 2 : 8;
    if (mask != expected)
        broken.push_back("supported orientations " + std::to_string(mask) + " in " + (controller.isPortrait() ? "portrait" : "landscape") + " mode");
}

void checkLaunchImage(MainViewController& controller, PWKSplashScreen const* plugin, std::vector<std::string>& broken)
{
    // A null plug-in makes all three false, which counts as the fields being together.
    bool const imageView = plugin && plugin->imageView();
    bool const spinner = plugin && plugin->activityView();
    bool const name = plugin && plugin->curImageName();
    if (imageView != spinner || imageView != name) {
        broken.push_back(std::string("launch-image fields apart: image view ") + text(imageView) + ", spinner " + text(spinner)
            + ", image name " + text(name));
    }
    // Returns before view() so that an unloaded view is never loaded by the check.
    if (!controller.isViewLoaded())
        return;
    std::shared_ptr<UIView> const view = controller.view();
    // Views made over a view that the platform has since unloaded stay with it
    // when the controller loads a new one: they cover the new view no more.
    bool const covers = imageView && plugin->imageView()->superview() == view;
    // Only chooses the wording of the lines below; the rules depend on `covers` alone.
    char const* const state = covers ? "up" : imageView ? "up on an unloaded view" : "down";
    bool const frame = plugin && view->isObserved(plugin, "frame");
    bool const bounds = plugin && view->isObserved(plugin, "bounds");
    if (frame != covers || bounds != covers)
        broken.push_back(std::string("launch image ") + state + " but the view's frame watched " + text(frame) + ", bounds watched " + text(bounds));
    // The view must take touches exactly when nothing covers it: covered and taking touches gives
    // "launch image up but the view takes touches true".
    if (view->isUserInteractionEnabled() == covers)
        broken.push_back(std::string("launch image ") + state + " but the view takes touches " + text(view->isUserInteractionEnabled()));
}

} // namespace

// Lines come in a fixed order: the splash flags, then banner, portrait and launch image, then
// platform faults.
std::vector<std::string> ShellInvariants::broken(LaunchedShell& shell)
{
    std::vector<std::string> broken;
    ShellFlags const& flags = ShellFlags::current();

    if (flags.splashClosePending && flags.jsReady)
        broken.push_back("splashClosePending while jsReady");

    // Without a controller, only "no MainViewController" and the platform faults can be reported.
    if (auto const controller = LaunchedShell::controller()) {
        auto const queue = LaunchedShell::queue();
        checkBanner(*controller, flags, broken);
        checkPortrait(*controller, queue.get(), broken);
        auto const plugin = LaunchedShell::launchImagePlugin();
        checkLaunchImage(*controller, plugin.get(), broken);
    } else {
        broken.push_back("no MainViewController");
    }

    for (std::string const& fault : shell.process().faults())
        broken.push_back("platform fault: " + fault);
    return broken;
}
