#pragma once

#include "platform/foundation/PropertyValue.hpp"
#include "platform/reactive/Publisher.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {

class PreferencesDomain;

// A settings domain: a flat map from key to property-list value in a file
// under the root folder. A suite lives at
// Library/Group Containers/<suite>/Library/Preferences/<suite>.plist, the
// application's standard domain at Library/Preferences/<bundle id>.plist.
// Every write is on disk when it returns; a read sees what another process
// wrote. Copies share the same domain; any thread may use them.
class UserDefaults {
public:
    using Value = std::optional<PropertyValue>;
    using KeyCallback = std::function<void(const Value&)>;

    // Throws std::invalid_argument for a name that is no file name (empty,
    // ".", "..", or holding a '/').
    explicit UserDefaults(const std::string& suiteName);

    // The running application's domain, named by the main bundle's identifier
    // (else the executable's name). Follows changes of the root folder.
    static UserDefaults standard();
    // Names the standard domain for tests; none goes back to the main bundle's identifier.
    static void setStandardBundleIdentifier(std::optional<std::string> bundleIdentifier);

    const std::string& domainName() const { return name_; }
    const std::filesystem::path& filePath() const;

    // The stored value, of any kind.
    Value object(const std::string& key) const;
    // Typed reads: none when the key is absent or holds another kind. The
    // Boolean and number reads convert numbers, Booleans and numeric text as
    // the platform does.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> doubleValue(const std::string& key) const;
    std::optional<PropertyValue::Date> date(const std::string& key) const;
    std::optional<PropertyValue::Data> data(const std::string& key) const;
    std::optional<PropertyValue::Array> array(const std::string& key) const;
    std::optional<PropertyValue::Dictionary> dictionary(const std::string& key) const;
    // None unless the value is an array of strings only.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    PropertyValue::Dictionary dictionaryRepresentation() const;

    // Stores `value` (none removes the key). False when it could not be
    // written to disk; the domain is then as before.
    bool set(const std::string& key, Value value);
    bool removeObject(const std::string& key);
    // Removes every key of the domain called `domainName`, of the same kind as
    // this one (a suite, or an application's standard domain).
    bool removePersistentDomain(const std::string& domainName);

    // Delivers the key's current value, then every change and removal (none),
    // on the main executor, also when another process made the change.
    [[nodiscard]] reactive::Cancellable observe(const std::string& key, KeyCallback callback) const;
    // The same as a publisher: the current value on subscribe, then changes.
    reactive::Publisher<Value> publisher(const std::string& key) const;

private:
    enum class Kind { suite, application };
    UserDefaults(Kind kind, std::string name);
    static std::filesystem::path pathFor(Kind kind, const std::string& name);

    Kind kind_;
    std::string name_;
    std::shared_ptr<PreferencesDomain> domain_;
};

}  // namespace platform::foundation
