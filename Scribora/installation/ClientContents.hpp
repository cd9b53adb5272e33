#pragma once

// The documents the maker's web site serves for this client: one JSON
// document per name, all of the same four levels
// {"data": {<name>: {"content": {"remoteConfig": {...}}}}}.

#include "platform/foundation/Json.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Task.hpp"

#include <string>
#include <string_view>

namespace Scribora {

// https://<web host>/api/tolvo/apps/MacOSApp/client-contents?tolvoContents=<name>,
// on the web-site host of the backend hosts (neither the server type nor
// the QA switch moves it).
platform::foundation::URL clientContentsURL(std::string_view documentName);

// The document's body through the shared URL session: no headers of our
// own, no retry, the status not examined (an error page fails decoding).
// Throws the session's URLError.
platform::runtime::Task<std::string> fetchClientContents(std::string documentName);

// The innermost "remoteConfig" object of a document's body. Throws
// json::DecodingError for no JSON or a missing level.
platform::foundation::json::Json remoteConfigOf(std::string_view body, std::string_view documentName);

}  // namespace Scribora
