#pragma once

// The desktop's keychain: secrets (tokens) kept apart from settings and logs.
// Each access group is a folder readable by the user only,
// <root>/Library/Keychains/<group>/ (0700), holding one file per item (0600),
// each written atomically. Copies of a store share nothing but the folder;
// any thread may use them.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::foundation {

class SecretStoreError : public std::runtime_error {
public:
    enum class Kind {
        // An access group or item name that is empty or would leave its folder.
        invalidName,
        // The store could not be read.
        unreadable,
        // The store could not be written (or an item not removed).
        unwritable,
    };

    // `what` names the operation and the group, never the secret.
    SecretStoreError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class SecretStore {
public:
    // Throws SecretStoreError (invalidName) for a group name that is empty,
    // "." or "..", or holds a '/' or a NUL. Touches nothing on disk.
    explicit SecretStore(std::string accessGroup);

    // A name usable for a group or an item: not empty, no "." or "..", no
    // '/' or NUL; an item name may not start with '.' either (temporary files do).
    static bool isValidGroupName(std::string_view name);
    static bool isValidItemName(std::string_view name);

    const std::string& accessGroup() const { return accessGroup_; }
    std::filesystem::path folder() const;

    // Makes the group's folder (0700) when it is missing; throws unwritable
    // when it cannot be made.
    void prepare() const;
    // The item's secret; none when it is absent. Throws unreadable.
    std::optional<std::string> read(const std::string& item) const;
    // Stores the item's secret, replacing what was there. Throws unwritable.
    void write(const std::string& item, std::string_view secret) const;
    // Removes the item; an absent item is no error. Throws unwritable.
    void remove(const std::string& item) const;

    // For tests: while alive, every operation of every store fails as if the
    // disk refused it (reads unreadable, the rest unwritable).
    class ScopedFailure {
    public:
        ScopedFailure();
        ~ScopedFailure();
        ScopedFailure(const ScopedFailure&) = delete;
        ScopedFailure& operator=(const ScopedFailure&) = delete;
    };

private:
    std::filesystem::path itemPath(const std::string& item) const;

    std::string accessGroup_;
};

}  // namespace platform::foundation
