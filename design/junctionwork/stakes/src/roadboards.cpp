// Board lines along one road: the centre line copied between two stakes,
// offset lane group by lane group at the board widths, and transverse lines
// at the board lengths.
#include "junctionwork/stakes/roadboards.h"

#include "junctionwork/boards/roadcentre.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/stakes/junctionstakes.h"
#include "junctionwork/stakes/stakedlgs.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/edgeedit.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace junctionwork {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kFullTurn = 2 * std::numbers::pi;
// The stakes visited for bus bays lie this far apart.
constexpr double kBayStep = 2.0;
// The side points lie this far beyond the road's outer edges.
constexpr double kSideBeyondEdge = 1.0;

double ArcAngle(const AcDbArc* arc, const AcGePoint3d& p) {
    return std::atan2(p.y - arc->center().y, p.x - arc->center().x);
}

// The angle's place counter-clockwise from the arc's start, in [0, 2π).
double FromStart(const AcDbArc* arc, double angle) {
    double a = std::fmod(angle - arc->startAngle(), kFullTurn);
    return a < 0 ? a + kFullTurn : a;
}

// The part of the piece between the two points (both on it).
AcDbCurve* PartBetween(const AcDbCurve* piece, const AcGePoint3d& p, const AcGePoint3d& q) {
    if (AcDbLine::cast(piece) != nullptr) return new AcDbLine(p, q);
    if (const auto* arc = AcDbArc::cast(piece)) {
        double a = ArcAngle(arc, p), b = ArcAngle(arc, q);
        if (FromStart(arc, a) > FromStart(arc, b)) std::swap(a, b);
        return new AcDbArc(arc->center(), arc->radius(), a, b);
    }
    acutPrintf(L"\n不能处理线和弧以外的实体类型!");
    return nullptr;
}

// The piece kept from its end at `kept` to the cut point: an arc has the
// angle of its other end replaced.
AcDbCurve* CutPiece(const AcDbCurve* piece, const AcGePoint3d& kept, const AcGePoint3d& cut) {
    if (AcDbLine::cast(piece) != nullptr) return new AcDbLine(cut, kept);
    if (const auto* arc = AcDbArc::cast(piece)) {
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        auto* made = AcDbArc::cast(arc->clone());
        if (ge::planDistance(s, kept) < road::kSamePoint) {
            made->setEndAngle(ArcAngle(arc, cut));
        } else if (ge::planDistance(e, kept) < road::kSamePoint) {
            made->setStartAngle(ArcAngle(arc, cut));
        } else {
            delete made;
            acutPrintf(L"\n构造弧错误!");
            return nullptr;
        }
        return made;
    }
    acutPrintf(L"\n不能处理线和弧以外的实体类型!");
    return nullptr;
}

bool AppendToBoards(AcDbCurve* curve, ads_name set) {
    curve->setLayer(kBoardLayer);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(curve, id) != Acad::eOk) {
        delete curve;
        return false;
    }
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk && acedSSAdd(name, set, set) == RTNORM;
}

bool StakePoint(const ads_name pieces, double stake, AcGePoint3d& point) {
    ads_name piece;
    AcDbObjectId holder;
    return FindPieceAtStake(pieces, stake, piece) && DLTmp::Zh_GetPt(piece, stake, point, holder, false);
}

// One ".offset"; the new entity, or false when the host made none.
bool OffsetOnce(const ads_name entity, const AcGePoint3d& side, double distance, ads_name made) {
    ads_name before = {0, 0};
    acdbEntLast(before);
    OffsetByCommand(entity, side, distance);
    if (acdbEntLast(made) != RTNORM || (made[0] == before[0] && made[1] == before[1])) {
        acutPrintf(L"\n偏移没有生成新的实体,这组板块线到此为止!");
        return false;
    }
    return true;
}

