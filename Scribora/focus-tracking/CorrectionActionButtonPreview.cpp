#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/CorrectionActionButton.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

// The action rows as a correction card stacks them, at a card's width: the
// two short ones of the card and one whose label runs past the width, beside
// the same 16-point icon. The hovered preview has the pointer over the first.

namespace Scribora {
namespace {

namespace ui = platform::ui;

constexpr double kCardWidth = 260;

ui::View actionRows() {
    const ui::Color tint = ColorResource::colorIconSubtle().color();
    return ui::VStack(ui::HorizontalAlignment::leading, 2,
                      {CorrectionActionButton{Strings::ErrorCardActionIgnore(), ImageResource::iconIgnore(), [] {}, tint}
                           .body()
                           .accessibilityIdentifier("ignore"),
                       CorrectionActionButton{Strings::ErrorCardActionDictionary(), ImageResource::iconDictionary(),
                                              [] {}, tint}
                           .body()
                           .accessibilityIdentifier("dictionary"),
                       CorrectionActionButton{"Open more options for this suggestion in the editor", ImageResource::iconMore(),
                                              [] {}, tint}
                           .body()
                           .accessibilityIdentifier("more")})
        .padding(8)
        .frame(kCardWidth, std::nullopt, ui::Alignment::topLeading())
        .background(ColorResource::colorBgndDefault().color());
}

void hoverFirstRow(ui::ViewHost& host) {
    if (auto row = host.find("ignore")) row->hover();
    host.update();
}

ui::PreviewRegistration previews[] = {
    ui::PreviewRegistration{{"focus-tracking.correction-action-button", actionRows}},
    ui::PreviewRegistration{
        {"focus-tracking.correction-action-button-hovered", actionRows, {}, ui::ColorScheme::light, hoverFirstRow}},
};

}  // namespace
}  // namespace Scribora
