// The road crown dialog: its template, the shape list with the slides, the
// segment panel that widens the dialog for the multi-segment shape, the
// checks of the input and the drawing with its formula block.
#include "sectionwork/roadcrown/roadcovedlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/entityhelpers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/scale3d.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace {

using CoveDlg = CRoadCoveDlg;

// Ids of the template's captions and groups (no code reaches them by id;
// each has its own so the panel's move finds every control).
enum : UINT {
    // The values run on from 1471 to 1478, one for each caption or group. None may equal an id in
    // kCovePanelIds, or ShowPLinePanel would treat that caption as part of the panel, hide it with
    // the strip and leave it out of the shift.
    kCoveRoadGroup = 1471,
    kCoveScaleGroup,
    kCoveWidthCaption,
    kCoveSlopeCaption,
    kCoveCurveWidthCaption,
    kCovePowerCaption,
    kCoveHScaleCaption,
    kCoveVScaleCaption,
};

// Upper limit for the number edits that have no practical maximum.
constexpr double kCoveHuge = 1e30;
// The curve is sampled every half metre along its chord; the crown line's width.
constexpr double kCoveSampleStep = 0.5;
// DrawCove hands this to DrawCurve as the polyline's constant width, in drawing units, so the
// scale factors do not change it.
constexpr double kCoveCurveLineWidth = 0.6;

// Links each shape type to its list text and its formula block. The order here has no effect on
// the dialog: the list follows m_arrCoveInfo, and the lookups search by type. A type without a row
// here gets an empty name and is left out of the list.
const struct {
    int coveType;
    const wchar_t* name;
    const wchar_t* block;
} kCoveShapes[] = {
    {CRoadCoveDraw::kStraight, L"直线形", L"GS-ZXLG"},
    {CRoadCoveDraw::kParabola2, L"二次抛物线形", L"GS-PWLG2"},
    {CRoadCoveDraw::kParabola3, L"三次抛物线形", L"GS-PWLG3"},
    {CRoadCoveDraw::kParabolaN, L"N 次抛物线形", L"GS-PWLGN"},
    {CRoadCoveDraw::kStraightParabolaN, L"直线接N次抛物线形", L"GS-ZXPWLGN"},
    {CRoadCoveDraw::kStraightArc, L"直线接圆曲线形", L"GS-ZXYQLG"},
    {CRoadCoveDraw::kPolyline, L"多折线形", L"GS-PLINE"},
};

// The panel's controls, in the strip at the dialog's left.
constexpr UINT kCovePanelIds[] = {CoveDlg::IDC_COVE_SEGCAPTION,      CoveDlg::IDC_COVE_SEGWIDTHCAPTION,
                                  CoveDlg::IDC_COVE_SEGSLOPECAPTION, CoveDlg::IDC_COVE_SEGMENTS,
                                  CoveDlg::IDC_COVE_SEGWIDTH,        CoveDlg::IDC_COVE_SEGSLOPE,
                                  CoveDlg::IDC_COVE_ADD,             CoveDlg::IDC_COVE_DELETE};

