/*
 * Lets the user set up a plan work amount count and hands the caller checked options and stake
 * ranges after OK. OnInitDialog loads the stored options, and the radio handlers decide whether
 * the road button and the range list can be used. OnSelRoad takes a centre line from the drawing
 * and derives from it the stake code, the stake limits and a first range covering the whole road.
 * Cell edits are checked against those limits, so the list is enabled only once a road with a
 * stake code is known. OnOK sorts and checks the rows and stores the options when nothing is
 * refused.
 */
#include "routeplan/workamount/countworkdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr DWORD kEditStyle = 5;
constexpr double kHugeValue = 1e30;
constexpr double kDefaultRadius = 15;
constexpr UINT kTipDelayMs = 100;
using namespace platform::dialogstyle;

// The three radio buttons must stay together in this order, with WS_GROUP on the first one:
// DDX_Radio counts from IDC_ALL, so their positions 0, 1 and 2 are the values of m_nCountType.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CCountPlaneWorkAmountDlg::IDD,
          .caption = L"统计平面工程量",
          .style = kModal,
          .rect = {0, 0, 300, 214},
          .fontName = L"MS Shell Dlg",
          .fontSize = 8,
          .controls = {{CCountPlaneWorkAmountDlg::IDC_ALL,
                        L"Button",
                        L"所有道路",
                        kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                        {14, 14, 60, 10}},
                       {CCountPlaneWorkAmountDlg::IDC_PICKED,
                        L"Button",
                        L"手工选择边线",
                        kChild | BS_AUTORADIOBUTTON,
                        {84, 14, 70, 10}},
                       {CCountPlaneWorkAmountDlg::IDC_ONE_ROAD,
                        L"Button",
                        L"单条道路",
                        kChild | BS_AUTORADIOBUTTON,
                        {164, 14, 60, 10}},
                       {CCountPlaneWorkAmountDlg::IDC_SEL_ROAD,
                        L"Button",
                        L"选择道路",
                        kChild | WS_TABSTOP,
                        {230, 12, 56, 14}},
                       {CCountPlaneWorkAmountDlg::IDC_SORT_BY_RADIUS,
                        L"Button",
                        L"圆弧按半径分类统计",
                        kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                        {14, 34, 100, 10}},
                       {CCountPlaneWorkAmountDlg::IDC_ARC_AS_LINE,
                        L"Button",
                        L"将半径大于",
                        kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                        {14, 50, 56, 10}},
                       {CCountPlaneWorkAmountDlg::IDC_RADIUS,
                        L"Edit",
                        L"",
                        kChild | WS_BORDER | WS_TABSTOP,
                        {72, 48, 50, 12}},
                       {0xFFFF, L"Static", L"米的圆弧视为直线段", kChild, {126, 50, 90, 8}},
                       {0xFFFF, L"Static", L"桩号分段:", kChild, {14, 68, 60, 8}},
                       {CCountPlaneWorkAmountDlg::IDC_BAR, L"Static", L"", kChild, {200, 66, 86, 12}},
                       {CCountPlaneWorkAmountDlg::IDC_RANGES,
                        L"SysListView32",
                        L"",
                        kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                        {14, 80, 272, 104}},
                       {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {176, 192, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {236, 192, 50, 14}}}}},
});

} // namespace

IMPLEMENT_DYNAMIC(CCountPlaneWorkAmountDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCountPlaneWorkAmountDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ALL, &CCountPlaneWorkAmountDlg::OnAllOrPicked)
ON_BN_CLICKED(IDC_PICKED, &CCountPlaneWorkAmountDlg::OnAllOrPicked)
ON_BN_CLICKED(IDC_ONE_ROAD, &CCountPlaneWorkAmountDlg::OnOneRoad)
ON_BN_CLICKED(IDC_SEL_ROAD, &CCountPlaneWorkAmountDlg::OnSelRoad)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_RANGES, &CCountPlaneWorkAmountDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_RANGES, &CCountPlaneWorkAmountDlg::OnEndEdit)
ON_MESSAGE(kAddDelButtonType, &CCountPlaneWorkAmountDlg::OnBarButton)
END_MESSAGE_MAP()

CCountPlaneWorkAmountDlg::CCountPlaneWorkAmountDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {
    // The options and the placement are kept under the module's dialog name.
    SetDialogName(L"LinetypeDesign:CCountPlaneWorkAmountDlg");
}

