// The horizontal curve at one intersection point (IP) of a road centre line:
// its traverse lines, its IP or IPs, turn side, deflections, start direction
// and stake, curve kind and elements; the calculations on it (IP data,
// tangent lengths, end point, reversal, external distances) and the names of
// the IP kinds and curve kinds.
//
// Traverse points, two a tangent line: a single IP has [previous IP, IP, IP,
// next IP] (entry line P0P1, exit line P2P3); a double IP has [previous IP,
// first IP, second IP, next IP, first IP, second IP] (middle line P4P5). The
// arc-arc kinds 7 and 8 with a single IP carry eight points, four an arc.
//
// Curve kinds: 0 angle point, 1 basic, 2 convex, 3 compound with transitions,
// 4 compound without, 5 egg, 6 straight-circular, 7 arc-arc S, 8 arc-arc C,
// 9 arc-arc egg, 10 block-method elements, 11 three-element, 12 three-element
// turn-back, 13 five-element, 14 five-element turn-back.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curveelement.h"

#include "db/adsdef.h"
#include "mfc/collections.h"
#include "mfc/object.h"

namespace HhQx {

class CurvePieces;

class CQxData : public CObject {
public:
    int k = -1;        // turn side: 1 right (clockwise), −1 left
    int nJdType = 1;   // IP kind: 0 no curve, 1 single IP, 2 double IP
    AcGePoint3d m_spt; // start point of the curve
    AcGePoint3d m_ept; // end point of the curve
    AcGePoint3d m_jd;  // the IP (double IP: where the entry and exit lines meet)
    AcGePoint3d m_jd1; // double IP: the first IP; arc-arc kinds: the first arc's IP
    AcGePoint3d m_jd2; // double IP: the second IP; arc-arc kinds: the second arc's IP
    AcGePoint3dArray m_traversePts;
    double dAng0 = 0;                      // direction at the start
    double dStartStk = 0;                  // stake of the start point
    double dTurnAng1 = 0;                  // deflection (double IP: at the first IP; arc-arc: first arc)
    double dTurnAng2 = 0;                  // double IP: at the second IP; arc-arc: second arc
    CArray<CQxdy, const CQxdy&> m_qxdyArr; // elements in travel order
    int nQxType = 0;                       // curve kind

    CQxData() = default;
    CQxData(const CQxData& other);
    CQxData& operator=(const CQxData& other);
    ~CQxData() override;

    // The first element's start and the last one's end; false without elements.
    bool GetQxSptEpt(AcGePoint3d& start, AcGePoint3d& end) const;
    // The start stake plus the elements' lengths.
    double GetEndStake() const;
    // The side element i turns to: k, except the second arc of an S
    // circle-circle curve (kind 7 of two elements), which turns back.
    int ElementTurn(INT_PTR i) const;
    // Every element's arrow; true.
    bool DrawArrow(bool forward) const;

    // IP data from the traverse: IP kind, IP(s), start direction, deflections
    // and (except kinds 6 to 9) turn side. False when the traverse gives no
    // single or double IP or its lines do not meet.
    bool CalcJd();
    // Entry and exit tangent lengths; true when the curve fits its IP. A
    // five-element curve (kind 13) is replaced by its simplified form.
    bool CalcCurveT(double& T1, double& T2);
    // The arc-arc kinds 7 and 8: tangents and the distance of the two IPs.
    bool CalcCCCurveT(double& T1, double& T2, double& Tmid);
    // The longest tangents the traverse allows.
    bool CalMaxT(double& maxT1, double& maxT2);
    // The direction at the end: from the stored angles, and after CalcJd
    // (the start direction when it fails).
    double For_CalcEndAngle() const;
    double CalcEndAngle();
    // Sets m_ept from the IP and T2; returns the end direction (the start
    // direction, m_ept unchanged, when the tangents cannot be computed).
    double CalcEndPt();
    // The same curve travelled the other way. A record without the elements
    // that needs is left as it is.
    CQxData& Reverse();

    // External distances of the first and second arc; true.
    bool CalcCurveE(double& E1, double& E2) const;
    // A double IP whose elements are drawn: the IPs on the entry and exit
    // lines of the middle line shifted until it touches the curve.
    bool CalTXFQXTangent(AcGePoint3d& IP1, AcGePoint3d& IP2);
    // One or two elements completed to spiral, arc, spiral with spirals of
    // length 0; true.
    bool MakeToThreeCell();

    // The curve in the drawing (curvedrawing.h tells the extended data).
    // Draws every element from m_spt (a line, an arc or a polyline a piece,
    // entId the new entity), fills their arrows; the end direction.
    double Draw(CString layer, bool fine);
    // Tags the drawn pieces with the curve's extended data under a new
    // number or the given name. False for a record without curve kind, and,
    // nothing written, when a piece is missing ("对象无效，错误返回") or a
    // write fails (what was written is taken back).
    bool WriteExtendData(bool newNumber, CString name);
    // Writes the stake range of every piece from `start` on under the
    // road's stake application; `end` the end of the last piece. Nothing is
    // written when a piece is missing ("对象无效，错误返回") or a write fails.
    bool WriteStakeData(CString stakeApp, double start, double& end, int direction);
    // Rebuilds the curve from any one of its pieces (a lone arc or line as a
    // curve of its own), oriented by the road's stakes when it has them.
    // `mark`: a curve whose IP cannot be found is turned red and reported.
    bool GetQxData(AcDbObjectId id, bool mark);
    bool GetQxData(const ads_name entity, bool mark);
    // The same, the curve's pieces taken from those found beforehand
    // instead of a selection of the drawing (curvedrawing.h).
    bool GetQxData(AcDbObjectId id, bool mark, const CurvePieces& pieces);

protected:
    bool ReadFromDrawing(AcDbObjectId id, bool mark, const CurvePieces* pieces);
    // A lone arc or line.
    bool For_GetQxData(AcDbObjectId id);
    // The pieces of one curve under its application.
    bool For_GetQxData(const AcDbObjectIdArray& ids, CString name, bool mark);
};

} // namespace HhQx

namespace DLPMDX {

// IP kinds 0 to 2 and curve kinds 0 to 14 by name (case ignored): −1 for
// another text; names of other codes are empty.
int GetJdType(CString name);
CString GetJdTypeStr(int code);
int GetQxType(CString name);
CString GetQxTypeStr(int code);
// Appends the fifteen curve kind names in code order, then an empty text.
void GetAllQxStr(CStringArray& names);

} // namespace DLPMDX

#pragma GCC visibility pop
