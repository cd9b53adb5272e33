#pragma once

// A capsule holding a collapsed view that, while expanded, shows a second
// view beside it on the `expandTowards` side. The capsule grows towards that
// side and keeps its other end in place. It expands while the pointer is
// inside the capsule, or, when the owner passes a binding, whenever the
// binding is true.

#include "expandable-panel/ExpandablePanelStyle.hpp"

#include <functional>
#include <optional>

namespace ExpandablePanel {

struct ExpandablePanelView {
    using ViewBuilder = std::function<platform::ui::View()>;

    ExpandablePanelView(std::optional<platform::ui::Binding<bool>> externalExpanded, ExpandTowards expandTowards,
                        platform::ui::Animation animation, const ViewBuilder& collapsed, const ViewBuilder& expanded);
    ExpandablePanelView(ExpandTowards expandTowards, platform::ui::Animation animation, const ViewBuilder& collapsed,
                        const ViewBuilder& expanded)
        : ExpandablePanelView(std::nullopt, expandTowards, std::move(animation), collapsed, expanded) {}

    ExpandTowards expandTowards;
    platform::ui::Animation animation;
    const platform::ui::View collapsed;
    const platform::ui::View expanded;
    std::optional<platform::ui::Binding<bool>> externalExpanded;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace ExpandablePanel
