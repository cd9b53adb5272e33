#pragma once

// The toolbox over the focused field's selection. This build has no selection
// tools yet: the controller notes each request to show the tools (tests read
// them) and logs that the toolbox is not available.

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/runtime/Task.hpp"

#include <optional>
#include <vector>

namespace Scribora {

class CoreToolsController {
public:
    // Created on first use and kept until the process ends.
    static CoreToolsController& shared();
    CoreToolsController(const CoreToolsController&) = delete;
    CoreToolsController& operator=(const CoreToolsController&) = delete;

    // Shows the tools for the sentences of `selectedRange`, or of the
    // current selection without one.
    platform::runtime::Task<void> showCoreToolsMenu(std::optional<platform::foundation::TextRange> selectedRange);

    const std::vector<std::optional<platform::foundation::TextRange>>& menuRequests() const { return menuRequests_; }
    void resetForTesting() { menuRequests_.clear(); }

private:
    CoreToolsController();
    platform::foundation::Logger log_;
    std::vector<std::optional<platform::foundation::TextRange>> menuRequests_;
};

}  // namespace Scribora
