#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include "platform/foundation/URLComponents.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JavascriptRuntime {

// Form fields in append order. A request-body kind; scripts only get a
// constructor where FormDataAPI::install was called (the runtime does not).
class FormData : public HostObject {
public:
    static HostClassSpec hostClassSpec();
    static std::shared_ptr<FormData> construct(JSCall& call);

    const std::vector<platform::foundation::URLQueryItem>& queryItems() const { return queryItems_; }
    void append(std::string name, std::string value);
    std::optional<std::string> get(std::string_view name) const;

private:
    JSValue appendMethod(JSCall& call);
    JSValue getMethod(JSCall& call);

    std::vector<platform::foundation::URLQueryItem> queryItems_;
};

namespace FormDataAPI {
// Installs the constructor as "FormData".
void install(JSContext& context);
}  // namespace FormDataAPI

}  // namespace JavascriptRuntime
