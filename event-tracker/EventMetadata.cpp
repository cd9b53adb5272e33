#include "event-tracker/EventMetadata.hpp"

#include "event-tracker/ConsoleOutput.hpp"
#include "event-tracker/TrackerError.hpp"
#include "event-tracker/ZizOrevevu.hpp"

#include <algorithm>
#include <cctype>

namespace ZizOrevevu {

namespace {

bool contextIsOptional(const ContextDescription& description) {
    const auto found = description.find("isOptional");
    if (found == description.end()) return false;
    std::string lowered = found->second;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered == "true";
}

void checkContextDescription(const std::string& contextName, const ContextDescription& description) {
    for (const char* key : {"namespace", "name", "version"}) {
        if (!description.contains(key)) {
            throw TrackerError::contextError("Missing required metadata for context " + contextName);
        }
    }
}

std::vector<platform::services::SelfDescribingJson> contextEntitiesFor(const nlohmann::json& data,
                                                                       const std::string& key,
                                                                       const ContextDescription& description) {
    std::vector<platform::services::SelfDescribingJson> entities;
    const auto value = data.is_object() ? data.find(key) : data.end();
    if (!data.is_object() || value == data.end()) {
        if (contextIsOptional(description)) return entities;
        throw TrackerError::contextError("Required entity " + key + " is missing");
    }
    const bool arrayOfTables =
        value->is_array() && std::all_of(value->begin(), value->end(), [](const auto& item) { return item.is_object(); });
    if (arrayOfTables) {
        for (const auto& element : *value) entities.push_back(makeContextEntity(element, key, description));
    } else if (value->is_object()) {
        entities.push_back(makeContextEntity(*value, key, description));
    } else {
        throw TrackerError::contextError("Invalid context data type for " + key);
    }
    return entities;
}

}  // namespace

std::string schemaURI(const std::string& vendor, const std::string& name, const std::string& version) {
    return "iglu:" + vendor + "/" + name + "/jsonschema/" + version;
}

platform::services::SelfDescribingJson makeContextEntity(const nlohmann::json& data, const std::string& contextName,
                                                         const ContextDescription& description) {
    checkContextDescription(contextName, description);
    return {schemaURI(description.at("namespace"), description.at("name"), description.at("version")), data};
}

std::vector<platform::services::SelfDescribingJson> makeContextEntities(const nlohmann::json& data,
                                                                        const EventMetadata& metadata, bool logErrors) {
    std::vector<platform::services::SelfDescribingJson> entities;
    for (const auto& [key, description] : metadata.contexts) {
        try {
            auto made = contextEntitiesFor(data, key, description);
            std::move(made.begin(), made.end(), std::back_inserter(entities));
        } catch (const TrackerError& error) {
            if (logErrors) throw;
            printLine(std::string(ZizOrevevu::shared().tag) + ": Error processing context " + key + ": " +
                      error.description());
        }
    }
    return entities;
}

nlohmann::json eventPayload(const nlohmann::json& data, const EventMetadata& metadata) {
    nlohmann::json payload = data.is_object() ? data : nlohmann::json::object();
    for (const auto& [key, description] : metadata.contexts) payload.erase(key);
    return payload;
}

}  // namespace ZizOrevevu
