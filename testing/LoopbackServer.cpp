/*
 * Runs an httplib server on its own listener thread and answers from a table of scripted routes.
 * Catch-all handlers pass each request to Impl::serve(), which records it, picks the response by
 * method and path, waits out any delay and fills in the reply, whole or in chunks. One mutex
 * guards the routes, the record of requests and the stopping flag, since tests change and read
 * them while requests are served. stop() sets that flag and wakes the waits before it joins the
 * listener, so a long scripted delay does not hold up the end of a test.
 */
#include "testing/LoopbackServer.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/TestCertificateAuthority.hpp"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <strings.h>

namespace test_support {
namespace {

// Connection facts the server library files among the header fields.
bool isPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

RecordedRequest record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    // The raw target keeps percent-encoding and query: "/a%20b?x=1" is recorded as path "/a%20b"
    // and query "x=1". "/a?" gives an empty query, "/a" none at all.
    const std::string& target = request.target.empty() ? request.path : request.target;
    auto question = target.find('?');
    recorded.path = target.substr(0, question);
    if (question != std::string::npos) recorded.query = target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        if (!isPseudoHeader(name)) recorded.headers.add(name, value);
    }
    recorded.body = request.body;
    return recorded;
}

// A test waiting in TestLoop::runUntil for a request to arrive looks again.
void wakeTestLoop() {
    // The posted task is empty: its arrival alone makes the loop look again. With any other kind
    // of dispatcher nothing is posted.
    if (dynamic_cast<platform::runtime::TestLoop*>(&platform::runtime::Dispatcher::current()))
        platform::runtime::Executor::main().post([] {});
}

}  // namespace

ScriptedResponse ScriptedResponse::json(std::string body, int status) {
    return ScriptedResponse{status, {{"Content-Type", "application/json"}}, std::move(body), {}};
}

ScriptedResponse ScriptedResponse::redirect(std::string location, int status) {
    return ScriptedResponse{status, {{"Location", std::move(location)}}, {}, {}};
}

struct LoopbackServer::Impl {
    // Holds either a handler or a list of responses; an unset handler means the list is used.
    // `next` is the list's upcoming entry and stays within it.
    struct Route {
        std::vector<ScriptedResponse> inTurn;
        std::size_t next = 0;
        Handler handler;
    };

    // `owned` is declared before `server`, so it is already set when the reference is bound to
    // what it points to.
    explicit Impl(std::unique_ptr<httplib::Server> made) : owned(std::move(made)), server(*owned) {}

    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::thread listener;
    // Lets the constructor's wait finish even if listening ends before the server is ever seen
    // running.
    std::atomic<bool> listenerEnded{false};

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Route> routes;
    Handler others;
    std::vector<RecordedRequest> received;

    // Chooses under the lock but calls the handler after releasing it, on a copy. A handler can
    // therefore call respond() or requests() on this server without deadlock, and replacing its
    // route meanwhile does not destroy the function being run.
    ScriptedResponse responseFor(const RecordedRequest& request) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            received.push_back(request);
            wakeTestLoop();
            // The key has no query, so "/a?x=1" is answered by the route for "/a".
            auto it = routes.find({request.method, request.path});
            if (it == routes.end() && !others) return ScriptedResponse{404, {{"Content-Type", "text/plain"}}, "not scripted", {}};
            if (it == routes.end()) {
                handler = others;
            } else if (Route& route = it->second; !route.handler) {
                // With responses A and B, the first request gets A and moves `next` to 1; the
                // second gets B, and `next` stays at 1, so B answers from then on.
                ScriptedResponse response = route.inTurn[route.next];
                if (route.next + 1 < route.inTurn.size()) ++route.next;
                return response;
            } else {
                handler = route.handler;
            }
        }
        return handler(request);
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest recorded = record(request);
        ScriptedResponse scripted = responseFor(recorded);
        if (scripted.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so other requests are served meanwhile. When stop() cuts
            // the wait short, the response is still filled in below.
            stopped.wait_for(lock, scripted.delay, [this] { return stopping; });
        }
        response.status = scripted.status;
        std::string contentType = "application/octet-stream";
        for (const auto& [name, value] : scripted.headers) {
            // The chunked provider call below sets the content type itself, so the scripted one is
            // handed to it rather than added as a second header. Header names ignore case, hence
            // strcasecmp.
            if (scripted.chunked && ::strcasecmp(name.c_str(), "Content-Type") == 0) contentType = value;
            else response.set_header(name, value);
        }
        if (!scripted.chunked) {
            response.body = std::move(scripted.body);
            return;
        }
        // The library calls the provider after serve() has returned, so the body needs shared
        // ownership instead of a reference to a local.
        auto body = std::make_shared<const std::string>(std::move(scripted.body));
        const auto interval = scripted.byteInterval;
        response.set_chunked_content_provider(contentType, [this, body, interval](std::size_t offset, httplib::DataSink& sink) {
            // Reaching the end must be signalled with done(), which closes the chunked body; an
            // empty body gets here on the first call.
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            // Without an interval a body of 150000 bytes goes out as 65536, 65536 and 18928. With
            // one, each call sends a single byte.
            const std::size_t piece = interval.count() > 0 ? 1 : std::min<std::size_t>(64 * 1024, body->size() - offset);
            if (interval.count() > 0) {
                std::unique_lock lock(mutex);
                // The predicate's result comes back: true means the server is stopping, and
                // returning false breaks off the transfer instead of dripping the rest.
                if (stopped.wait_for(lock, interval, [this] { return stopping; })) return false;
            }
            return sink.write(body->data() + offset, piece);
        });
    }
};

