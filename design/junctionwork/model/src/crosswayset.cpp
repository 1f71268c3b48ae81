/*
 * Finds a junction's boundary in the drawing, gathers the entities belonging to it and sorts them
 * into id arrays by kind, for reading, writing and erasing. Load comes first: it fills a working
 * list by window selection, thins it with the boundary test, and Classify shares it out by layer
 * and entity type. The other methods then use those arrays, the outside list and the boundary id,
 * whose xdata carries the junction's attribute. Entities are held as ids and opened just for the
 * time of each step.
 */
#include "junctionwork/model/crosswayset.h"

#include "junctionwork/model/controlpoint.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "ge/planpoint.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "ed/aced.h"

#include <cwchar>

namespace junctionwork {
namespace {

// Layer names don't differ by case in the drawing, so the comparison ignores it too.
bool OnLayer(const AcDbEntity* entity, const wchar_t* layer) {
    const AcString own = entity->layer();
    return wcscasecmp(own.kwszPtr(), layer) == 0;
}

bool IsCurve(const AcDbEntity* entity) {
    return AcDbCurve::cast(entity) != nullptr;
}

bool IsClosedCurve(const AcDbEntity* entity) {
    const AcDbCurve* curve = AcDbCurve::cast(entity);
    return curve != nullptr && curve->isClosed();
}

// A resbuf list of the points, for the polygon selections.
resbuf* PointList(const AcGePoint3dArray& points) {
    // Built from the last point back, each node put before the head, so the list ends up in the
    // array's order. No points give a null list; the caller frees the result.
    resbuf* head = nullptr;
    for (int i = points.length() - 1; i >= 0; --i) {
        resbuf* node = acutNewRb(RT3DPOINT);
        node->resval.rpoint[0] = points[i].x;
        node->resval.rpoint[1] = points[i].y;
        node->resval.rpoint[2] = points[i].z;
        node->rbnext = head;
        head = node;
    }
    return head;
}

// The ids of a selection (freed).
AcDbObjectIdArray TakeSelection(ads_name ss) {
    AcDbObjectIdArray ids(0, 8);
    std::int32_t length = 0;
    acedSSLength(ss, &length);
    for (std::int32_t i = 0; i < length; ++i) {
        ads_name en;
        AcDbObjectId id;
        if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.append(id);
    }
    acedSSFree(ss);
    return ids;
}

// A selection that finds nothing or fails gives an empty array, so callers needn't tell the two
// apart.
AcDbObjectIdArray Select(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter) {
    ads_name ss;
    if (acedSSGet(mode, p1, p2, filter, ss) != RTNORM) return AcDbObjectIdArray(0, 8);
    return TakeSelection(ss);
}

AcDbObjectIdArray SelectPolygon(const wchar_t* mode, const AcGePoint3dArray& points, const resbuf* filter) {
    resbuf* polygon = PointList(points);
    AcDbObjectIdArray ids = Select(mode, polygon, nullptr, filter);
    acutRelRb(polygon);
    return ids;
}

AcDbObjectIdArray SelectWindow(const AcGePoint3d& a, const AcGePoint3d& b, const resbuf* filter) {
    const ads_point p1 = {a.x, a.y, a.z};
    const ads_point p2 = {b.x, b.y, b.z};
    return Select(L"C", p1, p2, filter);
}

bool ExtentsOf(AcDbObjectId id, AcDbExtents& extents) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    return ok;
}

void ZoomTo(const AcDbExtents& extents) {
    CadView::CCadView::SetCurrentView(extents, 0); // a view already showing them stays
}

// Replaces an old-style 2-D polyline by a lightweight one: the new id.
AcDbObjectId ReplaceOld2dPolyline(AcDbObjectId id) {
    // On any failure the old polyline stays and its own id comes back, so the caller has a usable
    // id either way. The old one is erased only once the new one is in the drawing.
    AcDb2dPolyline* old = nullptr;
    if (acdbOpenObject(old, id, AcDb::kForWrite) != Acad::eOk) return id;
    AcDbPolyline* light = CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
    AcDbObjectId made;
    // Until the append succeeds the new polyline belongs to this function and must be deleted
    // here; afterwards the database owns it and it is only closed.
    if (light == nullptr || KV::Append(light, made) != Acad::eOk) {
        delete light;
        old->close();
        return id;
    }
    light->setLayer(old->layer());
    light->close();
    old->erase();
    old->close();
    return made;
}

// Every sample of the curve (its ends and its middle by length) lies on
// the boundary in plan.
bool RunsAlong(const AcDbCurve* curve, const AcDbCurve* boundary) {
    // Three samples are enough to tell a line on the boundary from a chord. A chord 10 long has
    // both ends on a curved boundary, but its sample at 5 lies off it and gives false.
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) return false;
    for (const double at : {0.0, length / 2, length}) {
        AcGePoint3d p, near;
        if (curve->getPointAtDist(at, p) != Acad::eOk) return false;
        p.z = 0;
        // Projecting along Z makes this a plan test, so a calculation line drawn at a height still
        // matches a boundary at 0.
        if (boundary->getClosestPointTo(p, AcGeVector3d::kZAxis, near) != Acad::eOk ||
            ge::planDistance(p, near) > road::kSamePoint)
            return false;
    }
    return true;
}

