#pragma once

#include "JavascriptRuntime/FormData.hpp"
#include "JavascriptRuntime/JSValue.hpp"
#include "JavascriptRuntime/URLSearchParams.hpp"

#include <memory>
#include <optional>
#include <string>

namespace JavascriptRuntime {

// A request body as the script gave it.
class RequestBody {
public:
    enum class Kind { formData, urlSearchParams, object, string, blob, arrayBuffer, typedArray };

    // Search parameters, form data, another object (kept as its JSON text,
    // none when it does not serialise) or the string form of anything else;
    // nullopt for undefined and null.
    static std::optional<RequestBody> classify(const JSValue& value);

    static RequestBody formData(std::shared_ptr<FormData> formData);
    static RequestBody urlSearchParams(std::shared_ptr<URLSearchParams> parameters);
    static RequestBody object(std::optional<std::string> json);
    static RequestBody string(std::string text);

    Kind kind() const { return kind_; }
    // What is sent: the text, the object's JSON, or the encoded parameters.
    std::optional<std::string> bytes() const;
    // What `text()` reads: as the bytes, but parameters unencoded.
    std::optional<std::string> text() const;

private:
    explicit RequestBody(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::shared_ptr<FormData> formData_;
    std::shared_ptr<URLSearchParams> parameters_;
    std::optional<std::string> text_;
};

}  // namespace JavascriptRuntime
