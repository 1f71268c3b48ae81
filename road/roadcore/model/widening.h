// Widening edges: a curve whose distance from a line changes from one value
// to another, linearly (kind 0) or along the high-order parabola (any other
// kind, 4v³ − 3v⁴ measured from the narrow end, flat at both ends); and the
// choice of a curve's end at which to fillet or to cut.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CLFBKData {
public:
    // An empty stake model and layer; the numbers unset.
    CLFBKData() = default;
    // Copies the stake model; the members in that order.
    CLFBKData(const CRoadStake& stake, double startZh, double endZh, double startWid, double endWid,
              int divide, int type, const wchar_t* layer);
    virtual ~CLFBKData() = default;

    // The widening edge on the left (true) or right of the road, from the
    // start stake at the start distance to the end stake at the end distance
    // in m_nDivide steps (kept to three decimals), as a lightweight polyline
    // on m_strLayer; its id. Null, nothing drawn, when m_nDivide is 0 or
    // less, the step is below 0.001, or the model gives no point or
    // direction at a stake.
    AcDbObjectId DrawGDCurveByZH(bool left);

    // The distance at stake `zh` between w1 at zh1 and w2 at zh2; exactly w1
    // and w2 at the ends.
    static double GetEx(double zh1, double zh2, double zh, double w1, double w2, int type);
    // A transition drawn as a lightweight polyline on the current layer, from
    // `pt1` (on the first edge line) to `pt2` on `line2`: it makes up the
    // distance from `pt1` to the foot f of `pt1` on `line2` (extended) over
    // the length from f to `pt2`. `divide` below 1 counts as 100; nothing is
    // drawn when no foot is found or the step, kept to three decimals, is
    // below 0.001. `line1` is not used.
    static void DrawGDCurveNoZH(AcDbObjectId line1, AcGePoint3d pt1, AcDbObjectId line2, AcGePoint3d pt2,
                                int divide, int type);
    // The end of the curve at which to fillet: when p1 lies no nearer the
    // curve's start (along the curve) than p2, its end point for `flag`,
    // else its start point; the other way round when p1 lies nearer. Points
    // off the curve count at their nearest point on it. False (`out`
    // unchanged) when the curve does not open or a point does not project.
    static bool GetFilltePt(AcDbObjectId curve, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d& out, bool flag);
    // The other end: the end at which to cut.
    static bool GetBreakPt(AcDbObjectId curve, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d& out, bool flag);

    CRoadStake m_Stake;
    double m_dStartZh;
    double m_dEndZh;
    double m_dStartWid;
    double m_dEndWid;
    int m_nDivide;
    int m_nType; // 0 linear, otherwise the high-order parabola
    CString m_strLayer;
};

#pragma GCC visibility pop