// The road library's test (crossing counts as inside); beside it a curve
// that runs along the boundary, a block reference (a control point) whose
// insertion point, its plan position, lies inside or on the boundary, and
// a text or image whose extents' centre does.
bool InsideBoundary(const AcDbCurve* boundary, const AcDbEntity* entity) {
    if (CurvePub::IsInsideCurve(boundary, entity, true) != 0) return true;
    // A curve along the boundary (a calculation line across a road's mouth)
    // neither crosses it nor lies inside, and belongs to the junction.
    if (const auto* curve = AcDbCurve::cast(entity); curve != nullptr && RunsAlong(curve, boundary)) return true;
    // A curve that failed both tests must not reach the centre test below: a large circle around
    // the whole junction has its centre inside without belonging to it.
    if (IsCurve(entity)) return false;
    if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity))
        return CurvePub::IsInsideCurve(boundary, ge::withZ(block->position(), 0)) != 0;
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) != Acad::eOk) return false;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // For a text with extents from (10, 20) to (14, 22), the point tested is (12, 21), so one that
    // sticks out a little still belongs to the junction.
    return CurvePub::IsInsideCurve(boundary, AcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0)) != 0;
}

} // namespace

// The kinds are bits and may be combined; one match is enough. Layer and entity type must both
// fit, except on the surface layer, where any type does. Contours and their labels share a layer,
// so only the type parts them.
bool IsCrosswayEntityKind(const AcDbEntity* entity, int kinds) {
    if (entity == nullptr) return false;
    if ((kinds & kRidgeLine) && OnLayer(entity, kRidgeLayer) && IsCurve(entity)) return true;
    if ((kinds & kBoardLine) && OnLayer(entity, kBoardLayer) && IsCurve(entity)) return true;
    if ((kinds & kCalcLine) && OnLayer(entity, kCalcLineLayer) && AcDbLine::cast(entity) != nullptr) return true;
    if ((kinds & kContour) && OnLayer(entity, kContourLayer) && IsCurve(entity)) return true;
    if ((kinds & kCornerPoint) && OnLayer(entity, kCornerPointLayer) && AcDbCircle::cast(entity) != nullptr)
        return true;
    if ((kinds & kCornerLabel) && OnLayer(entity, kCornerLabelLayer) && AcDbText::cast(entity) != nullptr)
        return true;
    if ((kinds & kContourLabel) && OnLayer(entity, kContourLayer) &&
        (AcDbText::cast(entity) != nullptr || AcDbRasterImage::cast(entity) != nullptr))
        return true;
    if ((kinds & kBoundary) && OnLayer(entity, kBoundaryLayer) && IsClosedCurve(entity)) return true;
    if ((kinds & kControlPoint) && OnLayer(entity, kControlPointLayer) && AcDbBlockReference::cast(entity) != nullptr)
        return true;
    if ((kinds & kSurface3d) && OnLayer(entity, kSurfaceLayer)) return true;
    return false;
}

