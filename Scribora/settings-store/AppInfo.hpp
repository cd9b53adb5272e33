#pragma once

#include "platform/appkit/Image.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Scribora {

// An application the system knows by its bundle identifier. Everything but the
// identifier is computed from the catalogue or asked of the workspace.
struct AppInfo {
    std::string bundleID;

    AppInfo() = default;
    explicit AppInfo(std::string bundleID) : bundleID(std::move(bundleID)) {}
    bool operator==(const AppInfo&) const = default;

    // The catalogue name; else the name the installed application gives
    // itself; else the bundle identifier (logged).
    std::string normalizedName() const;
    // The short name for running text ("Mail"); else the catalogue name; for
    // an application neither catalogued nor installed, the name it runs under.
    std::string displayName() const;
    // Ordering weight of well-known applications, higher first; 0 for the rest.
    int sortPriority() const;
    // A catalogue application: whether the installed-applications scan found
    // it; any other: whether the workspace knows where it is.
    bool isInstalled() const;
    bool isSupportedAndInstalled() const { return isInstalled(); }
    // The installed application's icon; else the icon of the running application; else none.
    std::optional<platform::appkit::Image> icon() const;

    // The catalogue, in its order.
    static const std::vector<std::string>& allKnown();
    static const std::vector<std::string>& supported() { return allKnown(); }
    // The applications never checked and never enabled by default (53,
    // including two outside the catalogue).
    static const std::unordered_set<std::string>& notEnabledByDefault();
    static const std::unordered_set<std::string>& excludedBundleIDs() { return notEnabledByDefault(); }
    static const std::unordered_set<std::string>& excludedApps() { return notEnabledByDefault(); }
    static const std::unordered_set<std::string>& builtInExcludedBundleIDs() { return notEnabledByDefault(); }
    // The fully supported applications (22); the others are shown as in beta.
    static const std::vector<std::string>& fullySupported();
    bool isFullySupported() const;
    // The catalogue without the excluded ones (41), in catalogue order.
    static const std::vector<AppInfo>& defaultEnabled();
    static const std::vector<AppInfo>& allSupported() { return defaultEnabled(); }

    // The installed catalogue applications in catalogue order, without Finder,
    // System Settings and the sister product's applications; rescanned when
    // the last scan is an hour old or found nothing.
    static std::vector<std::string> allInstalledKnown();
    // Forgets the last scan (tests, and after applications were installed).
    static void resetInstalledCache();
    // At most six installed applications proposed during onboarding.
    static std::vector<AppInfo> suggestedApps();
    // The supported applications that are installed, by priority (sortedByPriority).
    static std::vector<AppInfo> installedSupported();
};

// `apps` by sortPriority, highest first, equal priorities by displayName in
// ascending order; a stable sort, so equal names keep their order.
std::vector<AppInfo> sortedByPriority(std::vector<AppInfo> apps);

// One record per identifier, in order.
std::vector<AppInfo> appInfos(const std::vector<std::string>& bundleIDs);

// `apps` with the application added once (when `listed`) or every copy of it
// removed, the others kept in order.
std::vector<AppInfo> updatedAppList(std::vector<AppInfo> apps, const std::string& bundleID, bool listed);

}  // namespace Scribora

template <>
struct std::hash<Scribora::AppInfo> {
    std::size_t operator()(const Scribora::AppInfo& app) const noexcept { return std::hash<std::string>()(app.bundleID); }
};
