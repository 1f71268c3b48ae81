// Width transitions between two edge lines (transitions.h).
#include "planworks/facilities/transitions.h"

#include "facilityprompts.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/widening.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/plane.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

namespace planworks {
namespace {

// The least radius the boxes take (a radius is positive): an input bound.
constexpr double kTransitionRadiusLeast = 0.001;
constexpr double kTransitionRadiusMost = 1e30;
constexpr int kTransitionMostParts = 10000;

using platform::dialogstyle::kChild;

const platform::ResourceRegistration kTransitionResources({
    .dialogs =
        {{.id = CDLLFBKQXDlg::IDD,
          .caption = L"曲线渐变段",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 240, 150},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{0xFFFF, L"Static", L"过渡方式：", kChild, {8, 10, 44, 8}},
               {CDLLFBKQXDlg::IDC_KIND,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {54, 8, 70, 60}},
               {0xFFFF, L"Static", L"等分份数：", kChild, {8, 28, 44, 8}},
               {CDLLFBKQXDlg::IDC_PARTS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {54, 26, 70, 12}},
               {CDLLFBKQXDlg::IDC_DIM,
                L"Button",
                L"标注尺寸",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {8, 44, 60, 10}},
               {0xFFFF, L"Static", L"计算公式：", kChild, {8, 60, 44, 8}},
               {CDLLFBKQXDlg::IDC_FORMULA, L"Static", L"", kChild, {8, 70, 116, 40}},
               {CDLLFBKQXDlg::IDC_EXPLANATION, L"Static", L"", kChild, {130, 8, 102, 110}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {120, 128, 52, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {180, 128, 52, 14}}}},
         {.id = CDLLFBKZXDlg::IDD,
          .caption = L"直线渐变段",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 240, 120},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{0xFFFF, L"Static", L"起点半径(R1)：", kChild, {8, 10, 60, 8}},
                       {CDLLFBKZXDlg::IDC_START_RADIUS,
                        L"Edit",
                        L"",
                        kChild | WS_BORDER | WS_TABSTOP,
                        {70, 8, 54, 12}},
                       {0xFFFF, L"Static", L"终点半径(R2)：", kChild, {8, 28, 60, 8}},
                       {CDLLFBKZXDlg::IDC_END_RADIUS,
                        L"Edit",
                        L"",
                        kChild | WS_BORDER | WS_TABSTOP,
                        {70, 26, 54, 12}},
                       {CDLLFBKZXDlg::IDC_DIM,
                        L"Button",
                        L"标注尺寸",
                        kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                        {8, 46, 60, 10}},
                       {CDLLFBKZXDlg::IDC_EXPLANATION, L"Static", L"", kChild, {130, 8, 102, 80}},
                       {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {120, 98, 52, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {180, 98, 52, 14}}}}},
});

// A kept flag is set only when its text is "1".
BOOL ReadTransitionFlag(const CAcUiDialog& dialog, const wchar_t* name, BOOL fallback) {
    CString text;
    if (!dialog.GetDialogData(name, text)) return fallback;
    return text == L"1" ? TRUE : FALSE;
}

// The two edges and points of a transition, the points on their edges.
struct TransitionPicks {
    AcDbObjectId first, second;
    AcGePoint3d start, end;
};

void UnhighlightEdges(const TransitionPicks& picks) {
    Tarvel::unhighlightEntity(picks.first);
    if (!picks.second.isNull()) Tarvel::unhighlightEntity(picks.second);
}

// The common interaction: both edges, both points, the first edge's layer
// made current and the points moved onto their edges. False when cancelled
// or the layer cannot be had (nothing drawn).
bool PickTransition(TransitionPicks& picks) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0));
    AcGePoint3d at;
    if (!SelectEdgeLine(L"\n 选择起点所在边线:", filter.get(), picks.first, at)) return false;
    Tarvel::highlightEntity(picks.first);
    if (!SelectEdgeLine(L"\n 选择终点所在边线:", filter.get(), picks.second, at)) {
        picks.second = AcDbObjectId::kNull;
        UnhighlightEdges(picks);
        return false;
    }
    Tarvel::highlightEntity(picks.second);
    ads_point start = {0, 0, 0}, end = {0, 0, 0};
    if (acedGetPoint(nullptr, L"\n 指定渐变段起点:", start) != RTNORM ||
        acedGetPoint(start, L"\n 指定渐变段终点:", end) != RTNORM) {
        UnhighlightEdges(picks);
        return false;
    }
    UnhighlightEdges(picks);
    CString layer;
    {
        AcDbEntity* edge = nullptr;
        if (acdbOpenObject(edge, picks.first, AcDb::kForRead) == Acad::eOk) {
            layer = edge->layer();
            edge->close();
        }
    }
    if (layer.IsEmpty()) {
        DebugPrintf(L"\n取图层失败!");
        return false;
    }
    layerInfo(layer).SetCurLayer();
    picks.start = AcGePoint3d(start[0], start[1], start[2]);
    picks.end = AcGePoint3d(end[0], end[1], end[2]);
    CurvePub::GetPtOnCurve(picks.first, picks.start, picks.start, 0);
    CurvePub::GetPtOnCurve(picks.second, picks.end, picks.end, 0);
    return true;
}

