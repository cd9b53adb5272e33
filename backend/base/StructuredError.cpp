#include "backend/base/StructuredError.hpp"

namespace SRBase {

const char* StructuredError::what() const noexcept {
    try {
        whatText_ = description();
    } catch (...) {
        whatText_ = "StructuredError";
    }
    return whatText_.c_str();
}

}  // namespace SRBase
