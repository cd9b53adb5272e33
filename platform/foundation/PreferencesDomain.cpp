#include "platform/foundation/PreferencesDomain.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/runtime/Executor.hpp"

#include <cerrno>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform::foundation {

namespace {

using FileIdentity = PreferencesDomain::FileIdentity;

FileIdentity identityOf(const struct stat& status) {
    return FileIdentity{true,
                        static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::uint64_t>(status.st_size),
                        status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec,
                        status.st_ctim.tv_sec * 1'000'000'000LL + status.st_ctim.tv_nsec};
}

// A missing file has the identity of no file.
FileIdentity currentIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return FileIdentity{};
    return identityOf(status);
}

struct FileContent {
    PropertyValue::Dictionary values;
    FileIdentity identity;
};

const Logger& preferencesDomainLog() {
    static const Logger logger("com.scribora.platform", "Preferences");
    return logger;
}

// Reads through one descriptor so that the identity belongs to the bytes read.
// A file that is no property list counts as empty: the next write replaces it.
FileContent readFile(const std::filesystem::path& path) {
    FileContent content;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!fd.isValid() || ::fstat(fd.get(), &status) != 0) return content;
    content.identity = identityOf(status);
    std::string bytes;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    if (bytes.empty()) return content;
    try {
        PropertyValue decoded = readPropertyList(bytes);
        if (const auto* values = decoded.dictionary()) {
            content.values = *values;
        } else {
            preferencesDomainLog().error("Settings file %{public}s holds no dictionary; read as empty", path.filename().string());
        }
    } catch (const PropertyListError& error) {
        preferencesDomainLog().error("Settings file %{public}s is no valid property list (%{public}s); read as empty",
                    path.filename().string(), std::string(error.what()));
    }
    return content;
}

// Holds an exclusive advisory lock on the sidecar file for its lifetime.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (!fd_.isValid()) throw std::system_error(errno, std::generic_category(), "open " + path.string());
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "flock " + path.string());
        }
    }

private:
    FileDescriptor fd_;  // closing it releases the lock
};

std::mutex registryMutex;
std::map<std::string, std::weak_ptr<PreferencesDomain>>& registry() {
    static auto* domains = new std::map<std::string, std::weak_ptr<PreferencesDomain>>();
    return *domains;
}

}  // namespace

std::shared_ptr<PreferencesDomain> PreferencesDomain::forFile(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().string();
    std::lock_guard lock(registryMutex);
    auto& domains = registry();
    if (auto existing = domains[key].lock()) return existing;
    std::erase_if(domains, [](const auto& entry) { return entry.second.expired(); });
    auto domain = std::make_shared<PreferencesDomain>(file.lexically_normal());
    domains[key] = domain;
    return domain;
}

PreferencesDomain::PreferencesDomain(std::filesystem::path file)
    : file_(std::move(file)), lockFile_(file_.string() + ".lock") {}

PreferencesDomain::~PreferencesDomain() = default;

