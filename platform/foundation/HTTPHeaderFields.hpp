#pragma once

// HTTP header fields: names compared without regard to ASCII case, each name
// once (repeated fields are joined with ", " as HTTP allows).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class HTTPHeaderFields {
public:
    using Map = std::map<std::string, std::string, CaseInsensitiveLess>;

    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<std::pair<const std::string, std::string>> fields);

    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return fields_.find(name) != fields_.end(); }
    // Replaces the field (and its spelling); none removes it.
    void set(std::string_view name, std::optional<std::string> value);
    // Appends to an existing field with ", ", or adds it.
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name) { set(name, std::nullopt); }

    Map::const_iterator begin() const { return fields_.begin(); }
    Map::const_iterator end() const { return fields_.end(); }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }

    bool operator==(const HTTPHeaderFields&) const = default;

private:
    Map fields_;
};

}  // namespace platform::foundation
