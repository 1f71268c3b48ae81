// Gathering of the kerb edge lines and the result rows per kerb kind; the
// search band along a centre line.
#include "routeplan/workamount/workamount.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "drafting/entcreate.h"

#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/gearrays.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <memory>

namespace {

// Pieces of the centre line join within this when they are composed.
constexpr double kJoinTol = 0.01;
// Fit points per piece of the composed centre line.
constexpr int kFitDivision = 10;
// Width of a side with edges on the other side only, at the road's start.
constexpr double kDefaultSideWidth = 30.0;

struct SsGuard {
    ads_name ss = {0, 0};
    bool set = false;
    ~SsGuard() {
        if (set) acedSSFree(ss);
    }
};

void AddSelection(const ads_name ss, AcDbObjectIdArray& ids) {
    std::int32_t count = 0;
    if (acedSSLength(ss, &count) != RTNORM) return;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(ss, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
}

void HighlightAll(const AcDbObjectIdArray& ids, bool on) {
    const AcDbFullSubentPath path;
    for (int i = 0; i < ids.length(); ++i) {
        if (on)
            KV::Highlight(ids[i], path, 0);
        else
            KV::Unhighlight(ids[i], path, 0);
    }
}

void RunViewRes(int value) {
    acedCommand(RTSTR, L"VIEWRES", RTSTR, L"Y", RTSHORT, value, RTNONE);
}

} // namespace

CCalcPMWorkAmount::CCalcPMWorkAmount()
    : m_strEntFilter(L"*POLYLINE,ARC,CIRCLE,LINE"), m_strFlatKerbLayer(L"XROAD"), m_strRoadKerbLayer(L"ROAD"),
      m_strSepKerbLayer(L"ROAD-1"), m_strFlatKerbName(L"平路缘石"), m_strRoadKerbName(L"车行道边石"),
      m_strSepKerbName(L"分隔带边石") {
    int prec = 3;
    if (DL::GetDimPrec(prec) && prec >= 0) m_nPrec = prec;
    m_strValueFmt.Format(L"%%.%df", m_nPrec);
}

CCalcPMWorkAmount::~CCalcPMWorkAmount() = default;

bool CCalcPMWorkAmount::SelectOnLayer(const wchar_t* mode, const void* points, const CString& layer,
                                      AcDbObjectIdArray& ids) {
    modulekit::RbChain filter(acutBuildList(RTDXF0, static_cast<const wchar_t*>(m_strEntFilter), 8,
                                            static_cast<const wchar_t*>(layer), 0));
    SsGuard guard;
    const int rc = acedSSGet(mode, points, nullptr, filter.get(), guard.ss);
    if (rc != RTNORM) return rc != RTCAN;
    guard.set = true;
    AddSelection(guard.ss, ids);
    return true;
}

bool CCalcPMWorkAmount::Draw() {
    switch (m_nCalcType) {
    case 1:
        SelectOnLayer(L"X", nullptr, m_strFlatKerbLayer, m_arrFlatKerbIds);
        SelectOnLayer(L"X", nullptr, m_strRoadKerbLayer, m_arrRoadKerbIds);
        SelectOnLayer(L"X", nullptr, m_strSepKerbLayer, m_arrSepKerbIds);
        break;
    case 2: {
        CString layers = m_strFlatKerbLayer + L"," + m_strRoadKerbLayer + L"," + m_strSepKerbLayer;
        modulekit::RbChain filter(acutBuildList(RTDXF0, static_cast<const wchar_t*>(m_strEntFilter), 8,
                                                static_cast<const wchar_t*>(layers), 0));
        acutPrintf(L"\n请选择要统计的道路边线:");
        SsGuard guard;
        if (acedSSGet(nullptr, nullptr, nullptr, filter.get(), guard.ss) != RTNORM) return false;
        guard.set = true;
        AcDbObjectIdArray picked;
        AddSelection(guard.ss, picked);
        if (picked.isEmpty()) return false;
        for (int i = 0; i < picked.length(); ++i) {
            if (RoadPub::EntIsOnLayer(picked[i], m_strFlatKerbLayer))
                m_arrFlatKerbIds.append(picked[i]);
            else if (RoadPub::EntIsOnLayer(picked[i], m_strRoadKerbLayer))
                m_arrRoadKerbIds.append(picked[i]);
            else if (RoadPub::EntIsOnLayer(picked[i], m_strSepKerbLayer))
                m_arrSepKerbIds.append(picked[i]);
        }
        break;
    }
    case 3:
        if (!SearchRoadEdges()) return false;
        break;
    default:
        return false;
    }

    const AcDbObjectIdArray* lists[] = {&m_arrFlatKerbIds, &m_arrRoadKerbIds, &m_arrSepKerbIds};
    const CString* names[] = {&m_strFlatKerbName, &m_strRoadKerbName, &m_strSepKerbName};
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        if (lists[k]->isEmpty()) continue;
        double straight = 0, curved = 0;
        CalcEdgeLength(*lists[k], straight, curved, nullptr);
        m_arrItemName.Add(*names[k]);
        m_arrStraightLen.Add(straight);
        m_arrCurveLen.Add(curved);
        m_arrTotalLen.Add(Round(straight + curved));
        any = true;
    }
    if (!any) {
        acutPrintf(L"\n没有数据需要绘制。");
        return false;
    }
    return true;
}

