#pragma once

// The roles a parser reads, in the order it declares them.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class RoleList {
public:
    RoleList(std::initializer_list<std::string_view> roles) : roles_(roles.begin(), roles.end()) {}

    bool contains(std::string_view role) const { return std::find(roles_.begin(), roles_.end(), role) != roles_.end(); }
    const std::vector<std::string>& roles() const { return roles_; }

private:
    std::vector<std::string> roles_;
};

}  // namespace ContentParser
