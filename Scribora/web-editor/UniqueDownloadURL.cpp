/*
 * Probes the disk for a free name, counting up from 2, and creates no file itself.
 */
#include "Scribora/web-editor/UniqueDownloadURL.hpp"

#include "platform/foundation/URL.hpp"

#include <filesystem>
#include <string>

namespace Scribora {

platform::foundation::URL uniqueDownloadURL(const platform::foundation::URL& url) {
    const std::filesystem::path path = url.path();
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return url;
    const std::string stem = path.stem().string();
    // Only the last suffix is split off: "a.tar.gz" becomes "a.tar (2).gz".
    const std::string extension = path.extension().string();  // with its dot, or empty
    for (unsigned long n = 2;; ++n) {
        const auto candidate = path.parent_path() / (stem + " (" + std::to_string(n) + ")" + extension);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) {
            return platform::foundation::URL::fileURL(candidate);
        }
    }
}

}  // namespace Scribora
