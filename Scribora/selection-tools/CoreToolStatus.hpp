#pragma once

// What one tool card shows: a result, a refusal, a failure or that it is
// still working.

#include <string>
#include <variant>

namespace Scribora {

class CoreToolsError;

class CoreToolStatus {
public:
    struct Proposal {
        std::string inputText;
        std::string suggestion;
        bool operator==(const Proposal&) const = default;
    };
    struct UnsupportedLanguage {
        std::string language;
        bool operator==(const UnsupportedLanguage&) const = default;
    };
    struct Error {
        bool operator==(const Error&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct TooManyRequests {
        bool operator==(const TooManyRequests&) const = default;
    };
    struct PremiumTeaser {
        bool operator==(const PremiumTeaser&) const = default;
    };
    struct FreeUserCharactersLimitReached {
        bool operator==(const FreeUserCharactersLimitReached&) const = default;
    };
    struct PremiumCharactersLimitReached {
        bool operator==(const PremiumCharactersLimitReached&) const = default;
    };
    struct AIToolsCharactersLimitReached {
        bool operator==(const AIToolsCharactersLimitReached&) const = default;
    };
    using Value = std::variant<Proposal, UnsupportedLanguage, Error, Loading, TooManyRequests, PremiumTeaser,
                               FreeUserCharactersLimitReached, PremiumCharactersLimitReached,
                               AIToolsCharactersLimitReached>;

    static CoreToolStatus proposal(std::string inputText, std::string suggestion) {
        return CoreToolStatus(Proposal{std::move(inputText), std::move(suggestion)});
    }
    static CoreToolStatus unsupportedLanguage(std::string language) {
        return CoreToolStatus(UnsupportedLanguage{std::move(language)});
    }
    static CoreToolStatus error() { return CoreToolStatus(Error{}); }
    static CoreToolStatus loading() { return CoreToolStatus(Loading{}); }
    static CoreToolStatus tooManyRequests() { return CoreToolStatus(TooManyRequests{}); }
    static CoreToolStatus premiumTeaser() { return CoreToolStatus(PremiumTeaser{}); }
    static CoreToolStatus freeUserCharactersLimitReached() { return CoreToolStatus(FreeUserCharactersLimitReached{}); }
    static CoreToolStatus premiumCharactersLimitReached() { return CoreToolStatus(PremiumCharactersLimitReached{}); }
    static CoreToolStatus aiToolsCharactersLimitReached() { return CoreToolStatus(AIToolsCharactersLimitReached{}); }

    // What a card shows for a failed request: an unsupported language keeps
    // its language, every other case is an error.
    static CoreToolStatus forFailure(const CoreToolsError& error);

    const Value& value() const { return value_; }
    template <class Case>
    bool is() const { return std::holds_alternative<Case>(value_); }
    // The payload of each case; nullptr for the other cases.
    const Proposal* proposalValue() const { return std::get_if<Proposal>(&value_); }
    const std::string* unsupportedLanguageValue() const;

    // "Proposal text length: 12", "Unsupported Language “xx”", "Loading", ...;
    // the length counts the suggestion's characters.
    std::string description() const;

    friend bool operator==(const CoreToolStatus&, const CoreToolStatus&) = default;

private:
    template <class Case>
    explicit CoreToolStatus(Case value) : value_(std::in_place_type<Case>, std::move(value)) {}
    Value value_;
};

}  // namespace Scribora
