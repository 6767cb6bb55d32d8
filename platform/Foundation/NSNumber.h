#pragma once

#include "platform/Foundation/NSObject.h"

#include <cmath>
#include <limits>
#include <memory>

// A number object, made from a Boolean or an integer; reads back as a Boolean or an integer.
class NSNumber final : public NSObject {
public:
    static std::shared_ptr<NSNumber> numberWithBool(bool value) { return std::make_shared<NSNumber>(value ? 1.0 : 0.0); }
    static std::shared_ptr<NSNumber> numberWithInteger(long value) { return std::make_shared<NSNumber>(static_cast<double>(value)); }

    explicit NSNumber(double value)
        : value_(value)
    {
    }

    bool boolValue() const { return value_ != 0; }
    // Integer readings truncate toward zero and saturate at the type's limits (NaN reads 0).
    long integerValue() const { return saturate<long>(value_); }
    int intValue() const { return saturate<int>(value_); }

private:
    template <typename Integer>
    static Integer saturate(double value)
    {
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<double>(std::numeric_limits<Integer>::min()))
            return std::numeric_limits<Integer>::min();
        if (value >= static_cast<double>(std::numeric_limits<Integer>::max()))
            return std::numeric_limits<Integer>::max();
        return static_cast<Integer>(value);
    }

    double value_;
};
