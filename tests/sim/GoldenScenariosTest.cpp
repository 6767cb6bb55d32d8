// The golden test's list of scenarios and the reading of their files: an empty
// list gives no case, and a listed scenario that is missing, unreadable or
// without its golden is a problem that names the file, in a folder made here.

#include "tests/sim/GoldenScenarios.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <variant>

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
struct TemporaryFolder {
    fs::path path;
    TemporaryFolder()
    {
        // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer of the string.
        std::string pattern = (fs::temp_directory_path() / "golden-XXXXXX").string();
        char const* const made = mkdtemp(pattern.data());
        if (!made)
            throw std::runtime_error("cannot make a folder " + pattern);
        path = made;
    }
    // remove_all also removes every file the test wrote into the folder.
    ~TemporaryFolder() { fs::remove_all(path); }
    // Binary mode stores the text byte for byte. A failed open writes nothing and raises no error.
    void write(std::string const& name, std::string const& text) const { std::ofstream(path / name, std::ios::binary) << text; }
};

TEST(GoldenScenariosTest, ListedNamesAreTheFilesOfTheList)
{
    struct {
        char const* list;
        std::vector<std::string> names;
    } const cases[] = {
        { "", {} },
        { "a.scn", { "a" } },
        { "b-1.scn a_2.scn launch-image-fade-duration-2.5.scn", { "b-1", "a_2", "launch-image-fade-duration-2.5" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(golden::listedNames(c.list), c.names);
    }
}

TEST(GoldenScenariosTest, ReadsAScenarioAndItsGoldenOrSaysWhichCannotBeRead)
{
    TemporaryFolder const folder;
    folder.write("whole.scn", "launch\n");
    folder.write("whole.expected", "0.000 log x\n");
    folder.write("bare.scn", "state\n");
    // A directory named folder.scn makes the scenario read fail with "Is a directory".
    fs::create_directory(folder.path / "folder.scn");
    // generic_string uses forward slashes, matching how read names the paths in its messages.
    std::string const at = folder.path.generic_string() + "/";
    struct {
        char const* name;
        bool withExpected;
        std::string problem;  // empty when it reads
    } const cases[] = {
        { "whole", true, "" },
        { "bare", false, "" },
        { "bare", true, "no golden " + at + "bare.expected: No such file or directory (run with APPSHELL_UPDATE_GOLDENS=1 to make it)" },
        { "missing", true, "cannot read " + at + "missing.scn: No such file or directory" },
        { "missing", false, "cannot read " + at + "missing.scn: No such file or directory" },
        { "folder", true, "cannot read " + at + "folder.scn: Is a directory" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withExpected ? " with its golden" : ""));
        auto const read = golden::read(folder.path, c.name, c.withExpected);
        if (!c.problem.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(read));
            EXPECT_EQ(std::get<std::string>(read), c.problem);
            continue;
        }
        // When the read fails, the problem text is streamed into the assertion message.
        ASSERT_TRUE(std::holds_alternative<golden::Files>(read)) << std::get<std::string>(read);
        auto const& files = std::get<golden::Files>(read);
        EXPECT_EQ(files.scenario, c.withExpected ? "launch\n" : "state\n");
        // expected stays nullopt when no golden was asked for.
        EXPECT_EQ(files.expected, c.withExpected ? std::optional<std::string>("0.000 log x\n") : std::nullopt);
    }
}

TEST(GoldenScenariosTest, NamesTheScenariosThatTheListLacks)
{
    TemporaryFolder const folder;
    // c.expected and d.xml do not end in .scn, so they are never reported.
    for (char const* file : { "b.scn", "a.scn", "c.scn", "c.expected", "d.xml" })
        folder.write(file, "");
    struct {
        char const* name;
        std::vector<std::string> listed;
        std::vector<std::string> lacking;
    } const cases[] = {
        { "all listed", { "a", "b", "c" }, {} },
        { "two added since", { "b" }, { "a", "c" } },
        { "an empty list", {}, { "a", "b", "c" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const found = golden::unlisted(folder.path, c.listed);
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(found)) << std::get<std::string>(found);
        EXPECT_EQ(std::get<std::vector<std::string>>(found), c.lacking);
    }

    // The folder does not exist, so the directory iterator's error becomes the message.
    fs::path const gone = folder.path / "gone";
    auto const missing = golden::unlisted(gone, { "a" });
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "cannot read the folder " + gone.generic_string() + ": No such file or directory");
}

} // namespace
