#pragma once

// Records that become a behavioural event's payload: each names its stored
// fields in declaration order, with the JSON key each one takes.

#include "event-tracker/CustomTypeMetadata.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZizOrevevu {

using FieldMappings = std::map<std::string, std::string>;
using CustomTypes = std::map<std::string, CustomTypeMetadata>;

class FieldMappable {
public:
    virtual ~FieldMappable() = default;
    // Every field under its key, in declaration order. Throws TrackerError
    // when a custom-typed field fails its validation.
    virtual nlohmann::json toDictionary() const = 0;
};

enum class DeviceType { desktop, mobile, extension, keyboard };
// "desktop", "mobile", "extension", "keyboard".
const char* rawValue(DeviceType type);
// Case-sensitive; none for any other text.
std::optional<DeviceType> deviceTypeFromRawValue(std::string_view text);

// Fills a payload field by field, applying the record's mappings, custom
// types and the value conversion.
class PayloadBuilder {
public:
    PayloadBuilder(const FieldMappings& mappings, const CustomTypes& customTypes)
        : mappings_(mappings), customTypes_(customTypes) {}

    template <class T>
    PayloadBuilder& field(const char* name, const T& value) {
        store(name, convertField(value));
        return *this;
    }
    nlohmann::json result() { return std::move(payload_); }

    static nlohmann::json convertField(const std::string& value) { return value; }
    static nlohmann::json convertField(std::int64_t value) { return value; }
    static nlohmann::json convertField(bool value) { return value; }
    // Tables pass unchanged: their keys are not mapped.
    static nlohmann::json convertField(const nlohmann::json& value) { return value; }
    static nlohmann::json convertField(DeviceType value) { return rawValue(value); }
    static nlohmann::json convertField(const FieldMappable& record) { return record.toDictionary(); }
    template <class T>
    static nlohmann::json convertField(const std::optional<T>& value) {
        return value ? convertField(*value) : nlohmann::json(nullptr);
    }
    template <class T>
    static nlohmann::json convertField(const std::vector<T>& values) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& value : values) array.push_back(convertField(value));
        return array;
    }

private:
    void store(const std::string& name, nlohmann::json converted);

    const FieldMappings& mappings_;
    const CustomTypes& customTypes_;
    nlohmann::json payload_ = nlohmann::json::object();
};

}  // namespace ZizOrevevu
