// Plan sheets in paper space (sheetlayouts.h).
#include "planworks/sheets/sheetlayouts.h"
#include "planworks/boards/planhost.h"
#include "planworks/layouts/planlayouts.h"
#include "planworks/sheets/sheetcut.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"

#include "base/guid.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"

#include <cmath>
#include <memory>

namespace planworks {
namespace {

// Draws a road's stake segments as plan sheets in paper space, either stacked in one layout or
// with one layout per segment. Both runs prepare the layers and the border, then call MakeSheet
// per segment, which draws the frame and north arrow and has MakeViewport show the model through a
// viewport clipped to the band from GetClipBoundary. The segments, road stake, widths, scale and
// broken chain are read from members and must be set before a run starts. The current layer is
// saved at the start and put back at the end.
constexpr const wchar_t* kLayoutSingleName = L"平面裁图";
constexpr const wchar_t* kLayoutViewportLayer = L"PP-COM";
constexpr const wchar_t* kLayoutFrameLayer = L"PP-PM-TK";
constexpr double kLayoutJoinTol = 0.01;
constexpr int kLayoutFitParts = 10;
// Sheets stacked upwards in one column before the next column starts to the right.
constexpr int kLayoutColumn = 6;
constexpr double kLayoutGap = 30;
// Distance of the north arrow from the upper right corner of the drawing area, before scaling by
// m_nScale / 1000.
constexpr double kLayoutArrowX = 80;
constexpr double kLayoutArrowY = 25;

double LayoutPrec() {
    return DL::GetDoublePrec(-1);
}

// The array owns its objects but holds them as void pointers; the cast is needed so that the
// virtual destructor runs. The array is emptied afterwards so that no dead pointer stays behind.
void LayoutDeleteAll(AcArray<void*>& curves) {
    for (void* p : curves)
        delete static_cast<AcDbObject*>(p);
    curves.setLogicalLength(0);
}

// The road name of the first piece that has one.
CString LayoutRoadName(const AcDbObjectIdArray& pieces, bool firstOnly) {
    for (const AcDbObjectId& id : pieces) {
        CString name;
        if (DL::GetRoadName(id, name) && !name.IsEmpty()) return name;
        // With firstOnly the search stops after the first piece, named or not. CutToLayouts asks
        // for this, while CutToSingleLayout goes on through the pieces until one has a name.
        if (firstOnly) break;
    }
    return CString();
}

} // namespace

bool CCutLayout::HasPoint(const AcGePoint3d& point, const AcGePoint3dArray& points) {
    for (int i = 0; i < points.length(); ++i)
        if (point.distanceTo(points[i]) < road::kSamePoint) return true;
    return false;
}

// Keeps the first of several equal points and the order of the rest. Repeats need not be
// neighbours: A, B, A becomes A, B, so a closed ring loses its closing point here and has to be
// closed afterwards.
void CCutLayout::RemoveDuplicatePoints(AcGePoint3dArray& points) {
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i)
        if (!HasPoint(points[i], kept)) kept.append(points[i]);
    points = kept;
}

