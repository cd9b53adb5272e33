/*
 * A match is reduced to one kind here, and a kind to its name and colour. The constructor lets the
 * first flag that holds decide, and both lookups fall back to grammar.
 */
#include "Scribora/checking/RuleType.hpp"

namespace Scribora {

// Grammar stands unless a test replaces it. A match flagged both style and picky becomes style,
// because picky is tested last.
RuleType::RuleType(const MXCore::TextError& textError) : value_(grammar) {
    if (textError.isRecommendation()) value_ = recommendation;
    else if (textError.isSpellingError) value_ = spelling;
    else if (textError.isPunctuationError) value_ = punctuation;
    else if (textError.isStyleError) value_ = style;
    else if (textError.isPicky) value_ = picky;
}

const std::array<RuleType, RuleType::count>& RuleType::allCases() {
    // In the enum's order. A new kind needs an entry here and a higher `count` together: RuleType
    // has no default constructor, so a longer array than this list does not compile.
    static constexpr std::array<RuleType, count> cases{spelling, style,      punctuation,   grammar,
                                                       picky,    paraphrase, recommendation};
    return cases;
}

std::string_view RuleType::caseName() const {
    switch (value_) {
        case spelling: return "spelling";
        case style: return "style";
        case punctuation: return "punctuation";
        case grammar: return "grammar";
        case picky: return "picky";
        case paraphrase: return "paraphrase";
        case recommendation: return "recommendation";
    }
    // Reached only by a value outside the enumerators.
    return "grammar";
}

const ColorResource& RuleType::color() const {
    switch (value_) {
        case spelling: return ColorResource::colorSemanticErrorDefault();
        case style: return ColorResource::colorAccent3Default();
        case punctuation: return ColorResource::colorAccent4Default();
        case grammar: return ColorResource::colorAccent1Default();
        case picky: return ColorResource::colorTextSubtle();
        case paraphrase: return ColorResource::colorBrandDefault();
        case recommendation: return ColorResource::colorSemanticHighlightDefault();
    }
    return ColorResource::colorAccent1Default();
}

}  // namespace Scribora
