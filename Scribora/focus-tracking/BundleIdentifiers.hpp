/*
 * Gives names to application bundle identifiers and tests an identifier against one of them or
 * against a table.
 */
#pragma once

// The applications focus tracking treats by their own rules.

#include <array>
#include <cstddef>
#include <string_view>

namespace Scribora::BundleIDs {

inline constexpr std::string_view word = "com.microsoft.Word";
// Pages has two identifiers; isPages accepts either, so a comparison with this one alone misses
// the other.
inline constexpr std::string_view pages = "com.apple.iWork.Pages";
inline constexpr std::string_view pagesLegacy = "com.apple.Pages";
inline constexpr std::string_view mail = "com.apple.mail";
inline constexpr std::string_view notes = "com.apple.Notes";
inline constexpr std::string_view messages = "com.apple.MobileSMS";
inline constexpr std::string_view whatsApp = "net.whatsapp.WhatsApp";
inline constexpr std::string_view slack = "com.tinyspeck.slackmacgap";
inline constexpr std::string_view teams = "com.microsoft.teams";
// Teams also has two, and no helper here joins them: code meant for both has to compare with both.
inline constexpr std::string_view teams2 = "com.microsoft.teams2";
inline constexpr std::string_view signal = "org.whispersystems.signal-desktop";
inline constexpr std::string_view telegram = "ru.keepcoder.Telegram";
inline constexpr std::string_view outlook = "com.microsoft.Outlook";
inline constexpr std::string_view obsidian = "md.obsidian";
inline constexpr std::string_view notion = "notion.id";
// System Settings goes by the identifier of System Preferences.
inline constexpr std::string_view systemSettings = "com.apple.systempreferences";

inline bool isPages(std::string_view bundleID) { return bundleID == pages || bundleID == pagesLegacy; }
inline bool isWordOrPages(std::string_view bundleID) { return bundleID == word || isPages(bundleID); }

// Whether `bundleID` is one of the applications of `table`.
template <std::size_t N>
bool isListed(const std::array<std::string_view, N>& table, std::string_view bundleID) {
    // Matches are exact, case included: a table with "com.apple.mail" does not match
    // "com.apple.Mail".
    for (std::string_view listed : table) {
        if (listed == bundleID) return true;
    }
    return false;
}

}  // namespace Scribora::BundleIDs
