// The retaining-wall elevation result reader: any bytes read without a crash
// or leak; a file that reads is written again (one side replaced), and what
// was written reads back with the same segment counts.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/sectiondata/wallelevation.h"

#include <cstdlib>

namespace {

// Builds one side in memory for the seed. Its lines run from 1000 to 1200 but the only segment
// ends at 1100, so half the range has no segment.
Dtq::CLiMianResult SeedSide(bool custom) {
    Dtq::CLiMianResult side;
    side.m_bDesigned = 1;
    side.SetSZh(1000);
    side.SetEZh(1200);
    AcGePoint3dArray line;
    line.append(AcGePoint3d(1000, 101, 0));
    line.append(AcGePoint3d(1200, 103, 0));
    side.SetLine1(line);
    side.SetLine2(line);
    AcGePoint2dArray offsets;
    offsets.append(AcGePoint2d(1000, 12));
    side.SetZh_Dist(offsets);
    Dtq::CLiMianData segment;
    segment.m_dSZh = 1000;
    segment.m_dEZh = 1100;
    segment.InitSSFZhArr(25);
    if (custom) {
        segment.m_EndDtq.m_nType = Dtq::kCustom;
        segment.m_EndDtq.m_strName = L"custom";
        segment.m_EndDtq.m_ptArr.Add(DL::Point2d(500, 1000));
    }
    side.m_arrLiMian.Add(segment);
    return side;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string path = alignfuzz::Folder() + "/seed.DtqLM";
    Dtq::CLiMianResult left = SeedSide(false), right = SeedSide(true);
    // Both calls write the same path, one side each; the bytes become a seed only if both succeed.
    if (Dtq::WriteDtqLiMianFile(alignfuzz::Wide(path), left, true, false) &&
        Dtq::WriteDtqLiMianFile(alignfuzz::Wide(path), right, false, false))
        fuzzseeds::Write("both.DtqLM", alignfuzz::Bytes(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = alignfuzz::Input("in.DtqLM", data, size);
    Dtq::CLiMianResult left, right;
    if (!Dtq::ReadDtqLiMianFile(alignfuzz::Wide(input), left, true, false)) return 0;
    // Must come before the write below, which overwrites the input file: right then holds the
    // offset count expected afterwards.
    if (!Dtq::ReadDtqLiMianFile(alignfuzz::Wide(input), right, false, false)) std::abort();
    left.SortLiMianData();
    Dtq::CDtq wall;
    // The input's size serves as the station, so 1050 bytes ask at 1050; the result is not
    // checked.
    left.GetDtq(static_cast<double>(size), wall);
    if (!Dtq::WriteDtqLiMianFile(alignfuzz::Wide(input), left, true, true)) std::abort();
    Dtq::CLiMianResult back;
    if (!Dtq::ReadDtqLiMianFile(alignfuzz::Wide(input), back, false, false)) std::abort();
    // The write passed true as its last argument; after it the other side must read back with no
    // segments but with as many offsets as before.
    if (back.m_arrLiMian.GetSize() != 0 || back.m_arrZhDist.length() != right.m_arrZhDist.length())
        std::abort();
    return 0;
}
