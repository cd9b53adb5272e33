/*
 * Writes small bundle folders to disk for tests and opens them through the platform's own Bundle
 * type.
 */
#pragma once

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace test_support {

// Creates missing parent folders, which an ofstream would not do, and replaces an existing file.
// Binary mode writes the bytes unchanged.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A bundle folder with the given Info.plist entries and English strings.
inline platform::foundation::Bundle makeBundle(const std::filesystem::path& folder,
                                               const platform::foundation::PropertyValue::Dictionary& info,
                                               const std::map<std::string, std::string>& strings = {}) {
    namespace foundation = platform::foundation;
    writeFile(folder / "Info.plist",
              foundation::encodePropertyList(foundation::PropertyValue(info), foundation::PropertyListFormat::xml));
    std::string table;
    // A key "ok" with text "Fine" becomes the line "ok" = "Fine"; and an empty map gives an empty
    // table.
    for (const auto& [key, text] : strings) table += "\"" + key + "\" = \"" + text + "\";\n";
    writeFile(folder / "en.lproj" / "Localizable.strings", table);
    return *foundation::Bundle::open(folder);
}

}  // namespace test_support