// Builds the closed band around the road between two stakes. The pieces in range are joined into
// one path, points along it are moved sideways to both edges, and the left edge followed by the
// reversed right edge forms the ring. On false the caller must not use the band.
bool CCutLayout::GetClipBoundary(const AcDbObjectIdArray& pieces, AcGePoint3dArray& band, double left, double right,
                                 double start, double end) const {
    band.setLogicalLength(0);
    const double prec = LayoutPrec();
    AcArray<void*> clones;
    for (const AcDbObjectId& id : pieces) {
        double zs = 0, ze = 0;
        // Pieces wholly outside the range are left out; one that just touches it within the
        // precision stays.
        if (!CRoadStake::GetEntZh(id, zs, ze, false) || zs > end + prec || ze < start - prec) continue;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        // Works on copies, so the piece can be closed at once and the joining does not touch the
        // drawing's own entities.
        AcRxObject* copy = e->clone();
        e->close();
        if (AcDbCurve::cast(copy) != nullptr)
            clones.append(copy);
        else
            delete copy;
    }
    std::unique_ptr<AcDbCurve> path(CurvePub::CurvesComposite(clones, false, kLayoutJoinTol));
    // If joining gives no path, the copies are still this method's to delete.
    if (!path) {
        LayoutDeleteAll(clones);
        return false;
    }
    AcGePoint3dArray points;
    if (CurvePub::GetCurveFitPoints(path.get(), points, kLayoutFitParts) != Acad::eOk || points.isEmpty()) return false;
    CRoadStake road;
    if (!road.Set(pieces, false)) return false;
    // The fit points need not fall on the cut stakes. Without these two points the band would stop
    // at the last fit point inside the range.
    for (const double stake : {start, end}) {
        AcGePoint3d at;
        AcDbObjectId piece;
        if (road.Zh_GetPt(stake, at, piece)) points.append(at);
    }
    // The two cut points were appended at the end, so the points must be sorted along the path
    // before the edges are built. A cut point may coincide with a fit point, hence the removal of
    // repeats.
    CurvePub::SortCurvePoints(path.get(), points);
    RemoveDuplicatePoints(points);
    AcGePoint3dArray lefts, rights;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& k = points[i];
        double z = 0;
        // Pieces were joined at full length, so points beyond the cut are dropped here: with a
        // piece from 0 to 1000 and a cut from 200 to 400, a point at 250 stays and one at 600
        // goes.
        if (!road.Pt_GetZh(k, z) || z < start - prec || z > end + prec) continue;
        double param = 0;
        AcGeVector3d t;
        AcGePoint3d on;
        // The parameter lookup needs a point on the curve, so the point is projected first. A zero
        // derivative has no direction to normalise, and such a point is skipped.
        if (path->getClosestPointTo(k, on) != Acad::eOk || path->getParamAtPoint(on, param) != Acad::eOk ||
            path->getFirstDeriv(param, t) != Acad::eOk || t.isZeroLength())
            continue;
        t.normalize();
        const AcGeVector3d n = t.perpVector();
        // Both edges start from the same axis point: with left 20 and right 15 they lie 35 apart.
        AcGePoint3d l = k + n * left, r = k - n * right;
        // Only points at the whole road's first or last stake are pushed outwards, along the
        // road's direction. Inner cuts match neither stake and stay where they are. A start at x =
        // 100 heading along x with a first length of 10 moves to 90.
        if (std::fabs(z - m_dStartStake) < prec) {
            l -= t * m_dPreLength;
            r -= t * m_dPreLength;
        } else if (std::fabs(z - m_dEndStake) < prec) {
            l += t * m_dLastLength;
            r += t * m_dLastLength;
        }
        lefts.append(l);
        rights.append(r);
    }
    // On the inside of a tight bend the shifted points can meet or cross, so both edges are
    // treated separately before they are joined.
    for (AcGePoint3dArray* side : {&lefts, &rights}) {
        RemoveDuplicatePoints(*side);
        CRoadStake::ProcSelfIntersect(*side);
    }
    if (lefts.isEmpty() || rights.isEmpty()) {
        DebugPrintf(L"\nUnexpect Empty!");
        return false;
    }
    band = lefts;
    // The right edge runs backwards so that the ring does not cross itself: l1, l2, r2, r1, then
    // l1 again.
    for (int i = rights.length() - 1; i >= 0; --i)
        band.append(rights[i]);
    band.append(lefts[0]);
    CRoadStake::ProcSelfIntersect(band);
    return true;
}

