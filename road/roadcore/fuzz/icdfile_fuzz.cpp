// The block-method file reader: any bytes read without a crash or leak, a
// refused file appends nothing; what reads holds only finite records, and its
// save (as a block-method file and as an IP file) reads back as the same road.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/curves/icdfile.h"

#include <cstdlib>

using alignfuzz::Curves;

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
    alignfuzz::CheckRecords(curves);
    const std::string written = alignfuzz::Folder() + "/written.icd";
    if (!HhQx::WriteICDFile(alignfuzz::Wide(written), curves)) return 0;
    Curves back;
    if (!HhQx::ReadICDFile(alignfuzz::Wide(written), back))
        alignfuzz::Differs("the saved file does not read", alignfuzz::Bytes(input), alignfuzz::Bytes(written));
    alignfuzz::CheckRecords(back);
    std::string difference;
    if (!sameroad::Same(curves, back, &difference))
        alignfuzz::Differs(difference, alignfuzz::Bytes(input), alignfuzz::Bytes(written));
    alignfuzz::CheckIpFileSave(curves, L"", input);
    return 0;
}
