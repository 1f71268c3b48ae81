// The boundary chained curve by curve: each picked curve is joined to the
// open chain at its nearer end, or, where it crosses the chain, both are
// cut back to the pieces the user meant; the chain closes once it encloses
// an area and its ends come near.
#include "junctionwork/boundary/boundary.h"

#include "junctionwork/model/cornermark.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvesplit.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace junctionwork {
namespace {

// An arc whose quarter-angle tangent is this small joins as a straight piece.
constexpr double kFlatArcBulge = 0.01;
// The gap the chain bridges when a curve is joined to it.
constexpr double kChainGap = 4.0;
// The chain closes when it encloses more than this and its ends are nearer
// than the gap.
constexpr double kLeastChainArea = 60.0;

double ArcBulge(const AcDbArc* arc) {
    double theta = arc->endAngle() - arc->startAngle();
    if (theta < 0) theta += 2 * std::numbers::pi;
    return std::tan(theta / 4);
}

void PrependLine(AcDbPolyline* chain, const AcGePoint3d& first, const AcGePoint3d& second, bool both) {
    if (both) chain->addVertexAt(0, ge::to2d(second));
    chain->addVertexAt(0, ge::to2d(first));
}

// The copy of a lightweight polyline without extended data.
AcDbPolyline* BareCopy(const AcDbPolyline* pline) {
    auto* copy = AcDbPolyline::cast(pline->clone());
    if (copy == nullptr) return nullptr;
    if (resbuf* data = copy->xData(nullptr)) {
        for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
            if (rb->restype != 1001) continue;
            resbuf* only = acutBuildList(1001, rb->resval.rstring, 0);
            copy->setXData(only);
            acutRelRb(only);
        }
        acutRelRb(data);
    }
    return copy;
}

bool OnBoundaryLayer(const AcDbEntity* entity) {
    return CString(entity->layer()).CompareNoCase(kBoundaryLayer) == 0;
}

} // namespace

bool AppendCurveToChain(AcDbPolyline* chain, const AcDbCurve* given, double t) {
    if (chain == nullptr || given == nullptr || chain->numVerts() == 0) return false;
    std::unique_ptr<AcDbPolyline> converted;
    const AcDbCurve* curve = given;
    if (auto* old = AcDb2dPolyline::cast(given)) {
        converted.reset(CurvePub::AcDb2dPolylineT0AcDbPolyline(const_cast<AcDb2dPolyline*>(old)));
        curve = converted.get();
    }
    const auto* line = AcDbLine::cast(curve);
    const auto* arc = AcDbArc::cast(curve);
    const auto* pline = AcDbPolyline::cast(curve);
    if (line == nullptr && arc == nullptr && pline == nullptr) {
        acutPrintf(L"\n所选实体不是曲线!!!");
        return false;
    }
    AcGePoint3d cs, ce, hs, he;
    curve->getStartPoint(cs);
    curve->getEndPoint(ce);
    chain->getStartPoint(hs);
    chain->getEndPoint(he);
    const double d[4] = {cs.distanceTo(hs), ce.distanceTo(hs), cs.distanceTo(he), ce.distanceTo(he)};
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[k]) k = i;
    const double bulge = arc != nullptr ? ArcBulge(arc) : 0;
    const bool flat = std::fabs(bulge) <= kFlatArcBulge;
    const unsigned last = chain->numVerts() - 1;
    const unsigned n = pline != nullptr ? pline->numVerts() : 0;
    auto vertexBulge = [&](unsigned i) {
        double b = 0;
        pline->getBulgeAt(i, b);
        return b;
    };
    auto vertex = [&](unsigned i) {
        AcGePoint2d p;
        pline->getPointAt(i, p);
        return p;
    };
    if (k == 0 && d[0] <= t) { // in front, reversed
        if (line != nullptr) {
            PrependLine(chain, ce, cs, d[0] > t / 2);
        } else if (arc != nullptr) {
            chain->addVertexAt(0, ge::to2d(ce), flat ? 0 : -bulge);
        } else {
            for (unsigned i = 1; i < n; ++i)
                chain->addVertexAt(0, vertex(i), -vertexBulge(i - 1));
        }
        return true;
    }
    if (k == 1 && d[1] < t) { // in front, forwards
        if (line != nullptr) {
            PrependLine(chain, cs, ce, d[1] > t / 2);
        } else if (arc != nullptr) {
            chain->addVertexAt(0, ge::to2d(cs), flat ? 0 : bulge);
        } else {
            for (unsigned i = 0; i + 1 < n; ++i)
                chain->addVertexAt(i, vertex(i), vertexBulge(i));
        }
        return true;
    }
    if (k == 2 && d[2] < t) { // at the end, forwards
        if (line != nullptr) {
            chain->setBulgeAt(last, 0);
            chain->addVertexAt(last + 1, ge::to2d(ce));
        } else if (arc != nullptr) {
            if (!flat) chain->setBulgeAt(last, bulge);
            chain->addVertexAt(last + 1, ge::to2d(ce));
        } else {
            chain->setBulgeAt(last, n > 0 ? vertexBulge(0) : 0);
            for (unsigned i = 1; i < n; ++i)
                chain->addVertexAt(chain->numVerts(), vertex(i), vertexBulge(i));
        }
        return true;
    }
    if (k == 3 && d[3] < t) { // at the end, reversed
        if (line != nullptr) {
            chain->setBulgeAt(last, 0);
            chain->addVertexAt(last + 1, ge::to2d(cs));
        } else if (arc != nullptr) {
            if (!flat) chain->setBulgeAt(last, -bulge);
            chain->addVertexAt(last + 1, ge::to2d(cs));
        } else if (n >= 2) {
            chain->setBulgeAt(last, -vertexBulge(n - 2));
            for (unsigned i = n - 1; i-- > 0;)
                chain->addVertexAt(chain->numVerts(), vertex(i), i > 0 ? -vertexBulge(i - 1) : 0);
        }
        return true;
    }
    acutPrintf(L"\n缺口过大!!!");
    return false;
}

