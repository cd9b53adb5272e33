#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

// A fresh, empty root folder for everything the platform stores: creates a
// new temporary folder, points SCRIBORA_HOME at it, and on destruction puts
// the variable back as it was and removes the folder with its contents.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::optional<std::string> previousValue_;
};

}  // namespace test_support
