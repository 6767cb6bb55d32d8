#pragma once

#include "platform/container/PWKConfig.h"
#include "sim/Scenario.h"
#include "sim/ShellSetup.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Builds the container configuration that a scenario asks for, before the run:
// the file of its `config-file` line (when there is one) as the base, then every
// `config` line in file order on top, then the launch-image plug-in's entry
// (service "SplashScreen", class "PWKSplashScreen") as its
// `launch-image-plugin` line says; without that line the file's entry for the
// service stands, and without either the plug-in loads with the view (onload).
// Errors of the configuration file come back as "FILE:LINE: message", like the
// scenario's own; a file that cannot be read as the `config-file` line's error,
// with the path tried and the reason. Called by Simulator on the main thread.
class ScenarioConfig {
public:
    struct SourceFile {
        std::string name;  // for messages
        std::string text;
    };
    struct ReadFailure {
        std::string pathTried;
        std::string reason;  // the system's words
    };
    // Reads a file that the scenario names, relative to the scenario's folder.
    using FileReader = std::function<std::variant<SourceFile, ReadFailure>(std::string const& path)>;

    struct Result {
        PWKConfig config;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static Result build(sim::Scenario const& scenario, FileReader const& readFile);

    // The `launch-image-plugin` mode that gives `config`'s entry for the
    // launch-image service (`off` without one).
    static sim::directive::LaunchImagePlugin::Mode launchImagePluginMode(PWKConfig const& config);

    static constexpr char const* kLaunchImageService = ShellSetup::kLaunchImageService;
};
