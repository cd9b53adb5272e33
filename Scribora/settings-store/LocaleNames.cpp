/*
 * Asks ICU about a locale identifier, either for its language code or for that language's name in
 * a display locale. Both functions give nullopt, not an empty string, when ICU cannot parse the
 * identifier or finds no language in it.
 */
#include "Scribora/settings-store/LocaleNames.hpp"

#include "platform/foundation/Text.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Scribora {

std::optional<std::string> languageDisplayName(std::string_view localeIdentifier,
                                               std::optional<std::string_view> inLocale) {
    // A string_view need not end in a null byte, but ICU reads a C string, hence the temporary
    // copy, which lives until the constructor returns.
    const icu::Locale locale(std::string(localeIdentifier).c_str());
    // An identifier with only a region, such as "_AT", has an empty language and stops here.
    if (locale.isBogus() || std::string_view(locale.getLanguage()).empty()) return std::nullopt;
    icu::UnicodeString name;
    const icu::Locale displayLocale =
        inLocale ? icu::Locale(std::string(*inLocale).c_str()) : icu::Locale::getDefault();
    locale.getDisplayLanguage(displayLocale, name);
    std::string text;
    name.toUTF8String(text);
    // ICU echoes a code it has no name for; that is no name.
    if (text.empty() || platform::foundation::lowercased(text) == platform::foundation::lowercased(locale.getLanguage())) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> localeLanguageCode(std::string_view localeIdentifier) {
    const icu::Locale locale(std::string(localeIdentifier).c_str());
    if (locale.isBogus()) return std::nullopt;
    std::string language = locale.getLanguage();
    if (language.empty()) return std::nullopt;
    return language;
}

}  // namespace Scribora
