#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Writes an ISO 9660 image of `contents` (the folder's files become the
// image's top level) with the volume name `volumeName`, through xorriso.
// Throws std::runtime_error when the image cannot be made.
void makeDiskImage(const std::filesystem::path& image, const std::string& volumeName,
                   const std::filesystem::path& contents);

// Whether the folder's file system keeps user extended attributes.
bool keepsUserAttributes(const std::filesystem::path& folder);

}  // namespace test_support
