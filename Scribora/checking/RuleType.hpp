#pragma once

// The kind of a correction: what the card and the underline call it and in
// which colour it is drawn.

#include "MXCore/TextError.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Scribora {

class RuleType {
public:
    enum Case : std::uint8_t { spelling, style, punctuation, grammar, picky, paraphrase, recommendation };
    static constexpr std::size_t count = 7;

    constexpr RuleType(Case value) : value_(value) {}
    // The kind of an engine match, by the first that holds of: a
    // recommendation, a spelling, punctuation or style error, a picky match;
    // grammar otherwise. No match is a paraphrase.
    explicit RuleType(const MXCore::TextError& textError);

    static const std::array<RuleType, count>& allCases();

    // "spelling", "recommendation".
    std::string_view caseName() const;

    // The colour of the kind, from the asset catalogue:
    //
    //   spelling        color-semantic-error-default
    //   style           color-accent3-default
    //   punctuation     color-accent4-default
    //   grammar         color-accent1-default
    //   picky           color-text-subtle
    //   paraphrase      color-brand-default
    //   recommendation  color-semantic-highlight-default
    const ColorResource& color() const;

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(RuleType, RuleType) = default;

private:
    Case value_;
};

}  // namespace Scribora
