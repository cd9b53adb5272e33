/*
 * Fills the description from uname(); if that call fails, all fields are empty strings.
 */
#include "platform/services/SystemDescription.hpp"

#include <sys/utsname.h>

namespace platform::services {

SystemDescription currentSystemDescription() {
    utsname name{};
    if (::uname(&name) != 0) return {};
    return {name.sysname, name.release, name.machine};
}

}  // namespace platform::services
