/*
 * Builds the quota request and converts its JSON answer to and from nested records. The three
 * fromJson functions follow the nesting, so {"status": 200, "data": {"remaining": {"daily": 5}}}
 * ends with 5 in data.remaining.daily. Networking::makeCall reaches both halves: urlRequest before
 * the exchange, decoding after it.
 */
#include "backend/networking/GenAIQuotaCheckEndpoint.hpp"

#include "backend/networking/CommonHeaders.hpp"

namespace SRNetworking {

namespace json = platform::foundation::json;

GenAIQuotaCheckEndpoint::Remaining GenAIQuotaCheckEndpoint::Remaining::fromJson(const json::Json& j) {
    return Remaining{json::required<std::int64_t>(j, "daily")};
}

json::Json GenAIQuotaCheckEndpoint::Remaining::toJson() const { return json::Json{{"daily", daily}}; }

GenAIQuotaCheckEndpoint::DataPayload GenAIQuotaCheckEndpoint::DataPayload::fromJson(const json::Json& j) {
    return DataPayload{json::required<Remaining>(j, "remaining")};
}

json::Json GenAIQuotaCheckEndpoint::DataPayload::toJson() const { return json::Json{{"remaining", remaining.toJson()}}; }

GenAIQuotaCheckEndpoint::ResponseData GenAIQuotaCheckEndpoint::ResponseData::fromJson(const json::Json& j) {
    return ResponseData{json::required<std::int64_t>(j, "status"), json::required<DataPayload>(j, "data")};
}

platform::foundation::URLRequest GenAIQuotaCheckEndpoint::urlRequest(const Networking& client) const {
    // A GET without a body gets no Content-Type from makeURLRequest, so it is listed here along
    // with the user's token, the platform and the product.
    const HeaderFields headers{
        {CommonHeaders::contentType, CommonHeaders::jsonContentType},
        {CommonHeaders::userIDToken, userIDToken},
        {CommonHeaders::platformType, std::string(SRBase::rawValue(platform))},
        {CommonHeaders::product, CommonHeaders::productValue},
    };
    return client.makeURLRequest(path, HTTPMethod::get, headers, std::nullopt);
}

}  // namespace SRNetworking
