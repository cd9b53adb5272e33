/*
 * Turns a behavioural event into a tracker call and keeps its failures away from the caller. An
 * event's track() passes its data record, and metadata built from the class's schema constants, to
 * trackBehaviouralEvent, which builds the payload and sends both. The context descriptions are
 * function-local statics, built on first use and shared by reference afterwards.
 */
#include "event-tracker/BehaviouralEvents.hpp"

#include "event-tracker/ConsoleOutput.hpp"
#include "event-tracker/TrackerError.hpp"
#include "event-tracker/ZizOrevevu.hpp"

namespace ZizOrevevu {

namespace {

// Callers get a reference, so the empty map is static and outlives them.
const std::map<std::string, ContextDescription>& eventsWithoutContexts() {
    static const std::map<std::string, ContextDescription> none;
    return none;
}

// Works for a class that offers the three schema constants and a static schemaContexts(); a
// missing one fails to compile.
template <class Event>
EventMetadata behaviouralEventMetadata() {
    return {Event::schemaName, Event::schemaVendor, Event::schemaVersion, Event::schemaContexts()};
}

}  // namespace

void trackBehaviouralEvent(const FieldMappable& data, const EventMetadata& metadata, bool logErrors) {
    try {
        // Built inside the try, so a record that can't be converted is handled like a failed send.
        const auto payload = data.toDictionary();
        ZizOrevevu::track(payload, metadata, logErrors);
    } catch (const TrackerError& error) {
        // Tracker errors are caught first because fullDescription() is available only on their own
        // type. Without logErrors the failure is dropped silently.
        if (logErrors) printLine("Error tracking event: " + error.fullDescription());
    } catch (const std::exception& error) {
        if (logErrors) printLine(std::string("Error tracking event: ") + error.what());
    }
}

const std::map<std::string, ContextDescription>& grammarEventContexts() {
    // All values are strings, even the "true" of isOptional. The replacements entry differs from
    // the other two: it adds a "type" of "list" and is marked event_props instead of common_props.
    static const std::map<std::string, ContextDescription> contexts{
        {"user",
         {{"name", "User"},
          {"namespace", "com.scribora.webapp.contexts"},
          {"version", "1-0-0"},
          {"isOptional", "true"},
          {"propertyType", "common_props"}}},
        {"device",
         {{"name", "Device"},
          {"namespace", "com.scribora.webapp.contexts"},
          {"version", "1-0-0"},
          {"isOptional", "true"},
          {"propertyType", "common_props"}}},
        {"sentenceLevelDataContentToReplace",
         {{"name", "ContentToReplace"},
          {"namespace", "com.scribora.webapp.contexts"},
          {"version", "1-0-0"},
          {"isOptional", "true"},
          {"type", "list"},
          {"propertyType", "event_props"}}},
    };
    return contexts;
}

const std::map<std::string, ContextDescription>& GenericEvent::schemaContexts() { return eventsWithoutContexts(); }
const std::map<std::string, ContextDescription>& PageView::schemaContexts() { return eventsWithoutContexts(); }

void GenericEvent::track(bool logErrors) {
    // The schema is fixed by the class named here, so a subclass that inherits track() still
    // reports as GenericEvent.
    trackBehaviouralEvent(genericEventData, behaviouralEventMetadata<GenericEvent>(), logErrors);
}

void GrammarCardInteraction::track(bool logErrors) {
    trackBehaviouralEvent(grammarCardInteractionData, behaviouralEventMetadata<GrammarCardInteraction>(), logErrors);
}

void GrammarCheckerCopiedText::track(bool logErrors) {
    trackBehaviouralEvent(grammarCheckerCopiedTextData, behaviouralEventMetadata<GrammarCheckerCopiedText>(),
                          logErrors);
}

void PageView::track(bool logErrors) {
    trackBehaviouralEvent(pageViewData, behaviouralEventMetadata<PageView>(), logErrors);
}

// Inside each pair of parentheses the name means the parameter, not the member it shadows.
EventBase::EventBase(User user, Device device, std::string eventName, std::optional<std::string> colorScheme,
                     std::optional<std::string> srProduct, std::optional<std::string> version)
    : user(std::move(user)),
      device(std::move(device)),
      eventName(std::move(eventName)),
      colorScheme(std::move(colorScheme)),
      srProduct(std::move(srProduct)),
      version(std::move(version)) {}

}  // namespace ZizOrevevu
