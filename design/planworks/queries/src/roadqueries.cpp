// The road geometry queries for LISP (roadqueries.h).
#include "planworks/queries/roadqueries.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace planworks {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
// The search widths of arx_dllk when none is given.
constexpr double kBoardSearchWidth = 50.0;
// Arc pieces of the polygon offset.
constexpr int kOffsetArcParts = 32;

AcGePoint3d PointOf(const resbuf* rb) {
    double p[3] = {0, 0, 0};
    modulekit::PointOf(rb, p);
    return AcGePoint3d(p[0], p[1], p[2]);
}

void RetPoint(const AcGePoint3d& p) {
    const ads_point out = {p.x, p.y, p.z};
    acedRetPoint(out);
}

void RetPoints(const AcGePoint3dArray& points) {
    modulekit::RbList list;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = points[i].x;
        rb->resval.rpoint[1] = points[i].y;
        rb->resval.rpoint[2] = points[i].z;
        list.Add(rb);
    }
    modulekit::RetList(list.Take());
}

bool OnLayer(const ads_name entity, std::initializer_list<const wchar_t*> layers) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return false;
    const CString layer(e->layer());
    e->close();
    for (const wchar_t* name : layers)
        if (layer.CompareNoCase(name) == 0) return true;
    return false;
}

void PrintDivideArcUsage() {
    modulekit::PrintLines({L"\n\n", L" 功能：等分弧并返回点表\n",
                           L"       可以设定等分的块数，块数可以为负数、小数，但只取整数部分，\n",
                           L"       数量最小为1或-1，程序自动做到这点\n", L" 用法：DivideArc 实体名 份数n\n",
                           L"   或：DivideArc (圆心 半径 开始点 结束点 份数)\n",
                           L" 返回：(开始点 点1 点2 ...... 点n)\n"});
}

// The arc's or circle's centre, radius and angles; false for other entities.
bool ReadArc(const resbuf* entity, AcGePoint3d& centre, double& radius, double& start, double& end) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, entity->resval.rlname) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return false;
    bool read = true;
    if (const AcDbArc* arc = AcDbArc::cast(e)) {
        centre = arc->center();
        radius = arc->radius();
        start = arc->startAngle();
        end = arc->endAngle();
    } else if (const AcDbCircle* circle = AcDbCircle::cast(e)) {
        centre = circle->center();
        radius = circle->radius();
        start = 0.0;
        end = kFullTurn;
    } else {
        read = false;
    }
    e->close();
    return read;
}

// The count of kv_dividearc: an integer, or a real cut towards zero.
bool CountOf(const resbuf* rb, int& count) {
    if (rb == nullptr || !modulekit::IsNumber(rb)) return false;
    count = static_cast<int>(std::trunc(modulekit::NumberOf(rb)));
    return true;
}

// Form B: exactly (centre radius start end count) and nothing after it.
bool ReadArcList(const resbuf* args, AcGePoint3d& centre, double& radius, double& start, double& end,
                 int& count) {
    if (args == nullptr || args->restype != RTLB) return false;
    const resbuf* rb = args->rbnext;
    if (rb == nullptr || !modulekit::IsPoint(rb)) return false;
    centre = PointOf(rb);
    rb = rb->rbnext;
    if (rb == nullptr || !modulekit::IsNumber(rb)) return false;
    radius = modulekit::NumberOf(rb);
    rb = rb->rbnext;
    if (rb == nullptr || !modulekit::IsPoint(rb)) return false;
    const AcGePoint3d from = PointOf(rb);
    rb = rb->rbnext;
    if (rb == nullptr || !modulekit::IsPoint(rb)) return false;
    const AcGePoint3d to = PointOf(rb);
    rb = rb->rbnext;
    if (!CountOf(rb, count)) return false;
    rb = rb->rbnext;
    if (rb == nullptr || rb->restype != RTLE || rb->rbnext != nullptr) return false;
    start = ge::planAngle(centre, from);
    end = ge::planAngle(centre, to);
    return true;
}