// Builds the template in dialog units with the segment panel in place: the strip takes x 0 to 77
// and the other controls start at 81. The layout must stay split this way, because hiding the
// panel cuts the strip off the left and slides the rest over.
platform::ResourceTable RoadCoveTemplate() {
    platform::DialogTemplate d{.id = CoveDlg::IDD,
                               .caption = L"横断面路拱绘制",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 353, 186},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kEdit;
    // Captures d by reference, so each call appends straight to the template returned below.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    // The segment panel, 77 units (115 pixels) wide.
    add(CoveDlg::IDC_COVE_SEGCAPTION, L"Static", L"多折线顶点(右侧起):", kChild, {4, 7, 72, 8});
    // The row order is data here, from the road's edge inward, so LVS_NOSORTHEADER keeps header
    // clicks from acting as sort buttons. Without LVS_SINGLESEL several rows can be selected,
    // which OnDelPLPt relies on. LVS_SHOWSELALWAYS keeps the selection visible while the focus is
    // in the edits below.
    add(CoveDlg::IDC_COVE_SEGMENTS, L"SysListView32", L"",
        kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, {4, 18, 70, 100});
    add(CoveDlg::IDC_COVE_SEGWIDTHCAPTION, L"Static", L"折线宽(m):", kChild, {4, 124, 36, 8});
    add(CoveDlg::IDC_COVE_SEGWIDTH, L"Edit", L"", kEdit, {42, 122, 32, 13});
    add(CoveDlg::IDC_COVE_SEGSLOPECAPTION, L"Static", L"坡度 i(%):", kChild, {4, 141, 36, 8});
    add(CoveDlg::IDC_COVE_SEGSLOPE, L"Edit", L"", kEdit, {42, 139, 32, 13});
    add(CoveDlg::IDC_COVE_ADD, L"Button", L"添加", kButton, {4, 158, 32, 14});
    add(CoveDlg::IDC_COVE_DELETE, L"Button", L"删除", kButton, {42, 158, 32, 14});
    // The shapes, their slide and the parameters.
    add(CoveDlg::IDC_COVE_TYPES, L"ListBox", L"", kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
        {81, 7, 88, 82});
    // An owner-drawn button has no look of its own; m_slide, bound to it in DoDataExchange,
    // supplies the picture.
    add(CoveDlg::IDC_COVE_SLIDE, L"Button", L"", kChild | BS_OWNERDRAW, {175, 7, 171, 82});
    add(kCoveRoadGroup, L"Button", L"道路参数", kChild | BS_GROUPBOX, {81, 94, 170, 50});
    add(kCoveWidthCaption, L"Static", L"路宽B(m):", kChild, {86, 107, 38, 8});
    add(CoveDlg::IDC_COVE_WIDTH, L"Edit", L"", kEdit, {126, 105, 38, 13});
    add(kCoveSlopeCaption, L"Static", L"横坡 i(%):", kChild, {168, 107, 40, 8});
    add(CoveDlg::IDC_COVE_SLOPE, L"Edit", L"", kEdit, {208, 105, 38, 13});
    add(kCoveCurveWidthCaption, L"Static", L"曲线段宽XT(m):", kChild, {86, 126, 40, 8});
    add(CoveDlg::IDC_COVE_CURVEWIDTH, L"Edit", L"", kEdit, {126, 124, 38, 13});
    add(kCovePowerCaption, L"Static", L"抛物线方次n:", kChild, {168, 126, 40, 8});
    add(CoveDlg::IDC_COVE_POWER, L"Edit", L"", kEdit, {208, 124, 38, 13});
    add(kCoveScaleGroup, L"Button", L"详图比例", kChild | BS_GROUPBOX, {256, 94, 90, 50});
    add(kCoveHScaleCaption, L"Static", L"横向:", kChild, {262, 107, 22, 8});
    add(CoveDlg::IDC_COVE_HSCALE, L"Edit", L"", kEdit, {286, 105, 52, 13});
    add(kCoveVScaleCaption, L"Static", L"竖向:", kChild, {262, 126, 22, 8});
    add(CoveDlg::IDC_COVE_VSCALE, L"Edit", L"", kEdit, {286, 124, 52, 13});
    add(CoveDlg::IDC_COVE_PROMPT, L"Static", L"", kChild, {81, 150, 170, 8});
    // As the default button it takes the Enter key, so Enter runs OnDraw with its checks and not
    // OnOK.
    add(CoveDlg::IDC_COVE_DRAW, L"Button", L"绘制", kButton | BS_DEFPUSHBUTTON, {240, 165, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {296, 165, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Created during static initialisation, before a dialog can be built from it. The constructor
// takes the module from here when its caller passes no resource handle.
const platform::ResourceRegistration kRoadCoveResources(RoadCoveTemplate());

// Tells ShowPLinePanel which children stay where they are. A control added to the strip must also
// be entered in kCovePanelIds, or it would be shifted with the others and stay visible when the
// panel is hidden.
bool CovePanelControl(UINT id) {
    for (UINT panel : kCovePanelIds)
        if (panel == id) return true;
    return false;
}

} // namespace

IMPLEMENT_DYNAMIC(CRoadCoveDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CRoadCoveDlg, CAcUiDialog)
ON_LBN_SELCHANGE(CRoadCoveDlg::IDC_COVE_TYPES, &CRoadCoveDlg::OnSelchangeCoveType)
ON_BN_CLICKED(CRoadCoveDlg::IDC_COVE_DRAW, &CRoadCoveDlg::OnDraw)
ON_BN_CLICKED(CRoadCoveDlg::IDC_COVE_ADD, &CRoadCoveDlg::OnAddPLPt)
ON_BN_CLICKED(CRoadCoveDlg::IDC_COVE_DELETE, &CRoadCoveDlg::OnDelPLPt)
ON_NOTIFY(NM_CLICK, CRoadCoveDlg::IDC_COVE_SEGMENTS, &CRoadCoveDlg::OnClickPLPtList)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRoadCoveDlg::IDC_COVE_SEGMENTS, &CRoadCoveDlg::OnBeginEditPLPt)
ON_NOTIFY(LVN_ENDLABELEDIT, CRoadCoveDlg::IDC_COVE_SEGMENTS, &CRoadCoveDlg::OnEndEditPLPt)
ON_EN_CHANGE(CRoadCoveDlg::IDC_COVE_WIDTH, &CRoadCoveDlg::OnChangeRoadWidth)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRoadCoveDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRoadCoveDlg::CRoadCoveDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kRoadCoveResources.Module()) {}

CRoadCoveDlg::~CRoadCoveDlg() = default;

// An unknown type gives an empty string and not null, so FillCoveTypeList can test the first
// character directly.
const wchar_t* CRoadCoveDlg::CoveName(int coveType) {
    for (const auto& shape : kCoveShapes)
        if (shape.coveType == coveType) return shape.name;
    return L"";
}

// Gives the bare block name; DrawCove adds the folder and the .dwg extension.
const wchar_t* CRoadCoveDlg::CoveBlock(int coveType) {
    for (const auto& shape : kCoveShapes)
        if (shape.coveType == coveType) return shape.block;
    return L"";
}

// Runs in both directions: UpdateData(FALSE) fills the edits from the members, UpdateData(TRUE)
// reads them back. A number that cannot be read makes UpdateData(TRUE) return FALSE, which
// OnAddPLPt and OnDraw take as a reason to stop.
void CRoadCoveDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_COVE_TYPES, m_listCoveType);
    DDX_Control(dx, IDC_COVE_SEGMENTS, m_listPLPt);
    DDX_Control(dx, IDC_COVE_SLIDE, m_slide);
    DDX_Control(dx, IDC_COVE_WIDTH, m_editRoadWidth);
    DDX_Control(dx, IDC_COVE_SLOPE, m_editRoadSlope);
    DDX_Control(dx, IDC_COVE_CURVEWIDTH, m_editCurveWidth);
    DDX_Control(dx, IDC_COVE_POWER, m_editPower);
    DDX_Control(dx, IDC_COVE_HSCALE, m_editHorzScale);
    DDX_Control(dx, IDC_COVE_VSCALE, m_editVertScale);
    DDX_Control(dx, IDC_COVE_SEGWIDTH, m_editPLWidth);
    DDX_Control(dx, IDC_COVE_SEGSLOPE, m_editPLSlope);
    DDX_Text(dx, IDC_COVE_WIDTH, m_dRoadWidth);
    DDX_Text(dx, IDC_COVE_SLOPE, m_dRoadSlope);
    DDX_Text(dx, IDC_COVE_CURVEWIDTH, m_dCurveWidth);
    DDX_Text(dx, IDC_COVE_POWER, m_dPower);
    DDX_Text(dx, IDC_COVE_HSCALE, m_nHorzScale);
    DDX_Text(dx, IDC_COVE_VSCALE, m_nVertScale);
    DDX_Text(dx, IDC_COVE_SEGWIDTH, m_dPLWidth);
    DDX_Text(dx, IDC_COVE_SEGSLOPE, m_dPLSlope);
    DDX_Text(dx, IDC_COVE_PROMPT, m_strPrompt);
}