// Takes a lone boundary without asking and prompts only when there is a choice. The filter list
// lives through the whole function, so every way out has to release it.
bool SelectCrosswayBoundary(AcDbObjectId& boundary) {
    resbuf* filter = acutBuildList(8, kBoundaryLayer, RTDXF0, L"*Polyline", 0);
    double lower[3] = {}, upper[3] = {};
    KV::GetScreenLBRT(lower, upper);
    AcGePoint3dArray view(0, 8);
    view.append(AcGePoint3d(lower[0], lower[1], 0));
    view.append(AcGePoint3d(upper[0], lower[1], 0));
    view.append(AcGePoint3d(upper[0], upper[1], 0));
    view.append(AcGePoint3d(lower[0], upper[1], 0));
    // Boundaries wholly in view come first; those only partly in view are looked for if there are
    // none. One whole boundary beside a cut-off one is therefore taken without a question.
    AcDbObjectIdArray candidates = SelectPolygon(L"WP", view, filter);
    if (candidates.isEmpty()) candidates = SelectPolygon(L"CP", view, filter);
    if (candidates.length() == 1) {
        boundary = candidates[0];
        acutRelRb(filter);
        return true;
    }
    if (candidates.isEmpty()) {
        // Nothing in view, so the search goes over the whole database. The extents of the
        // boundaries that open are summed up, to bring them on screen for the pick.
        AcDbObjectIdArray all(0, 8);
        DL::GetEntFromDB(acdbHostApplicationServices()->workingDatabase(), all, kBoundaryLayer, AcDbCurve::desc());
        AcDbExtents shown;
        int opened = 0;
        for (int i = 0; i < all.length(); ++i) {
            AcDbExtents extents;
            if (!ExtentsOf(all[i], extents)) continue;
            shown.addExt(extents);
            ++opened;
        }
        // Gives up when there is no boundary, or when the only one yields no extents. With
        // several, the user is asked even if some couldn't be measured.
        if (all.isEmpty() || (all.length() == 1 && opened == 0)) {
            acutPrintf(L"\n图中没有可以操作的交叉口！");
            acutRelRb(filter);
            return false;
        }
        if (opened > 0) ZoomTo(shown);
        if (all.length() == 1) {
            boundary = all[0];
            acutRelRb(filter);
            return true;
        }
        candidates = all;
    }
    DL::moveToTop(candidates);
    bool found = false;
    // Cancel and error end the prompt with false. Any other failed pick asks again.
    for (;;) {
        acutPrintf(L"\n请选择一个交叉口的边界线:");
        ads_name ss;
        const int rc = acedSSGet(L":S", nullptr, nullptr, filter, ss);
        if (rc == RTNORM) {
            AcDbObjectIdArray picked = TakeSelection(ss);
            if (!picked.isEmpty()) {
                boundary = picked[0];
                found = true;
            }
            break;
        }
        if (rc == RTCAN || rc == RTERROR) break;
    }
    acutRelRb(filter);
    return found;
}

CCrosswayEntitySet::CCrosswayEntitySet(AcDbObjectId boundary)
    : m_tol(road::kSamePoint, road::kSamePoint), m_boundary(boundary) {}

CCrosswayEntitySet::~CCrosswayEntitySet() = default;

// Matches one exact bit. A combined mask gets null, and so does kBoundary, which has no array
// because the set holds its single boundary in m_boundary.
AcDbObjectIdArray* CCrosswayEntitySet::KindArray(int kind) {
    switch (kind) {
    case kRidgeLine: return &m_ridgeLines;
    case kBoardLine: return &m_boardLines;
    case kCalcLine: return &m_calcLines;
    case kContour: return &m_contours;
    case kCornerPoint: return &m_cornerPoints;
    case kCornerLabel: return &m_cornerLabels;
    case kContourLabel: return &m_contourLabels;
    case kControlPoint: return &m_controlPoints;
    case kSurface3d: return &m_surface;
    default: return nullptr;
    }
}

// A single kind returns the member array itself, so changes through the reference change the set.
// A combination is copied into m_combined in the fixed order below: kContour | kRidgeLine lists
// ridge lines first. Each call empties m_combined, so a combined result holds only until the next
// one.
AcDbObjectIdArray& CCrosswayEntitySet::GetIds(int kinds) {
    m_combined.setLogicalLength(0);
    if (AcDbObjectIdArray* own = KindArray(kinds)) return *own;
    for (int bit : {kRidgeLine, kBoardLine, kCalcLine, kContour, kCornerPoint, kCornerLabel, kContourLabel,
                    kControlPoint, kSurface3d}) {
        if ((kinds & bit) == 0) continue;
        const AcDbObjectIdArray& own = *KindArray(bit);
        for (int i = 0; i < own.length(); ++i)
            m_combined.append(own[i]);
    }
    return m_combined;
}

// Returns how many ids this call added, not the length of out.
int CCrosswayEntitySet::AppendIds(int kinds, AcDbObjectIdArray& out) {
    const AcDbObjectIdArray& ids = GetIds(kinds);
    for (int i = 0; i < ids.length(); ++i)
        out.append(ids[i]);
    return ids.length();
}

