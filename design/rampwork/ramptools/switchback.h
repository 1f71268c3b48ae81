// CSwitchBackCurvecraft: the switchback curve (spiral, arc, spiral of one
// length, turning by more than π) between two guide lines that meet at an
// intersection point, or an existing switchback curve edited; the curve is
// drawn on "AXIS" and handed to the switchback dialog, and afterwards the
// road information and the road's stakes follow the new curve.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace rampwork::ramptools {

// What the switchback dialog is handed; on OK `curve` is the final curve
// with the ids of its drawn pieces.
struct SwitchbackHandOver {
    AcDbObjectId line1, line2;
    HhQx::CQxData curve, initial;
    double T1 = 0, T2 = 0; // cut to 3 decimals
    CString roadName;
    int grade = -1, speed = -1;
    int liveCheck = 0;
    bool symmetric = true;
};
// The switchback dialog's runner: IDOK or IDCANCEL. With none put in place
// the module's dialog `CHtqxDlg` runs.
using SwitchbackDialogRunner = int (*)(SwitchbackHandOver& handOver);
SwitchbackDialogRunner SetSwitchbackDialogRunner(SwitchbackDialogRunner runner);

class CSwitchBackCurvecraft {
public:
    CSwitchBackCurvecraft() = default;
    virtual ~CSwitchBackCurvecraft() = default;
    // The whole design: RTNORM or RTERROR.
    int Run(AcDbObjectId entity, bool given);

    // The first switchback curve between guide lines meeting at I, the
    // first (projected) pick P1 on line 1 and P2 on line 2: false when no
    // tangent length can be computed.
    static bool InitialCurve(const AcGePoint3d& I, const AcGePoint3d& P1, const AcGePoint3d& P2,
                             HhQx::CQxData& curve);

private:
    int Pick(AcDbObjectId entity, bool given);
    bool ReadSwitchback(AcDbObjectId id);
    int Intersection(AcGePoint3d& I);

    bool m_edit = false, m_staked = false;
    double m_startStake = 0;
    CString m_roadName, m_stakeApp = L"DOZI_*", m_dialogRoadName;
    AcDbObjectId m_line[2], m_picked, m_roadEntity;
    AcGePoint3d m_pick[2];
    HhQx::CQxData m_curve;
    HhQx::CurveArray m_others;
    int m_grade = -1, m_speed = -1;
};

} // namespace rampwork::ramptools

#pragma GCC visibility pop
