#pragma once

// The folder a scenario run writes into. Each run lists what it makes there
// in a manifest of its own, and the next run removes exactly that: a folder
// the user keeps other files in is never cleared on a guess.

#include <filesystem>
#include <stdexcept>

namespace Scribora {

class ScenarioOutputFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioOutputFolder {
public:
    static constexpr const char* kManifestName = ".scribora-scenario-run";

    // Makes the folder when missing and removes what an earlier run listed.
    // Throws for a folder that is not empty and holds no manifest, or that
    // cannot be made or cleared.
    explicit ScenarioOutputFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return folder_; }
    // Lists a file or folder directly inside, before or as it is made.
    void record(const std::filesystem::path& made);

private:
    std::filesystem::path folder_;
};

}  // namespace Scribora
