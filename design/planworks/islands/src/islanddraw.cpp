// The channelising islands' constructions (islanddraw.h).
#include "planworks/islands/islanddraw.h"

#include "planworks/junctiontools/curveedits.h"

#include "roadcore/curvepub/curvemeasure.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/vector3d.h"

namespace planworks {
namespace {

// A radius's dimension sits this far beyond the arc's middle, away from its
// centre, with the leader length below.
constexpr double kIslandRadiusDimStep = 2;
constexpr double kIslandRadiusLeader = -2;

AcGePoint3d IslandCornerNearest(AcDbObjectId curve, const AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> opened(curve, AcDb::kForRead);
    AcGePoint3d nearest = point;
    if (opened.openStatus() == Acad::eOk) opened->getClosestPointTo(point, nearest);
    return nearest;
}

AcGePoint3d IslandCornerMiddle(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) / 2;
}

// One fillet of an island's corners: the two curves, the radius, the picks.
struct IslandCornerFillet {
    AcDbObjectId one, two;
    double radius;
    AcGePoint3d pickOne, pickTwo;
};

} // namespace

bool FilletIslandCorners(int type, const AcDbObjectId (&offsets)[3], const AcDbObjectId (&picks)[3],
                         const IslandCornerValues& values, const IslandTangentPoints& tangents, bool dimensions,
                         IslandDrawn& drawn) {
    if (type != kIslandC && type != kIslandD) return false;
    IslandCornerFillet fillets[3];
    if (type == kIslandC) {
        AcGePoint3d start, end, m;
        if (!CurvePub::GetCurvePt(offsets[2], start, end, m)) return false;
        const AcGePoint3d e = IslandCornerNearest(offsets[0], m), x = IslandCornerNearest(offsets[1], m);
        fillets[0] = {offsets[2], offsets[0], values.R1, m, e};
        fillets[1] = {offsets[2], offsets[1], values.R2, m, x};
        fillets[2] = {offsets[0], offsets[1], values.R, e, x};
    } else {
        // Each curve is picked between its two tangent points, on the piece
        // that edges the island: a pick at a tangent point itself would leave
        // to chance which side of it FILLET keeps.
        const AcGePoint3d onLine = IslandCornerMiddle(tangents.T1L, tangents.T2L);
        const AcGePoint3d onEntry = IslandCornerMiddle(tangents.T1A, tangents.TRA1);
        const AcGePoint3d onExit = IslandCornerMiddle(tangents.T2A, tangents.TRA2);
        fillets[0] = {offsets[2], offsets[0], values.R1, onLine, onEntry};
        fillets[1] = {offsets[2], offsets[1], values.R2, onLine, onExit};
        fillets[2] = {offsets[0], offsets[1], values.R, onEntry, onExit};
    }
    AcDbObjectId arcs[3];
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d end1, end2;
        const IslandCornerFillet& f = fillets[i];
        if (!FilletCurves(f.one, f.two, f.radius, f.pickOne, f.pickTwo, arcs[i], end1, end2)) return false;
    }
    for (const AcDbObjectId& id : offsets) drawn.group.append(id);
    for (const AcDbObjectId& id : arcs) drawn.group.append(id);
    if (!dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    const double widths[3] = {values.W1, values.W2, values.W};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d middle, foot;
        if (GetMidPointAndFoot(offsets[i], picks[i], middle, foot))
            AddAlignedDim(middle, foot, middle, widths[i], drawn.aligned);
    }
    // The corner arc first, then the entry and the exit arcs.
    const int radiusOrder[3] = {2, 0, 1};
    for (const int i : radiusOrder) {
        AcGePoint3d middle, centre;
        if (!GetArcMidAndCenter(arcs[i], middle, centre)) continue;
        const AcGePoint3d at = middle + (middle - centre).normal() * kIslandRadiusDimStep;
        AddRadialDim(at, middle, kIslandRadiusLeader, fillets[i].radius, drawn.radial);
    }
    return true;
}

} // namespace planworks
