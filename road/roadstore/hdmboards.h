// Cross-section boards, board-line nodes and distance/height pairs (HDM), and
// the plan drawing's board layout of a stake segment (CBkData, CRdSesData)
// with the layers and colours of its board edges.
//
// Archive forms (32-bit ints, 64-bit doubles, nothing else, no tag):
// - CBlkData: type, width, cross slope, thickness, curb height, curb width
//   (doubles), widening, first marker, second marker (ints). The two-way and
//   spare flags are not stored: a board read back keeps what it had.
// - CNodeUnit: distance, height, curb step (int 1/0), height after the step.
// - CDist_High: distance, height.
// - CBkData: type + 1 (int), width. CRdSesData: start, end, layout type,
//   symmetry flag, then each side as a count and its boards.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;

namespace HDM {

// Board types.
enum BlkType { kFastLane = 1, kSlowLane = 2, kGreenBelt = 3, kSidewalk = 4, kShoulder = 5, kSlope = 6 };
// Board values closer than this are equal under operator==.
inline constexpr double kBlkEqualTol = road::kSameLength;
// Cross slopes closer than this are the same in IsBlockTypeSame.
inline constexpr double kBlkSlopeTol = 0.0001;

class CBlkData : public CObject {
    DECLARE_SERIAL(CBlkData)
public:
    CBlkData() = default;
    CBlkData(const CBlkData& other) = default;
    CBlkData& operator=(const CBlkData& other) = default;
    ~CBlkData() override = default;

    // The display name of the type ("快车道" …); empty for other types.
    CString GetStrBkType() const;
    // Fast or slow lane.
    bool IsTypeCxd() const { return m_nType == kFastLane || m_nType == kSlowLane; }
    // Every field: doubles within kBlkEqualTol, the rest equal.
    bool operator==(const CBlkData& other) const;
    bool operator!=(const CBlkData& other) const { return !(*this == other); }
    // Type and width only (typeAndWidth), else type, the five doubles,
    // widening and two-way flag; doubles within the common tolerance.
    bool IsEqualWith(const CBlkData& other, bool typeAndWidth) const;
    // Cross slope, two-way flag, thickness, curb height, curb width and
    // widening from `other`; type, width, markers and spare flag stay.
    void SetAsOther(const CBlkData& other);
    // The defaults of types 1-5; false (and a trace line) for other types,
    // the board unchanged.
    bool SetAsDefault();
    void Serialize(CArchive& ar) override;

    int m_nType = kFastLane;
    double m_dWidth = 0;      // m
    double m_dCrossSlope = 0; // percent, negative falling away from the centre line
    double m_dThick = 0;      // pavement layer thickness, m
    double m_dCurbHeight = 0; // step at the outer edge, m (negative: down)
    double m_dCurbWidth = 0;  // m
    int m_nWiden = 0;         // non-zero: the board takes road widening
    bool m_bTwoWay = false;   // crowned board (slope to its middle and back)
    int m_nMark1 = 0;         // tags of the zigzag-gutter design
    int m_nMark2 = 0;
    bool m_bSpare = true;
};

class CNodeUnit : public CObject {
    DECLARE_SERIAL(CNodeUnit)
public:
    CNodeUnit() = default;
    CNodeUnit(const CNodeUnit& other) = default;
    CNodeUnit& operator=(const CNodeUnit& other) = default;
    ~CNodeUnit() override = default;
    void Serialize(CArchive& ar) override;

    double m_dDist = 0;      // from the centre line, m
    double m_dHigh = 0;      // before the curb step, m
    bool m_bCurb = false;    // a curb step stands at the node
    double m_dHighAfter = 0; // after the curb step, m
};

class CDist_High : public CObject {
    DECLARE_SERIAL(CDist_High)
public:
    CDist_High() = default;
    CDist_High(double dist, double high) : m_dDist(dist), m_dHigh(high) {}
    CDist_High(const CDist_High& other) = default;
    CDist_High& operator=(const CDist_High& other) = default;
    ~CDist_High() override = default;

