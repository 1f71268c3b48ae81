// Side slopes of a junction earthwork area.
#include "junctionwork/earthwork/ewkslopes.h"

#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/plane.h"
#include "ge/planpoint.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// A corner this near the slope line (in plan) lies on it.
constexpr double kOnSlopeLine = 0.01;
// A hachure every so far along the pair.
constexpr double kHachureStep = 5;
// Both limits are themselves allowed, as OnOK refuses only values below 0.1 or above 3.0.
constexpr double kLeastRatio = 0.1, kMostRatio = 3.0;
// Long enough for a finite line to serve as a ray across the drawing.
constexpr double kRayLength = 1e6;

// A quarter turn to the left in plan: (1, 0) becomes (0, 1). The length is kept when z is 0.
AcGeVector3d Perp(const AcGeVector3d& t) {
    return AcGeVector3d(-t.y, t.x, 0);
}

// Falls back to the X axis when there is no derivative or it has no plan part. The result thus has
// length 1 in any case, and offsets built from it through Perp keep their scale.
AcGeVector3d UnitTangent(const AcDbCurve* curve, const AcGePoint3d& at) {
    AcGeVector3d t;
    if (curve->getFirstDeriv(at, t) != Acad::eOk || t.isZeroLength()) return AcGeVector3d::kXAxis;
    t.z = 0;
    return t.isZeroLength() ? AcGeVector3d::kXAxis : t.normal();
}

// The point must lie on the curve, or the parameter stays 0. Callers pass points that came from
// getClosestPointTo.
double ParamOf(const AcDbCurve* curve, const AcGePoint3d& p) {
    double param = 0;
    curve->getParamAtPoint(p, param);
    return param;
}

// Distance along the curve at its end parameter, which is the whole length.
double LengthOf(const AcDbCurve* curve) {
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
}

// Takes over the entity, deleting it if it can't be appended. No area mark is written, which keeps
// these drawings out of CollectSlopeLines and is why EraseEwkSlopeDrawing looks for them by
// extents.
void SlopeEntity(AcDbEntity* e) {
    e->setLayer(kEwkSlopeLayer);
    e->setColorIndex(256);
    AcDbObjectId id;
    if (KV::Append(e, id) != Acad::eOk) delete e;
    else e->close();
}

// Left open on purpose of the last argument: the side from the last point back to the first runs
// along the slope line, which is already in the drawing.
void Outline(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& p : points)
        vertices.append(p);
    SlopeEntity(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, false));
}

void Hachure(const AcGePoint3d& from, const AcGeVector3d& vector) {
    SlopeEntity(new AcDbLine(from, from + vector));
}

} // namespace

// Height is natural minus design, so a positive one is cut. The width keeps the height's sign:
// height 2 at cut ratio 1.5 gives 3, and height -2 at fill ratio 1 gives -2. DrawSlopeLine relies
// on that sign.
double SlopeWidth(double height, double cutRatio, double fillRatio) {
    return height > 0 ? height * cutRatio : height * fillRatio;
}

