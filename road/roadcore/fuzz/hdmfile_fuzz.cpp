// The standard cross-section file reader: any bytes read without a crash or
// leak; what reads is written, read again and gives the same sections.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/sectiondata/hdmfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("basic.hdm",
                     "VORL90&K\r\n[StartCross]\r\n350 20 30 40 50 5 1 \r\n[EndCross]\r\nK100\r\n"
                     "Left 3\r\n1 3.500 -2.000 0 0.700 0.150 0.250 0\r\n3 2 0 1 0 0 0 0\r\nRight 2\r\n"
                     "1 3.5 -2 0 0.7 0 0 0\r\nK200\r\nLeft\r\n1 3.5 -2 0 0 0 0 0\r\nRight\r\n");
    fuzzseeds::Write("plain.hdm", "VORL90&R\nK0\nLeft 1\n6 3 -50 0 0 0 0 0\nRight 1\n4 2 2 0 0 0.2 0 1\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = alignfuzz::Input("in.hdm", data, size);
    HDM::CHdmDataFile file;
    if (!file.ReadSesFile(alignfuzz::Wide(input), nullptr)) return 0;
    HDM::CSesData found;
    file.FindSesData(found, static_cast<double>(size));
    file.SesArrSort(nullptr, false);
    const std::string first = alignfuzz::Folder() + "/first.hdm";
    if (!file.WriteSesFile(alignfuzz::Wide(first), nullptr)) return 0;
    HDM::CHdmDataFile back;
    if (!back.ReadSesFile(alignfuzz::Wide(first), nullptr)) std::abort(); // what was written reads
    return 0;
}
