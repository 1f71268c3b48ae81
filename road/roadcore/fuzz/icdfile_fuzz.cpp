// The block-method file reader: any bytes read without a crash; a file that
// reads writes a file that reads back to as many records.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/curves/icdfile.h"

#include <cstdlib>

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("basic.icd", "1000\r\n3000000,500000,0\r\n1,100\r\n3,150,300,1\r\n2,300,80,1\r\n"
                                  "4,150,300,1,1.5707963\r\n1,50\r\n0,0,0\r\n");
    fuzzseeds::Write("egg.icd", "0\n3000000,500000,1\n5,150,600,300,-1\n6,150,300,600,-1,3.14\n0,0,0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = alignfuzz::Input("in.icd", data, size);
    Curves curves;
    if (!HhQx::ReadICDFile(alignfuzz::Wide(input), curves)) {
        if (curves.GetSize() != 0) std::abort(); // a failed read appends nothing
        return 0;
    }
    if (curves.GetSize() == 0) return 0;
    const std::string written = alignfuzz::Folder() + "/written.icd";
    if (!HhQx::WriteICDFile(alignfuzz::Wide(written), curves)) return 0;
    Curves back;
    if (!HhQx::ReadICDFile(alignfuzz::Wide(written), back) || back.GetSize() != curves.GetSize()) {
        fuzzseeds::Dump("written.icd", alignfuzz::Bytes(written));
        std::abort();
    }
    return 0;
}
