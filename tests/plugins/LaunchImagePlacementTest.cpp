/*
 * Tests LaunchImagePlacement, which turns an image size, a screen size, an orientation and a
 * device into the transform and frame of the launch image view. The late inputs (status bar
 * height, system version string, view bounds) are passed as callbacks. The Platform helper records
 * which callbacks ran and in what order, so each row checks both the result and that only the
 * needed inputs were read. An image the size of the (possibly turned) screen reads the status bar
 * and then the version, and it moves up by the bar on versions before 7.0. Other images read only
 * the view bounds and scale to fill them, and an empty image reads nothing.
 */
#include "Plugins/LaunchImagePlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

CurrentDevice phone480() { return { .phone = true, .screen480 = true, .retina = true }; }
CurrentDevice phone568() { return { .phone = true, .screen568 = true, .retina = true }; }
// Carries no retina flag, as classifyDevice gives for a scale of 3.
CurrentDevice phone736() { return { .phone = true, .screen736 = true }; }
CurrentDevice pad() { return { .pad = true, .retina = true }; }

// The expected transform: identity, or a rotation by π/2.
enum class Turn { identity, quarter };

// The late inputs as the plug-in would gather them, with a record of which were
// read and in what order.
struct Platform {
    CGFloat statusBarHeight = 20;
    char const* systemVersion = "7.1";
    CGSize viewBounds {};
    // Each callback appends its name followed by a space, which is why the expected strings end in
    // a space.
    std::string reads;

    // The lambdas capture the Platform by reference, so each read both sees the row's values and
    // is logged in the order the placement makes it.
    LaunchImagePlacement place(CGSize image, CGSize screen, long orientation, CurrentDevice const& device)
    {
        return LaunchImagePlacement::place(
            image, screen, orientation, device,
            [&] {
                reads += "statusBar ";
                return statusBarHeight;
            },
            [&] {
                reads += "version ";
                return std::string(systemVersion);
            },
            [&] {
                reads += "view ";
                return viewBounds;
            });
    }
};

// Every comparison is exact: the expected frames are worked out with the same
// operations in the same precision.
void expectPlacement(LaunchImagePlacement const& placement, Turn turn, CGRect frame)
{
    // The rotation is built in the same precision the placement uses, so an exact comparison
    // holds.
    CGAffineTransform const expected
        = turn == Turn::quarter ? CGAffineTransformMakeRotation(std::numbers::pi_v<CGFloat> / 2) : CGAffineTransformIdentity;
    EXPECT_EQ(placement.transform(), expected);
    EXPECT_EQ(placement.frame(), frame);
    CGRect const& f = placement.frame();
    EXPECT_TRUE(std::isfinite(f.origin.x) && std::isfinite(f.origin.y) && std::isfinite(f.size.width) && std::isfinite(f.size.height))
        << "a frame that is not finite is never set";
}

// The frame at the origin of a (possibly turned) image of `size` scaled by `scale`.
constexpr CGRect scaled(CGSize size, CGFloat scale) { return { { 0, 0 }, { size.width * scale, size.height * scale } }; }