// The base call comes first because it runs DoDataExchange, which binds the control members; the
// calls after it need those windows. The type list must be filled before SelectedCoveType, which
// reads the type from the list's item data.
BOOL CRoadCoveDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_editHorzScale.SetInputInt(m_nHorzScale, 1, 100000, 0, 1, nullptr);
    m_editVertScale.SetInputInt(m_nVertScale, 1, 100000, 0, 1, nullptr);
    // Width and slope start at 0.001 since each shape needs both. The edits below accept 0, as
    // they matter only to some shapes, and CheckValues or OnAddPLPt tests them when they are used.
    m_editRoadWidth.SetInputFloat(m_dRoadWidth, 0.001, kCoveHuge, 0, 1, nullptr);
    m_editRoadSlope.SetInputFloat(m_dRoadSlope, 0.001, kCoveHuge, 0, 1, nullptr);
    m_editCurveWidth.SetInputFloat(m_dCurveWidth, 0, kCoveHuge, 0, 1, nullptr);
    m_editPower.SetInputFloat(m_dPower, 0, kCoveHuge, 0, 1, nullptr);
    m_editPLWidth.SetInputFloat(m_dPLWidth, 0, kCoveHuge, 0, 1, nullptr);
    m_editPLSlope.SetInputFloat(m_dPLSlope, 0, kCoveHuge, 0, 1, nullptr);
    // A selection left from an earlier showing may not fit the present shape array, so it falls
    // back to 0. With an empty array even 0 is out of range, hence the second test before the
    // slide is read.
    if (m_nCurSel < 0 || m_nCurSel >= m_arrCoveInfo.GetSize()) m_nCurSel = 0;
    if (m_nCurSel < m_arrCoveInfo.GetSize())
        m_slide.SetFileName(m_strSlideDir + L"\\" + m_arrCoveInfo[m_nCurSel].strSlide + L".sld");
    m_listPLPt.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listPLPt.EnableSort(0);
    m_listPLPt.InsertColumn(0, L"折线宽", LVCFMT_LEFT, 55);
    m_listPLPt.InsertColumn(1, L"坡度", LVCFMT_LEFT, 40);
    UpdateData(FALSE);
    FillCoveTypeList();
    const int coveType = SelectedCoveType();
    // The template shows the panel; a dialog shown again starts from it.
    m_bPLinePanel = 1;
    // For any shape but the polyline this first call hides the strip and narrows the window; for
    // the polyline the template's layout already fits and nothing moves.
    ShowPLinePanel(coveType == CRoadCoveDraw::kPolyline);
    FillPLPtList();
    EnableParams(coveType);
    return TRUE;
}

