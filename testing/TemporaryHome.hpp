#pragma once

#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <filesystem>

namespace test_support {

// A fresh, empty root folder for everything the platform stores: creates a
// new temporary folder, points SCRIBORA_HOME at it, and on destruction puts
// the variable back as it was and removes the folder with its contents.
class TemporaryHome {
public:
    TemporaryHome();

    const std::filesystem::path& root() const { return directory_.path(); }

private:
    // Declared in this order so the variable is put back before the folder goes.
    TemporaryDirectory directory_;
    ScopedEnvironment environment_;
};

}  // namespace test_support
