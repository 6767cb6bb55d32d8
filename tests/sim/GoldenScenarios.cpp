/*
 * Helpers for the golden scenario test. They split the build's space-separated list into scenario
 * names, read a scenario and optionally its .expected golden from a folder, and find .scn files in
 * the folder that the list lacks. Failures come back as the string alternative of a variant, with
 * a message naming the file.
 */
#include "tests/sim/GoldenScenarios.h"

#include "sim/FileText.h"

#include <algorithm>
#include <system_error>

namespace golden {

namespace fs = std::filesystem;

std::vector<std::string> listedNames(std::string_view list)
{
    std::vector<std::string> names;
    while (!list.empty()) {
        // find returns npos at the last word, and min caps end at the size so substr takes the
        // rest.
        std::size_t const end = std::min(list.find(' '), list.size());
        std::string_view const file = list.substr(0, end);
        // Drops the word and the space after it; min keeps the prefix in bounds after the last
        // word.
        list.remove_prefix(std::min(end + 1, list.size()));
        // Repeated spaces give empty words, which are skipped. An empty list gives no names.
        if (file.empty())
            continue;
        // Strips only a final ".scn", so "a_2.scn" gives "a_2"; other words are kept whole.
        names.emplace_back(file.ends_with(".scn") ? file.substr(0, file.size() - 4) : file);
    }
    return names;
}

std::variant<Files, std::string> read(fs::path const& folder, std::string const& name, bool withExpected)
{
    fs::path const scenarioPath = folder / (name + ".scn");
    auto scenario = sim::readFileText(scenarioPath);
    if (!scenario.text)
        return "cannot read " + scenarioPath.generic_string() + ": " + scenario.failure;
    if (!withExpected)
        return Files { std::move(*scenario.text), std::nullopt };
    fs::path const expectedPath = folder / (name + ".expected");
    auto expected = sim::readFileText(expectedPath);
    if (!expected.text) {
        return "no golden " + expectedPath.generic_string() + ": " + expected.failure
            + " (run with APPSHELL_UPDATE_GOLDENS=1 to make it)";
    }
    return Files { std::move(*scenario.text), std::move(*expected.text) };
}

std::variant<std::vector<std::string>, std::string> unlisted(fs::path const& folder, std::vector<std::string> const& names)
{
    std::vector<std::string> found;
    std::error_code error;
    // The error_code forms never throw. The loop stops at the first error, which is reported after
    // the loop.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".scn" && std::ranges::find(names, entry->path().stem().string()) == names.end())
            found.push_back(entry->path().stem().string());
    }
    if (error)
        return "cannot read the folder " + folder.generic_string() + ": " + error.message();
    // Sorting makes the result independent of the order of directory entries.
    std::ranges::sort(found);
    return found;
}

} // namespace golden
