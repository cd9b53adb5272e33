#pragma once

// The backend a scenario scripts: a loopback HTTP server that answers each
// request path with the scenario's answers. Answers are held at the server
// and go out when the virtual clock reaches the request's arrival plus the
// answer's delay, so a run repeats however fast the machine is; the runner
// moves the clock only while every transfer of the application is held here.

#include "Scribora/demo/Scenario.hpp"
#include "platform/runtime/Clock.hpp"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace test_support {
class LoopbackServer;
struct RecordedRequest;
struct ScriptedResponse;
}  // namespace test_support

namespace Scribora {

class ScenarioBackend {
public:
    struct ServedRequest {
        std::string method, path;
        int status = 0;
    };

    explicit ScenarioBackend(std::map<std::string, std::vector<ScenarioAnswer>> answers);
    ~ScenarioBackend();
    ScenarioBackend(const ScenarioBackend&) = delete;
    ScenarioBackend& operator=(const ScenarioBackend&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string baseURL() const;

    // Main thread. Gives every answer that arrived since the last call its
    // moment (now plus its delay), and sends those whose moment has come.
    void serveDue(platform::runtime::Instant now);
    // Answers waiting for their moment, and the earliest one.
    std::size_t heldCount() const;
    std::optional<platform::runtime::Instant> nextDue() const;
    // Requests that arrived since the last call, in order of arrival.
    std::vector<ServedRequest> takeServed();

private:
    struct Held;
    test_support::ScriptedResponse answer(const test_support::RecordedRequest& request);

    std::map<std::string, std::vector<ScenarioAnswer>> answers_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<Held>> held_;
    std::vector<ServedRequest> served_;
    std::unique_ptr<test_support::LoopbackServer> server_;
};

}  // namespace Scribora
