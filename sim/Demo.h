#pragma once

#include <string_view>

// The bundled demo: examples/demo/demo.scn, built into the simulator so that
// `appshell` alone runs it from any folder. It names no other file.
namespace sim::demo {

// The demo's scenario file name, for messages.
inline constexpr std::string_view kScenarioName = "demo.scn";

// The demo scenario's text, byte for byte as the file holds it.
std::string_view scenario();

} // namespace sim::demo
