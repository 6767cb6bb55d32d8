// Fuzz target: one bridge batch as the page puts it on the bridge, decoded alone
// (PWKBridgeBatch::decode). Any text gives commands and errors, never a crash
// and never deep recursion. Aborts when the result breaks the decoder's rules:
// every error names the batch or one command by its index, a batch-wide error
// comes alone and leaves no command, each dropped command has exactly one error,
// and the commands kept encode to a batch that decodes to the same commands
// without an error.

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    PWKBridgeBatch const batch = PWKBridgeBatch::decode(text);

    std::set<std::size_t> dropped;
    for (std::string const& error : batch.errors) {
        if (error.starts_with("batch: ")) {
            if (batch.errors.size() != 1 || !batch.commands.empty())
                broken(text, "a batch-wide error beside other errors or commands: " + error);
            continue;
        }
        if (!error.starts_with("command "))
            broken(text, "an error that names neither the batch nor a command: " + error);
        std::size_t index = 0;
        std::size_t at = 8;
        while (at < error.size() && error[at] >= '0' && error[at] <= '9' && at < 20)
            index = index * 10 + static_cast<std::size_t>(error[at++] - '0');
        if (at == 8 || error.compare(at, 2, ": ") != 0 || error.size() == at + 2)
            broken(text, "a command error without its index and message: " + error);
        if (!dropped.insert(index).second)
            broken(text, "two errors for command " + std::to_string(index));
    }

    std::string const encoded = PWKBridgeBatch::encode(batch.commands);
    PWKBridgeBatch const again = PWKBridgeBatch::decode(encoded);
    if (!again.errors.empty())
        broken(text, "the kept commands encode to a batch with an error: " + again.errors.front());
    if (again.commands != batch.commands)
        broken(text, "the kept commands do not survive encoding: " + encoded);
    return 0;
}
