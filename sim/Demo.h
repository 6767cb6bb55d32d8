#pragma once

#include <optional>
#include <string_view>

// The bundled demo: the files of examples/demo, built into the simulator so that
// `appshell` alone runs it from any folder. Main thread.
namespace sim::demo {

// The demo's scenario file name, for messages.
inline constexpr std::string_view kScenarioName = "demo.scn";

// The text of the demo file `name` (as the scenario names it), or none.
std::optional<std::string_view> file(std::string_view name);

} // namespace sim::demo
