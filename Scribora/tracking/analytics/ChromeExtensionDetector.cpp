#include "Scribora/tracking/analytics/ChromeExtensionDetector.hpp"

#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <fstream>
#include <sstream>

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

foundation::Logger extensionDetectorLog(const char* category) {
    return foundation::Logger(foundation::Bundle::main().bundleIdentifier().value_or(""), category);
}

std::filesystem::path browserContainerFolder(ChromeExtensionDetector::Browser browser) {
    switch (browser) {
    case ChromeExtensionDetector::Browser::googleChrome: return std::filesystem::path("Google") / "Chrome";
    case ChromeExtensionDetector::Browser::microsoftEdge: return "Microsoft Edge";
    case ChromeExtensionDetector::Browser::arc: return std::filesystem::path("Arc") / "User Data";
    }
    return {};
}

std::optional<std::string> manifestText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw std::runtime_error(std::string("manifest key ") + key + " is no string");
    return found->get<std::string>();
}

ChromeExtensionDetector::Manifest decodeManifest(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("The file “manifest.json” couldn’t be opened.");
    std::stringstream bytes;
    bytes << file.rdbuf();
    const auto document = nlohmann::json::parse(bytes.str());
    if (!document.is_object()) throw std::runtime_error("The manifest is no object.");
    ChromeExtensionDetector::Manifest manifest;
    manifest.homepageURL = manifestText(document, "homepage_url");
    manifest.shortName = manifestText(document, "short_name");
    if (const auto action = document.find("action"); action != document.end() && !action->is_null()) {
        if (!action->is_object()) throw std::runtime_error("manifest key action is no object");
        manifest.action = ChromeExtensionDetector::Manifest::Action{manifestText(*action, "default_title")};
    }
    return manifest;
}

// Entries of a folder in the file system's order; a failing listing is empty.
std::vector<std::filesystem::path> extensionFolderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    return entries;
}

}  // namespace

const char* ChromeExtensionDetector::caseName(Browser browser) {
    switch (browser) {
    case Browser::googleChrome: return "googleChrome";
    case Browser::microsoftEdge: return "microsoftEdge";
    case Browser::arc: return "arc";
    }
    return "googleChrome";
}

std::optional<ChromeExtensionDetector::Browser> ChromeExtensionDetector::browser(const std::string& bundleIdentifier) {
    if (bundleIdentifier == "com.google.Chrome") return Browser::googleChrome;
    if (bundleIdentifier == "com.microsoft.edgemac") return Browser::microsoftEdge;
    if (bundleIdentifier == "company.thebrowser.Browser") return Browser::arc;
    return std::nullopt;
}

std::optional<std::string> ChromeExtensionDetector::defaultBrowserIdentifier() {
    const auto log = extensionDetectorLog("BrowserExtensionDetector");
    const char* signature = "defaultBrowserIdentifier()";
    const auto application =
        platform::appkit::Workspace::shared().urlForApplicationToOpen(*foundation::URL::parse("https://"));
    if (application) {
        if (const auto bundle = foundation::Bundle::open(application->path())) {
            if (auto identifier = bundle->bundleIdentifier()) {
                log.debug("🔍🧭 %s > %s", signature, *identifier);
                return identifier;
            }
        }
    }
    log.error("🔍🧭 %s > no default browser detected", signature);
    return std::nullopt;
}

bool ChromeExtensionDetector::isSRExtensionInstalled(const std::string& browserBundleIdentifier) {
    const auto supported = browser(browserBundleIdentifier);
    if (!supported) {
        extensionDetectorLog("BrowserExtensionDetector")
            .debug("🔍🧭 %s > SR extension detection not supported for %s", "isSRExtensionInstalled(for:)",
                   AppInfo(browserBundleIdentifier).normalizedName());
        return false;
    }
    return isExtensionInstalled("ScriBora", *supported) || isExtensionInstalled("Scribora", *supported);
}

std::vector<std::filesystem::path> ChromeExtensionDetector::extensionsContainerFolders(Browser browser) {
    std::filesystem::path support;
    try {
        support = foundation::applicationSupportDirectory();
    } catch (const std::exception&) {
        extensionDetectorLog("ChromeExtensionDetector")
            .error("🔍🧭❌ %s > could not get app support folder", "extensionsContainerFolders(for:)");
        return {};
    }
    const auto container = support / browserContainerFolder(browser);
    std::vector<std::filesystem::path> candidates{container / "Default" / "Extensions"};
    for (int profile = 1; profile <= 10; ++profile) {
        candidates.push_back(container / ("Profile " + std::to_string(profile)) / "Extensions");
    }
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (auto& candidate : candidates) {
        if (std::filesystem::exists(candidate, error)) folders.push_back(std::move(candidate));
    }
    return folders;
}

bool ChromeExtensionDetector::isExtensionInstalled(const std::string& name, Browser browser) {
    const auto log = extensionDetectorLog("ChromeExtensionDetector");
    const char* signature = "isExtensionInstalled(name:for:)";
    for (const auto& folder : extensionsContainerFolders(browser)) {
        for (const auto& extension : extensionFolderEntries(folder)) {
            const auto versions = extensionFolderEntries(extension);
            if (versions.empty()) continue;
            Manifest manifest;
            try {
                manifest = decodeManifest(versions.front() / "manifest.json");
            } catch (const std::exception& error) {
                log.error("🔍🧭 %s > %{public}@", signature, error);
                continue;
            }
            const bool matches = manifest.shortName == name || (manifest.action && manifest.action->defaultTitle == name);
            if (!matches) continue;
            log.debug("🔍🧭 %s > found extension “%s” for %s in %s ", signature, name, caseName(browser),
                      folder.string());
            return true;
        }
    }
    return false;
}

}  // namespace Scribora
