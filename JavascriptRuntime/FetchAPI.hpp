#pragma once

#include "JavascriptRuntime/AbortSignal.hpp"
#include "JavascriptRuntime/HTTPClient.hpp"
#include "JavascriptRuntime/JSContext.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

namespace JavascriptRuntime {

// The script function `fetch` over an HTTPClient.
//
// fetch(url, init) builds a request as `new Request(url, init)` does and
// answers with a promise, settled on the engine's executor:
// - resolved with {ok, status, json(), text()} for any HTTP answer (ok for
//   200...399); an answer of 400 or more also logs the request as a curl
//   command (secrets masked) and the body (private);
// - rejected with {name: "AbortError"} when the init's signal aborts it
//   (a signal aborts every fetch it was given to and that is still running);
// - rejected with {name: "FetchError", response: <description>, error:
//   {name: "URLError", code, message}} for a transport failure, and for a
//   request refused before it is sent: a scheme other than http(s), or CR,
//   LF or NUL in the method or a header field;
// - rejected with the text "URL is empty" when the URL text does not parse.
// Releasing the FetchAPI cancels the transfers still running; their promises
// are left unsettled.
class FetchAPI : public std::enable_shared_from_this<FetchAPI> {
public:
    // Transfers resume and promises settle on `executor` (the engine's by default).
    explicit FetchAPI(std::shared_ptr<HTTPClient> client);
    FetchAPI(std::shared_ptr<HTTPClient> client, platform::runtime::Executor& executor);
    ~FetchAPI();
    FetchAPI(const FetchAPI&) = delete;
    FetchAPI& operator=(const FetchAPI&) = delete;

    const std::shared_ptr<HTTPClient>& client() const { return client_; }

    // The script function; it holds this object weakly.
    JSValue makeFunction(JSContext& context);
    // Installs the function as "fetch".
    void install(JSContext& context);

    JSValue fetch(JSContext& context, const std::string& url, const JSValue& init);
    std::size_t transfersInFlight() const;

    static const platform::foundation::Logger& logger();

private:
    using Outcome = std::variant<platform::foundation::HTTPResult, std::exception_ptr>;
    struct InFlight {
        JSValue resolve;
        JSValue reject;
        std::shared_ptr<AbortSignal> signal;
        AbortSignal::HandlerId abortHandler = 0;
        platform::runtime::Task<void> transfer;
    };

    static platform::runtime::Task<void> transfer(std::weak_ptr<FetchAPI> weak, std::shared_ptr<HTTPClient> client,
                                                  std::uint64_t identifier, platform::foundation::URLRequest request);
    void settle(std::uint64_t identifier, const platform::foundation::URLRequest& request, Outcome outcome);

    std::shared_ptr<HTTPClient> client_;
    platform::runtime::Executor& executor_;
    mutable std::mutex mutex_;
    std::map<std::uint64_t, InFlight> inFlight_;
    std::uint64_t nextIdentifier_ = 1;
};

}  // namespace JavascriptRuntime
