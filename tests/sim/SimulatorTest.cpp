// The simulator from a scenario's text to what it prints: errors of the file
// and of the configuration file it names, the limit on listed errors, and the
// JSON form of the transcript.

#include "sim/Simulator.h"
#include "tests/sim/RefusingOutput.h"
#include "tests/sim/ScenarioRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <variant>

namespace {

using SourceOrFailure = std::variant<ScenarioConfig::SourceFile, ScenarioConfig::ReadFailure>;

// A reader that holds one configuration file.
ScenarioConfig::FileReader oneFile(std::string name, std::string text)
{
    // The reader answers only for the exact name it was built with. Any other path gets a
    // ReadFailure that names the path tried, so a message built from it shows what the scenario
    // asked to read.
    return [name, text](std::string const& path) -> SourceOrFailure {
        if (path != name)
            return ScenarioConfig::ReadFailure { path, "No such file or directory" };
        return ScenarioConfig::SourceFile { path, text };
    };
}

// Concatenates count copies of line; a count of zero or less gives an empty string. The tests
// below use it to make a known number of bad lines, one error each.
std::string repeated(std::string const& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

TEST(SimulatorTest, ReportsEveryErrorAndRunsNothing)
{
    std::string const shown = runScenario("device phone 320\nlaunch\nstate\nadvance soon\n", "bad.scn", nullptr);
    EXPECT_EQ(shown,
        "== exit 2\n"
        "bad.scn:1: device: screen size must be WxH with two positive numbers, not '320'\n"
        "bad.scn:4: advance: duration must be like 3s, 250ms or 1.5s, not 'soon'\n");
}

// One status covers both files: the scenario's errors come first, in line order, then those inside
// bad.xml, each prefixed with its own file name and line.
TEST(SimulatorTest, ReportsTheScenariosErrorsAndTheConfigurationFilesTogether)
{
    std::string const shown = runScenario("config-file bad.xml\nimage A 0x1\nlaunch\nstate 1\n", "c.scn",
        oneFile("bad.xml", "<container>\n  <plugin service=\"S\"/>\n</container>\n"));
    EXPECT_EQ(shown,
        "== exit 2\n"
        "c.scn:2: image: image size must be WxH with two positive numbers, not '0x1'\n"
        "c.scn:4: state: unexpected '1': usage is state\n"
        "bad.xml:2: <plugin> needs the attribute \"class\"\n");
}

TEST(SimulatorTest, SaysWhichConfigurationFileCannotBeReadAndWhy)
{
    // The reader knows only other.xml, so the message quotes missing.xml as the scenario wrote it,
    // then the reader's reason.
    EXPECT_EQ(runScenario("config-file missing.xml\nlaunch\nstate\n", "c.scn", oneFile("other.xml", "")),
        "== exit 2\nc.scn:1: config-file: cannot read 'missing.xml': No such file or directory\n");

    // Beside a scenario on disk: the path tried is the scenario's folder and the name.
    std::filesystem::path const folder = std::filesystem::path(APPSHELL_SOURCE_DIR) / "tests" / "sim";
    std::string const scenario = (folder / "scenarios" / "x.scn").generic_string();
    struct {
        char const* line;
        std::string pathTried;
        char const* reason;
    } const cases[] = {
        { "config-file missing.xml", (folder / "scenarios" / "missing.xml").generic_string(), "No such file or directory" },
        { "config-file ..", (folder / "scenarios" / "..").generic_string(), "Is a directory" },
        { "config-file /dev/zero", "/dev/zero", "Not a regular file" },
    };
    // A relative name, even '..', is joined to the scenario's folder, while /dev/zero is tried as
    // written. The three cases give three different reasons: missing, a directory, and not a
    // regular file.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(runScenario(std::string(c.line) + "\n", scenario, Simulator::filesBeside(scenario)),
            "== exit 2\n" + scenario + ":1: config-file: cannot read '" + c.pathTried + "': " + c.reason + "\n");
    }
}