// The dimension added to model space on the current layer.
void AppendTransitionDim(AcDbDimension* dim) {
    AcDbObjectId id;
    if (KV::Append(dim, id) != Acad::eOk) {
        delete dim;
        return;
    }
    dim->close();
}

// An aligned dimension of the measured length in the current style.
void AddTransitionDim(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3d& linePoint) {
    AppendTransitionDim(new AcDbAlignedDimension(from, to, linePoint, nullptr,
                                                 acdbHostApplicationServices()->workingDatabase()->dimstyle()));
}

// How far a fillet's radius label reaches from the arc towards its centre.
constexpr double kTransitionRadiusLeader = 5.0;

// The radius label of a fillet arc in the current style: a radial
// dimension from the point halfway along the arc to the point the leader's
// length towards its centre, with the text "R" and the radius in the
// drawing's dimension decimals, trailing zeros stripped. False when the arc
// does not open.
bool AddTransitionRadiusDim(AcDbObjectId arc, double radius) {
    AcGePoint3d middle, centre;
    if (!GetArcMidAndCenter(arc, middle, centre)) return false;
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = road::kDefaultDecimals;
    CString value;
    value.Format(L"%.*f", decimals, radius);
    const CString text = L"R" + DL::TrimRight0(value);
    // Measured from the arc's centre, the text inside the arc.
    AppendTransitionDim(new AcDbRadialDimension(centre, middle, -2 * kTransitionRadiusLeader, text,
                                                acdbHostApplicationServices()->workingDatabase()->dimstyle()));
    return true;
}

// Back to the operation's undo mark with the message.
bool TakeTransitionBack(const wchar_t* message) {
    KV::UndoB();
    acutPrintf(message);
    return false;
}

double CurveLengthOrZero(AcDbObjectId id) {
    double length = 0;
    return CurvePub::GetCurveLength(id, length) ? length : 0;
}

} // namespace

bool SelectEdgeLine(const wchar_t* prompt, const resbuf* filter, AcDbObjectId& edge, AcGePoint3d& pick) {
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(prompt, keywords, filter, edge, pick);
        if (rc == 2) return true;
        if (rc != 0) return false;
        acutPrintf(L"\n 没选中指定实体,请重选!");
    }
}

int CurveTransitionFn() {
    acedGetArgs(); // read and ignored
    CDLLFBKQXDlg dialog;
    ShowWithEchoOff(dialog);
    acedRetVoid();
    return RTNORM;
}

int StraightTransitionFn() {
    acedGetArgs(); // read and ignored
    CDLLFBKZXDlg dialog;
    ShowWithEchoOff(dialog);
    acedRetVoid();
    return RTNORM;
}

// --- the curve transition -------------------------------------------------

BEGIN_MESSAGE_MAP(CDLLFBKQXDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CDLLFBKQXDlg::IDC_KIND, &CDLLFBKQXDlg::OnKindChanged)
END_MESSAGE_MAP()

CDLLFBKQXDlg::CDLLFBKQXDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

