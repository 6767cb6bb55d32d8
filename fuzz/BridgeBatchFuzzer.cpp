// Fuzz target: one bridge batch as the page puts it on the bridge, decoded alone
// (PWKBridgeBatch::decode). Any text gives commands and errors, never a crash
// and never deep recursion. Aborts when the result breaks the decoder's rules:
// every error names the batch or one command by its index, a batch-wide error
// comes alone and leaves no command, each dropped command has exactly one error,
// each note names a kept command, at most once, and the commands kept encode to
// a batch that decodes to the same commands without an error or a note.

#include "platform/container/PWKBridgeBatch.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void broken(std::string_view text, std::string const& what)
{
    std::fprintf(stderr, "bridge batch: %s\n  batch: %.*s\n", what.c_str(), static_cast<int>(std::min<std::size_t>(text.size(), 2000)), text.data());
    std::abort();
}

// The index N of a line "command N: MESSAGE".
std::size_t commandIndex(std::string_view text, std::string const& line)
{
    if (!line.starts_with("command "))
        broken(text, "a line that names neither the batch nor a command: " + line);
    std::size_t index = 0;
    std::size_t at = 8;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at < 20)
        index = index * 10 + static_cast<std::size_t>(line[at++] - '0');
    if (at == 8 || line.compare(at, 2, ": ") != 0 || line.size() == at + 2)
        broken(text, "a command line without its index and message: " + line);
    return index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    PWKBridgeBatch const batch = PWKBridgeBatch::decode(text);

    std::set<std::size_t> dropped;
    for (std::string const& error : batch.errors) {
        if (error.starts_with("batch: ")) {
            if (batch.errors.size() != 1 || !batch.commands.empty() || !batch.notes.empty())
                broken(text, "a batch-wide error beside other errors, notes or commands: " + error);
            continue;
        }
        if (!dropped.insert(commandIndex(text, error)).second)
            broken(text, "two errors for command " + std::to_string(commandIndex(text, error)));
    }
    std::set<std::size_t> noted;
    for (std::string const& note : batch.notes) {
        std::size_t const index = commandIndex(text, note);
        if (dropped.count(index))
            broken(text, "a note for a dropped command: " + note);
        if (!noted.insert(index).second)
            broken(text, "two notes for command " + std::to_string(index));
    }
    if (batch.commands.size() < noted.size())
        broken(text, "more notes than commands kept");

    std::string const encoded = PWKBridgeBatch::encode(batch.commands);
    PWKBridgeBatch const again = PWKBridgeBatch::decode(encoded);
    if (!again.errors.empty())
        broken(text, "the kept commands encode to a batch with an error: " + again.errors.front());
    if (!again.notes.empty())
        broken(text, "the kept commands encode to a batch with a note: " + again.notes.front());
    if (again.commands != batch.commands)
        broken(text, "the kept commands do not survive encoding: " + encoded);
    return 0;
}
