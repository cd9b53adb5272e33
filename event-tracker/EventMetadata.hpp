#pragma once

#include "platform/services/EventCollector.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace ZizOrevevu {

// The description of one context: "namespace", "name", "version" and
// "isOptional" are read, other keys are ignored.
using ContextDescription = std::map<std::string, std::string>;

// An event's schema identity and, per payload key, the context it carries.
struct EventMetadata {
    std::string name;
    std::string vendor;
    std::string version;
    std::map<std::string, ContextDescription> contexts;
};

// "iglu:<vendor>/<name>/jsonschema/<version>".
std::string schemaURI(const std::string& vendor, const std::string& name, const std::string& version);

// The context entities the payload carries under the metadata's context keys.
// A failing entry ends the whole call when `logErrors` is set; otherwise it is
// printed and skipped. Throws TrackerError.
std::vector<platform::services::SelfDescribingJson> makeContextEntities(const nlohmann::json& data,
                                                                        const EventMetadata& metadata, bool logErrors);
// Throws TrackerError when the description lacks its schema identity.
platform::services::SelfDescribingJson makeContextEntity(const nlohmann::json& data, const std::string& contextName,
                                                         const ContextDescription& description);
// The payload without the context keys.
nlohmann::json eventPayload(const nlohmann::json& data, const EventMetadata& metadata);

}  // namespace ZizOrevevu