// Rebuilds the list from m_arrCoveInfo. m_nCurSel is used both as an index into that array and as
// a row of this list, so the two agree only as long as no entry is skipped for want of a name.
void CRoadCoveDlg::FillCoveTypeList() {
    m_listCoveType.ResetContent();
    for (int k = 0; k < m_arrCoveInfo.GetSize(); ++k) {
        const wchar_t* name = CoveName(m_arrCoveInfo[k].nCoveType);
        if (*name == L'\0') continue;
        // The list box has no LBS_SORT style, so AddString appends and the rows keep the array's
        // order.
        const int at = m_listCoveType.AddString(name);
        // The type travels with the row, so SelectedCoveType need not go back from the text to the
        // type.
        m_listCoveType.SetItemData(at, static_cast<DWORD_PTR>(m_arrCoveInfo[k].nCoveType));
    }
    m_listCoveType.SetCurSel(m_nCurSel);
    // Centres the window at its full template width; if ShowPLinePanel then narrows it, only the
    // left edge moves.
    CenterWindow();
}

// Works from m_nCurSel and not from the list's own selection, so a handler must update m_nCurSel
// before it asks. Outside the list's rows the answer is the straight shape.
int CRoadCoveDlg::SelectedCoveType() const {
    if (m_nCurSel < 0 || m_nCurSel >= m_listCoveType.GetCount()) return CRoadCoveDraw::kStraight;
    return static_cast<int>(m_listCoveType.GetItemData(m_nCurSel));
}

