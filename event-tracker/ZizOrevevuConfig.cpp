#include "event-tracker/ZizOrevevuConfig.hpp"

#include <sstream>

namespace ZizOrevevu {

namespace {

const char* configMethodName(ZizOrevevuConfig::Method method) {
    return method == ZizOrevevuConfig::Method::get ? "get" : "post";
}

const char* configLogLevelName(ZizOrevevuConfig::LogLevel level) {
    switch (level) {
    case ZizOrevevuConfig::LogLevel::off: return "off";
    case ZizOrevevuConfig::LogLevel::error: return "error";
    case ZizOrevevuConfig::LogLevel::debug: return "debug";
    case ZizOrevevuConfig::LogLevel::verbose: return "verbose";
    }
    return "off";
}

const char* configBufferOptionName(ZizOrevevuConfig::BufferOption option) {
    switch (option) {
    case ZizOrevevuConfig::BufferOption::single: return "single";
    case ZizOrevevuConfig::BufferOption::defaultGroup: return "defaultGroup";
    case ZizOrevevuConfig::BufferOption::heavyGroup: return "heavyGroup";
    }
    return "defaultGroup";
}

}  // namespace

std::string ZizOrevevuConfig::description() const {
    std::ostringstream text;
    text << std::boolalpha << "ZizOrevevuConfig(endpoint: \"" << endpoint << "\", method: " << configMethodName(method)
         << ", trackerNamespace: \"" << trackerNamespace << "\", appId: \"" << appId
         << "\", base64encoding: " << base64encoding << ", sessionContext: " << sessionContext
         << ", platformContext: " << platformContext << ", lifecycleAutoTracking: " << lifecycleAutoTracking
         << ", screenViewAutoTracking: " << screenViewAutoTracking << ", screenContext: " << screenContext
         << ", applicationContext: " << applicationContext << ", exceptionAutoTracking: " << exceptionAutoTracking
         << ", installAutoTracking: " << installAutoTracking << ", userAnonymisation: " << userAnonymisation
         << ", logLevel: " << configLogLevelName(logLevel) << ", foregroundTimeout: " << foregroundTimeout.count()
         << ".0, backgroundTimeout: " << backgroundTimeout.count()
         << ".0, bufferOption: " << configBufferOptionName(bufferOption) << ", threadPoolSize: " << threadPoolSize
         << ", byteLimitPost: " << byteLimitPost << ", byteLimitGet: " << byteLimitGet << ")";
    return text.str();
}

}  // namespace ZizOrevevu
