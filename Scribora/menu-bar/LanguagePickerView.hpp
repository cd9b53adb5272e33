#pragma once

// The checking language of the focused text as a round flag (optionally with
// its name and an auto-detected hint) that opens a menu of language
// variants. It holds no language of its own: it reads and writes the two
// bindings its owner gives.

#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

#include <vector>

namespace Scribora {

struct LanguagePickerView {
    platform::foundation::Logger log;
    platform::ui::Binding<SupportedLanguageVariant> selectedLanguage;
    platform::ui::Binding<bool> isLanguageForced;
    bool showLabels = true;

    // The variants below the user's own languages, group by group.
    static const std::vector<std::vector<SupportedLanguageVariant>>& variantGroups();
    // A variant for each preferred language that names one, in the stored order.
    static std::vector<SupportedLanguageVariant> preferredVariants();

    platform::ui::View label() const;
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
