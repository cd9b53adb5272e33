#pragma once

// The on-device language recogniser, in the manner of the platform's natural
// language framework: a recogniser is given text and answers its language
// hypotheses, each a language code and a probability. This desktop's
// recogniser runs on CLD2 (see README.md for how its answer is read); tests
// put a scripted one in its place with LanguageRecognizer::install.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

struct LanguageHypothesis {
    // As the platform writes it: "en", "de", "nb", "zh-Hans".
    std::string languageCode;
    // 0 to 1.
    double probability = 0;

    friend bool operator==(const LanguageHypothesis&, const LanguageHypothesis&) = default;
};

class LanguageRecognizer {
public:
    using Factory = std::function<std::unique_ptr<LanguageRecognizer>()>;

    virtual ~LanguageRecognizer() = default;

    // Adds `text` to what the recogniser weighs.
    virtual void processString(std::u16string_view text) = 0;
    // At most `maximum` hypotheses, the likeliest first; none for a text whose
    // language is unknown (empty, too little of it, or no language at all).
    virtual std::vector<LanguageHypothesis> languageHypotheses(std::size_t maximum) const = 0;
    // Forgets the text processed so far.
    virtual void reset() = 0;

    // A new recogniser of the installed kind: CLD2 unless a test installed another.
    static std::unique_ptr<LanguageRecognizer> make();
    // Makes `factory` the source of make(); an empty one restores CLD2.
    // Returns the factory installed before (empty for CLD2).
    static Factory install(Factory factory);
};

// The recogniser on CLD2. The whole text processed is detected at once, when
// the hypotheses are asked for.
class CLD2LanguageRecognizer final : public LanguageRecognizer {
public:
    void processString(std::u16string_view text) override;
    std::vector<LanguageHypothesis> languageHypotheses(std::size_t maximum) const override;
    void reset() override { text_.clear(); }

    // The probability a hypothesis is given at most when CLD2 does not call
    // its answer reliable: below any threshold of 0.9 or more.
    static constexpr double kUnreliableCeiling = 0.89;

private:
    std::string text_;  // UTF-8, as CLD2 reads it
};

// CLD2's code of a language as the platform writes it ("iw" -> "he",
// "no" -> "nb", "zh" -> "zh-Hans"); other codes pass unchanged.
std::string platformLanguageCode(std::string_view cld2Code);

}  // namespace platform::services
