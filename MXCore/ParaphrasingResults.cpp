/*
 * Converts the paraphrase results and their parts to and from JSON objects. Each fromJson builds
 * its struct in one braced list, and the matching toJson writes the same keys back. Nested values
 * such as the uuid or the list of rephrases go through their codecs.
 */
#include "MXCore/ParaphrasingResults.hpp"

namespace platform::foundation::json {

Uuid Codec<Uuid>::decode(const Json& value) {
    const auto text = Codec<std::string>::decode(value);
    // Text that does not parse as a UUID is reported as corrupted data, with the text itself in
    // the error, and never becomes an empty identifier.
    if (auto uuid = Uuid::parse(text)) return *uuid;
    throw DecodingError(DecodingError::Kind::dataCorrupted, "a UUID", text);
}

}  // namespace platform::foundation::json

namespace MXCore {

namespace json = platform::foundation::json;
using Response = MultiSentenceParaphraserResponse;

Response Response::fromJson(const json::Json& j) {
    return Response{json::required<std::vector<Suggestion>>(j, "suggestions"),
                    json::optional<std::string>(j, "errorMessage"), json::required<int>(j, "statusCode")};
}

ParaphrasingProposalObject ParaphrasingProposalObject::fromJson(const json::Json& j) {
    // The list fills the fields by position, so it must follow their declaration order. text,
    // label and origin are all strings: swapping two of them would still compile.
    return ParaphrasingProposalObject{
        json::required<std::string>(j, "text"),     json::required<std::map<std::string, int>>(j, "score"),
        json::required<std::string>(j, "label"),    json::required<std::string>(j, "origin"),
        json::required<platform::foundation::Uuid>(j, "uuid"),
    };
}

json::Json ParaphrasingProposalObject::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "text", text);
    json::set(j, "score", score);
    json::set(j, "label", label);
    json::set(j, "origin", origin);
    json::set(j, "uuid", uuid);
    return j;
}

ParaphrasingProposalResult ParaphrasingProposalResult::fromJson(const json::Json& j) {
    return ParaphrasingProposalResult{json::required<std::vector<ParaphrasingProposalObject>>(j, "rephrases"),
                                      json::optional<std::string>(j, "previousSentence")};
}

json::Json ParaphrasingProposalResult::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "rephrases", rephrases);
    // Matches the optional read in fromJson, where the first sentence of a text may come without
    // this key.
    json::setIfPresent(j, "previousSentence", previousSentence);
    return j;
}

json::Json MultiSentenceParaphraserResponse::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "suggestions", suggestions);
    json::setIfPresent(j, "errorMessage", errorMessage);
    json::set(j, "statusCode", statusCode);
    return j;
}

}  // namespace MXCore
