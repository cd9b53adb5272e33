#include "testing/TemporaryHome.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace test_support {
namespace {
constexpr const char* kVariable = "SCRIBORA_HOME";
}

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scribora-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    root_ = pattern;
    if (const char* previous = std::getenv(kVariable)) previousValue_ = previous;
    ::setenv(kVariable, root_.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    if (previousValue_) {
        ::setenv(kVariable, previousValue_->c_str(), 1);
    } else {
        ::unsetenv(kVariable);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace test_support
