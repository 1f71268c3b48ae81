// The earthwork result archive (.ewk): the input is read as the file reader
// reads it (version, count, records of that version; above 500 refused). A
// damaged stream throws CArchiveException and leaks nothing; an accepted one,
// stored in the newest form, loads again and stores to the same bytes.
#include "fuzzseeds.h"
#include "roadstore/ewkfile.h"

#include "mfc/archive.h"
#include "mfc/file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Bytes(CMemFile& mem) {
    return std::string(reinterpret_cast<const char*>(mem.GetData()),
                       static_cast<std::size_t>(mem.GetLength()));
}

// Reads `bytes` as a file; false when refused or damaged.
bool Load(const std::string& bytes, HDM::CEwkDataArray& records) {
    CMemFile mem(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&mem, CArchive::load);
        int version = 0;
        ar >> version;
        if (version > HDM::kEwkVersion) return false;
        const int n = ar.ReadIntCount(8 + 4 + 12 * 8);
        for (int i = 0; i < n; ++i) {
            HDM::CEwkData r;
            r.m_nVersion = version;
            r.Serialize(ar);
            records.Add(r);
        }
        ar.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

std::string Store(HDM::CEwkDataArray& records) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    ar << HDM::kEwkVersion << static_cast<int>(records.GetSize());
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        records[i].Serialize(ar);
    ar.Close();
    return Bytes(mem);
}

} // namespace

// One file made by the library's own record writer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    HDM::CEwkDataArray records;
    HDM::CEwkData r;
    r.m_dStake = 500120.5;
    r.m_dCutArea[0] = 12.5;
    r.m_dClearFill = 3;
    HDM::CEwkDMData c;
    c.m_nType = 11;
    c.m_dRise = -2;
    r.m_leftDM.Add(c);
    records.Add(r);
    fuzzseeds::Write("ewk.bin", Store(records));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HDM::CEwkDataArray first;
    if (!Load(std::string(reinterpret_cast<const char*>(data), size), first)) return 0;
    const std::string stored = Store(first);
    HDM::CEwkDataArray second;
    if (!Load(stored, second)) std::abort();
    if (Store(second) != stored) std::abort();
    return 0;
}