// The first pass, made by the base OnInitDialog, also attaches the control members to their
// windows. The list, the bar, the button and the radius edit can't be used before it.
void CCountPlaneWorkAmountDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RANGES, m_listStakeRange);
    DDX_Control(dx, IDC_BAR, m_barAddDel);
    DDX_Control(dx, IDC_SEL_ROAD, m_btnSelRoad);
    DDX_Control(dx, IDC_RADIUS, m_editRad);
    DDX_Radio(dx, IDC_ALL, m_nCountType);
    DDX_Check(dx, IDC_SORT_BY_RADIUS, m_bSortByArcRad);
    DDX_Check(dx, IDC_ARC_AS_LINE, m_bRegardArcAsLine);
    DDX_Text(dx, IDC_RADIUS, m_dRad);
}

// Turns a stake number into the text shown in the list, by way of m_brokenChain. GetRealStake goes
// the other way, so the list holds texts while limits and ranges are compared as numbers. The
// chain must already have the stake code of the current road.
CString CCountPlaneWorkAmountDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false);
}

void CCountPlaneWorkAmountDlg::Tell(const wchar_t* text, UINT icon) {
    MessageBox(text, kCaption, MB_OK | icon);
}

// The list is only disabled and stays in view, while the bar disappears. The rows are kept either
// way, so switching to another count type and back brings the same ranges up again.
void CCountPlaneWorkAmountDlg::ShowRanges(bool on) {
    m_listStakeRange.EnableWindow(on);
    m_barAddDel.ShowWindow(on ? SW_SHOW : SW_HIDE);
}

BOOL CCountPlaneWorkAmountDlg::OnInitDialog() {
    // The options have to be in the members before the base OnInitDialog runs, because that call
    // copies the members into the controls. A missing count type falls back to 0; a missing check
    // box value leaves its member as it was.
    DWORD flag = 0;
    CString text;
    m_nCountType = GetDialogData(L"nCountType", flag) ? static_cast<int>(flag) : 0;
    if (GetDialogData(L"bSortByArcRad", flag)) m_bSortByArcRad = flag == 1;
    if (GetDialogData(L"bRegardArcAsLine", flag)) m_bRegardArcAsLine = flag == 1;
    GetDialogData(L"dRad", text);
    m_dRad = KV::SettingNumber(text, 0, GetDialogKey() + L"\\dRad");
    CAcUiDialog::OnInitDialog();

    m_editRad.SetInputFloat(kDefaultRadius, 0, kHugeValue, 0, 0, nullptr);
    m_listStakeRange.SetKVListCtrlStyle(kEditStyle);
    m_listStakeRange.SetExtendedStyle(m_listStakeRange.GetExtendedStyle() | LVS_EX_FULLROWSELECT |
                                      LVS_EX_GRIDLINES);
    m_listStakeRange.EnableSort(0);
    m_listStakeRange.InsertColumn(0, L"起始桩号", LVCFMT_LEFT, 130);
    m_listStakeRange.InsertColumn(1, L"结束桩号", LVCFMT_LEFT, 130);
    // Button presses on the bar reach this dialog as kAddDelButtonType messages, which the message
    // map sends to OnBarButton.
    m_barAddDel.SetMsgWnd(this);
    // The road is not among the stored options. When type 2 is restored in a new dialog, the road
    // button is usable but the ranges stay off until OnSelRoad finds a stake code.
    ShowRanges(m_nCountType == 2 && m_bHasStakeCode);
    m_btnSelRoad.EnableWindow(m_nCountType == 2);

    // The tip is created once and kept inactive; OnBeginEdit switches it on with the stake limits
    // of the road.
    if (m_toolTip.GetSafeHwnd() == nullptr && m_toolTip.Create(this)) {
        m_toolTip.Activate(FALSE);
        m_toolTip.SetDelayTime(TTDT_INITIAL, kTipDelayMs);
    }
    return TRUE;
}

