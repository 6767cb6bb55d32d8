#pragma once

#include <string>
#include <string_view>

// Text made safe for one line of a terminal or a log: what the simulator prints
// in its text transcript and in its messages. Control characters become escapes
// (`\t`, `\n`, `\r`, otherwise `\xHH`), as do the C1 controls and the Unicode line
// and paragraph separators (`\u0085`, `\u2028`, `\u2029`) and each byte that is not
// part of well-formed UTF-8 (`\xHH`). Everything else, backslashes and other
// non-ASCII UTF-8 included, stands as it is, so text without such characters is
// printed unchanged and escaping twice changes nothing. Used by Transcript,
// Simulator and CommandLine on the main thread.
namespace sim {

// For the transcript, where the shell's and the page's texts stand as they are
// apart from the escapes above (a zero-width joiner inside an emoji included).
std::string escapedText(std::string_view text);

// For messages, which quote what the user wrote: also the invisible format
// characters become `\uHHHH`, so that what cannot be seen can be found (the
// byte-order mark U+FEFF, U+00AD, U+061C, U+200B to U+200F, U+202A to U+202E,
// U+2060 to U+2064, U+2066 to U+2069).
std::string escapedMessage(std::string_view text);

} // namespace sim
