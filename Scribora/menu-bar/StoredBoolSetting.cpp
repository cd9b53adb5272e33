#include "Scribora/menu-bar/StoredBoolSetting.hpp"

#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

StoredBoolSetting::StoredBoolSetting(std::string key, bool defaultValue)
    : key_(std::move(key)), defaultValue_(defaultValue), value_(*this, defaultValue) {
    subscription_ = SettingsStore::shared().defaults().publisher(key_).sink(
        [this](const platform::foundation::UserDefaults::Value& stored) {
            const bool* flag = stored ? stored->boolean() : nullptr;
            const bool next = flag ? *flag : defaultValue_;
            if (next != value_.get()) value_ = next;
        });
}

bool StoredBoolSetting::get() const { return SettingsStore::shared().defaults().boolean(key_).value_or(defaultValue_); }

void StoredBoolSetting::set(bool value) {
    SettingsStore::shared().defaults().set(key_, platform::foundation::PropertyValue(value));
    if (value != value_.get()) value_ = value;
}

platform::ui::Binding<bool> StoredBoolSetting::binding() {
    return platform::ui::Binding<bool>([this] { return get(); }, [this](bool value) { set(value); });
}

}  // namespace Scribora
