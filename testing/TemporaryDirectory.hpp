#pragma once

#include <filesystem>
#include <string_view>

namespace test_support {

// A fresh, empty folder under the system's temporary folder, named
// "<prefix>-XXXXXX"; removed with its contents on destruction.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view prefix = "scribora-test");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
