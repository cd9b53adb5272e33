#include "MXCore/AdapterConfig.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

namespace {

SRBase::PlatformType decodePlatformType(const json::Json& j) {
    const auto text = json::required<std::string>(j, "PLATFORM_TYPE");
    if (auto platform = SRBase::platformTypeFromRawValue(text)) return *platform;
    throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "a platform type", text)
        .nestedIn("PLATFORM_TYPE");
}

}  // namespace

AdapterConfig::AdapterConfig(platform::foundation::URL scriboraAPIURL, std::string userIDToken, bool isPremiumUser,
                             std::string srDialect, SRBase::PlatformType platformType)
    : scriboraAPIURL(std::move(scriboraAPIURL)),
      userIDToken(std::move(userIDToken)),
      isPremiumUser(isPremiumUser),
      platformType(platformType),
      srDialect(std::move(srDialect)) {}

AdapterConfig AdapterConfig::fromJson(const json::Json& j) {
    const auto urlText = json::required<std::string>(j, "SCRIBORA_API_URL");
    auto url = platform::foundation::URL::parse(urlText);
    if (!url) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "a URL", urlText)
            .nestedIn("SCRIBORA_API_URL");
    }
    AdapterConfig config(std::move(*url), json::required<std::string>(j, "USER_ID_TOKEN"),
                         json::required<bool>(j, "IS_PREMIUM_USER"), json::required<std::string>(j, "SR_DIALECT"),
                         decodePlatformType(j));
    config.platformVersion = json::required<std::string>(j, "PLATFORM_VERSION");
    config.gcBatch = json::required<std::string>(j, "GC_BATCH");
    config.ssBatch = json::required<std::string>(j, "SS_BATCH");
    config.cgResponsePostProcess = json::required<std::string>(j, "GC_RESPONSE_POST_PROCESS");
    return config;
}

json::Json AdapterConfig::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "SCRIBORA_API_URL", scriboraAPIURL.absoluteString());
    json::set(j, "USER_ID_TOKEN", userIDToken);
    json::set(j, "PLATFORM_TYPE", std::string(SRBase::rawValue(platformType)));
    json::set(j, "IS_PREMIUM_USER", isPremiumUser);
    json::set(j, "PLATFORM_VERSION", platformVersion);
    json::set(j, "GC_BATCH", gcBatch);
    json::set(j, "SS_BATCH", ssBatch);
    json::set(j, "GC_RESPONSE_POST_PROCESS", cgResponsePostProcess);
    json::set(j, "SR_DIALECT", srDialect);
    json::set(j, "VALID_START_SENTENCE_REGEX", validStartSentenceRegex);
    json::set(j, "VALID_END_SENTENCE_REGEX", validEndSentenceRegex);
    json::set(j, "RECOMMENDATION_ENABLED", recommendationEnabled);
    json::set(j, "RECOMMENDATION_PRIORITIES", recommendationPriorities);
    json::set(j, "RECOMMENDATION_SENTENCES_PER_BATCH", recommendationSentencesPerBatch);
    json::set(j, "RECOMMENDATION_PRE_VALIDATE_CHECK", recommendationPreValidateCheck);
    json::set(j, "RECOMMENDATION_SUPPORTED_LANGUAGE", recommendationSupportedLanguage);
    return j;
}

}  // namespace MXCore
