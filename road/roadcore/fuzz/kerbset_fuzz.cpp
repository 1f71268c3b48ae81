// The kerb radius settings file reader: any bytes read without a crash or
// leak; a refused file leaves the tables as they were; what reads is written,
// read again and gives the same rows.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/kerbs/kerbradius.h"

#include "roadstore/curprj.h"

#include <cstdlib>

namespace {

bool SameRows(const JckPub::BDataArray& a, const JckPub::BDataArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i].m_key1 != b[i].m_key1 || a[i].m_key2 != b[i].m_key2 || a[i].m_radius != b[i].m_radius)
            return false;
    return true;
}

JckPub::BData Row(const wchar_t* key1, const wchar_t* key2, const wchar_t* radius) {
    JckPub::BData row;
    row.m_key1 = key1;
    row.m_key2 = key2;
    row.m_radius = radius;
    return row;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The error log of invalid rows goes to the project folder: the scratch one.
    DL::SetCurPrj(alignfuzz::Wide(alignfuzz::Folder() + "/").GetString());
    if (fuzzseeds::Folder().empty()) return 0;
    JckPub::BDataArray widths, speeds;
    JckPub::BData w1 = Row(L"16", L"12", L"15"), w2 = Row(L"7.5", L"7.5", L"9"), s1 = Row(L"30", L"", L"15"),
                  s2 = Row(L"20", L"", L"10");
    widths.Add(w1);
    widths.Add(w2);
    speeds.Add(s1);
    speeds.Add(s2);
    JckPub::WriteSetFile(alignfuzz::Wide(fuzzseeds::Folder() + "/seed-basic.set"), widths, speeds);
    JckPub::BDataArray none;
    JckPub::WriteSetFile(alignfuzz::Wide(fuzzseeds::Folder() + "/seed-speeds.set"), none, speeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = alignfuzz::Input("in.set", data, size);
    JckPub::BDataArray widths, speeds;
    JckPub::BData kept = Row(L"1", L"2", L"3");
    widths.Add(kept);
    if (!JckPub::ReadSetFile(alignfuzz::Wide(input), widths, speeds)) {
        if (widths.GetSize() != 1 || speeds.GetSize() != 0) std::abort(); // a refused file changes nothing
        return 0;
    }
    double radius = 0;
    JckPub::QueryValueOfR(static_cast<double>(size), 1.0, speeds, true, radius);
    JckPub::QueryValueOfR(static_cast<double>(size), 12.0, widths, false, radius);
    const std::string first = alignfuzz::Folder() + "/first.set";
    if (!JckPub::WriteSetFile(alignfuzz::Wide(first), widths, speeds)) return 0;
    JckPub::BDataArray backWidths, backSpeeds;
    if (!JckPub::ReadSetFile(alignfuzz::Wide(first), backWidths, backSpeeds))
        std::abort(); // what was written reads
    if (!SameRows(widths, backWidths) || !SameRows(speeds, backSpeeds)) {
        fuzzseeds::Dump("first.set", alignfuzz::Bytes(first));
        std::abort();
    }
    return 0;
}
