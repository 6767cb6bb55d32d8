#pragma once

#include "platform/Foundation/NSObject.h"

#include <memory>
#include <string>
#include <string_view>

// A URL made from text. Making one from text that is no valid URL reference
// (RFC 3986) gives none. Parsing is done by an RFC 3986 parser; the text is
// kept as given.
class NSURL final : public NSObject {
public:
    // `[NSURL URLWithString:]` and `[[NSURL alloc] initWithString:]`: null when
    // the text is no valid URL reference.
    static std::shared_ptr<NSURL> URLWithString(std::string_view text);
    static std::shared_ptr<NSURL> initWithString(std::string_view text) { return URLWithString(text); }

    std::string const& absoluteString() const { return text_; }
    // The scheme in lower case; empty for a relative reference.
    std::string const& scheme() const { return scheme_; }

    NSURL(std::string text, std::string scheme)
        : text_(std::move(text))
        , scheme_(std::move(scheme))
    {
    }

private:
    std::string text_;
    std::string scheme_;
};
