/*
 * Pairs each kind of event with the schema it is sent under. The schema's name, vendor and version
 * are compile-time constants and its contexts come from a static function, so metadata can be
 * built from the class alone. An event is created around a finished data record, and track() then
 * sends the record together with that metadata. The event classes share no base; they follow the
 * same pattern of static members, which the metadata template relies on.
 */
#pragma once

// The behavioural events: each holds its data record and knows its schema.

#include "event-tracker/EventMetadata.hpp"
#include "event-tracker/EventRecords.hpp"

namespace ZizOrevevu {

// Hands `data`'s payload and `metadata` to the behavioural tracker. Never
// fails; with `logErrors` a failure is printed in full.
void trackBehaviouralEvent(const FieldMappable& data, const EventMetadata& metadata, bool logErrors);

// The grammar events' contexts: "user", "device" and the list of replacements.
const std::map<std::string, ContextDescription>& grammarEventContexts();

// Carries no contexts: schemaContexts() returns an empty map.
class GenericEvent {
public:
    static constexpr const char* schemaName = "GenericEvent";
    static constexpr const char* schemaVendor = "com.scribora.global";
    // Versions are written with hyphens, not dots. This one is 1-1-0, while the other events here
    // are at 1-0-0.
    static constexpr const char* schemaVersion = "1-1-0";
    static const std::map<std::string, ContextDescription>& schemaContexts();

    explicit GenericEvent(GenericEventData genericEventData) : genericEventData(std::move(genericEventData)) {}
    // Lets a subclass be deleted through a pointer to this class. Declaring it also suppresses the
    // implicit move operations, so moving an event copies its record.
    virtual ~GenericEvent() = default;
    virtual void track(bool logErrors);

    // Read when track() runs, so changes made before that call are sent.
    GenericEventData genericEventData;
};

class GrammarCardInteraction {
public:
    static constexpr const char* schemaName = "GrammarCardInteraction";
    static constexpr const char* schemaVendor = "com.scribora.webapp.events.grammar_checker";
    static constexpr const char* schemaVersion = "1-0-0";
    // The same map object serves both grammar events, so a change to grammarEventContexts()
    // affects the two together.
    static const std::map<std::string, ContextDescription>& schemaContexts() { return grammarEventContexts(); }

    explicit GrammarCardInteraction(GrammarCardInteractionData grammarCardInteractionData)
        : grammarCardInteractionData(std::move(grammarCardInteractionData)) {}
    virtual ~GrammarCardInteraction() = default;
    // Returns nothing, so a caller can't tell from it whether the event was sent; logErrors only
    // decides whether a failure is printed.
    virtual void track(bool logErrors);

    GrammarCardInteractionData grammarCardInteractionData;
};

class GrammarCheckerCopiedText {
public:
    static constexpr const char* schemaName = "GrammarCheckerCopiedText";
    static constexpr const char* schemaVendor = "com.scribora.webapp.events.grammar_checker";
    static constexpr const char* schemaVersion = "1-0-0";
    static const std::map<std::string, ContextDescription>& schemaContexts() { return grammarEventContexts(); }

    // Takes the record by value and moves it in, so a caller that passes a temporary avoids a
    // copy.
    explicit GrammarCheckerCopiedText(GrammarCheckerCopiedTextData grammarCheckerCopiedTextData)
        : grammarCheckerCopiedTextData(std::move(grammarCheckerCopiedTextData)) {}
    virtual ~GrammarCheckerCopiedText() = default;
    virtual void track(bool logErrors);

    GrammarCheckerCopiedTextData grammarCheckerCopiedTextData;
};

class PageView {
public:
    static constexpr const char* schemaName = "PageView";
    static constexpr const char* schemaVendor = "com.scribora.webapp.events";
    static constexpr const char* schemaVersion = "1-0-0";
    // Defined in the source file because the shared empty map is private to it.
    static const std::map<std::string, ContextDescription>& schemaContexts();

    explicit PageView(PageViewData pageViewData) : pageViewData(std::move(pageViewData)) {}
    virtual ~PageView() = default;
    virtual void track(bool logErrors);

    PageViewData pageViewData;
};

// The fields the grammar events have in common.
class EventBase {
public:
    // User, device and event name must be given; the other three may be passed as empty optionals.
    EventBase(User user, Device device, std::string eventName, std::optional<std::string> colorScheme,
              std::optional<std::string> srProduct, std::optional<std::string> version);
    virtual ~EventBase() = default;

    User user;
    Device device;
    std::string eventName;
    std::optional<std::string> colorScheme;
    std::optional<std::string> srProduct;
    std::optional<std::string> version;
};

}  // namespace ZizOrevevu
