/*
 * Keeps a curve's id with two end points that can be swapped, so that pieces join end to start
 * into a chain. GetPt reads the points from the drawing, and the SortPt forms swap them in memory
 * without touching the entity. Order_Pt then compares the start with the entity's own to tell
 * whether the piece still runs its way.
 */
#include "roadcore/curvepub/sptidept.h"

#include "db/dbents.h"
#include "ge/getol.h"
#include "mfc/collections.h"

#include <algorithm>
#include <utility>

namespace {

// Chain ends meet within 0.01; a piece is on its entity's way within 0.001.
const AcGeTol kChainTol(0.01, 0.01);
const AcGeTol kPointTol(0.001, 0.001);

} // namespace

bool SptIdEpt::GetPt() {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d start, end;
    const bool ok = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
    curve->close();
    // Both points are assigned together or not at all.
    if (!ok) return false;
    spt = start;
    ept = end;
    return true;
}

void SptIdEpt::ReversePt() {
    std::swap(spt, ept);
}

bool SptIdEpt::Order_Pt() const {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d start;
    const bool ok = curve->getStartPoint(start) == Acad::eOk;
    curve->close();
    return ok && spt.isEqualTo(start, kPointTol);
}

bool SptIdEpt::SortPt(const SptIdEpt& previous) {
    if (previous.ept.isEqualTo(spt, kChainTol)) return true;
    if (previous.ept.isEqualTo(ept, kChainTol)) {
        ReversePt();
        return true;
    }
    return false;
}

bool SptIdEpt::SortPt(SptIdEpt& a, SptIdEpt& b) {
    // The piece a comes before b. If several ends touch, the first matching test decides.
    if (a.spt.isEqualTo(b.spt, kChainTol)) {
        a.ReversePt();
    } else if (a.spt.isEqualTo(b.ept, kChainTol)) {
        a.ReversePt();
        b.ReversePt();
    } else if (a.ept.isEqualTo(b.spt, kChainTol)) {
    } else if (a.ept.isEqualTo(b.ept, kChainTol)) {
        b.ReversePt();
    } else {
        return false;
    }
    return true;
}

void SptIdEpt::Sort__(CArray<SptIdEpt, SptIdEpt&>& pieces) {
    SptIdEpt* first = pieces.GetData();
    // The stable sort keeps pieces of equal dist in their former order.
    std::stable_sort(first, first + pieces.GetSize(),
              [](const SptIdEpt& a, const SptIdEpt& b) { return a.dist < b.dist; });
}
