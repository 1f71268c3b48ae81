// Slope parameter records (HDM): slope components and their grouping into
// parameter sets by stake range, side and height band, in the old layout
// (CRoadSpd around CSpdData), the middle layout (CSpdDataMidVer, only read)
// and the new layout (CNewRoadSpd, CNewSpdData, CFillDigSpdData).
//
// Where a record has m_nVersion, it is the archive version in force: the owner
// sets it before Serialize and hands it down; loading reads only the values
// that version has, storing always writes the newest form. Lists are an int
// count and the elements; bools are doubles (1.0/0.0, true when above 0);
// numbers compare within the common tolerance (KV::IsDoubleEQ) unless noted.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;

namespace HDM {

// Band bounds and stake ranges within this are the same.
inline constexpr double kSpdRangeTol = road::kSameStake;

// The gully on a step of a benched slope.
class CStepSlpGully : public CObject {
    DECLARE_SERIAL(CStepSlpGully)
public:
    CStepSlpGully() = default;
    CStepSlpGully(const CStepSlpGully& other) : CObject() { ForOne(other); }
    CStepSlpGully& operator=(const CStepSlpGully& other);
    ~CStepSlpGully() override = default;
    bool operator==(const CStepSlpGully& other) const;
    bool operator!=(const CStepSlpGully& other) const { return !(*this == other); }
    void Serialize(CArchive& ar) override;

    bool m_bFlag = true;
    double m_dValue1 = 0.5, m_dValue2 = 0.5, m_dValue3 = 1.0, m_dValue4 = 1.0, m_dValue5 = 0.5,
           m_dValue6 = 1.0, m_dValue7 = 1.0;

private:
    void ForOne(const CStepSlpGully& other);
};

// One step of a benched slope. m_nVersion is not copied.
class CStepSlpData : public CObject {
    DECLARE_SERIAL(CStepSlpData)
public:
    CStepSlpData() = default;
    CStepSlpData(const CStepSlpData& other) : CObject() { ForOne(other); }
    CStepSlpData& operator=(const CStepSlpData& other);
    ~CStepSlpData() override = default;
    bool operator==(const CStepSlpData& other) const;
    bool operator!=(const CStepSlpData& other) const { return !(*this == other); }
    // Three doubles, the fourth (read from version 801 on), then the gully
    // when m_dValue3 is negative.
    void Serialize(CArchive& ar) override;

    int m_nVersion = 0;
    double m_dValue1 = 1.0;
    double m_dValue2 = 1.0;
    double m_dValue3 = 0.5; // negative: the step carries a gully
    double m_dValue4 = 0.0;
    CStepSlpGully m_gully;

private:
    void ForOne(const CStepSlpData& other);
};

// One segment of a user-defined slope (stored by CSlpData).
struct CustomSlp {
    bool m_bFlag = false;
    double m_dValue1 = 1.0, m_dValue2 = 1.0, m_dValue3 = 0.0, m_dValue4 = 0.0, m_dValue5 = 0.0,
           m_dValue6 = 0.0;
    bool operator==(const CustomSlp& other) const;
    bool operator!=(const CustomSlp& other) const { return !(*this == other); }
};

using CStepSlpArray = CArray<CStepSlpData, const CStepSlpData&>;
using CCustomSlpArray = CArray<CustomSlp, const CustomSlp&>;

// One slope component.
class CSlpData : public CObject {
    DECLARE_SERIAL(CSlpData)
public:
    enum ComType : int {
        kShoulder = 0,        // 路肩
        kRectDitch = 1,       // 矩形边沟
        kTrapDitch = 2,       // 梯形边沟
        kFixedHeight = 3,     // 定高放坡
        kBerm = 4,            // 护坡道
        kFree = 5,            // 自由放坡
        kUpStraight = 6,      // 向上直坡
        kDownStraight = 7,    // 向下直坡
        kUpSlope = 8,         // 向上放坡
        kDownSlope = 9,       // 向下放坡
        kFixedWidth = 10,     // 定距放坡
        kUserDefined = 11,    // 用户自定义
        kWall = 12,           // 挡土墙
        kRiverBank = 13,      // 河堤边坡
        kBenched = 14,        // 分级放坡
        kInterceptDitch = 15, // 截水沟
    };

    CSlpData() = default;
    CSlpData(const CSlpData& other) : CObject() { ForOne(other); }
    CSlpData& operator=(const CSlpData& other);
    ~CSlpData() override = default;
    // Everything but m_nVersion; names ignoring case.
    bool operator==(const CSlpData& other) const;
    bool operator!=(const CSlpData& other) const { return !(*this == other); }
    void Serialize(CArchive& ar) override;

    // The code a type is stored under (types outside 0-15: 6), and back
    // (unknown codes: kFree).
    static int TypeToCode(int type);
    static ComType CodeToType(int code);