// The printed message of getr's arguments, then nil.
int GetRFails(const wchar_t* message) {
    acutPrintf(L"%s", message);
    acedRetNil();
    return RTNORM;
}

wchar_t BoardLetter(int kind) {
    switch (kind) {
    case 0:
    case 3:
        return L'K';
    case 1:
        return L'L';
    case 2:
        return L'R';
    case 4:
        return L'M';
    default:
        return 0;
    }
}

// The kinds of one side as a list of letters, or nil when it has none.
void AddKinds(modulekit::RbList& list, const CArray<BkEnt, BkEnt&>& boards) {
    if (boards.IsEmpty()) {
        list.Add(acutNewRb(RTNIL));
        return;
    }
    list.Add(acutNewRb(RTLB));
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const wchar_t letter[2] = {BoardLetter(boards[i].bklx), 0};
        list.Add(acutBuildList(RTSTR, letter, 0));
    }
    list.Add(acutNewRb(RTLE));
}

void AddWidths(modulekit::RbList& list, const CArray<BkEnt, BkEnt&>& boards) {
    if (boards.IsEmpty()) {
        list.Add(acutNewRb(RTNIL));
        return;
    }
    list.Add(acutNewRb(RTLB));
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        list.Add(acutBuildList(RTREAL, boards[i].width, 0));
    list.Add(acutNewRb(RTLE));
}

// The centre line across from a road edge at the point: the candidate of
// either side, the one found farther from the point when both are (the first
// side's on equal distances). False when neither side has one.
bool AxisFromEdge(const ads_name edge, const AcGePoint3d& at, ads_name axis, AcGePoint3d& axisAt) {
    double angle = 0;
    ads_name picked = {edge[0], edge[1]};
    if (!CurvePub::GetAngAtPt(picked, at, angle)) return false;
    ads_name found[2] = {{0, 0}, {0, 0}};
    AcGePoint3d points[2];
    bool have[2] = {false, false};
    for (int side = 0; side < 2; ++side)
        have[side] = RoadPub::GetAxisFromRoad(edge, at, angle, side == 0, found[side], points[side]);
    int pick = -1;
    if (have[0] && have[1])
        pick = at.distanceTo(points[1]) > at.distanceTo(points[0]) ? 1 : 0;
    else if (have[0] || have[1])
        pick = have[0] ? 0 : 1;
    if (pick < 0) return false;
    axis[0] = found[pick][0];
    axis[1] = found[pick][1];
    axisAt = points[pick];
    return true;
}

// Crossing points, and a crossing entity's ends, are the same point within
// this.
constexpr AcGeTol kCrossingPointTol{road::kSamePoint, AcGeTol::kDefaultEqualVector};

// Adds the angle (brought into [0, 2π)) unless one within kBranchAngleTol is
// there.
void AddBranch(std::vector<double>& branches, double angle) {
    angle = DL::FormatAngle(angle);
    for (double known : branches)
        if (std::fabs(known - angle) < kBranchAngleTol) return;
    branches.push_back(angle);
}

// The directions in which the crossing records at x leave it.
std::vector<double> BranchesAt(const AcGePoint3d& x, const CArray<IntEnt, IntEnt&>& crossings) {
    std::vector<double> branches;
    for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
        if (!crossings[i].pt.isEqualTo(x, kCrossingPointTol)) continue;
        AcGePoint3d s, e, middle;
        if (!CurvePub::GetCurvePt(crossings[i].id, s, e, middle)) continue;
        const AcGeTol& same = kCrossingPointTol;
        const bool endsHere = x.isEqualTo(e, same);
        double angle = 0;
        const bool found = endsHere ? CurvePub::GetAngAtPt(crossings[i].id, e, s, x, angle)
                                    : CurvePub::GetAngAtPt(crossings[i].id, s, e, x, angle);
        if (!found) continue;
        AddBranch(branches, angle);
        if (!endsHere && !x.isEqualTo(s, same)) AddBranch(branches, angle + std::numbers::pi);
    }
    return branches;
}

} // namespace

