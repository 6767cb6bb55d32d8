/*
 * A 2-D affine transform whose defaults are the identity, plus a rotation by an angle in radians.
 */
#pragma once

#include "platform/CoreGraphics/CGGeometry.h"

#include <cmath>

// A 2-D affine transform: [a b 0; c d 0; tx ty 1].
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(CGAffineTransform const&, CGAffineTransform const&) = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity {};

inline CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    CGFloat const cosine = std::cos(angle);
    CGFloat const sine = std::sin(angle);
    // With x' = a·x + c·y + tx, an angle of π/2 maps the point (1, 0) to about (0, 1).
    return { cosine, sine, -sine, cosine, 0, 0 };
}
