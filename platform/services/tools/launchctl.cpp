// launchctl load PLIST: checks the job's property list, records the job in
// the root's launchd table (system/launchd/jobs.plist, by label) and starts
// the root's runner when none runs.
// launchctl list: prints the recorded jobs, one "PID<TAB>Status<TAB>Label" line each.

#include "platform/foundation/PropertyList.hpp"
#include "platform/services/Launchd.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace foundation = platform::foundation;
namespace services = platform::services;

namespace {

int load(const std::filesystem::path& plist) {
    const auto document = foundation::readPropertyListFile(plist);
    if (!document || !document->dictionary() || !services::launchdJob(*document->dictionary())) {
        std::fprintf(stderr, "%s: Invalid property list\n", plist.c_str());
        return 1;
    }
    services::recordLaunchdJob(plist, *document->dictionary());
    services::startLaunchdRunnerIfNeeded();
    return 0;
}

int list() {
    std::printf("PID\tStatus\tLabel\n");
    for (const auto& [label, job] : services::loadedLaunchdJobTable()) std::printf("-\t0\t%s\n", label.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "load" && argc == 3) return load(argv[2]);
        if (command == "list" && argc == 2) return list();
        std::fprintf(stderr, "usage: launchctl load <plist> | launchctl list\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "launchctl: %s\n", error.what());
        return 1;
    }
}