// The limit of a hundred counts both files together. 150 errors in the scenario show 100 and '...
// and 50 more', and exactly 100 show no trailer. 95 in the scenario plus 20 in c.xml make 115, so
// 100 are shown and 15 are counted.
TEST(SimulatorTest, ListsAHundredErrorsAndCountsTheRest)
{
    struct {
        char const* name;
        std::string scenario;
        std::string configFile;
        std::size_t more;
    } const cases[] = {
        { "in the scenario", repeated("jump\n", 150), "<container/>", 50 },
        { "exactly a hundred", repeated("jump\n", 100), "<container/>", 0 },
        { "in both files", "config-file c.xml\n" + repeated("jump\n", 95),
            "<container>\n" + repeated("  <oops/>\n", 20) + "</container>\n", 15 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const shown = runScenario(c.scenario, "s.scn", oneFile("c.xml", c.configFile));
        // Each listed error takes one line, plus the status line and any trailer. So 150 errors
        // give 1 + 100 + 1 = 102 newlines, and exactly a hundred give 101.
        std::size_t lines = 0;
        for (char ch : shown)
            lines += ch == '\n';
        std::string const last = c.more == 0 ? "" : "... and " + std::to_string(c.more) + " more\n";
        EXPECT_EQ(lines, 1 + 100 + (c.more == 0 ? 0 : 1)) << shown;
        EXPECT_TRUE(shown.ends_with(last + "")) << shown;
        // The scenario's errors are listed first, so even in the mixed case the first message
        // names s.scn.
        EXPECT_TRUE(shown.starts_with("== exit 2\ns.scn:")) << shown;
    }
}

// The tab in the file name, and the escape sequence and stray byte in the directive, appear as
// backslash escapes. A byte-order mark starting a later line and a trailing zero-width space are
// escaped rather than dropped, so each directive can be told from the valid one it resembles.
TEST(SimulatorTest, EscapesWhatCannotBePrintedInMessages)
{
    EXPECT_EQ(runScenario("launch\njump\x1b[2J\xff\n", "a\tb.scn", nullptr),
        "== exit 2\na\\tb.scn:2: unknown directive 'jump\\x1b[2J\\xff'\n");
    // A byte-order mark inside the file, and other characters that cannot be seen.
    EXPECT_EQ(runScenario("launch\n\xEF\xBB\xBFstate\nstate\xE2\x80\x8B\n", "b.scn", nullptr),
        "== exit 2\nb.scn:2: unknown directive '\\ufeffstate'\nb.scn:3: unknown directive 'state\\u200b'\n");
}

// The records of a run in JSON form, one parsed object each.
std::vector<nlohmann::json> jsonRecords(std::string const& scenario)
{
    // Status and stderr are ignored here. A line that is not JSON makes parse throw, which fails
    // the test.
    std::ostringstream out;
    std::ostringstream err;
    Simulator::run({ scenario, "j.scn", nullptr }, Transcript::Format::json, out, err);
    std::vector<nlohmann::json> records;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    return records;
}

TEST(SimulatorJsonTest, EachRecordCarriesTheLineThatCausedIt)
{
    auto const records = jsonRecords("device tablet 768x1024\n\nlaunch\n# a comment\nadvance 1s\n"
                                     "page exec ownVirtualPlugin isPad [] cb1\n");
    ASSERT_FALSE(records.empty());
    for (auto const& record : records) {
        SCOPED_TRACE(record.dump());
        EXPECT_TRUE(record.at("time").is_number());
        EXPECT_TRUE(record.at("channel").is_string());
        EXPECT_TRUE(record.at("text").is_string());
        if (record.at("channel") == "result")
            EXPECT_EQ(record.at("line"), 6);
        else
            EXPECT_EQ(record.at("line"), 3) << "everything else comes from launch";
    }
    EXPECT_EQ(records.back().at("text"), "cb1 1 \"true\"");
}

// The JSON keeps each field's type, with portrait as a nested object. The text lists the same
// fields in the same order as name=value pairs, with portrait's two flags joined as true/true.
TEST(SimulatorJsonTest, StateIsAnObjectOfItsFields)
{
    auto const records = jsonRecords("launch\nstate\n");
    ASSERT_FALSE(records.empty());
    nlohmann::json const& state = records.back();
    EXPECT_EQ(state.at("channel"), "state");
    EXPECT_EQ(state.at("line"), 2);
    nlohmann::json const expected = {
        { "jsReady", false }, { "splashClosePending", false }, { "bannerShown", false }, { "bannerRequested", false },
        { "mainSlotReady", false }, { "testSlotReady", false },
        { "portrait", { { "controller", true }, { "queue", true } } },
        { "appkey", "c12f87fcbfe285c8e6946efa306968c5" }, { "launchImage", "shown" },
    };
    EXPECT_EQ(state.at("state"), expected);
    EXPECT_EQ(state.at("text"),
        "jsReady=false splashClosePending=false bannerShown=false bannerRequested=false mainSlotReady=false "
        "testSlotReady=false portrait=true/true appkey=c12f87fcbfe285c8e6946efa306968c5 launchImage=shown");
}

TEST(SimulatorJsonTest, ARunThatStopsEarlyEndsWithARecordSayingWhy)
{
    std::ostringstream out;
    std::ostringstream err;
    int const status = Simulator::run({ "config SplashScreenDelay 100000000000\nlaunch\npage loaded\nsettle\nstate\n",
                                          "j.scn", nullptr },
        Transcript::Format::json, out, err);
    EXPECT_EQ(status, Simulator::kExitRunFailed);
    std::string const text = out.str();
    // Searching back from size() - 2 skips the final newline, so the cut starts after the newline
    // before it and keeps only the last record. With a single line, rfind gives npos, and npos + 1
    // wraps to 0.
    std::string const lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    nlohmann::json const stop = nlohmann::json::parse(lastLine);
    EXPECT_EQ(stop.at("channel"), "stop");
    EXPECT_EQ(stop.at("line"), 4);
    EXPECT_EQ(stop.at("exit"), 1);
    EXPECT_TRUE(stop.at("text").get<std::string>().starts_with("settle did not end: the next task is due at ")) << stop;
    EXPECT_EQ(err.str(), "j.scn:4: " + stop.at("text").get<std::string>() + "\n") << "the message goes to stderr as well";
    EXPECT_EQ(text.find("\"channel\":\"state\""), std::string::npos) << "nothing runs after the stop";
}

// A transcript that cannot be written stops the run after the directive in
// progress, `launch` here: the `settle` that would stop it (status 1, with its
// own message) never runs. What was taken is the transcript's start.
TEST(SimulatorTest, StopsWhenTheTranscriptCannotBeWritten)
{
    std::string const scenario = "config SplashScreenDelay 100000000000\nlaunch\npage loaded\nsettle\nstate\n";
    struct {
        char const* name;
        Transcript::Format format;
        RefusingBuffer::Failure failure;
    } const cases[] = {
        { "text, the first byte", Transcript::Format::text, { .accepted = 0, .errorNumber = ENOSPC } },
        { "text, after 150 bytes", Transcript::Format::text, { .accepted = 150, .errorNumber = ENOSPC } },
        { "JSON, after 150 bytes", Transcript::Format::json, { .accepted = 150, .errorNumber = ENOSPC } },
        { "JSON, the first flush", Transcript::Format::json, { .failsFlush = true, .errorNumber = ENOSPC } },
    };
    // Each case first runs into a string to get the whole transcript. It then runs into a buffer
    // that refuses as the failure says, so the two outputs can be compared.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream whole;
        std::ostringstream wholeErr;
        Simulator::run({ scenario, "j.scn", nullptr }, c.format, whole, wholeErr);
        RefusingBuffer buffer(c.failure);
        std::ostream out(&buffer);
        std::ostringstream err;
        int const status = Simulator::run({ scenario, "j.scn", nullptr }, c.format, out, err);
        EXPECT_EQ(status, Simulator::kExitRunFailed);
        // stderr holds only the write error, with the reason for ENOSPC and no scenario file or
        // line.
        EXPECT_EQ(err.str(), "appshell: cannot write to standard output: No space left on device\n");
        // One refusal, whether it was a write or a flush, means nothing more was attempted after
        // it in either form.
        EXPECT_EQ(buffer.refusals(), 1) << "nothing is written after the failure";
        // What the buffer accepted is a prefix of the full transcript, so a failed write cuts the
        // output short without changing what came before.
        EXPECT_TRUE(whole.str().starts_with(buffer.taken())) << buffer.taken();
    }
}

} // namespace
