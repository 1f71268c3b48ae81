// The superelevation and widening of one horizontal curve (CCgJkCal): the six
// superelevation control sections with every board's cross slope, the four
// widening control sections with every board's width, the heights of the
// design line at the superelevation sections, and the widened inner edges on
// the plan. One object serves a whole calculation run; its caller sets the
// per-curve inputs before each curve.
//
// Slopes of boards are percent (negative falling away from the centre line);
// ib and the rates are fractions; the rates live in CGBaseData as X of 1/X.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/cgjkdata.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// The flattest superelevation run-out rate allowed, 1 in 330.
inline constexpr double kMinSuperRate = 1.0 / 330;
// A curve whose |sin α| is below this has no intersection point to widen at.
inline constexpr double kMinWidenSin = 1e-9;

class CCgJkCal {
public:
    CCgJkCal() = default;
    virtual ~CCgJkCal() = default;

    // Steps 1 to 4: the carriageway indices, the run-out rates and lengths,
    // the six control stakes and the slopes at them; `super` gets its stakes,
    // rotation mode and six rows appended. False (with a trace line) when a
    // side has no carriageway, a carriageway is crowned, the rates fail or
    // the arc carries no stake range.
    bool GetRoadSuper(CgJk::RoadSuper& super);
    // The four widening control sections and the curve's table values, then
    // the widened edges on the plan (whose failure only adds a run-log line
    // "弯道%d处修改加宽图失败", `curveIndex` from 0). False when the inner side
    // has no carriageway, its outermost carriageway takes no widening, the
    // arc has no stake range or the curve has no usable deflection.
    bool GetRoadWiden(int curveIndex, CgJk::RoadWiden& widen);
    // Whether the section (m_ses, on the inner side of m_bTurnLeft) says the
    // curve is not widened: its outermost carriageway there has the
    // widening flag 0. A curve so kept is not one the run failed.
    bool SectionKeepsWidth() const;
    // Carriageway slopes and the heights of the centre line and both
    // carriageway edges relative to the rotation axis, for every row of
    // `super`; `widen` counts only with `hasWiden`. False for an unknown axis.
    bool CalDesignLineOffsets(CgJk::RoadSuper& super, const CgJk::RoadWiden& widen, bool hasWiden);

    // The run-out rates and lengths: a superelevation flatter than the crown
    // is raised to it, a run-out steeper than m_dMaxRate lengthened to it
    // (each with a run-log line naming the curve).
    bool Cal_CGJBL_And_CGJBD();
    // B·Δi of the current section, axis, turn and superelevation (at least
    // the crown), what a run-out of rate 1/X needs X times; false where the
    // calculation has no run-out (a side without carriageway, a crowned
    // carriageway, axis 2 without a median, an unknown axis).
    bool RunoffLift(double& lift) const;
    bool Cal_PD(CgJk::RoadSuper& super);
    bool CalWidenWidths(CgJk::RoadWiden& widen);
    // The widening at a stake inside the start-side (or end-side) transition.
    double CalWidenAtStake(double stake, bool startSide) const;

    // The plan: the old inner edge of the curve on one layer removed; the new
    // edges drawn on "Road" and "XRoad"; one new transition joined to the old
    // edge beyond the widening zone.
    bool Draw_JKT(const wchar_t* layer);
    bool DrawWidenEdges();
    bool JoinWidenEdge(const AcGePoint3d& centrePoint, double offset, AcDbObjectId transition,
                       const wchar_t* layer);

    // Inputs, set per curve by the caller.
    CgJk::CGBaseData m_cgBase; // ib, mode, rates (X of 1/X), run-out lengths
    CgJk::JKBaseData m_jkBase; // widening curve, class, w, Lw1, Lw2
    AcDbObjectId m_arcId;      // the curve's circular arc on the centre line
    double m_dLs1 = 0;         // first transition curve's length (0: none)
    double m_dLs2 = 0;
    HDM::CSesData m_ses; // the standard section at the curve
    int m_nAxis = 0;     // 0 centre line, 1 inner carriageway edge, 2 median edge
    unsigned char m_bTurnLeft = 0;
    double m_dAlpha = 0; // total turning angle, radians
    double m_dRadius = 0;
    double m_dArcLength = 0;
    CRoadStake m_stake; // set once per run
    // X of the steepest run-out rate 1/X the standards allow for the speed
    // and axis; 0: none known, nothing lengthened.
    double m_dMaxRate = 0;

    // Worked out per curve.
    int m_idxL = -1; // first carriageway board on each side
    int m_idxR = -1;
    int m_idxW = -1;                      // outermost carriageway board on the inner side
    double m_dIG = 0;                     // outer carriageway's crown slope, fraction
    int m_nCurve = 0;                     // the curve's number in run-log lines
    AcGePoint3dArray m_widenPts;          // centre-line points at W0..W3
    CArray<double, double> m_widenStakes; // W0, W1, W2, W3

private:
    // The rotated width B times the slope change Δi for carriageway indices
    // and a superelevation ib; iG the outer side's crown slope.
    bool Lift(int idxL, int idxR, double ib, double& iG, double& lift) const;
    void LengthenSteepRunoffs(double lift);
    void UpdateWidenPlan(int curveIndex);
    bool InnerOffsets(double& d1, double& d2) const;
    bool DrawWidenEdge(const wchar_t* layer, double offset);
    // One centre-line piece's old edge joined to a new transition: joined
    // (what lies outside the widening zone kept), the transition beginning
    // beyond the piece, or failed.
    enum class Join { kJoined, kBeyond, kFailed };
    Join JoinWidenPiece(AcDbObjectId piece, bool first, const AcGePoint3d& centre, double offset,
                        AcDbObjectId transition, const wchar_t* layer);
};

// The centre-line point at a stake: the first piece, in the given order,
// whose "DOZI_*" range holds the stake (ends included) and converts it.
bool GetCenterPtAtStake(double stake, AcGePoint3d& point, ads_name piece, const AcDbObjectIdArray& pieces);

// x to the integer power n by repeated squaring; 1/x^|n| for negative n.
// The high-order widening curve and the curve table use it.
double IntPow(double x, int n);

// State the superelevation and widening design shares with the calculation:
// the run log (one line per curve problem, emptied when the design opens) and
// the road's centre-line pieces in stake order (filled before it opens).
CStringArray& CgJkRunLog();
AcDbObjectIdArray& CgJkAxisPieces();

#pragma GCC visibility pop
