#pragma once

// The values a web view hands its delegates: frames and their origins,
// navigation actions and responses with the policies that answer them, and
// script messages.

#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::web {

class WebView;

// "about:blank", what a frame or action names before it has an address.
foundation::URL blankURL();

// Scheme, host and port of a frame's document; the port is the scheme's
// default (80, 443) when the URL names none, and 0 for other schemes.
struct SecurityOrigin {
    std::string scheme;
    std::string host;
    int port = 0;

    static SecurityOrigin of(const foundation::URL& url);
    bool operator==(const SecurityOrigin&) const = default;
};

struct FrameInfo {
    bool isMainFrame = true;
    foundation::URLRequest request{blankURL()};
    SecurityOrigin securityOrigin;
};

enum class NavigationType { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };

struct NavigationAction {
    foundation::URLRequest request{blankURL()};
    NavigationType navigationType = NavigationType::other;
    FrameInfo sourceFrame;
    // None for a new window (a link's target "_blank", `window.open`).
    std::optional<FrameInfo> targetFrame;
    // A link with a "download" attribute.
    bool shouldPerformDownload = false;
};

enum class NavigationActionPolicy { cancel, allow, download };

struct NavigationResponse {
    foundation::HTTPURLResponse response;
    bool isForMainFrame = true;
    // HTML and plain text; anything else can only be downloaded.
    bool canShowMIMEType = false;

    std::string mimeType() const;
    // From the Content-Disposition filename, else the URL's last component,
    // made one path component.
    std::string suggestedFilename() const;
};

enum class NavigationResponsePolicy { cancel, allow, download };

// One load of the main frame, as the delegate callbacks name it.
struct Navigation {
    unsigned long identifier = 0;
    bool operator==(const Navigation&) const = default;
};

struct WindowFeatures {};

struct OpenPanelParameters {
    bool allowsMultipleSelection = false;
    bool allowsDirectories = false;
};

// A message a page posted through `webkit.messageHandlers.<name>.postMessage`.
// `body` is the posted value's description: a string as it stands, a number
// as its text, true and false as "1" and "0", arrays and objects in the
// platform's property-list style (not JSON).
struct ScriptMessage {
    std::string name;
    std::string body;
    FrameInfo frameInfo;
};

// What `evaluateJavaScript` gives: the result as JSON text ("null" for
// undefined and values JSON cannot hold), or the script's error message.
struct JavaScriptResult {
    std::optional<std::string> json;
    std::optional<std::string> error;
};

}  // namespace platform::web
