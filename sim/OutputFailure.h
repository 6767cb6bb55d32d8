#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

// Output that does not reach its destination: appshell's standard output on a
// full disk, say. A write that fails leaves its stream failed, and the system's
// reason is in errno only right after it, so each write is checked as it is
// made (writeAndFlush). Main thread.
namespace sim {

struct OutputFailure {
    int errorNumber = 0;  // errno as the failed write left it; 0 when it set none
};

// Clears errno, runs `write` on `out` and flushes `out`: the failure when `out`
// is failed afterwards (also when it was failed before), none when everything
// went out.
std::optional<OutputFailure> writeAndFlush(std::ostream& out, std::function<void(std::ostream&)> const& write);

// The one message for a failure of standard output, with its line end:
// "appshell: cannot write to standard output: No space left on device", without
// ": REASON" when the failure has no error number.
std::string outputFailureMessage(OutputFailure failure);

} // namespace sim
