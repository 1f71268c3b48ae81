// The plan file (.pm) of another road program.
#include "otherfuzz.h"
#include "roadcore/curves/hintfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The 3 on the second line equals the number of three-line groups that follow the 0.
    otherfuzz::Seed("a.pm", "pm\r\n3\r\n0\r\n"
                            "1 0 100 0 9999 9999\r\n3000000 500000\r\n0 0 1.5707963267949 0\r\n"
                            "-1 0 80 150 9999 300\r\n3000000 500100\r\n0 0 1.5707963267949 0\r\n"
                            "1 5 60 0 300 300\r\n3000100 500200\r\n0 0 1.2 0\r\n");
    return 0;
}

// Zero is returned for refused input too, so libFuzzer may keep such an input in the corpus when
// it reaches new code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    otherfuzz::RunSaved(".pm", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        return HhQx::ReadHintPmFile(path, curves);
    });
    return 0;
}
