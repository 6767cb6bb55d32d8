#pragma once

#include "platform/Foundation/NSObject.h"

#include <string>
#include <utility>

// An error object, as the SDKs hand them to their delegates (the splash-ad
// component's failure callback). It carries one human-readable text; its
// description, which a delegate writes to the log, is that text alone.
// Made and read on the main thread.
class NSError : public NSObject {
public:
    explicit NSError(std::string description)
        : description_(std::move(description))
    {
    }

    // What `%@` prints for the error.
    std::string description() const { return description_; }

private:
    std::string description_;
};
