#pragma once

#include <optional>
#include <string>
#include <string_view>

// A recogniser of URI references written straight from the grammar of RFC 3986
// (URI / relative-ref), independently of the URI parser that NSURL uses, for
// the text-readings fuzz target. The empty text, which the grammar allows, is
// no URL here, as NSURL has it. Single-threaded; no state.
struct UriReferenceGrammar {
    struct Reading {
        // The scheme in lower case; empty for a relative reference.
        std::string scheme;
    };

    // The reading of `text`, or none when it is no URI reference.
    static std::optional<Reading> read(std::string_view text);

    // The parts of the grammar, exposed for tests of the recogniser itself.
    static bool isIPv6Address(std::string_view text);
    static bool isIPv4Address(std::string_view text);
};
