#include "platform/Foundation/NSURL.h"

#include "platform/Foundation/NSString.h"

#include <uriparser/Uri.h>

// The whole text must be one URI reference (RFC 3986): a URI or a relative
// reference. Spaces, stray '%' signs, characters outside the URI alphabet and
// the empty text give no URL.
std::shared_ptr<NSURL> NSURL::URLWithString(std::string_view text)
{
    if (text.empty())
        return nullptr;
    UriUriA uri;
    char const* errorPos = nullptr;
    if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS)
        return nullptr; // the parser frees what it made on failure
    std::string scheme;
    if (uri.scheme.first != nullptr && uri.scheme.afterLast != nullptr)
        scheme = NSString::lowercaseString(std::string_view(uri.scheme.first, static_cast<std::size_t>(uri.scheme.afterLast - uri.scheme.first)));
    uriFreeUriMembersA(&uri);
    return std::make_shared<NSURL>(std::string(text), std::move(scheme));
}
