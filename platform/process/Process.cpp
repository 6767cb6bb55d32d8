/*
 * Implements the per-thread current process and its teardown. Construction pushes this process
 * onto a thread-local chain through previous_. Destruction runs the atExit actions newest first,
 * then destroys the globals newest first while keeping index_ in step with globals_, and finally
 * pops the chain. Faults are stored, then passed to the observers.
 */
#include "platform/process/Process.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
thread_local Process* g_current = nullptr;
}

Process::Process()
    : previous_(g_current)
{
    g_current = this;
}

Process::~Process()
{
    // Set before the atExit actions run, so global() also reports a new global that one of them
    // asks for.
    tearingDown_ = true;
    for (auto it = atExit_.rbegin(); it != atExit_.rend(); ++it)
        (*it)();
    atExit_.clear();
    // Newest first; a global's destructor may still reach the process and older globals.
    while (!globals_.empty()) {
        auto last = std::move(globals_.back());
        globals_.pop_back();
        // The popped holder's position now equals globals_.size(). Its index entry is dropped
        // before the object dies, so a findGlobal from its destructor misses it instead of reading
        // past the vector's end.
        for (auto it = index_.begin(); it != index_.end(); ++it) {
            if (it->second == globals_.size()) {
                index_.erase(it);
                break;
            }
        }
        last.reset();
    }
    g_current = previous_;
}

Process& Process::current()
{
    if (!g_current) {
        std::fputs("Process::current(): no simulated process on this thread\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool Process::exists()
{
    return g_current != nullptr;
}

void Process::reportNewGlobalDuringTeardown(std::type_info const& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> const demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string const name = status == 0 && demangled ? demangled.get() : type.name();
    reportFault("Process: a new process-wide " + name + " was asked for while the process ends.");
}

void Process::reportFault(std::string what)
{
    // Stored before notifying, so an observer already finds the fault in faults().
    faults_.push_back(what);
    observers_.notify([&](ProcessObserver& o) { o.didReportFault(what); });
}
