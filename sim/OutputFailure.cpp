/*
 * Runs a write callback on a stream, flushes the stream and reports failure with the errno that
 * was left; a second function turns that failure into the program's message for standard output.
 */
#include "sim/OutputFailure.h"

#include <cerrno>
#include <cstring>

namespace sim {

std::optional<OutputFailure> writeAndFlush(std::ostream& out, std::function<void(std::ostream&)> const& write)
{
    // Clears errno first, so an error number of 0 means the stream failed without any system error
    // being recorded.
    errno = 0;
    write(out);
    out.flush();
    if (out)
        return std::nullopt;
    return OutputFailure { errno };
}

std::string outputFailureMessage(OutputFailure failure)
{
    std::string message = "appshell: cannot write to standard output";
    // With no error number, the message ends after "standard output" and gives no reason.
    if (failure.errorNumber != 0)
        message += std::string(": ") + std::strerror(failure.errorNumber);
    return message + "\n";
}

} // namespace sim
