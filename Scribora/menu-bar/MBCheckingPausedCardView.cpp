/*
 * Draws the card of a paused checker and ends the pause from its button. The end time is read from
 * the view model, while the pause itself is held by the shared checker, so resuming has to deal
 * with both. The card observes the checker, and the new state written by the button therefore
 * redraws it.
 */
#include "Scribora/menu-bar/MBCheckingPausedCardView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/Calendar.hpp"

#include <unicode/datefmt.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>

namespace Scribora {

namespace ui = platform::ui;
using platform::runtime::WallTime;

namespace {

// Gives the time alone, without a day, in ICU's default locale and time zone. If ICU makes no
// formatter the result is empty, and the sentence built around it lacks its time.
std::string shortTime(WallTime date) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort));
    if (!format) return {};
    // ICU counts time as milliseconds since the Unix epoch in a double; the cast drops anything
    // finer.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis), text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

// A rest-of-day pause ends one second after midnight; it reads as the rest
// of the day, as does an end right at midnight.
bool endsTheDay(WallTime end) {
    const auto calendar = Calendar::current();
    // An end at 00:00:01 is caught by the second test, as one second less is 00:00:00.
    return calendar.isMidnight(end) || calendar.isMidnight(end - std::chrono::seconds(1));
}

}  // namespace

// The order of the tests matters. A missing end stands for a pause until restart and must be ruled
// out before the value is read. The end of the day has to be tested before the time is formatted,
// or a rest-of-day pause would show a clock time just after midnight. An end at 15:30 passes both
// and shows that time.
std::string MBCheckingPausedCardView::pauseEndText(std::optional<WallTime> pausedUntil) {
    if (!pausedUntil) return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingUntilRestart(), kProductName);
    if (endsTheDay(*pausedUntil)) return Strings::MenuBarPopoverPauseForRestOfDay();
    return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingUntil(), shortTime(*pausedUntil));
}

void MBCheckingPausedCardView::resume(PauseCheckingViewModel& viewModel) {
    // Without this, the end scheduled for the old pause could still fire and cut short a pause
    // started later.
    viewModel.taskScheduler.cancel();
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
}

ui::View MBCheckingPausedCardView::body() const {
    // The button keeps this plain pointer, so the view model must outlive the view built here.
    auto* model = &viewModel;
    const ui::Font regular = ui::Font::custom("OpenSans-Regular", 14);
    ui::View texts = ui::HStack(ui::VerticalAlignment::center, 8,
                                {
                                    ui::LocalizedText(Strings::MenuBarPopoverPauseCheckingPaused.key())
                                        .font(regular)
                                        .bold()
                                        .foregroundColor(ui::Color::asset("color-text-default")),
                                    ui::Text(pauseEndText(viewModel.pausedUntil()))
                                        .font(regular)
                                        .foregroundColor(ui::Color::asset("color-text-subtle"))
                                        .multilineTextAlignment(ui::TextAlignment::leading)
                                        .accessibilityIdentifier("MBCheckingPausedCardEnd"),
                                });
    ui::View resumeButton =
        ui::Button(ui::LocalizedText(Strings::MenuBarPopoverResumeChecking.key())
                       .font(regular)
                       .foregroundColor(ui::Color::asset("color-text-subtle")),
                   [model] { resume(*model); })
            .buttonStyle(ui::ButtonStyles::plain())
            .fixedSize()
            .accessibilityIdentifier("MBCheckingPausedCardResume");
    ui::View row = ui::HStack(ui::VerticalAlignment::center, 12,
                              {
                                  ui::SystemImage("pause.circle").resizable().frame(15, 15),
                                  ui::VStack(ui::HorizontalAlignment::leading, std::nullopt, {texts}).layoutPriority(1),
                                  ui::Spacer(),
                                  resumeButton,
                              });
    return menuBarCardBackground(ui::VStack(ui::HorizontalAlignment::leading, 12, {row}))
        .observe(Checker::shared())
        .accessibilityIdentifier("MBCheckingPausedCardView");
}

}  // namespace Scribora
