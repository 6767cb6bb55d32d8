// appshell: runs the shell on a simulated device, driven by a scenario file, and
// prints a transcript of everything the shell shows the outside world.
//
//   appshell                    runs the bundled demo
//   appshell demo [--json] [--print]
//   appshell run FILE [--json]  FILE "-" reads standard input

#include "sim/Demo.h"
#include "sim/Simulator.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int runDemo(bool json, bool print)
{
    auto const text = sim::demo::file(sim::demo::kScenarioName);
    if (!text) {
        std::cerr << "appshell: the demo is missing from this build\n";
        return Simulator::kExitBadInput;
    }
    if (print) {
        std::cout << *text;
        return Simulator::kExitOk;
    }
    Simulator::Input input { std::string(*text), std::string(sim::demo::kScenarioName), Simulator::demoFiles() };
    return Simulator::run(input, json ? Transcript::Format::json : Transcript::Format::text, std::cout, std::cerr);
}

int runFile(std::string const& path, bool json)
{
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::error_code error;
        std::ifstream file(path, std::ios::binary);
        if (!std::filesystem::is_regular_file(path, error) || !file) {
            std::cerr << path << ": cannot read the file\n";
            return Simulator::kExitBadInput;
        }
        text << file.rdbuf();
    }
    Simulator::Input input { text.str(), path, Simulator::filesBeside(path) };
    return Simulator::run(input, json ? Transcript::Format::json : Transcript::Format::text, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app { "Runs the app shell on a simulated device, driven by a scenario file, and prints a transcript "
                   "of what the shell shows: TIME CHANNEL TEXT, one line per event.",
        "appshell" };
    app.footer("Without a command, appshell runs the bundled demo.\n"
               "Exit status: 0 done; 1 the run failed (a settle that did not end); 2 a malformed scenario, "
               "configuration file or command line.");
    bool demoJson = false;
    app.add_flag("--json", demoJson, "Print the demo's transcript as one JSON object per line");

    auto* run = app.add_subcommand("run", "Run a scenario file");
    std::string file;
    bool runJson = false;
    run->add_option("FILE", file, "The scenario file; - reads standard input")->required();
    run->add_flag("--json", runJson, "Print the transcript as one JSON object per line");

    auto* demo = app.add_subcommand("demo", "Run the bundled demo (the same as no command)");
    bool print = false;
    demo->add_flag("--json", demoJson, "Print the transcript as one JSON object per line");
    demo->add_flag("--print", print, "Print the demo scenario instead of running it");

    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (CLI::ParseError const& error) {
        int const status = app.exit(error);
        return status == 0 ? Simulator::kExitOk : Simulator::kExitBadInput;
    }

    if (*run)
        return runFile(file, runJson || demoJson);
    return runDemo(demoJson, print);
}
