// The junction designs' pickers (pickers.h).
#include "planworks/junctiontools/pickers.h"

#include "planworks/junctiontools/toolbox.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace planworks {
namespace {

// A point as the host's point array.
struct PickerPoint {
    explicit PickerPoint(const AcGePoint3d& p) : v{p.x, p.y, p.z} {}
    ads_point v;
};

AcGePoint3d FromAdsPoint(const ads_point p) {
    return AcGePoint3d(p[0], p[1], p[2]);
}

// How often the answers have run out so far: a cancel that raised it was no
// Esc of the user but the end of the input, which no further asking mends.
std::size_t PickerInputEnds() {
    return platform::Interaction::Instance().DryRuns().size();
}

// The pieces of the road with the stake code appended; false when none is
// drawn in the current space.
bool AppendRoadPieces(const CString& stakeCode, AcDbObjectIdArray& ids) {
    const CString app = DL::EscapeWildcards(L"DOZI_" + stakeCode);
    modulekit::RbList filter;
    filter.Add(acutBuildList(RTDXF0, L"Line,*POLYLINE,ARC", 8, L"Axis", -3, 1001, app.GetString(), 0));
    filter.Add(DL::MakeTrailCurSpace());
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray found;
    if (set.filterOnlySelect(filter.Head()) == Tarvel::CAcSelSet::kSelected) set.asArray(found);
    if (found.isEmpty()) return false;
    ids.append(found);
    return true;
}

// Start and end of a straight piece of an old-style polyline at a vertex;
// false for a curved one or when the vertex has no polyline.
bool OldPolylineSegment(AcDbObjectId vertexId, AcGePoint3d& start, AcGePoint3d& end, bool& curved) {
    AcDb2dVertex* vertex = nullptr;
    if (acdbOpenObject(vertex, vertexId, AcDb::kForRead) != Acad::eOk) return false;
    curved = vertex->bulge() != 0;
    const AcDbObjectId ownerId = vertex->ownerId();
    vertex->close();
    if (curved) return false;
    AcDb2dPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, ownerId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectIterator* it = polyline->vertexIterator();
    AcGePoint3d first;
    bool haveFirst = false, atVertex = false, done = false;
    for (; it != nullptr && !it->done() && !done; it->step()) {
        AcDb2dVertex* each = nullptr;
        if (acdbOpenObject(each, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = polyline->vertexPosition(*each);
        each->close();
        if (!haveFirst) {
            first = at;
            haveFirst = true;
        }
        if (atVertex) {
            end = at;
            done = true;
        } else if (it->objectId() == vertexId) {
            start = at;
            atVertex = true;
        }
    }
    delete it;
    polyline->close();
    if (atVertex && !done) end = first; // the closing segment
    return atVertex;
}

} // namespace

AcGePoint3d TransformPointByXform(const AcGePoint3d& point, const ads_matrix xform, bool translate) {
    if (xform == nullptr) return point;
    double out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = xform[row][0] * point.x + xform[row][1] * point.y + xform[row][2] * point.z +
                   (translate ? xform[row][3] : 0);
    return AcGePoint3d(out[0], out[1], out[2]);
}

void ConvertXformMatrix(const ads_matrix xform, AcGeMatrix3d& matrix) {
    matrix.setCoordSystem(AcGePoint3d(xform[0][3], xform[1][3], xform[2][3]),
                          AcGeVector3d(xform[0][0], xform[1][0], xform[2][0]),
                          AcGeVector3d(xform[0][1], xform[1][1], xform[2][1]),
                          AcGeVector3d(xform[0][2], xform[1][2], xform[2][2]));
}

void ConvertXformMatrix(const AcGeMatrix3d& matrix, ads_matrix xform) {
    AcGePoint3d origin;
    AcGeVector3d axes[3];
    matrix.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            xform[row][column] = axes[column][row];
        xform[row][3] = origin[row];
    }
    xform[3][0] = xform[3][1] = xform[3][2] = 0;
    xform[3][3] = 1;
}

namespace {
// The nested entity's coordinates of a world point; false when the matrix
// has no inverse (a block reference of a zero scale shows the entity
// flattened: no point of it is the one picked), `local` then unchanged.
bool EntityPointByXform(const AcGePoint3d& point, const ads_matrix xform, AcGePoint3d& local) {
    if (xform == nullptr) {
        local = point;
        return true;
    }
    AcGeMatrix3d matrix, back;
    ConvertXformMatrix(xform, matrix);
    if (!matrix.inverse(back, ge::kZeroLength)) return false;
    local = AcGePoint3d(point).transformBy(back);
    return true;
}
} // namespace

AcGePoint3d InverseTransformPointByXform(const AcGePoint3d& point, const ads_matrix xform) {
    AcGePoint3d local = point;
    EntityPointByXform(point, xform, local);
    return local;
}

resbuf* GetPolylineSegmentAtPoint(const ads_name name, AcGePoint3d pick, const ads_matrix xform) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return nullptr;
    // Through a nested-pick matrix without an inverse no segment is the
    // one picked.
    AcGePoint3d local;
    if (!EntityPointByXform(pick, xform, local)) return nullptr;
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcGePoint3d nearest;
    resbuf* result = nullptr;
    if (polyline->getClosestPointTo(local, nearest, false) == Acad::eOk) {
        const unsigned int segments = polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1;
        for (unsigned int i = 0; i < segments && result == nullptr; ++i) {
            const AcDbPolyline::SegType type = polyline->segType(i);
            if (type == AcDbPolyline::kLine) {
                AcGeLineSeg3d segment;
                if (polyline->getLineSegAt(i, segment) != Acad::eOk || !segment.isOn(nearest)) continue;
                const AcGePoint3d start = TransformPointByXform(segment.startPoint(), xform, true);
                const AcGePoint3d end = TransformPointByXform(segment.endPoint(), xform, true);
                result = acutBuildList(RTNIL, RT3DPOINT, PickerPoint(start).v, RT3DPOINT, PickerPoint(end).v, RTREAL,
                                       0.0, 0);
            } else if (type == AcDbPolyline::kArc) {
                AcGeCircArc3d arc;
                if (polyline->getArcSegAt(i, arc) != Acad::eOk || !arc.isOn(nearest)) continue;
                double bulge = 0;
                polyline->getBulgeAt(i, bulge);
                const AcGePoint3d centre = TransformPointByXform(arc.center(), xform, true);
                const AcGePoint3d start = TransformPointByXform(arc.startPoint(), xform, true);
                const AcGePoint3d end = TransformPointByXform(arc.endPoint(), xform, true);
                result = acutBuildList(RT3DPOINT, PickerPoint(centre).v, RT3DPOINT, PickerPoint(start).v, RT3DPOINT,
                                       PickerPoint(end).v, RTREAL, bulge, 0);
            }
        }
    }
    polyline->close();
    return result;
}

