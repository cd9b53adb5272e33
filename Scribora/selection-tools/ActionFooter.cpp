/*
 * Lays out a tool card's footer from three optional actions. An empty back action removes its
 * button, while copy and apply keep their places and go through a shared helper that disables
 * them.
 */
#include "Scribora/selection-tools/ActionFooter.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

using namespace platform::ui;

namespace {

// The button's closure holds its own copy of the action, because the reference parameter ends with
// this call. The same emptiness test drives the guard, the disabled flag and the opacity, so they
// agree.
View footerActionButton(const char* titleKey, const std::function<void()>& action, ButtonStyle style, const char* identifier) {
    return Button(Text(localizedText(titleKey)), [action] { if (action) action(); })
        .buttonStyle(std::move(style))
        .disabled(!action)
        .opacity(action ? 1 : 0.5)
        .accessibilityIdentifier(identifier);
}

}  // namespace

View ActionFooter::body() const {
    ViewList row;
    if (actionBack) {
        row.push_back(Button(HStack(VerticalAlignment::center, 4, {
                                     Image("icon_arrow_left").renderingMode(ImageRenderingMode::templated),
                                     Text(localizedText("CoreToolsBack")),
                                 }),
                             actionBack)
                          .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::text, false})
                          .accessibilityIdentifier("back"));
    }
    // Added with or without a back button, so copy and apply stay at the trailing edge.
    row.push_back(Spacer());
    row.push_back(footerActionButton("CoreToolsCopy", actionCopy, SecondaryButton{ButtonSize::small, ButtonTheme::brand, false}, "copy"));
    row.push_back(footerActionButton("CoreToolsApply", actionApply, PrimaryButton{ButtonSize::small, ButtonTheme::brand, false}, "apply"));
    return HStack(VerticalAlignment::center, std::nullopt, std::move(row)).padding(8);
}

}  // namespace Scribora
