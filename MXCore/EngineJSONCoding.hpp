#pragma once

// The JSON encoder and decoder an engine environment shares with its text
// fields: records become compact JSON text, engine documents become records.

#include "platform/foundation/Json.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace MXCore {

// A record that could not be written as JSON (text that is not UTF-8).
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JSONEncoder {
public:
    // Throws EncodingError.
    template <typename T>
    std::string encode(const T& value) const {
        return serialize(platform::foundation::json::encode(value));
    }
    std::string serialize(const platform::foundation::json::Json& document) const;
};

class JSONDecoder {
public:
    // Throws platform::foundation::json::DecodingError.
    template <typename T>
    T decode(std::string_view data) const {
        return platform::foundation::json::decode<T>(platform::foundation::json::parse(data));
    }
};

}  // namespace MXCore
