#pragma once

// The onboarding's steps, in step order.

#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

enum class SetupStep { welcome_1, appSelect_2, accessibility_3, openApp_4 };

std::string rawValue(SetupStep step);
// None for any other text.
std::optional<SetupStep> setupStepFromRawValue(std::string_view raw);

}  // namespace Scribora