// Offsets of `step`, each from the newest line, and a last one of what
// remains, adding up to `total`; false as soon as one makes nothing.
bool OffsetSteps(const ads_name entity, const AcGePoint3d& side, double total, double step) {
    ads_name current = {entity[0], entity[1]};
    double done = step;
    while (total > done && std::fabs(total - done) > road::kSameLength) {
        ads_name next;
        if (!OffsetOnce(current, side, step, next)) return false;
        current[0] = next[0];
        current[1] = next[1];
        done += step;
    }
    ads_name last;
    return OffsetOnce(current, side, step + (total - done), last);
}

void CrossLines(const ads_name entity, double length, double left, double right) {
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return;
    std::unique_ptr<AcDbCurve> copy(AcDbCurve::cast(curve->clone()));
    curve->close();
    if (copy != nullptr) DrawCrossBoardLines(copy.get(), length, left, right);
}

struct LaneGroup {
    double width;  // W
    double inner;  // E
    int form;      // 0 one-sided
    double step;   // board width
    double length; // board length
    bool left;
};

struct Sides {
    AcGePoint3d left, right;
    bool forward; // the copy runs with the stakes
};

void DrawLaneGroup(const ads_name copy, const LaneGroup& g, const Sides& sides) {
    const AcGePoint3d& toward = g.left ? sides.left : sides.right;
    const AcGePoint3d& away = g.left ? sides.right : sides.left;
    ads_name base;
    if (g.form != 0) {
        if (!OffsetOnce(copy, toward, g.inner + g.width / 2, base)) return;
        if (!OffsetSteps(base, toward, g.width / 2, g.step) || !OffsetSteps(base, away, g.width / 2, g.step)) return;
        CrossLines(base, g.length, g.width / 2, g.width / 2);
        return;
    }
    if (!OffsetOnce(copy, toward, g.inner, base) || !OffsetSteps(base, toward, g.width, g.step)) return;
    const bool outwardLeft = g.left == sides.forward;
    CrossLines(base, g.length, outwardLeft ? g.width : 0, outwardLeft ? 0 : g.width);
}

double Edge(const CArray<RoadEnt, RoadEnt&>& edges, int j) {
    return j < edges.GetSize() ? edges[j].dist : 0.0;
}

// The lanes and widths texts of the board dialog.
void DialogTexts(BoardPartitionMode mode, const CArray<BkEnt, BkEnt&>& boards, CString& lanes, CString& widths) {
    auto w = [&](int i) { return i < boards.GetSize() ? boards[i].width : 0.0; };
    switch (mode) {
    case kSingleCarriageway:
        lanes = L"快车道";
        widths = platform::Format(L"%-5.2f + %-5.2f米", w(0), w(1)).c_str();
        break;
    case kSingleCarriagewayWithVerge:
        lanes = L"快车道";
        widths = platform::Format(L"%-5.2f + %-5.2f米", w(1), w(2)).c_str();
        break;
    case kTwoCarriageways:
        lanes = L"快车道   快车道";
        widths = platform::Format(L"%-5.2f米  %-5.2f米", w(1), w(4)).c_str();
        break;
    case kCentralWithSlowLanes:
        lanes = L"慢车道       快车道       慢车道";
        widths = platform::Format(L"%-5.2f米  %-5.2f + %-5.2f米  %-5.2f米", w(1), w(3), w(4), w(6)).c_str();
        break;
    case kTwoWithSlowLanes:
        lanes = L"慢车道   快车道   快车道   慢车道";
        widths = platform::Format(L"%-5.2f米  %-5.2f米  %-5.2f米  %-5.2f米", w(1), w(3), w(6), w(8)).c_str();
        break;
    }
}

bool AskStake(const CString& prompt, bool allowEmpty, double& stake) {
    acedInitGet(allowEmpty ? 0 : RSG_NONULL, nullptr);
    return acedGetReal(prompt, &stake) == RTNORM;
}

