#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include "platform/foundation/URLComponents.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JavascriptRuntime {

// The script object `URLSearchParams`: an ordered list of query pairs, names
// compared exactly, duplicates kept. The list is absent until the first
// append or set when the object was made without an init value.
class URLSearchParams : public HostObject {
public:
    using Pairs = std::vector<platform::foundation::URLQueryItem>;

    URLSearchParams() = default;
    // The platform's reading of `query` as unencoded query text: split at "&"
    // and at each item's first "=", names and values percent-decoded.
    explicit URLSearchParams(std::string_view query);

    static HostClassSpec hostClassSpec();
    static std::shared_ptr<URLSearchParams> construct(JSCall& call);

    const std::optional<Pairs>& pairs() const { return pairs_; }
    void append(std::string name, std::string value);
    std::optional<std::string> get(std::string_view name) const;
    std::vector<std::string> getAll(std::string_view name) const;
    void set(std::string name, std::string value);
    void remove(std::string_view name);

    // "name=value" for each pair with a value, joined by "&", unencoded.
    std::string plainText() const;
    // The same with each value percent-encoded (everything but Unicode
    // letters, marks and digits) and "%20" written as "+"; names as they are.
    std::string encodedText() const;

private:
    JSValue appendMethod(JSCall& call);
    JSValue getMethod(JSCall& call);
    JSValue getAllMethod(JSCall& call);
    JSValue setMethod(JSCall& call);
    JSValue deleteMethod(JSCall& call);
    JSValue toStringMethod(JSCall& call);

    std::optional<Pairs> pairs_;
};

namespace URLSearchParamsAPI {
// Installs the constructor as "URLSearchParams".
void install(JSContext& context);
}  // namespace URLSearchParamsAPI

}  // namespace JavascriptRuntime
