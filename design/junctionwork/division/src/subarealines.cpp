// Calculation lines by the junction's sub-areas: each corner sub-area joins
// its ridge edge (the ridge pieces it lies against) to its piece of the
// junction boundary; and the boundary pieces themselves for the earthwork's
// slope lines.
#include "junctionwork/calclines/calclines.h"
#include "junctionwork/division/subareas.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvesplit.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planpoint.h"

#include <memory>

namespace junctionwork {
namespace {

// A piece whose middle lies this near the kerb edge in plan is the kerb's.
constexpr double kOnKerb = 0.01;

using OwnedSubareaCurve = std::unique_ptr<AcDbCurve>;

double KerbPieceLength(const AcDbCurve* curve) {
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
}

void DeleteKerbSplit(AcDbVoidPtrArray& pieces) {
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);
    pieces.setLogicalLength(0);
}

// The boundary between the two ends of the corner's kerb edge, sorted along
// it: an open boundary gives three pieces and the middle one is the kerb's;
// a closed one gives two (the second wraps round the start) and the one
// along the kerb edge is taken, so that the corner holding the boundary's
// start gets its own piece and not the way round. Null when the split gives
// another number of pieces or no piece runs along the kerb.
AcDbCurve* KerbPiece(const CCrosswaySubarea& corner, const AcDbCurve* boundary) {
    if (corner.m_type != kSubareaCorner || corner.m_kerbEdge == nullptr || boundary == nullptr) return nullptr;
    AcGePoint3d ends[2];
    if (corner.m_kerbEdge->getStartPoint(ends[0]) != Acad::eOk || corner.m_kerbEdge->getEndPoint(ends[1]) != Acad::eOk)
        return nullptr;
    AcGePoint3dArray at;
    for (const AcGePoint3d& p : ends) {
        AcGePoint3d on;
        if (boundary->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on) != Acad::eOk) return nullptr;
        at.append(on);
    }
    CurvePub::SortCurvePoints(boundary, at);
    const bool closed = boundary->isClosed();
    AcDbVoidPtrArray pieces;
    if (boundary->getSplitCurves(at, pieces) != Acad::eOk || pieces.length() != (closed ? 2 : 3)) {
        DeleteKerbSplit(pieces);
        return nullptr;
    }
    int chosen = -1;
    // The middle of three, or either of two.
    for (int i = closed ? 0 : 1; i < 2; ++i) {
        const auto* piece = AcDbCurve::cast(static_cast<AcDbEntity*>(pieces[i]));
        AcGePoint3d middle, near;
        if (piece == nullptr || piece->getPointAtDist(KerbPieceLength(piece) / 2, middle) != Acad::eOk ||
            corner.m_kerbEdge->getClosestPointTo(middle, near) != Acad::eOk)
            continue;
        if (ge::planDistance(middle, near) < kOnKerb) {
            chosen = i;
            break;
        }
    }
    AcDbCurve* piece = chosen < 0 ? nullptr : AcDbCurve::cast(static_cast<AcDbEntity*>(pieces[chosen]));
    if (piece != nullptr) pieces[chosen] = nullptr;
    DeleteKerbSplit(pieces);
    return piece;
}

// The lines of one corner sub-area: its ridge edge, broken where the
// junction's ridge lines cross it, joined to its kerb piece.
bool SubareaLines(const CCrosswaySubarea& corner, const AcDbCurve* boundary, double spacing, CCrossWayStake* stakes,
                  const AcDbObjectIdArray& ridges) {
    if (corner.m_innerEdge == nullptr) return false;
    OwnedSubareaCurve piece(KerbPiece(corner, boundary));
    if (piece == nullptr) return false;
    return CreateCalcLines(corner.m_innerEdge.get(), piece.get(), spacing, stakes,
                           RidgeBreakPoints(ridges, corner.m_innerEdge.get()));
}

} // namespace

bool CCrosswayEntitySet::CreateCalcLinesBySubareas(double spacing, CCrossWayStake* stakes) {
    bool made = false;
    OwnedSubareaCurve boundary(CopyOfCurve(m_boundary));
    if (boundary != nullptr && CreateSubareas()) {
        const AcDbObjectIdArray ridges = GetIds(kRidgeLine);
        for (size_t i = 0; i < m_pointers.size(); ++i)
            if (const CCrosswaySubarea* s = SubareaAt(*this, i); s != nullptr && s->m_type == kSubareaCorner)
                made = SubareaLines(*s, boundary.get(), spacing, stakes, ridges) || made;
        ClearSubareas();
    }
    // The ring road's radial lines do not depend on the sub-areas.
    AcDbObjectId outer, inner;
    if (FindRingCircles(m_boundary, outer, inner)) made = CreateRingCalcLines(outer, inner, false) || made;
    return made;
}

bool CCrosswayEntitySet::CreateCalcLinesAtPoint(const AcGePoint3d& point, double spacing, CCrossWayStake* stakes) {
    OwnedSubareaCurve boundary(CopyOfCurve(m_boundary));
    if (boundary == nullptr || !CreateSubareas()) return false;
    bool made = false;
    const AcGePoint3d plan(point.x, point.y, 0);
    for (size_t i = 0; i < m_pointers.size(); ++i) {
        const CCrosswaySubarea* s = SubareaAt(*this, i);
        // The corner sub-areas cover the junction between its ridge lines.
        if (s == nullptr || s->m_type != kSubareaCorner || s->m_region == nullptr ||
            CurvePub::IsInsideCurve(s->m_region.get(), plan) == 0)
            continue;
        made = SubareaLines(*s, boundary.get(), spacing, stakes, GetIds(kRidgeLine));
        break;
    }
    ClearSubareas();
    return made;
}

bool CCrosswayEntitySet::GetSubareaBoundaryPieces(AcArray<void*>& pieces) {
    OwnedSubareaCurve boundary(CopyOfCurve(m_boundary));
    if (boundary == nullptr || !CreateSubareas()) return false;
    bool whole = true;
    for (size_t i = 0; i < m_pointers.size() && whole; ++i) {
        const CCrosswaySubarea* s = SubareaAt(*this, i);
        if (s == nullptr || s->m_type != kSubareaCorner) continue;
        AcDbCurve* piece = KerbPiece(*s, boundary.get());
        if (piece == nullptr) whole = false;
        else pieces.append(piece);
    }
    ClearSubareas();
    return whole;
}

} // namespace junctionwork
