// xattr -d NAME PATH: removes the extended attribute NAME from the item at
// PATH itself (not from what a folder holds). The desktop keeps attributes in
// the user namespace, so NAME is stored as "user.NAME".

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "-d") {
        std::fprintf(stderr, "usage: xattr -d attr_name file\n");
        return 2;
    }
    const std::string name = std::string("user.") + argv[2];
    if (::removexattr(argv[3], name.c_str()) != 0) {
        const char* reason = errno == ENODATA ? "No such xattr" : std::strerror(errno);
        std::fprintf(stderr, "xattr: %s: %s: %s\n", argv[3], reason, argv[2]);
        return 1;
    }
    return 0;
}