std::vector<double> RelativeBranchAngles(double rho, const std::vector<double>& branches) {
    std::vector<double> all;
    for (double angle : branches)
        AddBranch(all, angle);
    rho = DL::FormatAngle(rho);
    AddBranch(all, rho);
    std::sort(all.begin(), all.end());
    size_t k = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (std::fabs(all[i] - rho) < kBranchAngleTol) k = i;
    std::vector<double> relative;
    for (size_t step = 1; step < all.size(); ++step)
        relative.push_back(all[(k + step) % all.size()] - all[k]);
    return relative;
}

int GetCrossAxisFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (args == nullptr || args->restype != RTENAME || args->rbnext != nullptr) {
        acutPrintf(L"\n KV_GetCrossAxis 用法: (KV_GetCrossAxis ENT)");
        return RTNORM;
    }
    AcDbObjectId piece;
    if (acdbGetObjectId(piece, args->resval.rlname) != Acad::eOk) return RTNORM;
    CString code;
    if (!DL::GetRoadStakeCode(piece, code)) return RTNORM;
    CRoadStake road;
    if (!road.Set(piece, false)) return RTNORM;
    AcGePoint3d start, end;
    if (!road.ZhOrder_PtOrder(piece, start, end)) {
        DebugPrintf(L"\n异常退出，不能得到桩号实体的起终点!");
        return RTNORM;
    }
    AcGePoint3dArray points;
    CArray<IntEnt, IntEnt&> crossings;
    CRoadStake::GetCrossZhArr(piece, start, points, crossings);
    modulekit::RbList list;
    for (int i = 0; i < points.length(); ++i) {
        double stake = 0, rho = 0;
        if (!road.Pt_GetZh(piece, points[i], stake)) continue;
        if (!road.GetRoadAng(piece, points[i], rho)) continue;
        const std::vector<double> branches = BranchesAt(points[i], crossings);
        if (branches.empty()) continue;
        list.Add(acutBuildList(RTLB, RTREAL, stake, RTLB, 0));
        for (double angle : RelativeBranchAngles(rho, branches))
            list.Add(acutBuildList(RTREAL, angle, 0));
        list.Add(acutBuildList(RTLE, RTLE, 0));
    }
    if (!list.Empty()) modulekit::RetList(list.Take());
    return RTNORM;
}

AcGePoint3dArray DivideArc(const AcGePoint3d& centre, double radius, double start, double end, int count) {
    if (start > end) end += kFullTurn;
    if (count == 0) count = 1;
    const bool backwards = count < 0;
    const int parts = backwards ? -count : count;
    const double from = backwards ? end : start;
    const double step = (backwards ? start - end : end - start) / parts;
    AcGePoint3dArray points;
    for (int k = 0; k <= parts; ++k) {
        const double angle = k == parts ? (backwards ? start : end) : from + k * step;
        points.append(ge::polar(centre, angle, radius));
    }
    return points;
}

int PtOnEntityFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\n 无参数错误，函数调用需要两个参数，(pt_on_e ent pt)");
    const resbuf* entity = in.Entity(modulekit::ArgMessage{L"\n 第一个参数类型错误，函数调用格式为：(pt_on_e ent pt)"});
    const AcGePoint3d at = in.Point(modulekit::ArgMessage{L"\n 第二个参数类型错误，函数调用格式为：(pt_on_e ent pt)"});
    if (!in) return acedRetVoid();
    if (in.More()) {
        acutPrintf(L"\n 参数太多，函数调用格式为：(pt_on_e ent pt)");
        return acedRetVoid();
    }
    ads_name name = {entity->resval.rlname[0], entity->resval.rlname[1]};
    AcGePoint3d on;
    if (!CurvePub::GetPtOnCurve(name, at, on, 0)) return acedRetNil();
    RetPoint(on);
    return RTNORM;
}

