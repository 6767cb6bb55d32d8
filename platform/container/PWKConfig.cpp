/*
 * Stores preferences under ASCII-lower-cased names and keeps plug-in entries in a vector searched
 * by exact service name.
 */
#include "platform/container/PWKConfig.h"

#include <algorithm>

std::string PWKConfig::lowercased(std::string_view name)
{
    // Example: "UserAgent" becomes "useragent"; bytes outside A-Z, including UTF-8 multibyte
    // sequences, are copied unchanged.
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void PWKConfig::setPreference(std::string_view name, std::string value)
{
    preferences.insert_or_assign(lowercased(name), std::move(value));
}

std::optional<std::string> PWKConfig::preference(std::string_view name) const
{
    auto const it = preferences.find(lowercased(name));
    if (it == preferences.end())
        return std::nullopt;
    return it->second;
}

PWKPluginEntry const* PWKConfig::pluginForService(std::string_view service) const
{
    // Linear search with exact comparison: "Camera" does not find "camera".
    auto const it = std::find_if(plugins.begin(), plugins.end(), [&](PWKPluginEntry const& e) { return e.service == service; });
    return it == plugins.end() ? nullptr : &*it;
}

void PWKConfig::setPlugin(PWKPluginEntry entry)
{
    // Replacing in place keeps the entry's position in the registration order.
    auto const it = std::find_if(plugins.begin(), plugins.end(), [&](PWKPluginEntry const& e) { return e.service == entry.service; });
    if (it == plugins.end())
        plugins.push_back(std::move(entry));
    else
        *it = std::move(entry);
}
