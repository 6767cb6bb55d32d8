#pragma once

#include "platform/process/MainQueue.h"
#include "platform/process/ObserverList.h"
#include "platform/process/ProcessObserver.h"
#include "platform/process/Random.h"
#include "platform/process/SystemLog.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// One simulated process: it owns every process-wide thing — the main queue and
// its clock, the system log, the `random` sequence, the observers of what the
// process shows, and every process-wide object of the platform and of the
// application (main screen, notification centre, shared URL cache, the SDKs'
// singletons, the application's own process-wide flags...), which live in the
// process as `global<T>()`.
//
// Constructing a Process makes it the current one on this thread; destroying it
// tears its globals down, newest first, and restores the process that was current
// before. Platform code reaches the running process through `current()`; this is
// the only global pointer in the program. A test makes a fresh process, so every
// test starts from nothing.
class Process {
public:
    Process();
    ~Process();
    Process(Process const&) = delete;
    Process& operator=(Process const&) = delete;

    // REQUIRES: a process exists on this thread.
    static Process& current();
    static bool exists();

    MainQueue& mainQueue() { return mainQueue_; }
    SystemLog& log() { return log_; }
    Random& random() { return random_; }
    ObserverList<ProcessObserver>& observers() { return observers_; }

    // The process-wide object of type T, made with T's default constructor on
    // first use and destroyed with the process (newest first). Asking for one
    // that does not exist while the process is being torn down (from `atExit`
    // on) is a fault: the object is made all the same, and torn down in turn.
    template <typename T>
    T& global()
    {
        if (T* existing = findGlobal<T>())
            return *existing;
        if (tearingDown_)
            reportNewGlobalDuringTeardown(typeid(T));
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        globals_.emplace_back(std::move(holder));
        index_[&kGlobalKey<T>] = globals_.size() - 1;
        return value;
    }

    // The process-wide object of type T if it exists; never makes one.
    template <typename T>
    T* findGlobal()
    {
        auto it = index_.find(&kGlobalKey<T>);
        if (it == index_.end())
            return nullptr;
        return &static_cast<Holder<T>&>(*globals_[it->second]).value;
    }

    // Records a misuse of a platform operation that the real platform traps on.
    // The process goes on; tests and the simulator see the fault.
    void reportFault(std::string what);
    std::vector<std::string> const& faults() const { return faults_; }
    // Whether the process is being torn down (its destructor has begun).
    bool isTearingDown() const { return tearingDown_; }

    // Runs `action` before the globals are torn down, newest first. The
    // application uses it to break ownership cycles that live until the process ends.
    void atExit(std::function<void()> action) { atExit_.push_back(std::move(action)); }

private:
    // One constant per type; its address names the type's global. Hashing an
    // address is far cheaper than hashing a type's name, and platform code
    // looks its globals up on every call.
    template <typename T>
    static constexpr char kGlobalKey = 0;

    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <typename T>
    struct Holder final : HolderBase {
        T value {};
    };

    void reportNewGlobalDuringTeardown(std::type_info const& type);

    Process* previous_ = nullptr;
    bool tearingDown_ = false;
    MainQueue mainQueue_;
    SystemLog log_;
    Random random_;
    ObserverList<ProcessObserver> observers_;
    std::vector<std::string> faults_;
    std::vector<std::function<void()>> atExit_;
    std::vector<std::unique_ptr<HolderBase>> globals_;
    std::unordered_map<void const*, std::size_t> index_;
};
