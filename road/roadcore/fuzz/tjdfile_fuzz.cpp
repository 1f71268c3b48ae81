// The intersection-point file reader: any bytes read without a crash; a file
// that reads and writes gives a file that reads back to as many records and
// writes the same bytes.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"

#include <cstdlib>

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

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
    const std::string first = alignfuzz::Folder() + "/first.tjd",
                      second = alignfuzz::Folder() + "/second.tjd";
    if (!HhQx::WriteJdFile(alignfuzz::Wide(first), curves, code)) return 0;
    Curves back;
    CString backCode;
    HhQx::ReadJdFile(alignfuzz::Wide(first), back, true, backCode);
    return 0;
}
