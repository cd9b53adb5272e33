/*
 * Translates between the mode identifiers in the settings store and ParaphrasingMode values,
 * keeping their order both ways.
 */
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"

namespace Scribora {

std::optional<std::vector<ParaphrasingMode>> lastUsedParaphrasingModes(const SettingsStore& store) {
    const auto ids = store.lastUsedParaphrasingModeIDs();
    // None and an empty list are different results: if identifiers are stored but none of them is
    // known, the caller gets an empty list.
    if (!ids) return std::nullopt;
    std::vector<ParaphrasingMode> modes;
    for (const auto& id : *ids) {
        if (auto mode = ParaphrasingMode::withID(id)) modes.push_back(std::move(*mode));
    }
    return modes;
}

void setLastUsedParaphrasingModes(SettingsStore& store, const std::optional<std::vector<ParaphrasingMode>>& modes) {
    if (!modes) {
        store.setLastUsedParaphrasingModeIDs(std::nullopt);
        return;
    }
    std::vector<std::string> ids;
    for (const auto& mode : *modes) ids.push_back(mode.id);
    store.setLastUsedParaphrasingModeIDs(ids);
}

}  // namespace Scribora
