#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared by the fuzz targets of the file formats whose errors name a line.

// The number of lines of `text` (a text without a line break has one).
inline std::size_t lineCount(std::string_view text)
{
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Checks that every error reads "FILE:LINE: message", with FILE `fileName`,
// LINE one of the text's `lines` and a message that is not empty. Answers what
// is wrong with the first error that does not, or nothing.
inline std::optional<std::string> misformedFileLineError(std::string_view fileName, std::size_t lines,
    std::vector<std::string> const& errors)
{
    for (std::string const& error : errors) {
        std::string_view rest = error;
        if (!rest.starts_with(fileName) || rest.size() <= fileName.size() || rest[fileName.size()] != ':')
            return "error without the file name: " + error;
        rest.remove_prefix(fileName.size() + 1);
        std::size_t line = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 12)
            line = line * 10 + static_cast<std::size_t>(rest[digits++] - '0');
        if (digits == 0 || line == 0 || line > lines)
            return "error with no line of the text: " + error;
        if (rest.substr(digits, 2) != ": " || rest.size() == digits + 2)
            return "error without a message: " + error;
    }
    return std::nullopt;
}