// Refills the set from the drawing. The outline selection runs before the zoom and so uses the
// caller's view. If the boundary can't be opened, the error goes back and the kind arrays keep
// their former content.
Acad::ErrorStatus CCrosswayEntitySet::Load(AcDbObjectId boundary, const AcGePoint3dArray& outline) {
    int decimals = 0;
    DL::GetDimPrec(decimals);
    m_outside.setLogicalLength(0);
    // Two points are opposite corners of a window, three or more a polygon; fewer leave the
    // outside list empty.
    if (outline.length() == 2)
        m_outside = SelectWindow(outline[0], outline[1], nullptr);
    else if (outline.length() > 2)
        m_outside = SelectPolygon(L"CP", outline, nullptr);
    AcDbCurve* curve = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(curve, boundary, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbExtents extents;
    curve->getGeomExtents(extents);
    curve->close();
    m_working.setLogicalLength(0);
    m_boundary = boundary;
    // Window selection works on what the view shows, so the junction has to be on screen before
    // the next line.
    ZoomTo(extents);
    m_working = SelectWindow(extents.minPoint(), extents.maxPoint(), nullptr);
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) == Acad::eOk) {
        // Runs backwards so that a removal doesn't shift the entries still to be visited. The
        // boundary is taken out first, since it isn't a member of its own set.
        for (int i = m_working.length() - 1; i >= 0; --i) {
            if (m_working[i] == boundary) {
                m_working.removeAt(i);
                continue;
            }
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, m_working[i], AcDb::kForRead) != Acad::eOk) continue;
            const bool inside = InsideBoundary(curve, entity);
            entity->close();
            if (!inside) m_working.removeAt(i);
        }
        curve->close();
    }
    // An entity found by both selections counts as inside, which keeps the two lists apart. This
    // has to come before Classify, which empties m_working.
    for (int i = m_outside.length() - 1; i >= 0; --i)
        if (m_working.contains(m_outside[i])) m_outside.removeAt(i);
    Classify();
    // The result isn't used; the call empties m_combined, which could otherwise still hold ids of
    // the previous load.
    GetIds(kRidgeLine);
    return Acad::eOk;
}

// Each entity goes into one array at most, the first whose test fits. What fits none goes to
// m_others, except entities on the axis layer, which are dropped from the set.
void CCrosswayEntitySet::Classify() {
    for (AcDbObjectIdArray* ids : {&m_ridgeLines, &m_boardLines, &m_calcLines, &m_contours, &m_cornerPoints,
                                   &m_cornerLabels, &m_contourLabels, &m_controlPoints, &m_surface, &m_others})
        ids->setLogicalLength(0);
    for (int i = 0; i < m_working.length(); ++i) {
        AcDbObjectId id = m_working[i];
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool old2d = AcDb2dPolyline::cast(entity) != nullptr;
        AcDbObjectIdArray* into = nullptr;
        if (IsCrosswayEntityKind(entity, kRidgeLine)) into = &m_ridgeLines;
        else if (IsCrosswayEntityKind(entity, kBoardLine)) into = &m_boardLines;
        else if (IsCrosswayEntityKind(entity, kCalcLine)) into = &m_calcLines;
        else if (IsCrosswayEntityKind(entity, kContour)) into = &m_contours;
        else if (IsCrosswayEntityKind(entity, kCornerPoint)) into = &m_cornerPoints;
        else if (IsCrosswayEntityKind(entity, kCornerLabel)) into = &m_cornerLabels;
        else if (IsCrosswayEntityKind(entity, kContourLabel)) into = &m_contourLabels;
        else if (IsCrosswayEntityKind(entity, kControlPoint)) into = &m_controlPoints;
        else if (OnLayer(entity, kSurfaceLayer)) into = &m_surface;
        else if (!OnLayer(entity, kAxisLayer)) into = &m_others;
        // Closed before the replacement, which opens the same entity for writing and would fail
        // while it is open here.
        entity->close();
        // Only ridge lines are converted. The id changes with it, so it is appended after this
        // step; the old id would point to an erased entity.
        if (into == &m_ridgeLines && old2d) id = ReplaceOld2dPolyline(id);
        if (into != nullptr) into->append(id);
    }
    m_working.setLogicalLength(0);
}

// The attribute is stored as xdata on the boundary curve, so false means either that the curve
// couldn't be opened or that nothing valid was read from it.
bool CCrosswayEntitySet::ReadAttribute(CCrosswayAttribute& attribute) const {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    const bool read = attribute.ReadXdata(curve);
    curve->close();
    return read;
}

bool CCrosswayEntitySet::WriteAttribute(const CCrosswayAttribute& attribute) const {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, m_boundary, AcDb::kForWrite) != Acad::eOk) return false;
    attribute.WriteXdata(curve);
    curve->close();
    return true;
}

