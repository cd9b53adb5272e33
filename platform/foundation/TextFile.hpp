#pragma once

#include <filesystem>
#include <string>

namespace platform::foundation {

// The file's text as UTF-8, its encoding detected: a byte-order mark (UTF-8,
// UTF-16 or UTF-32), else the bytes as they are when they are UTF-8, else
// ICU's charset detector. Throws std::system_error when the file cannot be
// read and std::runtime_error when its encoding cannot be told or converted.
std::string readTextFile(const std::filesystem::path& path);

}  // namespace platform::foundation