// The null pointer makes the private constructor create a plain HTTP server.
LoopbackServer::LoopbackServer() : LoopbackServer(std::unique_ptr<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const TestCertificateAuthority& authority)
    : LoopbackServer(std::make_unique<httplib::SSLServer>(authority.serverCertificate(), authority.serverKey())) {
    // Set in the body because a delegating constructor cannot initialize members itself; url()
    // reads it to choose the scheme.
    secure_ = true;
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server)
    : impl_(std::make_unique<Impl>(server ? std::move(server) : std::make_unique<httplib::Server>())) {
    if (!impl_->server.is_valid()) throw std::runtime_error("LoopbackServer: the server could not be set up");
    // Captures the Impl, not this object; the Impl outlives the listener because the destructor
    // joins that thread first.
    auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->serve(request, response);
    };
    // One pattern takes every path, so routing is left to responseFor() and routes can be added or
    // replaced while the server runs.
    const std::string any = ".*";
    impl_->server.Get(any, handler);
    impl_->server.Post(any, handler);
    impl_->server.Put(any, handler);
    impl_->server.Patch(any, handler);
    impl_->server.Delete(any, handler);
    impl_->server.Options(any, handler);

    // One request per connection: an idle kept-alive connection would hold
    // stop() for the library's keep-alive time-out.
    impl_->server.set_keep_alive_max_count(1);
    // A client under a sanitizer, or on a loaded machine, can leave a large
    // body unread for longer than the library's few seconds; the tests' own
    // limits decide how long is too long.
    impl_->server.set_write_timeout(std::chrono::seconds(120));
    // Binding happens before the thread starts, so port() and url() are usable as soon as the
    // constructor returns.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackServer: no free port on 127.0.0.1");
    impl_->listener = std::thread([impl = impl_.get()] {
        impl->server.listen_after_bind();
        impl->listenerEnded = true;
    });
    // The port already takes connections; waiting here only makes stop() safe
    // to call at once (the server ignores a stop before it runs).
    while (!impl_->server.is_running() && !impl_->listenerEnded) std::this_thread::yield();
}

// The listener must be joined before the Impl goes: its handlers use it, and destroying a joinable
// std::thread terminates the program.
LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::respond(std::string method, std::string path, ScriptedResponse response) {
    respond(std::move(method), std::move(path), std::vector<ScriptedResponse>{std::move(response)});
}

void LoopbackServer::respond(std::string method, std::string path, std::vector<ScriptedResponse> inTurn) {
    // responseFor() indexes the list without a check and relies on it never being empty.
    if (inTurn.empty()) throw std::invalid_argument("LoopbackServer::respond needs at least one response");
    std::lock_guard lock(impl_->mutex);
    // Replaces any earlier route for the pair, handler or list, and starts the new list at its
    // first response.
    impl_->routes[{std::move(method), std::move(path)}] = Impl::Route{std::move(inTurn), 0, nullptr};
}

void LoopbackServer::respond(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = Impl::Route{{}, 0, std::move(handler)};
}

void LoopbackServer::respondToOthers(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->others = std::move(handler);
}

std::string LoopbackServer::url(std::string_view path) const {
    std::string url = (secure_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
    // "v1" and "/v1" give the same address, and an empty path gives the root.
    if (path.empty() || path.front() != '/') url += '/';
    url += path;
    return url;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

std::vector<RecordedRequest> LoopbackServer::requests(std::string_view method, std::string_view path) const {
    std::vector<RecordedRequest> matching;
    std::lock_guard lock(impl_->mutex);
    for (const auto& request : impl_->received) {
        // The path is compared without its query, so requests that differ only there all match.
        if (request.method == method && request.path == path) matching.push_back(request);
    }
    return matching;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // A second call, such as the destructor's after an explicit stop(), has nothing left to
        // do.
        if (impl_->stopping) return;
        impl_->stopping = true;
    }
    // The mutex is released by now, since woken requests need it to finish. They are woken before
    // the join, which would otherwise last as long as their delays.
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->listener.joinable()) impl_->listener.join();
}

}  // namespace test_support
