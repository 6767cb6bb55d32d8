/*
 * Turns short scenario tokens into numbers, sizes, integers and durations. Each reading returns a
 * specific problem rather than a bare failure, so the caller can word its message. First a strict
 * digit check decides the shape of the text, and only then does std::from_chars convert it. No
 * sign other than a leading minus, no exponent and no spaces get through. positiveNumber builds on
 * positiveOrZero, which builds on number. The size readings apply one of these to each side of a
 * `WxH` token.
 */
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
    // A point needs digits on both sides: "1." and ".5" are both malformed, while "12" passes with
    // an empty fraction.
    return point == std::string_view::npos || allDigits(fraction);
}

} // namespace

Number number(std::string_view text)
{
    std::string_view unsignedText = text;
    // The minus is stripped only for the shape check; from_chars below reads the full text, sign
    // included.
    if (!unsignedText.empty() && unsignedText.front() == '-')
        unsignedText.remove_prefix(1);
    std::string_view whole;
    std::string_view fraction;
    if (!splitDecimal(unsignedText, whole, fraction))
        return { 0, NumberProblem::malformed };
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Past the largest double when the whole part has a digit other than 0;
        // otherwise so small that it reads as 0.
        bool const large = whole.find_first_not_of('0') != std::string_view::npos;
        return { 0, large ? NumberProblem::tooLarge : NumberProblem::belowNormal };
    }
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(value))
        return { 0, NumberProblem::malformed };
    // Both "0" and "-0.0" come out as positive zero here.
    return { value == 0 ? 0.0 : value, NumberProblem::none };  // no negative zero
}

Number positiveOrZero(std::string_view text)
{
    Number read = number(text);
    // A zero with no problem passes through unchanged, which lets positiveNumber turn it into
    // `zero` and positiveOrZero keep it.
    if (read.problem != NumberProblem::none || read.value == 0)
        return read;
    if (read.value < 0)
        return { 0, NumberProblem::negative };
    // number() takes subnormals such as "0.<309 zeros>1" (1e-310), but this reading refuses them
    // as belowNormal.
    if (!std::isnormal(read.value))
        return { 0, NumberProblem::belowNormal };
    return read;
}

Number positiveNumber(std::string_view text)
{
    Number const read = positiveOrZero(text);
    if (read.problem == NumberProblem::none && read.value == 0)
        return { 0, NumberProblem::zero };
    return read;
}

namespace {

// `WxH`, each side read by `side`.
SizeReading sizeOf(std::string_view text, Number (*side)(std::string_view))
{
    // The first `x` splits the token, so "1x2x3" leaves "2x3" as the height, which is malformed.
    auto const separator = text.find_first_of("xX");
    if (separator == std::string_view::npos)
        return { {}, NumberProblem::malformed };
    Number const width = side(text.substr(0, separator));
    Number const height = side(text.substr(separator + 1));
    // Both values are returned even when one side has a problem; only the width's problem is
    // reported if both fail.
    NumberProblem const problem = width.problem != NumberProblem::none ? width.problem : height.problem;
    return { { width.value, height.value }, problem };
}

} // namespace

SizeReading size(std::string_view text) { return sizeOf(text, positiveNumber); }

SizeReading nonNegativeSize(std::string_view text) { return sizeOf(text, positiveOrZero); }

std::optional<long> integer(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    // A lone "-", a "+" or an empty string fails here. A digit string too long for a long fails in
    // from_chars with result_out_of_range.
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
    // Here a leading minus is refused too, and "4294967296" fails as out of range.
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
    // "ms" is tested first because "250ms" also ends with "s".
    if (text.ends_with("ms")) {
        unit = 1'000'000;
        unitDigits = 6;
        text.remove_suffix(2);
    } else if (text.ends_with("s")) {
        unit = 1'000'000'000;
        unitDigits = 9;
        text.remove_suffix(1);
    } else {
        // With no unit the text is still classified: "3" gives noUnit, while "abc" gives
        // malformed.
        return { {}, number(text).problem != NumberProblem::malformed ? Problem::noUnit : Problem::malformed };
    }
    std::string_view whole;
    std::string_view fraction;
    bool const minus = text.starts_with('-');
    if (!splitDecimal(minus ? text.substr(1) : text, whole, fraction))
        return { {}, Problem::malformed };
    // A minus sign before a zero ("-0s") leaves it zero.
    if (minus && (whole.find_first_not_of('0') != std::string_view::npos || fraction.find_first_not_of('0') != std::string_view::npos))
        return { {}, Problem::negative };
    // Trailing zeros of the fraction do not add precision.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // Seconds allow nine fraction digits and milliseconds six, so "1.0000000001s" and
    // "0.0000001ms" are refused.
    if (fraction.size() > unitDigits)
        return { {}, Problem::finerThanNanosecond };
    // One digit is kept, so "000" becomes "0" and the length check counts significant digits.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    // Twelve digits always fit an int64, so the from_chars calls below cannot fail.
    if (whole.size() > 12)
        return { {}, Problem::tooLong };  // far beyond the limit, and no overflow below
    std::int64_t wholeValue = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), wholeValue);
    std::int64_t fractionValue = 0;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), fractionValue);
    // This scales the fraction to nanoseconds. For "1.5s", fraction 5 becomes 500000000, and the
    // total is 1500000000.
    for (std::size_t i = fraction.size(); i < unitDigits; ++i)
        fractionValue *= 10;
    std::int64_t const limit = std::chrono::nanoseconds(maxDuration).count();
    // Checking before multiplying keeps the product from overflowing. With a 1e15 ns limit,
    // seconds allow a whole part of at most 1000000.
    if (wholeValue > limit / unit)
        return { {}, Problem::tooLong };
    std::int64_t const total = wholeValue * unit + fractionValue;
    // A value such as "1000000.5s" passes the whole-part check but exceeds the limit here.
    if (total > limit)
        return { {}, Problem::tooLong };
    return { std::chrono::nanoseconds { total }, Problem::none };
}

bool isScheme(std::string_view text)
{
    if (text.empty())
        return false;
    // Only ASCII letters count; a non-ASCII byte fails the scheme.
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
