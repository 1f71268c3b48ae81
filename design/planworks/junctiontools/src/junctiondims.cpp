// The junction designs' dimensions and edge geometry (junctiondims.h).
#include "planworks/junctiontools/junctiondims.h"

#include "planworks/boards/boardkinds.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "drafting/entcreate.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>

namespace planworks {
namespace {

template <class Dimension> void AppendJunctionDim(Dimension* dim) {
    dim->setLayer(kJunctionDesignLayer, true);
    AcDbObjectId id;
    if (KV::Append(dim, id) == Acad::eOk)
        dim->close();
    else
        delete dim;
}

} // namespace

CString TrimmedDimValue(double value) {
    CString text;
    text.Format(L"%.3f", value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    if (text.IsEmpty() || text == L"-") text = L"0";
    return text;
}

void AddAlignedDim(AcGePoint3d first, AcGePoint3d second, AcGePoint3d linePoint, double value,
                   CAliDimArray& dims) {
    CAliDim dim;
    dim.m_firstPoint = first;
    dim.m_secondPoint = second;
    dim.m_linePoint = linePoint;
    dim.m_text = TrimmedDimValue(value);
    dims.Add(dim);
}

void DrawAlignedDims(const CAliDimArray& dims, AcDbObjectId dimStyle) {
    for (INT_PTR i = 0; i < dims.GetSize(); ++i) {
        const CAliDim& record = dims[i];
        AppendJunctionDim(new AcDbAlignedDimension(record.m_firstPoint, record.m_secondPoint, record.m_linePoint,
                                                   record.m_text, dimStyle));
    }
}

void AddRadialDim(AcGePoint3d centre, AcGePoint3d chordPoint, double leaderLength, double value,
                  CRadiuDimArray& dims) {
    CRadiuDim dim;
    dim.m_centre = centre;
    dim.m_chordPoint = chordPoint;
    dim.m_leaderLength = leaderLength;
    dim.m_text = L"R" + TrimmedDimValue(value);
    dims.Add(dim);
}

void DrawRadialDims(const CRadiuDimArray& dims, AcDbObjectId dimStyle) {
    for (INT_PTR i = 0; i < dims.GetSize(); ++i) {
        const CRadiuDim& record = dims[i];
        AppendJunctionDim(new AcDbRadialDimension(record.m_centre, record.m_chordPoint, record.m_leaderLength,
                                                  record.m_text, dimStyle));
    }
}

bool GetArcMidAndCenter(AcDbObjectId id, AcGePoint3d& middle, AcGePoint3d& centre) {
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk) return false;
    double endParam = 0, length = 0;
    bool ok = arc->getEndParam(endParam) == Acad::eOk && arc->getDistAtParam(endParam, length) == Acad::eOk &&
              arc->getPointAtDist(length / 2, middle) == Acad::eOk;
    if (ok) centre = arc->center();
    arc->close();
    return ok;
}

void GetArcMidAndCenter(const ads_name name, AcGePoint3d& middle, AcGePoint3d& centre) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) == Acad::eOk) GetArcMidAndCenter(id, middle, centre);
}

void ExtendPoint(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& out, double distance) {
    out = ge::polar(b, ge::planAngle(a, b), distance);
}

void OrientEndToStart(AcGePoint3d& aStart, AcGePoint3d& aEnd, AcGePoint3d& bStart, AcGePoint3d& bEnd) {
    const double startStart = aStart.distanceTo(bStart), startEnd = aStart.distanceTo(bEnd);
    const double endStart = aEnd.distanceTo(bStart), endEnd = aEnd.distanceTo(bEnd);
    const double nearest = std::min({startStart, startEnd, endStart, endEnd});
    if (std::fabs(nearest - startStart) <= road::kSameLength) {
        std::swap(aStart, aEnd);
    } else if (std::fabs(nearest - startEnd) <= road::kSameLength) {
        std::swap(aStart, aEnd);
        std::swap(bStart, bEnd);
    } else if (std::fabs(nearest - endEnd) <= road::kSameLength) {
        std::swap(bStart, bEnd);
    }
}

bool IntersectCurves(AcDbObjectId first, AcDbObjectId second, AcGePoint3d& crossing) {
    AcDbCurve* one = nullptr;
    if (acdbOpenObject(one, first, AcDb::kForRead) != Acad::eOk) return false;
    AcDbCurve* two = nullptr;
    if (acdbOpenObject(two, second, AcDb::kForRead) != Acad::eOk) {
        one->close();
        return false;
    }
    AcGePoint3dArray points;
    const bool met = one->intersectWith(two, AcDb::kOnBothOperands, points) == Acad::eOk && points.length() > 0;
    one->close();
    two->close();
    if (met) crossing = points[0];
    return met;
}

bool IsLeftTurn(AcDbObjectId entry, AcDbObjectId exit, AcGePoint3d entryPoint, AcGePoint3d exitPoint) {
    AcGePoint3d ends[4];
    const AcDbObjectId ids[2] = {entry, exit};
    for (int i = 0; i < 2; ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[i], AcDb::kForRead) != Acad::eOk) return false;
        const bool read = curve->getStartPoint(ends[2 * i]) == Acad::eOk &&
                          curve->getEndPoint(ends[2 * i + 1]) == Acad::eOk;
        curve->close();
        if (!read) return false;
    }
    double incoming = 0, outgoing = 0;
    AcGePoint3d crossing;
    if (IntersectCurves(entry, exit, crossing)) {
        incoming = ge::planAngle(entryPoint, crossing);
        outgoing = ge::planAngle(crossing, exitPoint);
    } else {
        OrientEndToStart(ends[0], ends[1], ends[2], ends[3]);
        incoming = ge::planAngle(ends[0], ends[1]);
        outgoing = ge::planAngle(ends[2], ends[3]);
    }
    return DL::IfTurnLeft(incoming, outgoing);
}

bool GetMidPointAndFoot(AcDbObjectId a, AcDbObjectId b, AcGePoint3d& middle, AcGePoint3d& foot) {
    AcGePoint3d start, end, mid;
    if (!CurvePub::GetCurvePt(a, start, end, mid)) return false;
    middle = mid;
    return CurvePub::GetPtOnCurve(b, mid, foot, 0);
}

CString GetBoardKindName(int kind) {
    return kind >= CBkData::kFast && kind <= CBkData::kWalk ? BkTypeName(kind) : CString();
}

bool GetPointAlongCurve(AcDbObjectId id, AcGePoint3d from, AcGePoint3d toward, double distance,
                        AcGePoint3d& out) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    double fromDist = 0, towardDist = 0, endParam = 0, total = 0;
    bool ok = curve->getDistAtPoint(from, fromDist) == Acad::eOk &&
              curve->getDistAtPoint(toward, towardDist) == Acad::eOk &&
              curve->getEndParam(endParam) == Acad::eOk && curve->getDistAtParam(endParam, total) == Acad::eOk;
    if (ok) {
        const double target = fromDist - towardDist >= 0 ? fromDist - distance : fromDist + distance;
        if (std::fabs(target - total) <= road::kSameLength)
            ok = curve->getEndPoint(out) == Acad::eOk;
        else if (std::fabs(target) <= road::kSameLength)
            ok = curve->getStartPoint(out) == Acad::eOk;
        else
            ok = curve->getPointAtDist(target, out) == Acad::eOk;
    }
    curve->close();
    return ok;
}

} // namespace planworks
