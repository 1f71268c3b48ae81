// The green-belt processor and the plan operations beside it
// (greenbeltproc.h).
#include "planworks/greenbelts/greenbeltproc.h"

#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"

#include "drafting/entcreate.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* kBeltApp = L"RAVOV";
constexpr const wchar_t* kBeltCurveTypes = L"Line,Arc,*Polyline";
constexpr const wchar_t* kBeltRoadLayers = L"ROAD,AXIS";
constexpr const wchar_t* kBeltAcrossLayers = L"Road,Road-1,AXIS,XRoad";
// The joining of edge copies: ends this close touch.
constexpr double kBeltJoinTol = 0.1;

// The entities a fence through the points meets that pass the filter, in
// fence order.
AcDbObjectIdArray BeltFenceIds(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layers) {
    AcDbObjectIdArray ids;
    modulekit::RbChain filter(acutBuildList(-4, L"<AND", 0, kBeltCurveTypes, 8, layers, -3, 1001, kBeltApp,
                                            -4, L"AND>", 0));
    AcGePoint3dArray fence;
    fence.append(from);
    fence.append(to);
    Tarvel::CAcSelSet selection;
    if (selection.fenceSelect(fence, filter.get()) != Tarvel::CAcSelSet::kSelected) return ids;
    selection.asArray(ids);
    // In the order the fence meets them: by the first crossing's distance
    // from the fence's start (the selection itself keeps the drawing's).
    AcDbLine probe(from, to);
    std::vector<std::pair<double, AcDbObjectId>> met;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForRead);
        AcGePoint3dArray crossings;
        double nearest = ge::planDistance(from, to);
        if (entity.openStatus() == Acad::eOk &&
            entity->intersectWith(&probe, AcDb::kOnBothOperands, crossings) == Acad::eOk)
            for (int k = 0; k < crossings.length(); ++k)
                nearest = std::min(nearest, ge::planDistance(from, crossings[k]));
        met.emplace_back(nearest, ids[i]);
    }
    std::stable_sort(met.begin(), met.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ids.setLogicalLength(0);
    for (const auto& item : met) ids.append(item.second);
    return ids;
}

// The first 1000 text of the belt application on the entity; empty without.
CString BeltTagOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return CString();
    modulekit::RbChain data(entity->xData(kBeltApp));
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1000 && rb->resval.rstring != nullptr) return CString(rb->resval.rstring);
    return CString();
}

// The unit tangent of the curve at a point of it; at a point beyond its ends
// (on the curve extended) the tangent of the nearest point of the curve
// itself, turned for an arc so that it stays the circle's.
bool BeltTangentAt(const AcDbCurve* curve, const AcGePoint3d& point, AcGeVector3d& tangent) {
    if (curve->getFirstDeriv(point, tangent) == Acad::eOk && !tangent.isZeroLength()) {
        tangent.z = 0;
        if (!tangent.isZeroLength()) {
            tangent.normalize();
            return true;
        }
    }
    AcGePoint3d foot;
    if (curve->getClosestPointTo(point, foot, false) != Acad::eOk ||
        curve->getFirstDeriv(foot, tangent) != Acad::eOk)
        return false;
    tangent.z = 0;
    if (tangent.isZeroLength()) return false;
    tangent.normalize();
    if (const auto* arc = AcDbArc::cast(curve); arc != nullptr) {
        // The circle's tangent at the point, keeping the arc's sense.
        AcGeVector3d radial = point - arc->center();
        radial.z = 0;
        if (radial.isZeroLength()) return false;
        AcGeVector3d turned(-radial.y, radial.x, 0);
        turned.normalize();
        tangent = turned.dotProduct(tangent) < 0 ? -turned : turned;
    }
    return true;
}

// A joined polyline without zero-length segments: a vertex on the one
// before it goes (its segment's bulge kept), and one closing the ring onto
// the first makes the polyline closed instead, so every end has a
// direction.
void DropBeltZeroSegments(AcDbPolyline* line) {
    const auto same = [&](unsigned a, unsigned b) {
        AcGePoint3d p, q;
        line->getPointAt(a, p);
        line->getPointAt(b, q);
        return p.distanceTo(q) <= ge::pointTolAt(AcGeContext::gTol, p);
    };
    for (unsigned i = line->numVerts(); i-- > 1;) {
        if (!same(i - 1, i)) continue;
        double bulge = 0;
        line->getBulgeAt(i, bulge);
        line->setBulgeAt(i - 1, bulge);
        line->removeVertexAt(i);
    }
    if (line->numVerts() > 2 && same(0, line->numVerts() - 1)) {
        line->removeVertexAt(line->numVerts() - 1);
        line->setClosed(true);
    }
}

} // namespace

CLHDProc::CLHDProc() = default;
CLHDProc::~CLHDProc() = default;

