/*
 * Turns the category of a failed check into one localized text, without using the error's own
 * description.
 */
#include "Scribora/checking/CheckerErrorMessage.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"

namespace Scribora {

std::string checkerErrorMessage(const MXCore::TextFieldError& error) {
    using Category = MXCore::TextFieldError::Category;
    switch (error.category()) {
    // Both categories share one message.
    case Category::invalidCredentials:
    case Category::premiumNeeded: return Strings::CheckerErrorInvalidCredentials();
    case Category::tooManyMistakes: return Strings::CheckerErrorTooManyErrors();
    // The only text here with a placeholder, filled with the product name.
    case Category::inputTooLong: return replacingPlaceholder(Strings::CheckerErrorTextTooLong(), kProductName);
    case Category::cancelled: return Strings::CheckerErrorAbortError();
    case Category::connectionError: return Strings::CheckerErrorConnectionError();
    case Category::tooManyRequests: return Strings::CheckerErrorAccessDenied();
    case Category::sessionLimitExceeded: return Strings::CheckerErrorSessionLimitReached();
    case Category::invalidSession: return Strings::CheckerErrorInvalidSession();
    // Takes each category not named above, such as the unspecific one given to failures that do
    // not come from the engine.
    default: return Strings::CheckerErrorUnknownErrors();
    }
}

}  // namespace Scribora
