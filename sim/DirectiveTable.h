#pragma once

#include "sim/DirectiveParsers.h"

#include <span>
#include <string_view>

// Every directive of the scenario language, one row each: its name, where it
// may stand in a file, and the function that reads its values. The parser looks
// every line up here. Adding a directive takes its row here, its record in
// Scenario.h, its parser, and its case in each dispatcher (the runner, the
// outside events or the clock, the directive writer), which the compiler asks
// for. Main thread.
namespace sim {

// Where a directive may stand: before `launch` (`launch` itself is placed as a
// setup line), after it, or in either.
enum class Placement { setup, run, setupOrRun };

struct DirectiveRow {
    std::string_view name;  // one or two words: "state", "page exec"
    Placement placement;
    DirectiveParser parse;
};

std::span<DirectiveRow const> directiveTable();

// The row named `name`, or null.
DirectiveRow const* findDirective(std::string_view name);

} // namespace sim