bool GetChainClosingCorner(const AcDbPolyline* pline, AcGePoint3d& corner) {
    if (pline == nullptr || pline->numVerts() <= 2) return false;
    AcGePoint3d start, end;
    pline->getStartPoint(start);
    pline->getEndPoint(end);
    if (start.isEqualTo(end)) return false;
    AcDbVoidPtrArray pieces;
    if (pline->explode(pieces) != Acad::eOk || pieces.length() < 2) {
        for (void* piece : pieces)
            delete static_cast<AcDbEntity*>(piece);
        return false;
    }
    auto* first = static_cast<AcDbEntity*>(pieces.first());
    auto* lastPiece = static_cast<AcDbEntity*>(pieces.last());
    AcGePoint3dArray points;
    first->intersectWith(lastPiece, AcDb::kExtendBoth, points);
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);
    bool found = false;
    double best = 0;
    for (const AcGePoint3d& p : points) {
        const double sum = p.distanceTo(start) + p.distanceTo(end);
        if (found && sum >= best) continue;
        found = true;
        best = sum;
        corner = p;
    }
    return found;
}

namespace {

// The chain's first polyline from the picked curve; null with a message
// for an entity that is none of line, arc and polyline.
AcDbPolyline* StartChain(const AcDbCurve* curve) {
    if (const auto* line = AcDbLine::cast(curve)) {
        auto* chain = new AcDbPolyline();
        chain->addVertexAt(0, ge::to2d(line->startPoint()));
        chain->addVertexAt(1, ge::to2d(line->endPoint()));
        return chain;
    }
    if (const auto* arc = AcDbArc::cast(curve)) {
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        auto* chain = new AcDbPolyline();
        const double bulge = ArcBulge(arc);
        chain->addVertexAt(0, ge::to2d(s), bulge);
        chain->addVertexAt(1, ge::to2d(e), bulge);
        return chain;
    }
    if (const auto* pline = AcDbPolyline::cast(curve)) return BareCopy(pline);
    if (const auto* old = AcDb2dPolyline::cast(curve))
        return CurvePub::AcDb2dPolylineT0AcDbPolyline(const_cast<AcDb2dPolyline*>(old));
    acutPrintf(L"\n请选择直线、圆弧、或者PLine线。");
    return nullptr;
}

// The picked curve's piece between the crossings that the user meant, and
// the chain cut back to its piece holding the first pick; the new chain's id
// (null when a piece is missing).
AcDbObjectId CutAndJoin(AcDbObjectId chainId, AcDbPolyline* chain, const AcDbCurve* curve,
                        const AcGePoint3dArray& crossings, const AcGePoint3d& p0, const AcGePoint3d& q) {
    AcGePoint3d keep = q;
    if (crossings.length() == 2) {
        double d0 = 0, d1 = 0;
        curve->getDistAtPoint(crossings[0], d0);
        curve->getDistAtPoint(crossings[1], d1);
        curve->getPointAtDist((d0 + d1) / 2, keep);
    }
    std::unique_ptr<AcDbCurve> chainPiece(CurvePub::FindPointInCurveSeg(chain, crossings, p0));
    std::unique_ptr<AcDbCurve> curvePiece(CurvePub::FindPointInCurveSeg(curve, crossings, keep));
    auto* newChain = AcDbPolyline::cast(chainPiece.get());
    if (newChain == nullptr || curvePiece == nullptr) return AcDbObjectId::kNull;
    chainPiece.release();
    chain->erase();
    chain->close();
    (void)chainId;
    if (!AppendCurveToChain(newChain, curvePiece.get(), kChainGap)) DebugPrintf(L"\n---------------3");
    newChain->setConstantWidth(kBoundaryWidth);
    newChain->setLayer(kBoundaryLayer);
    newChain->setColorIndex(256);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(newChain, id) != Acad::eOk) {
        delete newChain;
        return AcDbObjectId::kNull;
    }
    return id;
}