void CLHDProc::SetRoadIds(const AcDbObjectIdArray& ids) {
    roadIds.setLogicalLength(0);
    roadIds.append(ids);
}

bool CLHDProc::GetOpeningCorners(AcGePoint3dArray& corners) const {
    corners.setLogicalLength(0);
    corners.append(openingCorners);
    return !corners.isEmpty();
}

bool CLHDProc::SearchChain(AcDbObjectId curve, const CString& layerNames, const CString& app,
                           AcDbObjectIdArray& chain, bool& closed) {
    AcDbViewTableRecord view;
    CadView::CCadView keepView(view, 1, 1);
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(curve, start, end, middle)) return false;
    chain.setLogicalLength(0);
    chain.append(curve);
    closed = false;
    // Ahead from the start point: found curves appended.
    AcDbObjectId at = curve;
    AcGePoint3d point = start;
    while (CurvePub::ptSearch(at, point, layerNames, app, false)) {
        if (at == curve) {
            closed = true;
            return true;
        }
        if (FindId(at, chain) >= 0) break;
        chain.append(at);
    }
    // Behind from the end point: found curves put in front.
    at = curve;
    point = end;
    while (CurvePub::ptSearch(at, point, layerNames, app, false)) {
        if (at == curve) {
            closed = true;
            return true;
        }
        if (FindId(at, chain) >= 0) break;
        chain.insertAt(0, at);
    }
    closed = false;
    return true;
}

bool CLHDProc::CollectChain(AcDbObjectId curve, const CString& layerNames, const CString& app,
                            AcDbObjectIdArray& chain) {
    bool closed = false;
    return SearchChain(curve, layerNames, app, chain, closed);
}

bool CLHDProc::IsOnCurrentRoad(AcDbObjectId entity) const {
    if (roadIds.isEmpty()) return true;
    return planworks::IsLineAlongCurves(roadIds, entity);
}

void CLHDProc::GetRoadTag(AcDbObjectId piece, double beltWidth, CString& tag) {
    AcGePoint3d mid;
    AcGeVector3d tangent;
    {
        AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        double endParam = 0, length = 0;
        if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk ||
            curve->getPointAtDist(length / 2, mid) != Acad::eOk || curve->getFirstDeriv(mid, tangent) != Acad::eOk)
            return;
    }
    tangent.z = 0;
    if (tangent.isZeroLength()) return;
    tangent.normalize();
    const AcGeVector3d across = AcGeVector3d(-tangent.y, tangent.x, 0) * ((beltWidth + 1) * 2);
    const AcDbObjectIdArray found = BeltFenceIds(mid + across, mid - across, kBeltRoadLayers);
    if (found.isEmpty()) return;
    tag = BeltTagOf(found[0]);
}

void CLHDProc::TagPieces(const AcDbObjectIdArray& pieces, double beltWidth) {
    acdbRegApp(kBeltApp);
    for (int i = 0; i < pieces.length(); ++i) {
        CString tag;
        GetRoadTag(pieces[i], width, tag);
        AcDbObjectPointer<AcDbEntity> entity(pieces[i], AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) continue;
        modulekit::RbChain data(tag.IsEmpty()
                                    ? acutBuildList(1001, kBeltApp, 1040, beltWidth, 0)
                                    : acutBuildList(1001, kBeltApp, 1000, tag.GetString(), 1040, beltWidth, 0));
        entity->setXData(data.get());
    }
}

void CLHDProc::CloneAndJoin(const AcDbObjectIdArray& curves, const CUIntArray& skipped, AcDbVoidPtrArray& result) {
    for (int i = 0; i < curves.length(); ++i) {
        if (HasIndex(i, skipped)) continue;
        AcDbObjectPointer<AcDbEntity> entity(curves[i], AcDb::kForRead);
        AcDbCurve* copy = nullptr;
        if (entity.openStatus() == Acad::eOk) {
            AcRxObject* clone = entity->clone();
            copy = AcDbCurve::cast(clone);
            if (copy == nullptr) delete clone;
        }
        result.append(copy);
    }
    CurvePub::CurvesCompositeToMulti(result, kBeltJoinTol);
    for (int i = 0; i < result.length(); ++i)
        if (auto* line = AcDbPolyline::cast(static_cast<AcRxObject*>(result[i])); line != nullptr)
            DropBeltZeroSegments(line);
}

void CLHDProc::ExplodeToDatabase(AcDbCurve* curve, AcDbObjectIdArray& ids) {
    if (curve == nullptr) return;
    AcDbVoidPtrArray pieces;
    const Acad::ErrorStatus es = curve->explode(pieces);
    if (es == Acad::eOk && !pieces.isEmpty()) {
        for (int i = 0; i < pieces.length(); ++i) {
            auto* piece = static_cast<AcDbEntity*>(pieces[i]);
            AcDbObjectId id;
            if (KV::Append(piece, id) == Acad::eOk) {
                ids.append(id);
                piece->close();
            } else {
                delete piece;
            }
        }
        delete curve;
        return;
    }
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbObject*>(pieces[i]);
    AcDbObjectId id;
    if (KV::Append(curve, id) == Acad::eOk) {
        ids.append(id);
        curve->close();
    } else {
        delete curve;
    }
}

