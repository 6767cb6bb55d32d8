#pragma once

#include <string>
#include <string_view>

// Text made safe for one line of a terminal or a log: what the simulator prints
// in its text transcript and in its messages. Control characters become escapes
// (`\t`, `\n`, `\r`, otherwise `\xHH`), as do the C1 controls and the Unicode line
// and paragraph separators (`\u0085`, `\u2028`, `\u2029`) and each byte that is not
// part of well-formed UTF-8 (`\xHH`). Everything else, backslashes and other
// non-ASCII UTF-8 included, stands as it is, so text without such characters is
// printed unchanged and escaping twice changes nothing. Used by Transcript and
// Simulator on the main thread.
namespace sim {

std::string escapedText(std::string_view text);

} // namespace sim
