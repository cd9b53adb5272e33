#pragma once

// The selection-tools menu the proposal card shows for selected sentences.
// This build has no selection tools yet: the menu notes each time it is
// built (tests read them), shows a placeholder named after it and logs that
// the tools are not available.

#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "Scribora/selection-tools/ToolDefinition.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

struct CoreToolsMenu {
    platform::foundation::Logger log;
    std::optional<int> selectedItemID;
    std::shared_ptr<AIToolCardState> aiToolCardState;
    std::vector<ToolDefinition> aiTools;
    std::optional<ToolDefinition> grammarFixTool;
    std::function<bool(const std::string& url)> openURL;
    double menuMaxWidth = 220;

    CoreToolsMenu(platform::foundation::Logger log, std::optional<int> selectedItemID,
                  std::shared_ptr<AIToolCardState> aiToolCardState, std::vector<ToolDefinition> aiTools,
                  std::optional<ToolDefinition> grammarFixTool, std::function<bool(const std::string&)> openURL,
                  double menuMaxWidth);

    platform::ui::View body() const;

    // The `menuMaxWidth` of every menu built so far.
    static std::vector<double>& builtMenus();
};

}  // namespace Scribora