// The range by stakes or by two picks; false ends the command.
bool AskRange(const ads_name pieces, double first, double last, double& a, double& b, AcGePoint3d& pa,
              AcGePoint3d& pb) {
    acedInitGet(0, L"Point");
    wchar_t keyword[16] = {0};
    const int answer = acedGetKword(L"\n点选范围 P / 回车输入桩号>:", keyword, 16);
    if (answer == RTNORM && CString(keyword).CompareNoCase(L"Point") == 0) {
        ads_name piece;
        ads_point at;
        if (acedEntSel(L"\n输入道路中心线起点:", piece, at) != RTNORM) return false;
        AcGePoint3d start;
        AcDbObjectId startId;
        if (!CurvePub::GetPtOnCurve(piece, AcGePoint3d(at[0], at[1], 0), start, 0) ||
            acdbGetObjectId(startId, piece) != Acad::eOk || !GetStakeAtPoint(startId, start, a, false))
            return false;
        ads_point to;
        if (acedGetPoint(nullptr, L"\n输入道路中心线终点:", to) != RTNORM) return false;
        AcGePoint3d foot;
        double d = 0;
        ads_name endPiece;
        AcDbObjectId endId;
        if (!FindNearestPiece(AcGePoint3d(to[0], to[1], 0), pieces, foot, d, endPiece) ||
            acdbGetObjectId(endId, endPiece) != Acad::eOk || !GetStakeAtPoint(endId, foot, b, false))
            return false;
        pa = start;
        pb = foot;
        if (b < a) {
            std::swap(a, b);
            std::swap(pa, pb);
        }
        return true;
    }
    if (!AskStake(CString(platform::Format(L"\n请输入起始点桩号(%.3f -- %.3f):", first, last).c_str()), false, a))
        return false;
    if (!AskStake(CString(platform::Format(L"\n请输入结束点桩号(%.3f -- %.3f):", a, last).c_str()), true, b))
        return false;
    if (a > last || first - a > road::kSameStake || a > b || b - last > road::kSameStake) {
        acutPrintf(L"\n输入的桩号数据不合理!");
        return false;
    }
    return StakePoint(pieces, a, pa) && StakePoint(pieces, b, pb);
}

// The watched edge and its reference offset of each side by mode.
struct BayWatch {
    int edges;   // required edges a side
    int watched; // the watched edge
};
BayWatch BayWatchOf(BoardPartitionMode mode) {
    switch (mode) {
    case kSingleCarriageway: return {1, 0};
    case kSingleCarriagewayWithVerge: return {2, 0};
    case kTwoCarriageways: return {3, 1};
    case kCentralWithSlowLanes: return {4, 2};
    case kTwoWithSlowLanes: return {5, 3};
    }
    return {1, 0};
}