void CCalcPMWorkAmount::ClearHighlight() {
    if (m_nCalcType != 3) return;
    HighlightAll(m_arrFlatKerbIds, false);
    HighlightAll(m_arrRoadKerbIds, false);
    HighlightAll(m_arrSepKerbIds, false);
    if (!m_idBandLine.isNull() && KV::Erase(m_idBandLine)) m_idBandLine = AcDbObjectId::kNull;
}

bool CCalcPMWorkAmount::SearchRoadEdges() {
    CArray<SptIdEpt, SptIdEpt&> chain;
    bool found = false;
    if (CRoadStake::isDefineStake(m_idCenterLine, false)) {
        CString app = L"DOZI*";
        KV::GetEntAppName(m_idCenterLine, app);
        found = CurvePub::CurveSearch(m_idCenterLine, chain, true, app);
    } else {
        found = CurvePub::CurveSearch(m_idCenterLine, chain, false, CString());
    }
    if (!found) {
        acutPrintf(L"\n搜索与选中的道路中心线相连的中心线失败。");
        return false;
    }
    if (chain.GetSize() == 0) return false;
    AcDbObjectIdArray ids;
    for (int i = 0; i < chain.GetSize(); ++i)
        ids.append(chain[i].id);

    // The margin widens local copies: the members keep what was set, so a
    // second search lays the same band.
    double left = m_dLeftWidth, right = m_dRightWidth;
    if (left < 0 || right < 0) {
        const double typedLeft = left, typedRight = right;
        if (!GetRoadMaxWidth(ids)) {
            acutPrintf(L"\n提示：自动提取道路宽度失败，请重试或者手工指定道路宽度。");
            m_dLeftWidth = typedLeft;
            m_dRightWidth = typedRight;
            return false;
        }
        // A typed side is kept; only a negative one takes the extracted width.
        left = typedLeft < 0 ? m_dLeftWidth : typedLeft;
        right = typedRight < 0 ? m_dRightWidth : typedRight;
        m_dLeftWidth = typedLeft;
        m_dRightWidth = typedRight;
    }
    left += m_dWidthMargin;
    right += m_dWidthMargin;
    acutPrintf(L"\n正在准备，请稍候......");

    AcGePoint3dArray band;
    if (!GetRoadBandPolygon(ids, band, left, right)) {
        acutPrintf(L"\n搜索道路边线失败，请重试。");
        return false;
    }

    auto* outline = new AcDbPolyline();
    for (int i = 0; i < band.length(); ++i)
        outline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(band[i].x, band[i].y));
    outline->setColorIndex(1);
    AcDbObjectId bandId;
    if (KV::Append(outline, bandId) != Acad::eOk) {
        delete outline;
        acutPrintf(L"\n搜索道路边线失败，请重试。");
        return false;
    }
    outline->close();
    m_idBandLine = bandId;

    AcGePoint3d low = band[0], high = band[0];
    for (int i = 1; i < band.length(); ++i) {
        low.x = std::min(low.x, band[i].x);
        low.y = std::min(low.y, band[i].y);
        high.x = std::max(high.x, band[i].x);
        high.y = std::max(high.y, band[i].y);
    }
    const AcGeVector3d pad = (high - low) / 10.0;
    {
        CadView::CCadView view(low - pad, high + pad, 1, 1);
        RunViewRes(10000);
        acedSetStatusBarProgressMeter(L"正在搜索道路边线，可能需要一段时间，请稍候……", 0, 3);
        acedSetStatusBarProgressMeterPos(0);

        modulekit::RbList polygon;
        for (int i = 0; i < band.length(); ++i) {
            ads_point p = {band[i].x, band[i].y, 0};
            polygon.Add(acutBuildList(RTPOINT, p, 0));
        }
        SelectOnLayer(L"WP", polygon.Head(), m_strFlatKerbLayer, m_arrFlatKerbIds);
        acedSetStatusBarProgressMeterPos(1);
        SelectOnLayer(L"WP", polygon.Head(), m_strRoadKerbLayer, m_arrRoadKerbIds);
        acedSetStatusBarProgressMeterPos(2);
        SelectOnLayer(L"WP", polygon.Head(), m_strSepKerbLayer, m_arrSepKerbIds);
        acedRestoreStatusBar();
        RunViewRes(100);
    }
    HighlightAll(m_arrFlatKerbIds, true);
    HighlightAll(m_arrRoadKerbIds, true);
    HighlightAll(m_arrSepKerbIds, true);
    return true;
}

