#pragma once

#include "platform/services/EventCollector.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace ZizOrevevu {

// The outside tracker's configuration. Every argument left out takes its default.
struct ZizOrevevuConfig {
    using Method = platform::services::CollectorMethod;
    using LogLevel = platform::services::CollectorLogLevel;
    using BufferOption = platform::services::CollectorBufferOption;

    // The development collector, for a tracker made without an address.
    static constexpr const char* kDevelopmentEndpoint = "https://collector-dev.scribora.com/";

    std::string endpoint = kDevelopmentEndpoint;
    Method method = Method::post;
    std::string trackerNamespace = "com.scribora.ios";
    std::string appId = "ios-app";
    bool base64encoding = true;
    bool sessionContext = true;
    bool platformContext = true;
    bool lifecycleAutoTracking = false;
    bool screenViewAutoTracking = false;
    bool screenContext = false;
    bool applicationContext = false;
    bool exceptionAutoTracking = false;
    bool installAutoTracking = false;
    bool userAnonymisation = false;
    LogLevel logLevel = LogLevel::debug;
    std::chrono::seconds foregroundTimeout{30};
    std::chrono::seconds backgroundTimeout{30};
    BufferOption bufferOption = BufferOption::defaultGroup;
    int threadPoolSize = 4;
    int byteLimitPost = 52000;
    int byteLimitGet = 12000;

    // Every field with its value.
    std::string description() const;
};

}  // namespace ZizOrevevu
