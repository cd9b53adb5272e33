/*
 * Gives typed access to the shared settings suite through one process-wide SettingsStore. Reads
 * and writes first take a copy of the current defaults under the mutex and then work on that copy,
 * which lets setSharedDefaults swap the suite while other threads use the store. Writes go through
 * write, which logs a failure and does not report it to the caller. Reads turn unusable stored
 * texts into nullopt or a default.
 */
#include "Scribora/settings-store/SettingsStore.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/Clock.hpp"

#include <cstdlib>
#include <memory>

namespace Scribora {

namespace foundation = platform::foundation;
using foundation::PropertyValue;

namespace {

const foundation::Logger& settingsStoreLog() {
    static const foundation::Logger logger = appLogger("Settings");
    return logger;
}

// There is no fallback: without the suite the process logs the error and ends.
foundation::UserDefaults openAppGroupSuite() {
    try {
        return foundation::UserDefaults(kAppGroupSuiteName);
    } catch (const std::exception&) {
        settingsStoreLog().error("Could not initialize UserDefaults for %{public}s", kAppGroupSuiteName);
        std::abort();
    }
}

}  // namespace

// The suite is opened on the first call; C++ guarantees that this happens once even when threads
// race.
SettingsStore& SettingsStore::shared() {
    static SettingsStore store(openAppGroupSuite());
    return store;
}

void SettingsStore::setSharedDefaults(std::optional<foundation::UserDefaults> defaults) {
    SettingsStore& store = shared();
    // Prepared before the lock is taken, so readers wait only for the move. Without an argument
    // the real suite is opened again, which undoes an earlier replacement.
    foundation::UserDefaults replacement = defaults ? std::move(*defaults) : openAppGroupSuite();
    std::lock_guard lock(store.mutex_);
    store.defaults_ = std::move(replacement);
}

SettingsStore::SettingsStore(foundation::UserDefaults defaults) : defaults_(std::move(defaults)) {}

// A caller that already holds its copy finishes with it even if the suite is swapped meanwhile.
// The mutex is not recursive, so this must not be called with it held.
foundation::UserDefaults SettingsStore::defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

void SettingsStore::write(const char* key, Value value) {
    if (!defaults().set(key, std::move(value))) settingsStoreLog().error("Could not store the setting %{public}s", key);
}

// A stored text that matches no raw value, "Local" for instance, counts as cloud.
ServerType SettingsStore::currentServerType() const {
    return ServerType::fromRawValue(serverType()).value_or(ServerType::cloud);
}

std::optional<foundation::URL> SettingsStore::customServer() const {
    const std::string text = customServerURL();
    if (text.empty()) return std::nullopt;
    const auto url = foundation::URL::parse(text);
    // A refused address gives nullopt just like an empty one; only the log tells them apart, and
    // it leaves out the address.
    if (url && url->isSecureOrLocalHTTP()) return url;
    settingsStoreLog().error("%{public}s > ignoring the custom server: only https, or http to localhost or 127.0.0.1, is used",
                "customServer()");
    return std::nullopt;
}

std::optional<SettingsStore::Date> SettingsStore::date(const char* key) const { return defaults().date(key); }

void SettingsStore::setDate(const char* key, std::optional<Date> value) {
    // The explicit Value gives both branches a common type; nullopt means there is no value for
    // the key.
    write(key, value ? Value(PropertyValue(*value)) : std::nullopt);
}

std::optional<foundation::URL> SettingsStore::url(const char* key) const {
    const auto text = defaults().string(key);
    auto url = text ? foundation::URL::parse(*text) : std::nullopt;
    // A text such as "photos/me.png" has no scheme and so reads as nullopt.
    if (url && !url->scheme()) return std::nullopt;  // only absolute addresses are stored
    return url;
}

void SettingsStore::setURL(const char* key, const std::optional<foundation::URL>& value) {
    write(key, value ? Value(PropertyValue(value->absoluteString())) : std::nullopt);
}

std::optional<std::vector<std::string>> SettingsStore::lastUsedParaphrasingModeIDs() const {
    return defaults().stringArray(SettingsKey::lastUsedParaphrasingModes);
}

void SettingsStore::setLastUsedParaphrasingModeIDs(const std::optional<std::vector<std::string>>& ids) {
    // nullopt passes no value at all, while an empty list is stored as an empty array.
    if (!ids) {
        write(SettingsKey::lastUsedParaphrasingModes, std::nullopt);
        return;
    }
    PropertyValue::Array array(ids->begin(), ids->end());
    write(SettingsKey::lastUsedParaphrasingModes, PropertyValue(std::move(array)));
}

// Both values describe the moment of the call, so it belongs right where the rating happens.
void SettingsStore::recordRating() {
    write(SettingsKey::lastRatedVersion, PropertyValue(appVersion(foundation::Bundle::main())));
    write(SettingsKey::lastRatedDate, PropertyValue(platform::runtime::wallNow()));
}

}  // namespace Scribora
