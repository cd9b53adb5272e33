// The target that compiles the shared precompiled header needs one source.
int main() { return 0; }
