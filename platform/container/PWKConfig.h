#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One plug-in that the configuration registers: the service name the page calls
// it by (matched exactly), the plug-in class to make, and whether the container
// makes it while its view loads (`onload`) or at the first command for its service.
struct PWKPluginEntry {
    std::string service;
    std::string className;
    bool onload = false;

    friend bool operator==(PWKPluginEntry const&, PWKPluginEntry const&) = default;
};

// The container's configuration: the start page, the preferences (settings the
// container and its plug-ins look up) and the plug-ins by service. It comes from
// the configuration file (`PWKConfigParser`) or is set up directly by the
// simulator and tests. Main thread only.
//
// Preferences are stored under their name in lower case (ASCII letters), so a
// name matches in any letter case; values are texts, kept as written.
struct PWKConfig {
    std::string startPage = "index.html";
    std::map<std::string, std::string, std::less<>> preferences;  // keys lower-cased
    std::vector<PWKPluginEntry> plugins;

    // Stores `value` under `name` in lower case, replacing an earlier value.
    void setPreference(std::string_view name, std::string value);
    // The value stored under `name` in lower case, or none.
    std::optional<std::string> preference(std::string_view name) const;

    // The entry whose service equals `service` exactly, or null.
    PWKPluginEntry const* pluginForService(std::string_view service) const;
    // Adds `entry`, replacing an entry of the same service in place.
    void setPlugin(PWKPluginEntry entry);

    // ASCII lower case; other bytes unchanged.
    static std::string lowercased(std::string_view name);
};
