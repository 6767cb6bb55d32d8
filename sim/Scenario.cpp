/*
 * Builds the bridge batch text of a `page exec` line and the word for an interstitial event.
 */
#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

namespace sim::directive {

std::string PageExec::batchText() const
{
    auto const textOrNull = [](std::optional<std::string> const& text) {
        // A missing part becomes null, and invalid UTF-8 is replaced rather than thrown on:
        // service "S" with [1] and nothing else gives [[null,"S",null,[1]]].
        return (text ? nlohmann::json(*text) : nlohmann::json(nullptr)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    return "[[" + textOrNull(callbackId) + "," + textOrNull(service) + "," + textOrNull(action) + "," + arguments + "]]";
}

// Throws std::logic_error for an event value that has no word in kEvents.
std::string SdkInterstitial::eventName(Event event) { return std::string(requiredWord(kEvents, event, "interstitial event")); }

} // namespace sim::directive
