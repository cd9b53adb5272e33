#pragma once

#include <string_view>

namespace ZizOrevevu {

// The module writes its problems to standard output, one line each, never to
// the system log. Lines carry no field value.
void printLine(std::string_view line);

}  // namespace ZizOrevevu
