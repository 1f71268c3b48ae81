#include "cadhost/session.h"

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    cadhost::Options options;
    std::string error;
    if (!cadhost::ParseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "cadhost: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("usage: cadhost [--open FILE] [--load MODULE]... [--script FILE]\n");
        return 0;
    }
    return cadhost::Run(options);
}
