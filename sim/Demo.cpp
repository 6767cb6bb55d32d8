/*
 * Hands out the demo scenario text that is compiled into the simulator.
 */
#include "sim/Demo.h"

#include "sim/DemoScenario.h"

namespace sim::demo {

std::string_view scenario()
{
    return embedded::kDemoScenario;
}

} // namespace sim::demo
