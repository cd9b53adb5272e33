#include "Scribora/installation/TermsUpdateJune25.hpp"

#include "Scribora/installation/ClientContents.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/InternetDateTime.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <ctime>

namespace Scribora {

namespace json = platform::foundation::json;

namespace {

TermsUpdateJune25::Date decodeDate(const json::Json& object, std::string_view key) {
    const auto text = json::required<std::string>(object, key);
    const auto date = platform::foundation::parseInternetDateTime(text);
    if (!date) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "internet date-time", text)
            .nestedIn(std::string(key));
    }
    return std::chrono::time_point_cast<TermsUpdateJune25::Date::duration>(*date);
}

// "2025-06-01 00:00:00 +0000", as dates describe themselves.
std::string dateDescription(TermsUpdateJune25::Date date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

TermsUpdateJune25::RemoteConfig remoteConfigFromJson(const json::Json& object) {
    return {decodeDate(object, "noticeStartDate"), decodeDate(object, "noticeEndDate")};
}

}  // namespace

std::string TermsUpdateJune25::RemoteConfig::description() const {
    return "Terms Update Notice: From " + dateDescription(noticeStartDate) + " to " + dateDescription(noticeEndDate);
}

TermsUpdateJune25::TermsUpdateJune25() : log(appLogger("TermsUpdateJune25")) {
    termsAccepted = SettingsStore::shared().defaults().boolean(SettingsKey::termsJune25Accepted).value_or(false);
}

platform::runtime::Task<void> TermsUpdateJune25::loadConfig() {
    auto fetch = fetchClientContents("TermsUpdateJune25");
    const std::string body = co_await fetch;
    config = remoteConfigFromJson(remoteConfigOf(body, "TermsUpdateJune25"));
}

bool TermsUpdateJune25::shouldShowNotice() const {
    if (termsAccepted.get()) return false;
    const auto& loaded = config.get();
    if (!loaded) return false;
    const auto firstUse = SettingsStore::shared().firstUse();
    if (!firstUse || !(*firstUse < loaded->noticeStartDate)) return false;
    return platform::runtime::wallNow() > loaded->noticeStartDate;
}

bool TermsUpdateJune25::isPastNoticeEnd() const {
    const auto& loaded = config.get();
    return loaded && loaded->noticeEndDate < platform::runtime::wallNow();
}

}  // namespace Scribora
