/*
 * Gives a test its own root folder by pointing an environment variable at a path in a new
 * temporary directory, and undoes both when the object ends. The environment belongs to the whole
 * process, so two such objects must not overlap on different threads, and nested ones must end in
 * reverse order.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform::foundation::testing {

// Sets (or, with nullopt, unsets) an environment variable for its lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        // The old value is copied before apply runs, because setenv may invalidate the pointer
        // that getenv returned. If the variable was unset, previous_ stays empty and the
        // destructor unsets it again.
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        apply(value);
    }
    ~ScopedEnvironment() { apply(previous_); }
    // A copy would restore the old value a second time, perhaps over a newer one.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        // An empty string still sets the variable; only nullopt removes it. The 1 tells setenv to
        // replace an existing value.
        if (value) ::setenv(name_.c_str(), value->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> previous_;
};

// A fresh, empty folder, removed again at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp writes the final name over the six X characters, so the pattern must be a
        // modifiable string and path_ is taken from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "scribora-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing filesystem_error,
        // which would end the program if it left a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh root folder: SCRIBORA_HOME points into a new temporary directory.
class TemporaryHome {
public:
    // The "home" folder is named here but not created, so code under test meets a root that does
    // not exist yet.
    TemporaryHome() : root_(directory_.path() / "home"), environment_("SCRIBORA_HOME", root_.string()) {}
    const std::filesystem::path& root() const { return root_; }

private:
    // Declaration order is initialisation order: root_ needs directory_, and environment_ needs
    // root_. Destruction runs backwards, so the variable is restored before the folder is removed.
    TemporaryDirectory directory_;
    std::filesystem::path root_;
    ScopedEnvironment environment_;
};

}  // namespace platform::foundation::testing
