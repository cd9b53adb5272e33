#include <cstdio>

// Placeholder entry point: the application itself comes with its module.
int main() {
    std::puts("Scribora");
    return 0;
}
