#include "Scribora/installation/ProcessExit.hpp"

#include <cstdio>
#include <cstdlib>

namespace Scribora {

void exitProcessNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace Scribora
