#pragma once

// The navigation row under the onboarding steps: back, optional content,
// skip and the primary button.

#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

struct OnboardingFooter {
    std::string buttonLabel;
    std::function<void()> primaryAction;
    std::optional<std::function<void()>> skipAction;
    std::optional<std::function<void()>> backAction;
    std::optional<platform::ui::View> content;
    bool isDisabled = false;
    // Shows a spinner in the primary button, which then does nothing.
    bool isLoading = false;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// Every product-name placeholder of `text` replaced by the product name.
std::string withProductName(const std::string& text);
// Every "%{key}" of `text` replaced by `value`, other placeholders kept.
std::string replacingPlaceholderKey(std::string text, std::string_view key, std::string_view value);

}  // namespace Scribora
