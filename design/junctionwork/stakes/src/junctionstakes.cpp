// The junction's road stakes.
#include "junctionwork/stakes/junctionstakes.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/stakes/stakedlgs.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/stakeconv.h"
#include "roadcore/model/stakedef.h"

#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "drafting/rbutil.h"

#include "base/format.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/line3d.h"
#include "ge/plane.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace junctionwork {
namespace {

// A point lies on a stake line within this in plan.
constexpr double kOnStakeLine = road::kStakeOrderJoin;
// Intersections of the ridge lines this near count as one centre.
constexpr double kCentreMerge = 1.0;

const wchar_t* LayerOf(bool junction) {
    return junction ? kRidgeLayer : L"AXIS";
}

// The first stake application of the entity ("JCKZH_*" or "DOZI_*").
CString FirstStakeApp(AcDbObjectId id, bool junction) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return CString();
    CString app;
    resbuf* data = KV::EntGetRb(name, DL::StakeDefPattern(junction));
    for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring != nullptr) {
            app = rb->resval.rstring;
            break;
        }
    if (data != nullptr) acutRelRb(data);
    return app;
}

bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
    curve->close();
    return ok;
}

bool Meets(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < road::kJoinedEnds;
}

// The crossing selection of a box around the point with the filter.
bool SelectAround(const AcGePoint3d& at, double half, const resbuf* filter, ads_name set) {
    ads_point p1 = {at.x - half, at.y - half, 0};
    ads_point p2 = {at.x + half, at.y + half, 0};
    return acedSSGet(L"C", p1, p2, filter, set) == RTNORM;
}

std::int32_t Length(const ads_name set) {
    std::int32_t n = 0;
    acedSSLength(set, &n);
    return n;
}

double ChordStake(double radius, double chord) {
    return 2 * radius * std::asin(std::min(1.0, chord / (2 * radius)));
}

// The closest point of the curve to the point, in plan.
bool Closest(AcDbObjectId id, const AcGePoint3d& point, AcGePoint3d& onCurve) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = curve->getClosestPointTo(point, AcGeVector3d::kZAxis, onCurve) == Acad::eOk;
    curve->close();
    return ok;
}

} // namespace

bool IsHeadingEast(AcDbObjectId id, bool& east) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    double start = 0;
    AcGeVector3d d;
    const bool ok = curve->getStartParam(start) == Acad::eOk && curve->getFirstDeriv(start, d) == Acad::eOk;
    curve->close();
    if (!ok) return false;
    double angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi;
    if (angle < 0) angle += 360;
    east = !(angle > 90 && angle < 270);
    return true;
}

bool OrientStakeChain(CArray<SptIdEpt, SptIdEpt&>& chain, bool junction, bool heading) {
    if (chain.IsEmpty()) return false;
    if (chain.GetSize() == 1) {
        int direction = 0;
        if (!DL::ReadStakeDirection(chain[0].id, direction, junction)) return false;
        if (direction != (heading ? 1 : 0)) chain[0].ReversePt();
        return true;
    }
    double first[3], second[3];
    if (!DL::ReadStakeDef(chain[0].id, first, junction) || !DL::ReadStakeDef(chain[1].id, second, junction))
        return false;
    if (std::fabs(first[1] - second[0]) < road::kSameStake) return true;
    const INT_PTR n = chain.GetSize();
    for (INT_PTR i = 0; i < n / 2; ++i) {
        SptIdEpt swap = chain[i];
        chain[i] = chain[n - 1 - i];
        chain[n - 1 - i] = swap;
    }
    for (INT_PTR i = 0; i < n; ++i) chain[i].ReversePt();
    return true;
}

bool SortSptEntEptArr(const ads_name pieces, CArray<SptIdEpt, SptIdEpt&>& chain, bool junction, bool heading) {
    const std::int32_t n = Length(pieces);
    if (n == 0) {
        KV::MsgOk(adsw_acadMainWnd(), L"错误:SortSptEntEptArr()函数中传进来的选择集为空!");
        return false;
    }
    std::vector<SptIdEpt> pending;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        SptIdEpt record;
        if (acedSSName(pieces, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
            !Ends(id, record.spt, record.ept)) {
            KV::MsgOk(adsw_acadMainWnd(), L"错误:getPlineArcPt()函数调用失败,或传进来的ent不合法!");
            return false;
        }
        record.id = id;
        if (!Meets(record.spt, record.ept)) pending.push_back(record);
    }
    chain.RemoveAll();
    if (pending.empty()) return false;
    std::vector<SptIdEpt> ordered{pending.front()};
    pending.erase(pending.begin());
    size_t lastAside = static_cast<size_t>(-1);
    while (!pending.empty()) {
        std::vector<SptIdEpt> aside;
        for (SptIdEpt record : pending) {
            if (Meets(record.spt, ordered.front().spt)) {
                record.ReversePt();
                ordered.insert(ordered.begin(), record);
            } else if (Meets(record.ept, ordered.front().spt)) {
                ordered.insert(ordered.begin(), record);
            } else if (Meets(record.spt, ordered.back().ept)) {
                ordered.push_back(record);
            } else if (Meets(record.ept, ordered.back().ept)) {
                record.ReversePt();
                ordered.push_back(record);
            } else {
                aside.push_back(record);
            }
        }
        if (aside.empty() || aside.size() == lastAside) {
            pending = std::move(aside);
            break;
        }
        lastAside = aside.size();
        pending = std::move(aside);
    }
    if (!pending.empty()) {
        DebugPrintf(L"\n道路中有断链!");
        return false;
    }
    for (SptIdEpt& record : ordered) chain.Add(record);
    return OrientStakeChain(chain, junction, heading);
}

