#pragma once

#include <string>

namespace Scribora {

// Whether the checker recommends the premium suggestions: variant "B" (any
// case) turns it on, every other variant keeps it off.
class EnablePremiumRecommendationsExperiment {
public:
    using Value = bool;

    static std::string key() { return "macos_premium_recommendations_enabled_milestone2"; }
    static bool defaultValue() { return false; }
    // Off in the test mode; nothing reads it.
    static bool isEnabled();
    static bool value(const std::string& variant);
};

}  // namespace Scribora
