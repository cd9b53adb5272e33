/*
 * Keeps one property list file for each enabled login item and, at a simulated log-in, starts the
 * helpers those files point to. SMLoginItemSetEnabled() writes or removes a record,
 * enabledLoginItems() reads the identifiers back from the file names, and simulateLogIn() follows
 * each record to its bundle and executable. The record folder is the only state, so what is
 * enabled lasts from one run to the next.
 */
#include "platform/services/LoginItems.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform::services {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;

namespace {

fs::path loginItemsRecordFolder() { return foundation::rootDirectory() / "system" / "login-items"; }

std::optional<fs::path> recordOf(const std::string& bundleIdentifier) {
    // The identifier becomes a file name, so one that is not a plain name gets no record path. For
    // "com.example.helper" the record is "com.example.helper.plist".
    if (!foundation::isPlainFileName(bundleIdentifier)) return std::nullopt;
    return loginItemsRecordFolder() / (bundleIdentifier + ".plist");
}

std::optional<fs::path> shippedLoginItem(const std::string& bundleIdentifier) {
    const auto folder = foundation::Bundle::main().bundlePath() / "Contents" / "Library" / "LoginItems";
    const auto items = foundation::Bundle::applicationsIn(folder, bundleIdentifier);
    if (items.empty()) return std::nullopt;
    return items.front().bundlePath();
}

std::optional<fs::path> recordedBundlePath(const fs::path& record) {
    const auto document = foundation::readPropertyListFile(record);
    // A file that cannot be read, a root that is no dictionary and a missing or non-string
    // "bundlePath" all end as nullopt, which makes simulateLogIn() pass the item over.
    const auto* entry = document ? document->dictionary() : nullptr;
    if (!entry || !entry->count("bundlePath")) return std::nullopt;
    const auto* path = entry->at("bundlePath").string();
    if (!path) return std::nullopt;
    return fs::path(*path);
}

}  // namespace

bool SMLoginItemSetEnabled(const std::string& bundleIdentifier, bool enabled) {
    const auto record = recordOf(bundleIdentifier);
    if (!record) return false;
    std::error_code error;
    // Removing a record that does not exist returns false without setting the error, so disabling
    // an item twice still succeeds. The bundle is not looked up here, which lets an item be
    // disabled after its helper is gone.
    if (!enabled) return fs::remove(*record, error) || !error;
    const auto bundle = shippedLoginItem(bundleIdentifier);
    if (!bundle) return false;
    try {
        fs::create_directories(record->parent_path());
        const foundation::PropertyValue::Dictionary entry{{"bundleIdentifier", bundleIdentifier},
                                                          {"bundlePath", bundle->string()}};
        foundation::atomicWriteFile(*record, foundation::encodePropertyList(foundation::PropertyValue(entry),
                                                                            foundation::PropertyListFormat::xml));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::vector<std::string> enabledLoginItems() {
    std::vector<std::string> items;
    std::error_code error;
    // With the error code overload a missing folder gives an empty range, so the result is an
    // empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(loginItemsRecordFolder(), error))
        if (entry.path().extension() == ".plist") items.push_back(entry.path().stem().string());
    std::sort(items.begin(), items.end());
    return items;
}

std::vector<int> simulateLogIn() {
    std::vector<int> started;
    for (const auto& identifier : enabledLoginItems()) {
        const auto path = recordedBundlePath(*recordOf(identifier));
        const auto bundle = path ? foundation::Bundle::open(*path) : std::nullopt;
        const auto executable = bundle ? bundle->executablePath() : std::nullopt;
        // The record may be older than the bundle it names, so the executable is checked again at
        // each log-in.
        if (!executable || !fs::exists(*executable)) continue;
        try {
            started.push_back(foundation::ProcessRunner::shared().startDetached({*executable, {}}));
        } catch (const std::system_error&) {
            // An item that cannot start is skipped, as at a real log-in.
        }
    }
    return started;
}

}  // namespace platform::services
