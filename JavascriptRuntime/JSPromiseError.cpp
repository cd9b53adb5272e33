/*
 * Builds the error's description once, in the constructor, so that what() can return a stored
 * string without allocating or throwing. User info that is not an object is replaced by an empty
 * one.
 */
#include "JavascriptRuntime/JSPromiseError.hpp"

namespace JavascriptRuntime {

JSPromiseError::JSPromiseError(std::string domain, int code, nlohmann::json userInfo)
    : domain_(std::move(domain)),
      code_(code),
      userInfo_(userInfo.is_object() ? std::move(userInfo) : nlohmann::json::object()) {
    description_ = localizedDescription();
}

std::string JSPromiseError::localizedDescription() const {
    auto found = userInfo_.find(kLocalizedDescriptionKey);
    if (found != userInfo_.end() && found->is_string()) return found->get<std::string>();
    // Domain "load" with code 1 ends in "(load error 1.)".
    return "The operation couldn't be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

}  // namespace JavascriptRuntime
