#pragma once

#include "sim/DirectiveArgs.h"
#include "sim/Scenario.h"

#include <optional>
#include <string>
#include <string_view>

// Reads the values of each directive of the scenario language into its
// directive record, checking them. ScenarioParser calls the parser of a line's
// directive with the rest of the line. Main thread.
namespace sim {

// A directive read from its values, or the reason they are wrong.
struct DirectiveOutcome {
    std::optional<DirectiveBody> body;
    std::string error;
};

using DirectiveParser = DirectiveOutcome (*)(DirectiveArgs const&);

// The parser of the directive named `name` (a row of DirectiveTable), or null.
DirectiveParser directiveParser(std::string_view name);

} // namespace sim
