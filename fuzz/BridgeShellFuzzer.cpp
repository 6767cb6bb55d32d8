// Fuzz target: bridge batches run against the launched shell, once on a phone
// and once on a tablet, each in a fresh simulated process. The input is one
// control byte and then one batch per line, as the page would put them on the
// bridge and poke it. The control byte chooses:
//   bit 0  the start page has finished loading before the first batch;
//   bit 1  one second passes after each batch (pending fades run);
//   bit 2  the launch-image plug-in is made at its first command, not with the view;
//   bits 3-4  the launch-image settings: defaults, no fade, no delay, no auto-hide.
// After every batch, and once more when nothing is left to run, the shell's
// invariants must hold (tests/support/ShellInvariants); otherwise it aborts.
// Crashes, undefined behaviour and leaks are the sanitizers' to catch.

#include "sim/OutsideEvents.h"
#include "tests/support/ShellInvariants.h"
#include "tests/support/SimulatedShell.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxBatches = 32;

PWKConfig configFor(std::uint8_t control)
{
    PWKConfig config = SimulatedShell::configWithLaunchImage((control & 4) != 0);
    switch ((control >> 3) & 3) {
    case 0:
        break;
    case 1:
        config.setPreference("FadeSplashScreen", "false");
        break;
    case 2:
        config.setPreference("FadeSplashScreen", "false");
        config.setPreference("SplashScreenDelay", "0");
        break;
    case 3:
        config.setPreference("AutoHideSplashScreen", "false");
        config.setPreference("FadeSplashScreenDuration", "0.5");
        break;
    }
    return config;
}

void check(SimulatedShell& shell, char const* when)
{
    std::vector<std::string> const broken = ShellInvariants::broken(shell.launched());
    if (broken.empty())
        return;
    std::fprintf(stderr, "shell invariants broken on %s, %s:\n", shell.device().name.c_str(), when);
    for (std::string const& line : broken)
        std::fprintf(stderr, "  %s\n", line.c_str());
    std::abort();
}

void run(SimulatedShell::DeviceClass const& device, std::uint8_t control, std::vector<std::string_view> const& batches)
{
    SimulatedShell shell(SimulatedShell::Setup::of(device, configFor(control)));
    check(shell, "after launch");
    if (control & 1) {
        sim::OutsideEvents::deliver(sim::directive::PageLoaded {});
        shell.launched().runDue();
        check(shell, "after the page loaded");
    }
    for (std::string_view batch : batches) {
        sim::OutsideEvents::deliver(sim::directive::PageBridge { std::string(batch) });
        shell.launched().runDue();
        if (control & 2)
            shell.process().mainQueue().advanceBy(std::chrono::seconds(1));
        check(shell, "after a batch");
    }
    shell.process().mainQueue().runUntilEmpty({ .maxTasks = 10'000 });
    check(shell, "when nothing was left to run");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::uint8_t const control = data[0];
    std::string_view rest(reinterpret_cast<char const*>(data + 1), size - 1);
    std::vector<std::string_view> batches;
    while (!rest.empty() && batches.size() < kMaxBatches) {
        std::size_t const end = rest.find('\n');
        batches.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    run(SimulatedShell::phone(), control, batches);
    run(SimulatedShell::tablet(), control, batches);
    return 0;
}