void CLHDProc::PlaceOffsetCurves(AcDbVoidPtrArray& curves, double beltWidth, const CString& layerName) {
    for (int i = 0; i < curves.length(); ++i) {
        auto* curve = static_cast<AcDbCurve*>(curves[i]);
        curves[i] = nullptr;
        if (curve == nullptr) continue;
        curve->setLayer(layerName.GetString());
        AcDbObjectIdArray ids;
        ExplodeToDatabase(curve, ids);
        TagPieces(ids, beltWidth);
    }
}

void CLHDProc::DeleteCurves(AcDbVoidPtrArray& curves) {
    for (int i = 0; i < curves.length(); ++i) {
        delete static_cast<AcDbObject*>(curves[i]);
        curves[i] = nullptr;
    }
}

int CLHDProc::FindId(AcDbObjectId id, const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i] == id) return i;
    return -1;
}

bool CLHDProc::HasIndex(int index, const CUIntArray& indices) {
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        if (static_cast<int>(indices[i]) == index) return true;
    return false;
}

void CLHDProc::UnhighlightAll(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i)
        KV::Unhighlight(ids[i], AcDbFullSubentPath(), 0);
}

bool CLHDProc::PromptPoint(const wchar_t* message, const AcGePoint3d* base, AcGePoint3d& point) {
    for (;;) {
        ads_point answer;
        int rc;
        if (base != nullptr) {
            const ads_point from = {base->x, base->y, base->z};
            rc = acedGetPoint(from, message, answer);
        } else {
            rc = acedGetPoint(nullptr, message, answer);
        }
        if (rc == RTNORM) {
            point.set(answer[0], answer[1], answer[2]);
            return true;
        }
        if (rc != RTNONE) return false;
    }
}

void CLHDProc::GetMidPoint(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& mid) {
    mid.set((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

AcDbObjectIdArray CLHDProc::FenceBeltLines(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layers) {
    return BeltFenceIds(from, to, layers);
}

namespace planworks {

bool GetRoadLinesAcross(AcDbObjectId piece, const AcGePoint3d& point, AcDbObjectIdArray& lines, int& flag) {
    CString tag = BeltTagOf(piece);
    tag.TrimRight();
    if (tag.IsEmpty()) return false;
    AcDbObjectId centre;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || db->getAcDbObjectId(centre, false, AcDbHandle(tag.GetString())) != Acad::eOk ||
        centre.isNull())
        return false;
    AcGePoint3d foot;
    AcGeVector3d normal;
    {
        AcDbObjectPointer<AcDbCurve> curve(centre, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        AcGeVector3d tangent;
        if (curve->getClosestPointTo(point, foot, false) != Acad::eOk ||
            curve->getFirstDeriv(foot, tangent) != Acad::eOk)
            return false;
        tangent.z = 0;
        if (tangent.isZeroLength()) return false;
        normal.set(-tangent.y, tangent.x, 0);
        normal.normalize();
    }
    double left = 50.0, right = 50.0;
    DL::GetLRoadWidRange(left);
    DL::GetRRoadWidRange(right);
    const AcDbObjectIdArray found = BeltFenceIds(foot + normal * left, foot - normal * right, kBeltAcrossLayers);
    if (!found.isEmpty()) lines = found;
    flag = 0;
    return !lines.isEmpty();
}

void GetRectCorners(const AcGePoint3d& centre, double length, double width, double angle,
                    AcGePoint3dArray& corners) {
    corners.setLogicalLength(0);
    const AcGeVector3d u = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(angle, AcGeVector3d::kZAxis);
    const AcGeVector3d n = AcGeVector3d(u).rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    const AcGePoint3d a = centre - u * (length / 2), b = centre + u * (length / 2);
    corners.append(a - n * (width / 2));
    corners.append(b - n * (width / 2));
    corners.append(b + n * (width / 2));
    corners.append(a + n * (width / 2));
}

bool IsPointOnLeft(const AcDbCurve* curve, const AcGePoint3d& point) {
    if (curve == nullptr) return false;
    AcGePoint3d foot;
    AcGeVector3d tangent;
    if (curve->getClosestPointTo(point, foot, true) != Acad::eOk || !BeltTangentAt(curve, foot, tangent))
        return false;
    const AcGeVector3d step(point.x - foot.x, point.y - foot.y, 0);
    const double side = tangent.x * step.y - tangent.y * step.x;
    return side > ge::pointTolAt(AcGeContext::gTol, point);
}

} // namespace planworks
