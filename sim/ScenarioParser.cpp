#include "sim/ScenarioParser.h"

#include "sim/DirectiveArgs.h"
#include "sim/DirectiveTable.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace {

std::string inQuotes(std::string_view text) { return std::string("'").append(text).append("'"); }

// The words that can follow `first` in two-word directive names ("loaded, exec, bridge" for "page").
std::string expectedAfter(std::string_view first)
{
    std::string words;
    for (sim::DirectiveRow const& row : sim::directiveTable()) {
        if (row.name.starts_with(first) && row.name.size() > first.size() && row.name[first.size()] == ' ') {
            if (!words.empty())
                words += ", ";
            words += row.name.substr(first.size() + 1);
        }
    }
    return words;
}

} // namespace

ScenarioParser::Result ScenarioParser::parse(std::string_view text, std::string fileName)
{
    using namespace sim;
    Result result;
    result.scenario.fileName = fileName;
    int lineNumber = 0;
    std::optional<int> launchLine;
    std::optional<int> configFileLine;
    // What the `advance` lines add up to so far: the least the clock stands at.
    std::chrono::nanoseconds advanced {};
    bool pastClockLimit = false;
    auto const report = [&](std::string const& message) {
        if (result.errors.size() < kMaxListedErrors)
            result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
        else
            ++result.unlistedErrors;
    };

    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        auto const end = text.find('\n');
        std::string_view rawLine = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (rawLine.ends_with('\r'))
            rawLine.remove_suffix(1);

        LineText const cleaned = lineText(rawLine);
        std::string_view const line = cleaned.text;
        std::vector<Token> tokens = tokenize(line);
        if (tokens.empty())
            continue;

        // Two-word names first ("device orientation" before "device").
        std::size_t nameWords = 0;
        DirectiveRow const* row = nullptr;
        if (tokens.size() >= 2) {
            std::string const twoWords = std::string(tokens[0].text) + " " + std::string(tokens[1].text);
            if ((row = findDirective(twoWords)))
                nameWords = 2;
        }
        if (!row && (row = findDirective(tokens[0].text)))
            nameWords = 1;
        if (!row) {
            std::string const after = expectedAfter(tokens[0].text);
            if (!after.empty() && tokens.size() >= 2)
                report("unknown directive " + inQuotes(std::string(tokens[0].text) + " " + std::string(tokens[1].text))
                    + ": after " + std::string(tokens[0].text) + " comes " + after);
            else if (!after.empty())
                report("incomplete directive " + inQuotes(tokens[0].text) + ": after it comes " + after);
            else
                report("unknown directive " + inQuotes(tokens[0].text));
            continue;
        }

        std::string const name(row->name);
        bool const isLaunch = name == "launch";
        bool const running = launchLine.has_value();
        bool const placed = running ? row->placement != Placement::setup : row->placement != Placement::run;
        if (isLaunch && running) {
            report("launch given twice (first at line " + std::to_string(*launchLine) + ")");
            continue;
        }
        if (!placed) {
            if (running)
                report(inQuotes(name) + " is a setup directive: it must come before launch");
            else
                report(inQuotes(name) + " is a run directive: it must come after launch");
            continue;
        }

        // A malformed `launch` still ends the setup, so later lines are checked as run directives.
        if (isLaunch)
            launchLine = lineNumber;
        tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(nameWords));
        DirectiveOutcome outcome = row->parse(DirectiveArgs(line, std::move(tokens), cleaned.commentCut));
        if (!outcome.body) {
            report(name + ": " + outcome.error);
            continue;
        }
        if (name == "config-file") {
            if (configFileLine) {
                report("config-file given twice (first at line " + std::to_string(*configFileLine) + ")");
                continue;
            }
            configFileLine = lineNumber;
        }
        if (auto const* advance = std::get_if<directive::Advance>(&*outcome.body); advance && !pastClockLimit) {
            advanced += advance->duration;
            if (advanced > kClockLimit) {
                pastClockLimit = true;
                report("advance: the advance lines up to here add up to more than the clock's limit of "
                    + std::to_string(kClockLimit.count()) + "s after launch");
                continue;
            }
        }
        result.scenario.directives.push_back({ lineNumber, std::move(*outcome.body) });
    }
    return result;
}
