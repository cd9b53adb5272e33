/*
 * Gives typed access to a settings domain stored as a property-list file. Construction checks the
 * name, derives the file's path from the kind and name, and obtains the PreferencesDomain that
 * reads, writes and observations are forwarded to. Reads fetch the stored value and then either
 * require an exact kind or ask the value to convert itself. The standard domain's name is worked
 * out anew at each request, and its test override is the one piece of global state here, guarded
 * by a mutex.
 */
#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/PreferencesDomain.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <mutex>
#include <stdexcept>

namespace platform::foundation {

namespace {

std::mutex standardMutex;
// Returns a reference to the shared value, so callers must hold standardMutex for as long as they
// use it.
std::optional<std::string>& standardIdentifierOverride() {
    static std::optional<std::string> identifier;
    return identifier;
}

// Tries the override, then the bundle identifier, then the executable's name, and last "unknown".
// A bundle identifier that is no plain file name is passed over, while an unsuitable override is
// returned as it is and makes the constructor throw.
std::string standardIdentifier() {
    {
        // The block releases the lock before the bundle is looked up; the identifier is copied out
        // while the lock is still held.
        std::lock_guard lock(standardMutex);
        if (auto& identifier = standardIdentifierOverride()) return *identifier;
    }
    const Bundle main = Bundle::main();
    if (auto identifier = main.bundleIdentifier(); identifier && isPlainFileName(*identifier)) return *identifier;
    std::error_code error;
    // On Linux this link names the running program. The overload with an error code reports
    // failure without throwing.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("unknown") : executable.filename().string();
}

// Calls the given getter, which yields null for another kind, and copies what it points to. The
// copy is needed because callers pass the temporary returned by object, and a pointer into it
// would dangle.
template <class T>
std::optional<T> exactly(const std::optional<PropertyValue>& value, const T* (PropertyValue::*get)() const) {
    if (!value) return std::nullopt;
    if (const T* typed = ((*value).*get)()) return *typed;
    return std::nullopt;
}

}  // namespace

UserDefaults::UserDefaults(const std::string& suiteName) : UserDefaults(Kind::suite, suiteName) {}

UserDefaults::UserDefaults(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {
    // Checked before the path is built, because the name becomes a file name and, for a suite, a
    // folder name too.
    if (!isPlainFileName(name_)) throw std::invalid_argument("invalid settings domain name: " + name_);
    domain_ = PreferencesDomain::forFile(pathFor(kind_, name_));
}

std::filesystem::path UserDefaults::pathFor(Kind kind, const std::string& name) {
    if (kind == Kind::suite) return groupContainerDirectory(name) / "Library" / "Preferences" / (name + ".plist");
    return preferencesDirectory() / (name + ".plist");
}

// Nothing is cached, so a new override or root folder takes effect at the next call; an object
// made earlier keeps its name and domain.
UserDefaults UserDefaults::standard() { return UserDefaults(Kind::application, standardIdentifier()); }

void UserDefaults::setStandardBundleIdentifier(std::optional<std::string> bundleIdentifier) {
    std::lock_guard lock(standardMutex);
    standardIdentifierOverride() = std::move(bundleIdentifier);
}

const std::filesystem::path& UserDefaults::filePath() const { return domain_->file(); }

UserDefaults::Value UserDefaults::object(const std::string& key) const { return domain_->value(key); }

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    return exactly(object(key), &PropertyValue::string);
}

std::optional<bool> UserDefaults::boolean(const std::string& key) const {
    auto value = object(key);
    // An absent key gives none, not false, so callers can apply a default of their own; the number
    // reads below do the same.
    return value ? value->coercedBoolean() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::integer(const std::string& key) const {
    auto value = object(key);
    return value ? value->coercedInteger() : std::nullopt;
}

std::optional<double> UserDefaults::doubleValue(const std::string& key) const {
    auto value = object(key);
    return value ? value->coercedDouble() : std::nullopt;
}

std::optional<PropertyValue::Date> UserDefaults::date(const std::string& key) const {
    return exactly(object(key), &PropertyValue::date);
}

std::optional<PropertyValue::Data> UserDefaults::data(const std::string& key) const {
    return exactly(object(key), &PropertyValue::data);
}

std::optional<PropertyValue::Array> UserDefaults::array(const std::string& key) const {
    return exactly(object(key), &PropertyValue::array);
}

std::optional<PropertyValue::Dictionary> UserDefaults::dictionary(const std::string& key) const {
    return exactly(object(key), &PropertyValue::dictionary);
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(const std::string& key) const {
    auto elements = array(key);
    if (!elements) return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& element : *elements) {
        // One element of another kind makes the whole read none instead of being skipped. An empty
        // array gives an empty vector, which differs from none.
        if (!element.string()) return std::nullopt;
        strings.push_back(*element.string());
    }
    return strings;
}

PropertyValue::Dictionary UserDefaults::dictionaryRepresentation() const { return domain_->values(); }

bool UserDefaults::set(const std::string& key, Value value) { return domain_->set(key, std::move(value)); }

bool UserDefaults::removeObject(const std::string& key) { return domain_->set(key, std::nullopt); }

bool UserDefaults::removePersistentDomain(const std::string& domainName) {
    // For its own name the object uses the domain it already holds, without deriving a path again.
    if (domainName == name_) return domain_->removeAll();
    // Returns false here because the constructor used below would throw for such a name.
    if (!isPlainFileName(domainName)) return false;
    return UserDefaults(kind_, domainName).domain_->removeAll();
}

reactive::Cancellable UserDefaults::observe(const std::string& key, KeyCallback callback) const {
    return domain_->observe(key, std::move(callback));
}

reactive::Publisher<UserDefaults::Value> UserDefaults::publisher(const std::string& key) const {
    // The closure holds the domain and the key by value, so the publisher keeps working after a
    // temporary such as the result of standard() is gone. Observation begins when the closure is
    // run with a sink, not when the publisher is made.
    auto domain = domain_;
    return reactive::Publisher<Value>([domain, key](reactive::Sink<Value> sink) {
        return domain->observe(key, std::move(sink));
    });
}

}  // namespace platform::foundation