void CollectSlopeCorners(const AcDbCurve* slope, const CString& app, std::vector<Pt_BG>& corners) {
    corners.clear();
    AcDbExtents box;
    if (slope->getGeomExtents(box) != Acad::eOk) return;
    // A slope line parallel to an axis has a box without thickness. The margin lets the selection
    // reach corners that lie slightly beside it.
    const AcGeVector3d margin(kOnSlopeLine, kOnSlopeLine, 0);
    resbuf* filter = acutBuildList(8, kEwkCornerLayer, RTDXF0, L"POINT", 0);
    ArxDbgSelSet set;
    AcDbObjectIdArray ids;
    if (set.crossingSelect(box.minPoint() - margin, box.maxPoint() + margin, filter) == ArxDbgSelSet::kSelected)
        set.asArray(ids);
    acutRelRb(filter);
    for (AcDbObjectId id : ids) {
        AcDbPoint* p = nullptr;
        if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = p->position();
        double natural = 0, design = 0;
        const bool hasNatural = GetEwkValue(p, kNaturalElevApp, natural);
        const bool hasDesign = GetEwkValue(p, kDesignElevApp, design);
        // With no area known, corners of any area are taken.
        const bool ours = app.IsEmpty() || IsInEwkArea(p, app);
        p->close();
        // A corner with neither elevation gives no height and is left out. Where just one is
        // missing, 0 takes its place below.
        if (!ours || (!hasNatural && !hasDesign)) continue;
        AcGePoint3d on;
        slope->getClosestPointTo(at, on);
        if (ge::planDistance(on, at) >= kOnSlopeLine) continue;
        Pt_BG record;
        // The point on the line is stored instead of the corner's own position, because ParamOf
        // and the tangent need a point that lies on the curve.
        record.ptCorner = on;
        record.dZrbg = hasNatural ? natural : 0;
        record.dSjbg = hasDesign ? design : 0;
        corners.push_back(record);
    }
    // DrawSlopeLine treats neighbours in this list as pairs, so the corners must follow the line's
    // own direction.
    std::stable_sort(corners.begin(), corners.end(), [&](const Pt_BG& a, const Pt_BG& b) {
        return ParamOf(slope, a.ptCorner) < ParamOf(slope, b.ptCorner);
    });
}

// Tells on which side of the slope line the outside lies: 1 for left of its direction, -1 for
// right, 0 when it can't be found. A ray goes left from the line's middle; if it misses the
// boundary, left is outside. For the bottom edge of a square drawn towards +X the ray points up
// and hits the top edge, giving -1, so outside is below.
int GetSlopeSide(AcDbObjectId boundaryId, const AcDbCurve* slope) {
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(boundaryId));
    if (boundary == nullptr) return 0;
    AcGePoint3d middle;
    if (slope->getPointAtDist(LengthOf(slope) / 2, middle) != Acad::eOk) return 0;
    const AcGeVector3d p = Perp(UnitTangent(slope, middle));
    // Starts one unit off the line, so that the boundary running along the slope line does not
    // itself count as a hit.
    AcDbLine ray(middle + p, middle + p * kRayLength);
    AcGePoint3dArray hits;
    ray.intersectWith(boundary.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits);
    return hits.isEmpty() ? 1 : -1;
}

void FindSlopeToePoints(const AcDbCurve* slope, const AcDbObjectIdArray& toes, std::vector<Pt_BG>& corners,
                        int side) {
    // Runs backwards, because erasing an entry shifts those behind it.
    for (int k = static_cast<int>(corners.size()) - 1; k >= 0; --k) {
        Pt_BG& record = corners[k];
        // side turns the left-hand normal outwards, so the toe is looked for away from the area.
        const AcGeVector3d way = Perp(UnitTangent(slope, record.ptCorner)) * side;
        AcDbLine ray(record.ptCorner, record.ptCorner + way * kRayLength);
        bool found = false;
        // The first toe line in selection order that the ray meets is used, and of its crossings
        // the one nearest to the corner.
        for (AcDbObjectId toeId : toes) {
            std::unique_ptr<AcDbCurve> toe(CopyOfCurve(toeId));
            if (toe == nullptr) continue;
            AcGePoint3dArray hits;
            ray.intersectWith(toe.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits);
            if (hits.isEmpty()) continue;
            AcGePoint3d nearest = hits[0];
            for (const AcGePoint3d& h : hits)
                if (ge::planDistance(h, record.ptCorner) < ge::planDistance(nearest, record.ptCorner)) nearest = h;
            record.ptToe = nearest;
            found = true;
            break;
        }
        // A corner without a toe is dropped, and its two neighbours then form a pair in
        // DrawSlopeLine.
        if (!found) corners.erase(corners.begin() + k);
    }
}

