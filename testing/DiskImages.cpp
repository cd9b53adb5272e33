/*
 * Prepares files for tests with an external tool and checks what a folder's file system supports.
 */
#include "testing/DiskImages.hpp"

#include "platform/foundation/ProcessRunner.hpp"

#include <sys/xattr.h>

#include <fstream>
#include <stdexcept>

namespace test_support {

void makeDiskImage(const std::filesystem::path& image, const std::string& volumeName,
                   const std::filesystem::path& contents) {
    std::filesystem::create_directories(image.parent_path());
    const auto result = platform::foundation::PosixProcessRunner().run(
        {"xorriso", {"-outdev", image.string(), "-volid", volumeName, "-map", contents.string(), "/", "-commit"}});
    // The tool's own error text goes into the exception, so a failed test shows the cause.
    if (!result.succeeded()) throw std::runtime_error("xorriso could not make " + image.string() + ": " + result.standardError);
}

bool keepsUserAttributes(const std::filesystem::path& folder) {
    const auto probe = folder / ".attribute-probe";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // attribute is set.
    std::ofstream(probe) << "probe";
    const bool kept = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    std::filesystem::remove(probe);
    return kept;
}

}  // namespace test_support
