/*
 * Opens folders as bundles and answers questions about their Info.plist, resources and localized
 * texts. open() works out the folder's layout and fills a State that copies of the Bundle share.
 * Its paths and info stay fixed from then on, while string tables are read on first use and cached
 * under the State's mutex. main() gives the override when one is set, and otherwise a bundle found
 * once from the path of the running executable.
 */
#include "platform/foundation/Bundle.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/StringsFile.hpp"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace platform::foundation {

namespace {

using StringTable = std::map<std::string, std::string>;

constexpr const char* kDefaultTable = "Localizable";
constexpr const char* kDevelopmentLocalization = "en.lproj";

std::optional<StringTable> readStringTable(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return parseStringsFile(bytes);
}

// When the link cannot be read, an invented name in the current folder stands in, so that main()
// still gets a usable parent folder.
std::filesystem::path runningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() / "unknown" : path;
}

}  // namespace

struct Bundle::State {
    std::filesystem::path path;
    std::filesystem::path contents;  // Contents/, or the bundle folder itself when flat
    bool isFlat = false;
    PropertyValue::Dictionary info;

    // Guards `tables` alone. The fields above are filled before a Bundle is handed out and are
    // read without it.
    std::mutex mutex;
    // An entry holding nullopt records that no table could be had, so the file is not tried again.
    std::map<std::string, std::optional<StringTable>> tables;
};

std::optional<Bundle> Bundle::open(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    auto state = std::make_shared<State>();
    // Made absolute so that a later change of the working directory does not move the bundle.
    state->path = std::filesystem::absolute(folder).lexically_normal();
    if (!state->path.has_filename()) state->path = state->path.parent_path();  // a trailing '/'
    state->isFlat = !std::filesystem::is_directory(state->path / "Contents", error);
    state->contents = state->isFlat ? state->path : state->path / "Contents";
    // A property list whose root is no dictionary leaves `info` empty, and the folder still opens
    // as a bundle.
    if (auto info = readPropertyListFile(state->contents / "Info.plist"); info && info->dictionary())
        state->info = std::move(*info->dictionary());
    return Bundle(std::move(state));
}

std::vector<Bundle> Bundle::applicationsIn(const std::filesystem::path& folder, const std::string& bundleIdentifier) {
    std::vector<Bundle> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".app") continue;
        auto bundle = open(entry.path());
        // A bundle without an identifier yields nullopt, which equals no string, so it is passed
        // over.
        if (bundle && bundle->bundleIdentifier() == bundleIdentifier) found.push_back(std::move(*bundle));
    }
    return found;
}

namespace {

std::mutex mainMutex;
// Hands out a reference to shared state, so callers hold mainMutex for as long as they use it.
std::optional<Bundle>& mainOverride() {
    static std::optional<Bundle> bundle;
    return bundle;
}

}  // namespace

Bundle Bundle::main() {
    {
        std::lock_guard lock(mainMutex);
        // The copy is made while the lock is still held, so setMain() cannot replace the bundle
        // halfway through.
        if (auto& replaced = mainOverride()) return *replaced;
    }
    // Found on the first call that sees no override and kept from then on, so clearing an override
    // brings back this same bundle.
    static const Bundle running = [] {
        const auto executable = runningExecutable();
        // For /opt/X.app/Contents/MacOS/x this tries MacOS, Contents and then X.app. It has to
        // stop at the root, whose parent path is the root again.
        for (auto folder = executable.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
            if (folder.extension() == ".app")
                if (auto bundle = open(folder)) return *bundle;
        }
        if (auto bundle = open(executable.parent_path())) return *bundle;
        // The executable's folder is gone: a bundle with nothing in it.
        auto state = std::make_shared<State>();
        state->path = state->contents = executable.parent_path();
        state->isFlat = true;
        return Bundle(std::move(state));
    }();
    return running;
}

void Bundle::setMain(std::optional<Bundle> bundle) {
    std::lock_guard lock(mainMutex);
    mainOverride() = std::move(bundle);
}

const std::filesystem::path& Bundle::bundlePath() const { return state_->path; }

std::filesystem::path Bundle::resourcePath() const {
    return state_->isFlat ? state_->path : state_->contents / "Resources";
}

std::optional<std::filesystem::path> Bundle::executablePath() const {
    auto executable = objectForInfoDictionaryKey("CFBundleExecutable");
    // A value of another kind than string counts as absent.
    if (!executable || !executable->string()) return std::nullopt;
    return state_->contents / "MacOS" / *executable->string();
}

const PropertyValue::Dictionary& Bundle::infoDictionary() const { return state_->info; }

std::optional<PropertyValue> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto found = state_->info.find(key);
    if (found == state_->info.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!identifier || !identifier->string()) return std::nullopt;
    return *identifier->string();
}

std::optional<std::filesystem::path> Bundle::urlForResource(const std::string& name, const std::string& extension,
                                                            const std::string& subdirectory) const {
    std::string fileName = name;
    // Takes the extension with or without its dot: "png" and ".png" both turn "icon" into
    // "icon.png".
    if (!extension.empty()) fileName += (extension.front() == '.' ? "" : ".") + extension;
    const auto resources = resourcePath();
    std::error_code error;
    // The order matters: a file directly in the resources wins over one of the same name in
    // en.lproj.
    for (const auto& folder : {resources / subdirectory, resources / kDevelopmentLocalization / subdirectory}) {
        auto candidate = (folder / fileName).lexically_normal();
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
    const std::string tableName = table.empty() ? kDefaultTable : table;
    // Held while the file is read as well, so two threads asking for the same table load it once.
    // A slow read holds up other text lookups in this bundle and its copies.
    std::lock_guard lock(state_->mutex);
    auto cached = state_->tables.find(tableName);
    if (cached == state_->tables.end()) {
        auto file = resourcePath() / kDevelopmentLocalization / (tableName + ".strings");
        cached = state_->tables.emplace(tableName, readStringTable(file)).first;
    }
    if (cached->second) {
        if (auto found = cached->second->find(key); found != cached->second->end()) return found->second;
    }
    return value.empty() ? key : value;
}

}  // namespace platform::foundation