// Runs through the whole array without stopping, so if a type occurs twice the last entry's slide
// is shown.
void CRoadCoveDlg::ShowSlide(int coveType) {
    CString slide;
    for (int k = 0; k < m_arrCoveInfo.GetSize(); ++k)
        if (m_arrCoveInfo[k].nCoveType == coveType) slide = m_arrCoveInfo[k].strSlide;
    m_slide.SetFileName(m_strSlideDir + L"\\" + slide + L".sld");
}

// Width and slope count for each shape. The curve width matters only where a straight part meets a
// curve, and the power only for the two shapes with an N-th power parabola. A disabled edit keeps
// its text, and UpdateData still reads it.
void CRoadCoveDlg::EnableParams(int coveType) {
    m_editRoadWidth.EnableWindow(TRUE);
    m_editRoadSlope.EnableWindow(TRUE);
    m_editCurveWidth.EnableWindow(coveType == CRoadCoveDraw::kStraightArc ||
                                  coveType == CRoadCoveDraw::kStraightParabolaN);
    m_editPower.EnableWindow(coveType == CRoadCoveDraw::kParabolaN ||
                             coveType == CRoadCoveDraw::kStraightParabolaN);
}

// Reads the edits first, so that the SetAllValue calls below pass on what the user has typed and
// not older member values.
void CRoadCoveDlg::OnSelchangeCoveType() {
    UpdateData(TRUE);
    const int selected = m_listCoveType.GetCurSel();
    // GetCurSel gives -1 when no row is selected. Choosing the current row again changes nothing.
    if (selected < 0 || selected == m_nCurSel) return;
    m_nCurSel = selected;
    const int coveType = SelectedCoveType();
    ShowSlide(coveType);
    m_editPLSlope.SetAllValue(m_dPLSlope, 0.001, kCoveHuge);
    // Same bound as in CheckValues: on a 12 m road the curve part can be at most 6 m wide. A
    // single segment gets the full road width as its limit below; the sum of the segments is
    // tested against the half road only when drawing.
    m_editCurveWidth.SetAllValue(m_dCurveWidth, 0.001, m_dRoadWidth / 2);
    m_editPLWidth.SetAllValue(m_dPLWidth, 0.001, m_dRoadWidth);
    // The straight line with parabola needs a power above 1 and up to 2, as CheckValues demands;
    // 1.001 stands in for the open lower end.
    if (coveType == CRoadCoveDraw::kStraightParabolaN)
        m_editPower.SetAllValue(m_dPower, 1.001, 2);
    else
        m_editPower.SetAllValue(m_dPower, 0.001, kCoveHuge);
    ShowPLinePanel(coveType == CRoadCoveDraw::kPolyline);
    EnableParams(coveType);
}

void CRoadCoveDlg::OnChangeRoadWidth() {
    // Only the width is read: the change also comes while the dialog fills
    // its edits, before the others hold their numbers.
    double width = 0;
    // While the edit holds no readable number, the last good width and the limit derived from it
    // stay in force.
    if (!m_editRoadWidth.GetWindowValue(width)) return;
    m_dRoadWidth = width;
    // The limit follows the road: changing the width from 12 to 10 lowers it from 6 to 5.
    m_editCurveWidth.SetAllValue(m_dCurveWidth, 0.001, m_dRoadWidth / 2);
}