// The two flags choose the lists: inside goes through the ids of the kinds asked for, outside
// through m_outside with the kind tested entity by entity. Returns the number erased, or -1 if the
// user breaks off. The transaction is ended in both cases, so what was erased before a break stays
// erased.
int CCrosswayEntitySet::EraseKinds(int kinds, bool inside, bool outside) {
    // A copy, because GetIds returns a reference to an array that a further call may empty.
    const AcDbObjectIdArray ids = GetIds(kinds);
    acedSetStatusBarProgressMeter(L"正在删除实体，ESC取消", 0, ids.length());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    int count = 0;
    bool cancelled = false;
    try {
        if (outside) {
            // What lies in (or crosses) another junction's boundary belongs
            // to that junction and stays.
            std::vector<std::unique_ptr<AcDbCurve>> others;
            // The neighbours' boundaries are cloned before anything is erased, so the tests below
            // need none of them open. This junction's own boundary is skipped, or it would shield
            // what lies in it.
            for (AcDbObjectId id : m_outside) {
                if (id == m_boundary) continue;
                AcDbEntity* entity = nullptr;
                if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
                if (IsCrosswayEntityKind(entity, kBoundary))
                    others.emplace_back(AcDbCurve::cast(entity->clone()));
                entity->close();
            }
            for (int i = 0; i < m_outside.length() && !cancelled; ++i) {
                if (acedUsrBrk()) {
                    cancelled = true;
                    break;
                }
                AcDbEntity* entity = nullptr;
                if (acdbOpenObject(entity, m_outside[i], AcDb::kForWrite) != Acad::eOk) continue;
                // An entity of another kind starts out as false, which also skips the loop over
                // the boundaries.
                bool erase = IsCrosswayEntityKind(entity, kinds);
                // Curves by their course, other entities by the centre of
                // their extents, as the set finds them.
                AcDbExtents extents;
                const bool curve = AcDbCurve::cast(entity) != nullptr;
                // Without extents there is no centre to test, so such an entity counts as within
                // no junction and is erased if its kind fits.
                const bool sized = !curve && entity->getGeomExtents(extents) == Acad::eOk;
                const AcGePoint3d centre = sized ? extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2
                                                 : AcGePoint3d::kOrigin;
                for (size_t k = 0; k < others.size() && erase; ++k) {
                    if (others[k] == nullptr) continue;
                    // Only a result of exactly 1 shields an entity here, while InsideBoundary
                    // accepts anything but 0.
                    const bool within = curve ? CurvePub::IsInsideCurve(others[k].get(), entity, true) == 1
                                              : sized && CurvePub::IsInsideCurve(others[k].get(), centre) == 1;
                    erase = !within;
                }
                if (erase && entity->erase() == Acad::eOk) ++count;
                entity->close();
            }
        }
        if (inside) {
            for (int i = 0; i < ids.length() && !cancelled; ++i) {
                if (acedUsrBrk()) {
                    cancelled = true;
                    break;
                }
                AcDbEntity* entity = nullptr;
                if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
                if (entity->erase() == Acad::eOk) ++count;
                entity->close();
                acedSetStatusBarProgressMeterPos(i + 1);
            }
        }
    } catch (...) {
        // Exceptions end here so that the transaction is still closed and the status bar restored
        // below.
        acutPrintf(L"未知错误！");
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    KV::FlushAcadGraphicsQueue();
    if (cancelled) {
        acutPrintf(L"\n用户取消操作!");
        return -1;
    }
    return count;
}

// The second call runs only if the first one fails, so its linetype and colour apply just to that
// case.
bool MakeJunctionLayer(const wchar_t* name, bool makeCurrent) {
    return DL::MakeLayer(name, makeCurrent) || KV::CreateLayer(name, L"Continuous", 7, makeCurrent);
}

// Compares in plan and returns the first block nearer than kSameControlPoint. A point at height 0
// asked for at (100, 200) finds a block at (100, 200, 5.2) and gives elevation 5.2. Without a
// match, elevation and id keep the caller's values.
bool CCrosswayEntitySet::FindControlPointAt(const AcGePoint3d& point, double& elevation, AcDbObjectId& id) {
    const AcGePoint3d flat(point.x, point.y, 0);
    for (AcDbObjectId member : m_controlPoints) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, member, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbBlockReference::cast(entity) == nullptr) {
            entity->close();
            continue;
        }
        AcGePoint3d at;
        const bool read = GetControlPoint(entity, at);
        entity->close();
        // One block whose point can't be read ends the whole search with false, even if a later
        // one would match.
        if (!read) {
            DebugPrintf(L"\n标高控制点无效,坐标:[%f %f %f]!", at.x, at.y, at.z);
            return false;
        }
        if (AcGePoint3d(at.x, at.y, 0).distanceTo(flat) < kSameControlPoint) {
            elevation = at.z;
            id = member;
            return true;
        }
    }
    return false;
}

} // namespace junctionwork
