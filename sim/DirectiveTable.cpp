/*
 * Holds every directive row in one compile-time array and offers two ways into it: the whole table
 * as a span, and one row looked up by its exact name. Both answer views or pointers into the same
 * static array, which lives for the whole program, so a row they hand out never dangles. The
 * parser reaches each directive's placement, repetition rule, token count and reading function
 * only through these two functions.
 */
#include "sim/DirectiveTable.h"

#include <array>

namespace sim {

namespace {

// clang-format off
constexpr std::size_t all = kEveryValue;
// Row order is the order `directiveTable` hands back and the order `findDirective` searches. In
// the tokens column, `all` makes every value a token; 1 (config, info, sdk splash) makes only the
// first value a token and takes the rest of the line as it stands; 0 (page exec, page bridge)
// checks no value as a token here. Only `config-file` and `launch` are marked `once`. A new row
// needs a distinct name, because lookup stops at the first match.
constexpr std::array kRows {
    //             name                     placement               occurrence         tokens  parser
    DirectiveRow { "device",                Placement::setup,       Occurrence::any,   all,    parse::device               },
    DirectiveRow { "config",                Placement::setup,       Occurrence::any,   1,      parse::config               },
    DirectiveRow { "config-file",           Placement::setup,       Occurrence::once,  all,    parse::configFile           },
    DirectiveRow { "image",                 Placement::setup,       Occurrence::any,   all,    parse::image                },
    DirectiveRow { "info",                  Placement::setup,       Occurrence::any,   1,      parse::info                 },
    DirectiveRow { "scheme",                Placement::setup,       Occurrence::any,   all,    parse::scheme               },
    DirectiveRow { "video zone",            Placement::setup,       Occurrence::any,   all,    parse::videoZone            },
    DirectiveRow { "video ready",           Placement::setup,       Occurrence::any,   all,    parse::videoReady           },
    DirectiveRow { "random",                Placement::setup,       Occurrence::any,   all,    parse::random               },
    DirectiveRow { "launch-image-plugin",   Placement::setup,       Occurrence::any,   all,    parse::launchImagePlugin    },
    DirectiveRow { "device orientation",    Placement::setupOrRun,  Occurrence::any,   all,    parse::deviceOrientation    },
    DirectiveRow { "statusbar orientation", Placement::setupOrRun,  Occurrence::any,   all,    parse::statusBarOrientation },
    DirectiveRow { "statusbar height",      Placement::setupOrRun,  Occurrence::any,   all,    parse::statusBarHeight      },
    DirectiveRow { "launch",                Placement::launch,      Occurrence::once,  all,    parse::launch               },
    DirectiveRow { "advance",               Placement::run,         Occurrence::any,   all,    parse::advance              },
    DirectiveRow { "settle",                Placement::run,         Occurrence::any,   all,    parse::settle               },
    DirectiveRow { "page loaded",           Placement::run,         Occurrence::any,   all,    parse::pageLoaded           },
    DirectiveRow { "page exec",             Placement::run,         Occurrence::any,   0,      parse::pageExec             },
    DirectiveRow { "page bridge",           Placement::run,         Occurrence::any,   0,      parse::pageBridge           },
    DirectiveRow { "app open-url",          Placement::run,         Occurrence::any,   all,    parse::appOpenUrl           },
    DirectiveRow { "app memory-warning",    Placement::run,         Occurrence::any,   all,    parse::appMemoryWarning     },
    DirectiveRow { "view resize",           Placement::run,         Occurrence::any,   all,    parse::viewResize           },
    DirectiveRow { "view unload",           Placement::run,         Occurrence::any,   all,    parse::viewUnload           },
    DirectiveRow { "view load",             Placement::run,         Occurrence::any,   all,    parse::viewLoad             },
    DirectiveRow { "sdk splash",            Placement::run,         Occurrence::any,   1,      parse::sdkSplash            },
    DirectiveRow { "sdk banner",            Placement::run,         Occurrence::any,   all,    parse::sdkBanner            },
    DirectiveRow { "sdk interstitial",      Placement::run,         Occurrence::any,   all,    parse::sdkInterstitial      },
    DirectiveRow { "sdk video",             Placement::run,         Occurrence::any,   all,    parse::sdkVideo             },
    DirectiveRow { "transition interrupt",  Placement::run,         Occurrence::any,   all,    parse::transitionInterrupt  },
    DirectiveRow { "state",                 Placement::run,         Occurrence::any,   all,    parse::state                },
};
// clang-format on

} // namespace

// A span over the static array, with no copy; its 30 rows come in the order written above.
std::span<DirectiveRow const> directiveTable()
{
    return kRows;
}

// Looks up the row for a directive name read from a line.
DirectiveRow const* findDirective(std::string_view name)
{
    // A linear scan of the 30 rows with an exact, case-sensitive comparison, so a two-word name
    // must be given with the single blank the row holds: "page exec" matches, "page  exec" does
    // not.
    for (DirectiveRow const& row : kRows) {
        if (row.name == name)
            return &row;
    }
    // An unknown name answers null, and the caller must check for it before using the row.
    return nullptr;
}

} // namespace sim
