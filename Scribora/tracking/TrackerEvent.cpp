/*
 * Builds the name tables from the same macro lists that produce the enums, so an enumerator's
 * number is also the index of its name.
 */
#include "Scribora/tracking/TrackerEvent.hpp"

#include <array>

namespace Scribora {

namespace {

#define SCRIBORA_TRACKER_NAME(name) #name,
constexpr std::array kEventNames{SCRIBORA_TRACKER_EVENTS(SCRIBORA_TRACKER_NAME)};
constexpr std::array kContextNames{SCRIBORA_TRACKER_CONTEXTS(SCRIBORA_TRACKER_NAME)};
#undef SCRIBORA_TRACKER_NAME

// Compares whole names, case included, and turns the matching index into the enumerator:
// "changed_active_app" sits at index 1 and gives the event with value 1.
template <class Enum, std::size_t N>
std::optional<Enum> find(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view rawValue(TrackerEvent event) { return kEventNames[static_cast<std::size_t>(event)]; }

std::string_view rawValue(TrackerEventContext context) { return kContextNames[static_cast<std::size_t>(context)]; }

// Spelled out by hand because the exposure name has spaces and brackets, which no enumerator can
// have.
std::string_view rawValue(TrackerEventType type) {
    switch (type) {
    case TrackerEventType::user: return "user";
    case TrackerEventType::system: return "system";
    case TrackerEventType::error: return "error";
    case TrackerEventType::experimentExposure: return "[SR Experiment] Exposure";
    }
    // Reached only by a number outside the enumerators.
    return "user";
}

std::optional<TrackerEvent> trackerEventFromRawValue(std::string_view name) {
    return find<TrackerEvent>(kEventNames, name);
}

std::optional<TrackerEventContext> trackerEventContextFromRawValue(std::string_view name) {
    return find<TrackerEventContext>(kContextNames, name);
}

}  // namespace Scribora
