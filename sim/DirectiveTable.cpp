#include "sim/DirectiveTable.h"

#include <array>

namespace sim {

namespace {

// clang-format off
constexpr std::array kRows {
    //             name                     placement               parser
    DirectiveRow { "device",                Placement::setup,       parse::device               },
    DirectiveRow { "config",                Placement::setup,       parse::config               },
    DirectiveRow { "config-file",           Placement::setup,       parse::configFile           },
    DirectiveRow { "image",                 Placement::setup,       parse::image                },
    DirectiveRow { "info",                  Placement::setup,       parse::info                 },
    DirectiveRow { "scheme",                Placement::setup,       parse::scheme               },
    DirectiveRow { "video zone",            Placement::setup,       parse::videoZone            },
    DirectiveRow { "video ready",           Placement::setup,       parse::videoReady           },
    DirectiveRow { "random",                Placement::setup,       parse::random               },
    DirectiveRow { "launch-image-plugin",   Placement::setup,       parse::launchImagePlugin    },
    DirectiveRow { "device orientation",    Placement::setupOrRun,  parse::deviceOrientation    },
    DirectiveRow { "statusbar orientation", Placement::setupOrRun,  parse::statusBarOrientation },
    DirectiveRow { "statusbar height",      Placement::setupOrRun,  parse::statusBarHeight      },
    DirectiveRow { "launch",                Placement::setup,       parse::launch               },
    DirectiveRow { "advance",               Placement::run,         parse::advance              },
    DirectiveRow { "settle",                Placement::run,         parse::settle               },
    DirectiveRow { "page loaded",           Placement::run,         parse::pageLoaded           },
    DirectiveRow { "page exec",             Placement::run,         parse::pageExec             },
    DirectiveRow { "page bridge",           Placement::run,         parse::pageBridge           },
    DirectiveRow { "app open-url",          Placement::run,         parse::appOpenUrl           },
    DirectiveRow { "app memory-warning",    Placement::run,         parse::appMemoryWarning     },
    DirectiveRow { "view resize",           Placement::run,         parse::viewResize           },
    DirectiveRow { "view unload",           Placement::run,         parse::viewUnload           },
    DirectiveRow { "view load",             Placement::run,         parse::viewLoad             },
    DirectiveRow { "sdk splash",            Placement::run,         parse::sdkSplash            },
    DirectiveRow { "sdk banner",            Placement::run,         parse::sdkBanner            },
    DirectiveRow { "sdk interstitial",      Placement::run,         parse::sdkInterstitial      },
    DirectiveRow { "sdk video",             Placement::run,         parse::sdkVideo             },
    DirectiveRow { "transition interrupt",  Placement::run,         parse::transitionInterrupt  },
    DirectiveRow { "state",                 Placement::run,         parse::state                },
};
// clang-format on

} // namespace

std::span<DirectiveRow const> directiveTable()
{
    return kRows;
}

DirectiveRow const* findDirective(std::string_view name)
{
    for (DirectiveRow const& row : kRows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

} // namespace sim
