#pragma once

#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

// Whether the running system is version 16.0 or later, where a menu's own
// label is the visible row; earlier systems draw the row beneath an empty
// menu. Read at each build of a view, so a changed environment shows at once.
inline bool menusShowTheirLabel() {
    return platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({16, 0, 0});
}

}  // namespace Scribora
