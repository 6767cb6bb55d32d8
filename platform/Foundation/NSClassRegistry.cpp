/*
 * Stores allocators by class name for each process and makes initialised instances from them.
 */
#include "platform/Foundation/NSClassRegistry.h"

#include "platform/process/Process.h"

NSClassRegistry& NSClassRegistry::current()
{
    return Process::current().global<NSClassRegistry>();
}

void NSClassRegistry::registerClass(std::string name, Allocator allocate)
{
    classes_[std::move(name)] = std::move(allocate);
}

id NSClassRegistry::makeInstance(std::string_view name) const
{
    auto it = classes_.find(name);
    // A name registered with an empty allocator also gives null, as does an allocator that returns
    // null.
    if (it == classes_.end() || !it->second)
        return nullptr;
    id object = it->second();
    if (!object || !object->init())
        return nullptr;
    return object;
}
