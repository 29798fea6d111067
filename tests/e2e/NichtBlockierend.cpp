// Starts a program with O_NONBLOCK set on its standard input and output, as a parent that shares
// non-blocking descriptors leaves them. The flag belongs to the open file, so the program inherits
// it through exec.
//
//   nichtblockierend PROGRAMM [ARGUMENT...]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: nichtblockierend PROGRAMM [ARGUMENT...]\n", stderr);
        return 2;
    }
    for (const int fd : {0, 1}) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1) {
            std::perror("nichtblockierend: fcntl");
            return 2;
        }
    }
    ::execvp(argv[1], argv + 1);
    std::perror("nichtblockierend: execvp");
    return 127;
}
