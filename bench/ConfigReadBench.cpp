// Configuration read: the container's configuration file with 25,000 to
// 200,000 preferences, one per line, read by `PWKConfigParser::parse`, beside
// parsing the same text as XML alone (pugixml, with the reader's options).
//
// The reader reports a line for every element it keeps (a repeated preference
// names the line of the first), so the file's lines are counted throughout; the
// reading must still grow in proportion to the file. The sizes double, and
// `BM_ConfigRead_BigO` fits the times to N. One iteration reads the whole text,
// held in memory, and drops what it read.
#include "bench/AllocationCounter.h"
#include "bench/LimitRatioReporter.h"
#include "platform/container/PWKConfigParser.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace {

// A valid file: the start page, `preferences` distinct preferences and a
// plug-in, each element on a line of its own.
std::string configText(std::int64_t preferences)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container>\n  <content src=\"index.html\"/>\n";
    for (std::int64_t i = 0; i < preferences; ++i)
        text += "  <preference name=\"Setting" + std::to_string(i) + "\" value=\"value " + std::to_string(i) + "\"/>\n";
    text += "  <plugin service=\"SplashScreen\" class=\"PWKSplashScreen\" onload=\"true\"/>\n</container>\n";
    return text;
}

void BM_ConfigRead(benchmark::State& state)
{
    std::int64_t const preferences = state.range(0);
    std::string const text = configText(preferences);
    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state) {
        auto const result = PWKConfigParser::parse(text, "config.xml");
        if (!result.ok() || result.config.preferences.size() != static_cast<std::size_t>(preferences)) {
            state.SkipWithError("the file did not read as written");
            break;
        }
    }
    state.SetComplexityN(preferences);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["allocs_per_preference"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(preferences), benchmark::Counter::kAvgIterations);
}

void BM_XmlParseAlone(benchmark::State& state)
{
    std::string const text = configText(state.range(0));
    for (auto _ : state) {
        pugi::xml_document document;
        pugi::xml_parse_result const parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
        if (!parsed) {
            state.SkipWithError("the file is not XML");
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (std::int64_t preferences : { 25'000, 50'000, 100'000, 200'000 })
        benchmark->Arg(preferences);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_XmlParseAlone)->Apply(sizes);
BENCHMARK(BM_ConfigRead)->Apply(sizes)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return LimitRatioReporter::runAll(argc, argv, { { "BM_ConfigRead", "BM_XmlParseAlone", 0, {} } });
}
