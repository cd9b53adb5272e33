/*
 * Answers cookie and local storage calls by loading the whole contents, reading or changing that
 * copy, and writing a changed copy back whole. With a path the contents live in a JSON file;
 * without one they live in the object's memory. No parsed copy of the file is kept between calls,
 * so two stores on the same path see each other's writes. Cookies are keyed by host and items by
 * an origin string, from which the host is cut again when records are listed or removed.
 */
#include "platform/web/WebsiteDataStore.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Executor.hpp"

#include <fstream>
#include <sstream>

namespace platform::web {

namespace {

// The port is written even when it is the usual one for the scheme, since hostOfOriginKey drops
// the text after the last colon. Items stored under another key format would no longer be found.
std::string originKey(const SecurityOrigin& origin) {
    return origin.scheme + "://" + origin.host + ":" + std::to_string(origin.port);
}

// The host of an origin key, which its record is grouped under.
std::string hostOfOriginKey(const std::string& key) {
    const auto start = key.find("://");
    const auto rest = start == std::string::npos ? key : key.substr(start + 3);
    // The last colon is the one before the port, so a host with colons of its own survives:
    // "[::1]:80" gives "[::1]".
    return rest.substr(0, rest.rfind(':'));
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::shared_ptr<WebsiteDataStore> WebsiteDataStore::defaultDataStore() {
    // The constructor is private, so make_shared cannot reach it. The path is worked out on this
    // call; a store made earlier keeps the path it got then.
    return std::shared_ptr<WebsiteDataStore>(
        new WebsiteDataStore(foundation::rootDirectory() / "Library" / "WebKit" / "WebsiteData.json"));
}

std::shared_ptr<WebsiteDataStore> WebsiteDataStore::nonPersistentDataStore() {
    // Without a path, load and save use memory_, so two stores made here share nothing.
    return std::shared_ptr<WebsiteDataStore>(new WebsiteDataStore(std::nullopt));
}

std::set<std::string> WebsiteDataStore::allWebsiteDataTypes() {
    return {kWebsiteDataTypeCookies, kWebsiteDataTypeLocalStorage};
}

WebsiteDataStore::Contents WebsiteDataStore::load() const {
    if (!file_) return memory_;
    std::ifstream in(*file_, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    Contents contents;
    try {
        const auto document = foundation::json::parse(text.str());
        contents.cookies = foundation::json::optional<std::map<std::string, std::map<std::string, std::string>>>(document, "cookies")
                               .value_or(decltype(contents.cookies){});
        contents.localStorage =
            foundation::json::optional<std::map<std::string, std::map<std::string, std::string>>>(document, "localStorage")
                .value_or(decltype(contents.localStorage){});
    } catch (const std::exception&) {
        // A damaged store is an empty one; the next write replaces it.
        return {};
    }
    return contents;
}

void WebsiteDataStore::save(const Contents& contents) const {
    if (!file_) {
        // memory_ is mutable so that this const method can replace it.
        memory_ = contents;
        return;
    }
    foundation::json::Json document = foundation::json::Json::object();
    document["cookies"] = contents.cookies;
    document["localStorage"] = contents.localStorage;
    std::filesystem::create_directories(file_->parent_path());
    foundation::atomicWriteFile(*file_, document.dump(), std::filesystem::perms(0600));
}

void WebsiteDataStore::fetchDataRecords(const std::set<std::string>& dataTypes,
                                        std::function<void(std::vector<WebsiteDataRecord>)> completion) {
    const Contents contents = load();
    std::map<std::string, WebsiteDataRecord> byHost;
    const auto add = [&](const std::string& host, const char* type) {
        // Checked before byHost[host], which would otherwise create an empty record for a host
        // with none of the wanted types.
        if (!dataTypes.count(type)) return;
        // A host with cookies and with items on two ports still gives one record, holding both
        // types.
        auto& record = byHost[host];
        record.displayName = host;
        record.dataTypes.insert(type);
    };
    for (const auto& [host, cookies] : contents.cookies) {
        if (!cookies.empty()) add(host, kWebsiteDataTypeCookies);
    }
    for (const auto& [origin, items] : contents.localStorage) {
        if (!items.empty()) add(hostOfOriginKey(origin), kWebsiteDataTypeLocalStorage);
    }
    std::vector<WebsiteDataRecord> records;
    for (auto& [host, record] : byHost) records.push_back(std::move(record));
    // The records were gathered before this post, so changes made until completion runs are not in
    // them.
    runtime::Executor::main().post([completion = std::move(completion), records = std::move(records)] { completion(records); });
}

void WebsiteDataStore::removeData(const std::set<std::string>& dataTypes, const std::vector<WebsiteDataRecord>& records,
                                  std::function<void()> completion) {
    Contents contents = load();
    for (const auto& record : records) {
        // The dataTypes argument decides what goes; the types listed in the record are not
        // consulted.
        if (dataTypes.count(kWebsiteDataTypeCookies)) contents.cookies.erase(record.displayName);
        if (dataTypes.count(kWebsiteDataTypeLocalStorage)) {
            for (auto it = contents.localStorage.begin(); it != contents.localStorage.end();) {
                // Matches by host, so its items go for all schemes and ports. erase returns the
                // next element, which keeps the loop valid after a removal.
                it = hostOfOriginKey(it->first) == record.displayName ? contents.localStorage.erase(it) : std::next(it);
            }
        }
    }
    // Saved before posting, so completion runs after the data is gone.
    save(contents);
    runtime::Executor::main().post(std::move(completion));
}

std::string WebsiteDataStore::cookieHeader(const std::string& host) const {
    const Contents contents = load();
    const auto found = contents.cookies.find(host);
    if (found == contents.cookies.end()) return {};
    std::string header;
    // The map is sorted, so cookies come out by name and not in the order they were set.
    for (const auto& [name, value] : found->second) {
        if (!header.empty()) header += "; ";
        header += name + "=" + value;
    }
    return header;
}

void WebsiteDataStore::setCookie(const std::string& host, const std::string& cookie) {
    std::vector<std::string> parts;
    std::stringstream stream(cookie);
    for (std::string part; std::getline(stream, part, ';');) parts.push_back(trimmed(part));
    if (parts.empty()) return;
    // The first equals sign is the cut: "id=a=b" is name "id" with value "a=b". Text without a
    // sign, or with nothing before it, is ignored.
    const auto equals = parts.front().find('=');
    if (equals == std::string::npos || equals == 0) return;
    const std::string name = parts.front().substr(0, equals);
    const std::string value = parts.front().substr(equals + 1);
    bool expired = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Attributes are matched in lower case: "Max-Age=0" becomes "max-age=0", and the "0" after
        // its first 8 characters makes the cookie expired. A number that cannot be read leaves
        // expired as it was.
        const std::string attribute = foundation::lowercased(parts[i]);
        if (attribute.rfind("max-age=", 0) == 0) {
            try {
                expired = std::stol(attribute.substr(8)) <= 0;
            } catch (const std::exception&) {
            }
        }
    }
    Contents contents = load();
    if (expired) {
        // Indexing creates the host if it was unknown; the next line drops it again when no cookie
        // is left.
        contents.cookies[host].erase(name);
        if (contents.cookies[host].empty()) contents.cookies.erase(host);
    } else {
        contents.cookies[host][name] = value;
    }
    save(contents);
}

std::optional<std::string> WebsiteDataStore::localStorageItem(const SecurityOrigin& origin, const std::string& key) const {
    const Contents contents = load();
    const auto found = contents.localStorage.find(originKey(origin));
    if (found == contents.localStorage.end()) return std::nullopt;
    const auto item = found->second.find(key);
    if (item == found->second.end()) return std::nullopt;
    return item->second;
}

void WebsiteDataStore::setLocalStorageItem(const SecurityOrigin& origin, const std::string& key, const std::string& value) {
    Contents contents = load();
    contents.localStorage[originKey(origin)][key] = value;
    save(contents);
}

void WebsiteDataStore::removeLocalStorageItem(const SecurityOrigin& origin, const std::string& key) {
    Contents contents = load();
    auto found = contents.localStorage.find(originKey(origin));
    if (found == contents.localStorage.end()) return;
    found->second.erase(key);
    // An origin without items is dropped, so no empty entry is saved.
    if (found->second.empty()) contents.localStorage.erase(found);
    save(contents);
}

void WebsiteDataStore::clearLocalStorage(const SecurityOrigin& origin) {
    Contents contents = load();
    // Removes this exact origin; the same host on another port keeps its items.
    contents.localStorage.erase(originKey(origin));
    save(contents);
}

std::vector<std::string> WebsiteDataStore::localStorageKeys(const SecurityOrigin& origin) const {
    const Contents contents = load();
    std::vector<std::string> keys;
    const auto found = contents.localStorage.find(originKey(origin));
    if (found != contents.localStorage.end()) {
        for (const auto& [key, value] : found->second) keys.push_back(key);
    }
    return keys;
}

}  // namespace platform::web
