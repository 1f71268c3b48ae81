// The give-way marking, step by step.
#include "symbolshelf/markings/giveway.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/model/crossing.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/plane.h"
#include "ge/point2d.h"
#include "ge/scale3d.h"

#include <numbers>

namespace {

// Draws the marking in three steps that hand their results on through the members of one object.
// PickJunction sets the point, the unit directions along and across the road, the rotation and the
// saved view; DrawDashedLine builds its clip boundary from them, and PlaceTriangle reuses the view
// and rotation. PickJunction therefore has to succeed first, and DrawGiveWayMarking stops at the
// first step that returns false.
constexpr const wchar_t* kPickPrompt = L"\n请在中心线上选取减速让行线的绘制点<回车退出>：";
constexpr const wchar_t* kNoCentreLine = L"\n没有选中中心线，请重新选择。";
constexpr const wchar_t* kNoJunction = L"\n没有找到交叉口,不能绘制让行标线。";
constexpr const wchar_t* kWidthPrompt = L"\n请输入绘制范围";
constexpr const wchar_t* kTrianglePrompt = L"\n请点取三角形的插入点<回车不绘>";
constexpr const wchar_t* kMissingDrawing = L"\n无法找到文件:%s,请重新安装软件。";

// The answers of the centre-line pick.
constexpr int kPickRefused = 0;
constexpr int kPickEntity = 2;
constexpr int kPickMissed = 3;
constexpr int kPickCancelled = 4;

// A junction farther than this from the point (drawing units) is none.
constexpr double kFarthestJunction = 100000.0;
// How far across the carriageway the probes for the road edge reach.
constexpr double kEdgeProbe = 50.0;
// The dashed line's depth along the road.
constexpr double kLineDepth = 0.6;
// The margin of the clip when the width is asked instead.
constexpr double kClipMargin = 0.1;
constexpr double kDefaultWidth = 15.0;

// Selects lines, arcs and, through the wildcard, every entity type whose name ends in POLYLINE, on
// one layer (group code 8).
ArxDbgRbList Filter(const wchar_t* layer) {
    return ArxDbgRbList(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, layer, RTNONE));
}

// The format takes one %s, the installation folder; without application info it is empty and the
// path starts at \Commres.
CString InstalledBlock(const wchar_t* format) {
    CString path;
    path.Format(format, g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"");
    return path;
}

// The nearest crossing of the temporary line from `start` across the road
// with a road edge.
bool NearestEdge(const AcGePoint3d& start, const AcGeVector3d& across, const resbuf* edges, AcGePoint3d& hit) {
    // The probe is a local line that is not added to the drawing. It runs 50 units to one side
    // only, so edges on the other side of the start are not met.
    AcDbLine probe(start, start + kEdgeProbe * across);
    CArray<IntEnt, IntEnt&> crossings;
    // The first crossing is taken as the nearest, relying on the order this call gives for the
    // start point; PickJunction searches for the minimum itself.
    if (!RoadPub::GetIntEntArray(&probe, edges, crossings, true, start) || crossings.GetSize() == 0) return false;
    hit = crossings[0].pt;
    return true;
}

AcGePoint2d Plan(const AcGePoint3d& point) {
    return AcGePoint2d(point.x, point.y);
}

// A missing file is reported with its path before any insertion is tried; a failed insertion
// returns false without a message.
bool InsertInstalled(const CString& drawing, const AcGePoint3d& at, double rotation, AcDbObjectId& reference) {
    if (!KV::IsExist(drawing)) {
        acutPrintf(kMissingDrawing, drawing.GetString());
        return false;
    }
    return DL::InsertBlock(drawing, at, rotation, AcGeScale3d(1.0), reference) == Acad::eOk;
}

} // namespace

CRangXingBiaoXian::~CRangXingBiaoXian() = default;

CString CRangXingBiaoXian::DashedLineDrawing() {
    return InstalledBlock(L"%s\\Commres\\Block\\JSRXX_XuXian.DWG");
}

CString CRangXingBiaoXian::TriangleDrawing() {
    return InstalledBlock(L"%s\\Commres\\Block\\JSRXX_SanJiaoXing.dwg");
}

