#include "platform/process/Process.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int value = 0;
};

struct Recorder final : ProcessObserver {
    std::vector<std::string> lines;
    void didWriteLog(std::string_view line) override { lines.emplace_back(line); }
};

TEST(Process, GlobalsArePerProcess)
{
    {
        Process process;
        process.global<Counter>().value = 7;
        EXPECT_EQ(Process::current().global<Counter>().value, 7);
    }
    Process fresh;
    EXPECT_EQ(fresh.global<Counter>().value, 0) << "a new process starts from nothing";
    EXPECT_EQ(fresh.findGlobal<std::string>(), nullptr);
}

TEST(Process, NestedProcessRestoresThePreviousOne)
{
    Process outer;
    {
        Process inner;
        EXPECT_EQ(&Process::current(), &inner);
    }
    EXPECT_EQ(&Process::current(), &outer);
}

TEST(Process, LogReachesObservers)
{
    Process process;
    Recorder recorder;
    process.observers().add(&recorder);
    process.log().write("ok sp");
    EXPECT_EQ(recorder.lines, std::vector<std::string> { "ok sp" });
    EXPECT_EQ(process.log().lines(), std::vector<std::string> { "ok sp" });
}

TEST(Random, MatchesTheSystemLibrarySequence)
{
    // The first values of random() after srandom(1), which is also the unseeded state.
    Random random;
    long const expected[] = { 1804289383, 846930886, 1681692777, 1714636915, 1957747793 };
    for (long value : expected)
        EXPECT_EQ(random.next(), value);

    Random seeded;
    seeded.seed(1);
    EXPECT_EQ(seeded.next(), 1804289383);
}

} // namespace
