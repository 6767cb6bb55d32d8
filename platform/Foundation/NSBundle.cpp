/*
 * Keeps one shared bundle for each process and answers its two lookups, returning none for an
 * unknown key or name.
 */
#include "platform/Foundation/NSBundle.h"

#include "platform/process/Process.h"

namespace {
struct MainBundle {
    std::shared_ptr<NSBundle> bundle = std::make_shared<NSBundle>();
};
}

std::shared_ptr<NSBundle> NSBundle::mainBundle()
{
    return Process::current().global<MainBundle>().bundle;
}

std::optional<std::string> NSBundle::objectForInfoDictionaryKey(std::string_view key) const
{
    // The transparent std::less<> finds the string_view without copying it into a std::string;
    // matching is exact, case included.
    auto it = info_.find(key);
    if (it == info_.end())
        return std::nullopt;
    return it->second;
}

std::optional<CGSize> NSBundle::imageSizeNamed(std::string_view name) const
{
    auto it = images_.find(name);
    if (it == images_.end())
        return std::nullopt;
    return it->second;
}
