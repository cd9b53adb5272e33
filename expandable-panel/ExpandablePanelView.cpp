#include "expandable-panel/ExpandablePanelView.hpp"

namespace ExpandablePanel {

namespace ui = platform::ui;

ExpandablePanelView::ExpandablePanelView(std::optional<ui::Binding<bool>> externalExpanded, ExpandTowards expandTowards,
                                         ui::Animation animation, const ViewBuilder& collapsed, const ViewBuilder& expanded)
    : expandTowards(expandTowards),
      animation(std::move(animation)),
      collapsed(collapsed()),
      expanded(expanded()),
      externalExpanded(std::move(externalExpanded)) {}

ui::View ExpandablePanelView::body() const {
    const auto panel = *this;
    return ui::WithState<bool>(false, [panel](ui::Binding<bool> isHovered) {
        return ui::ReadEnvironment([panel, isHovered](const ui::EnvironmentValues& env) {
            const auto& style = env.get(expandablePanelStyleKey());
            const bool towardsLeading = panel.expandTowards == ExpandTowards::leading;
            const bool isExpanded = panel.externalExpanded ? panel.externalExpanded->get() : isHovered.get();

            // It slides out from behind the collapsed view.
            auto transition = ui::Transition::move(towardsLeading ? ui::Edge::trailing : ui::Edge::leading)
                                  .combined(ui::Transition::opacity());
            ui::View expandedPart = isExpanded ? panel.expanded.transition(transition) : ui::EmptyView();
            // The collapsed view keeps its place among the two, so it keeps its state.
            ui::ViewList parts = towardsLeading ? ui::ViewList{expandedPart, panel.collapsed}
                                                : ui::ViewList{panel.collapsed, expandedPart};
            auto capsule = ui::Shape::capsule(ui::RoundedCornerStyle::continuous);

            ui::FrameOptions fullWidth;
            fullWidth.maxWidth = ui::kInfinity;
            fullWidth.alignment = towardsLeading ? ui::Alignment::trailing() : ui::Alignment::leading();

            const bool owned = panel.externalExpanded.has_value();
            const auto animation = panel.animation;
            return ui::HStack(ui::VerticalAlignment::center, 0, std::move(parts))
                .background(style.background)
                .clipShape(capsule)
                .shadow(style.shadow.color, style.shadow.radius, style.shadow.x, style.shadow.y)
                .contentShape(capsule)
                .onHover([owned, animation, isHovered](bool inside) {
                    if (owned) return;
                    ui::withAnimation(animation, [&] { isHovered.set(inside); });
                })
                .frame(fullWidth);
        });
    });
}

}  // namespace ExpandablePanel
