#pragma once

// Cookies and local storage of web pages. The default store is persistent
// under the root (Library/WebKit/WebsiteData.json); cookies are kept per
// host, local storage per origin, and a record groups both by host.
// Fetching and removing answer on a later pass, as on the platform.

#include "platform/web/WebTypes.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::web {

inline constexpr const char* kWebsiteDataTypeCookies = "WKWebsiteDataTypeCookies";
inline constexpr const char* kWebsiteDataTypeLocalStorage = "WKWebsiteDataTypeLocalStorage";

struct WebsiteDataRecord {
    // The host the data belongs to.
    std::string displayName;
    std::set<std::string> dataTypes;
};

class WebsiteDataStore {
public:
    // The store of the current root; every call reads and writes its file.
    static std::shared_ptr<WebsiteDataStore> defaultDataStore();
    // Kept in memory only.
    static std::shared_ptr<WebsiteDataStore> nonPersistentDataStore();
    static std::set<std::string> allWebsiteDataTypes();

    void fetchDataRecords(const std::set<std::string>& dataTypes,
                          std::function<void(std::vector<WebsiteDataRecord>)> completion);
    void removeData(const std::set<std::string>& dataTypes, const std::vector<WebsiteDataRecord>& records,
                    std::function<void()> completion);

    // What a page's requests carry and its scripts see: "a=1; b=2".
    std::string cookieHeader(const std::string& host) const;
    // One "name=value[; attributes]" of a Set-Cookie field or of
    // `document.cookie = ...`; a Max-Age of zero or less removes the cookie.
    void setCookie(const std::string& host, const std::string& cookie);

    std::optional<std::string> localStorageItem(const SecurityOrigin& origin, const std::string& key) const;
    void setLocalStorageItem(const SecurityOrigin& origin, const std::string& key, const std::string& value);
    void removeLocalStorageItem(const SecurityOrigin& origin, const std::string& key);
    void clearLocalStorage(const SecurityOrigin& origin);
    std::vector<std::string> localStorageKeys(const SecurityOrigin& origin) const;

    struct Contents {
        std::map<std::string, std::map<std::string, std::string>> cookies;       // host -> name -> value
        std::map<std::string, std::map<std::string, std::string>> localStorage;  // origin -> key -> value
    };

private:
    explicit WebsiteDataStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}
    Contents load() const;
    void save(const Contents& contents) const;

    std::optional<std::filesystem::path> file_;
    mutable Contents memory_;
};

}  // namespace platform::web
