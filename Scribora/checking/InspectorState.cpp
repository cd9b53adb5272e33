/*
 * Loads the inspector's two flags from the shared settings into published values and stores a
 * changed collapse flag back.
 */
#include "Scribora/checking/InspectorState.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

InspectorState::InspectorState() {
    auto& settings = SettingsStore::shared();
    const bool show = settings.defaults().boolean(SettingsKey::debugShowInspector).value_or(false);
    const bool collapse = settings.defaults().boolean(SettingsKey::debugCollapseInspector).value_or(false);
    showInspectorOnLaunch = show;
    collapseInspector_ = collapse;
    // Writing the values back leaves both keys present in the store after the first run, even when
    // they were absent and read as false.
    settings.write(SettingsKey::debugShowInspector, platform::foundation::PropertyValue(show));
    settings.write(SettingsKey::debugCollapseInspector, platform::foundation::PropertyValue(collapse));
}

void InspectorState::setCollapseInspector(bool collapsed) {
    // Publishes first, so observers may react before the store holds the new value.
    collapseInspector_ = collapsed;
    SettingsStore::shared().write(SettingsKey::debugCollapseInspector, platform::foundation::PropertyValue(collapsed));
}

}  // namespace Scribora
