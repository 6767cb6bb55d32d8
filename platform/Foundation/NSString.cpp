/*
 * Text helpers over byte strings: ASCII case folding, and lenient Boolean and float readings that
 * skip leading white space and stop at the first character that does not fit. It also removes path
 * extensions and compares texts with optional caseless and numeric modes. The helpers in the
 * anonymous namespace scan digit runs and work out exponents, so the float reading can tell
 * overflow from underflow.
 */
#include "platform/Foundation/NSString.h"

#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace {

// White space as the text readings skip it: blank, tab, line feed, vertical
// tab, form feed and carriage return.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII capitals fold; any other byte, including the bytes of multi-byte characters, stays
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view skipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

std::size_t digitsAt(std::string_view text, std::size_t i)
{
    std::size_t const start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - start;
}

// The decimal exponent of the first significant digit of `mantissa` (digits
// with at most one point), or none when every digit is zero.
std::optional<long> leadingExponent(std::string_view mantissa)
{
    std::size_t const point = mantissa.find('.');
    std::size_t const integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    // For "0.05" the point is at 1 and the first non-zero digit at 3, giving -(3 - 1) = -2; for
    // "120" the result is 3 - 0 - 1 = 2.
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        char const c = mantissa[i];
        if (c == '.' || c == '0')
            continue;
        if (i < integerDigits)
            return static_cast<long>(integerDigits - i - 1);
        return -static_cast<long>(i - integerDigits);
    }
    return std::nullopt;
}

// Reads an exponent's digits, saturating far beyond any float's range.
long saturatedExponent(std::string_view digits, bool negative)
{
    // The cap stops `value` growing long before a long could overflow; a million is far past any
    // float exponent, so the sign and size of the result still decide between infinity and zero.
    constexpr long cap = 1'000'000;
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > cap) {
            value = cap;
            break;
        }
    }
    return negative ? -value : value;
}

// Compares two runs of digits by numeric value, whatever their length.
int compareDigitRuns(std::string_view left, std::string_view right)
{
    auto const strip = [](std::string_view run) {
        std::size_t i = 0;
        // The loop stops one short of the end, so a run made only of zeros keeps a single "0"
        // instead of becoming empty.
        while (i + 1 < run.size() && run[i] == '0')
            ++i;
        return run.substr(i);
    };
    left = strip(left);
    right = strip(right);
    // After stripping, the longer run is the larger number: "0012" against "9" compares "12" with
    // "9" and gives 1.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    int const order = left.compare(right);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

NSComparisonResult result(int order)
{
    return order < 0 ? NSOrderedAscending : (order > 0 ? NSOrderedDescending : NSOrderedSame);
}

} // namespace

std::string NSString::lowercaseString(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = lower(c);
    return lowered;
}

bool NSString::boolValue(std::string_view text)
{
    text = skipSpace(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Leading zeros are skipped, so "007" is judged by its "7" and "000" reads false.
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    char const c = text[i];
    // So "yes", "True" and "+3" read true, while "no", "0" and a lone "-" read false.
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

float NSString::floatValue(std::string_view text)
{
    text = skipSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t const mantissaStart = i;
    std::size_t const integerDigits = digitsAt(text, i);
    i += integerDigits;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        fractionDigits = digitsAt(text, i + 1);
        // A lone "." has no digits, so the point is not consumed; "5." consumes it, and ".5" reads
        // as 0.5.
        if (integerDigits + fractionDigits > 0)
            i += 1 + fractionDigits;
    }
    if (integerDigits + fractionDigits == 0)
        return 0; // no decimal number here; "inf" and "nan" are no decimal numbers either
    std::string_view const mantissa = text.substr(mantissaStart, i - mantissaStart);

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        std::size_t const exponentDigits = digitsAt(text, j);
        // An "e" with no digits after it is left unread, so "2e" and "2e+" both read as 2.
        if (exponentDigits > 0) {
            exponent = saturatedExponent(text.substr(j, exponentDigits), negativeExponent);
            i = j + exponentDigits;
        }
    }

    // Parse the number without its sign (from_chars takes no '+').
    std::string_view const number = text.substr(mantissaStart, i - mantissaStart);
    float value = 0;
    // from_chars sees only the unsigned mantissa and exponent, for example "1.5e3" out of
    // "-1.5e3", and the sign is applied at the end.
    auto const parsed = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Beyond the float's range: infinity when too large, zero when too small.
        std::optional<long> const lead = leadingExponent(mantissa);
        // For "5e40" the lead is 0 and the exponent 40, a sum of 40 > 0, so the result is
        // infinity; "5e-50" sums to -50 and gives zero; a mantissa of only zeros has no lead and
        // gives zero.
        value = lead && *lead + exponent > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (parsed.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

std::string NSString::stringByAppendingString(std::string_view text, std::string_view suffix)
{
    std::string joined;
    joined.reserve(text.size() + suffix.size());
    joined.append(text);
    joined.append(suffix);
    return joined;
}

std::string NSString::stringByDeletingPathExtension(std::string_view text)
{
    // Trailing slashes go, as in every path operation ("/tmp/" is "/tmp"), but
    // the root stays.
    while (text.size() > 1 && text.back() == '/')
        text.remove_suffix(1);
    std::size_t const slash = text.rfind('/');
    std::size_t const nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t const dot = text.rfind('.');
    // A name that begins with its only dot (".png") has no extension.
    if (dot == std::string_view::npos || dot <= nameStart)
        return std::string(text);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    return std::string(text.substr(0, dot));
}

NSComparisonResult NSString::compare(std::string_view text, std::string_view other, NSStringCompareOptions options)
{
    bool const numeric = (options & NSNumericSearch) != 0;
    bool const caseless = (options & NSCaseInsensitiveSearch) != 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < text.size() && j < other.size()) {
        // In numeric mode, digit runs compare as whole numbers, so "file9" sorts before "file10".
        if (numeric && isDigit(text[i]) && isDigit(other[j])) {
            std::size_t const left = digitsAt(text, i);
            std::size_t const right = digitsAt(other, j);
            if (int const order = compareDigitRuns(text.substr(i, left), other.substr(j, right)))
                return result(order);
            // Runs of equal value but different length, such as "07" and "7", are skipped together
            // and count as equal.
            i += left;
            j += right;
            continue;
        }
        char a = text[i];
        char b = other[j];
        if (caseless) {
            a = lower(a);
            b = lower(b);
        }
        if (a != b)
            return result(static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1);
        ++i;
        ++j;
    }
    bool const leftDone = i == text.size();
    bool const rightDone = j == other.size();
    if (leftDone && rightDone)
        return NSOrderedSame;
    // When one text is a prefix of the other, the shorter one sorts first: "ab" is ascending
    // against "abc".
    return leftDone ? NSOrderedAscending : NSOrderedDescending;
}
