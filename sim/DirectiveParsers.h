#pragma once

#include "sim/DirectiveArgs.h"
#include "sim/Scenario.h"

#include <optional>
#include <string>

// Reads the values of each directive of the scenario language into its
// directive record, checking them: one function per directive, named after it,
// which ScenarioParser calls (through the directive's row of DirectiveTable)
// with the values that follow the directive's name. Main thread.
namespace sim {

// A directive read from its values, or the reason they are wrong.
struct DirectiveOutcome {
    std::optional<DirectiveBody> body;
    std::string error;
};

using DirectiveParser = DirectiveOutcome (*)(DirectiveArgs const&);

namespace parse {

// Setup.
DirectiveOutcome device(DirectiveArgs const& args);
DirectiveOutcome config(DirectiveArgs const& args);
DirectiveOutcome configFile(DirectiveArgs const& args);
DirectiveOutcome image(DirectiveArgs const& args);
DirectiveOutcome info(DirectiveArgs const& args);
DirectiveOutcome scheme(DirectiveArgs const& args);
DirectiveOutcome videoZone(DirectiveArgs const& args);
DirectiveOutcome videoReady(DirectiveArgs const& args);
DirectiveOutcome random(DirectiveArgs const& args);
DirectiveOutcome launchImagePlugin(DirectiveArgs const& args);

// Setup or run.
DirectiveOutcome deviceOrientation(DirectiveArgs const& args);
DirectiveOutcome statusBarOrientation(DirectiveArgs const& args);
DirectiveOutcome statusBarHeight(DirectiveArgs const& args);

// Run (and `launch`).
DirectiveOutcome launch(DirectiveArgs const& args);
DirectiveOutcome advance(DirectiveArgs const& args);
DirectiveOutcome settle(DirectiveArgs const& args);
DirectiveOutcome pageLoaded(DirectiveArgs const& args);
DirectiveOutcome pageExec(DirectiveArgs const& args);
DirectiveOutcome pageBridge(DirectiveArgs const& args);
DirectiveOutcome appOpenUrl(DirectiveArgs const& args);
DirectiveOutcome appMemoryWarning(DirectiveArgs const& args);
DirectiveOutcome viewResize(DirectiveArgs const& args);
DirectiveOutcome viewUnload(DirectiveArgs const& args);
DirectiveOutcome viewLoad(DirectiveArgs const& args);
DirectiveOutcome sdkSplash(DirectiveArgs const& args);
DirectiveOutcome sdkBanner(DirectiveArgs const& args);
DirectiveOutcome sdkInterstitial(DirectiveArgs const& args);
DirectiveOutcome sdkVideo(DirectiveArgs const& args);
DirectiveOutcome transitionInterrupt(DirectiveArgs const& args);
DirectiveOutcome state(DirectiveArgs const& args);

} // namespace parse

} // namespace sim
