/*
 * Claims a folder for one run and keeps the manifest that lets a later run clear it. The
 * constructor accepts a new or empty folder, or one with a manifest, whose entries it removes
 * before starting an empty list. Each record() call then adds one name to that list.
 */
#include "Scribora/demo/ScenarioOutputFolder.hpp"

#include <fstream>
#include <string>

namespace Scribora {

namespace {

namespace fs = std::filesystem;

// A name the manifest may list: one entry directly inside the folder.
bool isPlainName(const std::string& name) {
    // Keeps removal inside the folder: a manifest line such as "../notes" or ".." is skipped. The
    // manifest's own name is refused too, as it has to go last.
    return !name.empty() && name != "." && name != ".." && name != ScenarioOutputFolder::kManifestName &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

void clearListed(const fs::path& folder, const fs::path& manifest) {
    std::ifstream listed(manifest);
    std::error_code error;
    for (std::string name; std::getline(listed, name);) {
        if (!isPlainName(name)) continue;
        // An entry that was listed but never made is no error here, so names may be recorded ahead
        // of time.
        fs::remove_all(folder / name, error);
        if (error) throw ScenarioOutputFolderError("cannot remove " + (folder / name).string() + ": " + error.message());
    }
    // Removed only after everything it lists. If an entry cannot be removed, the manifest stays
    // and the next run can try again.
    fs::remove(manifest, error);
    if (error) throw ScenarioOutputFolderError("cannot remove " + manifest.string() + ": " + error.message());
}

}  // namespace

ScenarioOutputFolder::ScenarioOutputFolder(fs::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw ScenarioOutputFolderError("cannot make " + folder_.string() + ": " + error.message());
    const fs::path manifest = folder_ / kManifestName;
    // The link itself is examined, not its target, so a symbolic link with the manifest's name
    // does not count as a manifest.
    if (fs::is_regular_file(fs::symlink_status(manifest))) {
        clearListed(folder_, manifest);
    } else if (!fs::is_empty(folder_, error) || error) {
        throw ScenarioOutputFolderError(folder_.string() +
                                        " holds files of its own and no earlier scenario run to replace: "
                                        "name an empty or a new folder with --out");
    }
    std::ofstream(manifest, std::ios::trunc).flush();
}

void ScenarioOutputFolder::record(const fs::path& made) {
    // Only the last part of the path is kept: "out/home" is listed as "home". A path ending in a
    // slash has no last part and is ignored.
    const std::string name = made.filename().string();
    if (!isPlainName(name)) return;
    // Opened, appended and flushed for each name, so the list is up to date even if the run ends
    // abruptly. The flush also fails when the file could not be opened, so one check covers both.
    std::ofstream manifest(folder_ / kManifestName, std::ios::app);
    manifest << name << '\n';
    if (!manifest.flush()) throw ScenarioOutputFolderError("cannot write " + (folder_ / kManifestName).string());
}

}  // namespace Scribora
