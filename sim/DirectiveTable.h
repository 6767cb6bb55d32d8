#pragma once

#include <span>
#include <string_view>

// Where each directive of the scenario language may stand and whether the
// simulator can carry it out yet. The parser looks every line up here. A
// directive whose subsystem has not landed is `later`: the parser rejects it
// with "... is not available yet". Wiring one in is a one-word change of its
// row in DirectiveTable.cpp, together with its case in the Runner. Main thread.
namespace sim {

// Whether a directive may stand in a phase of the file (before or after `launch`).
enum class Use {
    no,     // not in this phase
    later,  // belongs here, but cannot run yet
    yes,
};

struct DirectiveRow {
    std::string_view name;  // one or two words: "state", "page exec"
    Use setup;              // before `launch`
    Use run;                // after `launch`
};

std::span<DirectiveRow const> directiveTable();

// The row named `name`, or null.
DirectiveRow const* findDirective(std::string_view name);

} // namespace sim