PreferencesDomain::Value PreferencesDomain::value(const std::string& key) {
    std::lock_guard lock(mutex_);
    refreshLocked();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

PropertyValue::Dictionary PreferencesDomain::values() {
    std::lock_guard lock(mutex_);
    refreshLocked();
    return values_;
}

bool PreferencesDomain::set(const std::string& key, Value value) {
    if (value) value = storedForm(*value);
    return write([&](PropertyValue::Dictionary& values) {
        if (value) values.insert_or_assign(key, *value);
        else values.erase(key);
    });
}

bool PreferencesDomain::removeAll() {
    return write([](PropertyValue::Dictionary& values) { values.clear(); });
}

bool PreferencesDomain::write(const Mutation& mutate) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        try {
            std::filesystem::create_directories(file_.parent_path());
            FileLock fileLock(lockFile_);
            // Start from what is on disk now: another process may have written since.
            FileContent current = readFile(file_);
            PropertyValue::Dictionary updated = current.values;
            mutate(updated);
            if (updated == current.values) {
                takeLocked(std::move(current.values), current.identity);
                return true;
            }
            try {
                // An empty domain has no file, as after removing the domain.
                if (updated.empty()) {
                    std::filesystem::remove(file_);
                } else {
                    // Settings hold the user's profile: readable by the user only.
                    atomicWriteFile(file_, encodePropertyList(PropertyValue(updated), PropertyListFormat::binary),
                                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
                }
            } catch (const std::exception&) {
                takeLocked(std::move(current.values), current.identity);
                return false;
            }
            // Exact: no other writer can replace the file while we hold the lock.
            takeLocked(std::move(updated), currentIdentity(file_));
            changed = true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (changed) announceChange();
    return true;
}

reactive::Cancellable PreferencesDomain::observe(const std::string& key, KeyCallback callback) {
    auto observer = std::make_shared<Observer>();
    observer->key = key;
    observer->callback = std::move(callback);
    {
        std::lock_guard lock(mutex_);
        refreshLocked();
        observers_.emplace(key, observer);
        auto found = values_.find(key);
        Value initial = found == values_.end() ? Value() : Value(found->second);
        runtime::Executor::main().post([observer, initial] {
            if (observer->active) observer->callback(initial);
        });
        if (!otherProcesses_.isActive()) {
            std::weak_ptr<PreferencesDomain> weakSelf = weak_from_this();
            try {
                otherProcesses_ = DistributedNotificationCenter::defaultCenter().addObserver(
                    kChangeNotificationName, file_.string(), [weakSelf](const DistributedNotification&) {
                        if (auto self = weakSelf.lock()) {
                            std::lock_guard lock(self->mutex_);
                            self->refreshLocked();
                        }
                    });
            } catch (const std::exception&) {
                // Without the transport, other processes' writes show at the next read.
            }
        }
    }
    std::weak_ptr<PreferencesDomain> weakSelf = weak_from_this();
    return reactive::Cancellable([weakSelf, observer] {
        observer->active = false;
        if (auto self = weakSelf.lock()) self->removeObserver(observer);
    });
}

void PreferencesDomain::removeObserver(const std::shared_ptr<Observer>& observer) {
    ObserverToken unused;
    {
        std::lock_guard lock(mutex_);
        for (auto [first, last] = observers_.equal_range(observer->key); first != last; ++first) {
            if (first->second == observer) {
                observers_.erase(first);
                break;
            }
        }
        if (observers_.empty()) unused = std::move(otherProcesses_);
    }
    // `unused` ends here, outside the lock.
}

void PreferencesDomain::refreshLocked() {
    if (loaded_ && *loaded_ == currentIdentity(file_)) return;
    FileContent content = readFile(file_);
    takeLocked(std::move(content.values), content.identity);
}

void PreferencesDomain::takeLocked(PropertyValue::Dictionary values, FileIdentity identity) {
    std::set<std::string> changedKeys;
    for (const auto& [key, value] : values) {
        auto old = values_.find(key);
        if (old == values_.end() || !(old->second == value)) changedKeys.insert(key);
    }
    for (const auto& [key, value] : values_)
        if (!values.contains(key)) changedKeys.insert(key);

    for (const auto& key : changedKeys) {
        auto found = values.find(key);
        const Value current = found == values.end() ? Value() : Value(found->second);
        for (auto [first, last] = observers_.equal_range(key); first != last; ++first) {
            runtime::Executor::main().post([observer = first->second, current] {
                if (observer->active) observer->callback(current);
            });
        }
    }
    values_ = std::move(values);
    loaded_ = identity;
}

void PreferencesDomain::announceChange() const {
    try {
        DistributedNotificationCenter::defaultCenter().post(kChangeNotificationName, file_.string());
    } catch (const std::exception&) {
        // The value is on disk; other processes see it at their next read.
    }
}

}  // namespace platform::foundation
