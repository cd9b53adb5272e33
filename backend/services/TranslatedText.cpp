/*
 * Decodes a stored translation and rejects it when its submission identifier is malformed.
 */
#include "backend/services/TranslatedText.hpp"

namespace SRServices {

namespace json = platform::foundation::json;

TranslatedText TranslatedText::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    const auto identifier = json::required<std::string>(j, "submissionId");
    const auto submissionId = platform::foundation::Uuid::parse(identifier);
    // A successful parse is not enough: the text must also be exactly 36 characters long. The
    // error is nested under "submissionId" so that it names the key.
    if (!submissionId || identifier.size() != 36) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "UUID", identifier).nestedIn("submissionId");
    }
    return TranslatedText{json::required<std::string>(j, "text"), json::required<std::string>(j, "translation"),
                          *submissionId};
}

}  // namespace SRServices
