#pragma once

#include "JavascriptRuntime/HTTPClient.hpp"

#include <string>

namespace JavascriptRuntime {

// A canned transport: every request is answered, after 100 to 500 ms on the
// clock, with the same body and status (no header fields).
class MockClient final : public HTTPClient {
public:
    MockClient(const platform::foundation::URL& url, std::string body, int statusCode);

    const std::string& body() const { return data_; }
    const platform::foundation::HTTPURLResponse& response() const { return response_; }

    platform::runtime::Task<platform::foundation::HTTPResult> data(platform::foundation::URLRequest request) override;

private:
    std::string data_;
    platform::foundation::HTTPURLResponse response_;
};

}  // namespace JavascriptRuntime
