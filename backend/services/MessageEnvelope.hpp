#pragma once

#include "platform/foundation/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SRServices {

// The answer shape of the web host's prompt endpoints: the payload, when there
// is one, beside a message the host always sends.
template <class Data>
struct MessageEnvelope {
    std::optional<Data> data;
    std::string message;
    std::optional<bool> success;
    std::optional<std::int64_t> statusCode;

    static MessageEnvelope fromJson(const platform::foundation::json::Json& j) {
        namespace json = platform::foundation::json;
        if (!j.is_object()) json::throwTypeMismatch(j, "object");
        return MessageEnvelope{json::optional<Data>(j, "data"), json::required<std::string>(j, "message"),
                               json::optional<bool>(j, "success"), json::optional<std::int64_t>(j, "statusCode")};
    }
};

}  // namespace SRServices
