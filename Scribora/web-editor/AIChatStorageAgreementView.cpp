/*
 * Builds the consent screen: a title, a description with coloured links, and two buttons. Neither
 * button alters this view directly: one sets the shared consent setting to true, the other closes
 * the assistant's floating window and leaves the setting as it was.
 */
#include "Scribora/web-editor/AIChatStorageAgreementView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"

namespace Scribora {

using namespace platform::ui;

AttributedText AIChatStorageAgreementView::description() {
    // The address is filled in before parsing, so that a Markdown link around the placeholder
    // already has its real target when it is read.
    const std::string text = replacingPlaceholder(localizedText("AIChatStorageAgreementDescription"),
                                                  AppConstants::privacyPolicyURL().absoluteString());
    auto parsed = AttributedText::markdown(text);
    // On this path the reader sees the Markdown marks as plain characters, and no run is coloured.
    if (!parsed) return AttributedText(text);
    // Only runs with a link get a colour here; the rest stay as the parser made them.
    for (auto& run : parsed->runs())
        if (run.link) run.color = Color::asset("AccentColor");
    return *parsed;
}

View AIChatStorageAgreementView::body() const {
    // The agree button's closure holds its own shared pointer, so the setting is still there when
    // the click comes, even if this view value is gone.
    const auto consent = hasAgreedToChatHistoryStorage;
    return VStack(HorizontalAlignment::center, 8,
                  {Spacer(),
                   Text(localizedText("AIChatStorageAgreementTitle"))
                       .font(Font::custom("OpenSans-SemiBold", 16))
                       .foregroundColor(Color::asset("color-text-default")),
                   Text(description())
                       .font(Font::custom("OpenSans-Regular", 14))
                       .foregroundColor(Color::asset("color-icon-subtle"))
                       .multilineTextAlignment(TextAlignment::center)
                       .accessibilityIdentifier("AIChatStorageAgreementDescription"),
                   HStack(VerticalAlignment::center, 12,
                          {Button(Text(localizedText("AIChatStorageAgreementQuit")),
                                  [] { EditorAssistantController::shared().floatingWindow().close(); })
                               .buttonStyle(SecondaryButton{})
                               .fixedSize()
                               .accessibilityIdentifier("AIChatStorageAgreementQuit"),
                           Button(Text(localizedText("AIChatStorageAgreementAgree")), [consent] { consent->set(true); })
                               .buttonStyle(PrimaryButton{})
                               .fixedSize()
                               .accessibilityIdentifier("AIChatStorageAgreementAgree")})
                       .padding(Edges::top, 20),
                   Spacer()})
        .padding(20)
        .accessibilityIdentifier("AIChatStorageAgreementView");
}

}  // namespace Scribora
