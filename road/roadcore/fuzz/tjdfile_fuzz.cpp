// The intersection-point file reader: any bytes read without a crash or leak,
// a refused file appends nothing; what reads holds only finite records, and
// its save reads back as the same road.
#include "alignfuzz.h"
#include "fuzzseeds.h"

#include <cstdlib>

using alignfuzz::Curves;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("basic.tjd",
                     "VORL71&K\r\n-1 3000000 500000 100\r\n1 3000000 500500 100000000 150 300 150 "
                     "100000000\r\n-2 3000500 501000\r\n");
    fuzzseeds::Write("angle.tjd", "-1 3000000 500000 0\n0 3000000 500300\n-2 3000300 500300 1.5\n");
    fuzzseeds::Write("twoip.tjd", "VORL80&A\r\n-1 3000000 500000 0\r\n11 3000000 500400 3000100 500573.2 "
                                  "100000000 200 400 250 100000000\r\n-2 3000446.4 500773.2\r\n");
    fuzzseeds::Write("given.tjd", "-1 3000000 500000 0\n7 3000000 500400 2999991 500475 150 100000000 300 1\n"
                                  "7 2999991 500475 2999970 500550 150 300 100000000 1\n-2 2999700 501000\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = alignfuzz::Input("in.tjd", data, size);
    Curves curves;
    CString code;
    if (!HhQx::ReadJdFile(alignfuzz::Wide(input), curves, size % 2 == 0, code)) {
        if (curves.GetSize() != 0) std::abort(); // a failed read appends nothing
        return 0;
    }
    alignfuzz::CheckRecords(curves);
    alignfuzz::CheckIpFileSave(curves, code, input);
    return 0;
}
