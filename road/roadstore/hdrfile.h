// The slope result file (.hdr): for every calculated stake the slope
// components built on each side, with their outlines, design data and walls.
//
// Layout: int version (900 when written here), int record count, then the
// records. A record (200-900) is the stake, the left units, the right units
// (each an int count and the units) and, in 900, the section flag (int). A
// unit is its outline (count, then distance and height per segment), its
// slope data, and from 300 on its wall, wall flag and spare value. Version
// 100 records are a stake and a left and a right outline; they read as one
// unit per side.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dtq.h"
#include "roadstore/hdmboards.h"
#include "roadstore/roadtol.h"
#include "roadstore/slpdata.h"

struct CDynUpdateStakeRange;

namespace HDM {

// Stakes within this are the same record.
inline constexpr double kHdrStakeTol = road::kSameStake;

class CHdrUnit : public CObject {
    DECLARE_SERIAL(CHdrUnit)
public:
    CHdrUnit() = default;
    CHdrUnit(const CHdrUnit& other) : CObject() { *this = other; }
    CHdrUnit& operator=(const CHdrUnit& other); // m_nVersion is not copied
    ~CHdrUnit() override = default;
    void Serialize(CArchive& ar) override;

    // The slope data's version for a file version (0 when it maps to none).
    static int SlopeVersionOf(int fileVersion);

    int m_nVersion = 0;
    CDistHighArray m_outline; // segments (run, rise) from the inner end outward
    CSlpData m_slpData;
    Dtq::CDtq m_dtq;
    int m_nDtqFlag = 0; // 1: m_dtq is the component's wall
    int m_nSpare = 0;
};

using CHdrUnitArray = CArray<CHdrUnit, const CHdrUnit&>;

class CHdrData : public CObject {
    DECLARE_SERIAL(CHdrData)
public:
    CHdrData() = default;
    CHdrData(const CHdrData& other) : CObject() { *this = other; }
    CHdrData& operator=(const CHdrData& other);
    ~CHdrData() override = default;
    void Serialize(CArchive& ar) override;

    // The horizontal widths of the slope works of both sides: versions from
    // 200 on sum every unit; version 100 needs exactly one unit a side.
    bool Get_fp_Width(double& left, double& right) const;

    int m_nVersion = 0;
    double m_dStake = 0;
    bool m_bFlag = true; // stored from 900 on
    CHdrUnitArray m_leftUnits;
    CHdrUnitArray m_rightUnits;
};

using CHdrDataArray = CArray<CHdrData, const CHdrData&>;

// The record of version-100 files.
class CHdrData_Old : public CObject {
    DECLARE_SERIAL(CHdrData_Old)
public:
    CHdrData_Old() = default;
    CHdrData_Old(const CHdrData_Old& other) = default;
    CHdrData_Old& operator=(const CHdrData_Old& other) = default;
    ~CHdrData_Old() override = default;
    void Serialize(CArchive& ar) override;

    double m_dStake = 0;
    CDistHighArray m_left;
    CDistHighArray m_right;
};

// The whole array as a version-900 file, through a temporary file; false
// (with a message, the old file kept) when it cannot be written.
bool WriteHdrFile(const CString& path, CHdrDataArray& records);
// Appends the file's records and returns its version; 0 (with a message
// unless not `showMessages`, the array unchanged) for a missing, refused or
// damaged file.
int ReadHdrFile(const CString& path, CHdrDataArray& records, bool showMessages = true);
// The first record within kHdrStakeTol of the stake; -1 when none.
int FindHdrData(const CHdrDataArray& records, double stake);
// Ascending by stake (exchange sort).
void SortHdrData(CHdrDataArray& records);
// Merges the file's records outside the update's ranges into `newRecords`,
// sorted by stake, for writing back. A missing file leaves the new records
// alone (true); a file that exists but cannot be read gives false, so that
// the new records are not written over the whole road's results.
bool HdrInsertData(const CString& path, CHdrDataArray& newRecords, const CDynUpdateStakeRange* range);

} // namespace HDM

#pragma GCC visibility pop
