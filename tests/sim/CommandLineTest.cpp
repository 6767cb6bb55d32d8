// The `appshell` command line: the demo, printing the demo, reading a scenario
// from a file or standard input, and refusing what it cannot do.

#include "sim/CommandLine.h"
#include "sim/Demo.h"
#include "sim/FileText.h"
#include "sim/Simulator.h"
#include "tests/sim/RefusingOutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// What one run of CommandLine::run gave: its exit status and everything it wrote to standard
// output and standard error.
struct Shown {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the command line with `input` as standard input and captures both output streams as
// strings.
Shown appshell(std::vector<std::string> const& arguments, std::string const& input = "")
{
    // A local copy supplies the writable char buffer fmemopen takes; it is declared before `in`,
    // so it outlives the stream that reads it.
    std::string buffer = input;
    // An empty input is never opened with a size of zero: fmemopen gets no buffer and a size of
    // one instead. The stream is closed by fclose when appshell returns.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> const in(
        fmemopen(buffer.empty() ? nullptr : buffer.data(), buffer.empty() ? 1 : buffer.size(), "r"), std::fclose);
    std::ostringstream out;
    std::ostringstream err;
    int const status = CommandLine::run(arguments, { in.get(), out, err });
    return { status, out.str(), err.str() };
}

// Without a command appshell is `appshell demo`, options included.
TEST(CommandLineTest, RunsTheDemoWithoutACommand)
{
    // Each option paired with a fragment its output must contain: a text record, a JSON record's
    // channel field, or a printed scenario line.
    struct {
        std::vector<std::string> options;
        char const* shows;
    } const cases[] = { { {}, " state " }, { { "--json" }, "\"channel\":\"state\"" }, { { "--print" }, "\nlaunch\n" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "no option" : c.options.front());
        std::vector<std::string> withCommand { "demo" };
        withCommand.insert(withCommand.end(), c.options.begin(), c.options.end());
        // The same options with and without the `demo` command must print the same thing.
        Shown const plain = appshell(c.options);
        Shown const demo = appshell(withCommand);
        EXPECT_EQ(plain.status, Simulator::kExitOk);
        EXPECT_EQ(plain.err, "");
        EXPECT_EQ(plain.out, demo.out);
        EXPECT_NE(plain.out.find(c.shows), std::string::npos) << plain.out;
    }
}

// --print writes the demo file byte for byte; it names no other file, so it runs
// as it stands, from standard input or from its file on disk, to exactly the
// transcript of `appshell demo`, in either form.
TEST(CommandLineTest, ThePrintedDemoIsTheDemoFileAndRunsAsItStands)
{
    // The demo scenario's file in the source tree, which --print must reproduce exactly.
    std::string const demoFile = (std::filesystem::path(APPSHELL_SOURCE_DIR) / "examples" / "demo" / "demo.scn").generic_string();
    auto const onDisk = sim::readFileText(demoFile).text;
    // Asserted so that dereferencing `onDisk` below is valid.
    ASSERT_TRUE(onDisk);
    Shown const printed = appshell({ "demo", "--print" });
    ASSERT_EQ(printed.status, Simulator::kExitOk) << printed.err;
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(printed.out, *onDisk);
    EXPECT_EQ(printed.out.find("config-file"), std::string::npos) << "it names no file:\n" << printed.out;

    // Each pair runs the demo and then reruns the scenario. It is either piped through `run -`
    // with the printed text as input, or read from its file with empty input, in text and JSON
    // form.
    struct {
        char const* name;
        std::vector<std::string> demo;
        std::vector<std::string> rerun;
        std::string input;
    } const cases[] = {
        { "printed, text", { "demo" }, { "run", "-" }, printed.out },
        { "printed, JSON", { "demo", "--json" }, { "run", "-", "--json" }, printed.out },
        { "its file, text", { "demo" }, { "run", demoFile }, "" },
        { "its file, JSON", { "demo", "--json" }, { "run", demoFile, "--json" }, "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Shown const demo = appshell(c.demo);
        Shown const rerun = appshell(c.rerun, c.input);
        EXPECT_EQ(rerun.status, Simulator::kExitOk) << rerun.err;
        EXPECT_EQ(rerun.err, "");
        EXPECT_EQ(rerun.out, demo.out);
    }
}

// The number of the line that is exactly `wanted` in `text`, counting from 1.
int lineOf(std::string_view text, std::string_view wanted)
{
    int number = 1;
    for (std::size_t at = 0; at <= text.size(); ++number) {
        std::size_t const end = std::min(text.find('\n', at), text.size());
        if (text.substr(at, end - at) == wanted)
            return number;
        at = end + 1;
    }
    return 0;
}

// A JSON record's `line` is a line of the demo's own file.
TEST(CommandLineTest, JsonLinesCountTheLinesOfTheDemoFile)
{
    Shown const demoJson = appshell({ "demo", "--json" });
    ASSERT_EQ(demoJson.status, Simulator::kExitOk) << demoJson.err;
    // Only the first output line is parsed; its `line` field must number the scenario line that is
    // exactly "launch".
    int const firstLine = nlohmann::json::parse(demoJson.out.substr(0, demoJson.out.find('\n'))).at("line").get<int>();
    EXPECT_EQ(firstLine, lineOf(sim::demo::scenario(), "launch"));
}

TEST(CommandLineTest, RefusesToPrintTheDemoAsJson)
{
    // The refusal must hold wherever --json stands, and also without the `demo` command.
    for (auto const& arguments : std::vector<std::vector<std::string>> { { "demo", "--print", "--json" },
             { "--json", "demo", "--print" }, { "--print", "--json" } }) {
        SCOPED_TRACE(arguments.front());
        Shown const shown = appshell(arguments);
        EXPECT_EQ(shown.status, Simulator::kExitBadInput);
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.err, "appshell demo: --print writes the demo scenario, which has no JSON form; use --print or --json\n");
    }
}

