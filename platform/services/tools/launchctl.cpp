// launchctl load PLIST: checks the job's property list and records the job in
// the root's launchd table (system/launchd/jobs.plist, by label).
// launchctl list: prints the recorded jobs, one "PID<TAB>Status<TAB>Label" line each.

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace foundation = platform::foundation;

namespace {

std::filesystem::path jobsTable() {
    const auto folder = foundation::rootDirectory() / "system" / "launchd";
    std::filesystem::create_directories(folder);
    return folder / "jobs.plist";
}

foundation::PropertyValue::Dictionary readJobs() {
    const auto table = foundation::readPropertyListFile(jobsTable());
    if (table && table->dictionary()) return *table->dictionary();
    return {};
}

// A job needs a label and a program to start.
bool isValidJob(const foundation::PropertyValue::Dictionary& job) {
    const auto label = job.find("Label");
    if (label == job.end() || !label->second.string() || label->second.string()->empty()) return false;
    const auto arguments = job.find("ProgramArguments");
    if (arguments == job.end() || !arguments->second.array() || arguments->second.array()->empty()) return false;
    for (const auto& argument : *arguments->second.array()) {
        if (!argument.string()) return false;
    }
    return true;
}

int load(const std::filesystem::path& plist) {
    const auto document = foundation::readPropertyListFile(plist);
    if (!document || !document->dictionary() || !isValidJob(*document->dictionary())) {
        std::fprintf(stderr, "%s: Invalid property list\n", plist.c_str());
        return 1;
    }
    auto job = *document->dictionary();
    job["Path"] = plist.string();
    auto jobs = readJobs();
    jobs[*job.at("Label").string()] = foundation::PropertyValue(job);
    foundation::atomicWriteFile(jobsTable(), foundation::encodePropertyList(foundation::PropertyValue(jobs),
                                                                            foundation::PropertyListFormat::xml));
    return 0;
}

int list() {
    std::printf("PID\tStatus\tLabel\n");
    for (const auto& [label, job] : readJobs()) std::printf("-\t0\t%s\n", label.c_str());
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