// The board lines in the bay's band lengthened to its edge, and its edge
// entities copied onto the board layer.
void HandleBay(AcDbObjectId edge) {
    ads_name edgeName;
    if (acdbGetAdsName(edgeName, edge) != Acad::eOk) return;
    AcGePoint3d s, e;
    GetCurveEnds(edgeName, s, e);
    ads_point fence[2] = {{s.x, s.y, 0}, {e.x, e.y, 0}};
    resbuf* points = acutBuildList(RTPOINT, fence[0], RTPOINT, fence[1], 0);
    // The road's entities only: the board lines just drawn along the edge
    // are none of the bay's.
    resbuf* roadOnly = acutBuildList(-4, L"<NOT", 8, kBoardLayer, -4, L"NOT>", 0);
    ads_name found;
    const bool selected = acedSSGet(L"F", points, nullptr, roadOnly, found) == RTNORM;
    acutRelRb(points);
    acutRelRb(roadOnly);
    if (!selected) return;
    std::int32_t n = 0;
    acedSSLength(found, &n);
    // The watched edge goes last, so that A and B are its neighbours' far
    // ends whatever order the fence met them in: the bay's chord.
    ads_name ordered = {0, 0};
    if (n == 3 && acedSSAdd(nullptr, nullptr, ordered) == RTNORM) {
        for (int pass = 0; pass < 2; ++pass)
            for (std::int32_t i = 0; i < n; ++i) {
                ads_name member;
                AcDbObjectId id;
                if (acedSSName(found, i, member) != RTNORM || acdbGetObjectId(id, member) != Acad::eOk) continue;
                if ((id == edge) == (pass == 1)) acedSSAdd(member, ordered, ordered);
            }
    }
    acedSSFree(found);
    AcGePoint3d a, b;
    std::int32_t kept = 0;
    if (n == 3) acedSSLength(ordered, &kept);
    if (n != 3 || kept != 3 || !FindBayChordEnds(ordered, a, b)) {
        if (n == 3) acedSSFree(ordered);
        return;
    }
    found[0] = ordered[0];
    found[1] = ordered[1];
    const AcGeVector3d normal(-(b.y - a.y), b.x - a.x, 0);
    const AcGePoint3d band[4] = {a + normal * 0.5, a - normal * 0.5, b - normal * 0.5, b + normal * 0.5};
    resbuf* polygon = acutBuildList(RTPOINT, ads_point{band[0].x, band[0].y, 0}, RTPOINT,
                                    ads_point{band[1].x, band[1].y, 0}, RTPOINT, ads_point{band[2].x, band[2].y, 0},
                                    RTPOINT, ads_point{band[3].x, band[3].y, 0}, 0);
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, kBoardLayer, 0);
    ads_name lines;
    const bool inBand = acedSSGet(L"CP", polygon, nullptr, filter, lines) == RTNORM;
    acutRelRb(polygon);
    acutRelRb(filter);
    ads_name edges[3];
    for (int i = 0; i < 3; ++i) acedSSName(found, i, edges[i]);
    if (inBand) {
        std::int32_t count = 0;
        acedSSLength(lines, &count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name line;
            AcDbObjectId id;
            AcDbCurve* curve = nullptr;
            if (acedSSName(lines, i, line) != RTNORM || acdbGetObjectId(id, line) != Acad::eOk ||
                acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk)
                continue;
            AcGePoint3d near;
            curve->getClosestPointTo(a, near);
            curve->close();
            const ads_point pick = {near.x, near.y, 0};
            acedCommand(RTSTR, L"_extend", RTENAME, edges[0], RTENAME, edges[1], RTENAME, edges[2], RTSTR, L"",
                        RTLB, RTENAME, line, RT3DPOINT, pick, RTLE, RTSTR, L"", 0);
        }
        acedSSFree(lines);
    }
    for (const ads_name& entity : edges) CloneEntityToLayer(entity, kBoardLayer);
    acedSSFree(found);
}

// Visits the range every 2 m; a side's run of widened stakes is handled at
// its second stake.
bool TreatBusBays(const ads_name pieces, double a, double b, BoardPartitionMode mode,
                  const CArray<BkEnt, BkEnt&>& boards, const Road& start) {
    const BayWatch watch = BayWatchOf(mode);
    auto w = [&](int i) { return i < boards.GetSize() ? boards[i].width : 0.0; };
    double reference[2] = {0, 0};
    if (mode == kSingleCarriageway) {
        reference[0] = w(0);
        reference[1] = w(1);
    } else if (mode == kSingleCarriagewayWithVerge) {
        reference[0] = w(1);
        reference[1] = w(2);
    } else {
        reference[0] = Edge(start.m_LRoadEnt, watch.watched);
        reference[1] = Edge(start.m_RRoadEnt, watch.watched);
    }
    int counters[2] = {-1, -1};
    acedSetStatusBarProgressMeter(L"正在处理公交车港", 0, static_cast<int>((b - a) / kBayStep));
    int step = 0;
    for (double stake = a; stake <= b + road::kSameStake; stake += kBayStep) {
        acedSetStatusBarProgressMeterPos(step++);
        ads_name piece;
        AcGePoint3d at;
        AcDbObjectId holder;
        Road road;
        if (!FindPieceAtStake(pieces, stake, piece) || !DLTmp::Zh_GetPt(piece, stake, at, holder, false) ||
            !road.GetRoadEnt(piece, at, false, 0, 0)) {
            acedRestoreStatusBar();
            return false;
        }
        if (road.m_LRoadEnt.GetSize() != watch.edges || road.m_RRoadEnt.GetSize() != watch.edges) continue;
        const CArray<RoadEnt, RoadEnt&>* sides[2] = {&road.m_LRoadEnt, &road.m_RRoadEnt};
        for (int k = 0; k < 2; ++k) {
            const RoadEnt& edge = (*sides[k])[watch.watched];
            if (std::fabs(edge.dist - reference[k]) <= road::kSameLength) {
                counters[k] = -1;
                continue;
            }
            if (++counters[k] == 1) HandleBay(edge.id);
        }
    }
    acedRestoreStatusBar();
    return true;
}

} // namespace