BOOL CDLLFBKQXDlg::OnInitDialog() {
    SetDialogName(L"planworks:CDLLFBKQXDlg");
    CAcUiDialog::OnInitDialog();
    ReadFacilityCount(*this, L"dGDType", m_nGDType);
    ReadFacilityCount(*this, L"nPart", m_nPart);
    m_bDim = ReadTransitionFlag(*this, L"bDim", m_bDim);
    m_kind.SubclassDlgItem(IDC_KIND, this);
    m_editParts.SubclassDlgItem(IDC_PARTS, this);
    m_editParts.SetInputInt(m_nPart, 1, kTransitionMostParts, 0, 0, nullptr);
    m_editParts.SetWindowValue(static_cast<long>(m_nPart));
    for (const wchar_t* name : kFacilityTransitionNames)
        m_kind.AddString(name);
    m_kind.SetCurSel(m_nGDType == 1 ? 1 : 0);
    CheckDlgButton(IDC_DIM, m_bDim ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDLLFBKQXDlg::OnKindChanged() {
    if (m_kind.GetCurSel() >= 0) m_nGDType = m_kind.GetCurSel();
}

void CDLLFBKQXDlg::ReadControls() {
    if (m_kind.GetCurSel() >= 0) m_nGDType = m_kind.GetCurSel();
    long parts = m_nPart;
    if (m_editParts.GetWindowValue(parts)) m_nPart = static_cast<int>(parts);
    m_bDim = IsDlgButtonChecked(IDC_DIM) == BST_CHECKED ? TRUE : FALSE;
}

void CDLLFBKQXDlg::SaveDialogData() {
    KeepFacilityCount(*this, L"dGDType", m_nGDType);
    KeepFacilityCount(*this, L"nPart", m_nPart);
    KeepFacilityCount(*this, L"bDim", m_bDim ? 1 : 0);
}

BOOL CDLLFBKQXDlg::DestroyWindow() {
    SaveDialogData();
    return CAcUiDialog::DestroyWindow();
}

void CDLLFBKQXDlg::OnOK() {
    ReadControls();
    CAcUiDialog::OnOK();
    KV::ClearUNDO();
    KV::UndoM();
    Draw();
}

bool CDLLFBKQXDlg::BreakEdge(AcDbObjectId edge, AcGePoint3d first, AcGePoint3d second) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, edge) != Acad::eOk) return false;
    const double before = CurveLengthOrZero(edge);
    const ads_point at = {first.x, first.y, first.z}, to = {second.x, second.y, second.z};
    if (acedCommand(RTSTR, L".break", RTLB, RTENAME, name, RT3DPOINT, at, RTLE, RT3DPOINT, to, RTNONE) !=
        RTNORM)
        return false;
    AcDbEntity* left = nullptr;
    if (acdbOpenObject(left, edge, AcDb::kForRead) != Acad::eOk) return true; // the whole edge went
    left->close();
    return CurveLengthOrZero(edge) < before - ge::kOnCurveTol;
}

