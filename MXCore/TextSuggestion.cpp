/*
 * Reads and writes suggestions under the same keys, `id` and `texts` with `text` in each entry, so
 * toJson produces the shape fromJson expects, and reading asks for each of these keys as required.
 */
#include "MXCore/TextSuggestion.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

TextSuggestion::Text TextSuggestion::Text::fromJson(const json::Json& j) {
    return Text{json::required<std::string>(j, "text")};
}

TextSuggestion TextSuggestion::fromJson(const json::Json& j) {
    return TextSuggestion{json::required<std::string>(j, "id"), json::required<std::vector<Text>>(j, "texts")};
}

// Written only for diagnostics; the engine's answers are read, never sent.
json::Json TextSuggestion::Text::toJson() const { return {{"text", text}}; }

json::Json TextSuggestion::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "id", id);
    json::set(j, "texts", texts);
    return j;
}

}  // namespace MXCore
