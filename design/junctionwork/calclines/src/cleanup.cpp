/*
 * Two command functions erase drawing entities tied to a crossway boundary that is selected first.
 * One takes the kind to erase as a Lisp argument and sends calculation-line dimensions to a
 * layer-filtered window selection, while other kinds go through a CCrosswayEntitySet. The other
 * asks for kinds and range in a dialog, then uses the same set. Both set CMDECHO to 0 through a
 * local object, and report to Lisp through the acedRet calls, not their return value, which stays
 * RTNORM.
 */
#include "junctionwork/calclines/cleanup.h"

#include "junctionwork/dialogs/cleardlg.h"
#include "junctionwork/model/crosswayset.h"

#include "modulekit/lispargs.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"

#include "drafting/cadvar.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"

namespace junctionwork {
namespace {

// The reach of the label window beyond the region's corners.
constexpr double kLabelMargin = 2.0;

} // namespace

// Widens the window along its diagonal, not by the margin on each axis: corners (0,0) and (30,40)
// give u = (0.6,0.8), so the window runs from (-1.2,-1.6) to (31.2,41.6). Coincident corners leave
// u zero and the window unwidened. Finding nothing still returns true.
bool EraseCalcLineDims(const AcGePoint3d& lower, const AcGePoint3d& upper) {
    AcGeVector3d u = upper - lower;
    if (!u.isZeroLength()) u = u.normal();
    // Group code 8 matches the layer name; the closing 0 ends the list.
    resbuf* filter = acutBuildList(8, kCalcLineDimLayer, 0);
    ArxDbgSelSet set;
    const bool found =
        set.crossingSelect(lower - u * kLabelMargin, upper + u * kLabelMargin, filter) == ArxDbgSelSet::kSelected;
    // Released before the early return so both paths free it.
    acutRelRb(filter);
    if (!found) return true;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (AcDbObjectId id : ids) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened for write, such as one on a locked layer, is skipped and
        // the rest still go.
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
    return true;
}

int DeleteToolsFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    const resbuf* first = modulekit::ArgAt(acedGetArgs(), 0);
    if (first == nullptr || (first->restype != RTSHORT && first->restype != RTLONG)) {
        acutPrintf(L"\n错误：参数不匹配");
        acedRetNil();
        return RTNORM;
    }
    const int kinds = first->restype == RTSHORT ? first->resval.rint : static_cast<int>(first->resval.rlong);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) {
        acedRetNil();
        return RTNORM;
    }
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) {
        acedRetVoid();
        return RTNORM;
    }
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    boundary->close();
    // Must precede the erase, because window selection works on what the current view displays.
    if (sized) CadView::CCadView::SetCurrentView(extents, 1); // the zoom stays
    if (kinds == kCalcLineDimsTool) {
        if (sized) EraseCalcLineDims(extents.minPoint(), extents.maxPoint());
    } else {
        CCrosswayEntitySet set(boundaryId);
        if (set.Load(boundaryId, AcGePoint3dArray()) == Acad::eOk) {
            set.EraseKinds(kinds, true, false);
            if (kinds == kContour) set.EraseKinds(kContourLabel, true, false);
        }
    }
    acedRetT();
    return RTNORM;
}

int CleanupFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) {
        acedRetNil();
        return RTNORM;
    }
    // Set before the dialog, so cancelling, a failed load and success all return the same to Lisp.
    acedRetVoid();
    CClearDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    if (dialog.DoModal() != IDOK) return RTNORM;
    AcGePoint3dArray outline;
    // Range 0 limits the load to the visible screen, passed as two opposite corners; other ranges
    // pass an empty outline.
    if (dialog.m_nRange == 0) {
        double lower[3] = {0, 0, 0}, upper[3] = {0, 0, 0};
        KV::GetScreenLBRT(lower, upper);
        outline.append(AcGePoint3d(lower[0], lower[1], 0));
        outline.append(AcGePoint3d(upper[0], upper[1], 0));
    }
    CCrosswayEntitySet set(boundaryId);
    if (set.Load(boundaryId, outline) != Acad::eOk) return RTNORM;
    set.EraseKinds(dialog.m_nKinds, dialog.m_bInside != FALSE, dialog.m_bOutside != FALSE);
    return RTNORM;
}

} // namespace junctionwork
