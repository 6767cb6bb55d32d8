#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

// One command that the page sent through the bridge: callback id, service name
// and action name (each absent when the page sent null) and the argument list,
// a JSON array of any values. A plain value; the bridge batch decoder makes
// them, the container's command queue hands them to its execute operation, and
// plug-ins read them. Main thread only.
struct PWKInvokedCommand {
    std::optional<std::string> callbackId;
    std::optional<std::string> service;
    std::optional<std::string> action;
    nlohmann::json arguments = nlohmann::json::array();

    // The argument at `index` when it exists and is a JSON string; otherwise none.
    std::optional<std::string> argumentAsString(std::size_t index) const;

    // The command as the page writes it: [CALLBACK, SERVICE, ACTION, ARGUMENTS],
    // with null for an absent text.
    nlohmann::json toJson() const;

    friend bool operator==(PWKInvokedCommand const&, PWKInvokedCommand const&) = default;
};
