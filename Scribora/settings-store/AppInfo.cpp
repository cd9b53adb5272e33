/*
 * Answers what an application is called, whether it is installed and where it ranks, starting from
 * its bundle identifier. Names come from the catalogue first and from the workspace or a running
 * process after that. Installed checks for catalogue applications go through one scan, cached for
 * the process behind a mutex, while other identifiers are looked up afresh. The list builders
 * combine these answers: the default list is the catalogue minus its exclusions, and the supported
 * list is that filtered by the scan and then sorted.
 */
#include "Scribora/settings-store/AppInfo.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppCatalogue.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/PerformanceTimer.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/Clock.hpp"

#include <algorithm>
#include <filesystem>
#include <ctime>
#include <mutex>

namespace Scribora {

namespace foundation = platform::foundation;
using platform::appkit::RunningApplication;
using platform::appkit::Workspace;

namespace {

const foundation::Logger& appInfoLog() {
    static const foundation::Logger logger = appLogger("AppInfo");
    return logger;
}

// The sister product's applications, Finder and System Settings are known but
// never offered as installed.
const std::unordered_set<std::string>& hiddenFromInstalled() {
    // These are in the catalogue, so isInstalled answers from the scan that skips them: it returns
    // false for com.apple.finder although Finder is on the machine.
    static const std::unordered_set<std::string> ids{
        "org.merivox.safari",
        "org.merivox.desktop",
        "org.merivox.safari.LauncherApplication",
        "org.meriVox.desktop.LauncherApplication",
        "org.merivox.safari.MenuBarApplication",
        "org.meriVox.desktop.UninstallHelper",
        "com.apple.finder",
        "com.apple.systempreferences",
    };
    return ids;
}

// "2026-01-01 09:30:00 +0000"; the distant past when there is no date.
std::string dateText(const std::optional<platform::runtime::WallTime>& date) {
    if (!date) return "0001-01-01 00:00:00 +0000";
    const std::time_t seconds = std::chrono::system_clock::to_time_t(*date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 25 characters and a terminator, so 40 bytes leave room. The offset can be a
    // fixed +0000 because gmtime_r converts to UTC.
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return buffer;
}

// Builds the list for the log line of the scan: no identifiers give "[]", and Word with Slack
// gives ["Word", "Slack"].
std::string joinedNames(const std::vector<std::string>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ", ";
        text += "\"" + AppInfo(ids[i]).normalizedName() + "\"";
    }
    return text + "]";
}

// The mutex guards both other fields. An empty `filled` means that no scan has been stored since
// the start or the last reset.
struct InstalledCache {
    std::mutex mutex;
    std::vector<std::string> apps;
    std::optional<platform::runtime::WallTime> filled;
};

InstalledCache& installedCache() {
    static InstalledCache cache;
    return cache;
}

bool workspaceKnows(const std::string& bundleID) {
    return Workspace::shared().urlForApplication(bundleID).has_value();
}

}  // namespace

std::string AppInfo::normalizedName() const {
    for (const auto& [id, name] : catalogue::normalizedNames()) {
        if (id == bundleID) return std::string(name);
    }
    // Reached by identifiers without a catalogue name. Each step may fail, with no location, no
    // readable bundle or no string under the key, and every failure ends at the identifier itself.
    if (auto location = Workspace::shared().urlForApplication(bundleID)) {
        if (auto bundle = foundation::Bundle::open(location->path())) {
            if (auto name = bundle->objectForInfoDictionaryKey("CFBundleName"); name && name->string()) {
                return *name->string();
            }
        }
    }
    appInfoLog().error("%{public}s > could not get bundle name for %s", "normalizedName", bundleID);
    return bundleID;
}

std::string AppInfo::displayName() const {
    // These cases must come before the catalogue, which has longer names for them:
    // com.microsoft.teams is "Teams (Electron)" there and plain "Teams" here.
    if (bundleID == "com.apple.mail") return "Mail";
    if (bundleID == "com.apple.MobileSMS") return Strings::AppNamesMessages();
    if (bundleID == "com.apple.Notes") return Strings::AppNamesNotes();
    if (bundleID == "com.apple.Stickies") return Strings::AppNamesStickies();
    if (bundleID == "com.microsoft.teams") return "Teams";
    if (bundleID == "desktop.WhatsApp" || bundleID == "net.whatsapp.WhatsApp") return "WhatsApp";
    // An application not installed where the workspace looks still names itself while it runs.
    const bool known = std::ranges::any_of(catalogue::normalizedNames(),
                                           [this](const auto& entry) { return entry.first == bundleID; });
    // Testing `known` first spares catalogued applications the workspace query. When no running
    // copy has a non-empty name, normalizedName below logs the failure and returns the identifier.
    if (!known && !Workspace::shared().urlForApplication(bundleID)) {
        for (const auto& running : RunningApplication::runningApplications(bundleID))
            if (const auto& name = running->localizedName(); name && !name->empty()) return *name;
    }
    return normalizedName();
}

int AppInfo::sortPriority() const {
    // Only the order of the weights counts. Both Pages identifiers have 900, so sorting falls back
    // to their names; com.microsoft.teams2 is not listed and gets 0, unlike com.microsoft.teams
    // with 400.
    static const std::vector<std::pair<std::string_view, int>> weights{
        {"com.microsoft.Word", 1200},       {"com.apple.mail", 1100},
        {"com.tinyspeck.slackmacgap", 1000}, {"com.apple.iWork.Pages", 900},
        {"com.apple.Pages", 900},           {"net.whatsapp.WhatsApp", 800},
        {"com.apple.Notes", 700},           {"com.microsoft.Outlook", 600},
        {"com.apple.MobileSMS", 500},       {"com.microsoft.teams", 400},
        {"ru.keepcoder.Telegram", 300},     {"com.agiletortoise.Drafts-OSX", 200},
        {"com.coteditor.CotEditor", 100},
    };
    for (const auto& [id, weight] : weights) {
        if (id == bundleID) return weight;
    }
    return 0;
}

bool AppInfo::isInstalled() const {
    const auto& known = allKnown();
    if (std::find(known.begin(), known.end(), bundleID) != known.end()) {
        // Takes the cache mutex, which is not recursive, so code that runs during the scan must
        // not call isInstalled. The answer can be as old as the cached scan.
        const auto installed = allInstalledKnown();
        return std::find(installed.begin(), installed.end(), bundleID) != installed.end();
    }
    return workspaceKnows(bundleID);
}

std::optional<platform::appkit::Image> AppInfo::icon() const {
    const auto location = Workspace::shared().urlForApplication(bundleID);
    if (!location) {
        // A running application shows its own icon.
        for (const auto& running : RunningApplication::runningApplications(bundleID))
            if (running->icon()) return running->icon();
        return std::nullopt;
    }
    const std::string path = location->path();
    std::error_code error;
    // The workspace can name a place that is gone from disk. The error_code overload keeps a
    // failing check from throwing, and it then counts as no icon.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return Workspace::shared().icon(path);
}

const std::vector<std::string>& AppInfo::allKnown() { return catalogue::allKnown(); }

const std::unordered_set<std::string>& AppInfo::notEnabledByDefault() {
    static const std::unordered_set<std::string> ids(catalogue::notEnabledByDefault().begin(),
                                                     catalogue::notEnabledByDefault().end());
    return ids;
}

const std::vector<std::string>& AppInfo::fullySupported() {
    static const std::vector<std::string> ids = {
        "com.apple.mail", "com.microsoft.Outlook", "com.apple.Notes", "com.apple.iWork.Pages", "com.apple.Pages",
        "com.microsoft.Word", "com.tinyspeck.slackmacgap", "com.microsoft.teams", "ru.keepcoder.Telegram",
        "net.whatsapp.WhatsApp", "com.apple.MobileSMS", "org.whispersystems.signal-desktop",
        "com.kakao.KakaoTalkMac", "com.culturedcode.ThingsMac", "com.agiletortoise.Drafts-OSX",
        "com.literatureandlatte.scrivener3", "md.obsidian", "net.shinyfrog.bear", "notion.id", "com.apple.Stickies",
        "com.coteditor.CotEditor", "com.apple.TextEdit",
    };
    return ids;
}

bool AppInfo::isFullySupported() const {
    const auto& ids = fullySupported();
    return std::find(ids.begin(), ids.end(), bundleID) != ids.end();
}

const std::vector<AppInfo>& AppInfo::defaultEnabled() {
    // Catalogue order: the set difference has no order of its own, and a
    // fixed one keeps the stored default list stable.
    static const std::vector<AppInfo> apps = [] {
        std::vector<AppInfo> enabled;
        for (const auto& id : allKnown()) {
            if (!notEnabledByDefault().contains(id)) enabled.emplace_back(id);
        }
        return enabled;
    }();
    return apps;
}

std::vector<std::string> AppInfo::allInstalledKnown() {
    auto& cache = installedCache();
    std::lock_guard lock(cache.mutex);
    const auto now = platform::runtime::wallNow();
    if (cache.filled && !cache.apps.empty()) {
        // The wall clock can be set back, so the age is the distance in either direction. With a
        // scan at 12:00, a clock reading 11:30 gives 30 minutes and keeps the cache, while 10:00
        // gives two hours and scans again.
        const auto age = now > *cache.filled ? now - *cache.filled : *cache.filled - now;
        if (age < std::chrono::seconds(3600)) return cache.apps;
    }
    PerformanceTimer timer;
    std::vector<std::string> installed;
    for (const auto& id : allKnown()) {
        if (hiddenFromInstalled().contains(id)) continue;
        if (workspaceKnows(id)) installed.push_back(id);
    }
    // Logged before the two assignments below, because it needs the time of the previous scan and
    // the list that is about to be moved away.
    appInfoLog().debug("%s > got installed apps after %s in %llums: %s", "allInstalledKnown", dateText(cache.filled),
                timer.elapsedMilliseconds(), joinedNames(installed));
    cache.apps = std::move(installed);
    cache.filled = now;
    return cache.apps;
}

void AppInfo::resetInstalledCache() {
    auto& cache = installedCache();
    std::lock_guard lock(cache.mutex);
    cache.apps.clear();
    cache.filled.reset();
}

std::vector<AppInfo> appInfos(const std::vector<std::string>& bundleIDs) {
    std::vector<AppInfo> apps;
    apps.reserve(bundleIDs.size());
    for (const auto& id : bundleIDs) apps.emplace_back(id);
    return apps;
}

std::vector<AppInfo> updatedAppList(std::vector<AppInfo> apps, const std::string& bundleID, bool listed) {
    const auto isApp = [&](const AppInfo& app) { return app.bundleID == bundleID; };
    if (listed) {
        // An application already listed keeps its place; a new one goes to the end. Adding C to A,
        // B gives A, B, C, and adding A again changes nothing.
        if (std::none_of(apps.begin(), apps.end(), isApp)) apps.emplace_back(bundleID);
    } else {
        std::erase_if(apps, isApp);
    }
    return apps;
}

std::vector<AppInfo> AppInfo::installedSupported() {
    std::vector<AppInfo> installed;
    for (const auto& app : allSupported()) {
        if (app.isSupportedAndInstalled()) installed.push_back(app);
    }
    return sortedByPriority(std::move(installed));
}

std::vector<AppInfo> sortedByPriority(std::vector<AppInfo> apps) {
    // The keys once per application: display names may come from the string table.
    struct Keyed {
        int priority;
        std::string name;
        AppInfo app;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(apps.size());
    // Braced initializers are evaluated from left to right, so the priority and name are read
    // before the application is moved from. Putting `app` first in Keyed would have them computed
    // from an emptied identifier.
    for (auto& app : apps) keyed.push_back({app.sortPriority(), app.displayName(), std::move(app)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.name < b.name;
    });
    std::vector<AppInfo> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) sorted.push_back(std::move(entry.app));
    return sorted;
}

std::vector<AppInfo> AppInfo::suggestedApps() {
    constexpr std::size_t kLimit = 6;
    std::vector<AppInfo> apps;
    const auto addIfInstalled = [&](const char* id) {
        AppInfo app(id);
        if (app.isInstalled()) apps.push_back(std::move(app));
    };
    addIfInstalled("com.microsoft.Word");
    // Suggests Pages at most once, preferring this identifier when both are installed.
    if (AppInfo("com.apple.Pages").isInstalled()) apps.emplace_back("com.apple.Pages");
    else addIfInstalled("com.apple.iWork.Pages");
    apps.emplace_back("com.apple.mail");
    addIfInstalled("com.tinyspeck.slackmacgap");
    apps.emplace_back("com.apple.Notes");
    addIfInstalled("com.microsoft.teams");
    // Mail, Notes and Messages are added without an installed check, so the limit has to be tested
    // before Messages. With Word, Pages, Slack and Teams installed the list already has six and
    // Messages is left out; with none of them it has two, and Messages plus up to three from the
    // loop follow.
    if (apps.size() >= kLimit) return apps;
    apps.emplace_back("com.apple.MobileSMS");
    for (const char* id : {"net.whatsapp.WhatsApp", "com.culturedcode.ThingsMac", "com.agiletortoise.Drafts-OSX",
                           "com.coteditor.CotEditor"}) {
        if (apps.size() >= kLimit) break;
        addIfInstalled(id);
    }
    return apps;
}

}  // namespace Scribora
