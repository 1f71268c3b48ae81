// The records of the old cross-section form archive (".ses", read only):
// CBlkOldData, one board, and CSesOldData, one form over a stake range.
//
// Archive forms (little-endian, no padding, no class tags):
// - CBlkOldData: int32 kind 1-6, then width, cross slope, layer thickness,
//   kerb height and kerb width (doubles). In memory the kinds are 0-5.
// - CSesOldData: start stake, end stake (doubles), int32 left count, the left
//   boards, int32 right count, the right boards.
// - The file: int32 (ignored), int32 form count, the forms.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;

class CBlkOldData : public CObject {
    DECLARE_SERIAL(CBlkOldData)
public:
    CBlkOldData() = default;
    CBlkOldData(const CBlkOldData& other) = default;
    CBlkOldData& operator=(const CBlkOldData& other) = default;
    ~CBlkOldData() override = default;

    // Storing writes kind + 1 (0 for a kind outside 0-5); loading maps 1-6
    // to 0-5 and keeps the kind it had for any other number (traced).
    void Serialize(CArchive& ar) override;

    int m_nType = 0; // 0 fast lane ... 5 slope
    double m_dWidth = 0;
    double m_dCrossSlope = 0;
    double m_dThick = 0;
    double m_dCurbHeight = 0;
    double m_dCurbWidth = 0;
};

using CBlkOldDataArray = CArray<CBlkOldData, const CBlkOldData&>;

class CSesOldData : public CObject {
    DECLARE_SERIAL(CSesOldData)
public:
    CSesOldData() = default;
    CSesOldData(const CSesOldData& other);
    CSesOldData& operator=(const CSesOldData& other);
    ~CSesOldData() override = default;

    // Loading empties both sides first; a count that the bytes left cannot
    // hold throws the archive's end-of-file exception before anything is
    // allocated.
    void Serialize(CArchive& ar) override;

    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CBlkOldDataArray m_LeftBlkArr;
    CBlkOldDataArray m_RightBlkArr;
};

using CSesOldDataArray = CArray<CSesOldData, const CSesOldData&>;

namespace SesOld {

// Bytes of one board and of the smallest form in the archive.
inline constexpr unsigned kBoardBytes = 4 + 5 * 8;
inline constexpr unsigned kMinFormBytes = 2 * 8 + 2 * 4;

// The forms of an old ".ses" file, in file order. False when the file cannot
// be opened (`opened` false) or is no archive of this layout (`opened`
// true); `forms` is replaced only on success.
bool ReadSesArchive(const CString& path, CSesOldDataArray& forms, bool& opened);

} // namespace SesOld

#pragma GCC visibility pop