void GetChordMidDirection(const AcDbCurve* curve, const AcGePoint3d& p1, const AcGePoint3d& p2, bool along,
                          AcGePoint3d& point, AcGeVector3d& direction) {
    // Without along, the point is the middle of the chord and the direction leads from there to
    // the curve. A middle that already lies on the curve has no such direction and gets the Y
    // axis.
    if (!along) {
        point = AcGePoint3d((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0);
        AcGePoint3d on;
        curve->getClosestPointTo(point, on);
        AcGeVector3d d = on - point;
        d.z = 0;
        direction = d.isZeroLength() ? AcGeVector3d::kYAxis : d.normal();
        return;
    }
    // With along, the middle is taken by length on the curve itself: points at 10 and 30 give the
    // one at 20. The direction is the left-hand normal there, whatever side the slope is on.
    double d1 = 0, d2 = 0;
    AcGePoint3d on1, on2;
    curve->getClosestPointTo(p1, on1);
    curve->getClosestPointTo(p2, on2);
    curve->getDistAtPoint(on1, d1);
    curve->getDistAtPoint(on2, d2);
    curve->getPointAtDist((d1 + d2) / 2, point);
    direction = Perp(UnitTangent(curve, point));
}

bool DrawSlopeLine(AcDbObjectId boundary, AcDbObjectId slopeId, double cutRatio, double fillRatio,
                   const AcDbObjectIdArray* toes) {
    // Without toes the widths come from heights and ratios; with toes they are measured to the toe
    // points and the ratios are not read. Both ways share the outlines, hachures and volumes
    // below. False means the slope was not drawn, and the callers that have just added the slope
    // line erase it then.
    if (toes != nullptr) DebugPrintf(L"\n DrawPdLine_OneByPJX() -- start");
    std::unique_ptr<AcDbCurve> slope(CopyOfCurve(slopeId));
    if (slope == nullptr) return false;
    CString app;
    {
        AcDbEntity* s = nullptr;
        if (acdbOpenObject(s, slopeId, AcDb::kForRead) == Acad::eOk) {
            GetEwkAreaApp(s, app);
            s->close();
        }
        AcDbEntity* b = nullptr;
        // A slope line without a mark of its own falls back to the boundary's application.
        if (app.IsEmpty() && acdbOpenObject(b, boundary, AcDb::kForRead) == Acad::eOk) {
            GetEwkAreaApp(b, app);
            b->close();
        }
    }
    const int side = GetSlopeSide(boundary, slope.get());
    if (side == 0) return false;
    std::vector<Pt_BG> corners;
    CollectSlopeCorners(slope.get(), app, corners);
    if (corners.empty()) {
        acutPrintf(L"\n找不到土方角点,不能进行边坡土方计算!!!");
        return false;
    }
    if (toes != nullptr) {
        DebugPrintf(L"\n　过滤前的角点个数　＝　%d", static_cast<int>(corners.size()));
        FindSlopeToePoints(slope.get(), *toes, corners, side);
        DebugPrintf(L"\n　过滤后的角点个数　＝　%d", static_cast<int>(corners.size()));
    }
    MakeJunctionLayer(kEwkSlopeLayer, false);
    double cut = 0, fill = 0;
    const int count = static_cast<int>(corners.size());
    acedSetStatusBarProgressMeter(L"正在生成", 0, std::max(0, count - 1));
    // A single corner makes no pair: nothing is drawn and both volumes are stored as 0.
    for (int k = 0; k + 1 < count; ++k) {
        acedSetStatusBarProgressMeterPos(k);
        const Pt_BG& rI = corners[k];
        const Pt_BG& rJ = corners[k + 1];
        const AcGePoint3d I = rI.ptCorner, J = rJ.ptCorner;
        // Positive heights are cut and negative ones fill.
        const double hI = rI.dZrbg - rI.dSjbg, hJ = rJ.dZrbg - rJ.dSjbg;
        AcGeVector3d dI, dJ;
        double wI = 0, wJ = 0;
        if (toes == nullptr) {
            dI = Perp(UnitTangent(slope.get(), I)) * side;
            dJ = Perp(UnitTangent(slope.get(), J)) * side;
            wI = SlopeWidth(hI, cutRatio, fillRatio);
            wJ = SlopeWidth(hJ, cutRatio, fillRatio);
        } else {
            const AcGeVector3d toI = rI.ptToe - I, toJ = rJ.ptToe - J;
            dI = toI.isZeroLength() ? AcGeVector3d::kYAxis : toI.normal();
            dJ = toJ.isZeroLength() ? AcGeVector3d::kYAxis : toJ.normal();
            // A measured distance has no sign, so the height's sign is put back to match what
            // SlopeWidth returns.
            wI = ge::planDistance(I, rI.ptToe) * (hI < 0 ? -1 : 1);
            wJ = ge::planDistance(J, rJ.ptToe) * (hJ < 0 ? -1 : 1);
        }
        const double length = ge::planDistance(I, J);
        // Whole hachure steps in the pair, which choose between one hachure and three: 12 long
        // gives 2 and one hachure, 15 gives 3 and three.
        const int nd = static_cast<int>(length / kHachureStep);
        // The direction already points outwards, so the sign of the width must not turn it round.
        const AcGePoint3d tI = I + dI * std::fabs(wI), tJ = J + dJ * std::fabs(wJ);
        if (hI * hJ < 0) {
            // Cut turns into fill between them: at the zero line's crossing
            // of the slope line, or, when the outer segment misses it, at the
            // zero point between the two corners.
            if (toes != nullptr) DebugPrintf(L"\n一个需要挖方一个需要填方");
            // Signed offsets put one end outside the slope line and the other inside, so the
            // segment between them crosses it near the zero point. With toes the heights are used,
            // as the measured widths need not be in proportion to them.
            const double aI = toes == nullptr ? wI : hI, aJ = toes == nullptr ? wJ : hJ;
            AcDbLine across(I + dI * aI, J + dJ * aJ);
            AcGePoint3dArray hits;
            across.intersectWith(slope.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits);
            // The fallback divides the chord by the heights: 1 and -3 over a length of 8 put the
            // point 8 * 1 / 4 = 2 from I.
            const AcGePoint3d Z =
                hits.isEmpty() ? I + (J - I) * (std::fabs(hI) / (std::fabs(hI) + std::fabs(hJ))) : hits[0];
            Outline({I, tI, Z, tJ, J});
            const double partI = std::fabs(wI * hI) * ge::planDistance(Z, I) / 4;
            const double partJ = std::fabs(wJ * hJ) * ge::planDistance(Z, J) / 4;
            if (hI > 0) {
                cut += partI;
                fill += partJ;
            } else {
                fill += partI;
                cut += partJ;
            }
            continue;
        }
        Outline({I, tI, tJ, J});
        // A pair with one height 0 goes by the other's sign.
        const bool cutPair = hI > 0 || hJ > 0;
        if (cutPair) {
            DebugPrintf(L"\n 两个都需要挖方");
            // Mean of the two triangular end areas times the length. Height 2 and width 3 at both
            // ends over 10 give 10 / 4 * (6 + 6) = 30, the same as an area of 3 over 10.
            cut += length / 4 * (hJ * wJ + hI * wI);
            AcGePoint3d m0;
            AcGeVector3d u0;
            // In cut the hachures start on the outer edge and run in towards the slope line. The
            // mean width is (wI + wJ) / 2, so a short pair gets one of half that width, and a
            // longer one gets a full one between two halves.
            GetChordMidDirection(slope.get(), tJ, tI, false, m0, u0);
            if (nd <= 2) {
                Hachure(m0, u0 * ((wI + wJ) / 4));
            } else {
                DebugPrintf(L"\n222");
                Hachure(m0, u0 * ((wI + wJ) / 2));
                AcGePoint3d m1, m2;
                AcGeVector3d u1, u2;
                // m0 splits the outer edge, and the middles of its two halves carry the shorter
                // hachures.
                GetChordMidDirection(slope.get(), m0, tI, false, m1, u1);
                GetChordMidDirection(slope.get(), tJ, m0, false, m2, u2);
                Hachure(m1, u1 * ((wI + wJ) / 4));
                Hachure(m2, u2 * ((wI + wJ) / 4));
            }
        } else {
            DebugPrintf(L"\n 两个都需要填方");
            fill += (std::fabs(hJ * wJ) + std::fabs(hI * wI)) * length / 4;
            AcGePoint3d m0;
            AcGeVector3d p0;
            // In fill the hachures start on the slope line and run outwards, so the middle is
            // taken along the curve.
            GetChordMidDirection(slope.get(), J, I, true, m0, p0);
            // Fill widths are negative, so the minus here cancels theirs. With side 1 and widths
            // of -3 the short hachure is -p0 * -1.5, which is 1.5 outwards.
            const AcGeVector3d e0 = p0 * -side;
            if (nd <= 2) {
                Hachure(m0, e0 * ((wI + wJ) / 4));
            } else {
                DebugPrintf(L"\n222");
                Hachure(m0, e0 * ((wI + wJ) / 2));
                AcGePoint3d m1, m2;
                AcGeVector3d p1, p2;
                GetChordMidDirection(slope.get(), m0, I, true, m1, p1);
                GetChordMidDirection(slope.get(), m0, J, true, m2, p2);
                Hachure(m1, p1 * (-side * (wI + wJ) / 4));
                Hachure(m2, p2 * (-side * (wI + wJ) / 4));
            }
        }
        if (toes != nullptr) KV::FlushAcadGraphicsQueue();
    }
    acedRestoreStatusBar();
    // The slope line keeps its area's application beside its volumes, so
    // that the area's table and a later run find it once.
    AcDbEntity* s = nullptr;
    // The slope is already drawn by now, so the result stays true and the caller keeps the slope
    // line.
    if (acdbOpenObject(s, slopeId, AcDb::kForWrite) != Acad::eOk) return true;
    resbuf* all = s->xData(nullptr);
    for (resbuf* rb = all; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring != nullptr && CString(rb->resval.rstring) != app) {
            // A list with nothing but the 1001 item removes that application's data from the
            // entity. The walk goes over the list fetched before, which these changes don't touch.
            resbuf* clear = acutBuildList(1001, rb->resval.rstring, 0);
            s->setXData(clear);
            acutRelRb(clear);
        }
    acutRelRb(all);
    // Cut and fill have an application of their own, so the second setXData does not replace the
    // first. Both names must be registered before they are written.
    acdbRegApp(kEwkSlopeCutApp);
    acdbRegApp(kEwkSlopeFillApp);
    resbuf* cutData = acutBuildList(1001, kEwkSlopeCutApp, 1040, cut, 0);
    s->setXData(cutData);
    acutRelRb(cutData);
    resbuf* fillData = acutBuildList(1001, kEwkSlopeFillApp, 1040, fill, 0);
    s->setXData(fillData);
    acutRelRb(fillData);
    s->close();
    return true;
}

// ---- picking the slope line ---------------------------------------------------

AcDbCurve* PickBoundaryPiece(AcDbObjectId boundaryId) {
    // Returns a curve that is not in the drawing and belongs to the caller. Null means the user
    // left or the boundary could not be cut into two pieces.
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(boundaryId));
    if (AcDbPolyline::cast(boundary.get()) == nullptr) return nullptr;
    AcGePoint3d ends[2];
    const wchar_t* prompts[] = {L"\n 回车退出 / 请选择边界起点：", L"\n 回车退出 / 请选择边界终点："};
    for (int k = 0; k < 2; ++k) {
        ads_point p;
        for (;;) {
            const int status = acedGetPoint(nullptr, prompts[k], p);
            // Enter and cancel leave at either prompt; any other failed input asks again.
            if (status == RTNONE || status == RTCAN) return nullptr;
            if (status == RTNORM) break;
        }
        // The picked point is moved onto the boundary, since the curve can only be split at points
        // that lie on it.
        boundary->getClosestPointTo(AcGePoint3d(p[0], p[1], p[2]), ends[k]);
    }
    AcGePoint3dArray cuts;
    cuts.append(ends[0]);
    cuts.append(ends[1]);
    // The user may pick the ends in any order, but getSplitCurves wants the points in the order of
    // the curve's parameter.
    std::stable_sort(cuts.begin(), cuts.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return ParamOf(boundary.get(), a) < ParamOf(boundary.get(), b);
    });
    AcDbVoidPtrArray pieces;
    boundary->getSplitCurves(cuts, pieces);
    DebugPrintf(L"\n -------------- = %d", pieces.length());
    AcDbCurve* chosen = nullptr;
    // Exactly two pieces are accepted and the shorter one is meant: lengths 30 and 90 give the one
    // of 30.
    if (pieces.length() == 2) {
        auto* a = static_cast<AcDbCurve*>(pieces[0]);
        auto* b = static_cast<AcDbCurve*>(pieces[1]);
        chosen = LengthOf(a) < LengthOf(b) ? a : b;
        // Cloned so that the loop below can delete all pieces alike.
        chosen = AcDbCurve::cast(chosen->clone());
    }
    for (void* piece : pieces)
        delete static_cast<AcDbCurve*>(piece);
    return chosen;
}