bool CRangXingBiaoXian::PickJunction() {
    const ArxDbgRbList centreLines = Filter(L"Axis");
    AcGePoint3d picked;
    for (;;) {
        CString keywords;
        const int answer = DL::mentsel(kPickPrompt, keywords, centreLines.data(), m_idCentreLine, picked);
        if (answer == kPickEntity) break;
        // A miss ends the command just as a cancel does; only a refused entity gets the message
        // and another prompt.
        if (answer == kPickMissed || answer == kPickCancelled) return false;
        if (answer == kPickRefused) acutPrintf(kNoCentreLine);
    }
    // The picked point is replaced by the one found on the centre line, or kept as it is when none
    // is found.
    if (!CurvePub::GetPtOnCurve(m_idCentreLine, picked, m_ptPick, 0)) m_ptPick = picked;
    CadView::CCadView::GetCurrentView(m_view);

    CArray<IntEnt, IntEnt&> crossings;
    RoadPub::GetIntEntArray(m_idCentreLine, centreLines.data(), crossings, false, AcGePoint3d::kOrigin);
    bool found = false;
    AcGePoint3d junction;
    // Starting at the limit does two jobs: crossings at 100000 or more are never taken, and of two
    // at 80 and 30 the one at 30 wins.
    double nearest = kFarthestJunction;
    for (int i = 0; i < crossings.GetSize(); ++i) {
        // A centre line joined end to end continues the same road.
        if (JckPub::EntsIsConnect(crossings[i].id, m_idCentreLine, road::kJoinedEnds)) continue;
        // The distance is straight and ignores the direction of the curve, so the nearest junction
        // on either side decides which way is ahead.
        const double distance = crossings[i].pt.distanceTo(m_ptPick);
        if (distance < nearest) {
            nearest = distance;
            junction = crossings[i].pt;
            found = true;
        }
    }
    if (!found) {
        acutPrintf(kNoJunction);
        return false;
    }
    m_vAlong = (junction - m_ptPick).normal();
    m_vAcross = m_vAlong;
    // A quarter turn clockwise gives the right-hand side: along (0, 1) becomes across (1, 0), and
    // the rotation below is then 0. rotateBy changes the vector itself, hence the copy above.
    m_vAcross.rotateBy(-std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
    m_dRotation = m_vAcross.angleOnPlane(AcGePlane::kXYPlane);
    return true;
}

bool CRangXingBiaoXian::DrawDashedLine() {
    const ArxDbgRbList edges = Filter(L"Road");
    const AcGePoint3d back = m_ptPick - kLineDepth * m_vAlong;
    AcGePoint3d nearEdge;
    AcGePoint3d backEdge;
    AcGePoint2dArray boundary;
    // Both probes must meet an edge. They are measured separately at the front and back of the
    // line, so the clip follows an edge that is not parallel to the road.
    if (NearestEdge(m_ptPick, m_vAcross, edges.data(), nearEdge) &&
        NearestEdge(back, m_vAcross, edges.data(), backEdge)) {
        // The corners go round the outline in order; swapping the last two would make the boundary
        // cross itself.
        for (const AcGePoint3d& corner : {m_ptPick, nearEdge, backEdge, back})
            boundary.append(Plan(corner));
    } else {
        ArxDbgUiPrDoubleDef prompt(kWidthPrompt, L"", ArxDbgUiPrDoubleDef::kNoNegNoZero, kDefaultWidth);
        if (prompt.go() != ArxDbgUiPrBase::kOk) return false;
        const double width = prompt.value();
        const AcGeVector3d ahead = kClipMargin * m_vAlong;
        const AcGeVector3d behind = (kLineDepth + kClipMargin) * m_vAlong;
        // With the point at (0, 0), along (0, 1), across (1, 0) and width 15, the corners are
        // (-0.1, 0.1), (15, 0.1), (15, -0.7) and (-0.1, -0.7). The margin is left off the far
        // side, so the line ends exactly at the width asked.
        for (const AcGePoint3d& corner :
             {m_ptPick - kClipMargin * m_vAcross + ahead, m_ptPick + width * m_vAcross + ahead,
              m_ptPick + width * m_vAcross - behind, m_ptPick - kClipMargin * m_vAcross - behind})
            boundary.append(Plan(corner));
    }
    AcDbObjectId reference;
    if (!InsertInstalled(DashedLineDrawing(), m_ptPick, m_dRotation, reference)) return false;
    // Recorded before the clip, so DashedLine() also names a line whose clipping failed.
    m_idDashedLine = reference;
    return DL::ClipBlock(reference, boundary) == Acad::eOk;
}

bool CRangXingBiaoXian::PlaceTriangle() {
    // Returns to the view saved after the centre-line pick.
    CadView::CCadView::SetCurrentView(m_view, 1);
    ArxDbgUiPrPoint prompt(kTrianglePrompt, L"");
    prompt.setBasePt(m_ptPick);
    prompt.setAllowNone(true);
    const ArxDbgUiPrBase::Status status = prompt.go();
    if (status == ArxDbgUiPrBase::kNone) return true;
    if (status != ArxDbgUiPrBase::kOk) return false;
    m_ptTriangle = prompt.value();
    m_nTriangle = 1;
    AcDbObjectId reference;
    return InsertInstalled(TriangleDrawing(), m_ptTriangle, m_dRotation, reference);
}

namespace symbolshelf {

void DrawGiveWayMarking() {
    KV::UndoM();
    CRangXingBiaoXian marking;
    if (!marking.PickJunction()) return;
    if (!marking.DrawDashedLine()) return;
    marking.PlaceTriangle();
}

} // namespace symbolshelf
