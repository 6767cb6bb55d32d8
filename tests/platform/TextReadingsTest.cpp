#include "platform/Foundation/NSString.h"
#include "platform/Foundation/NSURL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The rows fit this reading. Skip white space, then accept one optional sign and any zeros. The
// answer is true only if the next character is t, T, y, Y or a digit 1 to 9. Example: " +00yes"
// skips the blank, the '+' and "00", then finds 'y', which gives true. "+-1" meets a second sign,
// and "- 1" meets a blank after the sign; both give false.
TEST(NSString, BoolValueReadsTheFirstSignificantCharacter)
{
    struct Case {
        char const* name;
        char const* text;
        bool expected;
    } const cases[] = {
        { "true", "true", true },
        { "yes", "yes", true },
        { "capital T", "TRUE", true },
        { "capital Y", "Yes", true },
        { "one", "1", true },
        { "nine after zeros", "0009", true },
        { "space, sign and zeros before a letter", " +00yes", true },
        { "minus one", "-1", true },
        { "leading tab and newline", "\t\n true", true },
        { "false", "false", false },
        { "no", "no", false },
        { "zero", "0", false },
        { "zeros only", "000", false },
        { "empty", "", false },
        { "white space only", "   ", false },
        { "sign only", "+", false },
        { "two signs", "+-1", false },
        { "letter after a digit run is not reached", "01x", true },
        { "other word", "maybe", false },
        { "white space after the sign", "- 1", false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSString::boolValue(c.text), c.expected);
    }
}

// Only decimal forms are read, so "inf", "nan" and hex give 0. "0x10" stops at 'x' after reading
// 0. Out-of-range values go to plus or minus infinity or to 0, and a huge exponent does not wrap
// around. The last row reads 1e-43 and then multiplies by 1e43, giving exactly 1. This only works
// if digits and exponent are combined before the range is judged.
TEST(NSString, FloatValueReadsTheLeadingDecimalNumber)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        char const* name;
        char const* text;
        float expected;
    } const cases[] = {
        { "trailing text ignored", "2.5x", 2.5f },
        { "exponent", "1e3", 1000.0f },
        { "negative", "-3", -3.0f },
        { "not a number", "abc", 0.0f },
        { "leading blank", " 30", 30.0f },
        { "plus sign", "+7.25", 7.25f },
        { "fraction only", ".5", 0.5f },
        { "trailing point", "5.", 5.0f },
        { "signed exponent", "25e-1", 2.5f },
        { "exponent without digits", "3e", 3.0f },
        { "exponent sign without digits", "3e+", 3.0f },
        { "point only", ".", 0.0f },
        { "sign only", "-", 0.0f },
        { "empty", "", 0.0f },
        { "inf is no decimal number", "inf", 0.0f },
        { "nan is no decimal number", "nan", 0.0f },
        { "hexadecimal stops at x", "0x10", 0.0f },
        { "too large", "1e50", inf },
        { "too large, negative", "-1e50", -inf },
        { "huge exponent", "1e99999999999999999999", inf },
        { "too small", "1e-50", 0.0f },
        { "huge negative exponent", "7e-99999999999999999999", 0.0f },
        { "zero with huge exponent", "0e99999999999999999999", 0.0f },
        { "long digit run", "000000000000000000000000000000000000000012.5", 12.5f },
        { "many digits beyond the range", "123456789012345678901234567890123456789012345", inf },
        { "fraction that scales into range", "0.0000000000000000000000000000000000000000001e43", 1.0f },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact float equality works here because every expected value, infinity included, is
        // exactly representable.
        EXPECT_EQ(NSString::floatValue(c.text), c.expected);
    }
}

TEST(NSString, LowercaseStringChangesAsciiLettersOnly)
{
    EXPECT_EQ(NSString::lowercaseString("AutoHideSplashScreen"), "autohidesplashscreen");
    // Only A to Z change. The two non-ASCII bytes at the end pass through unchanged.
    EXPECT_EQ(NSString::lowercaseString("A-Z_09 \xC3\x84"), "a-z_09 \xC3\x84");
}

TEST(NSString, StringByAppendingString)
{
    EXPECT_EQ(NSString::stringByAppendingString("event", "Pad"), "eventPad");
    EXPECT_EQ(NSString::stringByAppendingString("", ""), "");
}

