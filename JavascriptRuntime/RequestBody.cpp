/*
 * Sorts a script value into one of the body kinds and later renders it as text. classify tries the
 * kinds in a fixed order and hands the value to the matching factory, which fills the one member
 * that belongs to its kind. bytes and text then read that member back according to kind_, and
 * differ only for search parameters.
 */
#include "JavascriptRuntime/RequestBody.hpp"

namespace JavascriptRuntime {

std::optional<RequestBody> RequestBody::classify(const JSValue& value) {
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    if (auto parameters = HostClass<URLSearchParams>::unwrap(value)) return urlSearchParams(std::move(parameters));
    // Wrapped host objects have to be unwrapped before the isObject test below, or they would be
    // kept as JSON.
    if (auto form = HostClass<FormData>::unwrap(value)) return formData(std::move(form));
    if (value.isObject()) return object(value.toJSONText());
    return string(value.toString());
}

RequestBody RequestBody::formData(std::shared_ptr<FormData> formData) {
    RequestBody body(Kind::formData);
    body.formData_ = std::move(formData);
    return body;
}

// The pointer must not be null, because bytes and text dereference it unchecked; classify passes
// it on only after a successful unwrap.
RequestBody RequestBody::urlSearchParams(std::shared_ptr<URLSearchParams> parameters) {
    RequestBody body(Kind::urlSearchParams);
    body.parameters_ = std::move(parameters);
    return body;
}

RequestBody RequestBody::object(std::optional<std::string> json) {
    RequestBody body(Kind::object);
    body.text_ = std::move(json);
    return body;
}

RequestBody RequestBody::string(std::string text) {
    RequestBody body(Kind::string);
    body.text_ = std::move(text);
    return body;
}

// No result means either a kind without a text form here, such as form data, or an object that had
// no JSON; kind() tells them apart.
std::optional<std::string> RequestBody::bytes() const {
    switch (kind_) {
        case Kind::string:
        case Kind::object: return text_;
        case Kind::urlSearchParams: return parameters_->encodedText();
        case Kind::formData:
        case Kind::blob:
        case Kind::arrayBuffer:
        case Kind::typedArray: break;
    }
    return std::nullopt;
}

std::optional<std::string> RequestBody::text() const {
    switch (kind_) {
        case Kind::string:
        case Kind::object: return text_;
        case Kind::urlSearchParams: return parameters_->plainText();
        case Kind::formData:
        case Kind::blob:
        case Kind::arrayBuffer:
        case Kind::typedArray: break;
    }
    return std::nullopt;
}

}  // namespace JavascriptRuntime
