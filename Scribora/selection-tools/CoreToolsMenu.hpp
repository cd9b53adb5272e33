#pragma once

// The toolbox: the tools that apply to the selected sentences (the grammar
// fix when they have issues, the humanizer for premium users, paraphrasing,
// translation and the AI tools), each opening its card in place of the
// list, with a way back; under the list a link to the feedback form. The
// proposal card keeps one menu while it shows the core-tools menu.

#include "Scribora/selection-tools/ToolDefinition.hpp"
#include "Scribora/ui-components/MenuWithDetailViews.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class AIToolCardState;
class CoreToolCardState;

class CoreToolsMenu final : public platform::reactive::ObservableObject {
public:
    CoreToolsMenu();
    ~CoreToolsMenu() override;

    platform::foundation::Logger log;
    platform::reactive::Published<std::optional<int>> selectedItemID{*this, std::nullopt};
    // The one AI tool card state of this menu: the grammar fix and every AI tool run on it.
    std::shared_ptr<AIToolCardState> aiToolCardState;
    platform::reactive::Published<std::vector<ToolDefinition>> aiTools{*this, {}};
    std::optional<ToolDefinition> grammarFixTool;
    double menuMaxWidth = 220;

    // The entries for the active proposal, in order.
    std::vector<MenuWithDetailViews::Item> items();
    // The AI tools for this user and application; sets `grammarFixTool`.
    std::vector<ToolDefinition> loadAITools();
    // When the menu comes on screen.
    void onAppear();
    // Back from a card to the list.
    void back();
    // Opens the feedback form (when its address is valid) and closes the card.
    void sendFeedback(const std::function<bool(const std::string& url)>& openURL);

    platform::ui::View body();

private:
    // The card a chosen paraphrasing or translation entry shows, made when
    // its view is first built and kept until back or the menu goes.
    std::shared_ptr<CoreToolCardState> detailState_;
    std::string detailFor_;
    template <class State>
    State& detailState(const std::string& entry, const std::function<std::shared_ptr<State>()>& make);
    void runAITool(const ToolDefinition& definition);
};

}  // namespace Scribora
