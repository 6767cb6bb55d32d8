// Fuzz target: the simulator's scenario language (ScenarioParser::parse). Any
// text gives either a scenario or errors, never a crash. Aborts when the result
// breaks the parser's own rules: every error is "FILE:LINE: message" with a line
// of the text, at most a hundred are listed and the rest counted, and the
// directives of a good scenario stand on lines of the text, in file order, with
// at most one `launch` and `advance` lines that stay within the clock's limit.
// The text escaped for printing (in the transcript's way and in the messages')
// holds no control character, and escaping it again changes nothing.

#include "sim/EscapedText.h"
#include "sim/ScenarioParser.h"
#include "fuzz/FileLineErrors.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr std::string_view kFileName = "fuzz.scn";

[[noreturn]] void broken(std::string const& what)
{
    std::fprintf(stderr, "scenario: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    ScenarioParser::Result const result = ScenarioParser::parse(text, std::string(kFileName));
    std::size_t const lines = lineCount(text);
    if (auto const what = misformedFileLineError(kFileName, lines, result.errors))
        broken(*what);
    if (result.errors.size() > ScenarioParser::kMaxListedErrors
        || (result.unlistedErrors > 0 && result.errors.size() != ScenarioParser::kMaxListedErrors))
        broken("errors listed beyond the limit, or counted before it was reached");

    for (auto const escape : { &sim::escapedText, &sim::escapedMessage }) {
        std::string const escaped = escape(text);
        for (char c : escaped) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                broken("a control character left in the escaped text");
        }
        if (escape(escaped) != escaped)
            broken("escaping the escaped text changes it");
    }
    if (!result.ok())
        return 0;

    int previous = 0;
    bool launched = false;
    std::chrono::nanoseconds advanced {};
    for (sim::Directive const& directive : result.scenario.directives) {
        if (directive.line <= previous || static_cast<std::size_t>(directive.line) > lines)
            broken("directive on line " + std::to_string(directive.line) + " out of order or past the text");
        previous = directive.line;
        if (std::holds_alternative<sim::directive::Launch>(directive.body)) {
            if (launched)
                broken("launch twice, at line " + std::to_string(directive.line));
            launched = true;
        }
        if (auto const* advance = std::get_if<sim::directive::Advance>(&directive.body))
            advanced += advance->duration;
        if (advanced > sim::kClockLimit)
            broken("advance lines past the clock's limit, at line " + std::to_string(directive.line));
    }
    return 0;
}
