// Another program's IP file (.jd) with the older kind codes.
#include "otherfuzz.h"
#include "roadcore/curves/dicadfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    otherfuzz::Seed("a.jd", "-1 3000000 500000 1000\r\n"
                            "3 3000000 500400 1000000 L40 300 L40 1000000\r\n"
                            "5 3000300 500700 1000000 150 300 200 500 150 1000000 S2\r\n"
                            "-2 3000500 501100\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The returned result picks the check: on false the marker record must stand alone in the
    // array; on true it must still be first, and is removed before the rest is checked and saved.
    otherfuzz::RunSaved(".jd", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        return HhQx::ReadDICadJdFile(path, curves);
    });
    return 0;
}
