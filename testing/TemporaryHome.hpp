#pragma once

#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <filesystem>

namespace test_support {

// A fresh, empty root folder for everything the platform stores: creates a
// new temporary folder, points SCRIBORA_HOME at it, and on destruction puts
// the variable back as it was and removes the folder with its contents,
// after the root's launchd runner (if a test started one) has ended.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& root() const { return directory_.path(); }

private:
    // Declared in this order so the variable is put back before the folder goes.
    TemporaryDirectory directory_;
    ScopedEnvironment environment_;
};

}  // namespace test_support
