/*
 * Backs the script's `Request` object and prepares what fetch sends. build() reads the init value
 * once into plain request parts, a classified body and an abort signal. Property getters and body
 * methods answer from that state, and urlRequest() turns the parts into a platform request. After
 * construction a script can replace only the URL and the signal.
 */
#include "JavascriptRuntime/Request.hpp"

#include "JavascriptRuntime/Blob.hpp"
#include "JavascriptRuntime/Headers.hpp"

namespace JavascriptRuntime {

using platform::foundation::HTTPHeaderFields;
using PlatformURL = platform::foundation::URL;

std::optional<platform::foundation::URLRequest> RequestParts::urlRequest() const {
    if (!url) return std::nullopt;
    platform::foundation::URLRequest request(*url, timeoutInterval);
    request.setHTTPMethod(method);
    // setValue takes the value first and the field name second, the reverse of the map's pairs.
    for (const auto& [name, value] : headers) request.setValue(value, name);
    request.setHTTPBody(body);
    return request;
}

namespace {

// The header fields of an init's "headers": a Headers object's map, or an
// object whose every value is a text; anything else gives none at all.
HTTPHeaderFields headerFieldsOf(const JSValue& value) {
    HTTPHeaderFields fields;
    // Tried before the property walk, because a wrapped Headers is a script object too and would
    // also pass isObject().
    if (auto headers = HostClass<Headers>::unwrap(value)) {
        for (const auto& [name, text] : headers->headers()) fields.set(name, text);
        return fields;
    }
    if (!value.isObject()) return fields;
    for (const auto& name : value.propertyNames()) {
        JSValue text = value.property(name);
        // Returns a fresh, empty set and so drops fields already gathered: {"A": "1", "B": 2}
        // yields no fields, not just "A".
        if (!text.isString()) return {};
        fields.set(name, text.toString());
    }
    return fields;
}

}  // namespace

std::shared_ptr<Request> Request::build(const std::string& url, const JSValue& init) {
    auto request = std::make_shared<Request>();
    // Text that does not parse is no error here. It leaves the URL empty, which later makes
    // urlRequest() give nullopt and the `url` property an empty text.
    request->parts_.url = PlatformURL::parse(url);
    // Without an init the defaults stand: GET, no headers, no body, no signal.
    if (init.isUndefined() || init.isNull()) return request;

    JSValue method = init.property("method");
    if (!method.isUndefined() && !method.isNull()) request->parts_.method = method.toString();

    request->body_ = RequestBody::classify(init.property("body"));
    // The body is kept in two forms: the bytes go out with the request, while the classified body
    // answers text() and blob().
    if (request->body_) request->parts_.body = request->body_->bytes();

    request->signal_ = HostClass<AbortSignal>::unwrap(init.property("signal"));
    request->parts_.headers = headerFieldsOf(init.property("headers"));
    return request;
}

HostClassSpec Request::hostClassSpec() {
    return {"Request",
            {
                hostMethod<&Request::textMethod>("text"),
                hostMethod<&Request::blobMethod>("blob"),
                hostMethod<&Request::formDataMethod>("formData"),
                hostMethod<&Request::cloneMethod>("clone"),
            },
            {
                hostProperty<&Request::urlProperty, &Request::writeURL>("url"),
                hostProperty<&Request::methodProperty>("method"),
                hostProperty<&Request::headersProperty>("headers"),
                hostProperty<&Request::signalProperty, &Request::writeSignal>("signal"),
                hostProperty<&Request::bodyUsedProperty>("bodyUsed"),
            }};
}

std::shared_ptr<Request> Request::construct(JSCall& call) { return build(call.argument(0).toString(), call.argument(1)); }

JSValue Request::urlProperty(JSCall& call) {
    return call.context().makeString(parts_.url ? parts_.url->absoluteString() : std::string());
}

void Request::writeURL(JSCall&, const JSValue& value) { parts_.url = PlatformURL::parse(value.toString()); }

JSValue Request::methodProperty(JSCall& call) { return call.context().makeString(parts_.method); }

JSValue Request::headersProperty(JSCall& call) {
    // Each read builds a new Headers from a copy, so edits a script makes to the returned object
    // do not reach this request.
    Headers::Map copy;
    for (const auto& [name, value] : parts_.headers) copy.emplace(name, value);
    return HostClass<Headers>::wrap(call.contextHandle(), std::make_shared<Headers>(std::move(copy)));
}

JSValue Request::signalProperty(JSCall& call) {
    if (!signal_) return call.context().makeUndefined();
    return HostClass<AbortSignal>::childWrapper(call.thisValue(), "signal", signal_);
}

void Request::writeSignal(JSCall& call, const JSValue& value) {
    // A value that is no AbortSignal, null included, clears the signal, and the getter then gives
    // undefined. For a real one the script's own object is handed on under the same "signal" name
    // the getter uses.
    signal_ = HostClass<AbortSignal>::unwrap(value);
    if (signal_) HostClass<AbortSignal>::keepChildWrapper(call.thisValue(), "signal", value);
}

JSValue Request::bodyUsedProperty(JSCall& call) { return call.context().makeBoolean(bodyUsed_); }

JSValue Request::textMethod(JSCall& call) {
    bodyUsed_ = true;
    // Undefined results both when there is no body and when the body has no text form.
    auto text = body_ ? body_->text() : std::nullopt;
    return text ? call.context().makeString(*text) : call.context().makeUndefined();
}

JSValue Request::blobMethod(JSCall& call) {
    bodyUsed_ = true;
    auto text = body_ ? body_->text() : std::nullopt;
    if (!text) return call.context().makeUndefined();
    JSContext& context = call.context();
    // The callback captures `call` and `text` by reference, so it depends on makePromise running
    // it before this method returns; it must not be stored for later.
    return context.makePromise([&](const JSValue& resolve, const JSValue&) {
        resolve.call({HostClass<Blob>::wrap(call.contextHandle(), std::make_shared<Blob>(*text))});
    });
}

JSValue Request::formDataMethod(JSCall& call) {
    bodyUsed_ = true;
    return call.context().makeUndefined();
}

JSValue Request::cloneMethod(JSCall& call) {
    auto clone = std::make_shared<Request>();
    // The parts are copied by value, so writing `url` on one request afterwards leaves the other
    // unchanged.
    clone->parts_ = parts_;
    return HostClass<Request>::wrap(call.contextHandle(), std::move(clone));
}

}  // namespace JavascriptRuntime
