#pragma once

// The error of the requests the selection tools make (paraphrasing,
// translation, AI tools) and of the checker's paraphrasing request.

#include <exception>
#include <optional>
#include <string>

namespace Scribora {

class CoreToolsError final : public std::exception {
public:
    enum class Case {
        undefinedFocusElement,
        unsupportedLanguage,
        languageDetectionFailed,
        emptySource,
        emptyResult,
        noSentence,
        noActiveApp,
    };

    static CoreToolsError undefinedFocusElement(std::string message) { return {Case::undefinedFocusElement, std::move(message), nullptr}; }
    static CoreToolsError unsupportedLanguage(std::string language) { return {Case::unsupportedLanguage, std::move(language), nullptr}; }
    static CoreToolsError languageDetectionFailed(std::exception_ptr error) { return {Case::languageDetectionFailed, {}, std::move(error)}; }
    static CoreToolsError emptySource() { return {Case::emptySource, {}, nullptr}; }
    static CoreToolsError emptyResult() { return {Case::emptyResult, {}, nullptr}; }
    static CoreToolsError noSentence() { return {Case::noSentence, {}, nullptr}; }
    static CoreToolsError noActiveApp() { return {Case::noActiveApp, {}, nullptr}; }

    Case kind() const { return case_; }
    // The message of undefinedFocusElement, the language of unsupportedLanguage.
    const std::optional<std::string>& text() const { return text_; }
    // The detector's failure of languageDetectionFailed.
    const std::exception_ptr& underlyingError() const { return underlying_; }

    // The default description of the case, as logs write it:
    // "undefinedFocusElement(message: \"...\")", "emptyResult".
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const CoreToolsError& a, const CoreToolsError& b) {
        return a.case_ == b.case_ && a.text_ == b.text_;
    }

private:
    CoreToolsError(Case kind, std::optional<std::string> text, std::exception_ptr underlying);

    Case case_;
    std::optional<std::string> text_;
    std::exception_ptr underlying_;
    std::string description_;
};

}  // namespace Scribora