// --print belongs to the demo: with `run`, wherever it stands, it is refused.
TEST(CommandLineTest, RefusesToPrintAScenarioFile)
{
    // --print is placed before `run`, after the file, between `run` and the file, and after
    // --json; every placement gets the same message.
    for (auto const& arguments : std::vector<std::vector<std::string>> { { "--print", "run", "-" },
             { "run", "-", "--print" }, { "run", "--print", "-" }, { "--json", "--print", "run", "-" } }) {
        SCOPED_TRACE(arguments.front() + " " + arguments[1]);
        // Standard input holds a short scenario, so the refusal comes from --print alone.
        Shown const shown = appshell(arguments, "launch\n");
        EXPECT_EQ(shown.status, Simulator::kExitBadInput);
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.err, "appshell run: --print writes the demo scenario only (appshell demo --print); a scenario file is "
                             "printed as it stands\nRun with --help for more information.\n");
    }
}

// --json before `run` applies to it as after it.
TEST(CommandLineTest, JsonBeforeTheCommandAppliesToIt)
{
    Shown const before = appshell({ "--json", "run", "-" }, "launch\nstate\n");
    Shown const after = appshell({ "run", "-", "--json" }, "launch\nstate\n");
    EXPECT_EQ(before.status, Simulator::kExitOk) << before.err;
    EXPECT_EQ(before.out, after.out);
    // JSON records begin with the time, written with three decimals.
    EXPECT_TRUE(before.out.starts_with("{\"time\":0.000,")) << before.out;
}

// What stands where FILE should is named: an unknown option (with how to name a
// file that begins with -), a second file, or nothing at all.
TEST(CommandLineTest, NamesWhatStandsInPlaceOfTheFile)
{
    // Usage errors end with this pointer to --help; read failures do not.
    std::string const help = "\nRun with --help for more information.\n";
    struct {
        std::vector<std::string> arguments;
        std::string error;
    } const cases[] = {
        { { "run", "-x.scn" }, "appshell run: unknown option '-x.scn' (for a file whose name begins with -, write ./-x.scn or put "
                               "-- before it: appshell run -- -x.scn)" + help },
        { { "run", "--x.scn", "a.scn" }, "appshell run: unknown option '--x.scn' (for a file whose name begins with -, write "
                                         "./--x.scn or put -- before it: appshell run -- --x.scn)" + help },
        { { "run", "a.scn", "-\x1b" }, "appshell run: unknown option '-\\x1b' (for a file whose name begins with -, write "
                                        "./-\\x1b or put -- before it: appshell run -- -\\x1b)" + help },
        { { "run", "a.scn", "b.scn" }, "appshell run: unexpected 'b.scn': run takes one FILE" + help },
        { { "run" }, "appshell run: FILE is required (- reads standard input)" + help },
        { { "run", "--json" }, "appshell run: FILE is required (- reads standard input)" + help },
        { { "run", "--", "-x.scn" }, "-x.scn: cannot read the file: No such file or directory\n" },
        { { "run", "--", "--print" }, "--print: cannot read the file: No such file or directory\n" },
    };
    // The last two cases put `--` before the file, so the names are taken as files and fail only
    // when read. The escape byte in the third case is shown as `\x1b`.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        Shown const shown = appshell(c.arguments);
        EXPECT_EQ(shown.status, Simulator::kExitBadInput);
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.err, c.error);
    }
}

