/*
 * Lets googletest print geometry and pixels readably when a check fails; it finds these functions
 * through the namespace of the argument's type.
 */
#pragma once

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Render.hpp"

#include <ostream>

namespace platform::ui {

inline void PrintTo(const Rect& r, std::ostream* os) { *os << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
// Without the casts, channels of a byte type would print as characters.
inline void PrintTo(const Bitmap::Pixel& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

}  // namespace platform::ui