    int m_nVersion = 0;
    ComType m_nComType = kShoulder;
    int m_nFlag = 0;
    double m_dValue1 = 0, m_dValue2 = 0, m_dValue3 = 0, m_dValue4 = 0, m_dValue5 = 0, m_dValue6 = 0,
           m_dValue7 = 0, m_dValue8 = 0, m_dValue9 = 0, m_dValue10 = 0, m_dValue11 = 0, m_dValue12 = 0,
           m_dValue13 = 0, m_dValue14 = 0, m_dValue15 = 0, m_dValue16 = 0, m_dValue17 = 0, m_dValue18 = 0,
           m_dValue19 = 0, m_dValue20 = 0, m_dValue21 = 0, m_dValue22 = 0, m_dValue23 = 0, m_dValue24 = 0,
           m_dValue25 = 0;
    bool m_bFlag2 = true;
    double m_dValue26 = 0, m_dValue27 = 0;
    CStepSlpArray m_steps;
    bool m_bFlag3 = false, m_bFlag4 = false;
    double m_dValue28 = 0, m_dValue29 = 0;
    CString m_strName;
    CCustomSlpArray m_customs;

private:
    void ForOne(const CSlpData& other);
};

using CSlpDataArray = CArray<CSlpData, const CSlpData&>;

// The display name of a component type; empty for other values.
CString GetSlpTypeString(CSlpData::ComType type);

// Old layout: the components of a stake range, both sides.
class CSpdData : public CObject {
    DECLARE_SERIAL(CSpdData)
public:
    CSpdData() = default;
    CSpdData(const CSpdData& other) = default;
    CSpdData& operator=(const CSpdData& other) = default;
    ~CSpdData() override = default;
    void Serialize(CArchive& ar) override;

    int m_nVersion = 802;
    double m_dValue1 = 1.0;
    double m_dValue2 = 1.0;                                           // from version 400
    int m_nFlag = 1;                                                  // from version 400
    CSlpDataArray m_leftFill, m_leftCut, m_leftLowFill, m_leftLowCut; // low cut from 400
    CSlpDataArray m_rightFill, m_rightCut, m_rightLowFill, m_rightLowCut;
};

// Old layout: a parameter set with its stake range.
class CRoadSpd : public CObject {
    DECLARE_SERIAL(CRoadSpd)
public:
    CRoadSpd() { m_spdData.m_nVersion = 901; }
    CRoadSpd(double start, double end) : CRoadSpd() {
        m_dStartStake = start;
        m_dEndStake = end;
    }
    CRoadSpd(const CRoadSpd& other) = default;
    CRoadSpd& operator=(const CRoadSpd& other) = default;
    ~CRoadSpd() override = default;
    void Serialize(CArchive& ar) override;

    int m_nVersion = 901;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CSpdData m_spdData;
};

using CRoadSpdArray = CArray<CRoadSpd, const CRoadSpd&>;

// Middle layout of one side's record (read from versions 900 and 901 only).
class CSpdDataMidVer : public CObject {
    DECLARE_SERIAL(CSpdDataMidVer)
public:
    CSpdDataMidVer() = default;
    CSpdDataMidVer(const CSpdDataMidVer& other) = default;
    CSpdDataMidVer& operator=(const CSpdDataMidVer& other) = default;
    ~CSpdDataMidVer() override = default;
    void Serialize(CArchive& ar) override;

    int m_nVersion = 901;
    double m_dStartStake = 0, m_dEndStake = 0;
    double m_dValue1 = 1.0, m_dValue2 = 1.0;
    CSlpDataArray m_fill, m_cut, m_lowFill, m_lowCut;
};

// One height band of a new-layout record.
class CFillDigSpdData : public CObject {
    DECLARE_SERIAL(CFillDigSpdData)
public:
    CFillDigSpdData() = default;
    CFillDigSpdData(const CFillDigSpdData& other) = default;
    CFillDigSpdData& operator=(const CFillDigSpdData& other) = default;
    ~CFillDigSpdData() override = default;
    // Same version, bounds within kSpdRangeTol, equal components in order.
    bool operator==(const CFillDigSpdData& other) const;
    bool operator!=(const CFillDigSpdData& other) const { return !(*this == other); }
    void Serialize(CArchive& ar) override;

    int m_nVersion = 904;
    double m_dLowHeight = 0.0;
    double m_dHighHeight = 1.0;
    CSlpDataArray m_fillSlopes;
    CSlpDataArray m_cutSlopes;
};

using CFillDigSpdArray = CArray<CFillDigSpdData, const CFillDigSpdData&>;

// One new-layout record of a side.
class CNewSpdData : public CObject {
    DECLARE_SERIAL(CNewSpdData)
public:
    CNewSpdData() = default;
    CNewSpdData(const CNewSpdData& other) = default;
    CNewSpdData& operator=(const CNewSpdData& other) = default;
    ~CNewSpdData() override = default;
    // Same version and flag, stakes within kSpdRangeTol, equal bands in order.
    bool operator==(const CNewSpdData& other) const;
    bool operator!=(const CNewSpdData& other) const { return !(*this == other); }
    // Start, end, the bands, then the flag (read from version 904 on).
    void Serialize(CArchive& ar) override;

    int m_nVersion = 904;
    double m_dStartStake = 0, m_dEndStake = 0;
    bool m_bFlag = false;
    CFillDigSpdArray m_bands;
};

using CNewSpdArray = CArray<CNewSpdData, const CNewSpdData&>;

// The slope parameters of a road in the new layout.
class CNewRoadSpd : public CObject {
    DECLARE_SERIAL(CNewRoadSpd)
public:
    CNewRoadSpd() = default;
    // One default record over [start, end] on each side.
    CNewRoadSpd(double start, double end);
    CNewRoadSpd(const CNewRoadSpd& other) = default;
    CNewRoadSpd& operator=(const CNewRoadSpd& other) = default;
    ~CNewRoadSpd() override = default;

    bool IsEqualWith(const CNewRoadSpd& other) const;
    // False when a side is empty or the first record met (left side first)
    // has no band before a band with a component is met.
    bool IsHaveSlpData() const;
    // The flag, then each side; with version 900 or 901 in force the records
    // are read in the middle layout and converted.
    void Serialize(CArchive& ar) override;

    int m_nVersion = 904;
    int m_nFlag = 1;
    CNewSpdArray m_left;
    CNewSpdArray m_right;
};

} // namespace HDM

#pragma GCC visibility pop
