/*
 * Works out how far each crossing of a road reaches, along the road itself and along the axis that
 * crosses it. ParseAll takes the crossing stakes from the road and hands them one by one to
 * ParseStake, which finds the point and direction on the road and gets the other axis from
 * SearchSubRoad. SearchOneEdge then looks for an edge in each of four diagonal directions, and the
 * ends of these edges are measured as offsets along both axes. Reach turns the offsets into two
 * distances, widened by the extension that the constructor reads from the settings. The searches
 * select by curve type, layer and attached application data, so the outcome depends on how the
 * drawing is organised.
 */
#include "roadcore/sectiondata/crossrange.h"

#include "extractcommon.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/stakemodel.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <cmath>
#include <cstdlib>

using namespace crossrange;

namespace {

// The stake code's record application as a literal selection pattern.
CString OwnAxisApp(const CString& stakeCode) {
    // Selection filters compare names by wildcard. Unescaped, a # in the stake code would stand
    // for any digit and could match another road's application.
    return stakemodel::EscapeWildcards(CString(CRoadStake::m_cpDOZI) + stakeCode);
}

// Mode F treats the two points as the ends of a fence; other modes take them as opposite corners.
// A failed selection and one that finds nothing both give an empty list.
AcDbObjectIdArray SelectArea(const wchar_t* mode, const AcGePoint3d& a, const AcGePoint3d& b,
                             const resbuf* filter) {
    AcDbObjectIdArray ids;
    ads_name ss;
    int rc;
    if (mode[0] == L'F') {
        AcGePoint3dArray fence;
        fence.append(a);
        fence.append(b);
        return extraction::SelectIds(mode, fence, filter);
    }
    const ads_point p = {a.x, a.y, a.z}, q = {b.x, b.y, b.z};
    rc = acedSSGet(mode, p, q, filter, ss);
    // Without RTNORM there is no selection set to free, so leaving here skips acedSSFree rightly.
    if (rc != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(ss, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    // AutoCAD allows only a limited number of open selection sets, so each one is released once
    // its ids are copied.
    acedSSFree(ss);
    return ids;
}

// The reach from a list of offsets: the outermost on each side plus the
// extension; kNoReach to both sides with fewer than two.
bool Reach(CArray<double, double>& values, double extent, CStakeRange& reach) {
    // Sorting brings the extremes to the two ends of the list. Offsets -12 and 15 with an
    // extension of 5 give reaches 17 and 20, and the start takes the value that the sort puts
    // first. The results are distances without sign.
    DL::SortDoubleArray(values, -1);
    if (values.GetSize() < 2) {
        reach.Set(kNoReach, kNoReach);
        return false;
    }
    reach.Set(std::fabs(values[0]) + extent, std::fabs(values[values.GetSize() - 1]) + extent);
    return true;
}

} // namespace

CParseCrossRange::CParseCrossRange(const wchar_t* stakeCode, const CRoadStake* road)
    : m_strStakeCode(stakeCode != nullptr ? stakeCode : L"") {
    // With a null road the member stays as default-built, and ParseStake checks InitStatus before
    // it uses it.
    if (road != nullptr) m_RoadStake = *road;
    m_dExtentDist = GetExtentDist();
}

// Called once by the constructor, so a later change of the settings file does not reach an
// existing object.
double CParseCrossRange::GetExtentDist() const {
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return kDefaultExtent;
    INISetting ini;
    ini.SetFilePath(path);
    return KV::GetSettingNumber(ini, L"交叉口外推距离", 5, L"横断提取");
}

// Replaces the list with one record for each sorted stake and returns true throughout. A stake
// that fails to parse is traced and still gets its record, holding whatever ranges ParseStake
// left.
bool CParseCrossRange::ParseAll(CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                                ZDM::CrossDealType treatment) {
    CArray<double, double> stakes;
    m_RoadStake.GetCrossZhArr(stakes);
    DL::SortDoubleArray(stakes, -1);
    junctions.RemoveAll();
    for (int i = 0; i < stakes.GetSize(); ++i) {
        CStakeRange along, across;
        if (!ParseStake(stakes[i], along, across)) DebugPrintf(L"\nUnexpect parse failed...:%.3f", stakes[i]);
        ZDM::JckData record;
        record.m_centerStake = stakes[i];
        record.m_frontDist = along.m_start;
        record.m_backDist = along.m_end;
        record.m_leftDist = across.m_start;
        record.m_rightDist = across.m_end;
        record.m_sampleStep = kSampleStep;
        record.m_mode = treatment;
        junctions.Add(record);
    }
    return true;
}

bool CParseCrossRange::ParseStake(double stake, CStakeRange& along, CStakeRange& across) {
    if (!m_RoadStake.InitStatus()) {
        DebugPrintf(L"\n Err A001");
        return false;
    }
    AcGePoint3d p;
    AcDbObjectId piece;
    double angle = 0;
    if (!m_RoadStake.Zh_GetPt(stake, p, piece) || !m_RoadStake.GetRoadAng(piece, p, angle)) {
        DebugPrintf(L"\n Err A002");
        return false;
    }
    const AcGeVector3d d(std::cos(angle), std::sin(angle), 0);
    AcDbCurve* axis = nullptr;
    AcGeVector3d t;
    double s0 = 0;
    // The distance is asked at the road's own point first, which works only if that point lies on
    // the crossing axis; otherwise the nearest point of the axis is used below.
    if (!SearchSubRoad(p, axis) || axis->getFirstDeriv(p, t) != Acad::eOk || t.isZeroLength() ||
        axis->getDistAtPoint(p, s0) != Acad::eOk) {
        // The crossing point may lie a little off the crossing centre line.
        AcGePoint3d onAxis;
        // SearchSubRoad leaves axis null when it finds nothing, so this test covers the failed
        // search as well as a curve that cannot be measured.
        if (axis == nullptr || axis->getClosestPointTo(p, onAxis) != Acad::eOk ||
            axis->getFirstDeriv(onAxis, t) != Acad::eOk || t.isZeroLength() ||
            axis->getDistAtPoint(onAxis, s0) != Acad::eOk) {
            delete axis;
            DebugPrintf(L"\nUnexpect search sub road failed...");
            return false;
        }
    }
    t.normalize();

    AcDbObjectIdArray edges;
    // Both vectors have unit length, so the sums bisect the four corners between the roads:
    // directions (1,0) and (0,1) give (1,1), (1,-1), (-1,-1) and (-1,1). A sum of zero length is
    // refused by SearchOneEdge. An edge found twice does no harm, as only the outermost offsets
    // count.
    for (const AcGeVector3d& dir : {d + t, d - t, -d - t, -d + t}) {
        AcDbObjectId edge;
        if (SearchOneEdge(p, dir, edge, kEdgeSearchLength)) edges.append(edge);
    }
    CArray<double, double> alongList, acrossList;
    for (int i = 0; i < edges.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(edges[i], AcDb::kForRead);
        AcGePoint3d ends[2];
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(ends[0]) != Acad::eOk ||
            curve->getEndPoint(ends[1]) != Acad::eOk)
            continue;
        for (const AcGePoint3d& end : ends) {
            // Offsets are relative to the crossing: at stake 500, an edge end at 512 adds 12 and
            // one at 490 adds -10.
            double s = 0;
            if (m_RoadStake.Pt_GetZh(end, s)) alongList.Add(s - stake);
        }
        for (const AcGePoint3d& end : ends) {
            AcGePoint3d foot;
            double at = 0;
            // The end is projected along Z, so a difference in elevation does not shift the foot.
            // The curve is not extended, so an end beyond the axis is measured at the end of the
            // axis.
            if (axis->getClosestPointTo(end, AcGeVector3d::kZAxis, foot, Adesk::kFalse) == Acad::eOk &&
                axis->getDistAtPoint(foot, at) == Acad::eOk)
                acrossList.Add(at - s0);
        }
    }
    delete axis;
    // The two calls stay separate from the && below so that both ranges are set even if the first
    // one fails.
    const bool alongOk = Reach(alongList, m_dExtentDist, along);
    const bool acrossOk = Reach(acrossList, m_dExtentDist, across);
    return alongOk && acrossOk;
}

// On success the caller owns the returned curve and must delete it, as ParseStake does on its
// exits after the search. On failure axis is null.
bool CParseCrossRange::SearchSubRoad(const AcGePoint3d& point, AcDbCurve*& axis) const {
    axis = nullptr;
    // Takes arcs, lines and polylines on layer axis, except those that carry the application data
    // of this road's own stake code.
    modulekit::RbChain filter(acutBuildList(0, L"arc,line,*polyline", 8, L"axis", -4, L"<NOT", -3, 1001,
                                            OwnAxisApp(m_strStakeCode).GetString(), -4, L"NOT>", 0));
    const AcGeVector3d half(kAxisWindow, kAxisWindow, 0);
    const AcDbObjectIdArray ids = SelectArea(L"C", point - half, point + half, filter.get());
    if (ids.isEmpty()) return false;
    AcArray<void*> copies;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"\nUnexpect open failed...");
            for (int k = 0; k < copies.length(); ++k)
                delete static_cast<AcDbObject*>(copies[k]);
            return false;
        }
        // Clones are collected so that joining works on copies and not on the curves in the
        // drawing. They belong to no database, which is why the failure paths delete them.
        copies.append(curve->clone());
    }
    if (copies.length() > 1) CurvePub::CurvesCompositeToMulti(copies, AcGeContext::gTol.equalPoint());
    // The pieces near the point must join into a single curve; several separate axes in the window
    // count as a failure.
    if (copies.length() != 1) {
        DebugPrintf(L"\nUnexpect composite curve failed...");
        for (int k = 0; k < copies.length(); ++k)
            delete static_cast<AcDbObject*>(copies[k]);
        return false;
    }
    axis = static_cast<AcDbCurve*>(copies[0]);
    return true;
}

