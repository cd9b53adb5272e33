#pragma once

// An HTTP server on 127.0.0.1 with a free port for tests and the scenarios: it answers each
// method and path with scripted responses and records every request it got.
// Bodies are read for POST, PUT, PATCH and DELETE only, and header fields
// with an empty value are not recorded (limits of the server library).

#include "platform/foundation/HTTPHeaderFields.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace test_support {

struct ScriptedResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Real time waited before answering; cut short when the server stops.
    std::chrono::milliseconds delay{0};
    // The body sent without a length, in pieces; with an interval, one byte
    // at a time with that much real time between (a peer that drips).
    bool chunked = false;
    std::chrono::milliseconds byteInterval{0};

    static ScriptedResponse json(std::string body, int status = 200);
    static ScriptedResponse redirect(std::string location, int status = 302);
};

struct RecordedRequest {
    std::string method;
    // As sent: percent-encoded, without the query.
    std::string path;
    // As sent, without "?"; none when the target had no "?".
    std::optional<std::string> query;
    platform::foundation::HTTPHeaderFields headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const { return headers.value(name); }
};

class TestCertificateAuthority;

class LoopbackServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    // Listening once constructed.
    LoopbackServer();
    // Speaks https with a certificate for 127.0.0.1 that `authority` signed.
    explicit LoopbackServer(const TestCertificateAuthority& authority);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Every later `method` request for `path` (exact, as sent) gets `response`.
    void respond(std::string method, std::string path, ScriptedResponse response);
    // One response per request, in turn; the last one answers all later requests.
    void respond(std::string method, std::string path, std::vector<ScriptedResponse> inTurn);
    void respond(std::string method, std::string path, Handler handler);
    // Every request no route of respond() holds goes to `handler` instead of
    // being answered 404.
    void respondToOthers(Handler handler);

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for a TLS server) followed by `path`.
    std::string url(std::string_view path = "/") const;

    // Every request in the order it arrived; unscripted ones (answered 404) too.
    // Each arrival wakes a TestLoop waiting in runUntil, so tests can wait for
    // `requestCount()` to reach a number.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(std::string_view method, std::string_view path) const;
    std::size_t requestCount() const;

    // Ends pending delays, closes the port; the destructor calls it.
    void stop();

private:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool secure_ = false;
};

}  // namespace test_support
