/*
 * Draws the sidebar's title bar and connects its controls to the rest of the application. The bar
 * keeps no language itself: the picker reads it from the shared checker through selectedLanguage()
 * and writes through pickLanguage(), which passes the change on together with the focused text
 * field. Feedback and settings are static actions, so the options menu can start them without a
 * bar at hand.
 */
#include "Scribora/web-editor/EditorAssistantTitleBar.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/CheckingLanguageSelection.hpp"
#include "Scribora/menu-bar/LanguagePickerView.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SystemInfo.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

using namespace platform::ui;
namespace rt = platform::runtime;

namespace {

// The options menu's label is its picture from macOS 16 on; earlier systems
// draw the picture behind an empty label.
bool menuLabelsShowPictures() {
    return platform::foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion >= 16;
}

// Template rendering ignores the picture's own colours and keeps its shape, which is what lets the
// named colour take effect.
View templatePicture(const std::string& name, double size, const std::string& color) {
    return Image(name)
        .renderingMode(ImageRenderingMode::templated)
        .resizable()
        .frame(size, size)
        .foregroundColor(Color::asset(color));
}

// Two rows of three dots, each row 3 * 3 + 2 * 3 = 15 wide.
View grip() {
    const auto row = [] {
        ViewList dots;
        for (int i = 0; i < 3; ++i) dots.push_back(Fill(Shape::circle(), Color::asset("color-text-disabled")).frame(3, 3));
        return HStack(VerticalAlignment::center, 3, std::move(dots));
    };
    return VStack(HorizontalAlignment::center, 2, {row(), row()}).padding(Edges::top, 8);
}

View optionsMenu() {
    const auto entry = [](const std::string& key, const std::string& icon, const std::string& identifier,
                          std::function<void()> action) {
        return Button(HStack(VerticalAlignment::center, 8,
                             {templatePicture(icon, 16, "color-icon-default"), Text(localizedText(key))}),
                      std::move(action))
            .accessibilityIdentifier(identifier);
    };
    // Decides two things that must agree: whether the label holds the picture, and whether a
    // separate layer draws it. If they differed, the picture would show twice or not at all.
    const bool pictureLabel = menuLabelsShowPictures();
    const View label = pictureLabel ? templatePicture("icon_more", 24, "color-icon-default") : Spacer();
    const View menu = Menu(label, {entry("MenuBarPopoverSectionFeedbackButtonSendFeedback", "icon_feedback",
                                         "EditorAssistantFeedbackButton", [] { EditorAssistantTitleBar::openFeedbackForm(); }),
                                   entry("MenuBarPopoverOpenSettings", "icon_settings", "EditorAssistantSettingsButton",
                                         [] { EditorAssistantTitleBar::openSettings(); })})
                          .menuStyle(MenuStyle::borderlessButton)
                          .menuIndicator(Visibility::hidden)
                          .controlSize(ControlSize::large)
                          .frame(32, 32)
                          .help(localizedText("MenuBarPopoverMoreOptionsDropdownHint"))
                          .accessibilityIdentifier("MenuBarPopoverMoreOptionsDropdownHint");
    // The hover flag lives in a state around the finished menu, so a change of hover redraws the
    // layers and not the entries. The highlight stays in place and only turns transparent, which
    // keeps its identifier present without hover.
    return WithState<bool>(false, [menu, pictureLabel](Binding<bool> hovered) {
        ViewList layers{Fill(Shape::rectangle(), Color::asset("color-overlay-neutral-subtle"))
                            .frame(32, 32)
                            .opacity(hovered.get() ? 1 : 0)
                            .accessibilityIdentifier("EditorAssistantOptionsHover")};
        // Later layers lie on top: the picture covers the highlight, and the menu comes last so
        // that it receives the pointer.
        if (!pictureLabel) layers.push_back(templatePicture("icon_more", 24, "color-icon-default"));
        layers.push_back(menu.onHover([hovered](bool inside) { hovered.set(inside); }));
        return ZStack(std::move(layers));
    });
}

}  // namespace

