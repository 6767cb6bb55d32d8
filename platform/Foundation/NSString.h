#pragma once

#include "platform/Foundation/NSObject.h"

#include <memory>
#include <string>
#include <string_view>

enum NSComparisonResult : long {
    NSOrderedAscending = -1,
    NSOrderedSame = 0,
    NSOrderedDescending = 1,
};

using NSStringCompareOptions = unsigned long;
inline constexpr NSStringCompareOptions NSCaseInsensitiveSearch = 1;
inline constexpr NSStringCompareOptions NSLiteralSearch = 2;
inline constexpr NSStringCompareOptions NSNumericSearch = 64;

// Texts are std::string (UTF-8) throughout; an absent text is std::optional or
// a null object. NSString is the text as an object, for places that hold any
// object (user info, associated values), and the home of the text operations,
// which take the receiver as their first argument:
// `[name stringByAppendingString:@"Pad"]` is `NSString::stringByAppendingString(name, "Pad")`.
class NSString final : public NSObject {
public:
    static std::shared_ptr<NSString> stringWithString(std::string value) { return std::make_shared<NSString>(std::move(value)); }
    explicit NSString(std::string value)
        : value_(std::move(value))
    {
    }
    std::string const& value() const { return value_; }

    // Lower case (ASCII letters; other characters unchanged).
    static std::string lowercaseString(std::string_view text);

    // Text-to-boolean reading: skips leading white space, then an optional sign
    // followed by any zeros; true when the next character is Y, y, T, t or a digit
    // 1 to 9, false otherwise (so an empty text is false).
    static bool boolValue(std::string_view text);

    // Leading-decimal reading: skips leading white space and reads the leading
    // decimal number (optional sign, fraction and exponent) as a 32-bit float,
    // ignoring what follows; 0 when the text does not begin with a number.
    static float floatValue(std::string_view text);

    // Exact equality: the same characters, letter case included.
    static bool isEqualToString(std::string_view text, std::string_view other) { return text == other; }

    static std::string stringByAppendingString(std::string_view text, std::string_view suffix);

    // Removes the last path component's extension ("Splash.png" gives "Splash").
    static std::string stringByDeletingPathExtension(std::string_view text);

    // Ordering of two texts. With NSNumericSearch, runs of digits compare by
    // their numeric value ("6.1.3" < "7.0" < "7.0.4" < "10.0").
    static NSComparisonResult compare(std::string_view text, std::string_view other, NSStringCompareOptions options);

private:
    std::string value_;
};