// Shows or hides the segment panel and fits the window to it. The moves depend on m_bPLinePanel,
// which records the present layout, so calling twice with the same value does not widen or narrow
// the dialog twice.
void CRoadCoveDlg::ShowPLinePanel(bool show) {
    if (m_hWnd == nullptr) return;
    for (UINT id : kCovePanelIds)
        if (CWnd* control = GetDlgItem(static_cast<int>(id))) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if ((m_bPLinePanel != 0) != show) {
        // The strip goes or comes at the left: the window's left edge moves
        // by its width and the other controls the other way.
        const int shift = show ? kPanelWidth : -kPanelWidth;
        CRect frame;
        GetWindowRect(&frame);
        // The right edge stays fixed. With a strip of 115 pixels, hiding turns a frame at left 400
        // and width 530 into left 515 and width 415; both end at 930.
        MoveWindow(frame.left - shift, frame.top, frame.Width() + shift, frame.Height(), FALSE);
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            if (CovePanelControl(static_cast<UINT>(child->GetDlgCtrlID()))) continue;
            CRect r;
            child->GetWindowRect(&r);
            // GetWindowRect gives screen coordinates, while MoveWindow on a child expects the
            // parent's client coordinates. The frame has already moved, and the opposite shift in
            // the next line keeps each control at the same place on the screen.
            ScreenToClient(&r);
            child->MoveWindow(r.left + shift, r.top, r.Width(), r.Height(), FALSE);
        }
        m_bPLinePanel = show ? 1 : 0;
    }
    if (show) {
        // Inserting and deleting an empty last row refreshes the list.
        const int last = m_listPLPt.InsertItem(m_listPLPt.GetItemCount(), L"");
        if (last >= 0) m_listPLPt.DeleteItem(last);
    }
    // The moves above were made without repainting, so the whole dialog is redrawn once here.
    Invalidate();
}

// The array runs from the centre line outward and the list from the road's edge inward, so the
// array is walked backwards: segments A, B, C appear as rows C, B, A. GetPLPtData turns the order
// round again.
void CRoadCoveDlg::FillPLPtList() {
    m_listPLPt.DeleteAllItems();
    for (int k = static_cast<int>(m_arrPLPt.GetSize()) - 1; k >= 0; --k) {
        const int row = m_listPLPt.InsertItem(m_listPLPt.GetItemCount(), KV::FloatToStr(m_arrPLPt[k].dSegWidth, 1));
        m_listPLPt.SetItemText(row, 1, KV::FloatToStr(m_arrPLPt[k].dSegSlope, 1));
    }
}

// Replaces the content of segments with the rows, last row first, so that the innermost segment
// lands at index 0. CRoadCoveDraw depends on that order.
void CRoadCoveDlg::GetPLPtData(CArray<PLPtData, PLPtData&>& segments) const {
    segments.RemoveAll();
    for (int row = m_listPLPt.GetItemCount() - 1; row >= 0; --row) {
        PLPtData segment;
        // The list's own numbers: its rows are written by the dialog, an
        // edit only when it reads (OnEndEditPLPt).
        ui::ReadTypedNumber(m_listPLPt.GetItemText(row, 0), segment.dSegWidth);
        ui::ReadTypedNumber(m_listPLPt.GetItemText(row, 1), segment.dSegSlope);
        segments.Add(segment);
    }
}

// Appends the typed segment as the last row, which places it next to the centre line side of those
// already listed. Only the signs are checked here; the sum of the widths waits for CheckInput.
void CRoadCoveDlg::OnAddPLPt() {
    if (!UpdateData(TRUE)) return;
    if (m_dPLWidth <= 0) {
        MessageBox(L"折线宽必须大于 0", nullptr, MB_OK);
        return;
    }
    if (m_dPLSlope <= 0) {
        MessageBox(L"坡度必须大于 0", nullptr, MB_OK);
        return;
    }
    const int row = m_listPLPt.InsertItem(m_listPLPt.GetItemCount(), KV::FloatToStr(m_dPLWidth, 1));
    m_listPLPt.SetItemText(row, 1, KV::FloatToStr(m_dPLSlope, 1));
}

