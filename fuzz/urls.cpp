// Addresses and percent encoding from configuration, answers and scripts:
// what parses serialises to a text that parses back to the same address, and
// a path set on components never turns into a scheme or a host.
//
// Input: a base address, a line feed, a reference, a line feed, a path.

#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLComponents.hpp"

namespace {

namespace foundation = platform::foundation;

// A path that would read as an authority or a scheme is written with a "/." or
// "./" prefix, which a reader without a scheme keeps: the same path once its
// dot segments are removed.
bool samePath(const std::string& read, const std::string& written, bool hasScheme) {
    return read == written || (!hasScheme && (read == "./" + written || read == "/." + written));
}

void checkReparses(const foundation::URL& url) {
    const auto again = foundation::URL::parse(url.absoluteString());
    if (!again) fuzzing::violated("a parsed address serialises to a text that parses");
    const auto absolute = url.absoluteURL();
    if (again->absoluteString() != url.absoluteString() || again->host() != absolute.host() ||
        !samePath(again->path(), absolute.path(), absolute.scheme().has_value())) {
        fuzzing::violated("a parsed address reparses to the same scheme, host and path");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const auto baseText = input.line();
    const auto reference = input.line();
    const auto path = input.rest();

    const auto base = foundation::URL::parse(baseText);
    if (base) {
        checkReparses(*base);
        if (const auto resolved = foundation::URL::parse(reference, *base)) checkReparses(*resolved);
        (void)base->pathComponents();
        (void)base->appendingPathComponent(path);
    }
    if (const auto components = foundation::URLComponents::parse(baseText)) {
        (void)components->queryItems();
        if (const auto text = components->string()) {
            const auto again = foundation::URLComponents::parse(*text);
            if (!again || again->percentEncodedPath() != components->percentEncodedPath() ||
                again->host() != components->host() || again->scheme() != components->scheme()) {
                fuzzing::violated("components serialise to a text with the same scheme, host and path");
            }
        }
    }

    foundation::URLComponents relative;
    relative.setPath(path);
    if (const auto text = relative.string(); text && !text->empty()) {
        const auto again = foundation::URLComponents::parse(*text);
        if (!again || again->scheme() || again->host() || !samePath(again->path(), relative.path(), false)) {
            fuzzing::violated("a path alone serialises as a path, never as a scheme or a host");
        }
    }

    if (const auto decoded = foundation::percentDecoded(path)) {
        const auto encoded = foundation::percentEncoded(*decoded, foundation::CharacterSet::urlPathAllowed());
        if (foundation::percentDecoded(encoded) != decoded) fuzzing::violated("percent encoding round trips");
    }
    return 0;
}
