#include "MXCore/EngineJSONCoding.hpp"

namespace MXCore {

std::string JSONEncoder::serialize(const platform::foundation::json::Json& document) const {
    try {
        return document.dump();
    } catch (const nlohmann::json::exception& error) {
        throw EncodingError(error.what());
    }
}

}  // namespace MXCore
