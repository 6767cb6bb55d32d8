#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

namespace sim::directive {

std::string PageExec::batchText() const
{
    auto const textOrNull = [](std::optional<std::string> const& text) {
        return (text ? nlohmann::json(*text) : nlohmann::json(nullptr)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    return "[[" + textOrNull(callbackId) + "," + textOrNull(service) + "," + textOrNull(action) + "," + arguments + "]]";
}

char const* SdkInterstitial::eventName(Event event)
{
    switch (event) {
    case Event::present: return "present";
    case Event::dismissed: return "dismissed";
    case Event::expired: return "expired";
    }
    return "present";
}

} // namespace sim::directive
