#include "sim/ScenarioParser.h"

#include "sim/DirectiveArgs.h"
#include "sim/DirectiveTable.h"
#include "sim/EscapedText.h"
#include "sim/PlainNumber.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace {

using namespace sim;

// The words that can follow `first` in two-word directive names ("loaded, exec, bridge" for "page").
std::string expectedAfter(std::string_view first)
{
    std::string words;
    for (DirectiveRow const& row : directiveTable()) {
        if (row.name.starts_with(first) && row.name.size() > first.size() && row.name[first.size()] == ' ') {
            if (!words.empty())
                words += ", ";
            words += row.name.substr(first.size() + 1);
        }
    }
    return words;
}

// The message for a line whose first words name no directive.
std::string unknownDirective(std::vector<Token> const& tokens)
{
    std::string const after = expectedAfter(tokens[0].text);
    bool const twoWords = !after.empty() && tokens.size() >= 2;
    std::string const name = twoWords ? std::string(tokens[0].text) + " " + std::string(tokens[1].text) : std::string(tokens[0].text);
    if (auto const refusal = spaceLikeRefusal(name))
        return "unknown directive: " + *refusal;
    if (twoWords)
        return "unknown directive " + sim::quoted(name) + ": after " + std::string(tokens[0].text) + " comes " + after;
    if (!after.empty())
        return "incomplete directive " + sim::quoted(name) + ": after it comes " + after;
    return "unknown directive " + sim::quoted(name);
}

// The status bar has to fit the screen in either orientation: its height may
// not exceed the screen's width in portrait, the shorter side (`device` takes
// screens in portrait only), which is the screen's height in landscape. Before
// 7.0 the root view stands below the bar, so a taller bar would leave it a
// negative height, and the launch image placed there a negative frame. The
// setup's last `device` line and last `statusbar height` line (or their
// defaults) are what the run starts with; each `statusbar height` after
// `launch` is checked against that screen.
class StatusBarFit {
public:
    struct Error {
        int line;
        std::string message;
    };

    void note(DirectiveBody const& body, int line)
    {
        if (auto const* device = std::get_if<directive::Device>(&body)) {
            width_ = device->width;
            deviceLine_ = line;
        } else if (auto const* bar = std::get_if<directive::StatusBarHeight>(&body)) {
            height_ = bar->height;
            heightLine_ = line;
        }
    }

    // At the end of the setup: whether the screen and the status bar it leaves fit.
    std::optional<Error> setupError() const
    {
        if (height_ <= width_)
            return std::nullopt;
        if (heightLine_ > deviceLine_)
            return Error { heightLine_, "statusbar height: " + tooTall(height_) };
        return Error { deviceLine_,
            "device: the screen's width, " + plainNumber(width_) + " (its shorter side), is less than the status bar's height, "
                + plainNumber(height_) + " (" + from(heightLine_) + ")" + kReason };
    }

    // A `statusbar height` after `launch`.
    std::optional<std::string> runError(double height) const
    {
        if (height <= width_)
            return std::nullopt;
        return tooTall(height);
    }

private:
    static constexpr char const* kReason = ": the status bar must fit the screen in either orientation";

    static std::string from(int line) { return line == 0 ? "the default" : "from line " + std::to_string(line); }

    std::string tooTall(double height) const
    {
        return plainNumber(height) + " is more than the screen's width, " + plainNumber(width_) + " (its shorter side, "
            + from(deviceLine_) + ")" + kReason;
    }

    double width_ = directive::Device {}.width;
    double height_ = directive::StatusBarHeight {}.height;
    int deviceLine_ = 0;
    int heightLine_ = 0;
};

} // namespace

ScenarioParser::Result ScenarioParser::parse(std::string_view text, std::string fileName)
{
    Result result;
    result.scenario.fileName = fileName;
    int lineNumber = 0;
    std::optional<int> launchLine;
    std::map<DirectiveRow const*, int> firstLines;  // of the directives that may stand once
    StatusBarFit statusBar;
    // What the `advance` lines add up to so far: the least the clock stands at.
    std::chrono::nanoseconds advanced {};
    bool pastClockLimit = false;
    std::vector<int> errorLines;  // of the listed errors, in order
    // Lists the error of `line` in line order (a check of the whole setup
    // reports an earlier line), keeping the first kMaxListedErrors.
    auto const reportAt = [&](int line, std::string const& message) {
        auto const at = std::upper_bound(errorLines.begin(), errorLines.end(), line);
        if (at - errorLines.begin() >= static_cast<std::ptrdiff_t>(kMaxListedErrors)) {
            ++result.unlistedErrors;
            return;
        }
        result.errors.insert(result.errors.begin() + (at - errorLines.begin()),
            fileName + ":" + std::to_string(line) + ": " + message);
        errorLines.insert(at, line);
        if (result.errors.size() > kMaxListedErrors) {
            result.errors.pop_back();
            errorLines.pop_back();
            ++result.unlistedErrors;
        }
    };
    auto const report = [&](std::string const& message) { reportAt(lineNumber, message); };
    auto const endSetup = [&] {
        if (auto const error = statusBar.setupError())
            reportAt(error->line, error->message);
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
        std::vector<Token> tokens = tokenize(cleaned.text);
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
            report(unknownDirective(tokens));
            continue;
        }

        std::string const name(row->name);
        bool const running = launchLine.has_value();
        if (row->occurrence == Occurrence::once) {
            if (auto const first = firstLines.find(row); first != firstLines.end()) {
                report(name + " given twice (first at line " + std::to_string(first->second) + ")");
                continue;
            }
        }
        bool const placed = running ? row->placement == Placement::run || row->placement == Placement::setupOrRun
                                    : row->placement != Placement::run;
        if (!placed) {
            if (running)
                report(sim::quoted(name) + " is a setup directive: it must come before launch");
            else
                report(sim::quoted(name) + " is a run directive: it must come after launch");
            continue;
        }
        if (row->occurrence == Occurrence::once)
            firstLines.emplace(row, lineNumber);

        // A malformed `launch` still ends the setup, so later lines are checked as run directives.
        if (row->placement == Placement::launch) {
            launchLine = lineNumber;
            endSetup();
        }
        tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(nameWords));
        std::optional<std::string> spaceLike;
        for (std::size_t i = 0; i < std::min(tokens.size(), row->tokenValues) && !spaceLike; ++i)
            spaceLike = spaceLikeRefusal(tokens[i].text);
        if (spaceLike) {
            report(name + ": " + *spaceLike);
            continue;
        }
        DirectiveOutcome outcome = row->parse(DirectiveArgs(cleaned, std::move(tokens)));
        if (!outcome.body) {
            report(name + ": " + outcome.error);
            continue;
        }
        if (auto const* bar = std::get_if<directive::StatusBarHeight>(&*outcome.body); bar && running) {
            if (auto const error = statusBar.runError(bar->height)) {
                report(name + ": " + *error);
                continue;
            }
        }
        if (!running)
            statusBar.note(*outcome.body, lineNumber);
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
    if (!launchLine)
        endSetup();
    return result;
}
