#pragma once

#include "sim/DirectiveParsers.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

// Every directive of the scenario language, one row each: its name, where it
// may stand in a file, whether it may repeat, which of its values are tokens,
// and the function that reads its values. The parser looks every line up here.
// Adding a directive takes its row here, its record in Scenario.h, its parser,
// and its case in each dispatcher (the runner, the outside events or the clock,
// the directive writer), which the compiler asks for. Main thread.
namespace sim {

// Where a directive may stand: before `launch`, after it, or in either; and
// `launch` itself, the line that ends the setup.
enum class Placement { setup, launch, run, setupOrRun };

// Whether a directive may stand more than once in a file.
enum class Occurrence { any, once };

// How many of a directive's values are tokens, which name something and so may
// hold no space-like character (see `spaceLikeRefusal`); from there on the rest
// of the line is a value taken as it stands.
inline constexpr std::size_t kEveryValue = std::numeric_limits<std::size_t>::max();

struct DirectiveRow {
    std::string_view name;  // one or two words: "state", "page exec"
    Placement placement;
    Occurrence occurrence;
    // Tokens among the values: kEveryValue, or how many lead a value taken as
    // it stands. `page exec`, whose ARGS may hold blanks, checks its own.
    std::size_t tokenValues;
    DirectiveParser parse;
};

std::span<DirectiveRow const> directiveTable();

// The row named `name`, or null.
DirectiveRow const* findDirective(std::string_view name);

} // namespace sim
