#include "platform/Foundation/NSObject.h"

#include "platform/process/Process.h"

#include <algorithm>

void NSObject::addObserver(std::weak_ptr<NSObject> observer, std::string keyPath, NSKeyValueObservingOptions, void* context)
{
    NSObject const* identity = observer.lock().get();
    observations_.push_back({ std::move(observer), identity, std::move(keyPath), context });
}

void NSObject::removeObserver(NSObject const* observer, std::string_view keyPath)
{
    auto it = std::find_if(observations_.rbegin(), observations_.rend(), [&](Observation const& o) {
        return o.identity == observer && o.keyPath == keyPath;
    });
    if (it == observations_.rend()) {
        Process::current().reportFault("Cannot remove an observer for the key path \"" + std::string(keyPath)
            + "\" because it is not registered as an observer.");
        return;
    }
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
    // An observer may end observations while it is told; walk a snapshot and
    // skip those that are gone by their turn.
    auto const snapshot = observations_;
    NSDictionary const change;
    for (Observation const& o : snapshot) {
        if (o.keyPath != key || !isObserved(o.identity, o.keyPath))
            continue;
        if (auto observer = o.observer.lock())
            observer->observeValueForKeyPath(o.keyPath, this, change, o.context);
    }
}

void NSObject::observeValueForKeyPath(std::string_view, NSObject*, NSDictionary const&, void*)
{
}

void NSObject::setAssociatedObject(void const* key, id value)
{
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
