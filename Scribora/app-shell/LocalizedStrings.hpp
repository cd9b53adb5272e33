#pragma once

// The localized-string catalogue: one entry per key of the main bundle's
// default string table. An entry looks its text up on first read and keeps it
// for the rest of the run:
//
//   Strings::AlertQuitAppTitle()                              // the text
//   replacingPlaceholder(Strings::MenuBarPopoverQuit(), kProductName)

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

inline constexpr std::string_view kProductName = "Scribora";

// The text of `key` in the main bundle's default string table; the key itself
// when the table lacks it.
std::string localizedText(const std::string& key);

// Makes the view layer's localized texts come from the same table.
void installLocalizedStringsInViewLayer();

// Every placeholder ("%{" name "}", the name one or more characters other
// than "}") replaced by `value`; each placeholder on its own, so the words
// between two placeholders stay. "%{}" is no placeholder.
std::string replacingPlaceholder(std::string_view text, std::string_view value);

class LocalizedEntry {
public:
    explicit LocalizedEntry(const char* key) : key_(key) {}
    LocalizedEntry(const LocalizedEntry&) = delete;
    LocalizedEntry& operator=(const LocalizedEntry&) = delete;

    const char* key() const { return key_; }
    // The text, looked up once (also when several threads read it first).
    const std::string& operator()() const {
        std::call_once(once_, [this] { text_ = localizedText(key_); });
        return text_;
    }

private:
    const char* key_;
    mutable std::once_flag once_;
    mutable std::string text_;
};

namespace Strings {
#define SCRIBORA_LOCALIZED_KEY(key) inline const LocalizedEntry key{#key};
#include "Scribora/app-shell/LocalizedKeys.inc"
#undef SCRIBORA_LOCALIZED_KEY
}  // namespace Strings

// Every entry, in catalogue order.
const std::vector<const LocalizedEntry*>& localizedCatalogue();

}  // namespace Scribora
