/*
 * Turns the popover's cards into views of one simple form: the card's type name as the title, then
 * lines that show what the card was given. Each conversion gathers its own detail views and passes
 * them to one helper, which adds the title and the shared card background.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/MBPauseCheckingRowView.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// A stand-in card: its type name and what it was given.
ui::View standIn(const std::string& type, ui::ViewList details) {
    // The title is inserted in front, so callers list just their details, and an empty list still
    // gives a card with a title.
    details.insert(details.begin(), ui::Text(type).font(ui::Font::custom("OpenSans-SemiBold", 14)));
    // The unlimited width with leading alignment lets cards with short details be as wide as the
    // others. The type name is also the accessibility identifier, so the card can be found by it.
    return menuBarCardBackground(ui::VStack(ui::HorizontalAlignment::leading, 4, std::move(details))
                                     .frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                             .alignment = ui::Alignment::leading()}))
        .accessibilityIdentifier(type);
}

ui::View detail(const std::string& text) {
    return ui::Text(text).font(ui::Font::custom("OpenSans-Regular", 12)).foregroundColor(ui::Color::asset("color-text-subtle"));
}

// The names are for display in the detail line. A value outside the enum gives an empty text, so
// the line then reads "type: " and nothing more.
const char* typeName(MBMessageCardView::MessageCardBoxType type) {
    switch (type) {
    case MBMessageCardView::MessageCardBoxType::success: return "success";
    case MBMessageCardView::MessageCardBoxType::error: return "error";
    case MBMessageCardView::MessageCardBoxType::info: return "info";
    case MBMessageCardView::MessageCardBoxType::warning: return "warning";
    }
    return "";
}

}  // namespace

// The description keeps its own accessibility identifier, apart from the card's, and the caller's
// content, if there is one, goes last.
MBMessageCardView::operator ui::View() const {
    ui::ViewList details = {detail(std::string("type: ") + typeName(type)),
                            ui::Text(description).accessibilityIdentifier("MBMessageCardDescription")};
    if (content) details.push_back(*content);
    return standIn("MBMessageCardView", std::move(details));
}

MBUpdateCardView::operator ui::View() const { return standIn("MBUpdateCardView", {detail("log: MBUpdateCardView")}); }

MBUserAccountCardView::operator ui::View() const { return standIn("MBUserAccountCardView", {}); }

MBAppCardView::operator ui::View() const {
    return standIn("MBAppCardView", {detail("app: " + app.bundleID)});
}

// Shows the two inputs as they came, the bundle identifier and the full link, for instance "app:
// a.b.c".
MBAppDownloadPromptCardView::operator ui::View() const {
    return standIn("MBAppDownloadPromptCardView", {detail("app: " + app.bundleID), detail("link: " + link.absoluteString())});
}

MBAppNotSupportedCardView::operator ui::View() const { return standIn("MBAppNotSupportedCardView", {}); }

// The pause row is the working one with the card's view model, so a choice in its menu does pause
// checking.
MBSettingsCardView::operator ui::View() const {
    return standIn("MBSettingsCardView", {MBPauseCheckingRowView{pauseCheckingViewModel, 20}});
}

MBDebugSettingsCardView::operator ui::View() const { return standIn("MBDebugSettingsCardView", {}); }

}  // namespace Scribora