resbuf* SelectLineSegment(const wchar_t* prompt, const wchar_t* keywords, bool acceptInBlock, bool returnOnMiss) {
    for (;;) {
        if (keywords != nullptr) acedInitGet(0, keywords);
        ads_name name = {0, 0};
        ads_point picked = {0, 0, 0};
        ads_matrix xform;
        resbuf* refs = nullptr;
        const std::size_t endsBefore = PickerInputEnds();
        const int rc = acedNEntSelP(prompt, name, picked, 0, xform, &refs);
        if (rc == RTKWORD) {
            wchar_t typed[512] = {};
            acedGetInput(typed);
            return acutBuildList(RTSTR, typed, 0);
        }
        if (rc == RTERROR || rc == RTCAN) {
            if (returnOnMiss || (rc == RTCAN && PickerInputEnds() != endsBefore)) return nullptr;
            if (rc == RTERROR) acutPrintf(L"\n没选中实体!重选!");
            continue;
        }
        if (rc != RTNORM) {
            acutPrintf(L"\n出现未知错误!");
            return nullptr;
        }
        const bool nested = refs != nullptr;
        if (refs != nullptr) acutRelRb(refs);
        if (nested && !acceptInBlock) {
            acutPrintf(L"\n选择的是块中直线!重选!...");
            continue;
        }
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, name) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const bool isLine = AcDbLine::cast(entity) != nullptr;
        const bool isLight = AcDbPolyline::cast(entity) != nullptr;
        const bool isVertex = AcDb2dVertex::cast(entity) != nullptr;
        AcGePoint3d start, end;
        if (isLine) {
            start = AcDbLine::cast(entity)->startPoint();
            end = AcDbLine::cast(entity)->endPoint();
        }
        entity->close();
        const AcGePoint3d pick(picked[0], picked[1], picked[2]);
        if (isLine) {
            if (nested) {
                start = TransformPointByXform(start, xform, true);
                end = TransformPointByXform(end, xform, true);
            }
        } else if (isLight) {
            modulekit::RbChain segment(GetPolylineSegmentAtPoint(name, pick, nested ? xform : nullptr));
            if (!segment) {
                acutPrintf(L"\n出现错误!");
                return nullptr;
            }
            const resbuf* bulge = GetRbAt(segment.get(), 3);
            if (bulge == nullptr || bulge->resval.rreal != 0) {
                acutPrintf(L"\n选择直线段!");
                continue;
            }
            start = FromAdsPoint(GetRbAt(segment.get(), 1)->resval.rpoint);
            end = FromAdsPoint(GetRbAt(segment.get(), 2)->resval.rpoint);
        } else if (isVertex) {
            bool curved = false;
            if (!OldPolylineSegment(id, start, end, curved)) {
                if (curved) acutPrintf(L"\n选择直线段!...");
                continue;
            }
            if (nested) {
                start = TransformPointByXform(start, xform, true);
                end = TransformPointByXform(end, xform, true);
            }
        } else {
            continue;
        }
        const double direction = std::min(ge::planAngle(start, end), ge::planAngle(end, start));
        double normal = 0, text = 0;
        GetLineTextAngles(direction, normal, text);
        return acutBuildList(RT3DPOINT, PickerPoint(start).v, RT3DPOINT, PickerPoint(end).v, RT3DPOINT,
                             PickerPoint(pick).v, RTREAL, direction, RTREAL, normal, RTREAL, text, RTENAME, name, 0);
    }
}

