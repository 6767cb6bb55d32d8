#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NSObject;

// Objects of the platform are reference-counted: handles are shared_ptr, and
// non-owning references (delegates, observers, back-references) are weak_ptr.
using id = std::shared_ptr<NSObject>;

// A dictionary of objects by text key (user info, change records).
using NSDictionary = std::map<std::string, id, std::less<>>;

using NSKeyValueObservingOptions = unsigned long;

// The root class. Besides reference counting it carries what the run time gives
// every object: values attached under a key (associated objects) and key-value
// observation of the object's properties.
//
// Key-value observation: an observer registers for a key path; the object calls
// `didChangeValueForKey` from its setters, and every observer registered for that
// key path gets `observeValueForKeyPath` at once. Observers are not owned.
// Ending an observation that is not registered is a fault of the caller, as on
// the real platform; here it is reported to the process and otherwise ignored.
class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    NSObject() = default;
    NSObject(NSObject const&) = delete;
    NSObject& operator=(NSObject const&) = delete;
    virtual ~NSObject() = default;

    // The initialiser that `alloc_init` and the class registry run right after
    // making the object (construction is the allocation). Subclasses that need
    // their own shared handle while they set up (`shared_from_this`) do that
    // here. Returns false when initialisation fails: the caller then gets none.
    virtual bool init() { return true; }

    void addObserver(std::weak_ptr<NSObject> observer, std::string keyPath, NSKeyValueObservingOptions options, void* context);
    void removeObserver(NSObject const* observer, std::string_view keyPath);
    bool isObserved(NSObject const* observer, std::string_view keyPath) const;

    // Reports a change of `key` to its observers. Setters call it after the change.
    void didChangeValueForKey(std::string_view key);

    // Receives the reports of the observations this object registered for.
    virtual void observeValueForKeyPath(std::string_view keyPath, NSObject* object, NSDictionary const& change, void* context);

    // Associated objects: attach with retention (replacing any earlier value), read back.
    void setAssociatedObject(void const* key, id value);
    id associatedObject(void const* key) const;

private:
    struct Observation {
        std::weak_ptr<NSObject> observer;
        NSObject const* identity;
        std::string keyPath;
        void* context;
    };
    std::vector<Observation> observations_;
    std::map<void const*, id> associated_;
};

// `[[T alloc] init]`: makes a T owned by a shared handle and runs its `init`;
// null when `init` fails.
template <typename T>
std::shared_ptr<T> alloc_init()
{
    auto object = std::make_shared<T>();
    if (!object->init())
        return nullptr;
    return object;
}

// The run time's spelling of associated objects.
enum objc_AssociationPolicy { OBJC_ASSOCIATION_RETAIN_NONATOMIC = 1 };
inline void objc_setAssociatedObject(NSObject& object, void const* key, id value, objc_AssociationPolicy)
{
    object.setAssociatedObject(key, std::move(value));
}
inline id objc_getAssociatedObject(NSObject const& object, void const* key) { return object.associatedObject(key); }