void CRoadCoveDlg::OnDelPLPt() {
    // Goes from the bottom up because a deletion moves the later rows up by one. Going down with
    // rows 1 and 2 selected, deleting row 1 would turn row 2 into row 1, and the loop would pass
    // it by.
    for (int row = m_listPLPt.GetItemCount() - 1; row >= 0; --row)
        if ((m_listPLPt.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) m_listPLPt.DeleteItem(row);
}

void CRoadCoveDlg::OnClickPLPtList(NMHDR*, LRESULT* result) {
    *result = 0;
    // Takes the first selected row, which with several selected need not be the one clicked. With
    // no row selected the edits keep their content.
    const int row = m_listPLPt.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    ui::ReadTypedNumber(m_listPLPt.GetItemText(row, 0), m_dPLWidth);
    ui::ReadTypedNumber(m_listPLPt.GetItemText(row, 1), m_dPLSlope);
    // Writes just these two edits; UpdateData(FALSE) would also overwrite numbers typed elsewhere
    // but not yet read.
    m_editPLWidth.SetWindowText(m_listPLPt.GetItemText(row, 0));
    m_editPLSlope.SetWindowText(m_listPLPt.GetItemText(row, 1));
}

// A result of 0 lets the label edit go ahead. The list's own editing covers only the first column,
// so the in-place edit is opened for the cell given by row and column.
void CRoadCoveDlg::OnBeginEditPLPt(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    CSuperEdit* edit = m_listPLPt.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem,
                                                  m_listPLPt.GetItemText(info->item.iItem, info->item.iSubItem));
    if (edit == nullptr) return;
    edit->SetInputFloat(0, 0, kCoveHuge, 0, 1, nullptr);
    // Selects the whole text, so the first key typed replaces it.
    edit->SetSel(0, -1);
}

void CRoadCoveDlg::OnEndEditPLPt(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // The text is null when the edit was cancelled; the cell then keeps its value.
    if (info->item.pszText == nullptr || info->item.iItem < 0) return;
    double typed = 0;
    if (!ui::TypedNumber(&m_listPLPt, info->item.pszText, typed)) return;
    // The result 0 tells the list not to store the text itself, so it is written here, into
    // whichever column was edited.
    m_listPLPt.SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
}

// TRUE asks AutoCAD to leave the keyboard focus with the dialog.
LRESULT CRoadCoveDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Left empty so that an IDOK command cannot close the dialog past the checks; OnDraw ends it
// itself.
void CRoadCoveDlg::OnOK() {}

// Returns the message of the first broken rule, or an empty string if the values pass. It works on
// its arguments alone. The order matters: the road width is known to be positive before the secant
// formula divides by a power of it.
CString CRoadCoveDlg::CheckValues(int coveType, double roadWidth, double curveWidth, double roadSlope,
                                  double power, int horzScale, int vertScale, double segmentWidths) {
    if (horzScale <= 0) return L"横向比例必须是正整数";
    if (vertScale <= 0) return L"纵向比例必须是正整数";
    if (roadWidth <= 0) return L"路宽必须是正数";
    if (coveType == CRoadCoveDraw::kStraightArc || coveType == CRoadCoveDraw::kStraightParabolaN) {
        if (curveWidth <= 0) return L"曲线段宽必须是正数";
        if (curveWidth > roadWidth / 2) return L"曲线段宽(XT)不能大于路宽的一半";
    }
    if (coveType == CRoadCoveDraw::kStraightParabolaN) {
        if (power <= 1.0 || power > 2.0) return L"抛物线方次必须是 >1.0 且 <=2.0 的数";
        // The secant slope of the parabola from the centre line to 0.5 m.
        const double s = roadSlope / 100;
        // The drop of CRoadCoveDraw::ParabolaN at x = 0.5, divided by 0.5. For a 10 m road at 2 %,
        // power 1.5 gives about 0.0063 and passes, while power 2 gives 0.002 and is refused as too
        // large.
        const double secant = (std::pow(2.0, power - 1) * s * std::pow(0.5, power) / std::pow(roadWidth, power - 1)) / 0.5;
        // The least secant slope at 0.5 m from the crown (0.3 %).
        constexpr double kLeastSecantSlope = 0.003;
        if (secant < kLeastSecantSlope) return L"抛物线方次太大(0.5m处割线坡度小于0.3%).";
        // The secant reduces to s / roadWidth^(power - 1), so with powers up to 2 this limit can
        // be passed only on widths below half a metre.
        if (secant > 2 * s) return L"抛物线方次太小(0.5m处割线坡度大与2倍路横坡).";
    }
    if (coveType == CRoadCoveDraw::kPolyline && segmentWidths > roadWidth / 2 + road::kSameLength)
        return L"折线宽总和不能大于路宽的一半";
    return CString();
}

