#include "sim/CommandLine.h"

#include "platform/Foundation/UnicodeText.h"
#include "sim/Demo.h"
#include "sim/EscapedText.h"
#include "sim/FileText.h"
#include "sim/OutputFailure.h"
#include "sim/Simulator.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

Transcript::Format format(bool json) { return json ? Transcript::Format::json : Transcript::Format::text; }

// Writes to standard output with `write`: `status` when all of it went out,
// else the message of the failure and kExitRunFailed.
int writeOut(CommandLine::Streams streams, std::function<void(std::ostream&)> const& write, int status)
{
    if (auto const failure = sim::writeAndFlush(streams.out, write)) {
        streams.err << sim::outputFailureMessage(*failure);
        return Simulator::kExitRunFailed;
    }
    return status;
}

int runDemo(bool json, bool print, CommandLine::Streams streams)
{
    if (print && json) {
        streams.err << "appshell demo: --print writes the demo scenario, which has no JSON form; use --print or --json\n";
        return Simulator::kExitBadInput;
    }
    if (print)
        return writeOut(streams, [](std::ostream& out) { out << sim::demo::scenario(); }, Simulator::kExitOk);
    // The demo names no file: it reads none.
    return Simulator::run({ std::string(sim::demo::scenario()), std::string(sim::demo::kScenarioName), nullptr },
        format(json), streams.out, streams.err);
}

int runFile(std::string const& path, bool json, CommandLine::Streams streams)
{
    auto read = path == "-" ? sim::readStreamText(streams.in) : sim::readFileText(path);
    if (!read.text) {
        streams.err << sim::unquoted(path == "-" ? "standard input" : path) << ": cannot read the file: "
                    << read.failure << "\n";
        return Simulator::kExitBadInput;
    }
    return Simulator::run({ std::move(*read.text), path, Simulator::filesBeside(path) }, format(json), streams.out,
        streams.err);
}

// Why `appshell run` cannot go ahead, given whether it has a FILE, the
// arguments it did not take (`leftovers`, among them the `--` that ends the
// options) and whether --print was given before it; none when it can.
std::optional<std::string> runRefusal(bool hasFile, std::vector<std::string> leftovers, bool print)
{
    std::erase(leftovers, "--");
    auto const isPrint = [](std::string const& argument) { return argument == "--print"; };
    if (print || std::ranges::any_of(leftovers, isPrint))
        return "--print writes the demo scenario only (appshell demo --print); a scenario file is printed as it stands";
    for (std::string const& argument : leftovers) {
        if (argument.size() > 1 && argument.starts_with('-')) {
            std::string const name = sim::unquoted(argument);
            return "unknown option " + sim::quoted(argument) + " (for a file whose name begins with -, write ./" + name
                + " or put -- before it: appshell run -- " + name + ")";
        }
    }
    if (!leftovers.empty())
        return "unexpected " + sim::quoted(leftovers.front()) + ": run takes one FILE";
    if (!hasFile)
        return std::string("FILE is required (- reads standard input)");
    return std::nullopt;
}

// `message` with each argument longer than a message quotes cut as messages
// cut quoted input (CLI11 quotes arguments as they stand).
std::string withArgumentsBounded(std::string message, std::vector<std::string> const& arguments)
{
    for (std::string const& argument : arguments) {
        std::string const bounded = unicode::boundedQuote(argument, "", "");
        if (bounded.size() < argument.size()) {
            for (auto at = message.find(argument); at != std::string::npos; at = message.find(argument, at + bounded.size()))
                message.replace(at, argument.size(), bounded);
        }
    }
    return message;
}

} // namespace

int CommandLine::run(std::vector<std::string> const& arguments, Streams streams)
{
    CLI::App app { "Runs the app shell on a simulated device, driven by a scenario file, and prints a transcript "
                   "of what the shell shows: TIME CHANNEL TEXT, one line per event.",
        "appshell" };
    app.footer("Without a command, appshell runs the bundled demo.\n"
               "Exit status: 0 done; 1 the run stopped early (e.g. a settle that did not end) or standard output "
               "cannot be written; 2 a malformed scenario, configuration file or command line.");
    bool demoJson = false;
    bool print = false;
    app.add_flag("--json", demoJson, "Print the transcript (of the demo, or of the command that follows) as one JSON object per line");
    app.add_flag("--print", print, "Print the demo scenario, ready to run, instead of running it");

    auto* run = app.add_subcommand("run", "Run a scenario file");
    std::string file;
    bool runJson = false;
    // FILE is checked after parsing, so that what stands where it should be
    // (an unknown option, a second file) is named.
    auto const* const fileOption = run->add_option("FILE", file, "The scenario file, required; - reads standard input");
    run->add_flag("--json", runJson, "Print the transcript as one JSON object per line");
    run->allow_extras();

    auto* demo = app.add_subcommand("demo", "Run the bundled demo (the same as no command)");
    demo->add_flag("--json", demoJson, "Print the transcript as one JSON object per line");
    demo->add_flag("--print", print, "Print the demo scenario, ready to run, instead of running it");

    app.require_subcommand(0, 1);
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (CLI::ParseError const& error) {
        // The message may quote an argument: bounded, and each of its lines escaped.
        // --help writes to standard output, a malformed command line to `message`.
        std::ostringstream message;
        int status = 0;
        int const written = writeOut(streams, [&](std::ostream& out) { status = app.exit(error, out, message); }, Simulator::kExitOk);
        std::istringstream lines(withArgumentsBounded(message.str(), arguments));
        for (std::string line; std::getline(lines, line);)
            streams.err << sim::escapedMessage(line) << '\n';
        if (written != Simulator::kExitOk)
            return written;
        return status == 0 ? Simulator::kExitOk : Simulator::kExitBadInput;
    }

    if (*run) {
        if (auto const refusal = runRefusal(fileOption->count() > 0, run->remaining(), print)) {
            streams.err << "appshell run: " << sim::escapedMessage(*refusal) << "\nRun with --help for more information.\n";
            return Simulator::kExitBadInput;
        }
        // --json applies to the command whether it stands before or after it.
        return runFile(file, runJson || demoJson, streams);
    }
    return runDemo(demoJson, print, streams);
}
