// Bodies of backend answers, as any server (or a proxy between) may send
// them: every answer decodes into each record the client reads, or is refused
// with a decoding error; the exchange log shows any of them.

#include "Scribora/backend-service/GeoIpLookup.hpp"
#include "backend/networking/ExchangeLog.hpp"
#include "backend/networking/GenAIQuotaCheckEndpoint.hpp"
#include "backend/services/LanguageDetectionEndpoint.hpp"
#include "backend/services/MailSmartReplyAnalyzeEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateSentimentReplies.hpp"
#include "backend/services/TamselGenericAIToolEndpoint.hpp"
#include "backend/services/TranslationEndpoint.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/Json.hpp"

namespace {

namespace json = platform::foundation::json;

template <class Record>
void decodeAs(const json::Json& document) {
    try {
        (void)json::decode<Record>(document);
    } catch (const json::DecodingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    // The failed-request log shows every 4xx and 5xx answer.
    (void)SRNetworking::answerBodyText(body);
    json::Json document;
    try {
        document = json::parse(body);
    } catch (const json::DecodingError&) {
        return 0;
    }
    (void)json::serialize(document, 2);
    decodeAs<SRServices::TranslationEndpoint::Response>(document);
    decodeAs<SRServices::LanguageDetectionEndpoint::Response>(document);
    decodeAs<SRServices::MailSmartReplyAnalyzeEndpoint::Response>(document);
    decodeAs<SRServices::MailSmartReplyGenerateEndpoint::Response>(document);
    decodeAs<SRServices::MailSmartReplyGenerateSentimentReplies::Response>(document);
    decodeAs<SRServices::TamselGenericAIToolEndpoint::Response>(document);
    decodeAs<SRNetworking::GenAIQuotaCheckEndpoint::Response>(document);
    try {
        (void)Scribora::GeoIpResponse::fromJson(document);
    } catch (const json::DecodingError&) {
    }
    return 0;
}
