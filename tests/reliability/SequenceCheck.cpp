/*
 * Runs a step sequence on a fresh shell and checks the invariants after the launch and after each
 * step. It can also tally how often each watched state held. shrink cuts a failing sequence down
 * with shortestFailing, and every candidate is re-run in full from a new shell. record reads the
 * global shell flags and the launched controller and plug-in, so it runs only after
 * StepDriver::apply has run the step's due work.
 */
#include "tests/reliability/SequenceCheck.h"

#include "Plugins/PWKSplashScreen.h"
#include "platform/UIKit/UIImageView.h"
#include "sim/LaunchedShell.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"

#include "tests/reliability/ShortestFailing.h"
#include "tests/reliability/StepDriver.h"
#include "tests/support/ShellInvariants.h"

namespace {

// Each counter grows by at most one per call, since each bool adds 0 or 1; dividing a counter by
// steps therefore gives the share of recorded steps at which that state held.
void record(SequenceCheck::Reach& reach)
{
    ShellFlags const& flags = ShellFlags::current();
    auto const controller = LaunchedShell::controller();
    auto const plugin = LaunchedShell::launchImagePlugin();
    ++reach.steps;
    reach.bannerShown += flags.bannerShown;
    reach.bannerRequested += flags.bannerRequested;
    reach.landscape += controller && !controller->isPortrait();
    reach.launchImageUp += plugin && plugin->imageView();
    reach.slotReady += flags.mainSlotReady || flags.testSlotReady;
    reach.jsReady += flags.jsReady;
    reach.splashClosePending += flags.splashClosePending;
    reach.viewUnloaded += controller && !controller->isViewLoaded();
    // Counts only when the view is loaded and the launch-image view sits under some superview
    // other than the controller's current view.
    reach.launchImageLeftBehind += controller && controller->isViewLoaded() && plugin && plugin->imageView()
        && plugin->imageView()->superview() != controller->view();
}

std::string percent(std::size_t part, std::size_t whole)
{
    // Integer percent, truncated: 1 of 3 steps gives 33%; with no steps recorded it gives 0%
    // instead of dividing by zero.
    return std::to_string(whole ? part * 100 / whole : 0) + "%";
}

} // namespace

std::string SequenceCheck::Reach::summary() const
{
    return "banner requested " + percent(bannerRequested, steps) + ", banner shown " + percent(bannerShown, steps) + ", landscape "
        + percent(landscape, steps) + ", launch image up " + percent(launchImageUp, steps) + ", an interstitial slot ready "
        + percent(slotReady, steps) + ", page ready " + percent(jsReady, steps) + ", splash close pending "
        + percent(splashClosePending, steps) + ", view unloaded " + percent(viewUnloaded, steps)
        + ", view loaded again with the launch image left on the unloaded one " + percent(launchImageLeftBehind, steps) + " of the steps";
}

std::optional<SequenceCheck::Failure> SequenceCheck::run(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps,
    Reach* reach)
{
    SimulatedShell shell(setup);
    LaunchedShell& launched = shell.launched();
    // A break right after the launch reports 0 steps run.
    if (auto broken = ShellInvariants::broken(launched); !broken.empty())
        return Failure { 0, std::move(broken) };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto const stop = StepDriver::apply(launched, steps[i]);
        // Invariants are checked before the stop test, so a stopping step that also breaks an
        // invariant is still reported, as failing at i + 1.
        if (auto broken = ShellInvariants::broken(launched); !broken.empty())
            return Failure { i + 1, std::move(broken) };
        // Only steps that kept every invariant are recorded, so a failing step never adds to the
        // counts.
        if (reach)
            record(*reach);
        // The simulator stops the run here; so does the sequence.
        if (stop)
            break;
    }
    return std::nullopt;
}

// stepsRun counts the breaking step, so resizing to it keeps that step and drops the rest: a break
// at the third of ten steps leaves three.
std::vector<sim::DirectiveBody> SequenceCheck::shrink(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> steps)
{
    // Nothing after the breaking step matters.
    if (auto const failure = run(setup, steps))
        steps.resize(failure->stepsRun);
    // Each candidate is judged by a full run from a new shell, so it counts as failing if any
    // invariant breaks anywhere in it, not only the one that broke first.
    return shortestFailing<sim::DirectiveBody>(std::move(steps),
        [&setup](std::vector<sim::DirectiveBody> const& candidate) { return run(setup, candidate).has_value(); });
}
