/*
 * Turns recent log entries into one text and writes that text to a file the user picks.
 * collectLogEntries reads the store on the background executor and hands the entries to
 * exportText, which filters them with isTaken and formats the kept ones with line. The caller then
 * passes the finished text to showSaveSheet, so the two steps share no state. Failures while
 * reading become the text itself, while failures while writing are thrown by writeFile and caught
 * in showSaveSheet.
 */
#include "Scribora/settings-store/LogStorage.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/runtime/Clock.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

namespace {

// The period an export covers, back from the moment of the export.
constexpr auto kExportPeriod = std::chrono::hours(24);

const char* levelMarker(foundation::LogLevel level) {
    switch (level) {
    case foundation::LogLevel::debug: return "·";
    case foundation::LogLevel::info: return "•";
    case foundation::LogLevel::notice: return "⌾";
    case foundation::LogLevel::error: return "⚠️";
    case foundation::LogLevel::fault: return "💥";
    }
    // Reached only for a value that matches no case above, so an entry with an unknown level still
    // gets a marker.
    return "❔";
}

// "2025-01-31 09:05:07.123Z".
std::string timestamp(runtime::WallTime time) {
    std::string text = foundation::formatLogTime(time);
    // Only the first 'T' is replaced, the one between date and time; a text without one stays as
    // it is.
    if (const auto t = text.find('T'); t != std::string::npos) text[t] = ' ';
    return text;
}

// An info entry reads "• 2025-01-31 09:05:07.123Z subsystem [category] message". Line feeds inside
// a message are kept, so one entry can span several lines of the file.
std::string line(const foundation::LogEntry& entry) {
    return std::string(levelMarker(entry.level)) + " " + timestamp(entry.time) + " " + entry.subsystem + " [" +
           entry.category + "] " + entry.message;
}

// With an empty bundle identifier no entry counts as the application's own, not even one with an
// empty subsystem; only errors and faults pass then.
bool isTaken(const foundation::LogEntry& entry, const std::string& mainBundleIdentifier) {
    if (!mainBundleIdentifier.empty() && entry.subsystem == mainBundleIdentifier) return true;
    return entry.level == foundation::LogLevel::error || entry.level == foundation::LogLevel::fault;
}

// Replaces the whole content of an existing file, since "wb" truncates on opening. Empty content
// leaves an empty file.
void writeFile(const std::string& path, const std::string& content) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot open " + path);
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file.get()) != content.size()) {
        throw std::system_error(errno, std::generic_category(), "cannot write " + path);
    }
    // Buffered bytes may reach the disk only on closing, so a full disk can show up first here.
    // release() gives up ownership beforehand, or the deleter would close the file a second time.
    if (std::fclose(file.release()) != 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
}

}  // namespace

LogStorage::LogStorage() : log(appLogger("LogStorage")) {}

// The line feed goes before each kept entry but the first, so skipped entries leave no blank lines
// and the text has no trailing line feed. If nothing is kept, the text is empty.
std::string LogStorage::exportText(const std::vector<foundation::LogEntry>& entries,
                                   const std::string& mainBundleIdentifier) {
    std::string text;
    bool first = true;
    for (const auto& entry : entries) {
        if (!isTaken(entry, mainBundleIdentifier)) continue;
        if (!first) text += '\n';
        text += line(entry);
        first = false;
    }
    return text;
}

runtime::Task<std::string> LogStorage::collectLogEntries() const {
    // The lambda captures nothing, so the running task does not depend on this LogStorage staying
    // alive.
    return runtime::spawn(backgroundExecutor(), []() -> runtime::Task<std::string> {
        // Optional so that the store can be built inside the try block and still be used after it.
        std::optional<foundation::LogStore> store;
        try {
            store.emplace();
            store->path();
        } catch (const std::exception&) {
            co_return "Could not retrieve Log Store";
        }
        std::vector<foundation::LogEntry> entries;
        try {
            entries = store->entries(runtime::wallNow() - kExportPeriod);
        } catch (const std::exception&) {
            co_return "Could not retrieve Log Entries";
        }
        co_return exportText(entries, mainBundleIdentifier());
    });
}

bool LogStorage::showSaveSheet(const std::string& content) const {
    platform::appkit::SavePanel panel;
    panel.canCreateDirectories = true;
    panel.isExtensionHidden = false;
    panel.allowsOtherFileTypes = false;
    panel.title = Strings::SettingsTabGeneralButtonTitleExportLogs();
    panel.nameFieldStringValue = "Scribora Logs.log";
    if (panel.runModal() != platform::appkit::ModalResponse::ok) return false;
    const auto location = panel.url();
    if (!location) return false;
    try {
        writeFile(location->path(), content);
        return true;
    } catch (const std::exception& error) {
        reportAndLogError("Write to file failed", error, {"Scribora/LogStorage", "showSaveSheet(content:)", __LINE__});
        return false;
    }
}

}  // namespace Scribora