// Only the final dot of the last path name counts. A name that starts with a dot keeps it. A
// trailing slash is dropped first, so "scratch.bundle/" becomes "scratch", while "/" stays as it
// is.
TEST(NSString, StringByDeletingPathExtensionTouchesTheLastNameOnly)
{
    struct Case {
        char const* name;
        char const* text;
        char const* expected;
    } const cases[] = {
        { "plain name", "Splash.png", "Splash" },
        { "no extension", "LaunchImage", "LaunchImage" },
        { "last extension only", "archive.tar.gz", "archive.tar" },
        { "in a folder", "images/Splash.png", "images/Splash" },
        { "dot in a folder name", "a/b.c/d", "a/b.c/d" },
        { "leading dot keeps its dot", ".png", ".png" },
        { "leading dot in a folder", "images/.hidden", "images/.hidden" },
        { "double dot", "scratch..tiff", "scratch." },
        { "trailing slash", "scratch.bundle/", "scratch" },
        { "root", "/", "/" },
        { "empty", "", "" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSString::stringByDeletingPathExtension(c.text), c.expected);
    }
}

// Digit runs are compared by value, leading zeros are ignored, and runs may be longer than any
// integer type. Other characters compare one by one. When one string runs out first while the two
// are equal so far, it sorts first: "7" comes before "7.0".
TEST(NSString, NumericCompareOrdersDigitRunsByValue)
{
    struct Case {
        char const* name;
        char const* text;
        char const* other;
        NSComparisonResult expected;
    } const cases[] = {
        { "6.1.3 before 7.0", "6.1.3", "7.0", NSOrderedAscending },
        { "6.1 before 7.0", "6.1", "7.0", NSOrderedAscending },
        { "7.0 equals 7.0", "7.0", "7.0", NSOrderedSame },
        { "7.0.4 after 7.0", "7.0.4", "7.0", NSOrderedDescending },
        { "7.1 after 7.0", "7.1", "7.0", NSOrderedDescending },
        { "10.0 after 7.0", "10.0", "7.0", NSOrderedDescending },
        { "7 before 7.0", "7", "7.0", NSOrderedAscending },
        { "leading zeros count for nothing", "007.0", "7.0", NSOrderedSame },
        { "runs longer than any integer", "99999999999999999999999999.1", "99999999999999999999999998.9", NSOrderedDescending },
        { "long run against a short one", "100000000000000000000000000", "9", NSOrderedDescending },
        { "letters compare by character", "7.0b", "7.0a", NSOrderedDescending },
        { "empty before anything", "", "7.0", NSOrderedAscending },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSString::compare(c.text, c.other, NSNumericSearch), c.expected);
    }
}

TEST(NSString, CompareWithoutNumericSearchIsCharacterByCharacter)
{
    // Without NSNumericSearch, '1' (0x31) is below '7' (0x37), so "10.0" sorts first.
    EXPECT_EQ(NSString::compare("10.0", "7.0", 0), NSOrderedAscending);
    EXPECT_EQ(NSString::compare("Abc", "abc", 0), NSOrderedAscending);
    EXPECT_EQ(NSString::compare("Abc", "abc", NSCaseInsensitiveSearch), NSOrderedSame);
    // 0xC3 is 195 and 'z' is 122, so the first string sorts after only if bytes are read as
    // unsigned.
    EXPECT_EQ(NSString::compare("\xC3\x84", "z", 0), NSOrderedDescending) << "bytes compare unsigned";
}

// Accepted text yields a URL whose scheme is lower-cased, or empty for a relative reference.
// Spaces, malformed percent escapes, non-ASCII bytes, empty text and a port with non-digits yield
// null.
TEST(NSURL, URLWithStringAcceptsUriReferencesOnly)
{
    struct Case {
        char const* name;
        char const* text;
        char const* scheme; // nullptr: no URL
    } const cases[] = {
        { "web address", "http://example.com/a?b=c#d", "http" },
        { "scheme lower-cased", "HTTPS://Example.com/", "https" },
        { "application scheme", "weixin://", "weixin" },
        { "mail", "mailto:someone@example.com", "mailto" },
        { "valid escape", "http://example.com/a%20b", "http" },
        { "relative reference", "page.html", "" },
        { "fragment only", "#top", "" },
        { "space", "http://example.com/a b", nullptr },
        { "bad escape", "http://example.com/%zz", nullptr },
        { "short escape", "http://example.com/%4", nullptr },
        { "non-ASCII", "http://example.com/\xC3\xA4", nullptr },
        { "empty", "", nullptr },
        { "bad port", "http://example.com:80x/", nullptr },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<NSURL> const url = NSURL::URLWithString(c.text);
        if (c.scheme == nullptr) {
            EXPECT_EQ(url, nullptr);
            continue;
        }
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(url->scheme(), c.scheme);
        // The scheme is lower-cased, but absoluteString still returns the text exactly as passed
        // in, upper case included.
        EXPECT_EQ(url->absoluteString(), c.text) << "the text is kept as given";
    }
}

TEST(NSURL, EmbeddedNulIsNoUrl)
{
    // The length argument keeps the NUL and the 'b' after it. A plain C-string constructor would
    // stop at the NUL.
    std::string const text("http://a\0b", 10);
    EXPECT_EQ(NSURL::URLWithString(text), nullptr);
}

} // namespace
