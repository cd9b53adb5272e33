#include "Scribora/selection-tools/CoreToolsMenu.hpp"

namespace Scribora {

using namespace platform::ui;

CoreToolsMenu::CoreToolsMenu(platform::foundation::Logger log, std::optional<int> selectedItemID,
                             std::shared_ptr<AIToolCardState> aiToolCardState, std::vector<ToolDefinition> aiTools,
                             std::optional<ToolDefinition> grammarFixTool,
                             std::function<bool(const std::string&)> openURL, double menuMaxWidth)
    : log(std::move(log)), selectedItemID(selectedItemID), aiToolCardState(std::move(aiToolCardState)),
      aiTools(std::move(aiTools)), grammarFixTool(std::move(grammarFixTool)), openURL(std::move(openURL)),
      menuMaxWidth(menuMaxWidth) {}

std::vector<double>& CoreToolsMenu::builtMenus() {
    static std::vector<double> menus;
    return menus;
}

View CoreToolsMenu::body() const {
    builtMenus().push_back(menuMaxWidth);
    log.notice("%{public}s > the selection tools are not in this build", "body");
    return Text("CoreToolsMenu")
        .font(Font::custom("OpenSans-Regular", 12))
        .padding(8)
        .frame(FrameOptions{.maxWidth = menuMaxWidth})
        .accessibilityIdentifier("CoreToolsMenu");
}

}  // namespace Scribora