// Closes the chain when it encloses enough and its ends are near: true.
bool CloseChainIfDone(AcDbObjectId chainId) {
    AcDbPolyline* chain = nullptr;
    if (acdbOpenObject(chain, chainId, AcDb::kForWrite) != Acad::eOk) return false;
    double area = 0;
    chain->getArea(area);
    AcGePoint3d start, end;
    chain->getStartPoint(start);
    chain->getEndPoint(end);
    const bool done = std::fabs(area) > kLeastChainArea && start.distanceTo(end) < kChainGap;
    if (done) {
        AcGePoint3d corner;
        if (GetChainClosingCorner(chain, corner)) {
            chain->setPointAt(0, ge::to2d(corner));
            chain->setPointAt(chain->numVerts() - 1, ge::to2d(corner));
        }
        chain->setClosed(true);
    }
    chain->close();
    return done;
}

} // namespace

bool CreateCrosswayBoundaryByCurves(AcDbObjectId& boundary) {
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n选择构成边界的第一根曲线:", picked, at) != RTNORM) return false;
    AcDbObjectId firstId;
    acdbGetObjectId(firstId, picked);
    AcDbCurve* first = nullptr;
    if (acdbOpenObject(first, firstId, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf(L"\n请选择直线、圆弧、或者PLine线。");
        return false;
    }
    AcGePoint3d p0;
    first->getClosestPointTo(AcGePoint3d(at[0], at[1], at[2]), p0);
    AcDbPolyline* chain = StartChain(first);
    if (chain == nullptr) {
        first->close();
        return false;
    }
    if (OnBoundaryLayer(first)) first->erase();
    first->close();
    chain->setConstantWidth(kBoundaryWidth);
    chain->setLayer(kBoundaryLayer);
    chain->setColorIndex(256);
    AcDbObjectId chainId;
    if (Tarvel::addToModelSpaceAndClose(chain, chainId) != Acad::eOk) {
        delete chain;
        return false;
    }
    KV::FlushAcadGraphicsQueue();

    for (;;) {
        acedInitGet(0, L"E");
        const int rc = acedEntSel(L"\n退出 E / 选择构成边界的曲线:", picked, at);
        if (rc == RTKWORD || rc == RTCAN || rc == RTNONE) return false;
        if (rc != RTNORM) continue;
        AcDbObjectId curveId;
        acdbGetObjectId(curveId, picked);
        if (curveId.isNull() || curveId == chainId) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, curveId, AcDb::kForWrite) != Acad::eOk) continue;
        const bool onLayer = OnBoundaryLayer(curve);
        AcGePoint3d q;
        curve->getClosestPointTo(AcGePoint3d(at[0], at[1], at[2]), q);
        AcDbPolyline* open = nullptr;
        if (acdbOpenObject(open, chainId, AcDb::kForWrite) != Acad::eOk) {
            DebugPrintf(L"\npPLine.openStatus() != Acad::eOk");
            curve->close();
            return false;
        }
        AcGePoint3dArray crossings;
        open->intersectWith(curve, AcDb::kOnBothOperands, crossings);
        if (crossings.isEmpty()) {
            AppendCurveToChain(open, curve, kChainGap);
            open->close();
            if (onLayer) curve->erase();
            curve->close();
            continue;
        }
        if (crossings.length() > 2) {
            open->close();
            curve->close();
            continue;
        }
        const AcDbObjectId joined = CutAndJoin(chainId, open, curve, crossings, p0, q);
        if (joined.isNull()) {
            open->close();
            curve->close();
            continue;
        }
        chainId = joined;
        if (CloseChainIfDone(chainId)) {
            curve->close();
            boundary = chainId;
            acutPrintf(L"\n构造边界成功!!!");
            return true;
        }
        if (onLayer) curve->erase();
        curve->close();
    }
}

} // namespace junctionwork
