// Sequences that once broke an invariant of the shell, kept as the shortest
// input that found them; each must now keep every invariant after every step.

#include "sim/ScenarioParser.h"
#include "tests/reliability/SequenceCheck.h"
#include "tests/support/SimulatedShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

namespace {

// The run directives of `lines` (the scenario language, one step a line).
std::vector<sim::DirectiveBody> steps(std::string const& lines)
{
    ScenarioParser::Result const parsed = ScenarioParser::parse("launch\n" + lines, "regression.scn");
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front());
    std::vector<sim::DirectiveBody> run;
    for (sim::Directive const& directive : parsed.scenario.directives) {
        if (!std::holds_alternative<sim::directive::Launch>(directive.body))
            run.push_back(directive.body);
    }
    return run;
}

void expectInvariantsHold(SimulatedShell::Setup const& setup, std::string const& lines)
{
    auto const failure = SequenceCheck::run(setup, steps(lines));
    if (failure) {
        std::string broken;
        for (std::string const& line : failure->broken)
            broken += "\n  " + line;
        ADD_FAILURE() << "after step " << failure->stepsRun << ":" << broken;
    }
}

// The banner view lives in the controller's view; when the platform unloads that
// view the banner goes with it, and the banner's flags must follow, so that the
// page can ask for a banner again once the view is back.
TEST(ReliabilityRegression, BannerStateEndsWithTheUnloadedView)
{
    SimulatedShell::Setup const setup = SimulatedShell::Setup::of(SimulatedShell::phone(), SimulatedShell::configWithLaunchImage());
    expectInvariantsHold(setup, "page exec ownVirtualPlugin showBanner [] -\n"
                                "view unload\n");
    expectInvariantsHold(setup, "page exec ownVirtualPlugin showBanner [] -\n"
                                "sdk banner received\n"
                                "view unload\n");
}

// The platform unloads the view under the launch image and loads a new one:
// the plug-in's views stay with the unloaded view, so the new one is neither
// covered nor watched and takes touches; a hide, a fade or a new "show" from
// there keeps every rule.
TEST(ReliabilityRegression, ALaunchImageOfAnUnloadedViewCoversNothing)
{
    for (bool const lazy : { false, true }) {
        SCOPED_TRACE(lazy ? "made at the first command" : "made with the view");
        SimulatedShell::Setup const setup = SimulatedShell::Setup::of(SimulatedShell::phone(), SimulatedShell::configWithLaunchImage(lazy));
        std::string const showFirst = lazy ? "page exec SplashScreen show [] -\n" : "";
        expectInvariantsHold(setup, showFirst + "view unload\nview load\nview resize 320x548\n");
        expectInvariantsHold(setup, showFirst + "view unload\nview load\npage loaded\nadvance 3s\n");
        expectInvariantsHold(setup, showFirst + "view unload\nview load\npage exec SplashScreen hide [] -\npage exec SplashScreen show [] -\n");
        expectInvariantsHold(setup, showFirst + "page loaded\nview unload\nview load\nsettle\n");
        expectInvariantsHold(setup, showFirst + "view unload\nview load\nview unload\nview load\npage exec SplashScreen hide [] -\n");
    }
}

} // namespace
