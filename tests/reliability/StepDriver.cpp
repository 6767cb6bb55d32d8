#include "tests/reliability/StepDriver.h"

#include "sim/OutsideEvents.h"
#include "tests/reliability/SimulatedShell.h"

#include <variant>

namespace {

namespace d = sim::directive;

// Runs due tasks, advancing the clock, until none is queued (bounded).
void settle(MainQueue& queue)
{
    for (std::size_t step = 0; step < StepDriver::kSettleMaxSteps; ++step) {
        auto const delay = queue.nextPendingDelay();
        if (!delay)
            return;
        queue.advanceBy(*delay);
    }
}

// What the step driver handles itself: the passing of time. Every other run
// directive is an outside event, delivered as the simulator delivers it.
struct PassTime {
    SimulatedShell& shell;

    void operator()(d::Advance const& advance) const { shell.process().mainQueue().advanceBy(advance.duration); }
    void operator()(d::Settle const&) const { settle(shell.process().mainQueue()); }

    // Setup directives, `launch` and `state` change nothing once the shell runs.
    template <typename Other>
    void operator()(Other const&) const
    {
    }
};

} // namespace

void StepDriver::apply(SimulatedShell& shell, sim::DirectiveBody const& step)
{
    if (!sim::OutsideEvents::deliver(step).handled)
        std::visit(PassTime { shell }, step);
    shell.runDue();
}
