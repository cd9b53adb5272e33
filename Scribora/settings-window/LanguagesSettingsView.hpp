#pragma once

// The Languages tab: the mother tongue, the preferred languages with the
// restriction to them, and the English and German spelling variants. Every
// change is stored at once; the preferred languages and the restriction are
// also pushed to the engine's text fields that exist at that moment.

#include "Scribora/settings-store/PreferredUserLanguage.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <vector>

namespace Scribora {

// The twelve languages the menu offers first.
const std::vector<PreferredUserLanguage>& popularPreferredLanguages();

// A menu over every language, the popular ones first, each entry on while
// `selection` holds its code; switching an entry in either direction calls
// `select` with its language.
struct LanguageMultiPickerView {
    platform::ui::Binding<std::vector<PreferredUserLanguage>> selection;
    std::function<void(PreferredUserLanguage)> select;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct LanguagesSettingsView {
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
