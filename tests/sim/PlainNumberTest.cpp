/*
 * Checks that sim::plainNumber writes a double in the fewest digits that read back exactly, always
 * in positional notation without an exponent, and that every non-NaN output parses back with
 * strtod to the same value.
 */
#include "sim/PlainNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

TEST(PlainNumberTest, WritesTheShortestDigitsThatReadBackWithoutAnExponent)
{
    struct {
        double value;
        std::string text;
    } const cases[] = {
        { 0, "0" }, { -0.0, "-0" }, { 1, "1" }, { 320, "320" }, { 1.5, "1.5" }, { -20.25, "-20.25" },
        { 0.1 + 0.2, "0.30000000000000004" }, { 0.001, "0.001" }, { 123456.789, "123456.789" },
        { 1e22, "10000000000000000000000" }, { 1e23, "100000000000000000000000" },
        { 1e300, "1" + std::string(300, '0') }, { 1e-5, "0.00001" },
        { std::numeric_limits<double>::denorm_min(), "0." + std::string(323, '0') + "5" },
        { std::numeric_limits<double>::max(), "17976931348623157" + std::string(292, '0') },
        { std::numeric_limits<double>::quiet_NaN(), "nan" }, { -std::numeric_limits<double>::infinity(), "-inf" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24));
        std::string const text = sim::plainNumber(c.value);
        EXPECT_EQ(text, c.text);
        // NaN never compares equal to itself, so its read-back is skipped.
        if (!std::isnan(c.value)) {
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << "reads back";
        }
    }
}

} // namespace