// Takes over the curve in every case: it is deleted on failure and closed on success, so the
// caller must go on with the id and not the pointer.
AcDbObjectId AppendSlopeLine(AcDbCurve* curve, const CString& app) {
    MakeJunctionLayer(kEwkSlopeLayer, false);
    curve->setLayer(kEwkSlopeLayer);
    curve->setColorIndex(80);
    // This mark is what lets CollectSlopeLines find the line on a later run and
    // CollectSlopeCorners keep to its area's corners.
    if (!app.IsEmpty()) {
        acdbRegApp(app);
        resbuf* data = acutBuildList(1001, static_cast<const wchar_t*>(app), 1000, L"@", 0);
        curve->setXData(data);
        acutRelRb(data);
    }
    AcDbObjectId id;
    if (KV::Append(curve, id) != Acad::eOk) {
        delete curve;
        return AcDbObjectId::kNull;
    }
    curve->close();
    return id;
}

bool SelectSlopeToeLine(AcDbObjectId boundary) {
    CString app;
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) == Acad::eOk) {
        GetEwkAreaApp(b, app);
        b->close();
    }
    AcDbCurve* piece = PickBoundaryPiece(boundary);
    // Leaving the prompts is no failure, so the result is true.
    if (piece == nullptr) return true;
    const AcDbObjectId slope = AppendSlopeLine(piece, app);
    if (slope.isNull()) return false;
    resbuf* filter = acutBuildList(RTDXF0, L"line,*polyline,arc,SPLINE", 0);
    ArxDbgSelSet set;
    const bool chosen = set.userSelect(L"\n选择坡脚线:", nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (!chosen) {
        acutPrintf(L"\n没有选择坡脚线!!!");
        return false;
    }
    AcDbObjectIdArray toes;
    set.asArray(toes);
    // The two ratios are fillers that aren't read when toes are given. A slope line that came to
    // nothing is erased, so a later run doesn't collect it.
    if (!DrawSlopeLine(boundary, slope, 1, 1, &toes)) KV::Erase(slope);
    return true;
}

