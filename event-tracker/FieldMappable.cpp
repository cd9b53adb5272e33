#include "event-tracker/FieldMappable.hpp"

namespace ZizOrevevu {

const char* rawValue(DeviceType type) {
    switch (type) {
    case DeviceType::desktop: return "desktop";
    case DeviceType::mobile: return "mobile";
    case DeviceType::extension: return "extension";
    case DeviceType::keyboard: return "keyboard";
    }
    return "desktop";
}

std::optional<DeviceType> deviceTypeFromRawValue(std::string_view text) {
    for (const auto type : {DeviceType::desktop, DeviceType::mobile, DeviceType::extension, DeviceType::keyboard}) {
        if (text == rawValue(type)) return type;
    }
    return std::nullopt;
}

void PayloadBuilder::store(const std::string& name, nlohmann::json converted) {
    const auto mapped = mappings_.find(name);
    const auto& key = mapped == mappings_.end() ? name : mapped->second;
    if (const auto custom = customTypes_.find(name); custom != customTypes_.end()) {
        payload_[key] = validate(converted, custom->second.type, custom->second.isOptional);
        return;
    }
    payload_[key] = std::move(converted);
}

}  // namespace ZizOrevevu
