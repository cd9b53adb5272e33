#pragma once

// The Services menu: the bundle's Info.plist lists its services under
// NSServices, each with a menu title (NSMenuItem/default) and the name of the
// provider method that serves it (NSMessage). Another application that offers
// a service sends the request with a pasteboard holding the selection; the
// application's Services provider runs the method. Main thread only.

#include "platform/appkit/WeakRef.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {
class Bundle;
}

namespace platform::appkit {

class Pasteboard;

// A provider method: the pasteboard with the selection, the service's user
// data (NSUserData, empty when absent) and the error text it may set.
using ServiceMethod = std::function<void(Pasteboard&, const std::string& userData, std::string& error)>;

class ServicesProvider : public virtual WeakReferenceable {
public:
    // The method the Services entries call `message`; none when it has none.
    virtual ServiceMethod serviceMethod(const std::string& message) = 0;
};

struct ServiceEntry {
    std::string menuItemTitle;
    std::string message;
    std::string userData;
    std::vector<std::string> sendTypes;
};

// The Services entries of a bundle's Info.plist; malformed entries are left out.
std::vector<ServiceEntry> serviceEntries(const foundation::Bundle& bundle);

struct ServiceResult {
    bool performed = false;
    // Why the request was not performed, or the text the method set.
    std::string error;
};

// Runs the service titled `menuItemTitle` (or whose message is that name) of
// the main bundle with `pasteboard`, as another application's Services menu does.
ServiceResult performServiceRequest(const std::string& menuItemTitle, Pasteboard& pasteboard);

}  // namespace platform::appkit