// ---- the ratio dialog ------------------------------------------------------------

namespace {

platform::ResourceTable BpJsTemplate() {
    platform::DialogTemplate d{.id = CBpJsDlg::IDD,
                               .caption = L"交叉口边坡土方计算",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 133, 69},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    // 0xFFFF is the usual id for controls that the code doesn't address.
    d.controls.push_back({0xFFFF, L"Button", L"边坡参数", kChild | BS_GROUPBOX, {2, 1, 127, 42}});
    d.controls.push_back({0xFFFF, L"Static", L"挖方边坡坡度 1:", kChild, {13, 13, 61, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"填方边坡坡度 1:", kChild, {13, 27, 61, 8}});
    d.controls.push_back({CBpJsDlg::IDC_CUT, L"Edit", L"", kEdit, {77, 8, 40, 14}});
    d.controls.push_back({CBpJsDlg::IDC_FILL, L"Edit", L"", kEdit, {77, 24, 40, 14}});
    d.controls.push_back({IDOK, L"Button", L"计算", kButton | BS_DEFPUSHBUTTON, {8, 48, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {74, 48, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built once at namespace scope; the dialog's constructor takes the module from it to find its
// template.
const platform::ResourceRegistration kBpJsResources(BpJsTemplate());

} // namespace

CBpJsDlg::CBpJsDlg(AcDbObjectId boundary, CWnd* parent)
    : CAcUiDialog(IDD, parent, kBpJsResources.Module()), m_boundary(boundary) {}

// Serves both directions: it fills the boxes when the dialog opens and reads them back on
// UpdateData(TRUE), which fails if the text is not a number.
void CBpJsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CUT, m_dCut);
    DDX_Text(dx, IDC_FILL, m_dFill);
}

BOOL CBpJsDlg::OnInitDialog() {
    AcDbEntity* b = nullptr;
    bool found = false;
    if (acdbOpenObject(b, m_boundary, AcDb::kForRead) == Acad::eOk) {
        // m_strApp is kept for marking slope lines after the dialog has closed.
        found = GetEwkAreaApp(b, m_strApp);
        b->close();
    }
    if (!found) {
        // Without an area there is nothing to slope: the dialog ends.
        ::MessageBox(GetSafeHwnd(), L"对话框初始化失败!!!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        // DoModal then returns IDCANCEL, and ShowSlopeRatioDialog stops there.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CAcUiDialog::OnInitDialog();
}

// A refused value leaves the dialog open for correction. The cut ratio is checked first, so one
// message appears at a time.
void CBpJsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    DebugPrintf(L"\nwf = %f tf = %f", m_dCut, m_dFill);
    const wchar_t* refusal = nullptr;
    if (m_dCut < kLeastRatio || m_dCut > kMostRatio) refusal = L"挖方边坡不合适(0.1～3.0)";
    else if (m_dFill < kLeastRatio || m_dFill > kMostRatio) refusal = L"填方边坡不合适(0.1～3.0)";
    if (refusal != nullptr) {
        ::MessageBox(GetSafeHwnd(), refusal, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAcUiDialog::OnOK();
}

// ---- the fixed-ratio and toe-line runs -----------------------------------------

bool CBpJsDlg::CollectSlopeLines() {
    // Lines marked by an earlier run are used again, which keeps repeated runs from adding a
    // second set. Without them the line pieces are taken from the junction, and without a junction
    // there is nothing to draw.
    m_slopeLines.setLogicalLength(0);
    GetEwkAreaEntities(m_boundary, kEwkSlopeLayer, L"*LINE,ARC", m_slopeLines);
    if (!m_slopeLines.isEmpty()) return true;
    const AcDbObjectId junction = GetEwkJunction(m_boundary);
    if (junction.isNull()) return false;
    CCrosswayEntitySet set(junction);
    if (set.Load(junction, AcGePoint3dArray()) != Acad::eOk) return false;
    AcArray<void*> pieces;
    set.GetSubareaBoundaryPieces(pieces);
    for (void* item : pieces) {
        auto* piece = static_cast<AcDbCurve*>(item);
        // Ownership of the piece passes to AppendSlopeLine, so it isn't deleted here. One that
        // can't be appended is left out.
        const AcDbObjectId id = AppendSlopeLine(piece, m_strApp);
        if (id.isValid()) m_slopeLines.append(id);
    }
    return true;
}

void CBpJsDlg::DrawAllSlopes() {
    for (AcDbObjectId slope : m_slopeLines)
        DrawPdLine_OneByRatio(slope);
}

// Null for the toes selects the widths by ratio.
bool CBpJsDlg::DrawPdLine_OneByRatio(AcDbObjectId slope) {
    return DrawSlopeLine(m_boundary, slope, m_dCut, m_dFill, nullptr);
}

void ShowSlopeRatioDialog(AcDbObjectId boundary) {
    AcApDocument* document = acDocManager->curDocument();
    acDocManager->lockDocument(document);
    // Outlives its window, because the ratios and the area's application are read from it below.
    // The document is locked only while the dialog is up.
    CBpJsDlg dialog(boundary);
    const bool accepted = dialog.DoModal() == IDOK;
    acDocManager->unlockDocument(document);
    if (!accepted) return;
    // Applies to the next prompt only, so it has to stand directly before it. The 0 lets Enter
    // through, which comes back as RTNONE and means all.
    acedInitGet(0, L"All Hand");
    wchar_t keyword[32] = {0};
    const int answer =
        acedGetKword(L"\n手工生成 H / <全部生成>:", keyword, sizeof(keyword) / sizeof(keyword[0]));
    if (answer == RTNONE || (answer == RTNORM && CString(keyword).CompareNoCase(L"All") == 0)) {
        // The earlier outlines and hachures go before the lines are collected, so the new drawing
        // does not lie over the old one.
        EraseEwkSlopeDrawing(boundary);
        if (dialog.CollectSlopeLines()) dialog.DrawAllSlopes();
    } else if (answer == RTNORM && CString(keyword).CompareNoCase(L"Hand") == 0) {
        AcDbCurve* piece = PickBoundaryPiece(boundary);
        if (piece == nullptr) return;
        const AcDbObjectId slope = AppendSlopeLine(piece, dialog.m_strApp);
        // A hand-picked line on which no slope could be drawn is removed again. Lines from
        // CollectSlopeLines are kept in that case.
        if (slope.isValid() && !dialog.DrawPdLine_OneByRatio(slope)) KV::Erase(slope);
    }
}

int SlopeCalcFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectId boundary;
    if (!SelectEarthworkBoundary(boundary)) {
        acedRetNil();
        return RTNORM;
    }
    // Declared out here so that it lasts until the function returns and covers all the picking and
    // drawing.
    std::unique_ptr<CadView::CCadView> view;
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) == Acad::eOk) {
        AcDbExtents extents;
        const bool sized = b->getGeomExtents(extents) == Acad::eOk;
        b->close();
        if (sized) view = std::make_unique<CadView::CCadView>(extents, 0, 1);
    }
    MakeJunctionLayer(kEwkSlopeLayer, false);
    acedInitGet(0, L"Select");
    wchar_t keyword[32] = {0};
    const int answer =
        acedGetKword(L"\n选坡脚线 S / <固定坡度>:", keyword, sizeof(keyword) / sizeof(keyword[0]));
    // Enter takes the fixed ratios and Select the toe lines; any other answer returns nil to LISP.
    // T means that one of the two was started, whatever came of it.
    if (answer == RTNONE) {
        ShowSlopeRatioDialog(boundary);
    } else if (answer == RTNORM && CString(keyword).CompareNoCase(L"Select") == 0) {
        SelectSlopeToeLine(boundary);
    } else {
        acedRetNil();
        return RTNORM;
    }
    acedRetT();
    return RTNORM;
}

} // namespace junctionwork
