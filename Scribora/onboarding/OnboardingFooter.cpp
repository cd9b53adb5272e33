/*
 * Lays out the footer row and fills placeholders in localized text. The row grows from left to
 * right: back button, content, a spacer, skip button, primary button, with a divider above it.
 * Back, content and skip appear only when their optional holds a value, while the primary button
 * is always there.
 */
#include "Scribora/onboarding/OnboardingFooter.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

namespace ui = platform::ui;

std::string withProductName(const std::string& text) { return replacingPlaceholder(text, kProductName); }

// With key "app" and value "Mail", "Open %{app}" is matched at 5 and becomes "Open Mail"; the
// search resumes at 9, after the inserted text. A value that itself contains the placeholder is
// therefore not expanded again, which would never end.
std::string replacingPlaceholderKey(std::string text, std::string_view key, std::string_view value) {
    const std::string placeholder = "%{" + std::string(key) + "}";
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

ui::View OnboardingFooter::body() const {
    ui::ViewList row;
    if (backAction) {
        const auto back = *backAction;
        row.push_back(ui::Button(ui::HStack({ui::SystemImage("arrow.left"), ui::LocalizedText("WelcomeViewBackButton")})
                                     .font(ui::Font::custom("OpenSans-Regular", 14))
                                     .foregroundColor(ui::Color::asset("color-text-subtle"))
                                     .contentShape(ui::Shape::rectangle()),
                                 back)
                          .buttonStyle(ui::ButtonStyles::plain())
                          .accessibilityIdentifier("WelcomeViewBackButton"));
    }
    // The content takes what the buttons, kept at their size, leave.
    if (content) row.push_back(content->layoutPriority(1));
    // Takes up the free width, pushing skip and primary to the trailing edge.
    row.push_back(ui::Spacer());
    if (skipAction) {
        row.push_back(ui::Button(ui::LocalizedText("WelcomeViewSkipButton"), *skipAction)
                          .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::brand, false})
                          .fixedSize()
                          .accessibilityIdentifier("WelcomeViewSkipButton"));
    }
    ui::ViewList label;
    if (isLoading) label.push_back(ui::ProgressView().controlSize(ui::ControlSize::small));
    label.push_back(ui::Text(buttonLabel));
    // Loading blocks the action only inside the closure, while isDisabled also reaches the style
    // and disabled(). A loading button thus keeps its enabled look beside the spinner.
    const bool inert = isLoading || isDisabled;
    const auto primary = primaryAction;
    row.push_back(ui::Button(ui::HStack(ui::VerticalAlignment::center, 4, label).contentShape(ui::Shape::rectangle()),
                             [inert, primary] {
                                 // The check on primary matters because calling an empty
                                 // std::function throws.
                                 if (!inert && primary) primary();
                             })
                      .buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, isDisabled})
                      .disabled(isDisabled)
                      .fixedSize()
                      .accessibilityIdentifier("OnboardingFooterPrimaryButton"));
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          ui::Divider(),
                          ui::HStack(ui::VerticalAlignment::center, 12, row)
                              .padding()
                              .background(ui::Color::asset("color-bgnd-neutral-default")),
                      });
}

}  // namespace Scribora