    // Distances only, exactly.
    bool operator<(const CDist_High& other) const { return m_dDist < other.m_dDist; }
    // Both values within the common tolerance.
    bool operator==(const CDist_High& other) const;
    bool operator!=(const CDist_High& other) const { return !(*this == other); }
    void Serialize(CArchive& ar) override;

    double m_dDist = 0;
    double m_dHigh = 0;
};

using CBlkDataArray = CArray<CBlkData, const CBlkData&>;
using CDistHighArray = CArray<CDist_High, const CDist_High&>;

// Same count and, position by position, the same type and two-way flag, and
// with `compareSlope` cross slopes within kBlkSlopeTol.
bool IsBlockTypeSame(const CBlkDataArray& a, const CBlkDataArray& b, bool compareSlope);

// A board's words where a row file holds boards (the standard sections, the
// standard form file, the widening file), one rule for writing and reading:
// a width is a plain number not below zero (a board of no width is written
// 0.000 and reads back as a board); a type is a whole number of the six
// board types. False for any other word.
bool ReadBoardWidth(const CString& word, double& width);
bool ReadBoardType(const CString& word, double& type);

} // namespace HDM

// One board of the plan drawing's layout.
class CBkData : public CObject {
    DECLARE_SERIAL(CBkData)
public:
    enum BkType : int { kFast = 0, kSlow = 1, kGreen = 2, kWalk = 3 };
    CBkData() = default;
    CBkData(const CBkData& other) = default;
    CBkData& operator=(const CBkData& other) = default;
    ~CBkData() override = default;
    void Serialize(CArchive& ar) override;

    BkType m_nType = kFast;
    double m_dWidth = 0;         // m
    double m_dCrossSlope = -1.5; // percent; not stored
    int m_nSpare = 0;            // not stored
};

using CBkDataArray = CArray<CBkData, const CBkData&>;

// One stake segment with the boards of both sides, from the centre line out.
class CRdSesData : public CObject {
    DECLARE_SERIAL(CRdSesData)
public:
    // How a side's width changes between two layouts: linearly ("线性"),
    // along the high-order parabola ("高次抛物线"), or not at all ("无变宽").
    enum BroadenType : int { kLinearBroaden = 1, kParabolaBroaden = 2, kNoBroaden = 3 };
    CRdSesData() = default;
    CRdSesData(double startStake, double endStake) : m_dStartStake(startStake), m_dEndStake(endStake) {}
    CRdSesData(const CRdSesData& other) = default;
    CRdSesData& operator=(const CRdSesData& other) = default;
    ~CRdSesData() override = default;

    int GetBkNum(bool left) const;
    // 1 with the width and type of board `index` of the side (left when
    // `left` is non-zero); 0 and the outputs untouched outside the side.
    int GetBk(int index, double& width, CBkData::BkType& type, int left) const;
    void Serialize(CArchive& ar) override;

    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nSpare1 = 0; // not stored
    int m_nSpare2 = 0; // not stored
    int m_nLayoutType = 0;
    int m_nSymmetry = 0;
    CBkDataArray m_leftBks;
    CBkDataArray m_rightBks;
};

namespace DL {

// The layer of each board's outer edge line, per side: sidewalk "Xroad",
// green belt "Road-1", a lane "Road-1" before a green belt and "Road" before
// a sidewalk or at the end; the outermost lane of a side is "Road". False
// when a lane is followed directly by a lane (the lists hold what was added).
// A side without a lane keeps the layers as built.
bool GetRoadLayer(CRdSesData segment, CStringArray& leftLayers, CStringArray& rightLayers);
// The colour index of those layers: "Road" 7, "Xroad" 252, "Road-1" 75.
bool GetRoadColor(CRdSesData segment, CArray<int, int>& leftColors, CArray<int, int>& rightColors);

} // namespace DL

#pragma GCC visibility pop