bool FindBayChordEnds(const ads_name entities, AcGePoint3d& a, AcGePoint3d& b) {
    ads_name names[3];
    AcGePoint3d ends[3][2];
    for (int i = 0; i < 3; ++i) {
        if (acedSSName(entities, i, names[i]) != RTNORM) return false;
        GetCurveEnds(names[i], ends[i][0], ends[i][1]);
    }
    auto off = [&](int i, AcGePoint3d& out) {
        for (const AcGePoint3d& p : ends[i])
            if (p.distanceTo(ends[2][0]) > road::kSamePoint && p.distanceTo(ends[2][1]) > road::kSamePoint) {
                out = p;
                return true;
            }
        return false;
    };
    return off(0, a) && off(1, b);
}

bool GetBoardPartitionMode(int kinds, BoardPartitionMode& mode) {
    switch (kinds / 2) {
    case 1: mode = kSingleCarriageway; return true;
    case 2: mode = kSingleCarriagewayWithVerge; return true;
    case 3: mode = kTwoCarriageways; return true;
    case 4: mode = kCentralWithSlowLanes; return true;
    case 5: mode = kTwoWithSlowLanes; return true;
    default: return false;
    }
}

bool CopyCenterLineBetween(const ads_name pieces, const AcGePoint3d& start, const AcGePoint3d& end, ads_name out) {
    std::int32_t n = 0;
    if (acedSSLength(pieces, &n) != RTNORM || n == 0) return false;
    MakeJunctionLayer(kBoardLayer, false);
    if (acedSSAdd(nullptr, nullptr, out) != RTNORM) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        AcDbCurve* piece = nullptr;
        if (acedSSName(pieces, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
            acdbOpenObject(piece, id, AcDb::kForRead) != Acad::eOk)
            return false;
        AcGePoint3d s, e;
        const bool ends = GetStakeLineEnds(id, s, e, false);
        AcDbCurve* made = nullptr;
        if (n == 1) {
            made = PartBetween(piece, start, end);
        } else if (!ends) {
            made = nullptr;
        } else if (i == 0) {
            made = CutPiece(piece, e, start);
        } else if (i == n - 1) {
            made = CutPiece(piece, s, end);
        } else {
            made = AcDbCurve::cast(piece->clone());
        }
        piece->close();
        if (made == nullptr || !AppendToBoards(made, out)) return false;
    }
    return true;
}

void DrawCrossBoardLines(const AcDbCurve* curve, double length, double left, double right) {
    double endParam = 0, total = 0;
    if (curve == nullptr || length <= 0 || curve->getEndParam(endParam) != Acad::eOk ||
        curve->getDistAtParam(endParam, total) != Acad::eOk)
        return;
    std::vector<double> at;
    for (double s = 0; s < total - road::kSameLength; s += length) at.push_back(s);
    at.push_back(total);
    for (const double s : at) {
        AcGePoint3d p;
        double param = 0;
        AcGeVector3d d;
        if (curve->getPointAtDist(s, p) != Acad::eOk || curve->getParamAtPoint(p, param) != Acad::eOk ||
            curve->getFirstDeriv(param, d) != Acad::eOk || d.isZeroLength())
            continue;
        const AcGeVector3d n = AcGeVector3d(-d.y, d.x, 0).normal();
        auto* line = new AcDbLine(p + n * left, p - n * right);
        AcDbObjectId id;
        if (Tarvel::addToModelSpaceAndClose(line, id) != Acad::eOk) {
            delete line;
            continue;
        }
        SetEntityLayer(id, kBoardLayer);
    }
}

