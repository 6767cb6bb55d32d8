// The text-readings fuzz target compares Foundation's readings with readings
// written straight from their rules (tests/support/ReferenceReadings, tests/support/UriReferenceGrammar).
// These cases pin those references to values worked out by hand, so that an
// agreement found by the fuzzer means something.

#include "tests/support/ReferenceReadings.h"
#include "tests/support/UriReferenceGrammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ReferenceReadings, UriReferenceGrammar)
{
    struct Case {
        char const* text;
        bool valid;
        // Compared only for accepted texts.
        char const* scheme;
    } const cases[] = {
        { "https://example.com/welcome?from=demo#top", true, "https" },
        { "HTTP://X", true, "http" },
        { "ftp://ftp.is.co.za/rfc/rfc1808.txt", true, "ftp" },
        { "ldap://[2001:db8::7]/c=GB?objectClass?one", true, "ldap" },
        { "mailto:John.Doe@example.com", true, "mailto" },
        { "news:comp.infosystems.www.servers.unix", true, "news" },
        { "tel:+1-816-555-1212", true, "tel" },
        { "telnet://192.0.2.16:80/", true, "telnet" },
        { "urn:isbn:0451450523", true, "urn" },
        { "a:", true, "a" },
        { "//host:/p", true, "" },
        { "relative/path?q#f", true, "" },
        { "./a:b", true, "" },
        { "?#?", true, "" },
        { "http://[v1.fe:x]/", true, "http" },
        { "http://[::ffff:192.0.2.1]", true, "http" },
        { "http://[1:2:3:4:5:6:7::]", true, "http" },
        { "http://[::1:2:3:4:5:6:7]", true, "http" },
        { "http://[1:2:3:4:5:6:1.2.3.4]", true, "http" },
        { "", false, "" },
        { "a b", false, "" },
        { "1a:b", false, "" },
        { ":a", false, "" },
        { "a%2", false, "" },
        { "%zz", false, "" },
        { "http://a@b@c", false, "" },
        { "http://h:80:90", false, "" },
        { "http://[::1]x", false, "" },
        { "http://[1:2:3:4:5:6:7:8::]", false, "" },
        { "http://[::1:2:3:4:5:6:7:8]", false, "" },
        { "http://[1::2::3]", false, "" },
        { "http://[:::]", false, "" },
        { "http://[::01.2.3.4]", false, "" },
        { "http://[1.2.3.4::]", false, "" },
        { "http://[fe80::1%25en0]", false, "" },
        { "http://[v.x]", false, "" },
        { "http://x/a#b#c", false, "" },
    };
    for (Case const& c : cases) {
        // Names the text of a failing case in gtest's output.
        SCOPED_TRACE(c.text);
        auto const reading = UriReferenceGrammar::read(c.text);
        // A wrong acceptance ends the whole test here, so later cases are not checked.
        ASSERT_EQ(reading.has_value(), c.valid);
        if (reading) {
            EXPECT_EQ(reading->scheme, c.scheme);
        }
    }
}

// The cases show that leading spaces are skipped and trailing text ignored (`"  -1.5e3x"` →
// −1500), that hex and `"inf"` read as 0, and that an incomplete exponent reads the mantissa alone
// (`"3e+"` → 3). `"16777217"` lies exactly halfway between floats and rounds to the even 16777216.
TEST(ReferenceReadings, FloatValueRoundsOnceToSinglePrecision)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        char const* text;
        float expected;
    } const cases[] = {
        { "  -1.5e3x", -1500.0f },
        { "5.e1", 50.0f },
        { ".5", 0.5f },
        { ".", 0.0f },
        { "0x10", 0.0f },
        { "inf", 0.0f },
        { "3e+", 3.0f },
        { "3.4028235e38", std::numeric_limits<float>::max() },
        { "3.40282357e38", inf },  // past the midpoint to the next power of two
        { "1.4e-45", std::numeric_limits<float>::denorm_min() },
        { "7.1e-46", std::numeric_limits<float>::denorm_min() },  // over half the smallest step
        { "7e-46", 0.0f },
        { "16777217", 16777216.0f },  // halfway: to even
        { "16777219", 16777220.0f },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Exact float equality holds here because every expected value is a float constant.
        EXPECT_EQ(ReferenceReadings::floatValue(c.text), c.expected);
    }
    // −0 compares equal to 0, so its sign is checked separately.
    EXPECT_TRUE(std::signbit(ReferenceReadings::floatValue("-0")));
}

TEST(ReferenceReadings, BoolValueAndOrdering)
{
    // Leading whitespace, a sign and zeros are skipped before the deciding character, so
    // `"-00Yes"` reads true; `"000"` and `"+-1"` read false.
    EXPECT_TRUE(ReferenceReadings::boolValue(" \t-00Yes"));
    EXPECT_TRUE(ReferenceReadings::boolValue("9"));
    EXPECT_FALSE(ReferenceReadings::boolValue("+-1"));
    EXPECT_FALSE(ReferenceReadings::boolValue("000"));
    // A NUL at the start reads false even though a `t` follows it.
    EXPECT_FALSE(ReferenceReadings::boolValue(std::string_view("\0t", 2)));

    // With the third argument true, digit runs compare as numbers: 10 > 7 and `"007.0"` equals
    // `"7.0"`. With it false, `"10.0"` sorts before `"7.0"` by character.
    EXPECT_EQ(ReferenceReadings::compare("6.1.3", "7.0", true, false), -1);
    EXPECT_EQ(ReferenceReadings::compare("10.0", "7.0", true, false), 1);
    EXPECT_EQ(ReferenceReadings::compare("10.0", "7.0", false, false), -1);
    EXPECT_EQ(ReferenceReadings::compare("007.0", "7.0", true, false), 0);
    // With the fourth argument true, letter case is ignored, so `"B"` > `"a"`. Without it, `'B'`
    // sorts before `'a'`.
    EXPECT_EQ(ReferenceReadings::compare("7.0B", "7.0a", true, true), 1);
    EXPECT_EQ(ReferenceReadings::compare("7.0B", "7.0a", true, false), -1);
    // A shorter version that is a prefix of the other compares lower.
    EXPECT_EQ(ReferenceReadings::compare("7", "7.0", true, false), -1);
}

} // namespace
