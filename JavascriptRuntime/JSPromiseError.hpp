#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace JavascriptRuntime {

// The error of the promise helpers, shaped as the platform's error objects:
// a domain (the global, function or method name the helper was given), a
// code (0: the promise was rejected; 1: the call gave no promise) and user
// info built from the rejection value.
class JSPromiseError : public std::exception {
public:
    enum Code : int { rejected = 0, noPromise = 1 };

    // The user-info key of the human-readable description.
    static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

    JSPromiseError(std::string domain, int code, nlohmann::json userInfo);

    const std::string& domain() const { return domain_; }
    int code() const { return code_; }
    // Always a JSON object.
    const nlohmann::json& userInfo() const { return userInfo_; }
    // The user-info description, or the generic sentence naming domain and code.
    std::string localizedDescription() const;
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const JSPromiseError& a, const JSPromiseError& b) {
        return a.domain_ == b.domain_ && a.code_ == b.code_ && a.userInfo_ == b.userInfo_;
    }

private:
    std::string domain_;
    int code_;
    nlohmann::json userInfo_;
    std::string description_;
};

}  // namespace JavascriptRuntime
