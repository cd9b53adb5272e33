#include "Scribora/account/CurrentIDToken.hpp"

#include <mutex>

namespace Scribora {

namespace {

std::mutex tokenMutex;
std::optional<std::string>& token() {
    static std::optional<std::string> value;
    return value;
}

}  // namespace

std::optional<std::string> currentIDToken() {
    std::lock_guard lock(tokenMutex);
    return token();
}

void setCurrentIDToken(std::optional<std::string> value) {
    std::lock_guard lock(tokenMutex);
    token() = std::move(value);
}

}  // namespace Scribora
