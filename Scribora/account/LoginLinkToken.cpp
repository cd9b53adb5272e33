#include "Scribora/account/LoginLinkToken.hpp"

#include "Scribora/settings-store/URLExtensions.hpp"

namespace Scribora {

std::optional<std::string> loginLinkToken(const platform::foundation::URL& url) {
    const auto parameters = queryParameters(url);
    if (!parameters) return std::nullopt;
    const auto item = parameters->find("token");
    if (item == parameters->end()) return std::nullopt;
    return item->second;
}

}  // namespace Scribora
