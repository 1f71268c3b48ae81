// The sibling program's alignment file (.almt).
#include "otherfuzz.h"
#include "roadcore/curves/almtfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The rows start with six different numbers and vary in length, so mutation starts from
    // several row shapes. The bracketed lines are spelled as byte escapes, which keeps their bytes
    // independent of the source file's encoding.
    otherfuzz::Seed("a.almt",
                    "header\r\n"
                    "[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n"
                    "0 1 0 3000000 500000 50\r\n"
                    "1 1 0.3 3000000 500050 100000000 150 300 100 150 100000000 500200 3000060\r\n"
                    "6 1 0 3000000 500000 150 100000 300\r\n"
                    "7 1 0 3000000 500000 150 300 150 300\r\n"
                    "10 1 0 3000000 500000 1 80 300 0\r\n"
                    "3 1 0 3000000 500000 100000000 100 300 50 100 500 50 100 100000000 500200 3000060\r\n"
                    "[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBD\xE1\xCA\xF8]\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    otherfuzz::RunSaved(".almt", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        // Needed only for the call and then dropped: RunSaved saves the records with an empty
        // code.
        CString code;
        return HhQx::ReadAlmtFile(path, curves, code);
    });
    return 0;
}
