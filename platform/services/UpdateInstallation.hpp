#pragma once

// Putting a staged update in place of the installed bundle, at once or when
// the application's process ends.

#include <filesystem>
#include <string>

namespace platform::services {

// Swaps `staged` in at `target`: a complete copy at `incoming` first
// (prepareIncomingBundle), then the old bundle moves aside and the copy takes
// its name; the old one is removed only once the new one stands
// (swapInIncomingBundle). Each throws std::filesystem::filesystem_error,
// leaving the old bundle in place. swapInBundle does both through
// `target`.incoming.
void swapInBundle(const std::filesystem::path& staged, const std::filesystem::path& target);
void prepareIncomingBundle(const std::filesystem::path& staged, const std::filesystem::path& incoming);
void swapInIncomingBundle(const std::filesystem::path& incoming, const std::filesystem::path& target);

// The framework's installer process, waiting for this process to end. It
// reads its input, a pipe whose other end only this process holds: when the
// process ends the pipe closes and the installer swaps the staged bundle in;
// a byte on it calls the installation off.
class InstallationOnQuit {
public:
    // Starts `installer` for `staged` and `target` in a session of its own.
    // Throws std::system_error when it cannot be started.
    InstallationOnQuit(const std::filesystem::path& installer, const std::filesystem::path& staged,
                       const std::filesystem::path& target);
    // Closes this end as the process's end would: the installer goes ahead.
    ~InstallationOnQuit();
    InstallationOnQuit(const InstallationOnQuit&) = delete;
    InstallationOnQuit& operator=(const InstallationOnQuit&) = delete;

    // The installer ends without installing.
    void callOff();
    int processIdentifier() const { return pid_; }

private:
    int pipe_ = -1;
    int pid_ = -1;
};

}  // namespace platform::services
