/*
 * Reads one string argument of a bridge command, and writes a command back as the page's
 * four-element array with JSON null for any absent text.
 */
#include "platform/container/PWKInvokedCommand.h"

namespace {

nlohmann::json textOrNull(std::optional<std::string> const& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

} // namespace

std::optional<std::string> PWKInvokedCommand::argumentAsString(std::size_t index) const
{
    // A non-array argument list or an index past its end gives none.
    if (!arguments.is_array() || index >= arguments.size())
        return std::nullopt;
    auto const& argument = arguments[index];
    if (!argument.is_string())
        return std::nullopt;
    return argument.get<std::string>();
}

nlohmann::json PWKInvokedCommand::toJson() const
{
    return nlohmann::json::array({ textOrNull(callbackId), textOrNull(service), textOrNull(action), arguments });
}
