#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace JavascriptRuntime {

// The script object `Headers`: names kept exactly as given (no case folding,
// no trimming), one value each.
class Headers : public HostObject {
public:
    using Map = std::map<std::string, std::string>;

    Headers() = default;
    explicit Headers(Map headers) : headers_(std::move(headers)) {}

    static HostClassSpec hostClassSpec();
    // new Headers(...): always empty; arguments are ignored.
    static std::shared_ptr<Headers> construct(JSCall& call);

    const Map& headers() const { return headers_; }
    void set(std::string name, std::string value) { headers_[std::move(name)] = std::move(value); }
    std::optional<std::string> get(const std::string& name) const;
    void remove(const std::string& name) { headers_.erase(name); }

private:
    JSValue setMethod(JSCall& call);
    JSValue getMethod(JSCall& call);
    JSValue deleteMethod(JSCall& call);
    JSValue getAllMethod(JSCall& call);

    Map headers_;
};

}  // namespace JavascriptRuntime