bool CCalcPMWorkAmount::GetRoadMaxWidth(const AcDbObjectIdArray& chain) {
    // The outermost edge of each side of the first piece with edges, met
    // from the given end of the chain.
    auto sideWidths = [&chain](bool fromStart, double& left, double& right) {
        const int n = chain.length();
        for (int k = 0; k < n; ++k) {
            const AcDbObjectId piece = chain[fromStart ? k : n - 1 - k];
            Road road;
            if (!road.GetRoadEnt(piece, true, false)) continue;
            const int nl = static_cast<int>(road.m_LRoadEnt.GetSize());
            const int nr = static_cast<int>(road.m_RRoadEnt.GetSize());
            if (nl == 0 && nr == 0) continue;
            left = nl > 0 ? road.m_LRoadEnt[nl - 1].dist : kDefaultSideWidth;
            right = nr > 0 ? road.m_RRoadEnt[nr - 1].dist : left;
            return true;
        }
        return false;
    };
    double startLeft = 0, startRight = 0, endLeft = 0, endRight = 0;
    if (!sideWidths(true, startLeft, startRight)) {
        acutPrintf(L"\n计算道路开始点宽度失败,请确认您选中的是已转成道路的中心线。");
        return false;
    }
    if (!sideWidths(false, endLeft, endRight)) {
        acutPrintf(L"\n计算道路结束点宽度失败,请确认您选中的是已转成道路的中心线。");
        return false;
    }
    m_dLeftWidth = startLeft < endLeft - road::kSameLength ? endLeft : startLeft;
    m_dRightWidth = startRight < endRight - road::kSameLength ? endRight : startRight;
    return true;
}

bool CCalcPMWorkAmount::GetRoadBandPolygon(const AcDbObjectIdArray& chain, AcGePoint3dArray& polygon,
                                           double left, double right) {
    AcArray<void*> copies;
    for (int i = 0; i < chain.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, chain[i], AcDb::kForRead) != Acad::eOk || curve == nullptr) continue;
        AcRxObject* copy = curve->clone();
        curve->close();
        if (auto* c = AcDbCurve::cast(copy))
            copies.append(c);
        else
            delete copy;
    }
    std::unique_ptr<AcDbCurve> composite(CurvePub::CurvesComposite(copies, false, kJoinTol));
    // What the composition did not take over is freed here.
    for (int i = 0; i < copies.length(); ++i)
        delete static_cast<AcDbCurve*>(copies[i]);
    if (!composite) return false;

    AcGePoint3dArray fit;
    if (CurvePub::GetCurveFitPoints(composite.get(), fit, kFitDivision) != Acad::eOk || fit.isEmpty())
        return false;

    AcGePoint3dArray leftSide, rightSide;
    for (int i = 0; i < fit.length(); ++i) {
        AcGeVector3d tangent;
        if (composite->getFirstDeriv(fit[i], tangent) != Acad::eOk || tangent.isZeroLength()) continue;
        tangent.z = 0;
        tangent.normalize();
        const AcGeVector3d normal(-tangent.y, tangent.x, 0);
        const AcGePoint3d l = fit[i] + normal * left;
        const AcGePoint3d r = fit[i] - normal * right;
        if (leftSide.isEmpty()) {
            leftSide.append(l - tangent);
            rightSide.append(r - tangent);
        }
        leftSide.append(l);
        rightSide.append(r);
        if (i == fit.length() - 1 && i > 0) {
            leftSide.append(l + tangent);
            rightSide.append(r + tangent);
        }
    }
    composite.reset();
    if (leftSide.isEmpty()) return false;
    CRoadStake::ProcSelfIntersect(leftSide);
    CRoadStake::ProcSelfIntersect(rightSide);
    for (int i = 0; i < leftSide.length(); ++i)
        polygon.append(leftSide[i]);
    for (int i = rightSide.length() - 1; i >= 0; --i)
        polygon.append(rightSide[i]);
    polygon.append(leftSide[0]);
    return true;
}
