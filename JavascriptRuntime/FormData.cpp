/*
 * Keeps name and value pairs in a vector and lets script append to them and look one up by name.
 * The script methods convert their arguments to strings and pass them to the native ones.
 */
#include "JavascriptRuntime/FormData.hpp"

#include <algorithm>

namespace JavascriptRuntime {

HostClassSpec FormData::hostClassSpec() {
    return {"FormData", {hostMethod<&FormData::appendMethod>("append"), hostMethod<&FormData::getMethod>("get")}, {}};
}

// Arguments to `new FormData(...)` are ignored; the object starts empty.
std::shared_ptr<FormData> FormData::construct(JSCall&) { return std::make_shared<FormData>(); }

void FormData::append(std::string name, std::string value) {
    // Duplicates are kept: after a=1 and a=2 both remain in queryItems_, and get("a") finds "1",
    // the first.
    queryItems_.push_back({std::move(name), std::move(value)});
}

std::optional<std::string> FormData::get(std::string_view name) const {
    auto found = std::find_if(queryItems_.begin(), queryItems_.end(), [&](const auto& item) { return item.name == name; });
    if (found == queryItems_.end()) return std::nullopt;
    return found->value;
}

JSValue FormData::appendMethod(JSCall& call) {
    append(call.argument(0).toString(), call.argument(1).toString());
    return call.context().makeUndefined();
}

JSValue FormData::getMethod(JSCall& call) {
    auto value = get(call.argument(0).toString());
    // A missing name gives undefined, a field with an empty value gives "".
    return value ? call.context().makeString(*value) : call.context().makeUndefined();
}

void FormDataAPI::install(JSContext& context) {
    context.setObject(HostClass<FormData>::constructor<&FormData::construct>(context.shared_from_this()), "FormData");
}

}  // namespace JavascriptRuntime
