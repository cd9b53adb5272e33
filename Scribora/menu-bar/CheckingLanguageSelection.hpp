#pragma once

// The checking language as the language pickers show and change it: the
// menu-bar application card's and the sidebar's title bar.

#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"

#include <optional>
#include <string>

namespace Scribora {

class AXMonitor;
class Checker;
class CheckerTasks;

// The checker's language, else the stored variant of the mother tongue,
// else en_us (logged).
SupportedLanguageVariant selectedCheckingLanguage(const Checker& checker, const platform::foundation::Logger& log);

// Shows `language` at once and has the focused field's engine text field
// check in it (the given instance, else the focused element's), checking
// again when checking is on for the focused application. Without a focus or
// an instance: an error line and no change.
void changeCheckingLanguage(SupportedLanguageVariant language, std::optional<std::string> textFieldInstanceID,
                            const AXMonitor& axMonitor, Checker& checker, CheckerTasks& checkerTasks,
                            const platform::foundation::Logger& log);

}  // namespace Scribora
