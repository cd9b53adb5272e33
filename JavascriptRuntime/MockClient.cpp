/*
 * Answers HTTP requests from a stored body and status after a random delay, without reading the
 * request.
 */
#include "JavascriptRuntime/MockClient.hpp"

#include "platform/runtime/Sleep.hpp"

#include <random>

namespace JavascriptRuntime {

MockClient::MockClient(const platform::foundation::URL& url, std::string body, int statusCode)
    : data_(std::move(body)), response_(url, statusCode) {}

platform::runtime::Task<platform::foundation::HTTPResult> MockClient::data(platform::foundation::URLRequest) {
    // One generator per thread, seeded at that thread's first request, so concurrent calls need no
    // lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> milliseconds(100, 500);
    // Copies: the client need not outlive the answer.
    platform::foundation::HTTPResult result{data_, response_};
    const auto delay = std::chrono::milliseconds(milliseconds(generator));
    // The method is no coroutine itself: result and delay are fixed before it returns, and only
    // the wait runs in the spawned task.
    return platform::runtime::spawn([result, delay]() -> platform::runtime::Task<platform::foundation::HTTPResult> {
        co_await platform::runtime::sleep(delay);
        co_return result;
    });
}

}  // namespace JavascriptRuntime
