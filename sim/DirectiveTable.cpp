#include "sim/DirectiveTable.h"

#include <array>

namespace sim {

namespace {

// clang-format off
constexpr std::array kRows {
    //            name                      setup        run
    DirectiveRow { "device",                Use::yes,    Use::no    },
    DirectiveRow { "config",                Use::yes,    Use::no    },
    DirectiveRow { "config-file",           Use::yes,    Use::no    },
    DirectiveRow { "image",                 Use::yes,    Use::no    },
    DirectiveRow { "info",                  Use::yes,    Use::no    },
    DirectiveRow { "scheme",                Use::yes,    Use::no    },
    DirectiveRow { "video zone",            Use::yes,    Use::no    },
    DirectiveRow { "video ready",           Use::yes,    Use::no    },
    DirectiveRow { "random",                Use::yes,    Use::no    },
    DirectiveRow { "launch-image-plugin",   Use::yes,    Use::no    },
    DirectiveRow { "device orientation",    Use::yes,    Use::yes   },
    DirectiveRow { "statusbar orientation", Use::yes,    Use::yes   },
    DirectiveRow { "statusbar height",      Use::yes,    Use::yes   },
    DirectiveRow { "launch",                Use::yes,    Use::no    },
    DirectiveRow { "advance",               Use::no,     Use::yes   },
    DirectiveRow { "settle",                Use::no,     Use::yes   },
    DirectiveRow { "page loaded",           Use::no,     Use::yes   },
    DirectiveRow { "page exec",             Use::no,     Use::yes   },
    DirectiveRow { "page bridge",           Use::no,     Use::yes   },
    DirectiveRow { "app open-url",          Use::no,     Use::yes   },
    DirectiveRow { "app memory-warning",    Use::no,     Use::yes   },
    DirectiveRow { "view resize",           Use::no,     Use::yes   },
    DirectiveRow { "view unload",           Use::no,     Use::yes   },
    DirectiveRow { "view load",             Use::no,     Use::yes   },
    DirectiveRow { "sdk splash",            Use::no,     Use::yes   },
    DirectiveRow { "sdk banner",            Use::no,     Use::yes   },
    DirectiveRow { "sdk interstitial",      Use::no,     Use::yes   },
    DirectiveRow { "sdk video",             Use::no,     Use::yes   },
    DirectiveRow { "transition interrupt",  Use::no,     Use::yes   },
    DirectiveRow { "state",                 Use::no,     Use::yes   },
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
