/*
 * Reads, writes and merges the slope result file: a version, a record count, then records of a
 * stake with its left and right units. The version from the header travels down through the record
 * to its units, where it decides which fields follow and which version the slope data is given.
 * Version 100 files hold bare outlines, which reading wraps into units. HdrInsertData merges in
 * memory only and writes nothing to the file.
 */
#include "roadstore/hdrfile.h"

#include "archivefile.h"

#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "mfc/archive.h"

#include <cmath>
#include <utility>

namespace HDM {

IMPLEMENT_SERIAL(CHdrUnit, CObject, 1)
IMPLEMENT_SERIAL(CHdrData, CObject, 1)
IMPLEMENT_SERIAL(CHdrData_Old, CObject, 1)

namespace {

// A raised number also needs a row in SlopeVersionOf, a higher bound in ReadHdrFile and a change
// to the flag test in CHdrData::Serialize, or files written with it cannot be read back.
constexpr int kFileVersion = 900;
constexpr wchar_t kMissing[] = L"放坡结果文件不存在！";
constexpr wchar_t kOpenError[] = L"打开放坡结果文件错误！";
constexpr wchar_t kSaveError[] = L"保存放坡结果数据文件错误!";
// The fewest bytes of archived segments, units and records.
constexpr ULONGLONG kSegmentBytes = 2 * 8;
constexpr ULONGLONG kUnitBytes = 4 + 2 * 4 + 22 * 8;
constexpr ULONGLONG kRecordBytes = 8 + 2 * 4;

void SerializeOutline(CArchive& ar, CDistHighArray& outline) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(outline.GetSize());
        for (INT_PTR i = 0; i < outline.GetSize(); ++i)
            outline[i].Serialize(ar);
        return;
    }
    outline.RemoveAll();
    int n = ar.ReadIntCount(kSegmentBytes);
    for (int i = 0; i < n; ++i) {
        CDist_High seg;
        seg.Serialize(ar);
        outline.Add(seg);
    }
}

void SerializeUnits(CArchive& ar, CHdrUnitArray& units, int version) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(units.GetSize());
        for (INT_PTR i = 0; i < units.GetSize(); ++i) {
            units[i].m_nVersion = version;
            units[i].Serialize(ar);
        }
        return;
    }
    units.RemoveAll();
    int n = ar.ReadIntCount(kUnitBytes);
    for (int i = 0; i < n; ++i) {
        CHdrUnit unit;
        // Must be set before Serialize, which reads it to choose the slope version and to tell
        // whether the part after the slope data exists.
        unit.m_nVersion = version;
        unit.Serialize(ar);
        units.Add(unit);
    }
}

// Distances count by size, so segments of -3 and 2 give a width of 5; heights are ignored.
double SideWidth(const CHdrUnitArray& units) {
    double w = 0;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        for (INT_PTR k = 0; k < units[i].m_outline.GetSize(); ++k)
            w += std::fabs(units[i].m_outline[k].m_dDist);
    return w;
}

} // namespace

// 0 stands for a file version that is not known; ReadHdrFile relies on it to refuse numbers inside
// its range, such as 250.
int CHdrUnit::SlopeVersionOf(int fileVersion) {
    switch (fileVersion) {
    case 200:
        return 300;
    case 300:
        return 500;
    case 400:
        return 600;
    case 500:
        return 700;
    case 600:
        return 800;
    case 601:
        return 801;
    case 602:
        return 802;
    case 603:
    case 900:
        return 901;
    default:
        return 0;
    }
}

// m_nVersion is not copied: the target keeps its own until SerializeUnits sets it.
CHdrUnit& CHdrUnit::operator=(const CHdrUnit& o) {
    if (this == &o) return *this;
    m_outline.Copy(o.m_outline);
    m_slpData = o.m_slpData;
    m_dtq = o.m_dtq;
    m_nDtqFlag = o.m_nDtqFlag;
    m_nSpare = o.m_nSpare;
    return *this;
}

void CHdrUnit::Serialize(CArchive& ar) {
    SerializeOutline(ar, m_outline);
    if (ar.IsLoading()) {
        int slope = SlopeVersionOf(m_nVersion);
        if (slope != 0) m_slpData.m_nVersion = slope;
    }
    m_slpData.Serialize(ar);
    // Units of files before version 300 end here, and reading on would take bytes that belong to
    // what follows.
    if (ar.IsLoading() && m_nVersion < 300) return;
    m_dtq.Serialize(ar);
    if (ar.IsStoring())
        ar << m_nDtqFlag << m_nSpare;
    else
        ar >> m_nDtqFlag >> m_nSpare;
}

CHdrData& CHdrData::operator=(const CHdrData& o) {
    if (this == &o) return *this;
    m_nVersion = o.m_nVersion;
    m_dStake = o.m_dStake;
    m_bFlag = o.m_bFlag;
    m_leftUnits.Copy(o.m_leftUnits);
    m_rightUnits.Copy(o.m_rightUnits);
    return *this;
}

