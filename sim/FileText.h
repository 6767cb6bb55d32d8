#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file for the simulator: a scenario file, standard input, or a
// file that a scenario names. When it cannot, it says why in the system's words
// ("No such file or directory", "Is a directory", "Permission denied"). Only
// regular files and pipes are read, so a device such as /dev/zero is refused
// rather than read forever. Used by the command line and Simulator on the main
// thread.
namespace sim {

struct FileText {
    std::optional<std::string> text;
    std::string failure;  // the reason when there is no text
};

FileText readFileText(std::filesystem::path const& path);

// Reads `stream` (standard input) to its end.
FileText readStreamText(std::FILE* stream);

} // namespace sim
