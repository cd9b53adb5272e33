#include "platform/appkit/ApplicationProcesses.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace platform::appkit {

namespace fs = std::filesystem;
using Dictionary = foundation::PropertyValue::Dictionary;

namespace {

fs::path processesFolder() { return foundation::rootDirectory() / "system" / "processes"; }

// A zombie's threads leave one by one, the last closing its files (its
// instance socket among them); only then has the process ended.
bool threadsRemain(const fs::path& process) {
    std::error_code error;
    int threads = 0;
    for (auto it = fs::directory_iterator(process / "task", error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        if (++threads > 1) return true;
    }
    return false;
}

// When the process started, in clock ticks since boot: a process id that was
// taken again by another process has another start. None for a process that
// has ended, also one its parent has not collected yet: whoever its parent
// is, it no longer runs.
std::optional<std::string> startTime(int processIdentifier) {
    const fs::path process = "/proc/" + std::to_string(processIdentifier);
    std::ifstream stat(process / "stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name in parentheses may hold spaces; fields follow its end.
    const auto end = line.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    for (int index = 3; fields >> field; ++index) {
        if (index == 3 && (field == "Z" || field == "X") && !threadsRemain(process)) return std::nullopt;
        if (index == 22) return field;
    }
    return std::nullopt;
}

}  // namespace

ApplicationProcesses::Registration::~Registration() {
    std::error_code ignored;
    fs::remove(entry_, ignored);
}

std::unique_ptr<ApplicationProcesses::Registration> ApplicationProcesses::registerCurrentProcess(
    const std::optional<std::string>& bundleIdentifier, const fs::path& bundlePath) {
    const int self = static_cast<int>(::getpid());
    Dictionary entry{{"processIdentifier", self}, {"bundlePath", bundlePath.string()},
                     {"startTime", startTime(self).value_or("")}};
    if (bundleIdentifier) entry["bundleIdentifier"] = *bundleIdentifier;
    const auto folder = processesFolder();
    fs::create_directories(folder);
    const auto path = folder / (std::to_string(self) + ".plist");
    foundation::atomicWriteFile(path, foundation::encodePropertyList(foundation::PropertyValue(entry),
                                                                     foundation::PropertyListFormat::xml));
    return std::unique_ptr<Registration>(new Registration(path));
}

std::vector<ApplicationProcess> ApplicationProcesses::others() {
    std::vector<ApplicationProcess> found;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(processesFolder(), error)) {
        const auto document = foundation::readPropertyListFile(item.path());
        const auto* entry = document ? document->dictionary() : nullptr;
        if (!entry || !entry->count("processIdentifier") || !entry->count("bundlePath")) continue;
        const auto pid = entry->at("processIdentifier").integer();
        const auto path = entry->at("bundlePath").string();
        const auto started = entry->count("startTime") ? entry->at("startTime").string() : nullptr;
        if (!pid || !path || *pid <= 0 || *pid == ::getpid()) continue;
        if (!started || startTime(static_cast<int>(*pid)) != *started) {
            // It ended without taking its entry away.
            std::error_code ignored;
            fs::remove(item.path(), ignored);
            continue;
        }
        ApplicationProcess process{static_cast<int>(*pid), std::nullopt, *path};
        if (entry->count("bundleIdentifier") && entry->at("bundleIdentifier").string()) {
            process.bundleIdentifier = *entry->at("bundleIdentifier").string();
        }
        found.push_back(std::move(process));
    }
    return found;
}

}  // namespace platform::appkit
