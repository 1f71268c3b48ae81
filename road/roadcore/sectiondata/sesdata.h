// The design cross-section of a road at one stake (HDM::CSesData): the boards
// left and right of the centre line, ordered outward, with the nodes and
// point lists of the pavement surface and of the base line of one side, the
// per-board dimension list, the consistency check and the merging of boards.
//
// Archive form (run-time class "CSesData", schema 1): stake (double), road
// kind, symmetric (ints), the left count and boards, the right count and
// boards (CBlkData's archive form). The widening kinds are not stored.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

class AcDbDimStyleTableRecord;
class CBrokenChain;
class CRoadStake;

namespace HDM {

// Two base levels under a board's outer edge that differ by more than this
// make a step on the base line.
inline constexpr double kBaseStepTol = 1e-6;

// One board's width label: its ends in the drawing (left, right), the type's
// display name, the crowned flag, the width and the slope (percent, positive
// when the surface falls to the right).
//
// Drawn under the board at the drawing scale (paper unit u = scale / 1000,
// text height h = the drawing's text height, 0.8 without one, times u): an
// aligned dimension of the width 6u above the ends, the name with its top 5u
// above them, and the slope with arrows pointing downhill at 3u − 2h (none
// for a slope of at most 0.001 %). Every entity goes to the current space
// and is marked as a member of the named group (HDM::MarkGroupGUID).
struct CTfDmDim {
    AcGePoint3d m_ptFirst;
    AcGePoint3d m_ptSecond;
    CString m_strName;
    bool m_bTwoWay = false;
    double m_dWidth = 0;
    double m_dSlope = 0;

    // The dimension style "TfDmDim", made at the current drawing scale when
    // missing and never changed afterwards; null when the table does not
    // open.
    static AcDbObjectId GetTfDmDimStyleID();
    // The variables of the style (open for write) at the current scale.
    static void setDimVar(AcDbDimStyleTableRecord* style);
    // Draws the label with the dimension style; each entity marked in the
    // group object under the group name.
    void Dim(AcDbObjectId dimStyle, const wchar_t* groupName, AcDbObjectId groupObject) const;

private:
    // One arrow from start to end (a shaft and a head tapering to the end;
    // the head alone, reaching past the end, when the arrow is shorter).
    bool DrawArrowHead(const AcGePoint2d& start, const AcGePoint2d& end, const wchar_t* groupName,
                       AcDbObjectId groupObject) const;
};

// The road kind of one side's boards (centre line outward): 0 fast lane;
// 1 fast lane, sidewalk; 2 green belt, fast lane, sidewalk; 3 fast lane,
// green belt, slow lane, sidewalk; 4 green belt, fast lane, green belt, slow
// lane, sidewalk; 5 any other layout.
int GetBlockType(const CBlkDataArray& boards);

class CSesData : public CObject {
    DECLARE_SERIAL(CSesData)
public:
    CSesData() = default;
    CSesData(const CSesData& other);
    CSesData& operator=(const CSesData& other);
    ~CSesData() override = default;

    // Stakes within the common tolerance, the same counts and every board
    // equal (CBlkData::operator==); kind, symmetry and widening not compared.
    bool operator==(const CSesData& other) const;
    bool operator!=(const CSesData& other) const { return !(*this == other); }
    void Serialize(CArchive& ar) override;

    // `left` true: the left side, else the right (here and below).
    int GetBlkNum(bool left) const;
    // Sums of the board widths of each side; always true.
    bool GetRoadWid(double& left, double& right) const;
    // Same counts, types and crowned flags on both sides; with `withSlopes`
    // also the slopes within kBlkSlopeTol.
    bool IsTypeSameWith(const CSesData& other, bool withSlopes) const;
    // The left and right boards are equal pairwise (CBlkData::IsEqualWith).
    bool CheckSymetry(bool widthsOnly) const;
    bool CheckSymmetric(bool widthsOnly) const { return CheckSymetry(widthsOnly); }
    // Road kind from the left boards, symmetry by type and width; true.
    bool ResetBlockType();

    // The surface nodes of board `index` (offsets from the centre line,
    // elevations relative to it); false for an empty side or a bad index.
    bool GetFaceNode(int index, CNodeUnit& mid, CNodeUnit& end, bool& twoWay, bool left) const;
    // The base-line nodes of board `index`; false as above.
    bool GetBaseNode(int index, CNodeUnit& mid, CNodeUnit& end, bool& twoWay, bool left) const;
    // The surface (base) polyline of one side, appended: a node (u, z) is
    // (origin.x ± u·xScale, origin.y ± z·yScale), minus on the left, and the
    // elevation negated when `downward`.
    void GetFacePtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                      double yScale, bool downward) const;
    void GetBasePtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                      double yScale, bool downward) const;
    // Where the side starts with a green belt and then a lane: the lane's
    // inner surface line extended to the centre line's vertical through
    // `origin` (that point first, then the lane's inner edge) appended;
    // nothing otherwise or when the two lines are parallel.
    void GetKcdExtendPtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                           double yScale) const;
    // One label per board appended, from the left edge to the right edge;
    // true.
    bool GetTfDmDim(CArray<CTfDmDim, const CTfDmDim&>& dims, const AcGePoint3d& base, double scale) const;
    // Message box and false on the first inconsistency (empty side, crowned
    // first board, crowned board not a fast lane or green belt, crowned
    // fast lane with a falling slope).
    bool checkSes(const CBrokenChain* chains) const;
    // Folds green belts into the board inside them and joins neighbouring
    // lanes; every fast lane then takes the values of the side's first fast
    // lane. With `centralToLane` a green belt in first place becomes a fast
    // lane. False for an empty side.
    bool IgnoreOneSide(bool left, bool centralToLane);
    bool IgnoreGreenBelt(bool centralToLane);
    // Board colour index and letter by type; 0 and "" for others.
    static unsigned short TypeColor(int type);
    static CString TypeStr(int type);
    // The record as trace lines; true.
    bool TestData(const CRoadStake* road, double unused) const;

    double m_dStake = 0;
    int m_nRoadType = 0;
    int m_nSymmetric = 0;
    CBlkDataArray m_LeftBlkArr;
    CBlkDataArray m_RightBlkArr;
    int m_nLeftBroadenType = 3;
    int m_nRightBroadenType = 3;

private:
    const CBlkDataArray& Side(bool left) const { return left ? m_LeftBlkArr : m_RightBlkArr; }
    CBlkDataArray& Side(bool left) { return left ? m_LeftBlkArr : m_RightBlkArr; }
    static void DefalutBlk_btKcd(const CBlkDataArray& boards, CBlkData& board);
    void AddNodePoints(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                       double yScale, bool downward, bool base) const;
};

using CSesDataArray = CArray<CSesData, const CSesData&>;

} // namespace HDM

#pragma GCC visibility pop