TEST(CommandLineTest, SaysWhyAScenarioFileCannotBeRead)
{
    // A missing file, a directory and a device each give their own reason.
    std::string const folder = std::filesystem::path(APPSHELL_SOURCE_DIR).generic_string();
    struct {
        std::string path;
        char const* reason;
    } const cases[] = {
        { folder + "/no-such.scn", "No such file or directory" },
        { folder, "Is a directory" },
        { "/dev/zero", "Not a regular file" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        Shown const shown = appshell({ "run", c.path });
        EXPECT_EQ(shown.status, Simulator::kExitBadInput);
        EXPECT_EQ(shown.err, c.path + ": cannot read the file: " + c.reason + "\n");
    }
}

TEST(CommandLineTest, EscapesArgumentsInItsMessages)
{
    // A raw escape byte in an argument is written as the four characters `\x1b` and never as
    // itself; a newline is written as `\n`.
    Shown const unknown = appshell({ "jump\x1b[2J" });
    EXPECT_EQ(unknown.status, Simulator::kExitBadInput);
    EXPECT_NE(unknown.err.find("jump\\x1b[2J"), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.err.find('\x1b'), std::string::npos) << unknown.err;

    Shown const missing = appshell({ "run", "no\nsuch.scn" });
    EXPECT_EQ(missing.err, "no\\nsuch.scn: cannot read the file: No such file or directory\n");
}

TEST(CommandLineTest, ReadsTheScenarioFromStandardInput)
{
    Shown const shown = appshell({ "run", "-", "--json" }, "\xEF\xBB\xBFlaunch\nadvance 1s\n");
    EXPECT_EQ(shown.status, Simulator::kExitOk) << shown.err;
    EXPECT_TRUE(shown.out.starts_with("{\"time\":0.000,\"line\":1,\"channel\":")) << shown.out;
}

// When standard output cannot be written, in every mode, appshell says so once
// on standard error, with the system's reason when it gave one (never a reason
// left in errno from before), and exits with status 1.
TEST(CommandLineTest, SaysOnceWhenStandardOutputCannotBeWritten)
{
    std::string const demoFile = (std::filesystem::path(APPSHELL_SOURCE_DIR) / "examples" / "demo" / "demo.scn").generic_string();
    // Every mode that writes to standard output, including --help.
    std::vector<std::string> const modes[] = {
        { "demo" }, { "demo", "--json" }, { "demo", "--print" }, { "run", demoFile }, { "run", demoFile, "--json" }, { "--help" },
    };
    // Three ways the output buffer fails: refusing the first byte with errno left unset, accepting
    // 100 bytes and then failing with ENOSPC, or failing every flush with EIO.
    struct {
        char const* name;
        RefusingBuffer::Failure failure;
        char const* message;
    } const failures[] = {
        { "refuses the first byte, errno unset", { .accepted = 0 }, "appshell: cannot write to standard output\n" },
        { "full after 100 bytes", { .accepted = 100, .errorNumber = ENOSPC },
            "appshell: cannot write to standard output: No space left on device\n" },
        { "every flush fails", { .failsFlush = true, .errorNumber = EIO },
            "appshell: cannot write to standard output: Input/output error\n" },
    };
    for (auto const& mode : modes) {
        for (auto const& f : failures) {
            SCOPED_TRACE(mode.front() + " " + (mode.size() > 1 ? mode.back() : "") + ", " + f.name);
            RefusingBuffer buffer(f.failure);
            std::ostream out(&buffer);
            std::ostringstream err;
            // A stale reason is planted first; the case that sets no errno must still get the
            // message with no reason.
            errno = EACCES;
            // None of these modes reads standard input, so none is given.
            int const status = CommandLine::run(mode, { nullptr, out, err });
            EXPECT_EQ(status, Simulator::kExitRunFailed);
            EXPECT_EQ(err.str(), f.message);
            // One refusal means writing stops at the first failure.
            EXPECT_EQ(buffer.refusals(), 1) << "nothing is written after the failure";
        }
    }
}

} // namespace
