#pragma once

#include "platform/container/PWKConfig.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the container's configuration file. The container reads it once when
// its view controller is made; the simulator checks it before a run. Main thread.
//
// The file is XML with one root element and three kinds of children, each
// empty (no text, no child elements), in any order:
//
//   <container>
//     <content src="index.html"/>                 the start page; at most once;
//                                                 src required and not empty
//     <preference name="FadeSplashScreen" value="true"/>
//                                                 a setting; name required and not
//                                                 empty, value required (may be
//                                                 empty); a name only once, in any
//                                                 letter case
//     <plugin service="SplashScreen" class="PWKSplashScreen" onload="true"/>
//                                                 a plug-in; service and class
//                                                 required and not empty; onload
//                                                 "true" or "false" (default false);
//                                                 a service only once
//   </container>
//
// Comments, processing instructions and an XML declaration may appear anywhere;
// whitespace between elements is ignored. Anything else (an unknown element or
// attribute, text, a missing attribute...) is an error. Every error found is
// reported as "FILE:LINE: message" with the 1-based line of the element; a file
// that is not XML gives one error at the place the XML breaks. Preferences are
// stored under the lower-cased name, with the value exactly as written.
struct PWKConfigParser {
    struct Result {
        // The configuration read; the defaults whenever there is an error.
        PWKConfig config;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    // `fileName` only names the text in error messages.
    static Result parse(std::string_view text, std::string_view fileName);
    // Reads the file at `path`; one error "PATH: cannot read the file" when it cannot be read.
    static Result parseFile(std::string const& path);
};
