#pragma once

#include "sim/Scenario.h"

#include <string>

// Writes a directive as the scenario line that reads back as the same directive:
// the inverse of the directive parsers. Each `#` is written `\#` (so no value
// begins a comment), numbers in their shortest exact decimal form, durations
// exactly (`250ms`, `0.000000001s`), absent values as `-`. What a line cannot
// carry is written as it stands and does not read back the same: a line break,
// blanks at either end of a value taken as it stands, a blank inside a token or
// a token that is `-`, an idiom other than phone, tablet or other (written as
// its number). Every other word comes from the table that the parsers read
// (Scenario.h); a value of an enum that has no word there (cast from a number
// out of its range) throws std::logic_error, as no line can say it. Used by
// `demo --print` and by the randomized test to print scenarios; no state.
namespace sim {

struct DirectiveWriter {
    // One directive as its line, without the line end.
    static std::string line(DirectiveBody const& directive);
};

} // namespace sim
