#pragma once

#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/ui/State.hpp"

#include <memory>

namespace Scribora {

// What a settings view holds for one store property: a view-state copy of the
// value, taken when the view is made. Writing goes through the store first
// (so the property's own rules apply), then updates the copy; changes made
// elsewhere while the view lives are not picked up.
template <class T>
class AppSetting {
public:
    explicit AppSetting(const StoreProperty<T>& key)
        : _value(std::make_shared<platform::ui::StateSlot<T>>(SettingsStore::shared().get(key))), key(&key) {}

    const T& value() const { return _value->get(); }
    void set(T value) { binding().set(std::move(value)); }
    // For a control: reads the copy, writes as set() does.
    platform::ui::Binding<T> binding() {
        auto state = _value;
        const StoreProperty<T>* property = key;
        return platform::ui::Binding<T>([state] { return state->get(); },
                                        [state, property](T value) {
                                            SettingsStore::shared().set(*property, value);
                                            state->set(std::move(value));
                                        });
    }

    std::shared_ptr<platform::ui::StateSlot<T>> _value;
    const StoreProperty<T>* key;
};

}  // namespace Scribora
