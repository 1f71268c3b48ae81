// The junction's contours: the run from the design points to the drawn,
// trimmed and labelled polylines, and the rigid pavement's straightening.
#include "junctionwork/contours/contours.h"

#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/model/roadcove.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/sectiondata/griddata.h"
#include "roadcore/sectiondata/tinwrapper.h"
#include "trimesh/tin.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "win/msgbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

// Delivered contour points nearer than this in plan are one vertex.
constexpr double kSameContourPoint = 1e-6;
// A rigid contour whose ends are this near is a ring.
constexpr double kRingJoint = 0.01;
// The square around a ring's joint searched for a board line, the boundary
// or a ridge line.
constexpr double kJointSearch = 0.001;
// The lowest contour elevation starts above any design elevation.
constexpr double kNoLowest = 999999.9;
// The number of design points a triangulation needs more than.
constexpr int kTooFewPoints = 3;

class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// A polyline (not in a drawing) through the plan points, bulges 0.
std::unique_ptr<AcDbPolyline> PolylineThrough(const AcGePoint2dArray& points) {
    auto line = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned>(i), points[i]);
    return line;
}

// The design points of calculation lines by the road crown, or of the
// junction's automatic design when it has none and the user agrees.
bool GatherCalcLinePoints(CCrosswayEntitySet& set, CCrosswayAttribute& attribute, AcGePoint3dArray& points) {
    const AcDbObjectIdArray lines = set.GetIds(kCalcLine);
    if (!lines.isEmpty()) {
        for (int i = 0; i < lines.length(); ++i) {
            std::unique_ptr<AcDbCurve> line(CopyOfCurve(lines[i]));
            if (!line) continue;
            AcGePoint3d start, end;
            line->getStartPoint(start);
            line->getEndPoint(end);
            std::vector<AcGePoint3d> samples;
            InterpolateCalcLineByCrown(end, start, attribute.m_dCalcLineSpacing, attribute.m_nCrownType,
                                       attribute.m_dParabolaPower, attribute.m_dCircleRatio, samples, -1);
            for (const AcGePoint3d& p : samples)
                points.append(p);
        }
        return true;
    }
    if (::MessageBox(nullptr, L"图面上没有计算线,要按照基本参数生成计算线(不可见),再构造等高线吗?", L"Tarvel提示",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const Stopwatch watch;
    attribute.m_dCalcLineStep = attribute.m_dCalcLineSpacing;
    CCrosswayCheck check(&attribute, set.Boundary(), set.GetIds(kRidgeLine));
    if (!check.GenerateDesignPoints(points, false)) {
        if (!check.ErrorText().IsEmpty()) acutPrintf(L"\n%s", static_cast<const wchar_t*>(check.ErrorText()));
        return false;
    }
    TraceToDebugger(L"分析交叉口，生成控制点，耗时%f秒", watch.Seconds());
    return true;
}

bool GatherDesignPoints(CCrosswayEntitySet& set, CCrosswayAttribute& attribute, AcGePoint3dArray& points) {
    switch (attribute.m_nContourMethod) {
    case 1:
        CollectControlPoints(set, points);
        return true;
    case 2:
        if (!CollectBoardCornerPoints(set, points)) return false;
        if (points.isEmpty()) {
            acutPrintf(L"\n请首先进行板块处理！");
            return false;
        }
        return true;
    default:
        return GatherCalcLinePoints(set, attribute, points);
    }
}

void TooFewPoints(int count) {
    acutPrintf(L"\n设计点只有%d个，至少需要%d个点才能生成等高线！", count, kTooFewPoints + 1);
}

bool IsRigid(const CCrosswayAttribute& attribute) {
    return attribute.m_nPavement == 0;
}

bool RefuseRigidWithoutBoards(CCrosswayEntitySet& set, const CCrosswayAttribute& attribute) {
    if (!IsRigid(attribute) || !set.GetIds(kBoardLine).isEmpty()) return false;
    acutPrintf(L"\n刚性路面没有划分板块不能生成等高线!!!");
    return true;
}

// The last entity of the drawing; null when the host names none.
AcDbObjectId LastEntity() {
    ads_name last = {0, 0};
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

// One contour: built, straightened on rigid pavement, emphasised, trimmed
// to the boundary and labelled on the last part kept. False when the loop must
// end (the host names no last entity).
bool DrawContour(CCrosswayEntitySet& set, const AcDbCurve* boundary, const KVDem::Contour_Node& node, bool rigid,
                 bool label, double lowest, double interval) {
    AcGePoint2dArray points;
    const AcGePoint2dArray& given = node.m_arrPoints;
    for (int i = 0; i < given.length(); ++i) {
        if (i + 1 < given.length() && given[i].distanceTo(given[i + 1]) < kSameContourPoint) continue;
        points.append(given[i]);
    }
    if (points.length() < 2) return true;
    std::unique_ptr<AcDbPolyline> line = PolylineThrough(points);
    if (rigid) {
        AcGePoint3dArray straight;
        if (!DensifyContourAtBoards(set, line.get(), straight) || straight.isEmpty()) return true;
        AcGePoint2dArray flat;
        for (int i = 0; i < straight.length(); ++i)
            flat.append(AcGePoint2d(straight[i].x, straight[i].y));
        if (flat.length() < 2) return true;
        line = PolylineThrough(flat);
    }
    line->setDatabaseDefaults();
    line->setElevation(node.m_dElevation);
    // Every fifth contour counted from the lowest one is an index contour.
    line->setConstantWidth(::CTin::IsIndexLevel(node.m_dElevation, interval, lowest) ? kIndexContourWidth : 0.0);
    line->setLayer(kContourLayer);
    const AcDbObjectId before = LastEntity();
    AcDbPolyline* source = line.release();
    // The trim appends the parts inside and deletes the source; when it
    // cuts nothing the source is still ours.
    if (CurvePub::TrimOutsideCurve(boundary, source, true) == 0) delete source;
    const AcDbObjectId after = LastEntity();
    if (after.isNull()) return false;
    if (label && after != before) LabelContour(after, node.m_dElevation);
    return true;
}

} // namespace

int GridMethodOfIndex(int listIndex) {
    switch (listIndex) {
    case 1:
        return KVDem::kLinearInterp;
    case 2:
        return KVDem::kV4Interp;
    case 3:
        return KVDem::kNearestInterp;
    default:
        return KVDem::kCubicInterp;
    }
}

void GridFitOptions(const CCrosswayAttribute& attribute, int& method, int& cells) {
    constexpr int kDefaultGridCells = 50;
    if (attribute.m_bAdvanced) {
        method = GridMethodOfIndex(attribute.m_nInterpolation);
        cells = attribute.m_nMinGridSpacing;
    } else {
        method = KVDem::kCubicInterp;
        cells = kDefaultGridCells;
    }
}

bool EraseOldContours(CCrosswayEntitySet& set) {
    return set.EraseKinds(kContour | kContourLabel, true, false) >= 0;
}

bool CreateCrosswayContours(CCrosswayEntitySet& set) {
    CCrosswayAttribute attribute;
    if (!set.ReadAttribute(attribute)) return false;
    int method = KVDem::kCubicInterp, cells = 0;
    GridFitOptions(attribute, method, cells);
    if (RefuseRigidWithoutBoards(set, attribute)) return false;

    AcGePoint3dArray gathered;
    if (!GatherDesignPoints(set, attribute, gathered)) return false;
    AcGePoint3dArray points;
    if (attribute.m_nFitSurface == 1) {
        const Stopwatch watch;
        if (!FitSurfaceGrid(set, gathered, points, method, cells)) {
            // A grid that could not be made has told why.
            if (gathered.length() < kTooFewPoints) TooFewPoints(gathered.length());
            return false;
        }
        TraceToDebugger(L"构造曲面，共有%d个点，耗时%f秒", points.length(), watch.Seconds());
    }
    points.append(gathered);
    if (points.length() <= kTooFewPoints) {
        TooFewPoints(points.length());
        return false;
    }

    double high = points[0].z, low = points[0].z;
    for (int i = 0; i < points.length(); ++i) {
        high = std::max(high, points[i].z);
        low = std::min(low, points[i].z);
    }
    acutPrintf(L"\n最大高程:%.3f，最小高程：%.3f，等高距：%.3f", high, low, attribute.m_dContourInterval);
    acedPostCommandPrompt();
    const Stopwatch watch;
    CTinVORL tin;
    tin.SetPoints(points);
    if (!tin.Create()) {
        acutPrintf(L"\n设计点不能构造三角网，不能生成等高线！");
        return false;
    }
    TraceToDebugger(L"构造三角网，共有%d个点，耗时%f秒", points.length(), watch.Seconds());
    KVDem::ContourArray nodes;
    if (!tin.GetContour(attribute.m_dContourInterval, nodes) || nodes.IsEmpty()) {
        acutPrintf(L"\n等高距内没有等高线！");
        return false;
    }

    // Only now, with contours to draw, do the old ones go.
    MakeJunctionLayer(kContourLayer, true);
    if (!EraseOldContours(set)) return false;
    if (!DrawCrosswayContours(set, nodes)) return false;
    if (IsRigid(attribute)) CloseRigidContours(set);
    return true;
}

bool DrawCrosswayContours(CCrosswayEntitySet& set, const KVDem::ContourArray& nodes) {
    CCrosswayAttribute attribute;
    if (!set.ReadAttribute(attribute)) return false;
    if (RefuseRigidWithoutBoards(set, attribute)) return false;
    const bool rigid = IsRigid(attribute);
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(set.Boundary()));
    if (!boundary) return false;
    MakeJunctionLayer(kContourLayer, true);
    double lowest = kNoLowest;
    for (int i = 0; i < nodes.GetSize(); ++i)
        lowest = std::min(lowest, nodes[i].m_dElevation);

    acedSetStatusBarProgressMeter(L"正在生成等高线，ESC取消", 0, static_cast<int>(nodes.GetSize()));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    try {
        for (int i = 0; i < nodes.GetSize(); ++i) {
            if (acedUsrBrk()) {
                acutPrintf(L"\n用户取消操作!");
                break;
            }
            acedSetStatusBarProgressMeterPos(i);
            if (!DrawContour(set, boundary.get(), nodes[i], rigid, attribute.m_bLabelContours, lowest,
                             attribute.m_dContourInterval))
                break;
            if (rigid) {
                KV::FlushAcadGraphicsQueue();
                acedUpdateDisplay();
            }
        }
    } catch (...) {
        acutPrintf(L"\n未知错误！");
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    return true;
}

bool DensifyContourAtBoards(CCrosswayEntitySet& set, const AcDbPolyline* contour, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    const AcDbObjectIdArray boards = set.GetIds(kBoardLine);
    if (boards.isEmpty() || contour == nullptr) return false;
    AcDbObjectIdArray cutters = boards;
    cutters.append(set.GetIds(kRidgeLine));
    cutters.append(set.Boundary());

    AcGePoint3dArray crossings;
    for (int i = 0; i < cutters.length(); ++i) {
        std::unique_ptr<AcDbCurve> cutter(CopyOfCurve(cutters[i]));
        if (!cutter) continue;
        contour->intersectWith(cutter.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
    }
    AcArray<double> params;
    for (int i = 0; i < crossings.length(); ++i) {
        AcGePoint3d on;
        double param = 0;
        if (contour->getClosestPointTo(crossings[i], on) == Acad::eOk &&
            contour->getParamAtPoint(on, param) == Acad::eOk)
            params.append(param);
    }
    AcGePoint3d start, end;
    contour->getStartPoint(start);
    contour->getEndPoint(end);
    const bool ring = start.distanceTo(end) < kRingJoint;
    if (ring && params.isEmpty() && contour->numVerts() > 2) {
        // Nothing to straighten against: the ring keeps its course, its
        // joint moved to the middle of its first side, where dropping it
        // when the ring is closed changes nothing.
        AcGePoint3d first, second;
        contour->getPointAt(0, first);
        contour->getPointAt(1, second);
        const AcGePoint3d joint = first + (second - first) / 2;
        points.append(joint);
        for (unsigned i = 1; i < contour->numVerts(); ++i) {
            AcGePoint3d p;
            contour->getPointAt(i, p);
            points.append(p);
        }
        points.append(joint);
        return true;
    }
    double first = 0, last = 0;
    contour->getStartParam(first);
    contour->getEndParam(last);
    params.append(first);
    params.append(last);
    std::sort(params.begin(), params.end());
    DL::RemoveSameParam(params, AcGeContext::gTol.equalPoint());
    for (int i = 0; i < params.length(); ++i) {
        AcGePoint3d p;
        if (contour->getPointAtParam(params[i], p) == Acad::eOk) points.append(p);
    }
    return true;
}

void CloseRigidContours(CCrosswayEntitySet& set) {
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(set.Boundary()));
    if (!boundary) return;
    AcDbExtents extents;
    if (boundary->getGeomExtents(extents) != Acad::eOk) return;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE", 8, kContourLayer, 0));
    ads_point low = {extents.minPoint().x, extents.minPoint().y, 0};
    ads_point high = {extents.maxPoint().x, extents.maxPoint().y, 0};
    ads_name found = {0, 0};
    if (acedSSGet(L"W", low, high, filter.get(), found) != RTNORM) return;
    std::int32_t count = 0;
    acedSSLength(found, &count);
    const wchar_t* joints = L"PP-DL-JCKBK,PP-DL-JCKBJ,RROAD";
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(found, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d start, end;
        line->getStartPoint(start);
        line->getEndPoint(end);
        const bool ring = !line->isClosed() && line->numVerts() > 3 &&
                          std::hypot(start.x - end.x, start.y - end.y) < kRingJoint;
        if (ring) {
            const modulekit::RbChain onJoint(acutBuildList(8, joints, 0));
            ads_point a = {start.x - kJointSearch, start.y - kJointSearch, 0};
            ads_point b = {start.x + kJointSearch, start.y + kJointSearch, 0};
            ads_name near = {0, 0};
            const bool onLine = acedSSGet(L"C", a, b, onJoint.get(), near) == RTNORM;
            if (onLine) {
                acedSSFree(near);
            } else {
                line->removeVertexAt(line->numVerts() - 1);
                line->removeVertexAt(0);
                line->setClosed(true);
            }
        }
        line->close();
    }
    acedSSFree(found);
}

int CreateContourFn() {
    acedRetNil();
    CKvSysVar echo(L"CMDECHO", 0);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return RTNORM;
    {
        AcDbExtents extents;
        bool sized = false;
        AcDbEntity* boundary = nullptr;
        if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) == Acad::eOk) {
            sized = boundary->getGeomExtents(extents) == Acad::eOk;
            boundary->close();
        }
        std::unique_ptr<CadView::CCadView> view;
        if (sized) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
        CCrosswayEntitySet set(boundaryId);
        if (set.Load(boundaryId, AcGePoint3dArray()) == Acad::eOk) CreateCrosswayContours(set);
    }
    acedRetT();
    acedCommand(RTSTR, L"wipeout", RTSTR, L"F", RTSTR, L"OFF", 0);
    return RTNORM;
}

} // namespace junctionwork
