#include "Scribora/installation/ClientContents.hpp"

#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/URLSession.hpp"

#include <stdexcept>

namespace Scribora {

namespace json = platform::foundation::json;

platform::foundation::URL clientContentsURL(std::string_view documentName) {
    auto base = SRNetworking::BackendHosts::current().tamselBaseURL.absoluteString();
    if (!base.empty() && base.back() == '/') base.pop_back();
    const auto url = platform::foundation::URL::parse(base + "/api/tolvo/apps/MacOSApp/client-contents?tolvoContents=" +
                                                      std::string(documentName));
    // The host and the two names are the build's own.
    if (!url) throw std::logic_error("client-contents address is no URL");
    return *url;
}

platform::runtime::Task<std::string> fetchClientContents(std::string documentName) {
    auto load = platform::foundation::URLSession::shared().data(clientContentsURL(documentName));
    auto result = co_await load;
    co_return std::move(result.data);
}

namespace {
json::Json member(const json::Json& object, std::string_view key) {
    if (!object.is_object()) json::throwTypeMismatch(object, "object");
    return json::required<json::Json>(object, key);
}
}  // namespace

json::Json remoteConfigOf(std::string_view body, std::string_view documentName) {
    const auto root = json::parse(body);
    return member(member(member(member(root, "data"), documentName), "content"), "remoteConfig");
}

}  // namespace Scribora
