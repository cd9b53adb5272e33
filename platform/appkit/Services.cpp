/*
 * Reads the service entries from a bundle's property list and runs one of them against the
 * application's services provider. performServiceRequest() reads the main bundle's entries on each
 * call, picks one by title or message, asks the provider for the method of that message and calls
 * it with the pasteboard. A request that cannot be carried out comes back as a result with
 * performed false and a reason.
 */
#include "platform/appkit/Services.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/foundation/Bundle.hpp"

namespace platform::appkit {

namespace {

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// them apart.
std::string stringAt(const foundation::PropertyValue::Dictionary& dictionary, const std::string& key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return {};
    if (const auto* text = found->second.string()) return *text;
    return {};
}

}  // namespace

std::vector<ServiceEntry> serviceEntries(const foundation::Bundle& bundle) {
    std::vector<ServiceEntry> entries;
    const auto services = bundle.objectForInfoDictionaryKey("NSServices");
    const auto* list = services ? services->array() : nullptr;
    if (!list) return entries;
    for (const auto& value : *list) {
        const auto* service = value.dictionary();
        if (!service) continue;
        ServiceEntry entry;
        entry.message = stringAt(*service, "NSMessage");
        // The message is the one required field; a missing title, user data or list of send types
        // just stays empty.
        if (entry.message.empty()) continue;
        if (auto menuItem = service->find("NSMenuItem"); menuItem != service->end())
            if (const auto* titles = menuItem->second.dictionary()) entry.menuItemTitle = stringAt(*titles, "default");
        entry.userData = stringAt(*service, "NSUserData");
        if (auto types = service->find("NSSendTypes"); types != service->end())
            if (const auto* array = types->second.array())
                for (const auto& type : *array)
                    if (const auto* text = type.string()) entry.sendTypes.push_back(*text);
        entries.push_back(std::move(entry));
    }
    return entries;
}

ServiceResult performServiceRequest(const std::string& menuItemTitle, Pasteboard& pasteboard) {
    for (const auto& entry : serviceEntries(foundation::Bundle::main())) {
        // The first entry that matches decides the outcome; later ones with the same title are not
        // tried.
        if (entry.menuItemTitle != menuItemTitle && entry.message != menuItemTitle) continue;
        auto* provider = Application::shared().servicesProvider();
        if (!provider) return {false, "no services provider"};
        auto method = provider->serviceMethod(entry.message);
        if (!method) return {false, "the services provider has no method " + entry.message};
        ServiceResult result{true, {}};
        // performed stays true even when the method sets an error text.
        method(pasteboard, entry.userData, result.error);
        return result;
    }
    return {false, "no service " + menuItemTitle};
}

}  // namespace platform::appkit
