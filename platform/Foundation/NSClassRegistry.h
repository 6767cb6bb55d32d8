#pragma once

#include "platform/Foundation/NSObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The classes of the process by name, as the run time's `NSClassFromString`
// finds them: `UIApplicationMain` makes the application delegate from its class
// name, and the web-app container makes its plug-ins from the class names of its
// configuration. The application registers its classes before launch (that is
// its "loading"). Each process has its own registry. Main thread only.
class NSClassRegistry final {
public:
    // Makes a new, not yet initialised object of the class.
    using Allocator = std::function<id()>;

    // The current process's registry.
    static NSClassRegistry& current();

    // Registers `T` under `name`, replacing an earlier class of that name.
    template <typename T>
    void registerClass(std::string name)
    {
        registerClass(std::move(name), [] { return std::static_pointer_cast<NSObject>(std::make_shared<T>()); });
    }
    void registerClass(std::string name, Allocator allocate);

    bool hasClass(std::string_view name) const { return classes_.find(name) != classes_.end(); }

    // `[[NSClassFromString(name) alloc] init]`: a new object of the class
    // registered under `name`, initialised; null when no such class is
    // registered or its `init` fails.
    id makeInstance(std::string_view name) const;

private:
    std::map<std::string, Allocator, std::less<>> classes_;
};
