#include "sim/ScenarioReadings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sim::readings {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// Splits "12.5" into "12" and "5"; the fraction is empty without a point.
// Answers false unless both parts are digits (and the fraction, when there is a point, is not empty).
bool splitDecimal(std::string_view text, std::string_view& whole, std::string_view& fraction)
{
    auto const point = text.find('.');
    whole = text.substr(0, point);
    fraction = point == std::string_view::npos ? std::string_view {} : text.substr(point + 1);
    if (!allDigits(whole))
        return false;
    return point == std::string_view::npos || allDigits(fraction);
}

} // namespace

std::optional<double> number(std::string_view text)
{
    std::string_view unsignedText = text;
    if (!unsignedText.empty() && unsignedText.front() == '-')
        unsignedText.remove_prefix(1);
    std::string_view whole;
    std::string_view fraction;
    if (!splitDecimal(unsignedText, whole, fraction))
        return std::nullopt;
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;  // no negative zero
}

std::optional<double> positiveNumber(std::string_view text)
{
    auto const value = number(text);
    if (!value || *value <= 0 || !std::isnormal(*value))
        return std::nullopt;
    return value;
}

namespace {

std::optional<double> positiveOrZero(std::string_view text)
{
    auto const value = number(text);
    if (value && *value == 0)
        return value;
    return positiveNumber(text);
}

// `WxH`, each side read by `side`.
std::optional<Size> sizeOf(std::string_view text, std::optional<double> (*side)(std::string_view))
{
    auto const separator = text.find_first_of("xX");
    if (separator == std::string_view::npos)
        return std::nullopt;
    auto const width = side(text.substr(0, separator));
    auto const height = side(text.substr(separator + 1));
    if (!width || !height)
        return std::nullopt;
    return Size { *width, *height };
}

} // namespace

std::optional<Size> size(std::string_view text) { return sizeOf(text, positiveNumber); }

std::optional<Size> nonNegativeSize(std::string_view text) { return sizeOf(text, positiveOrZero); }

std::optional<long> integer(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    if (!allDigits(digits))
        return std::nullopt;
    long value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool looksLikeInteger(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return allDigits(text);
}

std::optional<std::uint32_t> unsigned32(std::string_view text)
{
    if (!allDigits(text))
        return std::nullopt;
    std::uint32_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Duration duration(std::string_view text)
{
    using Problem = Duration::Problem;
    std::int64_t unit = 0;
    std::size_t unitDigits = 0;  // fraction digits the unit can hold exactly
    if (text.ends_with("ms")) {
        unit = 1'000'000;
        unitDigits = 6;
        text.remove_suffix(2);
    } else if (text.ends_with("s")) {
        unit = 1'000'000'000;
        unitDigits = 9;
        text.remove_suffix(1);
    } else {
        return { {}, number(text) ? Problem::noUnit : Problem::malformed };
    }
    if (text.starts_with('-') && number(text))
        return { {}, Problem::negative };
    std::string_view whole;
    std::string_view fraction;
    if (!splitDecimal(text, whole, fraction))
        return { {}, Problem::malformed };
    // Trailing zeros of the fraction do not add precision.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (fraction.size() > unitDigits)
        return { {}, Problem::finerThanNanosecond };
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.size() > 12)
        return { {}, Problem::tooLong };  // far beyond the limit, and no overflow below
    std::int64_t wholeValue = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), wholeValue);
    std::int64_t fractionValue = 0;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), fractionValue);
    for (std::size_t i = fraction.size(); i < unitDigits; ++i)
        fractionValue *= 10;
    std::int64_t const limit = std::chrono::nanoseconds(maxDuration).count();
    if (wholeValue > limit / unit)
        return { {}, Problem::tooLong };
    std::int64_t const total = wholeValue * unit + fractionValue;
    if (total > limit)
        return { {}, Problem::tooLong };
    return { std::chrono::nanoseconds { total }, Problem::none };
}

std::optional<bool> onOff(std::string_view text)
{
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    return std::nullopt;
}

std::optional<bool> yesNo(std::string_view text)
{
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

bool isScheme(std::string_view text)
{
    if (text.empty())
        return false;
    auto const isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(text.front()))
        return false;
    for (char c : text) {
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace sim::readings
