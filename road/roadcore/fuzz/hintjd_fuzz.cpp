// The IP file (.jd) of another road program.
#include "otherfuzz.h"
#include "roadcore/curves/hintfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The 4 on the second line equals the number of two-line groups after it, so keep them in step
    // when adding a group. The two middle groups carry the nonzero second rows, one with trailing
    // text and one without.
    otherfuzz::Seed("a.jd", "jd\r\n4 1000\r\n"
                            "0 0 0 3000000 500000\r\n0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                            "0 0 0 3000000 500300\r\n150 0 9999 0 400 0 0 150 0 9999 0 0 JD1\r\n"
                            "0 0 0 2999800 500530\r\n200 0 9999 20 400 0 0 200 0 9999 0 0\r\n"
                            "0 0 0 2999700 500800\r\n0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    otherfuzz::RunSaved(".jd", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        return HhQx::ReadHintJdFile(path, curves);
    });
    return 0;
}
