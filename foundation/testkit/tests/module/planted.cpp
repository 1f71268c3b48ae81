// A library planted where no code should come from (beside a drawing, in a
// project folder received from elsewhere): as soon as it is loaded its
// constructor appends a line to the file $SUITE_PLANTED_MARK names, so a
// test sees that it ran. It has no entry point and no resources.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void LeaveMark() {
    const char* mark = std::getenv("SUITE_PLANTED_MARK");
    if (mark == nullptr || *mark == '\0') return;
    if (std::FILE* f = std::fopen(mark, "ab")) {
        std::fputs("planted code ran\n", f);
        std::fclose(f);
    }
}

} // namespace
