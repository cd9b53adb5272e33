/*
 * Answers HTTP requests from a fixed script, with delays measured on the virtual clock. Each
 * scripted request blocks its server thread in answer() until the main thread calls serveDue()
 * with a late enough time, or the backend is destroyed. The mutex guards the held answers, the
 * served list and the stopping flag, which both sides use. The script itself does not change after
 * construction, so server threads search it without the lock and keep pointers into it.
 */
#include "Scribora/demo/ScenarioBackend.hpp"

#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <chrono>

namespace Scribora {

namespace {

// The cast cuts off any fraction smaller than one tick of the runtime's Duration.
platform::runtime::Duration virtualSeconds(double value) {
    return std::chrono::duration_cast<platform::runtime::Duration>(std::chrono::duration<double>(value));
}

// A runner waiting in real time for the application's transfers looks again.
void wakeScenarioLoop() {
    // The task is empty because its arrival alone is enough to wake the loop. Under any dispatcher
    // other than a TestLoop nothing is posted.
    if (dynamic_cast<platform::runtime::TestLoop*>(&platform::runtime::Dispatcher::current()))
        platform::runtime::Executor::main().post([] {});
}

bool answersRequest(const ScenarioAnswer& answer, const test_support::RecordedRequest& request) {
    // An answer without a condition fits every request, so it belongs last in its path's list:
    // placed first, it hides those after it.
    if (!answer.when) return true;
    return request.query.value_or("").find(*answer.when) != std::string::npos ||
           request.body.find(*answer.when) != std::string::npos;
}

// A web fixture with the content type its extension names.
test_support::ScriptedResponse fileResponse(const std::filesystem::path& file, int status) {
    static const std::map<std::string, std::string> types = {{".html", "text/html; charset=utf-8"},
                                                             {".txt", "text/plain; charset=utf-8"},
                                                             {".json", "application/json"},
                                                             {".js", "text/javascript"}};
    // An extension missing from the table, including one in capitals such as ".HTML", is sent as
    // application/octet-stream.
    const auto type = types.find(file.extension().string());
    std::ifstream in(file, std::ios::binary);
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return test_support::ScriptedResponse{
        status, {{"Content-Type", type != types.end() ? type->second : "application/octet-stream"}}, std::move(body)};
}

}  // namespace

// One request waiting for its answer, shared by the waiting server thread and the held list. The
// due time stays empty until serveDue() first sees the entry.
struct ScenarioBackend::Held {
    const ScenarioAnswer* answer = nullptr;
    std::optional<platform::runtime::Instant> due;
    bool released = false;
};

ScenarioBackend::ScenarioBackend(std::map<std::string, std::vector<ScenarioAnswer>> answers)
    : answers_(std::move(answers)), server_(std::make_unique<test_support::LoopbackServer>()) {
    server_->respondToOthers([this](const test_support::RecordedRequest& request) { return answer(request); });
}

ScenarioBackend::~ScenarioBackend() {
    {
        // Threads waiting in answer() must be let go before the server stops, since no further
        // serveDue() will release them. The flag is set under the lock so that a thread about to
        // wait cannot miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
}

std::string ScenarioBackend::baseURL() const { return server_->url("/"); }

// On a server thread: the first answer of the path that fits, held until the
// runner lets it go; 404 for a path the scenario does not script.
test_support::ScriptedResponse ScenarioBackend::answer(const test_support::RecordedRequest& request) {
    // Answers are not used up: the same request sent twice gets the same answer twice.
    const ScenarioAnswer* chosen = nullptr;
    if (const auto path = answers_.find(request.path); path != answers_.end()) {
        const auto fits = std::find_if(path->second.begin(), path->second.end(),
                                       [&request](const ScenarioAnswer& answer) { return answersRequest(answer, request); });
        if (fits != path->second.end()) chosen = &*fits;
    }
    std::unique_lock lock(mutex_);
    // Recorded on arrival, before any delay, so takeServed() can report a request whose answer is
    // still held. Unscripted paths are recorded too, but get their 404 at once.
    served_.push_back({request.method, request.path, chosen ? chosen->status : 404});
    if (!chosen) return test_support::ScriptedResponse{404, {{"Content-Type", "text/plain"}}, "not scripted", {}};
    auto held = std::make_shared<Held>();
    held->answer = chosen;
    held_.push_back(held);
    wakeScenarioLoop();
    // Waiting gives up the mutex, which lets serveDue() in. The condition is checked again on each
    // wake-up, because notify_all() also wakes threads whose answers are not due yet.
    released_.wait(lock, [this, &held] { return held->released || stopping_; });
    if (chosen->file) return fileResponse(*chosen->file, chosen->status);
    // Dumping a null value would send the text "null", so it is turned into an empty body here.
    const std::string body = chosen->json.is_null() ? std::string() : chosen->json.dump();
    return test_support::ScriptedResponse::json(body, chosen->status);
}

void ScenarioBackend::serveDue(platform::runtime::Instant now) {
    bool released = false;
    {
        std::lock_guard lock(mutex_);
        for (auto& held : held_) {
            // The delay counts from the first call that sees the request. With a delay of 0.5
            // first seen at 10, the answer is due at 10.5: a call at 10.2 leaves it held and one
            // at 10.5 releases it. A delay of 0 is released in the same call.
            if (!held->due) held->due = now + virtualSeconds(held->answer->delaySeconds);
            if (*held->due <= now) held->released = released = true;
        }
        // The waiting thread has its own shared_ptr, so the entry it still has to read survives
        // this removal.
        std::erase_if(held_, [](const std::shared_ptr<Held>& held) { return held->released; });
    }
    if (released) released_.notify_all();
}

std::size_t ScenarioBackend::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

std::optional<platform::runtime::Instant> ScenarioBackend::nextDue() const {
    std::lock_guard lock(mutex_);
    std::optional<platform::runtime::Instant> earliest;
    for (const auto& held : held_) {
        // Entries serveDue() has not seen have no due time and are skipped, so this can return
        // nothing while heldCount() is above zero.
        if (held->due && (!earliest || *held->due < *earliest)) earliest = held->due;
    }
    return earliest;
}

std::vector<ScenarioBackend::ServedRequest> ScenarioBackend::takeServed() {
    std::lock_guard lock(mutex_);
    return std::exchange(served_, {});
}

}  // namespace Scribora