// Works out the band in model space, turns it level, sizes the viewport from it, then moves the
// same outline onto the paper as the clip. If the band fails, the frame already drawn by MakeSheet
// remains without a viewport.
void CCutLayout::MakeViewport(CBorderManager& border, const StakeSeg& seg, double angle, const AcGePoint3d& base) {
    AcGePoint3dArray band;
    if (!GetClipBoundary(m_RoadStake.m_arrAxisId, band, m_dLeftWidth, m_dRightWidth, seg.start, seg.end) ||
        band.length() < 3) {
        DebugPrintf(L"\n裁图边界计算失败! [%f - %f]", seg.start, seg.end);
        return;
    }
    auto clip = std::make_unique<AcDbPolyline>();
    // The repeated last point is dropped because the polyline is closed by its flag further down.
    const AcGePoint3dArray open = SheetOpenPolygon(band);
    for (int i = 0; i < open.length(); ++i)
        clip->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(open[i].x, open[i].y), 0, -1, -1);
    AcDbExtents model;
    clip->getGeomExtents(model);
    const AcGePoint3d c((model.minPoint().x + model.maxPoint().x) / 2, (model.minPoint().y + model.maxPoint().y) / 2,
                        0);
    // Turned about c, the point the viewport looks at, so that view and clip turn alike. A band
    // 200 long and 40 wide running north then measures 200 by 40 instead of 40 by 200.
    clip->transformBy(AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis, c));
    // The band as the sheet shows it: turned, so a road running north sees
    // all of it.
    AcDbExtents turned;
    clip->getGeomExtents(turned);
    const double width = std::fabs(turned.maxPoint().x - turned.minPoint().x);
    const double height = std::fabs(turned.maxPoint().y - turned.minPoint().y);
    const AcGePoint3d centre = border.GetCenterPt(base);
    auto* viewport = new AcDbViewport();
    // One model unit equals one paper unit, which is why the clip outline can be moved onto the
    // paper without scaling.
    viewport->setCustomScale(1.0);
    viewport->setCenterPoint(centre);
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setTwistAngle(-angle);
    // The view centre is relative to the target, so the origin places c in the middle of the
    // viewport.
    viewport->setViewTarget(c);
    viewport->setViewCenter(AcGePoint2d::kOrigin);
    viewport->setViewHeight(height);
    viewport->setLayer(kLayoutViewportLayer);
    AcDbObjectId viewportId;
    if (Tarvel::addToCurrentSpaceAndClose(viewport, viewportId) != Acad::eOk) {
        // The object is still ours when adding fails; once added, it belongs to the drawing.
        delete viewport;
        return;
    }
    clip->transformBy(AcGeMatrix3d::translation(centre - c));
    clip->setLayer(kLayoutViewportLayer);
    clip->setClosed(true);
    AcDbObjectId clipId;
    // Ownership is released before adding, otherwise the smart pointer would delete an entity the
    // drawing holds. If adding fails, the outline is deleted by hand and the viewport stays
    // rectangular.
    AcDbPolyline* raw = clip.release();
    if (Tarvel::addToCurrentSpaceAndClose(raw, clipId) != Acad::eOk) {
        delete raw;
        clipId = AcDbObjectId::kNull;
    }
    // The clip can be attached only by its id, which exists once the outline is in the drawing, so
    // the viewport is opened a second time.
    AcDbObjectPointer<AcDbViewport> open2(viewportId, AcDb::kForWrite);
    if (open2.openStatus() != Acad::eOk) return;
    open2->setOn();
    if (!clipId.isNull()) {
        open2->setNonRectClipEntityId(clipId);
        open2->setNonRectClipOn(true);
    }
    open2->setLocked(true);
}

void CCutLayout::MakeSheet(CBorderManager& border, const StakeSeg& seg, int k, const AcGePoint3d& base,
                           const CString& roadName, const CString& arrow) {
    AcGePoint3d from, to;
    AcDbObjectId piece;
    m_RoadStake.Zh_GetPt(seg.start, from, piece);
    m_RoadStake.Zh_GetPt(seg.end, to, piece);
    // The sheet follows the straight line between the segment's ends, not the road's direction at
    // either end, so a curved road lies with its chord level. From (0,0) to (100,100) the angle is
    // 45 degrees.
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    DrawSheetFrame(border, base, seg, k, static_cast<int>(m_Segments.size()), m_strStakeCode, roadName, m_BrokenChain);
    // The north arrow placed and sized with the frame.
    InsertSheetNorthArrow(arrow, border.GetDrawArea(base), AcGeVector3d(kLayoutArrowX, kLayoutArrowY, 0),
                          m_nScale / 1000.0, -angle);
    MakeViewport(border, seg, angle, base);
}