// Tests the members, so UpdateData(TRUE) must have run before; the segments come straight from the
// list. The message goes to the prompt line, and the return value is true when there is none.
bool CRoadCoveDlg::CheckInput(int coveType) {
    m_strPrompt.Empty();
    double widths = 0;
    CString failure;
    if (coveType == CRoadCoveDraw::kPolyline) {
        CArray<PLPtData, PLPtData&> segments;
        GetPLPtData(segments);
        // Stops at the first bad segment, in which case widths holds only part of the sum.
        for (int k = 0; k < segments.GetSize() && failure.IsEmpty(); ++k) {
            // A cell edit lets 0 through; such a segment has no slope or no width.
            if (segments[k].dSegWidth <= 0) failure = L"折线宽必须大于 0";
            else if (segments[k].dSegSlope <= 0) failure = L"坡度必须大于 0";
            widths += segments[k].dSegWidth;
        }
    }
    const CString checked = CheckValues(coveType, m_dRoadWidth, m_dCurveWidth, m_dRoadSlope, m_dPower,
                                        m_nHorzScale, m_nVertScale, widths);
    // A message about the general values goes before one about a segment.
    m_strPrompt = checked.IsEmpty() ? failure : checked;
    SetDlgItemText(IDC_COVE_PROMPT, m_strPrompt);
    return m_strPrompt.IsEmpty();
}

// The order counts: read the edits, check them, take over the segments, close, draw. A failed step
// leaves the dialog open for correction.
void CRoadCoveDlg::OnDraw() {
    const int coveType = SelectedCoveType();
    if (!UpdateData(TRUE)) return;
    if (!CheckInput(coveType)) return;
    // The list reaches m_arrPLPt only here, after the checks, so cancelling the dialog keeps the
    // earlier segments.
    if (coveType == CRoadCoveDraw::kPolyline) GetPLPtData(m_arrPLPt);
    // EndDialog only asks the modal loop to finish. The object and its members stay valid while
    // DrawCove prompts for points, and DoModal returns after that.
    EndDialog(IDOK);
    DrawCove(coveType);
}

void CRoadCoveDlg::DrawCove(int coveType) {
    Tarvel::CAcUiPrPoint basePrompt(L"选取基点", nullptr);
    // Anything but a normal pick ends the command before an entity is made.
    if (basePrompt.go() != Tarvel::CAcUiPrBase::kNormal) return;
    const AcGePoint3d base = basePrompt.value();
    // The right road edge in real metres relative to the crown: dividing by 200 joins the percent
    // and the half width. A 12 m road at 2 % gives (6, -0.12).
    const AcGePoint3d edge = base + AcGeVector3d(m_dRoadWidth / 2, -m_dRoadWidth * m_dRoadSlope / 200, 0);
    CRoadCoveDraw draw;
    if (coveType == CRoadCoveDraw::kPolyline) draw.SetPLPtData(m_arrPLPt);
    // Segments and parameters must both be set before CalcCurvePoints, which takes its heights and
    // scale factors from them.
    draw.SetParam(coveType, m_dRoadWidth, m_dCurveWidth, m_dRoadSlope, m_dPower, m_nHorzScale, m_nVertScale);
    AcGePoint3dArray points;
    draw.CalcCurvePoints(edge, base, kCoveSampleStep, coveType, points, 0);
    draw.DrawCurve(points, kCoveCurveLineWidth);
    draw.DrawDetail(points);

    // The curve and its detail are already drawn, so cancelling this prompt gives up only the
    // formula block.
    Tarvel::CAcUiPrPoint formulaPrompt(L"输入计算公式放置位置", nullptr);
    if (formulaPrompt.go() == Tarvel::CAcUiPrBase::kNormal) {
        m_strBlockPath = CString(g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->BlockFileDir() : L"") + L"\\" +
                         CoveBlock(coveType) + L".dwg";
        AcDbObjectId reference;
        // A block that cannot be inserted is only reported to the debug trace; the drawn curve
        // stays.
        if (DL::InsertBlock(m_strBlockPath.GetString(), formulaPrompt.value(), 0, AcGeScale3d(1), reference) !=
            Acad::eOk)
            DebugPrintf(L"\n InsertBlock Failed");
    }
    KV::FlushAcadGraphicsQueue();
}
