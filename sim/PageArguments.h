#pragma once

#include "platform/container/PWKBridgeBatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The argument list of a `page exec` line: a JSON array, kept as written and put
// on the bridge as it stands, so the container decodes it as it decodes what
// the page sends. Accepted is what the page's JSON.stringify can send: JSON by
// the grammar, in UTF-8, which includes a string escape of one half of a
// surrogate pair (a text cut in the middle of a character). Used by the
// directive parsers on the main thread.
namespace sim::pageArguments {

// Deepest nesting of an argument list, the list itself counting as the first
// level: what the container decodes, less the two levels of the batch that
// `page exec` wraps the list in (the batch's array and the command's).
inline constexpr std::size_t kBatchLevels = 2;
inline constexpr std::size_t kMaxDepth = PWKBridgeBatch::kMaxDepth - kBatchLevels;

// The length of the JSON array at the start of `text` (brackets and braces
// balanced outside strings), or none when it does not close or nests deeper
// than `kMaxDepth` (then `tooDeep`).
std::optional<std::size_t> arrayExtent(std::string_view text, bool& tooDeep);

struct Problem {
    enum class Kind {
        // A byte that is not part of well-formed UTF-8, at `offset`.
        notUtf8,
        // A string holds `\#`, which is no JSON escape; the JSON reader stops at `offset`.
        backslashHash,
        // Not JSON by the grammar: the JSON reader stops at `offset` (the
        // array's length when it reaches the end), for `reason`.
        notJson,
    };
    Kind kind = Kind::notJson;
    std::size_t offset = 0;
    // The JSON reader's words, without their position ("syntax error while
    // parsing value - unexpected ','; expected '[', '{', or a literal"); what it
    // last read is quoted for a message (bounded, escaped).
    std::string reason;
};

// Why `array`, the text that `arrayExtent` found, is not an argument list the
// page can send; none when it is one.
std::optional<Problem> problem(std::string_view array);

} // namespace sim::pageArguments
