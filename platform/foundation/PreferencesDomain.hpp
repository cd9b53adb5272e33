#pragma once

#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/PropertyValue.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {

// One settings file and what this process knows of it, shared by every
// UserDefaults of the same file in the process. Writes go to disk at once,
// under a lock on a sidecar file, so that processes sharing the file never
// lose each other's keys; reads notice another process's write by the file's
// identity (inode, size, times) and read the file again.
class PreferencesDomain : public std::enable_shared_from_this<PreferencesDomain> {
public:
    using Value = std::optional<PropertyValue>;
    using KeyCallback = std::function<void(const Value&)>;

    // The notification a writer posts, with the file's path as its object.
    static constexpr const char* kChangeNotificationName = "com.scribora.platform.preferences-did-change";

    static std::shared_ptr<PreferencesDomain> forFile(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }

    Value value(const std::string& key);
    PropertyValue::Dictionary values();

    // `value` none removes the key. False when the file could not be written;
    // the value is then not taken either.
    bool set(const std::string& key, Value value);
    // Removes every key, and the file with them.
    bool removeAll();

    // Delivers the key's current value, then each change (none for a removal),
    // on the main executor, including changes another process made.
    reactive::Cancellable observe(const std::string& key, KeyCallback callback);

    explicit PreferencesDomain(std::filesystem::path file);
    ~PreferencesDomain();

    // What tells one version of the file from the next; a replaced file has a
    // new inode, and rewrites in place change the times.
    struct FileIdentity {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };

private:
    struct Observer {
        std::string key;
        KeyCallback callback;
        std::atomic<bool> active{true};
    };
    using Mutation = std::function<void(PropertyValue::Dictionary&)>;

    bool write(const Mutation& mutate);
    // Reads the file when it changed since it was last read and tells the
    // observers of the keys that differ. Holds mutex_.
    void refreshLocked();
    void takeLocked(PropertyValue::Dictionary values, FileIdentity identity);
    void removeObserver(const std::shared_ptr<Observer>& observer);
    void announceChange() const;

    const std::filesystem::path file_;
    const std::filesystem::path lockFile_;
    std::mutex mutex_;
    PropertyValue::Dictionary values_;
    std::optional<FileIdentity> loaded_;
    std::multimap<std::string, std::shared_ptr<Observer>> observers_;
    ObserverToken otherProcesses_;
};

}  // namespace platform::foundation
