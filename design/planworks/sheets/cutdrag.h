// Dragging sheet cut lines along the road: CCTXJig moves the chosen cuts of
// the sheet segments by the cursor's stake along the centre line, held back
// by the road's ends and by the segments so that none turns inside out; the
// moved stakes are written into the cut records and into the caller's
// segments. CCTXEnt is the dragged preview: a tick across the road at every
// cut being moved.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"

#include "db/dbents.h"
#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

#include <vector>

class AcGiWorldDraw;

namespace planworks {

// One cut of a sheet segment. The list holds the cuts in road order, the
// start and end cut of each segment next to each other.
struct CutStk {
    double m_dStake = 0;     // stake of the cut
    double m_dAngle = 0;     // road direction at the stake, radians
    AcGePoint3d m_ptPos;     // centre-line point at the stake
    AcDbObjectId m_idPiece;  // centre-line piece at the stake
    int m_nSeg = -1;         // index of the segment it bounds in the caller's segment list
    bool m_bStart = true;    // the segment's start (true) or end cut
};

// The dragged preview; never added to a database, its own polyline empty.
class CCTXEnt : public AcDbPolyline {
public:
    ~CCTXEnt() override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    bool isPlanar() const override { return true; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    std::vector<CutStk> m_cuts; // the cuts being moved, in selection order
    double m_dHalfLength = 0;   // half the tick length
};

class CCTXJig : public AcEdJig {
public:
    CCTXJig();
    ~CCTXJig() override;

    // False and no change for a length not above 0.
    bool SetMarkLength(double halfLength);
    void SetStartStake(double stake);
    void SetEndStake(double stake);
    // The road's stake model from its centre-line pieces.
    bool SetRoad(const AcDbObjectIdArray& pieces);
    // False for an empty list; else the jig's cuts become a copy, and the
    // cuts' segment indices refer to `segments`, which the drag changes in
    // place (it must outlive the jig's use).
    bool SetCutStakes(const std::vector<CutStk>& cuts, std::vector<StakeSeg>* segments);
    // False for an empty list or one with an index outside the cuts.
    bool SetSelection(const std::vector<int>& selection);
    // Runs the drag; true when it ended with a point.
    bool DragCuts();
    // False before DragCuts made the preview; else the jig's cuts with the
    // dragged ones, a record closer than 1 in stake to its successor dropped.
    bool GetCutStakes(std::vector<CutStk>& out) const;

    // Moves every selected cut by `d`, reduced to what the limits allow.
    void MoveSelected(double d);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    const std::vector<CutStk>& Cuts() const { return m_cuts; }
    double ReferenceStake() const { return m_dRefStake; }
    const AcGePoint3d& BasePoint() const { return m_ptBase; }

private:
    StakeSeg* SegmentOf(int cut) const;
    void Apply(int cut, double delta);

    double m_dLower = 0;
    double m_dUpper = 0;
    CRoadStake m_road;
    std::vector<CutStk> m_cuts;
    std::vector<StakeSeg>* m_segments = nullptr;
    CCTXEnt* m_pEnt = nullptr;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptLast;
    bool m_hasLast = false;
    double m_dRefStake = 0;
    std::vector<int> m_selection;
    double m_dHalfLength = 0;
};

} // namespace planworks

#pragma GCC visibility pop