int DivideArcFn() {
    const resbuf* args = acedGetArgs();
    AcGePoint3d centre;
    double radius = 0, start = 0, end = 0;
    int count = 0;
    if (args == nullptr) {
        PrintDivideArcUsage();
        return acedRetNil();
    }
    if (args->restype == RTENAME && CountOf(args->rbnext, count)) {
        if (!ReadArc(args, centre, radius, start, end)) {
            acutPrintf(L" [DivideArc] 参数错！\n");
            acutPrintf(L" 可能所给的实体不是弧或者圆！\n");
            PrintDivideArcUsage();
            return acedRetNil();
        }
    } else if (!ReadArcList(args, centre, radius, start, end, count)) {
        acutPrintf(L"[DivideArc] 参数错!\n");
        PrintDivideArcUsage();
        return acedRetNil();
    }
    RetPoints(DivideArc(centre, radius, start, end, count));
    return RTNORM;
}

int GetRoadAngleFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\n 无调用参数错误!　函数调用形式为：(planworks_GetRoadAng dl_ent dl_pt)");
    const resbuf* entity =
        in.Entity(modulekit::ArgMessage{L"\n第一个参数错误! 函数调用形式为：(planworks_GetRoadAng dl_ent dl_pt)"});
    const AcGePoint3d at =
        in.Point(modulekit::ArgMessage{L"\n第二个参数错误! 函数调用形式为：(planworks_GetRoadAng dl_ent dl_pt)"});
    if (!in) return acedRetNil();
    ads_name name = {entity->resval.rlname[0], entity->resval.rlname[1]};
    CRoadStake road;
    double angle = 0;
    if (road.Set(name, false)) {
        if (!road.GetRoadAng(name, at, angle)) return acedRetNil();
        return acedRetReal(angle);
    }
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, name) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return acedRetNil();
    bool found = false;
    if (const AcDbCurve* curve = AcDbCurve::cast(e)) {
        AcGePoint3d on;
        double param = 0;
        AcGeVector3d d;
        found = curve->getClosestPointTo(at, on, false) == Acad::eOk &&
                curve->getParamAtPoint(on, param) == Acad::eOk && curve->getFirstDeriv(param, d) == Acad::eOk;
        if (found) angle = ge::planAngle(d);
    }
    e->close();
    return found ? acedRetReal(angle) : acedRetNil();
}

int GetKerbRadiusFn() {
    const resbuf* args = acedGetArgs();
    constexpr const wchar_t* kValue1 = L"\n　参数错误! 车速一(路宽一) 必须为正数";
    constexpr const wchar_t* kValue2 = L"\n　参数错误! 右转车速系数(路宽二) 必须为正数";
    constexpr const wchar_t* kFlag = L"\n　参数错误! 查询标志必须是0(车速)或1(路宽)";
    if (args == nullptr)
        return GetRFails(
            L"\n getR　函数需要三个参数：车速一(路宽一)　右转车速系数(路宽二)　查询标志(是车速还是路宽)");
    const resbuf* first = modulekit::ArgAt(args, 0);
    const resbuf* second = modulekit::ArgAt(args, 1);
    const resbuf* third = modulekit::ArgAt(args, 2);
    if (!modulekit::IsNumber(first) || modulekit::NumberOf(first) <= 0) return GetRFails(kValue1);
    if (second == nullptr || !modulekit::IsNumber(second) || modulekit::NumberOf(second) <= 0)
        return GetRFails(kValue2);
    if (third == nullptr || (third->restype != RTSHORT && third->restype != RTLONG)) return GetRFails(kFlag);
    const long flag = third->restype == RTSHORT ? third->resval.rint : third->resval.rlong;
    if (flag != 0 && flag != 1) return GetRFails(kFlag);
    JckPub::BDataArray widths, speeds;
    JckPub::LoadProjectSetFile(widths, speeds);
    double radius = 0;
    const bool bySpeed = flag == 0;
    if (!JckPub::QueryValueOfR(modulekit::NumberOf(first), modulekit::NumberOf(second),
                               bySpeed ? speeds : widths, bySpeed, radius))
        return acedRetNil();
    return acedRetReal(radius);
}

int RoadBoardsFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\n 无调用参数错误!　函数调用形式为：(arx_dllk dl_ent dl_pt)");
    const resbuf* entity =
        in.Entity(modulekit::ArgMessage{L"\n第一个参数错误! 函数调用形式为：(arx_dllk dl_ent dl_pt dLeftWid dRightWid)"});
    AcGePoint3d at =
        in.Point(modulekit::ArgMessage{L"\n第二个参数错误! 函数调用形式为：(arx_dllk dl_ent dl_pt dLeftWid dRightWid)"});
    if (!in) return acedRetNil();
    double widths[2] = {kBoardSearchWidth, kBoardSearchWidth};
    const resbuf* rest = in.Rest();
    for (double& width : widths) {
        if (rest == nullptr || rest->restype != RTREAL) break;
        width = rest->resval.rreal;
        rest = rest->rbnext;
    }
    ads_name centre = {entity->resval.rlname[0], entity->resval.rlname[1]};
    if (!OnLayer(centre, {L"AXIS"})) {
        ads_name axis = {0, 0};
        AcGePoint3d axisAt;
        if (AxisFromEdge(centre, at, axis, axisAt)) {
            centre[0] = axis[0];
            centre[1] = axis[1];
            at = axisAt;
        }
    }
    if (!OnLayer(centre, {L"AXIS", L"ROAD"})) {
        acutPrintf(L"\n参数错误! 给定的实体不是中心线实体!");
        return acedRetNil();
    }
    Road road;
    if (!road.GetRoadEnt(centre, at, false, widths[0], widths[1])) return acedRetNil();
    CArray<BkEnt, BkEnt&> first, second;
    if (!RoadPub::GetBkEntArr(centre, road, first, second)) return acedRetNil();
    modulekit::RbList list;
    if (first.IsEmpty() && second.IsEmpty()) {
        list.Add(acutNewRb(RTNIL));
    } else {
        list.Add(acutNewRb(RTLB));
        AddKinds(list, first);
        AddKinds(list, second);
        list.Add(acutNewRb(RTLE));
    }
    AddWidths(list, first);
    AddWidths(list, second);
    modulekit::RetList(list.Take());
    return RTNORM;
}

int OffsetPolygonFn() {
    acedRetNil();
    const resbuf* rb = acedGetArgs();
    std::vector<AcGePoint3d> points;
    int depth = 0;
    bool listEnded = false;
    for (; rb != nullptr && !listEnded; rb = rb->rbnext) {
        if (rb->restype == RTLB) {
            ++depth;
        } else if (rb->restype == RTLE) {
            listEnded = --depth <= 0;
        } else if (modulekit::IsPoint(rb)) {
            AcGePoint3d p = PointOf(rb);
            points.push_back(p);
        }
    }
    if (!listEnded || rb == nullptr || !modulekit::IsNumber(rb)) {
        acutPrintf(L"\n 函数 <kv_outoff_ptb> 需要偏移距离作为第二个参数!");
        return RTNORM;
    }
    const double distance = modulekit::NumberOf(rb);
    if (points.size() < 3) return RTNORM;
    // The offset takes an anticlockwise outline outwards: a clockwise one is
    // turned round, so the distance's sign alone chooses the side.
    AcGePoint3dArray corners;
    for (const AcGePoint3d& p : points)
        corners.append(p);
    if (ge::polygonArea(corners) < 0) std::reverse(points.begin(), points.end());
    AcDbPolyline outline;
    unsigned int index = 0;
    for (const AcGePoint3d& p : points)
        outline.addVertexAt(index++, AcGePoint2d(p.x, p.y));
    outline.setClosed(true);
    AcGePoint3dArray offset;
    CurvePub::AsPointArray(&outline, offset, kOffsetArcParts, distance);
    if (offset.isEmpty()) return RTNORM;
    RetPoints(offset);
    return RTNORM;
}

} // namespace planworks