TEST(LaunchImagePlacement, WorkedPlacements)
{
    constexpr char const* later = "7.1";
    constexpr char const* earlier = "6.1";
    // View bounds for rows where the view must not be read. The reads column then shows that "view
    // " is absent.
    constexpr CGSize notRead { -1, -1 };
    // Worked fills: a 320 × 480 image on a 568-high view scales by height, by 568 / 480, to about
    // 378.7 × 568. After a quarter turn, the same image becomes 480 × 320 on a 568 × 320 view and
    // scales by width, by 568 / 480. A 0 × 0 view gives a scale of 0 and an empty frame. A zero,
    // subnormal or overflowing scale falls back to the view bounds unscaled, for example 320 ×
    // 548.
    struct Case {
        char const* name;
        CurrentDevice device;
        long orientation;
        CGSize image;
        CGSize screen;
        CGSize view;
        char const* version;
        CGFloat statusBar;
        Turn turn;
        CGRect frame;
        char const* reads;
    } const cases[] = {
        { "screen-sized, later", phone568(), 1, { 320, 568 }, { 320, 568 }, notRead, later, 20, Turn::identity, { { 0, 0 }, { 320, 568 } },
            "statusBar version " },
        { "screen-sized, 6.1 moves up by the bar", phone568(), 1, { 320, 568 }, { 320, 568 }, notRead, earlier, 20, Turn::identity,
            { { 0, -20 }, { 320, 568 } }, "statusBar version " },
        { "landscape right turns a quarter", phone568(), 3, { 320, 568 }, { 568, 320 }, notRead, later, 20, Turn::quarter,
            { { 0, 0 }, { 568, 320 } }, "statusBar version " },
        { "landscape left turns the same way", phone568(), 4, { 320, 568 }, { 568, 320 }, notRead, later, 20, Turn::quarter,
            { { 0, 0 }, { 568, 320 } }, "statusBar version " },
        { "short image fills by height", phone568(), 1, { 320, 480 }, { 320, 568 }, { 320, 568 }, later, 20, Turn::identity,
            scaled({ 320, 480 }, 568.0 / 480), "view " },
        { "tall image fills by width", phone480(), 1, { 320, 568 }, { 320, 480 }, { 320, 480 }, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "view " },
        { "equal ratios go by height", phone568(), 1, { 640, 1136 }, { 320, 568 }, { 320, 568 }, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "view " },
        { "turned image fills by width", phone568(), 4, { 320, 480 }, { 568, 320 }, { 568, 320 }, later, 20, Turn::quarter,
            scaled({ 480, 320 }, 568.0 / 480), "view " },
        { "tablet never turns", pad(), 3, { 1024, 768 }, { 1024, 768 }, notRead, later, 20, Turn::identity,
            { { 0, 0 }, { 1024, 768 } }, "statusBar version " },
        { "736-point phone never turns", phone736(), 3, { 736, 414 }, { 736, 414 }, notRead, later, 20, Turn::identity,
            { { 0, 0 }, { 736, 414 } }, "statusBar version " },
        { "empty view has no ratio, by height, scale 0", phone568(), 1, { 320, 480 }, { 320, 568 }, { 0, 0 }, later, 20,
            Turn::identity, { { 0, 0 }, { 0, 0 } }, "view " },
        { "no image", phone568(), 1, { 0, 0 }, { 320, 568 }, notRead, later, 20, Turn::identity, { { 0, 0 }, { 0, 0 } }, "" },
        { "no image in landscape keeps the turn", phone568(), 3, { 0, 0 }, { 568, 320 }, notRead, later, 20, Turn::quarter,
            { { 0, 0 }, { 0, 0 } }, "" },
        { "no status bar, before 7.0", phone568(), 1, { 320, 568 }, { 320, 568 }, notRead, earlier, 0, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "statusBar version " },
        { "view smaller than the screen is still screen-sized", phone568(), 1, { 320, 568 }, { 320, 568 }, { 320, 548 }, earlier, 20,
            Turn::identity, { { 0, -20 }, { 320, 568 } }, "statusBar version " },
        { "one point narrower than the screen", phone568(), 1, { 319, 568 }, { 320, 568 }, { 320, 568 }, earlier, 20,
            Turn::identity, scaled({ 319, 568 }, 320.0 / 319), "view " },
        { "one point shorter than the screen", phone568(), 1, { 320, 567 }, { 320, 568 }, { 320, 568 }, earlier, 20,
            Turn::identity, scaled({ 320, 567 }, 568.0 / 567), "view " },
        { "turned one point off", phone568(), 3, { 320, 567 }, { 568, 320 }, { 568, 320 }, earlier, 20, Turn::quarter,
            scaled({ 567, 320 }, 568.0 / 567), "view " },
        { "upside down is not turned", phone568(), 2, { 320, 568 }, { 320, 568 }, notRead, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "statusBar version " },
        { "undetermined orientation is not turned", phone568(), 0, { 320, 568 }, { 320, 568 }, notRead, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "statusBar version " },
        // No finite scale (or scaled size): the image view takes the view's bounds, unscaled.
        { "image of zero height", phone568(), 1, { 320, 0 }, { 320, 568 }, { 320, 568 }, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 568 } }, "view " },
        { "image of subnormal height", phone568(), 1, { 320, 1e-320 }, { 320, 568 }, { 320, 548 }, later, 20, Turn::identity,
            { { 0, 0 }, { 320, 548 } }, "view " },
        { "image of zero height after the turn", phone568(), 3, { 0, 320 }, { 568, 320 }, { 568, 320 }, later, 20, Turn::quarter,
            { { 0, 0 }, { 568, 320 } }, "view " },
        { "image of zero height over an empty view", phone568(), 1, { 320, 0 }, { 320, 568 }, { 0, 0 }, later, 20, Turn::identity,
            { { 0, 0 }, { 0, 0 } }, "view " },
        { "scaled height beyond the largest number", phone568(), 1, { 1e-300, 1e300 }, { 320, 568 }, { 320, 568 }, later, 20,
            Turn::identity, { { 0, 0 }, { 320, 568 } }, "view " },
        { "image of subnormal width, filled by width", phone568(), 1, { 1e-320, 568 }, { 320, 568 }, { 320, 548 }, later, 20,
            Turn::identity, { { 0, 0 }, { 320, 548 } }, "view " },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Platform per row keeps `reads` empty at the start. The fields go in the order
        // status bar, version, view, reads.
        Platform platform { c.statusBar, c.version, c.view, {} };
        expectPlacement(platform.place(c.image, c.screen, c.orientation, c.device), c.turn, c.frame);
        EXPECT_EQ(platform.reads, c.reads);
    }
}

