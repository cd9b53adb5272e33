#pragma once

// The translation card of the toolbox: the target languages to pick from,
// named in the user's locale, the translation (or the card's loading, error
// or limit notice) and the footer. Everything shown comes from the state.

#include "MXCore/TranslationLanguage.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

class TranslationCardState;

// A language as the selector names it: the current locale's name of its
// code, else its English name.
std::string localizedTitle(MXCore::TranslationLanguage language);

struct CoreToolsTranslationCardView {
    TranslationCardState& cardState;
    std::function<void()> actionBack;

    // `tltr_interaction` "submitted-sentence", each time a translation shows.
    void trackSubmittedSentence() const;
    // `coretools_character_limit_reached` in `three_beam`.
    static void trackCharacterLimitReached();

    platform::ui::View body() const;
};

}  // namespace Scribora
