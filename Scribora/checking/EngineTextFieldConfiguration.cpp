/*
 * Gathers account, server and language settings into the two configuration objects the engine
 * takes. Each function reads the stores afresh, so a changed setting reaches the next
 * configuration built and not one already handed out. The text field configuration takes its
 * server address from engineAPIServerURL, while the adapter configuration takes its base address
 * from the backend hosts.
 */
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "backend/networking/BackendHosts.hpp"

#include <algorithm>
#include <cctype>

namespace Scribora {

namespace {

// Works byte by byte, which is enough for comparing ASCII domains; the unsigned char parameter
// keeps tolower defined for bytes above 127.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<std::string> engineAPIServerURL() {
    const SettingsStore& settings = SettingsStore::shared();
    switch (settings.currentServerType().value()) {
    case ServerType::other:
        // With the custom type chosen but no custom server available, the result is none, the same
        // as for the cloud.
        if (auto server = settings.customServer()) return server->absoluteString();
        return std::nullopt;
    case ServerType::local: return SRNetworking::BackendHosts::current().localCheckingServerURL;
    case ServerType::cloud: return std::nullopt;
    }
    return std::nullopt;
}

MXCore::AdapterConfig engineAdapterConfig() {
    const auto variants = SettingsStore::shared().languageVariants();
    const auto english = variants.find("en");
    // The stored English variant decides the dialect, for example "en-GB"; without an entry for
    // "en" it falls back to "en-US".
    const std::string dialect = english != variants.end() ? std::string(english->second.variantCode()) : "en-US";
    return MXCore::AdapterConfig(SRNetworking::BackendHosts::current().apiBaseURL, currentIDToken().value_or(""),
                                 UserProfile::storedIsPremium(), dialect, SRBase::PlatformType::desktop);
}

MXCore::TextFieldConfig engineTextFieldConfig(const std::string& instanceID) {
    const SettingsStore& settings = SettingsStore::shared();
    std::optional<MXCore::TextFieldConfig::User> user;
    const auto token = currentIDToken();
    const auto profile = UserProfile::stored();
    // The user is attached as a whole or not at all: a token without a profile, or a profile
    // without an e-mail, yields a configuration with no user.
    if (token && profile && profile->email) user = MXCore::TextFieldConfig::User{*profile->email, *token};

    std::vector<std::string> preferredLanguages;
    for (const auto& language : settings.preferredLanguages()) preferredLanguages.emplace_back(language.rawValue());
    std::map<std::string, std::string> languageVariants;
    for (const auto& [code, variant] : settings.languageVariants()) languageVariants[code] = variant.variantCode();
    const auto motherTongue = settings.motherTongue();

    // The arguments are positional, so their order must follow the constructor. The mother tongue
    // is cut to its first two characters, "de-DE" becoming "de", and is an empty string when
    // unset.
    return MXCore::TextFieldConfig(
        instanceID, std::move(user), engineAPIServerURL(), UserProfile::storedIsPremium(),
        std::move(preferredLanguages), settings.forcePreferredLanguages(),
        motherTongue ? std::string(motherTongue->rawValue()).substr(0, 2) : std::string(), std::move(languageVariants),
        MXCore::CheckLevel::hiddenPicky, true, std::nullopt, {}, {}, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::map<std::string, bool>{});
}

bool isInternalUser() {
    const auto profile = UserProfile::stored();
    if (!profile || !profile->email) return false;
    const std::string email = lowercased(*profile->email);
    // Takes the last "@", so what follows is the domain. It must equal the staff domain entirely,
    // ignoring case; a subdomain does not match.
    const auto at = email.rfind('@');
    return at != std::string::npos && email.substr(at + 1) == lowercased(AppConstants::staffEmailDomain());
}

}  // namespace Scribora