BOOL CCountPlaneWorkAmountDlg::PreTranslateMessage(MSG* msg) {
    // The tip control learns of mouse movement only through RelayEvent, so it gets the message
    // before the base class can consume it.
    if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

// The picked road and its ranges are not cleared here. OnOK ignores them for these two types
// because it reads them only for type 2.
void CCountPlaneWorkAmountDlg::OnAllOrPicked() {
    UpdateData(TRUE);
    m_listStakeRange.EnableWindow(FALSE);
    m_barAddDel.ShowWindow(SW_HIDE);
    m_btnSelRoad.EnableWindow(FALSE);
}

void CCountPlaneWorkAmountDlg::OnOneRoad() {
    UpdateData(TRUE);
    m_btnSelRoad.EnableWindow(TRUE);
    ShowRanges(m_bHasStakeCode);
}

// The selection mark is -1 while no row has been chosen, so deleting and moving then do nothing.
// Adding needs no selection.
LRESULT CCountPlaneWorkAmountDlg::OnBarButton(WPARAM button, LPARAM) {
    const int row = m_listStakeRange.GetSelectionMark();
    switch (static_cast<int>(button)) {
    case BT_ADD:
        // The new row starts blank at the end of the list; if both cells stay blank, OnOK drops
        // it.
        m_listStakeRange.InsertItem(m_listStakeRange.GetItemCount(), L"");
        break;
    case BT_DELETE:
        if (row >= 0) m_listStakeRange.DelItem(row);
        break;
    case BT_MOVEUP:
        if (row >= 0) m_listStakeRange.UpItem(row);
        break;
    case BT_MOVEDOWN:
        if (row >= 0) m_listStakeRange.DownItem(row);
        break;
    default:
        break;
    }
    return 0;
}

void CCountPlaneWorkAmountDlg::OnSelRoad() {
    // The editor needs the input focus while the user picks in the drawing. Each way out of this
    // method therefore calls CompleteEditorCommand before it returns or shows a message.
    BeginEditorCommand();
    // Only polylines, arcs and lines on layer AXIS can be picked.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,ARC,LINE", 8, L"AXIS", 0));
    AcDbObjectId picked;
    bool mainRoad = false;
    for (;;) {
        CString keywords;
        AcGePoint3d point;
        // Result 2 takes the picked entity, 3 is the keyword for the main road and 4 gives up,
        // leaving the earlier road and ranges untouched. Other results ask again.
        const int rc = DL::mentsel(L"\n请选择道路中心线或<主道路>:", keywords, filter.get(), picked, point);
        if (rc == 4) {
            CompleteEditorCommand();
            return;
        }
        if (rc == 2) break;
        if (rc == 3) {
            mainRoad = true;
            break;
        }
    }
    if (mainRoad) {
        CString code;
        // Cleared so that a null id afterwards means one thing, whether the main stake code is
        // missing, nothing matches it or the entity name can't be converted.
        picked = AcDbObjectId::kNull;
        if (DL::GetMainStake(code) && !code.IsEmpty()) {
            // The selection filter treats application names as wildcard patterns, so special
            // characters in the stake code are escaped to match only themselves.
            const CString app = L"DOZI_" + DL::EscapeWildcards(code);
            modulekit::RbChain axes(acutBuildList(8, L"AXIS", -3, 1001, static_cast<const wchar_t*>(app), 0));
            ads_name ss;
            if (acedSSGet(L"X", nullptr, nullptr, axes.get(), ss) == RTNORM) {
                ads_name first;
                // One piece of the centre line is enough to stand for the road, so the first match
                // is taken. The selection set is freed even if this lookup fails.
                if (acedSSName(ss, 0, first) == RTNORM) acdbGetObjectId(picked, first);
                acedSSFree(ss);
            }
        }
        if (picked.isNull()) {
            CompleteEditorCommand();
            Tell(L"当前图形中没有主道路!", MB_ICONERROR);
            return;
        }
    }
    CompleteEditorCommand();
    m_idCenterLine = picked;
    // A road without a stake code is still accepted. It can be counted, but without separate stake
    // ranges.
    m_bHasStakeCode = false;
    CString code;
    if (DL::GetRoadStakeCode(picked, code)) {
        m_bHasStakeCode = true;
        CRoadStake stakes;
        if (!stakes.Set(picked, false)) {
            DebugPrintf(L"\nCRoadStake:Set()  调用失败!");
            return;
        }
        stakes.GetStakeRange(m_dStartStake, m_dEndStake);
        // StakeText converts through this chain, so the code must be set before the row below is
        // filled; otherwise the stakes would be written by the chain of the road picked before.
        m_brokenChain.SetStakeCode(code);
    }
    if (m_nCountType == 2 && m_bHasStakeCode) {
        ShowRanges(true);
        // Ranges typed for an earlier road are discarded. A road staked from 0 to 5000 starts with
        // the single row 0 to 5000, which the user can then split.
        m_listStakeRange.DeleteAllItems();
        const int row = m_listStakeRange.InsertItem(0, StakeText(m_dStartStake));
        m_listStakeRange.SetItemText(row, 1, StakeText(m_dEndStake));
    } else {
        ShowRanges(false);
    }
}

// Opens an edit over the clicked cell with its whole text selected, so that typing replaces it.
// The tip shows the first and last stake that OnEndEdit will accept.
void CCountPlaneWorkAmountDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const CString text = m_listStakeRange.GetItemText(info->item.iItem, info->item.iSubItem);
    if (CSuperEdit* edit = m_listStakeRange.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem, text)) {
        edit->SetSel(0, -1);
        if (m_toolTip.GetSafeHwnd() != nullptr) {
            CString tip;
            tip.Format(L"%s ~ %s", static_cast<const wchar_t*>(StakeText(m_dStartStake)),
                       static_cast<const wchar_t*>(StakeText(m_dEndStake)));
            m_toolTip.AddTool(edit, tip);
            m_toolTip.Activate(TRUE);
        }
    }
    *result = 0;
}

void CCountPlaneWorkAmountDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listStakeRange.GetItemCount()) return;
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    const CString old = m_listStakeRange.GetItemText(row, column);
    // An unchanged cell is left alone, and so a blank cell that is left blank gets no default.
    if (text.CompareNoCase(old) == 0) return;
    const double e = DL::GetDoublePrec(-1);
    double stake = 0;
    // The text must name a stake of this road, and its number must lie within the road's limits,
    // give or take e. The order matters: stake is only filled by GetRealStake, so the limits are
    // tested last.
    if (m_brokenChain.IsHaveStake(text) && m_brokenChain.GetRealStake(text, stake, false) &&
        stake >= m_dStartStake - e && stake <= m_dEndStake + e) {
        // The cell is rewritten from the number, which gives accepted stakes the same form however
        // they were typed.
        m_listStakeRange.SetItemText(row, column, StakeText(stake));
        if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.Activate(FALSE);
        return;
    }
    // A refused text leaves a filled cell as it was. A blank cell gets the road's own limit
    // instead: on a road from 0 to 5000, typing 5200 gives 0 in the start column and 5000 in the
    // end column.
    if (old.IsEmpty())
        m_listStakeRange.SetItemText(row, column, StakeText(column == 0 ? m_dStartStake : m_dEndStake));
}

void CCountPlaneWorkAmountDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_nCountType == 2 && m_idCenterLine.isNull()) {
        Tell(L"请选择道路!        ", MB_ICONINFORMATION);
        return;
    }
    if (m_nCountType == 2 && m_bHasStakeCode) {
        const double e = DL::GetDoublePrec(-1);
        struct Range {
            CString start, end;
            double s, t;
        };
        std::vector<Range> rows;
        for (int i = 0; i < m_listStakeRange.GetItemCount(); ++i) {
            Range r{m_listStakeRange.GetItemText(i, 0), m_listStakeRange.GetItemText(i, 1), 0, 0};
            // Rows that are blank in both cells are dropped here and vanish from the list when it
            // is rebuilt.
            if (r.start.IsEmpty() && r.end.IsEmpty()) continue;
            r.s = m_brokenChain.GetRealStake(r.start, false);
            r.t = m_brokenChain.GetRealStake(r.end, false);
            rows.push_back(r);
        }
        // Sorting by start lets the overlap check compare neighbours only. The list is rebuilt in
        // the same order before any check, so the row numbers in the messages are those the user
        // sees.
        std::stable_sort(rows.begin(), rows.end(), [](const Range& a, const Range& b) { return a.s < b.s; });
        m_listStakeRange.DeleteAllItems();
        for (const Range& r : rows) {
            const int row = m_listStakeRange.InsertItem(m_listStakeRange.GetItemCount(), r.start);
            m_listStakeRange.SetItemText(row, 1, r.end);
        }
        std::vector<StakeSeg> ranges;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Range& r = rows[i];
            // A row whose two stakes both come out as zero is passed over instead of being refused
            // as an empty range.
            if (std::abs(r.s) < e && std::abs(r.t) < e) continue;
            // The end must lie at least e beyond the start, so a range from 100 to 100 is refused.
            if (r.t - e < r.s) {
                Tell(L"结束桩号应大于开始桩号!", MB_ICONINFORMATION);
                return;
            }
            // Ranges may touch but not overlap: 0 to 250 followed by 250 to 500 passes, while 0 to
            // 250 followed by 200 to 500 is reported as rows 1 and 2.
            if (i + 1 < rows.size() && rows[i + 1].s < r.t - road::kSameStake) {
                CString text;
                text.Format(L"第%d段桩号和第%d段桩号重复,请修改。", static_cast<int>(i + 1),
                            static_cast<int>(i + 2));
                Tell(text, MB_ICONINFORMATION);
                return;
            }
            ranges.emplace_back(r.s, r.t);
        }
        // Assigned only after the last row has passed, so a refused OK leaves the earlier ranges
        // in place. With no rows left the result is empty and OK still succeeds.
        m_vecStakeRange = ranges;
    }
    // The value names must match those read in OnInitDialog. Cancel and a refused OK don't get
    // here, so the options stored before remain.
    SetDialogData(L"nCountType", static_cast<DWORD>(m_nCountType));
    SetDialogData(L"bSortByArcRad", static_cast<DWORD>(m_bSortByArcRad ? 1 : 0));
    SetDialogData(L"bRegardArcAsLine", static_cast<DWORD>(m_bRegardArcAsLine ? 1 : 0));
    CString radius;
    DL::SetDblPrec(m_dRad, radius, 3);
    SetDialogData(L"dRad", radius);
    EndDialog(IDOK);
}
