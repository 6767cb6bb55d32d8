/*
 * Tests the three steps that choose a launch image name. classifyDevice turns an optional idiom,
 * the screen bounds and the scale into CurrentDevice flags. currentOrientation picks between the
 * status bar orientation and the device orientation. launchImageName builds the name from an
 * optional launch-image file, the supported-orientation mask, an orientation and the device. Each
 * test walks a table of rows, and SCOPED_TRACE names the failing row. The last test chains
 * classifyDevice into launchImageName.
 */
#include "Plugins/LaunchImageChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

// Lets gtest print the flags of a CurrentDevice when an EXPECT_EQ on two devices fails, so a
// failing row shows which flag differs.
static void PrintTo(CurrentDevice const& d, std::ostream* out)
{
    *out << "{phone=" << d.phone << " pad=" << d.pad << " 480=" << d.screen480 << " 568=" << d.screen568
         << " 667=" << d.screen667 << " 736=" << d.screen736 << " retina=" << d.retina << "}";
}

namespace {

using LaunchImageChoice::classifyDevice;
using LaunchImageChoice::currentOrientation;
using LaunchImageChoice::launchImageName;

// Mask bits as these tables use them: 2 is portrait, 4 is upside down, and 8 and 16 are the two
// landscape sides. A mask of 0 stands for having no delegate to ask.
constexpr unsigned long portraitOnly = 2;
constexpr unsigned long upsideDownOnly = 4;
constexpr unsigned long landscapeOnly = 8 | 16;
constexpr unsigned long everyOrientation = 2 | 4 | 8 | 16;

// The name-table devices set the idiom and at most one screen flag, and leave retina false.
CurrentDevice phone480() { return { .phone = true, .screen480 = true }; }
CurrentDevice phone568() { return { .phone = true, .screen568 = true }; }
CurrentDevice phone667() { return { .phone = true, .screen667 = true }; }
CurrentDevice phone736() { return { .phone = true, .screen736 = true }; }
// A phone with no screen flag, as classifyDevice gives for an 812-point screen.
CurrentDevice otherPhone() { return { .phone = true }; }
// Sets pad alone, so it carries neither a screen flag nor retina.
CurrentDevice pad() { return { .pad = true }; }

TEST(LaunchImageChoice, ClassifiesTheDevice)
{
    // Used to check that bounds that are not finite never yield a screen flag, while the idiom and
    // the scale still set phone and retina.
    constexpr CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
    // The rows pin these rules. The screen size is truncated before it is matched (568.9 gives
    // screen568, 567.9 gives none), and either orientation of the bounds counts. Only a scale of
    // exactly 2 is retina, so neither 3 nor 2.0000001 is. A tablet never gets a screen flag. Idiom
    // 2 or -1 sets neither phone nor pad. No idiom answer counts as a phone. NaN, infinite,
    // negative bounds and bounds past 32 bits set no screen flag.
    struct Case {
        char const* name;
        std::optional<long> idiom;
        CGSize bounds;
        CGFloat scale;
        CurrentDevice expected;
    } const cases[] = {
        { "480-point phone", 0, { 320, 480 }, 2.0, { .phone = true, .screen480 = true, .retina = true } },
        { "568-point phone in portrait", 0, { 320, 568 }, 2.0, { .phone = true, .screen568 = true, .retina = true } },
        { "568-point phone in landscape", 0, { 568, 320 }, 2.0, { .phone = true, .screen568 = true, .retina = true } },
        { "667-point phone", 0, { 375, 667 }, 2.0, { .phone = true, .screen667 = true, .retina = true } },
        { "736-point phone at scale 3 is no retina", 0, { 414, 736 }, 3.0, { .phone = true, .screen736 = true } },
        { "568.9 truncates to 568", 0, { 320, 568.9 }, 2.0, { .phone = true, .screen568 = true, .retina = true } },
        { "567.9 truncates to 567", 0, { 320, 567.9 }, 2.0, { .phone = true, .retina = true } },
        { "812-point phone has no screen flag", 0, { 375, 812 }, 3.0, { .phone = true } },
        { "square screen", 0, { 480, 480 }, 1.0, { .phone = true, .screen480 = true } },
        { "no idiom answer counts as a phone", std::nullopt, { 320, 480 }, 1.0, { .phone = true, .screen480 = true } },
        { "tablet", 1, { 768, 1024 }, 2.0, { .pad = true, .retina = true } },
        { "tablet of a phone's size gets no screen flag", 1, { 320, 568 }, 1.0, { .pad = true } },
        { "other idiom gets retina only", 2, { 320, 568 }, 2.0, { .retina = true } },
        { "negative idiom", -1, { 320, 568 }, 1.0, {} },
        { "scale near 2 is not 2", 0, { 320, 480 }, 2.0000001, { .phone = true, .screen480 = true } },
        { "bounds not a number", 0, { nan, nan }, 2.0, { .phone = true, .retina = true } },
        { "height not a number", 0, { 320, nan }, 2.0, { .phone = true, .retina = true } },
        { "height not a number, width 568", 0, { 568, nan }, 2.0, { .phone = true, .retina = true } },
        { "width not a number, height 568", 0, { nan, 568 }, 2.0, { .phone = true, .retina = true } },
        { "width not a number, height 480 on a device without an idiom", std::nullopt, { nan, 480 }, 1.0, { .phone = true } },
        { "infinite bounds", 0, { inf, 320 }, 2.0, { .phone = true, .retina = true } },
        { "beyond a 32-bit integer", 0, { 320, 4294967296.0 + 568 }, 2.0, { .phone = true, .retina = true } },
        { "negative bounds", 0, { -568, -320 }, 2.0, { .phone = true, .retina = true } },
    };
    for (Case const& c : cases) {
        // Adds the row's name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyDevice(c.idiom, c.bounds, c.scale), c.expected);
    }
}

TEST(LaunchImageChoice, UprightDevicePositionsWinOverTheStatusBar)
{
    // The device orientation wins only when it is 1 to 4 (portrait, upside down, the two
    // landscapes). Face up (5), face down (6), undetermined (0), 7 and negative values all fall
    // back to the status bar value.
    struct Case {
        char const* name;
        long statusBar;
        long device;
        long expected;
    } const cases[] = {
        { "device portrait", 3, 1, 1 },
        { "device upside down", 1, 2, 2 },
        { "device landscape left whatever the status bar", 1, 3, 3 },
        { "device landscape right", 1, 4, 4 },
        { "face up follows the status bar", 4, 5, 4 },
        { "face down follows the status bar", 3, 6, 3 },
        { "undetermined follows the status bar", 2, 0, 2 },
        { "unknown value follows the status bar", 1, 7, 1 },
        { "negative value follows the status bar", 4, -3, 4 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(currentOrientation(c.statusBar, c.device), c.expected);
    }
}

// Every row of the names by device, mask and orientation, for the base
// "LaunchImage" and for another base.
TEST(LaunchImageChoice, NamesByDeviceMaskAndOrientation)
{
    // Each row is checked against two bases. The "-700" and "-800" parts appear only for
    // "LaunchImage", and so does the doubled "Portrait-Landscape". For example, a 736 phone with a
    // landscape mask held in portrait gives "LaunchImage-800-Portrait-Landscape-736h" but
    // "Splash-Landscape-736h". The 480, 568 and 667 rows ignore the mask and the orientation. On a
    // 736 phone, an orientation that is neither portrait nor landscape, or a mask of 0, leaves no
    // orientation part. On a pad the same cases give "Portrait".
    struct Case {
        char const* name;
        CurrentDevice device;
        unsigned long mask;
        long orientation;
        char const* launchImage;
        char const* other;
    } const cases[] = {
        { "480, any", phone480(), everyOrientation, 3, "LaunchImage-700", "Splash" },
        { "568, any", phone568(), landscapeOnly, 1, "LaunchImage-700-568h", "Splash-568h" },
        { "667, any", phone667(), portraitOnly, 4, "LaunchImage-800-667h", "Splash-667h" },
        { "736, portrait mask, portrait", phone736(), portraitOnly, 1, "LaunchImage-800-Portrait-736h", "Splash-736h" },
        { "736, upside-down mask, upside down", phone736(), upsideDownOnly, 2, "LaunchImage-800-Portrait-736h", "Splash-736h" },
        { "736, portrait mask, landscape", phone736(), portraitOnly, 3, "LaunchImage-800-736h", "Splash-736h" },
        { "736, portrait mask, face up", phone736(), portraitOnly, 5, "LaunchImage-800-736h", "Splash-736h" },
        { "736, landscape mask, portrait", phone736(), landscapeOnly, 1, "LaunchImage-800-Portrait-Landscape-736h",
            "Splash-Landscape-736h" },
        { "736, landscape mask, landscape", phone736(), landscapeOnly, 4, "LaunchImage-800-Landscape-736h", "Splash-Landscape-736h" },
        { "736, landscape right only, undetermined", phone736(), 8, 0, "LaunchImage-800-Landscape-736h", "Splash-Landscape-736h" },
        { "736, mixed, upside down", phone736(), everyOrientation, 2, "LaunchImage-800-Portrait-736h", "Splash-736h" },
        { "736, mixed, landscape right", phone736(), everyOrientation, 3, "LaunchImage-800-Landscape-736h", "Splash-Landscape-736h" },
        { "736, mixed, undetermined", phone736(), everyOrientation, 0, "LaunchImage-800-736h", "Splash-736h" },
        { "736, mixed, negative", phone736(), 2 | 16, -1, "LaunchImage-800-736h", "Splash-736h" },
        { "pad, landscape mask", pad(), landscapeOnly, 1, "LaunchImage-700-Landscape", "Splash-Landscape" },
        { "pad, portrait mask while held in landscape", pad(), portraitOnly, 3, "LaunchImage-700-Portrait", "Splash-Portrait" },
        { "pad, mixed, landscape left", pad(), everyOrientation, 4, "LaunchImage-700-Landscape", "Splash-Landscape" },
        { "pad, mixed, portrait", pad(), everyOrientation, 1, "LaunchImage-700-Portrait", "Splash-Portrait" },
        { "pad, mixed, undetermined", pad(), everyOrientation, 0, "LaunchImage-700-Portrait", "Splash-Portrait" },
        { "pad, no delegate", pad(), 0, 3, "LaunchImage-700-Portrait", "Splash-Portrait" },
        { "736, no delegate", phone736(), 0, 3, "LaunchImage-800-736h", "Splash-736h" },
        { "812-point phone", otherPhone(), everyOrientation, 1, "LaunchImage", "Splash" },
        { "other idiom", CurrentDevice { .retina = true }, everyOrientation, 3, "LaunchImage", "Splash" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The ".png" of the file is dropped before the suffixes are added, for both bases.
        EXPECT_EQ(launchImageName("LaunchImage.png", c.mask, c.orientation, c.device), c.launchImage);
        EXPECT_EQ(launchImageName("Splash.png", c.mask, c.orientation, c.device), c.other);
    }
}

TEST(LaunchImageChoice, BaseNameComesFromTheLaunchImageFile)
{
    // With no file (nullopt) the base is "Default". The "-800" infix for 667 is added to the bare
    // "LaunchImage" as well, but not to "launchimage" or to "images/LaunchImage". An empty file
    // name leaves only the suffix, "-568h". The orientation is fixed at 1.
    struct Case {
        char const* name;
        std::optional<std::string> file;
        CurrentDevice device;
        unsigned long mask;
        char const* expected;
    } const cases[] = {
        { "no key, 568-point phone", std::nullopt, phone568(), everyOrientation, "Default-568h" },
        { "no key, tablet supporting portrait only", std::nullopt, pad(), portraitOnly, "Default-Portrait" },
        { "no key, 480-point phone", std::nullopt, phone480(), portraitOnly, "Default" },
        { "without extension", "LaunchImage", phone667(), portraitOnly, "LaunchImage-800-667h" },
        { "letter case counts", "launchimage.png", phone568(), portraitOnly, "launchimage-568h" },
        { "in a folder is another base", "images/LaunchImage.png", phone568(), portraitOnly, "images/LaunchImage-568h" },
        { "empty value", "", phone568(), portraitOnly, "-568h" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launchImageName(c.file, c.mask, 1, c.device), c.expected);
    }
}

TEST(LaunchImageChoice, ClassifiedDevicesGetTheirNames)
{
    // The two functions together, as the plug-in runs them.
    EXPECT_EQ(launchImageName("LaunchImage.png", portraitOnly, 1, classifyDevice(0, { 320, 480 }, 2)), "LaunchImage-700");
    // A 667 phone yields "LaunchImage-800-667h" even though the scale of 2 also sets retina.
    EXPECT_EQ(launchImageName("LaunchImage.png", portraitOnly, 1, classifyDevice(0, { 375, 667 }, 2)), "LaunchImage-800-667h");
    // Landscape bounds of 568 × 320 with no idiom answer still classify as a 568 phone, so the
    // name gets "-568h".
    EXPECT_EQ(launchImageName(std::nullopt, portraitOnly, 1, classifyDevice(std::nullopt, { 568, 320 }, 2)), "Default-568h");
    // An 812-point phone gets no screen flag, so the plain base "Default" is used.
    EXPECT_EQ(launchImageName(std::nullopt, portraitOnly, 1, classifyDevice(0, { 375, 812 }, 3)), "Default");
    // Idiom 1 makes a pad, and a landscape-only mask gives "Default-Landscape" even in portrait
    // orientation 1.
    EXPECT_EQ(launchImageName(std::nullopt, landscapeOnly, 1, classifyDevice(1, { 1024, 1366 }, 2)), "Default-Landscape");
}

} // namespace