bool CDLLFBKQXDlg::Draw() {
    TransitionPicks picks;
    if (!PickTransition(picks)) return false;
    CLFBKData::DrawGDCurveNoZH(picks.first, picks.start, picks.second, picks.end, m_nPart, m_nGDType);
    AcGePoint3d firstEnd;
    if (!CLFBKData::GetBreakPt(picks.first, picks.start, picks.end, firstEnd, true) ||
        !BreakEdge(picks.first, picks.start, firstEnd))
        return TakeTransitionBack(L"\n 打断起点所在边线失败!");
    AcGePoint3d onSecond, extended;
    if (!CurvePub::GetPtOnCurve(picks.second, picks.start, onSecond, 0) ||
        !BreakEdge(picks.second, onSecond, picks.end))
        return TakeTransitionBack(L"\n 打断终点所在边线失败!");
    if (m_bDim && CurvePub::GetPtOnCurve(picks.second, picks.start, extended, 2)) {
        const AcGePoint3d middle((onSecond.x + picks.end.x) / 2, (onSecond.y + picks.end.y) / 2, 0);
        AddTransitionDim(extended, picks.end, middle + (extended - picks.start) / 4);
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

// --- the straight transition ----------------------------------------------

CDLLFBKZXDlg::CDLLFBKZXDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

BOOL CDLLFBKZXDlg::OnInitDialog() {
    SetDialogName(L"planworks:CDLLFBKZXDlg");
    CAcUiDialog::OnInitDialog();
    ReadFacilityValue(*this, L"dStartRadius", m_dStartRadius);
    ReadFacilityValue(*this, L"dEndRadius", m_dEndRadius);
    m_bDim = ReadTransitionFlag(*this, L"bDim", m_bDim);
    m_editStartRadius.SubclassDlgItem(IDC_START_RADIUS, this);
    m_editEndRadius.SubclassDlgItem(IDC_END_RADIUS, this);
    m_editStartRadius.SetInputFloat(m_dStartRadius, kTransitionRadiusLeast, kTransitionRadiusMost, 0, 0,
                                    nullptr);
    m_editEndRadius.SetInputFloat(m_dEndRadius, kTransitionRadiusLeast, kTransitionRadiusMost, 0, 0, nullptr);
    m_editStartRadius.SetWindowValue(m_dStartRadius);
    m_editEndRadius.SetWindowValue(m_dEndRadius);
    CheckDlgButton(IDC_DIM, m_bDim ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDLLFBKZXDlg::ReadControls() {
    m_editStartRadius.GetWindowValue(m_dStartRadius);
    m_editEndRadius.GetWindowValue(m_dEndRadius);
    m_bDim = IsDlgButtonChecked(IDC_DIM) == BST_CHECKED ? TRUE : FALSE;
}

void CDLLFBKZXDlg::SaveDialogData() {
    KeepFacilityValue(*this, L"dStartRadius", m_dStartRadius, true);
    KeepFacilityValue(*this, L"dEndRadius", m_dEndRadius, true);
    KeepFacilityCount(*this, L"bDim", m_bDim ? 1 : 0);
}

BOOL CDLLFBKZXDlg::DestroyWindow() {
    SaveDialogData();
    return CAcUiDialog::DestroyWindow();
}

void CDLLFBKZXDlg::OnOK() {
    ReadControls();
    CAcUiDialog::OnOK();
    KV::ClearUNDO();
    KV::UndoM();
    Draw();
}

bool CDLLFBKZXDlg::FilletEdge(AcDbObjectId edge, AcDbObjectId line, double radius, AcGePoint3d edgePick,
                              AcGePoint3d linePick, AcDbObjectId& arc) {
    return HostFilletCurves(edge, edgePick, line, linePick, radius, arc);
}

bool CDLLFBKZXDlg::Draw() {
    TransitionPicks picks;
    if (!PickTransition(picks)) return false;
    AcDbObjectId line;
    if (!KV::CreateLine(picks.start, picks.end, line)) return TakeTransitionBack(L"\n 绘制渐变段直线失败!");
    const AcGePoint3d middle = picks.start + (picks.end - picks.start) / 2;
    AcGePoint3d kept;
    AcDbObjectId arcs[2];
    if (!CLFBKData::GetFilltePt(picks.first, picks.start, picks.end, kept, true) ||
        !FilletEdge(picks.first, line, m_dStartRadius, kept, middle, arcs[0]))
        return TakeTransitionBack(L"\n倒圆角失败，请减小R1。");
    // The second edge keeps its part beyond the end: its kept end is the one
    // away from the start, so the points go in the other order.
    if (!CLFBKData::GetFilltePt(picks.second, picks.end, picks.start, kept, true) ||
        !FilletEdge(picks.second, line, m_dEndRadius, kept, middle, arcs[1]))
        return TakeTransitionBack(L"\n倒圆角失败，请减小R2。");
    if (m_bDim) {
        AcGePoint3d crossings[2];
        const AcDbObjectId edges[2] = {picks.first, picks.second};
        bool met = true;
        for (int i = 0; i < 2 && met; ++i) {
            AcDbCurve* along = nullptr;
            AcDbCurve* edge = nullptr;
            if (acdbOpenObject(along, line, AcDb::kForRead) != Acad::eOk) {
                DebugPrintf(L"\n打开公用直线失败 。");
                return true;
            }
            if (acdbOpenObject(edge, edges[i], AcDb::kForRead) != Acad::eOk) {
                along->close();
                DebugPrintf(i == 0 ? L"\n打开直线1失败 。" : L"\n打开直线2失败 。");
                return true;
            }
            AcGePoint3dArray points;
            met = along->intersectWith(edge, AcDb::kExtendBoth, AcGePlane::kXYPlane, points) == Acad::eOk &&
                  points.length() == 1;
            if (met) crossings[i] = points[0];
            along->close();
            edge->close();
        }
        if (met && CurvePub::GetPtOnCurve(picks.second, crossings[0], crossings[0], 2)) {
            const AcGePoint3d& f = crossings[0];
            const AcGePoint3d& g = crossings[1];
            const AcGeVector3d quarter = (g - f) / 4;
            const AcGePoint3d linePoint =
                AcGePoint3d((f.x + g.x) / 2, (f.y + g.y) / 2, 0) + AcGeVector3d(quarter.y, -quarter.x, 0);
            AddTransitionDim(f, g, linePoint);
        }
        if (!AddTransitionRadiusDim(arcs[0], m_dStartRadius)) {
            DebugPrintf(L"\n打开圆弧1失败 。");
            return true;
        }
        if (!AddTransitionRadiusDim(arcs[1], m_dEndRadius)) DebugPrintf(L"\n打开圆弧2失败 。");
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

} // namespace planworks
