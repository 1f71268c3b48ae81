// The soil and rock class split dialog: its template, the checks of a new
// stretch, the sorted table and the result columns.
#include "cutfill/soilsplit/tsfbdlg.h"

#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "win/msgbox.h"
#include "commonkit/strtools.h"
#include "ui/dialog.h"

#include <cmath>
#include <cstdlib>

namespace cutfill {
namespace {

using Dlg = CBl_tsfbDlg;

constexpr const wchar_t* kTsfbCaption = L"Tarvel提示";
constexpr int kMostDigits = 4;
// The six shares sum to the whole in tenths of a per cent.
constexpr long long kWholeInTenths = 1000;

// Builds the template in code. The labels share one id because nothing looks them up, while the
// controls that DoDataExchange and the message map use carry their own ids.
platform::ResourceTable TsfbResources() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"土石方分类比例",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 400, 230},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"道路名称：", kChild, {7, 9, 40, 8});
    add(Dlg::IDC_ROAD, L"Edit", L"", kEdit, {50, 7, 100, 12});
    add(0xFFFF, L"Static", L"标注位数：", kChild, {160, 9, 40, 8});
    add(Dlg::IDC_DIGITS, L"Edit", L"", kEdit, {202, 7, 30, 12});
    add(Dlg::IDC_TABLE, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {7, 24, 260, 196});
    add(0xFFFF, L"Static", L"起点桩号：", kChild, {274, 26, 50, 8});
    add(Dlg::IDC_START, L"Edit", L"", kEdit, {330, 24, 60, 12});
    add(0xFFFF, L"Static", L"终点桩号：", kChild, {274, 41, 50, 8});
    add(Dlg::IDC_END, L"Edit", L"", kEdit, {330, 39, 60, 12});
    static const wchar_t* const labels[Dlg::kClasses] = {L"1 类土(%)：", L"2 类土(%)：", L"3 类土(%)：",
                                                         L"4 类土(%)：", L"5 类土(%)：", L"6 类土(%)："};
    // The class boxes step down by 15 units, from y = 56 to y = 131, which leaves the buttons at
    // 150 free. Their ids must stay consecutive from IDC_CLASS_1, since the data exchange and the
    // focus calls also compute them as IDC_CLASS_1 + i.
    for (int i = 0; i < Dlg::kClasses; ++i) {
        const short y = static_cast<short>(56 + 15 * i);
        add(0xFFFF, L"Static", labels[i], kChild, {274, static_cast<short>(y + 2), 50, 8});
        add(static_cast<UINT>(Dlg::IDC_CLASS_1 + i), L"Edit", L"", kEdit, {330, y, 60, 12});
    }
    add(Dlg::IDC_ADD, L"Button", L"添加一项", kButton, {274, 150, 55, 14});
    add(Dlg::IDC_DELETE, L"Button", L"删除一项", kButton, {335, 150, 55, 14});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {274, 206, 55, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {335, 206, 55, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation, so the template exists before a dialog is constructed;
// Resources() hands out the module it belongs to.
const platform::ResourceRegistration kTsfbResources(TsfbResources());

int Box(HWND owner, const wchar_t* text, UINT style) {
    return MessageBox(owner, text, kTsfbCaption, style);
}

// A share as the table shows it ("%4.1f"), in tenths.
long long Tenths(double share) {
    // Going through the text makes the sum test work on what the row will show: 33.33 becomes
    // "33.3" and then 333. The rounding is needed because a decimal such as 33.3 has no exact
    // binary form, so ten times it may miss the whole number slightly.
    CString text;
    text.Format(L"%4.1f", share);
    double shown = 0;
    KV::ReadPlainNumber(text.Trim(), shown);
    return std::llround(shown * 10);
}

} // namespace

IMPLEMENT_DYNAMIC(CBl_tsfbDlg, CDialog)

BEGIN_MESSAGE_MAP(CBl_tsfbDlg, CDialog)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_ADD, &CBl_tsfbDlg::AddRow)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_DELETE, &CBl_tsfbDlg::DeleteRow)
END_MESSAGE_MAP()

CBl_tsfbDlg::CBl_tsfbDlg(CWnd* parent) : CDialog(IDD, parent) {}

CBl_tsfbDlg::~CBl_tsfbDlg() = default;

HINSTANCE CBl_tsfbDlg::Resources() {
    return kTsfbResources.Module();
}

// One exchange serves both AddRow and OnOK, so a text that can't be converted in one box stops
// either of them, even if that button has no use for the value.
void CBl_tsfbDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABLE, m_list);
    DDX_Text(dx, IDC_ROAD, m_strRoad);
    DDX_Text(dx, IDC_DIGITS, m_nDigits);
    DDX_Text(dx, IDC_START, m_dStart);
    DDX_Text(dx, IDC_END, m_dEnd);
    for (int i = 0; i < kClasses; ++i)
        DDX_Text(dx, IDC_CLASS_1 + i, m_dClass[i]);
}

