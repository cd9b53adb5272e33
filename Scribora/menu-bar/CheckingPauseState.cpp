/*
 * Puts a pause state into words, asking ICU for a date and time only when the pause has an end.
 */
#include "Scribora/menu-bar/CheckingPauseState.hpp"

#include <unicode/datefmt.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>

namespace Scribora {

namespace {

std::string shortDateAndTime(platform::runtime::WallTime date) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort));
    // Without a formatter from ICU the date is empty, and the description stops after "Paused
    // until ".
    if (!format) return {};
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis), text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace

std::string CheckingPauseState::description() const {
    switch (case_) {
    case Case::pausedUntil: return "Paused until " + shortDateAndTime(end_);
    case Case::notPaused: return "Not Paused";
    case Case::pausedIndefinitely: return "Paused indefinitely";
    }
    // Reached only if `case_` holds none of the enumerators above.
    return {};
}

}  // namespace Scribora
