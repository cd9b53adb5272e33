#pragma once

#include "platform/foundation/URLRequest.hpp"

#include <string>
#include <string_view>

namespace JavascriptRuntime {

struct CurlCommandOptions {
    bool multiLine = true;
    bool showBody = false;
    bool showSensitiveHeaders = false;
};

// The request as a curl command line, for the log of failed requests. Unless
// told otherwise the body is "<redacted>" and the values of secret headers
// are "***".
std::string curlCommand(const platform::foundation::URLRequest& request, CurlCommandOptions options = {});

// Header fields that carry credentials: names containing "useridtoken",
// "authorization" or "cookie", in any letter case.
bool isSensitiveHeader(std::string_view name);

}  // namespace JavascriptRuntime
