// The automatic analysis of a junction's roads: the road records rebuilt
// from the boundary and the ridge lines, and their order round the
// boundary.
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"

#include "roadcore/curvepub/curvejoin.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "db/dbents.h"
#include "ge/plane.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace junctionwork {
namespace {

// Crossings, entry points and bends nearer than this are one point.
constexpr double kSameKeyPoint = 1.0;
// A point of the ring lies on an entry point within this.
constexpr double kOnRing = 0.01;
// The ring must hold more points than this for roads to be built.
constexpr int kLeastRingPoints = 8;

double Plan(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool OnCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d near;
    return curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near) == Acad::eOk && Plan(near, point) <= kOnRing;
}

double ParamOn(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d near;
    double param = 0;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near) == Acad::eOk) curve->getParamAtPoint(near, param);
    return param;
}

// The points in order along the curve, those within `merge` of the one
// before dropped.
void SortAlong(const AcDbCurve* curve, AcGePoint3dArray& points, double merge) {
    std::vector<std::pair<double, AcGePoint3d>> keyed;
    for (const AcGePoint3d& p : points) keyed.emplace_back(ParamOn(curve, p), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.setLogicalLength(0);
    for (const auto& [param, p] : keyed)
        if (merge <= 0 || points.isEmpty() || Plan(points.last(), p) >= merge) points.append(p);
}

void AddPoint(AcGePoint3dArray& points, const AcGePoint3d& p, double merge) {
    for (const AcGePoint3d& q : points)
        if (Plan(p, q) < merge) return;
    points.append(p);
}

} // namespace

bool CCrosswayCheck::AnalyseRoads() {
    if (m_editable == nullptr || !m_boundary) {
        m_error = L"交叉口属性没有定义";
        return false;
    }
    AcGePoint3dArray crossings, entries;
    for (size_t i = 0; i < m_ridges.size(); ++i) {
        const AcDbCurve* ridge = m_ridges[i].get();
        AcGePoint3d ends[2];
        ridge->getStartPoint(ends[0]);
        ridge->getEndPoint(ends[1]);
        for (size_t j = i + 1; j < m_ridges.size(); ++j) {
            AcGePoint3dArray points;
            ridge->intersectWith(m_ridges[j].get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
            for (const AcGePoint3d& end : ends)
                if (OnCurve(m_ridges[j].get(), end)) points.append(end);
            for (const AcGePoint3d& p : points) AddPoint(crossings, p, kSameKeyPoint);
        }
        AcGePoint3dArray points;
        ridge->intersectWith(m_boundary.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        for (const AcGePoint3d& end : ends)
            if (OnCurve(m_boundary.get(), end)) points.append(end);
        entries.append(points);
    }
    if (!crossings.isEmpty()) m_editable->m_ptCentre = crossings[0];
    SortAlong(m_boundary.get(), entries, kSameKeyPoint);

    AcGePoint3dArray bends;
    CurvePub::GetPolylineInflexion(m_boundary.get(), bends, false);
    SortAlong(m_boundary.get(), bends, kSameKeyPoint);
    AcGePoint3dArray ring;
    for (const AcGePoint3d& bend : bends) {
        bool nearEntry = false;
        for (const AcGePoint3d& e : entries) nearEntry = nearEntry || Plan(bend, e) <= kOnRing;
        if (!nearEntry) ring.append(bend);
    }
    ring.append(entries);
    SortAlong(m_boundary.get(), ring, 0);

    const int n = ring.length();
    if (n <= kLeastRingPoints || entries.length() < 3) {
        m_error.Format(L"交叉口边界上的点(%d个)不多于%d个或道路入口(%d个)少于3个,不能分析道路", n, kLeastRingPoints,
                       entries.length());
        return false;
    }
    std::vector<int> places;
    for (const AcGePoint3d& e : entries) {
        int place = -1;
        for (int k = 0; k < n && place < 0; ++k)
            if (Plan(ring[k], e) <= kOnRing) place = k;
        if (place < 0) {
            DebugPrintf(L"错误,没有找到入口点:%.3f,%.3f", e.x, e.y);
            KV::MsgOk(adsw_acadMainWnd(), L"程序发生错误！");
            m_error = L"程序发生错误！";
            return false;
        }
        places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    m_editable->RemoveAllRoads();
    auto at = [&ring, n](int k) { return ring[((k % n) + n) % n]; };
    for (int place : places) {
        auto road = std::make_unique<CCrosswayRoad>();
        road->m_ptEntry = at(place);
        road->m_ptLeft[0] = at(place - 1);
        road->m_ptLeft[1] = at(place - 2);
        road->m_ptRight[0] = at(place + 1);
        road->m_ptRight[1] = at(place + 2);
        m_editable->AddRoad(std::move(road));
    }
    SortRoads();
    return true;
}

void CCrosswayCheck::SortRoads() {
    if (m_editable == nullptr || !m_boundary) return;
    const int count = m_editable->RoadCount();
    std::vector<double> params;
    for (int i = 0; i < count; ++i) params.push_back(ParamOn(m_boundary.get(), m_editable->Road(i)->m_ptEntry));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&params](int a, int b) { return params[a] < params[b]; });
    size_t west = 0;
    for (size_t k = 1; k < order.size(); ++k)
        if (m_editable->Road(order[k])->m_ptEntry.x < m_editable->Road(order[west])->m_ptEntry.x) west = k;
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(west), order.end());
    m_editable->ReorderRoads(order);
}

} // namespace junctionwork
