/*
 * Wraps an optional platform URL for scripts, with readers and writers for its parts. The script
 * properties convert values and forward to the plain C++ methods. Every part writer goes through
 * changePart, which takes the URL apart, applies one change and puts it back together. Without a
 * URL, reads give empty text and writes do nothing. The search parameters live in a separate
 * shared list, which is consulted only when the whole URL is turned into text.
 */
#include "JavascriptRuntime/URL.hpp"

#include <charconv>

namespace JavascriptRuntime {

using PlatformURL = platform::foundation::URL;
using platform::foundation::URLComponents;

// The list is created here once and not replaced later, so searchParams_ is never null and
// toString can use it unchecked. It is not filled from the query of url.
URL::URL(std::optional<PlatformURL> url)
    : url_(std::move(url)), searchParams_(std::make_shared<URLSearchParams>(std::string_view())) {}

HostClassSpec URL::hostClassSpec() {
    return {"URL",
            {hostMethod<&URL::toStringMethod>("toString")},
            {
                hostProperty<&URL::protocolProperty, &URL::writeProtocol>("protocol"),
                hostProperty<&URL::hostnameProperty, &URL::writeHost>("hostname"),
                hostProperty<&URL::hostnameProperty, &URL::writeHost>("host"),
                hostProperty<&URL::pathnameProperty, &URL::writePathname>("pathname"),
                hostProperty<&URL::portProperty, &URL::writePort>("port"),
                hostProperty<&URL::originProperty, &URL::writeHost>("origin"),
                hostProperty<&URL::searchParamsProperty>("searchParams"),
                hostProperty<&URL::searchProperty, &URL::writeSearch>("search"),
                hostProperty<&URL::fragmentProperty, &URL::writeFragment>("fragment"),
            }};
}

// A text that does not parse still gives an object, one that holds no URL, so the script gets no
// error and reads empty parts.
std::shared_ptr<URL> URL::construct(JSCall& call) {
    const std::string text = call.argument(0).toString();
    JSValue base = call.argument(1);
    if (call.argumentCount() < 2 || base.isUndefined() || base.isNull()) {
        return std::make_shared<URL>(PlatformURL::parse(text));
    }
    // A base that does not parse is ignored.
    if (auto baseURL = PlatformURL::parse(base.toString())) {
        return std::make_shared<URL>(PlatformURL::parse(text, *baseURL));
    }
    return std::make_shared<URL>(PlatformURL::parse(text));
}

std::string URL::protocol() const { return url_ ? url_->scheme().value_or("") : ""; }

std::string URL::host() const { return url_ ? url_->host().value_or("") : ""; }

std::string URL::pathname() const { return url_ ? url_->path() : ""; }

// No default is filled in for the scheme: a URL without an explicit port gives the empty text.
std::string URL::port() const {
    if (!url_ || !url_->port()) return "";
    return std::to_string(*url_->port());
}

std::string URL::origin() const {
    if (!url_ || !url_->scheme() || !url_->host()) return "";
    std::string text = *url_->scheme() + "://" + *url_->host();
    if (url_->port()) text += ":" + std::to_string(*url_->port());
    return text;
}

// The "?" is added here and is not part of the stored query. A query that is present but empty
// gives "?" alone, unlike a missing one.
std::string URL::search() const {
    if (!url_ || !url_->query()) return "";
    return "?" + *url_->query();
}

std::string URL::fragment() const {
    if (!url_ || !url_->fragment()) return "";
    return "#" + *url_->fragment();
}

// Without a URL the parameters are left out as well. If no parameter has a value, the encoded text
// is empty and no "?" is added.
std::string URL::toString() const {
    if (!url_) return "";
    const std::string parameters = searchParams_->encodedText();
    if (parameters.empty()) return url_->absoluteString();
    return url_->absoluteString() + "?" + parameters;
}

void URL::changePart(const std::function<bool(URLComponents&)>& change) {
    if (!url_) return;
    URLComponents components(*url_, /*resolvingAgainstBaseURL=*/false);
    // Returning early keeps the old URL when the components refuse the change.
    if (!change(components)) return;
    // If the changed parts form no URL, url_ becomes empty, and from then on every later write
    // returns at the first test.
    url_ = components.url();
}

void URL::setProtocol(std::string_view scheme) {
    // The result of setScheme is passed on so that a refused scheme leaves the URL alone. The
    // setters that return true have no such answer, and a bad value shows only when the URL is
    // rebuilt.
    changePart([&](URLComponents& components) { return components.setScheme(scheme); });
}

void URL::setHost(std::string_view host) {
    changePart([&](URLComponents& components) {
        components.setHost(host);
        return true;
    });
}

void URL::setPathname(std::string_view path) {
    changePart([&](URLComponents& components) {
        components.setPath(path);
        return true;
    });
}

// Parses strictly: "80" and "+80" give 80, while "80a", " 80" and a number too large for long long
// count as no port and remove it. "-5" is a whole number, so it is passed on and refused by the
// other overload, which keeps the old port.
void URL::setPort(std::string_view text) {
    std::optional<long long> port;
    std::string_view digits = text;
    // from_chars does not accept a leading plus, so it is taken off by hand.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus) digits.remove_prefix(1);
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // With the plus removed, "+-5" would parse as -5, so a second sign is refused here.
    const bool signOK = !digits.empty() && !(plus && digits.front() == '-');
    // The end check rejects trailing characters, since from_chars stops at the first non-digit and
    // still reports success.
    if (signOK && error == std::errc() && end == digits.data() + digits.size()) port = number;
    setPort(port);
}

void URL::setPort(std::optional<long long> port) {
    // A port the components refuse (negative, above 65535) leaves the URL as it was.
    changePart([&](URLComponents& components) { return components.setPort(port); });
}

void URL::setSearch(std::string_view query) {
    changePart([&](URLComponents& components) {
        components.setQuery(query);
        return true;
    });
}

void URL::setFragment(std::string_view fragment) {
    changePart([&](URLComponents& components) {
        components.setFragment(fragment);
        return true;
    });
}

JSValue URL::protocolProperty(JSCall& call) { return call.context().makeString(protocol()); }
JSValue URL::hostnameProperty(JSCall& call) { return call.context().makeString(host()); }
JSValue URL::pathnameProperty(JSCall& call) { return call.context().makeString(pathname()); }
JSValue URL::portProperty(JSCall& call) { return call.context().makeString(port()); }
JSValue URL::originProperty(JSCall& call) { return call.context().makeString(origin()); }
JSValue URL::searchProperty(JSCall& call) { return call.context().makeString(search()); }
JSValue URL::fragmentProperty(JSCall& call) { return call.context().makeString(fragment()); }

JSValue URL::searchParamsProperty(JSCall& call) {
    // Hands out the shared list itself, so a pair that a script appends through it appears in the
    // next toString.
    return HostClass<URLSearchParams>::childWrapper(call.thisValue(), "searchParams", searchParams_);
}

void URL::writeProtocol(JSCall&, const JSValue& value) { setProtocol(value.toString()); }
void URL::writeHost(JSCall&, const JSValue& value) { setHost(value.toString()); }
void URL::writePathname(JSCall&, const JSValue& value) { setPathname(value.toString()); }
void URL::writeSearch(JSCall&, const JSValue& value) { setSearch(value.toString()); }
void URL::writeFragment(JSCall&, const JSValue& value) { setFragment(value.toString()); }

// The converted value is text, so this picks the parsing overload; an empty text removes the port.
void URL::writePort(JSCall&, const JSValue& value) { setPort(value.toString()); }

JSValue URL::toStringMethod(JSCall& call) { return call.context().makeString(toString()); }

void URLAPI::install(JSContext& context) {
    context.setObject(HostClass<URL>::constructor<&URL::construct>(context.shared_from_this()), "URL");
}

}  // namespace JavascriptRuntime