bool GetStakeLineEnds(AcDbObjectId piece, AcGePoint3d& start, AcGePoint3d& end, bool junction) {
    bool heading = false;
    if (!IsHeadingEast(piece, heading)) {
        DebugPrintf(L"\nUnexpect get head vector failed...");
        return false;
    }
    const CString app = FirstStakeApp(piece, junction);
    AcGePoint3d s, e;
    if (app.IsEmpty() || !Ends(piece, s, e)) return false;
    resbuf* filter = acutBuildList(8, LayerOf(junction), -3, 1001, EscapedAppName(app).GetString(), 0);
    ads_name set;
    bool ok = SelectAround(s, road::kSamePoint, filter, set);
    if (!ok) {
        KV::MsgOk(adsw_acadMainWnd(), L"在精度范围内构造选择集失败!");
    } else if (Length(set) == 1) {
        acedSSFree(set);
        ok = SelectAround(e, road::kSamePoint, filter, set);
        if (!ok) {
            KV::MsgOk(adsw_acadMainWnd(), L"在精度范围内构造选择集失败!");
            acutPrintf(platform::Format(L"\n 构造选择集失败的原因:%d", RTERROR).c_str());
        }
    }
    acutRelRb(filter);
    if (!ok) return false;
    CArray<SptIdEpt, SptIdEpt&> chain;
    const bool sorted = SortSptEntEptArr(set, chain, junction, heading);
    acedSSFree(set);
    if (!sorted) return false;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        if (chain[i].id == piece) {
            start = chain[i].spt;
            end = chain[i].ept;
            return true;
        }
    return false;
}

bool GetStakeAtPoint(AcDbObjectId piece, const AcGePoint3d& point, double& stake, bool junction) {
    AcGePoint3d s, e;
    if (!GetStakeLineEnds(piece, s, e, junction)) return false;
    double record[3];
    if (!DL::ReadStakeDef(piece, record, junction)) return false;
    const double first = record[0];
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, piece, AcDb::kForRead) != Acad::eOk) return false;
    if (entity->isKindOf(AcDbLine::desc())) {
        entity->close();
        stake = first + s.distanceTo(point);
        return true;
    }
    if (auto* arc = AcDbArc::cast(entity)) {
        const double radius = arc->radius();
        entity->close();
        stake = first + ChordStake(radius, s.distanceTo(point));
        return true;
    }
    entity->close();
    CArray<_CPLineChild, _CPLineChild&> children;
    if (!DL::GetPlineChildArr(piece, children) || children.IsEmpty()) return false;
    if (!Meets(children[0].ptStart, s)) {
        const INT_PTR n = children.GetSize();
        for (INT_PTR i = 0; i < n / 2; ++i) {
            _CPLineChild swap = children[i];
            children[i] = children[n - 1 - i];
            children[n - 1 - i] = swap;
        }
        for (INT_PTR i = 0; i < n; ++i) std::swap(children[i].ptStart, children[i].ptEnd);
    }
    const AcGeTol tol(road::kSamePoint, road::kSamePoint);
    double sum = 0;
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        const _CPLineChild& child = children[i];
        bool on = false;
        if (child.bIsArc) {
            on = AcGeCircArc3d(child.ptStart, child.ptMid, child.ptEnd).isOn(point, tol);
        } else {
            on = AcGeLineSeg3d(child.ptStart, child.ptEnd).isOn(point, tol);
        }
        if (on) {
            const double chord = child.ptStart.distanceTo(point);
            sum += child.bIsArc ? ChordStake(child.dRadius, chord) : chord;
            stake = first + sum;
            return true;
        }
        sum += child.dLength;
    }
    stake = first + sum;
    return true;
}

