#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text made safe for one line of a terminal or a log: what the simulator prints
// in its text transcript and in its messages. Control characters become escapes
// (`\t`, `\n`, `\r`, otherwise `\xHH`), as do the C1 controls and the Unicode line
// and paragraph separators (`\u0085`, `\u2028`, `\u2029`) and each byte that is not
// part of well-formed UTF-8 (`\xHH`). Everything else, backslashes and other
// non-ASCII UTF-8 included, stands as it is, so text without such characters is
// printed unchanged and escaping twice changes nothing. Used by Transcript,
// Simulator, CommandLine and the scenario's parsers on the main thread.
namespace sim {

// For the transcript, where the shell's and the page's texts stand as they are
// apart from the escapes above (a zero-width joiner inside an emoji included).
std::string escapedText(std::string_view text);

// For messages, which quote what the user wrote: also the invisible format
// characters become `\uHHHH`, so that what cannot be seen can be found (the
// byte-order mark U+FEFF, U+00AD, U+061C, U+200B to U+200F, U+202A to U+202E,
// U+2060 to U+2064, U+2066 to U+2069), and so do the characters that look like
// a space and are none (see `spaceLikeAt`).
std::string escapedMessage(std::string_view text);

// Input quoted for a message: `'TEXT'`, bounded as unicode::boundedQuote bounds
// it (at most its first 200 characters as written, never cut inside a character
// or its escape, then `…` and the whole length: `'abc…' (10485760 bytes)`) and
// escaped as `escapedMessage` does. Every message of the simulator that quotes
// input quotes it with this.
std::string quoted(std::string_view text);

// The same without the quotes, for a name that begins a message (`NAME: ...`):
// `abc… (10485760 bytes)`.
std::string unquoted(std::string_view text);

// A character that looks like a space but is not a blank of the scenario
// language (only the space and the tab are): the no-break spaces U+00A0 and
// U+202F, the Ogham space mark U+1680, the spaces U+2000 to U+200A, the medium
// mathematical space U+205F and the ideographic space U+3000. They come in with
// text pasted from web pages and chats.
struct SpaceLike {
    std::uint32_t codePoint = 0;
    std::string_view name;  // "no-break space"
};

// The first space-like character of `text`, or none.
std::optional<SpaceLike> firstSpaceLike(std::string_view text);

// The character named for a message: "a no-break space (U+00A0)".
std::string describe(SpaceLike const& space);

} // namespace sim
