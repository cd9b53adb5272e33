#pragma once

#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

#include <optional>
#include <vector>

namespace Scribora {

// The modes the user used recently, in stored order; identifiers that name no
// mode are dropped. None when nothing (or anything but texts) is stored.
std::optional<std::vector<ParaphrasingMode>> lastUsedParaphrasingModes(const SettingsStore& store);
// Stores the modes' identifiers in order; none removes the key.
void setLastUsedParaphrasingModes(SettingsStore& store, const std::optional<std::vector<ParaphrasingMode>>& modes);

}  // namespace Scribora