CCrossWayStake::CCrossWayStake(AcDbObjectId boundary) : m_tol(road::kSamePoint, road::kSamePoint) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, boundary, AcDb::kForRead) == Acad::eOk) {
        if (auto* pline = AcDbPolyline::cast(entity)) m_pBoundary = AcDbPolyline::cast(pline->clone());
        entity->close();
    }
    CollectJunctionStakeLines();
}

CCrossWayStake::~CCrossWayStake() {
    delete m_pBoundary;
    for (auto& [code, ids] : m_lines) delete ids;
    for (auto& [code, line] : m_gradeLines) {
        FreeRecordList(line.points);
        FreeRecordList(line.curves);
    }
}

bool CCrossWayStake::Extents(AcGePoint3d& low, AcGePoint3d& high) const {
    AcDbExtents box;
    if (m_pBoundary == nullptr || m_pBoundary->getGeomExtents(box) != Acad::eOk) return false;
    low = box.minPoint();
    high = box.maxPoint();
    return true;
}

bool CCrossWayStake::CollectJunctionStakeLines() {
    AcGePoint3d low, high;
    if (!Extents(low, high)) return true;
    resbuf* filter = acutBuildList(8, kRidgeLayer, -3, 1001, L"JCKZH_*", 0);
    ads_point p1 = {low.x, low.y, 0};
    ads_point p2 = {high.x, high.y, 0};
    ads_name set;
    const bool found = acedSSGet(L"C", p1, p2, filter, set) == RTNORM;
    acutRelRb(filter);
    if (!found) return true;
    for (std::int32_t i = 0; i < Length(set); ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        const CString app = FirstStakeApp(id, true);
        const int bar = app.Find(L'_');
        if (bar < 0 || app.Left(bar).CompareNoCase(L"JCKZH") != 0) continue;
        CString code = app.Mid(bar + 1);
        if (const int next = code.Find(L'_'); next >= 0) code = code.Left(next);
        AcDbObjectIdArray*& ids = m_lines[std::wstring(code.GetString())];
        if (ids == nullptr) {
            ids = new AcDbObjectIdArray();
            ++m_nRoadCount;
        }
        ids->append(id);
    }
    acedSSFree(set);
    return true;
}

bool CCrossWayStake::AskGradeFilePaths() {
    CStringArray codes, paths;
    GetStakeCodes(codes);
    if (!EditRoadBgsPaths(codes, paths)) return false;
    for (INT_PTR k = 0; k < codes.GetSize() && k < paths.GetSize(); ++k) SetGradeFilePath(codes[k], paths[k]);
    return true;
}

void CCrossWayStake::SetGradeFilePath(const CString& stakeCode, const CString& path) {
    m_bgsPaths[std::wstring(stakeCode.GetString())] = path;
}

void CCrossWayStake::GetStakeCodes(CStringArray& codes) const {
    for (const auto& [code, ids] : m_lines) codes.Add(code.c_str());
}

bool CCrossWayStake::GetRoadElevationAtStake(const CString& stakeCode, double stake, double& elev) {
    const std::wstring code(stakeCode.GetString());
    const auto path = m_bgsPaths.find(code);
    if (path == m_bgsPaths.end() || path->second.IsEmpty()) {
        DebugPrintf(L"\n Unexpect get bgs path failed...");
        return false;
    }
    auto line = m_gradeLines.find(code);
    if (line == m_gradeLines.end()) {
        line = m_gradeLines.emplace(code, GradeLine()).first;
        line->second.ok = ReadBgsGradePoints(path->second, line->second.points);
        if (line->second.ok) BuildVerticalCurves(line->second.points, line->second.curves);
    }
    if (!line->second.ok) {
        DebugPrintf(L"\n Unexpect get bgslist failed...");
        return false;
    }
    return GetDesignElevationAtStake(stake, line->second.points, line->second.curves, elev);
}

bool CCrossWayStake::FindStakeAtPoint(CString& stakeCode, const AcGePoint3d& point, double& stake) {
    for (const auto& [code, ids] : m_lines)
        for (int i = 0; i < ids->length(); ++i) {
            AcGePoint3d onCurve;
            if (!Closest((*ids)[i], point, onCurve) || ge::planDistance(onCurve, point) >= kOnStakeLine) continue;
            if (GetStakeAtPoint((*ids)[i], point, stake, m_nJunction != 0)) {
                stakeCode = code.c_str();
                return true;
            }
        }
    return false;
}

