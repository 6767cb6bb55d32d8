/*
 * Checks Process itself: objects held per process that are made on request, nesting in which the
 * innermost live Process is the current one, log lines passed on to observers, and atExit actions
 * that run during teardown. It also checks the fault raised when teardown asks for a global that
 * is already gone, and the sequence of Random. Counter is a plain type used as a global, and the
 * recorders collect what observers receive. AsksAtTeardown asks for a global from its own
 * destructor, which lets a test probe the order in which a process destroys its globals.
 */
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
        // global<T>() creates the object on first use, and Process::current() reaches that same
        // instance.
        process.global<Counter>().value = 7;
        EXPECT_EQ(Process::current().global<Counter>().value, 7);
    }
    Process fresh;
    EXPECT_EQ(fresh.global<Counter>().value, 0) << "a new process starts from nothing";
    // findGlobal only looks up; for a type that was never requested it returns nullptr.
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
    // The process keeps its own copy of the lines, besides passing each one to its observers.
    EXPECT_EQ(process.log().lines(), std::vector<std::string> { "ok sp" });
}

struct FaultRecorder final : ProcessObserver {
    std::vector<std::string> faults;
    void didReportFault(std::string_view what) override { faults.emplace_back(what); }
};

// Asks, while it is torn down, for the process-wide object of type T.
template <typename T>
struct AsksAtTeardown {
    // findOnly chooses findGlobal, which only looks up, over global, which would make a new
    // object.
    bool findOnly = false;
    ~AsksAtTeardown()
    {
        if (findOnly)
            Process::current().findGlobal<T>();
        else
            Process::current().global<T>();
    }
};

TEST(Process, AskingForANewGlobalWhileTheProcessEndsIsAFault)
{
    // otherExists decides whether Counter is made before or after the asker. The results show that
    // globals are torn down newest first, so a Counter made later is already gone when the asker's
    // destructor runs.
    struct Case {
        char const* name;
        bool otherExists;  // the asked-for global was made before the asker
        bool findOnly;
        bool fault;
    } const cases[] = {
        { "a global made later, already torn down", false, false, true },
        { "the same, only looked up", false, true, false },
        { "an older global, still there", true, false, false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the Process scope, so it still exists when teardown reports the fault.
        FaultRecorder recorder;
        {
            Process process;
            process.observers().add(&recorder);
            if (c.otherExists)
                process.global<Counter>().value = 1;
            // When otherExists is set, the asker is made after Counter, so teardown reaches the
            // asker while Counter still exists.
            process.global<AsksAtTeardown<Counter>>().findOnly = c.findOnly;
            if (!c.otherExists)
                process.global<Counter>().value = 1;
            EXPECT_FALSE(process.isTearingDown());
        }
        if (c.fault) {
            ASSERT_EQ(recorder.faults.size(), 1U);
            // The fault text names the asked-for type and says that the process is ending.
            EXPECT_NE(recorder.faults[0].find("Counter"), std::string::npos) << recorder.faults[0];
            EXPECT_NE(recorder.faults[0].find("while the process ends"), std::string::npos) << recorder.faults[0];
        } else {
            EXPECT_TRUE(recorder.faults.empty());
        }
    }
}

TEST(Process, AnAtExitActionIsPartOfTheTeardown)
{
    FaultRecorder recorder;
    bool tearingDownInAction = false;
    {
        Process process;
        process.observers().add(&recorder);
        // The action runs while the Process is being destroyed, with isTearingDown true. Asking
        // there for a Counter that does not exist counts as exactly one fault.
        process.atExit([&] {
            tearingDownInAction = Process::current().isTearingDown();
            Process::current().global<Counter>();
        });
    }
    EXPECT_TRUE(tearingDownInAction);
    EXPECT_EQ(recorder.faults.size(), 1U);
}

TEST(Random, MatchesTheSystemLibrarySequence)
{
    // The first values of random() after srandom(1), which is also the unseeded state.
    Random random;
    long const expected[] = { 1804289383, 846930886, 1681692777, 1714636915, 1957747793 };
    for (long value : expected)
        EXPECT_EQ(random.next(), value);

    // A fresh Random seeded with 1 starts again at the same first value as the unseeded one.
    Random seeded;
    seeded.seed(1);
    EXPECT_EQ(seeded.next(), 1804289383);
}

} // namespace
