// Fuzz target: the container's configuration file (PWKConfigParser::parse). Any
// text gives either a configuration or errors, never a crash. Aborts when the
// result breaks the parser's own rules: errors as "FILE:LINE: message" with a
// line of the text, the defaults whenever there is an error, preferences under
// lower-cased names, and a configuration that reads back the same when it is
// written out as a file again.

#include "platform/container/PWKConfigParser.h"
#include "fuzz/FileLineErrors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kFileName = "config.xml";

[[noreturn]] void broken(std::string const& what)
{
    std::fprintf(stderr, "configuration file: %s\n", what.c_str());
    std::abort();
}

// Escapes a value for an attribute in double quotes, characters below 0x20 as references.
std::string attribute(std::string_view value)
{
    std::string out;
    for (unsigned char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (c < 0x20)
                out += "&#" + std::to_string(c) + ";";
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

std::string write(PWKConfig const& config)
{
    std::string text = "<container>\n<content src=\"" + attribute(config.startPage) + "\"/>\n";
    for (auto const& [name, value] : config.preferences)
        text += "<preference name=\"" + attribute(name) + "\" value=\"" + attribute(value) + "\"/>\n";
    for (PWKPluginEntry const& plugin : config.plugins) {
        text += "<plugin service=\"" + attribute(plugin.service) + "\" class=\"" + attribute(plugin.className)
            + "\" onload=\"" + (plugin.onload ? "true" : "false") + "\"/>\n";
    }
    return text + "</container>\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    PWKConfigParser::Result const result = PWKConfigParser::parse(text, kFileName);
    if (auto const what = misformedFileLineError(kFileName, lineCount(text), result.errors))
        broken(*what);
    if (!result.ok()) {
        if (!(result.config.startPage == PWKConfig {}.startPage) || !result.config.preferences.empty() || !result.config.plugins.empty())
            broken("a configuration with errors is not the defaults");
        return 0;
    }
    for (auto const& [name, value] : result.config.preferences) {
        if (PWKConfig::lowercased(name) != name)
            broken("preference not stored under its lower-cased name: " + name);
    }

    std::string const rewritten = write(result.config);
    PWKConfigParser::Result const again = PWKConfigParser::parse(rewritten, kFileName);
    if (!again.ok())
        broken("the configuration written out does not read back: " + again.errors.front());
    if (again.config.startPage != result.config.startPage || again.config.preferences != result.config.preferences
        || again.config.plugins != result.config.plugins)
        broken("the configuration written out reads back differently:\n" + rewritten);
    return 0;
}
