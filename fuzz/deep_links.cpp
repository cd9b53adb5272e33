// Links of the application's own scheme, sent by any page or process: the
// token of a login link is its "token" item decoded exactly once, whatever
// else the link holds. (Query items are text: bytes that decode to no UTF-8
// stay encoded, so only UTF-8 tokens read back as given.)
//
// Input: a link, a line feed, a token.

#include "Scribora/account/LoginLinkToken.hpp"
#include "Scribora/settings-store/URLExtensions.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/URLComponents.hpp"

namespace foundation = platform::foundation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const auto link = input.line();
    const std::string token(input.rest());

    if (const auto url = foundation::URL::parse(link)) {
        (void)Scribora::queryParameters(*url);
        (void)Scribora::loginLinkToken(*url);
    }

    if (!foundation::isValidUtf8(token)) return 0;
    // The link a login page builds for `token`, with the input's link's query around it.
    foundation::URLComponents built;
    built.setScheme("scribora-mac-extension");
    built.setHost("login");
    std::vector<foundation::URLQueryItem> items;
    if (const auto other = foundation::URLComponents::parse(link)) {
        for (auto& item : other->queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
            if (item.name != "token") items.push_back(std::move(item));
        }
    }
    items.push_back({"token", token});
    built.setQueryItems(items);
    const auto url = built.url();
    if (!url) fuzzing::violated("a login link can be built for any token");
    const auto parsed = foundation::URL::parse(url->absoluteString());
    if (!parsed || Scribora::loginLinkToken(*parsed) != token) {
        fuzzing::violated("a login link's token reads back as it was given");
    }
    return 0;
}
