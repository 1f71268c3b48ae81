// A small child program for the process and inter-process tests of win_tests.
//
//   win_test_helper exit N                 ends with exit code N
//   win_test_helper sleep MS               sleeps, then ends with 0
//   win_test_helper args                   writes its arguments, one a line (UTF-8),
//                                          then "cwd=" and its current folder, to the
//                                          file named by HELPER_OUT; ends with 0
//   win_test_helper hold AREA READY        creates the named mapping AREA (4,096 bytes),
//                                          writes "dirty" into it, sets the named event
//                                          READY and sleeps until it is killed
//   REQUEST REPLY AREA (no role word)      the exchange peer: opens the named
//       events and mapping, waits for REQUEST, reads the UTF-16 text at offset 8,
//       writes it back reversed, stores the status 1 at offset 0, sets REPLY.
//       Ends with 0, or 3 when an object is missing, 4 on time-out.
#include "base/codepage.h"
#include "win/mapping.h"
#include "win/sync.h"
#include "win/time.h"

#include "base/winconst.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

int ExchangePeer(const char* request, const char* reply, const char* area) {
    auto wide = [](const char* s) { return platform::Utf8ToWide(s); };
    HANDLE requestEvent = OpenEventW(EVENT_ALL_ACCESS, FALSE, wide(request).c_str());
    HANDLE replyEvent = OpenEventW(EVENT_ALL_ACCESS, FALSE, wide(reply).c_str());
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, wide(area).c_str());
    if (!requestEvent || !replyEvent || !mapping) return 3;
    auto* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!view) return 3;
    SetEvent(replyEvent); // ready
    if (WaitForSingleObject(requestEvent, 20000) != WAIT_OBJECT_0) return 4;
    std::u16string text(reinterpret_cast<const char16_t*>(view + 8));
    std::reverse(text.begin(), text.end());
    std::memcpy(view + 8, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    std::uint32_t status = 1;
    std::memcpy(view, &status, sizeof status);
    SetEvent(replyEvent);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    CloseHandle(requestEvent);
    CloseHandle(replyEvent);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "sleep") == 0) {
        Sleep(static_cast<DWORD>(std::atoi(argv[2])));
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "hold") == 0) {
        HANDLE area = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                         platform::Utf8ToWide(argv[2]).c_str());
        void* view = area ? MapViewOfFile(area, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
        HANDLE ready = OpenEventW(EVENT_ALL_ACCESS, FALSE, platform::Utf8ToWide(argv[3]).c_str());
        if (!view || !ready) return 3;
        std::memcpy(view, "dirty", 6);
        SetEvent(ready);
        Sleep(60000);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "args") == 0) {
        const char* out = std::getenv("HELPER_OUT");
        if (!out) return 2;
        FILE* f = std::fopen(out, "w");
        if (!f) return 2;
        for (int i = 0; i < argc; ++i)
            std::fprintf(f, "%s\n", argv[i]);
        char cwd[4096];
        std::fprintf(f, "cwd=%s\n", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
        std::fclose(f);
        return 0;
    }
    // The exchange peer sees the three names as argv[0..2], as a child does on
    // the platform when its command line has no program word in front.
    if (argc == 3) return ExchangePeer(argv[0], argv[1], argv[2]);
    return 1;
}
