/*
 * Implements the root object's key-value observation list and its associated-object map. Each
 * observation is recorded both weakly and by the observer's address: removal and lookup work by
 * address, while delivery needs the observer to be still alive. didChangeValueForKey takes a
 * snapshot of the matching entries before it calls any observer.
 */
#include "platform/Foundation/NSObject.h"

#include "platform/process/Process.h"

#include <algorithm>
#include <array>
#include <span>

void NSObject::addObserver(std::weak_ptr<NSObject> observer, std::string keyPath, NSKeyValueObservingOptions, void* context)
{
    // The identity is fixed at registration; an observer that has already expired gives a null
    // identity here.
    NSObject const* identity = observer.lock().get();
    observations_.push_back({ std::move(observer), identity, std::move(keyPath), context });
}

void NSObject::removeObserver(NSObject const* observer, std::string_view keyPath)
{
    // The search runs from the end, so with duplicate registrations the most recent one is removed
    // first.
    auto it = std::find_if(observations_.rbegin(), observations_.rend(), [&](Observation const& o) {
        return o.identity == observer && o.keyPath == keyPath;
    });
    if (it == observations_.rend()) {
        Process::current().reportFault("Cannot remove an observer for the key path \"" + std::string(keyPath)
            + "\" because it is not registered as an observer.");
        return;
    }
    // A reverse iterator's base() points one past its element, so next(it).base() is the element
    // itself.
    observations_.erase(std::next(it).base());
}

bool NSObject::isObserved(NSObject const* observer, std::string_view keyPath) const
{
    return std::any_of(observations_.begin(), observations_.end(), [&](Observation const& o) {
        return o.identity == observer && o.keyPath == keyPath;
    });
}

void NSObject::didChangeValueForKey(std::string_view key)
{
    if (observations_.empty())
        return;
    // An observer may end observations while it is told; walk a snapshot of
    // the observations of `key` and skip those that are gone by their turn.
    // Setters report every change, so a few are held on the stack.
    struct Due {
        std::weak_ptr<NSObject> observer;
        NSObject const* identity = nullptr;
        void* context = nullptr;
    };
    constexpr std::size_t kOnStack = 4;
    std::array<Due, kOnStack> few;
    std::vector<Due> many;
    std::size_t count = 0;
    for (Observation const& o : observations_) {
        if (o.keyPath != key)
            continue;
        // On the fifth match the four entries held on the stack move into the vector, and later
        // matches append there.
        if (count == kOnStack)
            many.assign(few.begin(), few.end());
        Due due { o.observer, o.identity, o.context };
        if (count < kOnStack)
            few[count] = std::move(due);
        else
            many.push_back(std::move(due));
        ++count;
    }
    std::span<Due const> const snapshot = count <= kOnStack ? std::span<Due const>(few).first(count) : std::span<Due const>(many);
    NSDictionary const change;
    for (Due const& due : snapshot) {
        // Each entry is checked again by identity, so an observation removed by an earlier
        // observer in this loop is skipped.
        if (!isObserved(due.identity, key))
            continue;
        if (auto observer = due.observer.lock())
            observer->observeValueForKeyPath(key, this, change, due.context);
    }
}

void NSObject::observeValueForKeyPath(std::string_view, NSObject*, NSDictionary const&, void*)
{
}

void NSObject::setAssociatedObject(void const* key, id value)
{
    // A null value removes the key, so reading it back yields null either way.
    if (value)
        associated_[key] = std::move(value);
    else
        associated_.erase(key);
}

id NSObject::associatedObject(void const* key) const
{
    auto it = associated_.find(key);
    return it == associated_.end() ? nullptr : it->second;
}
