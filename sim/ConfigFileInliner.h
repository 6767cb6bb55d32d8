#pragma once

#include "sim/ScenarioConfig.h"

#include <optional>
#include <string>
#include <string_view>

// Makes a scenario that names a configuration file stand alone: its
// `config-file` line becomes the lines that build the same container
// configuration, `config NAME VALUE` for each preference and, when the scenario
// does not say it itself, `launch-image-plugin` for the launch-image plug-in's
// entry. Each `#` of a name or value is written `\#`. The result is checked:
// it must build exactly the configuration that the original builds, or there is
// none (a start page other than the default, another plug-in, or a value a line
// cannot hold). `appshell demo --print` uses it so that what it prints runs as it
// stands. Main thread.
class ConfigFileInliner {
public:
    struct Result {
        std::optional<std::string> text;
        std::string error;  // when there is no text
    };

    static Result inlined(std::string_view text, std::string const& fileName, ScenarioConfig::FileReader const& readFile);
};
