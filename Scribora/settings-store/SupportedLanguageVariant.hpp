#pragma once

#include "MXCore/TranslationLanguage.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/foundation/Json.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

// A checking language with its regional variant: the unit in which checking,
// cards and language pickers talk about a language. Declaration order matters
// (closestTo picks the first match).
class SupportedLanguageVariant {
public:
    enum Case : std::uint8_t {
        ar, ast_es, be_by, br_fr, ca_es, ca_es_valencia, da_dk, de_de, de_at, de_ch, el_gr, en_us, en_au,
        en_ca, en_gb, en_nz, en_za, eo, es, fa, fr, ga_ie, gl_es, it, ja_jp, km_kh, nl, no, pl_pl, pt_br,
        pt_pt, pt_ao, ro_ro, ru_ru, sk_sk, sl_si, sv, ta_in, tl_ph, uk_ua, zh_cn,
    };
    static constexpr std::size_t count = 41;

    constexpr SupportedLanguageVariant(Case value) : value_(value) {}
    // Exact and case-sensitive ("en-US").
    static std::optional<SupportedLanguageVariant> fromRawValue(std::string_view rawValue);
    // Lenient: "en_us", "EN-us" and "en-US" all give en-US; logs and gives
    // nullopt for a code that names no variant.
    static std::optional<SupportedLanguageVariant> fromVariantCode(std::string_view variantCode);
    // The first variant whose code starts with `code`, ignoring case ("en" ->
    // en-US); logs and gives nullopt when none does.
    static std::optional<SupportedLanguageVariant> closestTo(std::string_view code);
    static const std::array<SupportedLanguageVariant, count>& allCases();
    // The menu bar's picker: [nl], [en-AU, en-CA, en-GB, en-US], [fr], [de-DE, de-CH], [pt-BR, es].
    static const std::vector<std::vector<SupportedLanguageVariant>>& pickerGroups();

    // "en-US"; also the raw value.
    std::string_view variantCode() const;
    std::string_view rawValue() const { return variantCode(); }
    // "en_us": names the variant's string-table key and nothing else.
    std::string_view caseName() const;
    // The code before the first "-".
    std::string languageCode() const;
    // The localized text of "lang_" + case name.
    std::string displayName() const;
    // The display name up to the first " (": the language without its region.
    std::string languageName() const;
    // The image resource named after the lower-cased code ("en-us").
    std::string flagImageName() const;
    // That image; else the image "not_found"; else an empty image.
    platform::appkit::Image flagImage() const;
    // The first translation language with this variant's language code.
    std::optional<MXCore::TranslationLanguage> translationLanguage() const;
    std::string description() const { return displayName(); }

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(SupportedLanguageVariant, SupportedLanguageVariant) = default;

private:
    Case value_;
};

}  // namespace Scribora

// Coded as the variant code; any other text is corrupted data.
template <>
struct platform::foundation::json::Codec<Scribora::SupportedLanguageVariant> {
    static Scribora::SupportedLanguageVariant decode(const Json& value);
    static Json encode(Scribora::SupportedLanguageVariant variant) { return std::string(variant.variantCode()); }
};

template <>
struct std::hash<Scribora::SupportedLanguageVariant> {
    std::size_t operator()(Scribora::SupportedLanguageVariant variant) const noexcept { return variant.value(); }
};