bool CCrossWayStake::GetRoadElevationsAtPoint(const AcGePoint3d& point, AcGeDoubleArray& elevations) {
    for (const auto& [code, ids] : m_lines)
        for (int i = 0; i < ids->length(); ++i) {
            AcGePoint3d onCurve;
            if (!Closest((*ids)[i], point, onCurve) || ge::planDistance(onCurve, point) >= kOnStakeLine) continue;
            double stake = 0, elev = 0;
            if (GetStakeAtPoint((*ids)[i], point, stake, m_nJunction != 0) &&
                GetRoadElevationAtStake(code.c_str(), stake, elev)) {
                elevations.append(elev);
            } else {
                DebugPrintf(L"\nUnexpect failed...");
            }
        }
    return true;
}

bool CCrossWayStake::CheckCtrlElev() {
    AcGePoint3d low, high;
    if (!Extents(low, high)) return true;
    ads_point p1 = {low.x, low.y, 0};
    ads_point p2 = {high.x, high.y, 0};
    resbuf* ridges = acutBuildList(8, kRidgeLayer, 0);
    ads_name set;
    const bool found = acedSSGet(L"C", p1, p2, ridges, set) == RTNORM;
    AcGePoint3dArray crossings;
    if (found) {
        std::vector<AcDbCurve*> curves;
        for (std::int32_t i = 0; i < Length(set); ++i) {
            ads_name name;
            AcDbObjectId id;
            AcDbCurve* curve = nullptr;
            if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk &&
                acdbOpenObject(curve, id, AcDb::kForRead) == Acad::eOk)
                curves.push_back(curve);
        }
        acedSSFree(set);
        for (size_t a = 0; a < curves.size(); ++a)
            for (size_t b = a + 1; b < curves.size(); ++b) {
                AcGePoint3dArray points;
                curves[a]->intersectWith(curves[b], AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
                for (const AcGePoint3d& p : points) {
                    bool seen = false;
                    for (const AcGePoint3d& q : crossings) seen = seen || ge::planDistance(p, q) < kCentreMerge;
                    if (!seen) crossings.append(p);
                }
            }
        for (AcDbCurve* curve : curves) curve->close();
    }
    if (crossings.isEmpty()) {
        acutRelRb(ridges);
        acutPrintf(L"\nCheckCtrlElev中求不到中心控制点");
        return true;
    }
    const AcGePoint3d centre = crossings[0];
    resbuf* staked = acutBuildList(8, kRidgeLayer, -3, 1001, L"JCKZH_*", 0);
    ads_name lines;
    const int stakedCount = SelectAround(centre, kOnStakeLine, staked, lines) ? Length(lines) : 0;
    if (stakedCount > 0) acedSSFree(lines);
    acutRelRb(staked);
    if (stakedCount == 0) {
        acutRelRb(ridges);
        return true;
    }
    int ridgeCount = 0;
    if (SelectAround(centre, kOnStakeLine, ridges, set)) {
        ridgeCount = Length(set);
        acedSSFree(set);
    }
    acutRelRb(ridges);
    bool haveControl = false;
    double control = 0;
    resbuf* blocks = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    if (SelectAround(centre, kOnStakeLine, blocks, set)) {
        ads_name first;
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acedSSName(set, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk &&
            acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk) {
            AcGePoint3d point;
            haveControl = GetControlPoint(entity, point);
            control = point.z;
            entity->close();
        }
        acedSSFree(set);
    }
    acutRelRb(blocks);
    AcGeDoubleArray elevations;
    GetRoadElevationsAtPoint(centre, elevations);
    // A ridge line without stakes at the centre takes the control point's
    // elevation into the comparison, when there is one.
    if (ridgeCount != stakedCount && haveControl) elevations.append(control);
    if (elevations.isEmpty()) return true;
    const double lowest = *std::min_element(elevations.begin(), elevations.end());
    const double highest = *std::max_element(elevations.begin(), elevations.end());
    if (highest - lowest <= road::kSameElevation) return true;
    return KV::MsgYesNo(adsw_acadMainWnd(),
                        platform::Format(L"中心控制点高程不一致:最低:%.3f,最高:%.3f.要忽略吗?", lowest, highest).c_str());
}

bool InterpolateElevationsByStakes(CCrossWayStake& stakes, const AcDbCurve* curve,
                                   const AcGePoint3dArray& controlPoints, AcGePoint3dArray& points,
                                   AcGePoint3dArray& out) {
    if (stakes.RoadCount() == 0) {
        DebugPrintf(L"\n交叉口中没有桩号代号");
        CurveInterpolate(curve, controlPoints, points, out);
        return true;
    }
    for (AcGePoint3d& point : points) {
        CString code;
        double stake = 0, elev = 0;
        if (stakes.FindStakeAtPoint(code, point, stake) && stakes.GetRoadElevationAtStake(code, stake, elev)) {
            point.z = elev;
            out.append(point);
        } else if (CurveInterpolate(curve, controlPoints, point)) {
            out.append(point);
        }
    }
    return true;
}

} // namespace junctionwork
