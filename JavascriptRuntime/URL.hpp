#pragma once

#include "JavascriptRuntime/HostClass.hpp"
#include "JavascriptRuntime/URLSearchParams.hpp"

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLComponents.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace JavascriptRuntime {

// The script object `URL`: a platform URL with web-style part names. Reads
// give the empty text for a missing part (or once the object has no URL);
// writes go through the platform's URL components. The search parameters are
// a list of their own, joined to the URL only by toString.
class URL : public HostObject {
public:
    explicit URL(std::optional<platform::foundation::URL> url);

    static HostClassSpec hostClassSpec();
    static std::shared_ptr<URL> construct(JSCall& call);

    const std::optional<platform::foundation::URL>& url() const { return url_; }
    const std::shared_ptr<URLSearchParams>& searchParams() const { return searchParams_; }

    std::string protocol() const;
    std::string host() const;
    std::string pathname() const;
    std::string port() const;
    std::string origin() const;
    std::string search() const;
    std::string fragment() const;
    // The absolute URL text, then "?" and the encoded search parameters if any.
    std::string toString() const;

    void setProtocol(std::string_view scheme);
    void setHost(std::string_view host);
    void setPathname(std::string_view path);
    // The empty text, or a text that is not a whole decimal integer, removes the port.
    void setPort(std::string_view port);
    void setPort(std::optional<long long> port);
    void setSearch(std::string_view query);
    void setFragment(std::string_view fragment);

private:
    // Changes one part of the URL taken apart without its base; a change the
    // components refuse is ignored, and parts that form no URL leave none.
    void changePart(const std::function<bool(platform::foundation::URLComponents&)>& change);

    JSValue protocolProperty(JSCall& call);
    JSValue hostnameProperty(JSCall& call);
    JSValue pathnameProperty(JSCall& call);
    JSValue portProperty(JSCall& call);
    JSValue originProperty(JSCall& call);
    JSValue searchParamsProperty(JSCall& call);
    JSValue searchProperty(JSCall& call);
    JSValue fragmentProperty(JSCall& call);
    void writeProtocol(JSCall& call, const JSValue& value);
    void writeHost(JSCall& call, const JSValue& value);
    void writePathname(JSCall& call, const JSValue& value);
    void writePort(JSCall& call, const JSValue& value);
    void writeSearch(JSCall& call, const JSValue& value);
    void writeFragment(JSCall& call, const JSValue& value);
    JSValue toStringMethod(JSCall& call);

    std::optional<platform::foundation::URL> url_;
    std::shared_ptr<URLSearchParams> searchParams_;
};

namespace URLAPI {
// Installs the constructor as "URL".
void install(JSContext& context);
}  // namespace URLAPI

}  // namespace JavascriptRuntime
