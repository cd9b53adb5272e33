#pragma once

#include "platform/foundation/URL.hpp"

#include <optional>
#include <string>

namespace Scribora {

// The custom token of a login link: its "token" query item, percent-decoded
// once as every query item is (a token may itself hold "%"). None when the
// link has no query or no such item; an empty value is a token.
std::optional<std::string> loginLinkToken(const platform::foundation::URL& url);

}  // namespace Scribora