bool GetCurveEnds(const ads_name entity, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return true;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    curve->close();
    return true;
}

bool CloneEntityToLayer(const ads_name entity, const wchar_t* layer) {
    AcDbObjectId id;
    AcDbEntity* source = nullptr;
    if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk)
        return true;
    auto* copy = AcDbEntity::cast(source->clone());
    source->close();
    if (copy == nullptr) return true;
    copy->setLayer(layer);
    AcDbObjectId made;
    if (Tarvel::addToModelSpaceAndClose(copy, made) != Acad::eOk) delete copy;
    return true;
}

void EraseEntityByName(const ads_name entity) {
    acdbEntDel(entity);
}

bool SetEntityLayer(AcDbObjectId entity, const wchar_t* layer) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForWrite) != Acad::eOk) return false;
    const bool set = e->setLayer(layer) == Acad::eOk;
    e->close();
    return set;
}

int RoadPartitionBoardFn() {
    if (acedGetArgs() != nullptr) {
        acedRetNil();
        return RTNORM;
    }
    acedRetVoid();
    CKvSysVar echo(L"CMDECHO", 0);
    ads_name centre;
    AcGePoint3d p0;
    for (;;) {
        ads_point at;
        if (acedEntSel(L"\n选择一条道路中心线:", centre, at) != RTNORM) return RTNORM;
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, centre) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const bool axis = CString(entity->layer()).CompareNoCase(kAxisLayer) == 0;
        const bool polyline = AcDbPolyline::cast(entity) != nullptr;
        entity->close();
        if (!axis) {
            acutPrintf(L"\n所选实体不是道路中心线!");
            continue;
        }
        if (polyline && !DL::IsHaveApp(centre, L"KVVRHHQX-*")) {
            acutPrintf(L"\n所选中心线必须转换为道路!");
            continue;
        }
        if (!CurvePub::GetPtOnCurve(centre, AcGePoint3d(at[0], at[1], 0), p0, 0)) continue;
        break;
    }
    double first = 0, last = 0;
    ads_name pieces;
    if (!GetRoadStakeRange(centre, first, last, pieces)) return RTNORM;
    struct SetGuard {
        ads_name& set;
        ~SetGuard() { acedSSFree(set); }
    } piecesGuard{pieces};
    Road road;
    CStringArray leftKinds, rightKinds;
    CArray<BkEnt, BkEnt&> boards;
    if (!road.GetRoadEnt(centre, p0, false, 0, 0) || !RoadPub::GetRoadBKLX(centre, leftKinds, rightKinds) ||
        !RoadPub::GetBkEntArr(centre, road, boards))
        return RTNORM;
    if (road.m_LRoadEnt.GetSize() != leftKinds.GetSize() || road.m_RRoadEnt.GetSize() != rightKinds.GetSize())
        return RTNORM;
    BoardPartitionMode mode = kSingleCarriageway;
    if (!GetBoardPartitionMode(static_cast<int>(leftKinds.GetSize() + rightKinds.GetSize()), mode)) {
        acutPrintf(L"\n不能识别的板块类型!");
        return RTNORM;
    }
    CBkhfDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.m_nMode = mode;
    DialogTexts(mode, boards, dialog.m_strLanes, dialog.m_strWidths);
    if (dialog.DoModal() != IDOK) return RTNORM;
    double a = 0, b = 0;
    AcGePoint3d pa, pb;
    if (!AskRange(pieces, first, last, a, b, pa, pb)) return RTNORM;
    ads_name chain;
    if (!CollectPiecesBetween(pieces, a, b, chain)) return RTNORM;
    ads_name copies;
    const bool copied = CopyCenterLineBetween(chain, pa, pb, copies);
    acedSSFree(chain);
    if (!copied) return RTNORM;
    // The copies joined into the copy C.
    ads_name head;
    AcDbObjectId joined;
    const bool join = acedSSName(copies, 0, head) == RTNORM && RoadPub::PLineJoin(head, copies, joined);
    acedSSFree(copies);
    ads_name copy;
    if (!join || acdbGetAdsName(copy, joined) != Acad::eOk) return RTNORM;
    AcGePoint3d copyStart, copyEnd;
    GetCurveEnds(copy, copyStart, copyEnd);
    Sides sides;
    if (ge::planDistance(copyStart, pa) < road::kSamePoint) {
        sides.forward = true;
    } else if (ge::planDistance(copyStart, pb) < road::kSamePoint) {
        sides.forward = false;
    } else {
        return RTNORM;
    }
    double along = 0;
    if (!DLTmp::GetRoadAng(centre, p0, along, false)) return RTNORM;
    const CArray<RoadEnt, RoadEnt&>& left = road.m_LRoadEnt;
    const CArray<RoadEnt, RoadEnt&>& right = road.m_RRoadEnt;
    const double leftTotal = Edge(left, static_cast<int>(left.GetSize()) - 1);
    const double rightTotal = Edge(right, static_cast<int>(right.GetSize()) - 1);
    sides.left = p0 + AcGeVector3d(std::cos(along + kQuarterTurn), std::sin(along + kQuarterTurn), 0) *
                          (leftTotal + kSideBeyondEdge);
    sides.right = p0 + AcGeVector3d(std::cos(along - kQuarterTurn), std::sin(along - kQuarterTurn), 0) *
                           (rightTotal + kSideBeyondEdge);
    auto w = [&](int i) { return i < boards.GetSize() ? boards[i].width : 0.0; };
    // One run, one undo group: its lines stay where a group ended early.
    KV::UndoMGS();
    auto centralBoards = [&]() {
        OffsetSteps(copy, sides.left, Edge(left, 0), dialog.m_dLFastWid) &&
            OffsetSteps(copy, sides.right, Edge(right, 0), dialog.m_dRFastWid);
        CrossLines(copy, dialog.m_dLFastLen, Edge(left, 0), Edge(right, 0));
    };
    const LaneGroup leftFast{0, Edge(left, 0), dialog.m_nLFastForm, dialog.m_dLFastWid, dialog.m_dLFastLen, true};
    const LaneGroup rightFast{0, Edge(right, 0), dialog.m_nRFastForm, dialog.m_dRFastWid, dialog.m_dRFastLen, false};
    switch (mode) {
    case kSingleCarriageway:
    case kSingleCarriagewayWithVerge: centralBoards(); break;
    case kTwoCarriageways: {
        LaneGroup l = leftFast, r = rightFast;
        l.width = w(1);
        r.width = w(4);
        DrawLaneGroup(copy, l, sides);
        DrawLaneGroup(copy, r, sides);
        EraseEntityByName(copy);
        break;
    }
    case kCentralWithSlowLanes:
        centralBoards();
        DrawLaneGroup(copy, {w(1), Edge(left, 1), dialog.m_nLSlowForm, dialog.m_dLSlowWid, dialog.m_dLSlowLen, true},
                      sides);
        DrawLaneGroup(copy,
                      {w(6), Edge(right, 1), dialog.m_nRSlowForm, dialog.m_dRSlowWid, dialog.m_dRSlowLen, false},
                      sides);
        break;
    case kTwoWithSlowLanes: {
        LaneGroup l = leftFast, r = rightFast;
        l.width = w(3);
        r.width = w(6);
        DrawLaneGroup(copy, l, sides);
        DrawLaneGroup(copy, {w(1), Edge(left, 2), dialog.m_nLSlowForm, dialog.m_dLSlowWid, dialog.m_dLSlowLen, true},
                      sides);
        DrawLaneGroup(copy, r, sides);
        DrawLaneGroup(copy,
                      {w(8), Edge(right, 2), dialog.m_nRSlowForm, dialog.m_dRSlowWid, dialog.m_dRSlowLen, false},
                      sides);
        EraseEntityByName(copy);
        break;
    }
    }
    acedCommand(RTSTR, L"REGEN", 0);
    TreatBusBays(pieces, a, b, mode, boards, road);
    KV::UndoMGE();
    return RTNORM;
}

} // namespace junctionwork
