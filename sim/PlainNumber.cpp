#include "sim/PlainNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace sim {

std::string plainNumber(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // The shortest digits that read back as `value`, as [-]d.ddde±x, written out
    // around the decimal point. (The standard library's fixed notation writes
    // every digit of the stored value instead: 1e300 as 1000000000000000052504...)
    char scientific[32];
    auto const written = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    if (written.ec != std::errc {})
        return {};
    std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    std::size_t const e = text.find('e');
    int const exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    if (exponent < 0)
        return out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    auto const point = static_cast<std::size_t>(exponent) + 1;  // digits before the decimal point
    if (point >= digits.size())
        return out.append(digits).append(point - digits.size(), '0');
    return out.append(digits, 0, point).append(".").append(digits, point);
}

} // namespace sim
