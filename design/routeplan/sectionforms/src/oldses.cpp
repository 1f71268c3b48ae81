/*
 * Reads and writes the old section forms, each a range of stakes with boards on the left and
 * right. ReadSesArchive opens the file, skips a leading number, then lets each form load itself,
 * which in turn loads its boards side by side. The archive carries no field names, so every
 * Serialize must read its fields in the order in which it writes them. A failed read leaves the
 * caller's array as it was.
 */
#include "routeplan/sectionforms/oldses.h"

#include "commonkit/debugtrace.h"

#include "mfc/archive.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"

IMPLEMENT_SERIAL(CBlkOldData, CObject, 1)
IMPLEMENT_SERIAL(CSesOldData, CObject, 1)

namespace {

constexpr int kOldKindCount = 6;

void StoreSide(CArchive& ar, const CBlkOldDataArray& side) {
    ar << static_cast<int>(side.GetSize());
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        const_cast<CBlkOldData&>(side[i]).Serialize(ar);
}

void LoadSide(CArchive& ar, CBlkOldDataArray& side) {
    side.RemoveAll();
    const int count = ar.ReadIntCount(SesOld::kBoardBytes);
    for (int i = 0; i < count; ++i) {
        CBlkOldData board;
        board.Serialize(ar);
        side.Add(board);
    }
}

} // namespace

void CBlkOldData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Kinds are stored one higher, which leaves 0 for a kind out of range: kind 0 is written
        // as 1, kind 5 as 6 and kind 6 as 0.
        const int code = m_nType >= 0 && m_nType < kOldKindCount ? m_nType + 1 : 0;
        ar << code << m_dWidth << m_dCrossSlope << m_dThick << m_dCurbHeight << m_dCurbWidth;
        return;
    }
    int code = 0;
    ar >> code >> m_dWidth >> m_dCrossSlope >> m_dThick >> m_dCurbHeight >> m_dCurbWidth;
    // For 0 or a code above 6, m_nType keeps the value it had before loading; the board's other
    // fields are taken all the same.
    if (code >= 1 && code <= kOldKindCount)
        m_nType = code - 1;
    else
        DebugPrintf(L"\nUnexpect old board kind:%d", code);
}

CSesOldData::CSesOldData(const CSesOldData& other)
    : CObject(other), m_dStartStake(other.m_dStartStake), m_dEndStake(other.m_dEndStake) {
    m_LeftBlkArr.Copy(other.m_LeftBlkArr);
    m_RightBlkArr.Copy(other.m_RightBlkArr);
}

CSesOldData& CSesOldData::operator=(const CSesOldData& other) {
    if (this == &other) return *this;
    m_dStartStake = other.m_dStartStake;
    m_dEndStake = other.m_dEndStake;
    m_LeftBlkArr.Copy(other.m_LeftBlkArr);
    m_RightBlkArr.Copy(other.m_RightBlkArr);
    return *this;
}

void CSesOldData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStartStake << m_dEndStake;
        StoreSide(ar, m_LeftBlkArr);
        StoreSide(ar, m_RightBlkArr);
        return;
    }
    ar >> m_dStartStake >> m_dEndStake;
    LoadSide(ar, m_LeftBlkArr);
    LoadSide(ar, m_RightBlkArr);
}

namespace SesOld {

bool ReadSesArchive(const CString& path, CSesOldDataArray& forms, bool& opened) {
    opened = false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    // Set before anything is parsed, so a caller that gets false can tell a damaged file from one
    // that did not open.
    opened = true;
    CSesOldDataArray read;
    try {
        CArchive ar(&file, CArchive::load);
        int ignored = 0;
        // The value is not used, but it must be read to bring the archive to the count that
        // follows.
        ar >> ignored;
        const int count = ar.ReadIntCount(kMinFormBytes);
        for (int i = 0; i < count; ++i) {
            CSesOldData form;
            form.Serialize(ar);
            read.Add(form);
        }
        ar.Close();
    } catch (CArchiveException* e) {
        e->Delete();
        return false;
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
    forms.Copy(read);
    return true;
}

} // namespace SesOld