// Chooses among the edges hit by the fence the one whose middle lies nearest to the point in plan,
// not the one hit first. Of two hits with middles 20 and 30 away, the first is taken wherever the
// fence meets them. The edge argument is left alone when nothing is found.
bool CParseCrossRange::SearchOneEdge(const AcGePoint3d& point, AcGeVector3d direction, AcDbObjectId& edge,
                                     double length) const {
    if (direction.isZeroLength()) return false;
    direction.normalize();
    modulekit::RbChain filter(
        acutBuildList(0, L"arc,line", 8, L"Road", -4, L"<NOT", -3, 1001, L"RAVOV", -4, L"NOT>", 0));
    const AcDbObjectIdArray ids = SelectArea(L"F", point, point + direction * length, filter.get());
    if (ids.isEmpty()) return false;
    double best = 0;
    bool found = false;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        double end = 0, total = 0;
        AcGePoint3d mid;
        if (curve.openStatus() != Acad::eOk || curve->getEndParam(end) != Acad::eOk ||
            curve->getDistAtParam(end, total) != Acad::eOk ||
            curve->getPointAtDist(total / 2, mid) != Acad::eOk)
            continue;
        const double d = ge::planDistance(point, mid);
        if (!found || d < best) {
            best = d;
            edge = ids[i];
            found = true;
        }
    }
    return found;
}
