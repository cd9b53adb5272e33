/*
 * Reads a bundle's name, version and build number through one lookup with a fallback, and decides
 * from them which of two bundles is newer. A separate check compares the bundle's path with the
 * applications folders.
 */
#include "Scribora/settings-store/BundleInfo.hpp"

#include "Scribora/settings-store/SemanticVersion.hpp"
#include "platform/foundation/SystemFolders.hpp"

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

std::string infoString(const foundation::Bundle& bundle, const char* key, const char* fallback) {
    const auto value = bundle.objectForInfoDictionaryKey(key);
    // A value that is present but not a string gives the fallback too.
    return value && value->string() ? *value->string() : std::string(fallback);
}

bool pathStartsWith(const std::string& path, const std::filesystem::path& folder) {
    return path.starts_with(folder.string());
}

}  // namespace

std::string appName(const foundation::Bundle& bundle) { return infoString(bundle, "CFBundleName", "Unknown"); }

std::string appVersion(const foundation::Bundle& bundle) {
    return infoString(bundle, "CFBundleShortVersionString", "UNKNOWN");
}

std::int64_t buildNumber(const foundation::Bundle& bundle) {
    return parseWholeDecimal(infoString(bundle, "CFBundleVersion", "0000")).value_or(0);
}

bool isSameOrNewerVersion(const foundation::Bundle& bundle, const foundation::Bundle& other) {
    SemanticVersion mine;
    try {
        // The bundle's own version is parsed first, so when neither version can be read the answer
        // is false.
        mine = SemanticVersion::parse(appVersion(bundle));
    } catch (const SemanticVersion::ParseError&) {
        return false;
    }
    SemanticVersion theirs;
    try {
        theirs = SemanticVersion::parse(appVersion(other));
    } catch (const SemanticVersion::ParseError&) {
        return true;
    }
    // Build numbers decide only between equal versions: 2.1.0 build 40 passes against 2.1.0 build
    // 38, but 2.0.0 build 99 fails against 2.1.0.
    if (mine == theirs) return buildNumber(bundle) >= buildNumber(other);
    return mine > theirs;
}

bool isInApplicationsFolder(const foundation::Bundle& bundle) {
    const std::string path = bundle.bundlePath().string();
    // Each folder has its own try block, so a failed lookup of the user's folder still lets the
    // machine's folder be tested.
    try {
        if (pathStartsWith(path, foundation::userApplicationsDirectory())) return true;
    } catch (const std::filesystem::filesystem_error&) {
        // A domain without an applications folder is skipped.
    }
    try {
        return pathStartsWith(path, foundation::localApplicationsDirectory());
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace Scribora
