#pragma once

#include <string_view>

// Writes one line to the system log of the current simulated process, as the
// platform's `NSLog` does. The application and the platform's own error
// reports call it on the main thread. The text is written as it stands: callers
// format it first (there is no format string, so a `%` in the text is harmless).
void NSLog(std::string_view text);
