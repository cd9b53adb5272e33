/*
 * Builds the log text of a CoreToolsError once, in the constructor, so that what() can be noexcept
 * and just return a stored string.
 */
#include "Scribora/selection-tools/CoreToolsError.hpp"

namespace Scribora {

namespace {

const char* caseName(CoreToolsError::Case kind) {
    switch (kind) {
    case CoreToolsError::Case::undefinedFocusElement: return "undefinedFocusElement";
    case CoreToolsError::Case::unsupportedLanguage: return "unsupportedLanguage";
    case CoreToolsError::Case::languageDetectionFailed: return "languageDetectionFailed";
    case CoreToolsError::Case::emptySource: return "emptySource";
    case CoreToolsError::Case::emptyResult: return "emptyResult";
    case CoreToolsError::Case::noSentence: return "noSentence";
    case CoreToolsError::Case::noActiveApp: return "noActiveApp";
    }
    return "";
}

}  // namespace

CoreToolsError::CoreToolsError(Case kind, std::optional<std::string> text, std::exception_ptr underlying)
    : case_(kind), text_(std::move(text)), underlying_(std::move(underlying)), description_(caseName(kind)) {
    // The parameter was moved into text_, so the member is read from here on. A missing text
    // prints as empty quotes.
    if (case_ == Case::undefinedFocusElement) description_ += "(message: \"" + text_.value_or("") + "\")";
    else if (case_ == Case::unsupportedLanguage) description_ += "(\"" + text_.value_or("") + "\")";
    else if (case_ == Case::languageDetectionFailed) {
        // Stays "unknown" for a null pointer or a thrown value that is not a std::exception. A
        // failure saying "timeout" gives "languageDetectionFailed(timeout)".
        std::string detail = "unknown";
        try {
            if (underlying_) std::rethrow_exception(underlying_);
        } catch (const std::exception& error) {
            detail = error.what();
        } catch (...) {
        }
        description_ += "(" + detail + ")";
    }
}

}  // namespace Scribora
