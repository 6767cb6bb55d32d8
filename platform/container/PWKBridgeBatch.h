#pragma once

#include "platform/container/PWKInvokedCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One batch of commands that the page put on the bridge, decoded. The text is a
// JSON array of commands, each [CALLBACK, SERVICE, ACTION, ARGUMENTS]: CALLBACK,
// SERVICE and ACTION are strings or null (absent), ARGUMENTS an array of any JSON
// values. The container decodes a batch when the page pokes the bridge and runs
// its commands in order, on the main thread.
//
// Decoding never throws and never recurses on the input. Each malformed part
// gives exactly one line in `errors`, naming the command by its 0-based index:
//  - the whole text: not JSON, not UTF-8 outside any command, or not an array.
//    Then `commands` is empty. The parser's message quotes what it last read
//    as the page sent it (an unpaired surrogate escape as written), made
//    valid UTF-8.
//  - one command: not an array, not 4 fields, a field of the wrong kind, invalid
//    UTF-8 inside it, or nesting deeper than `kMaxDepth` (the batch's own array
//    counts as the first level). Only that command is dropped; the well-formed
//    commands around it are kept, in order.
// An escape \uD800 to \uDFFF inside a command that is not one half of a
// surrogate pair (a text cut in the middle of a character, as JSON.stringify
// writes it) reads as U+FFFD. The command is kept, and gets one line in `notes`
// naming it by its index and quoting its first such escape.
struct PWKBridgeBatch {
    static constexpr std::size_t kMaxDepth = 64;

    std::vector<PWKInvokedCommand> commands;
    std::vector<std::string> errors;
    std::vector<std::string> notes;

    static PWKBridgeBatch decode(std::string_view text);

    // The batch text for `commands`, as the page would write it. Texts that are
    // not UTF-8 get U+FFFD in place of their bad bytes.
    // REQUIRES: arguments nested no deeper than `kMaxDepth`.
    static std::string encode(std::vector<PWKInvokedCommand> const& commands);
};
