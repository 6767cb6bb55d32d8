/*
 * Carries out one directive on a launched shell by visiting the DirectiveBody variant with a Step
 * visitor. Outside events are delivered. `advance` and `settle` move the main queue's clock and
 * may return a reason to stop. `state`, `launch` and every setup directive do nothing. apply then
 * runs what is due, whether or not the step asked to stop, and returns the reason.
 */
#include "tests/reliability/StepDriver.h"

#include "sim/ClockDirectives.h"
#include "sim/LaunchedShell.h"
#include "sim/OutsideEvents.h"

#include <variant>

namespace {

namespace d = sim::directive;
using Stop = std::optional<std::string>;

struct Step {
    LaunchedShell& shell;

    // Constrained by the OutsideEvent concept, so one overload takes every event alternative;
    // delivering an event never asks to stop.
    Stop operator()(sim::OutsideEvent auto const& event) const
    {
        sim::OutsideEvents::deliver(event);
        return std::nullopt;
    }
    // The reason to stop, if any, comes from ClockDirectives, the same way the simulator gets it.
    Stop operator()(d::Advance const& advance) const { return sim::ClockDirectives::advance(shell.process().mainQueue(), advance.duration); }
    Stop operator()(d::Settle const&) const { return sim::ClockDirectives::settle(shell.process().mainQueue()); }
    // `state` only shows the shell in the simulator, so here it changes nothing.
    Stop operator()(d::State const&) const { return std::nullopt; }

    // Before the run: nothing to do once the shell runs.
    Stop operator()(d::Launch const&) const { return std::nullopt; }
    // std::visit needs an overload for every alternative of the variant, so each set-up directive
    // gets one even though it does nothing after the launch.
    Stop operator()(d::Device const&) const { return std::nullopt; }
    Stop operator()(d::Config const&) const { return std::nullopt; }
    Stop operator()(d::ConfigFile const&) const { return std::nullopt; }
    Stop operator()(d::Image const&) const { return std::nullopt; }
    Stop operator()(d::Info const&) const { return std::nullopt; }
    Stop operator()(d::Scheme const&) const { return std::nullopt; }
    Stop operator()(d::VideoZone const&) const { return std::nullopt; }
    Stop operator()(d::VideoReady const&) const { return std::nullopt; }
    Stop operator()(d::RandomSeed const&) const { return std::nullopt; }
    Stop operator()(d::LaunchImagePlugin const&) const { return std::nullopt; }
};

} // namespace

std::optional<std::string> StepDriver::apply(LaunchedShell& shell, sim::DirectiveBody const& step)
{
    Stop stop = std::visit(Step { shell }, step);
    // Runs even when the step asked to stop, so the state checked afterwards includes the step's
    // due work.
    shell.runDue();
    return stop;
}
