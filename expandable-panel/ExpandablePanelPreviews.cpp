/*
 * Builds sample panels and menus from a few helpers and registers each under a name, with a
 * closure that makes the view and a size for the picture. The registrations are constructed during
 * static initialization, so what they use must be ready by then. The two menu entries share one
 * view; the open one differs by an interaction step run on the host.
 */
#include "expandable-panel/ExpandablePanelView.hpp"
#include "expandable-panel/PillMenuView.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

// The panel collapsed and expanded towards both sides, and the pill menu
// closed and open, on a light backdrop so the material and shadow show.

namespace ExpandablePanel {
namespace {

namespace ui = platform::ui;

ui::View icon(const std::string& symbol) {
    return ui::SystemImage(symbol).font(ui::Font::system(14)).foregroundColor(ui::Color::primary()).frame(36, 36);
}

ui::View panel(ExpandTowards towards, bool expanded) {
    // A constant binding holds the panel in the given state, so collapsed and expanded each need
    // their own preview.
    return ExpandablePanelView(ui::Binding<bool>::constant(expanded), towards, ui::Animation::easeInOut(0.2),
                               [] { return icon("sparkles"); },
                               [] {
                                   return ui::HStack(ui::VerticalAlignment::center, 0, {icon("gearshape"), icon("xmark")});
                               });
}

ui::View backdrop(ui::View content) {
    // The padding leaves room for the shadow inside the picture: 12 + 36 + 12 gives the 60 of the
    // panel previews' height.
    return content.padding(12).background(ui::Color::hex(0xE9ECF2));
}

ui::View pillMenu() {
    return PillMenuView(
        {PillMenuItem("sparkles", "Improve it", ui::Color::purple()), PillMenuItem("checkmark.circle", "Fix grammar", ui::Color::green()),
         PillMenuItem("doc.on.doc", "Shorten", ui::Color::blue())},
        180, [](const PillMenuItem&) {},
        [](std::function<void()> open) {
            // The menu passes in `open`, and this button has to call it or the menu cannot be
            // opened. Its identifier is what the open preview searches for, so the two strings
            // must match.
            return ui::Button(ui::HStack(ui::VerticalAlignment::center, 6, {ui::SystemImage("sparkles"), ui::Text("Rewrite")})
                                  .padding(ui::Edges::horizontal, 14)
                                  .frame(std::nullopt, PillMenuView::pillHeight),
                              std::move(open))
                .buttonStyle(ui::ButtonStyles::plain())
                .accessibilityIdentifier("pill-open");
        });
}

const ui::PreviewRegistration previews[] = {
    ui::PreviewRegistration({"expandable-panel.collapsed-leading", [] { return backdrop(panel(ExpandTowards::leading, false)); }, {200, 60}}),
    ui::PreviewRegistration({"expandable-panel.expanded-leading", [] { return backdrop(panel(ExpandTowards::leading, true)); }, {200, 60}}),
    ui::PreviewRegistration({"expandable-panel.collapsed-trailing", [] { return backdrop(panel(ExpandTowards::trailing, false)); }, {200, 60}}),
    ui::PreviewRegistration({"expandable-panel.expanded-trailing", [] { return backdrop(panel(ExpandTowards::trailing, true)); }, {200, 60}}),
    ui::PreviewRegistration({"expandable-panel.no-shadow",
                             [] {
                                 // Wraps the finished panel from outside, since the style reaches
                                 // it through the environment.
                                 return backdrop(expandablePanelStyle(panel(ExpandTowards::leading, true), ui::Color::whiteColor(),
                                                                      ExpandablePanelStyle::Shadow::none()));
                             },
                             {200, 60}}),
    ui::PreviewRegistration({"pill-menu.closed", [] { return backdrop(pillMenu()); }, {240, 164}}),
    ui::PreviewRegistration({"pill-menu.open", [] { return backdrop(pillMenu()); }, {240, 164},
                             ui::ColorScheme::light,
                             [](ui::ViewHost& host) {
                                 // Each step needs an update before the next: the rows can be
                                 // found only after the tap has been applied, and the hover shows
                                 // only after the second update. The row's identifier ends in the
                                 // item's title. A failed lookup is skipped, so a renamed item
                                 // would leave the picture without its highlight and raise no
                                 // error.
                                 if (auto open = host.find("pill-open")) open->tap();
                                 host.update();
                                 if (auto row = host.find("pill-menu.row.Fix grammar")) row->hover();
                                 host.update();
                             }}),
};

}  // namespace
}  // namespace ExpandablePanel