SupportedLanguageVariant EditorAssistantTitleBar::selectedLanguage() const {
    return selectedCheckingLanguage(Checker::shared(), log);
}

void EditorAssistantTitleBar::changeLanguage(SupportedLanguageVariant language,
                                             std::optional<std::string> textFieldInstanceID) const {
    // Logged before the next call, which moves the identifier away.
    log.info("🏁 changeLanguage() to %s on TextField instance %s", language.displayName(),
             textFieldInstanceID.value_or("nil"));
    changeCheckingLanguage(language, std::move(textFieldInstanceID), AXMonitor::shared(), Checker::shared(),
                           CheckerTasks::shared(), log);
}

// The field is the one in focus at the moment of the pick. With no focus, or a focus without an
// identifier, the language is changed with no field given. The event is sent for each pick, even
// of the language already set.
void EditorAssistantTitleBar::pickLanguage(SupportedLanguageVariant language) const {
    const auto& focus = AXMonitor::shared().focus.get();
    changeLanguage(language, focus ? focus->textFieldIdentifier : std::nullopt);
    trackSidebarInteraction("switched-language", "clicked-switch-language", std::nullopt);
}

void EditorAssistantTitleBar::openFeedbackForm() {
    // Without a configured address the press has no effect.
    if (const auto& url = AppConstants::feedbackFormURL()) platform::appkit::Workspace::shared().open(*url);
}

void EditorAssistantTitleBar::openSettings() {
    // Showing the settings is a task, which a plain button action cannot await, so it is spawned
    // on the main executor. The event below is outside that task and does not wait for the window.
    static_cast<void>(rt::spawn(rt::Executor::main(), []() -> rt::Task<void> {
        auto showing = SettingsController::shared().showSettings(SettingsTab::general);
        co_await showing;
    }));
    Tracker::shared().trackEvent(TrackerEvent::opened_settings, TrackerEventContext::floating_sidebar);
}

View EditorAssistantTitleBar::body() const {
    // The picker's binding calls back after body() has returned, so its two functions hold a copy
    // of the bar.
    const EditorAssistantTitleBar bar = *this;
    // Observed at the end of the chain, so the bar is drawn again when the checker changes; the
    // picker's language is computed from the checker and has no notification of its own here.
    auto& checker = Checker::shared();
    const View picker = LanguagePickerView{appLogger("LanguagePickerView"),
                                           Binding<SupportedLanguageVariant>([bar] { return bar.selectedLanguage(); },
                                                                             [bar](SupportedLanguageVariant picked) {
                                                                                 bar.pickLanguage(picked);
                                                                             }),
                                           bind(checker.isLanguageForced), false}
                            .body()
                            .frame(32, std::nullopt);
    // The two spacers share the free width equally, which centres the grip between the blank area
    // and the controls. At the minimum width of 320 the controls take 20 + 32 + 32 + 8 = 92,
    // leaving 320 - 80 - 15 - 92 = 133, or 66.5 on each side of the grip.
    return HStack(VerticalAlignment::center, 0,
                  {Text("").frame(80, std::nullopt).accessibilityHidden(),
                   Spacer(),
                   grip(),
                   Spacer(),
                   Button(templatePicture("icon_feedback", 20, "color-text-default"), [] { openFeedbackForm(); })
                       .buttonStyle(ButtonStyles::plain())
                       .frame(20, std::nullopt)
                       .help(localizedText("MenuBarPopoverSectionFeedbackButtonSendFeedback"))
                       .accessibilityIdentifier("MenuBarPopoverSectionFeedbackButtonSendFeedback"),
                   picker,
                   optionsMenu().padding(Edges::trailing, 8)})
        .frame(FrameOptions{.height = 40, .minWidth = 320})
        .observe(checker);
}

}  // namespace Scribora