bool SelectRoadAxis(AcDbObjectIdArray& ids, bool needStakes) {
    const wchar_t* const withEnter =
        needStakes ? L"请选择已定义桩号的道路中心线<回车选择主道路>" : L"请选择道路中心线<回车选择主道路>";
    const wchar_t* const withoutEnter = needStakes ? L"请选择已定义桩号的道路中心线" : L"请选择道路中心线";
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", 0));
    bool allowEnter = true;
    for (;;) {
        Tarvel::CAcUiPrEntity prompt(allowEnter ? withEnter : withoutEnter, nullptr, filter.get());
        prompt.setAllowNone(allowEnter);
        const Tarvel::CAcUiPrBase::Status status = prompt.go();
        if (status == Tarvel::CAcUiPrBase::kNone && allowEnter) {
            CString stakeCode;
            if (DL::GetMainStake(stakeCode) && AppendRoadPieces(stakeCode, ids)) return true;
            acutPrintf(L"\n当前并未定义主道路,请重新选择.");
            allowEnter = false;
            continue;
        }
        if (status != Tarvel::CAcUiPrBase::kNormal) return false;
        const AcDbObjectId picked = prompt.objectId();
        if (!CRoadStake::isDefineStake(picked, false)) {
            if (!needStakes) {
                ids.append(picked);
                return true;
            }
            acutPrintf(L"\n所选道路并未定义桩号,请重新选择.");
            allowEnter = false;
            continue;
        }
        CString stakeCode;
        if (DL::GetRoadStakeCode(picked, stakeCode) && AppendRoadPieces(stakeCode, ids)) return true;
        ids.append(picked);
        return true;
    }
}

} // namespace planworks
