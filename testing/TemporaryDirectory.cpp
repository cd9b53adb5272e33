/*
 * Creates a uniquely named folder and deletes it with its contents when the object dies.
 */
#include "testing/TemporaryDirectory.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace test_support {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern afterwards holds the real name.
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
