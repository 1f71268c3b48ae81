/*
 * Parses the arguments, then prints an error or the usage text, or runs a session whose status
 * becomes the exit status.
 */
#include "cadhost/session.h"

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    // Only the character type changes; numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    cadhost::Options options;
    std::string error;
    if (!cadhost::ParseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "cadhost: %s (cadhost --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(cadhost::Usage().c_str(), stdout);
        return 0;
    }
    return cadhost::Run(options);
}