// The base call comes first because it runs the data exchange that attaches m_list to its window.
// The column order set here (start, end, six classes) is also the index order of m_columns.
BOOL CBl_tsfbDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L" 起点", LVCFMT_LEFT, 70);
    m_list.InsertColumn(1, L" 终点", LVCFMT_LEFT, 70);
    for (int i = 0; i < kClasses; ++i)
        m_list.InsertColumn(2 + i, (L"类别" + std::to_wstring(i + 1)).c_str(), LVCFMT_LEFT, 45);
    m_list.EnableSort(0);
    return TRUE;
}

// Compares with the stakes as the rows show them, in two decimals, and stops at the first hit.
// Touching ends are treated differently on the two sides. Against a row 0 to 100, a new 100 to 200
// is refused, since 100 >= 100 and 0 < 200; a new -100 to 0 passes, since 0 < 0 is false.
bool CBl_tsfbDlg::CheckOverlap(double a, double b) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // The list's own stakes (the dialog writes every row).
        double s = 0, e = 0;
        ui::ReadTypedNumber(m_list.GetItemText(row, 0), s);
        ui::ReadTypedNumber(m_list.GetItemText(row, 1), e);
        if ((s >= a || e >= a) && s < b) {
            CString text;
            text.Format(L"    第%d行与添加的桩号段重叠!\n\n提示:任意两行的桩号段不能重叠.", row + 1);
            KV::ShowMessage(text, L"");
            return true;
        }
    }
    return false;
}

// Checks the shares, their sum, the order of the ends and the overlap, in that order. The first
// failure is reported and leaves the table as it was. The boxes keep their values after a row is
// added.
void CBl_tsfbDlg::AddRow() {
    if (!UpdateData(TRUE)) return;
    long long tenths = 0;
    for (int i = 0; i < kClasses; ++i) {
        // Checked share by share because the sum alone would let 150 and -50 through as 100.
        if (m_dClass[i] < 0 || m_dClass[i] > 100) {
            Box(m_hWnd, L"数据输入有误，应该是大于等于零且小于等于100!\n请重新输入!", MB_OK);
            if (CWnd* box = GetDlgItem(IDC_CLASS_1 + i)) box->SetFocus();
            return;
        }
        tenths += Tenths(m_dClass[i]);
    }
    if (tenths != kWholeInTenths) {
        Box(m_hWnd, L"数据输入有误，总和不等于100!\n请重新输入!", MB_OK);
        if (CWnd* box = GetDlgItem(IDC_CLASS_1)) box->SetFocus();
        return;
    }
    // Equal stakes are refused too, so a row has a length above zero before rounding.
    if (!(m_dStart < m_dEnd)) {
        Box(m_hWnd, L"起点桩号应该小于终点桩号!\n请重新输入!", MB_OK);
        if (CWnd* box = GetDlgItem(IDC_START)) box->SetFocus();
        return;
    }
    if (CheckOverlap(m_dStart, m_dEnd)) return;
    // The row is appended and filled by this index before the sort; once SortColumn has run, the
    // index may belong to another row.
    const int row = m_list.GetItemCount();
    CString text;
    text.Format(L"%6.2f", m_dStart);
    m_list.InsertItem(row, text);
    text.Format(L"%6.2f", m_dEnd);
    m_list.SetItemText(row, 1, text);
    for (int i = 0; i < kClasses; ++i) {
        text.Format(L"%4.1f", m_dClass[i]);
        m_list.SetItemText(row, 2 + i, text);
    }
    m_list.SortColumn(0, 1, 1);
}

void CBl_tsfbDlg::DeleteRow() {
    // The selection mark, not the highlighted state, decides which row goes.
    const int mark = m_list.GetSelectionMark();
    if (mark < 0 || mark >= m_list.GetItemCount()) {
        Box(m_hWnd, L"对不起！您还没有进行选择", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        return;
    }
    m_list.DeleteItem(mark);
    const int count = m_list.GetItemCount();
    if (count == 0) {
        m_list.SetSelectionMark(-1);
        return;
    }
    // The row that moved up into the gap is selected next, or the new last row if there is none:
    // of three rows, deleting index 2 leaves count 2, so next is 1. State and mark are set
    // together so that a repeated delete acts on the row the user sees selected.
    const int next = mark < count ? mark : count - 1;
    m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(next);
}

// Closes the dialog only after the digits pass; a refused value leaves it open with the table
// intact. The columns are filled before the base call, because that call ends the modal loop.
void CBl_tsfbDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_nDigits < 0 || m_nDigits > kMostDigits) {
        Box(m_hWnd, L"标注位数应该大于等于0 且小于5", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        if (CWnd* box = GetDlgItem(IDC_DIGITS)) box->SetFocus();
        return;
    }
    // Emptied first, since Add appends and rows from an earlier OK on the same object would
    // otherwise stay in front.
    for (CStringArray& column : m_columns)
        column.RemoveAll();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        for (int column = 0; column < kColumns; ++column)
            m_columns[column].Add(m_list.GetItemText(row, column));
    CDialog::OnOK();
}

} // namespace cutfill
