/*
 * Point, size and rectangle value types, zero by default, with memberwise equality and constexpr
 * makers.
 */
#pragma once

// Core Graphics geometry. The coordinate type is double precision, as on 64-bit devices.
using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
    // Equality compares doubles exactly, so a computed 0.1 + 0.2 is not equal to 0.3.
    friend bool operator==(CGPoint const&, CGPoint const&) = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
    friend bool operator==(CGSize const&, CGSize const&) = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    friend bool operator==(CGRect const&, CGRect const&) = default;
};

inline constexpr CGRect CGRectZero {};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) { return { x, y }; }
constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) { return { width, height }; }
// The origin comes first, then the size: CGRectMake(1, 2, 3, 4) has origin (1, 2), width 3 and
// height 4.
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) { return { { x, y }, { width, height } }; }
