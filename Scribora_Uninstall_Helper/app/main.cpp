#include <cstdio>

// Placeholder entry point: the application itself comes with its module.
int main() {
    std::puts("Scribora Uninstall Helper");
    return 0;
}
