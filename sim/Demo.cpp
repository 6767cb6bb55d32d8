#include "sim/Demo.h"

#include "sim/DemoFiles.h"

namespace sim::demo {

std::optional<std::string_view> file(std::string_view name)
{
    for (auto const& embedded : embedded::kFiles) {
        if (embedded.name == name)
            return embedded.text;
    }
    return std::nullopt;
}

} // namespace sim::demo
