#include "sim/Scenario.h"

namespace sim::directive {

std::string PageExec::batchText() const
{
    auto const textOrNull = [](std::optional<std::string> const& text) {
        return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    };
    nlohmann::json const command = nlohmann::json::array(
        { textOrNull(callbackId), textOrNull(service), textOrNull(action), arguments });
    return nlohmann::json::array({ command }).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