bool CCutLayout::CutToSingleLayout() {
    const CmdEchoOff echo;
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    MakePlanLayer(kLayoutViewportLayer, false);
    MakePlanLayer(kLayoutFrameLayer, true);
    // The early returns below come before OSMODE is changed, so the layer is all they have to put
    // back.
    const auto restore = [&] { KV::SetCADVar(L"CLAYER", layer.GetString()); };
    if (!MakeSheetLayout(kLayoutSingleName, CString(), CString())) {
        restore();
        return false;
    }
    ads_point picked = {0, 0, 0};
    const int rc = acedGetPoint(nullptr, L"点取视口左下角点<0,0>:", picked);
    // Enter without a point is accepted and means the origin; other results, such as a cancel, end
    // the run.
    if (rc != RTNORM && rc != RTNONE) {
        restore();
        return false;
    }
    const AcGePoint3d corner = rc == RTNORM ? AcGePoint3d(picked[0], picked[1], picked[2]) : AcGePoint3d::kOrigin;
    const CString arrow = DL::GetZhiBeiZhenPath();
    const CString roadName = LayoutRoadName(m_RoadStake.m_arrAxisId, false);
    const int snap = KV::GetCADIntVar(L"OSMODE");
    // Running object snaps are switched off while the sheets are drawn, since they can pull given
    // points onto nearby geometry. The old value was read just before and is set again after the
    // loop.
    KV::SetCADVar(L"OSMODE", 0);
    CBorderManager border;
    if (border.SetBorderType(static_cast<BorderType>(m_nFrameSize), true, L"")) {
        border.SetTotalPage(static_cast<int>(m_Segments.size()));
        border.SetRoadName(roadName);
        const double f = m_nScale / 1000.0;
        AcGePoint3d base = corner;
        for (size_t i = 0; i < m_Segments.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            MakeSheet(border, m_Segments[i], k, base, roadName, arrow);
            CadView::ozm_zm2pt(border.GetDrawArea(base).maxPoint(), border.GetDrawArea(base).minPoint());
            // Prepares the place of the next sheet; k is the number already drawn. The integer
            // division must stay in its parentheses: for k from 1 to 5 it gives column 0, and k =
            // 6 gives column 1 with y back at the corner, so the seventh sheet starts a new
            // column.
            const double x = corner.x + (border.GetWidth() + kLayoutGap) * (k / kLayoutColumn) * f;
            base = k % kLayoutColumn == 0 ? AcGePoint3d(x, corner.y, 0)
                                          : AcGePoint3d(x, base.y + (border.GetHight() + kLayoutGap) * f, 0);
        }
    }
    acedCommand(RTSTR, L"REGENALL", RTNONE);
    KV::SetCADVar(L"OSMODE", snap);
    restore();
    return true;
}

// Makes one layout per segment, with a transaction around the work on it where a manager exists.
// Pressing Esc stops before the next sheet and returns false; sheets finished earlier remain.
bool CCutLayout::CutToLayouts() {
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    MakePlanLayer(kLayoutViewportLayer, false);
    MakePlanLayer(kLayoutFrameLayer, true);
    const CString arrow = DL::GetZhiBeiZhenPath();
    const CString roadName = LayoutRoadName(m_RoadStake.m_arrAxisId, true);
    CBorderManager border;
    const bool bordered = border.SetBorderType(static_cast<BorderType>(m_nFrameSize), true, L"");
    border.SetTotalPage(static_cast<int>(m_Segments.size()));
    border.SetRoadName(roadName);
    CStringArray names;
    DL::GetLayoutNames(names);
    // Read once before the loop, which then counts on from it: with 3 as the next number the
    // layouts end in 3, 4, 5.
    const int next = NextSheetLayoutNumber(names);
    acedSetStatusBarProgressMeter(L"正在裁图, ESC退出", 0, static_cast<int>(m_Segments.size()));
    AcDbTransactionManager* transactions = acdbTransactionManager;
    bool result = bordered;
    bool open = false; // a transaction of this run is open
    try {
        // If the border type could not be set, no sheet is made, but the clean-up below still
        // runs.
        for (size_t i = 0; bordered && i < m_Segments.size(); ++i) {
            if (acedUsrBrk()) {
                result = false;
                break;
            }
            if (transactions != nullptr) open = transactions->startTransaction() != nullptr;
            acedSetStatusBarProgressMeterPos(static_cast<int>(i));
            CString name;
            name.Format(L"%s%d", kLayoutSingleName, next + static_cast<int>(i));
            if (!MakeSheetLayout(name, m_strPlotDevice, m_strPaper)) {
                result = false;
                break;
            }
            MakeSheet(border, m_Segments[i], m_nStartIndex + static_cast<int>(i), AcGePoint3d::kOrigin, roadName,
                      arrow);
            CadView::ozm_zm2pt(AcGePoint3d::kOrigin, border.GetMaxPt(AcGePoint3d::kOrigin));
            if (open) transactions->endTransaction();
            open = false;
        }
    } catch (...) {
        DebugPrintf(L"\n未知错误！");
        acutPrintf(L"未知错误！");
        result = false;
    }
    // A break or an exception can leave the loop with a transaction still open. Ending it here
    // keeps starts and ends paired, and the flag prevents a second end after a normal pass.
    if (open) transactions->endTransaction();
    acedRestoreStatusBar();
    acedCommand(RTSTR, L"REGENALL", RTNONE);
    KV::SetCADVar(L"CLAYER", layer.GetString());
    return result;
}

} // namespace planworks
