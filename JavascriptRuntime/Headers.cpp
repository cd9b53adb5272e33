/*
 * Exposes a string map to script as an object with set, get, delete and getAll. Each script method
 * turns its arguments into strings, works on the one map and gives undefined where there is
 * nothing to return.
 */
#include "JavascriptRuntime/Headers.hpp"

namespace JavascriptRuntime {

HostClassSpec Headers::hostClassSpec() {
    return {"Headers",
            {
                hostMethod<&Headers::setMethod>("set"),
                hostMethod<&Headers::getMethod>("get"),
                hostMethod<&Headers::deleteMethod>("delete"),
                hostMethod<&Headers::getAllMethod>("getAll"),
            },
            {}};
}

std::shared_ptr<Headers> Headers::construct(JSCall&) { return std::make_shared<Headers>(); }

std::optional<std::string> Headers::get(const std::string& name) const {
    // The match is exact: after set("Accept", ...), get("accept") finds nothing.
    auto found = headers_.find(name);
    if (found == headers_.end()) return std::nullopt;
    return found->second;
}

JSValue Headers::setMethod(JSCall& call) {
    set(call.argument(0).toString(), call.argument(1).toString());
    return call.context().makeUndefined();
}

JSValue Headers::getMethod(JSCall& call) {
    auto value = get(call.argument(0).toString());
    return value ? call.context().makeString(*value) : call.context().makeUndefined();
}

JSValue Headers::deleteMethod(JSCall& call) {
    // Erasing an absent name does nothing, and script gets undefined either way.
    remove(call.argument(0).toString());
    return call.context().makeUndefined();
}

JSValue Headers::getAllMethod(JSCall& call) {
    JSValue all = call.context().makeObject();
    // Builds a new object on each call, filled in the map's sorted order. Changing that object
    // does not change the stored fields.
    for (const auto& [name, value] : headers_) all.setProperty(name, call.context().makeString(value));
    return all;
}

}  // namespace JavascriptRuntime