void CHdrData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dStake;
    else
        ar >> m_dStake;
    SerializeUnits(ar, m_leftUnits, m_nVersion);
    SerializeUnits(ar, m_rightUnits, m_nVersion);
    if (ar.IsStoring()) {
        // Stored whatever m_nVersion says, while loading expects it for 900 alone; WriteHdrFile
        // sets 900 first, so the two agree.
        ar << (m_bFlag ? 1 : 0);
    } else if (m_nVersion == 900) {
        int flag = 0;
        ar >> flag;
        m_bFlag = flag == 1;
    }
}

// Version 100 records must have the single unit per side that ReadHdrFile builds. On false the
// outputs are untouched.
bool CHdrData::Get_fp_Width(double& left, double& right) const {
    if (m_nVersion == 100) {
        if (m_leftUnits.GetSize() != 1 || m_rightUnits.GetSize() != 1) return false;
    } else if (m_nVersion < 200) {
        return false;
    }
    left = SideWidth(m_leftUnits);
    right = SideWidth(m_rightUnits);
    return true;
}

void CHdrData_Old::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dStake;
    else
        ar >> m_dStake;
    SerializeOutline(ar, m_left);
    SerializeOutline(ar, m_right);
}

bool WriteHdrFile(const CString& path, CHdrDataArray& records) {
    bool ok = roadstore::WriteArchiveFile(path, [&](CArchive& ar) {
        ar << kFileVersion << static_cast<int>(records.GetSize());
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            // Changes the caller's records, so that each agrees with the version in the header.
            records[i].m_nVersion = kFileVersion;
            records[i].Serialize(ar);
        }
    });
    if (!ok) roadstore::InfoBox(kSaveError);
    return ok;
}

int ReadHdrFile(const CString& path, CHdrDataArray& records, bool showMessages) {
    int version = 0;
    // Records gather here and reach the caller only when the read reports success, so a failed
    // read adds nothing to the caller's list.
    CHdrDataArray read;
    auto reader = [&](CArchive& ar) {
        ar >> version;
        const bool current = version >= 200 && version <= 900 && CHdrUnit::SlopeVersionOf(version) != 0;
        if (!current && version != 100) return false;
        int n = ar.ReadIntCount(kRecordBytes);
        for (int i = 0; i < n; ++i) {
            CHdrData rec;
            rec.m_nVersion = version;
            if (current) {
                rec.Serialize(ar);
            } else {
                CHdrData_Old old;
                old.Serialize(ar);
                rec.m_dStake = old.m_dStake;
                CHdrUnit left, right;
                left.m_outline.Copy(old.m_left);
                right.m_outline.Copy(old.m_right);
                rec.m_leftUnits.Add(left);
                rec.m_rightUnits.Add(right);
            }
            read.Add(rec);
        }
        return true;
    };
    switch (roadstore::ReadArchiveFile(path, reader)) {
    case roadstore::ArchiveRead::kOk:
        records.Append(read);
        return version;
    case roadstore::ArchiveRead::kMissing:
        if (showMessages) roadstore::InfoBox(kMissing);
        return 0;
    default:
        if (showMessages) roadstore::InfoBox(kOpenError);
        return 0;
    }
}

int FindHdrData(const CHdrDataArray& records, double stake) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (std::fabs(records[i].m_dStake - stake) < kHdrStakeTol) return static_cast<int>(i);
    return -1;
}

// Sorts in place, but equal stakes can change order: 5a, 5b, 3 becomes 3, 5b, 5a.
void SortHdrData(CHdrDataArray& records) {
    const INT_PTR n = records.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i)
        for (INT_PTR k = i + 1; k < n; ++k)
            if (records[k].m_dStake < records[i].m_dStake) std::swap(records[k], records[i]);
}

bool HdrInsertData(const CString& path, CHdrDataArray& newRecords, const CDynUpdateStakeRange* range) {
    const bool exists = KV::IsExist(path);
    CHdrDataArray old;
    // A missing file is no failure, since there is nothing to merge, but newRecords then stays in
    // the order given. An existing file that cannot be read gives false.
    if (ReadHdrFile(path, old) == 0) {
        DebugPrintf(L"\nUnexpect read hdrData failed...:%s", path.GetString());
        return !exists;
    }
    // Runs backwards because RemoveAt moves the later records down. Without a range no old record
    // survives; with a range taking in just 120, old stakes 50, 120, 300 and a new 130 give 50,
    // 130, 300.
    for (INT_PTR i = old.GetSize() - 1; i >= 0; --i)
        if (!range || range->IsInRange(old[i].m_dStake)) old.RemoveAt(i);
    newRecords.Append(old);
    SortHdrData(newRecords);
    return true;
}

} // namespace HDM