// Versions that order before "7.0" component by component move the frame up by the 20-point bar.
// These include "7", the empty string, "6.0" and "6.1.3". "10.0" and "abc" order after it and
// leave y at 0.
TEST(LaunchImagePlacement, SystemVersionComparesNumerically)
{
    struct Case {
        char const* version;
        CGFloat y;
    } const cases[] = {
        { "6.1.3", -20 },
        { "6.0", -20 },
        { "7", -20 },  // a prefix of "7.0" orders before it
        { "", -20 },
        { "7.0", 0 },
        { "7.0.4", 0 },
        { "7.0.0.0", 0 },
        { "7.1", 0 },
        { "10.0", 0 },
        { "abc", 0 },  // letters order after digits
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        Platform platform { 20, c.version, {}, {} };
        expectPlacement(platform.place({ 320, 568 }, { 320, 568 }, 1, phone568()), Turn::identity, { { 0, c.y }, { 320, 568 } });
    }
}

TEST(LaunchImagePlacement, QuarterTurnIsARotationByHalfPi)
{
    // The four-argument constructor takes no late inputs. A 320 × 568 image turned a quarter
    // matches the 568 × 320 screen, so it is screen-sized and needs no view bounds.
    LaunchImagePlacement const placement({ 320, 568 }, { 568, 320 }, 3, phone568());
    // π/2 to the precision of the coordinate type, whose cosine is not exactly 0.
    CGFloat const cosine = std::cos(std::numbers::pi_v<CGFloat> / 2);
    EXPECT_EQ(placement.transform().a, cosine);
    // The sine terms compare exactly with 1 and -1.
    EXPECT_EQ(placement.transform().b, 1);
    EXPECT_EQ(placement.transform().c, -1);
    EXPECT_EQ(placement.transform().d, cosine);
    EXPECT_TRUE(placement.isScreenSized());
    EXPECT_FALSE(placement.needsViewBounds());
}

} // namespace
