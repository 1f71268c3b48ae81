// The soil replacement rows by stake range: editing, the checks before
// saving, the archive file written and read.
#include "sectionwork/soils/thicknessdlg.h"

#include "sectionwork/controls/inplaceedit.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/hthnfile.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace {

// Edits the soil replacement thickness per stake range in one report list, and the list itself is
// the working data: the checks and the save read the cells' text back into numbers. A stake code
// set beforehand seeds one row over the whole range. Saving drops the empty rows, checks the rest,
// converts them, asks for a path and writes. Opening a file replaces the rows and forgets stake
// code and range, which also switches the range check off.
constexpr wchar_t kHthFilter[] = L"换土厚度定义数据文件(*.hth)|*.hth|";

// The layout is in absolute template units, so related controls must be moved together: the exit
// button ends at 211 + 43 = 254, the same as the list's right edge at 7 + 247.
platform::ResourceTable ThicknessTemplate() {
    platform::DialogTemplate d{.id = CThicknessDlg::IDD,
                               .caption = L"换土厚度定义",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 261, 167},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kReportList;
    // 0xFFFF is the id of fixed captions that the code never looks up; the empty statics beside
    // them have ids of their own because OnInitDialog and OnOpenFile set their text.
    d.controls.push_back({0xFFFF, L"Static", L"桩号代号", kChild, {7, 9, 34, 8}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_CODE, L"Static", L"", kChild, {43, 9, 40, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"最小桩号", kChild, {87, 9, 34, 8}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_MIN, L"Static", L"", kChild, {123, 9, 40, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"最大桩号", kChild, {167, 9, 34, 8}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_MAX, L"Static", L"", kChild, {203, 9, 50, 8}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_LIST,
                          L"SysListView32",
                          L"",
                          kReportList | LVS_SINGLESEL,
                          {7, 22, 247, 118}});
    const int y = 146;
    d.controls.push_back({CThicknessDlg::IDC_THICK_ADD, L"Button", L"添加", kButton, {7, y, 40, 14}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_DELETE, L"Button", L"删除", kButton, {55, y, 40, 14}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_OPEN, L"Button", L"打开文件", kButton, {103, y, 46, 14}});
    d.controls.push_back({CThicknessDlg::IDC_THICK_SAVE, L"Button", L"存入文件", kButton, {157, y, 46, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {211, y, 43, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built during static initialization and kept for the whole run, as the constructor takes its
// module whenever the caller passes no resource handle.
const platform::ResourceRegistration kThicknessResources(ThicknessTemplate());

// A number of a row CheckRows has read (the typed rule).
double ThicknessNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// "%.4f" with every trailing '0' removed; the point stays.
CString ThicknessFileText(double value) {
    CString text;
    text.Format(L"%.4f", value);
    // Four fixed decimals guarantee a point in the text, so the trimming cannot eat zeros of the
    // whole part: 12.5 gives "12.5000" and then "12.5", 100 gives "100.0000" and then "100.".
    text.TrimRight(L'0');
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CThicknessDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CThicknessDlg, CAcUiDialog)
ON_BN_CLICKED(CThicknessDlg::IDC_THICK_ADD, &CThicknessDlg::OnAddRow)
ON_BN_CLICKED(CThicknessDlg::IDC_THICK_DELETE, &CThicknessDlg::OnDeleteRow)
ON_BN_CLICKED(CThicknessDlg::IDC_THICK_OPEN, &CThicknessDlg::OnOpenFile)
ON_BN_CLICKED(CThicknessDlg::IDC_THICK_SAVE, &CThicknessDlg::OnSaveFile)
ON_NOTIFY(LVN_BEGINLABELEDITW, CThicknessDlg::IDC_THICK_LIST, &CThicknessDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CThicknessDlg::IDC_THICK_LIST, &CThicknessDlg::OnEndEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CThicknessDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CThicknessDlg::CThicknessDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kThicknessResources.Module()) {}

CThicknessDlg::~CThicknessDlg() = default;

// The base class's OnInitDialog runs this exchange, so m_list is attached to its window from then
// on and must not be used earlier.
void CThicknessDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_THICK_LIST, m_list);
}

BOOL CThicknessDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.ModifyExtendedStyle(sectionwork::kListRowNumbers, 0);
    m_list.InsertColumn(kThickStart, L"起点桩号", LVCFMT_LEFT, 100);
    m_list.InsertColumn(kThickEnd, L"终点桩号", LVCFMT_LEFT, 100);
    m_list.InsertColumn(kThickValue, L"换土厚度(米)", LVCFMT_LEFT, 130);
    m_list.SetFocus();
    SetDlgItemText(IDC_THICK_CODE, m_strStakeCode);
    if (!m_strStakeCode.IsEmpty()) {
        const double step = DL::GetDoublePrec(-1);
        // A range end closer to 0 than the step becomes exactly 0. The members themselves change,
        // so the labels, the first row and the later range check agree: with a step of 0.001,
        // -0.0004 becomes 0.
        if (std::fabs(m_dMinStake) < step) m_dMinStake = 0;
        if (std::fabs(m_dMaxStake) < step) m_dMaxStake = 0;
        SetDlgItemText(IDC_THICK_MIN, KV::FloatToStr(m_dMinStake, 3));
        SetDlgItemText(IDC_THICK_MAX, KV::FloatToStr(m_dMaxStake, 3));
        const int row = m_list.InsertItem(0, KV::FloatToStr(m_dMinStake, 3));
        m_list.SetItemText(row, kThickEnd, KV::FloatToStr(m_dMaxStake, 3));
        SelectRow(row);
    }
    // FALSE keeps the focus set on the list above; TRUE would let the dialog manager move it to
    // the first tab stop.
    return FALSE;
}

// Item -1 addresses all rows, so the old selection and focus are cleared before the new row gets
// them. A row outside the list is ignored, which lets callers pass an index that a deletion has
// made invalid.
void CThicknessDlg::SelectRow(int row, UINT state) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, state, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
}

void CThicknessDlg::OnAddRow() {
    if (m_list.GetItemCount() > 0) m_list.EnsureVisible(m_list.GetItemCount() - 1, FALSE);
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    SelectRow(row);
}

void CThicknessDlg::OnDeleteRow() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr) return;
    const int row = m_list.GetNextSelectedItem(pos);
    // The state is read before the row goes and handed to its successor. With three rows, deleting
    // index 2 leaves two and selects index 1, while deleting index 0 selects the row that moved up
    // to 0.
    const UINT state = m_list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    if (count > 0) SelectRow(row < count ? row : count - 1, state);
}

void CThicknessDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(info->item.iItem, info->item.iSubItem);
    if (edit == nullptr) return;
    edit->m_bNumeric = TRUE;
    // The range admits negative stakes; the order of the rows and the stake limits are left to
    // CheckRows at saving.
    edit->SetRange(-1e10, 1e10);
}

void CThicknessDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    if (info->item.iSubItem == kThickStart) {
        // Blank rows are taken out before the numeric sort and as many are added again at the end,
        // so they stay below the filled ones and take no part in the ordering.
        const int removed = DeleteEmptyRows();
        m_list.SortItems(kThickStart + 1, sectionwork::SORT_NUMBER, true);
        for (int i = 0; i < removed; ++i)
            m_list.InsertItem(m_list.GetItemCount(), L"");
    }
    SelectRow(row);
}

// A row counts as empty when it has neither stake, whatever its thickness cell holds. The loop
// runs from the bottom so that a deletion does not shift rows still to be visited; the count
// returned lets OnEndEdit restore blanks.
int CThicknessDlg::DeleteEmptyRows() {
    int removed = 0;
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i) {
        if (m_list.GetItemText(i, kThickStart).IsEmpty() && m_list.GetItemText(i, kThickEnd).IsEmpty()) {
            m_list.DeleteItem(i);
            ++removed;
        }
    }
    return removed;
}

// The row is selected after the message is closed, so the user returns to the list at the faulty
// row. CheckRows joins this call to its false result with the comma operator.
void CThicknessDlg::Refuse(int row, const wchar_t* text) {
    KV::MsgOk(GetSafeHwnd(), text);
    SelectRow(row);
    m_list.SetFocus();
}

// Stops at the first fault. Each row is compared just with the one above, which covers the whole
// list because every row must also end no earlier than it starts.
bool CThicknessDlg::CheckRows() {
    const double step = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const CString start = m_list.GetItemText(i, kThickStart);
        const CString end = m_list.GetItemText(i, kThickEnd);
        const CString thick = m_list.GetItemText(i, kThickValue);
        double s = 0, e = 0, t = 0;
        if (!ui::ReadTypedNumber(start, s)) return Refuse(i, L"起始桩号必须为实数!"), false;
        if (!ui::ReadTypedNumber(end, e)) return Refuse(i, L"结束桩号必须为实数!"), false;
        if (e < s) return Refuse(i, L"起始桩号不能大于结束桩号!"), false;
        // A thickness that is not a number is refused like a missing one.
        if (!ui::ReadTypedNumber(thick, t)) return Refuse(i, L"请定义换土层厚度!"), false;
        // Touching ranges pass: 0 to 100 may be followed by 100 to 200, but not by 99 to 200. A
        // row out of ascending order fails here as well. For i = 2 the message names rows 2 and 3,
        // counted from 1, and index 1 is selected.
        if (i > 0 && s < ThicknessNumber(m_list.GetItemText(i - 1, kThickEnd))) {
            CString text;
            text.Format(L"第%d行与第%d行不能重复!", i, i + 1);
            return Refuse(i - 1, text), false;
        }
        // Applied only with a real range. One step of slack is allowed at each end: with a step of
        // 0.001 and a range from 0 to 1000, a start of -0.0005 passes and -0.002 is refused.
        if (m_dMinStake < m_dMaxStake && (m_dMinStake - s > step || e - m_dMaxStake > step))
            return Refuse(i, L"起始桩号不能小于最小桩号且结束桩号不能大于最大桩号!"), false;
    }
    return true;
}

void CThicknessDlg::OnSaveFile() {
    // Blank rows must go first, since CheckRows would refuse them as not being numbers. If nothing
    // remains, nothing is written.
    DeleteEmptyRows();
    if (m_list.GetItemCount() == 0) return;
    if (!CheckRows()) return;
    HDM::CHthDataArray records;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        records.Add(HDM::CHthData(ThicknessNumber(m_list.GetItemText(i, kThickStart)),
                                  ThicknessNumber(m_list.GetItemText(i, kThickEnd)),
                                  ThicknessNumber(m_list.GetItemText(i, kThickValue))));
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(FALSE, L"hth", m_strStakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kHthFilter, this);
    // The structure stores just the pointer, so `folder` has to live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!HDM::WriteHthFile(path, records)) {
        KV::MsgOk(GetSafeHwnd(), CString(L"无法写入文件") + path + L"，数据没有保存。");
        return;
    }
    // Reached only after a successful write; a failed one leaves the dialog open with its rows for
    // another try.
    DL::AddToProject(path);
}

void CThicknessDlg::OnOpenFile() {
    CString mainCode;
    DL::GetMainStake(mainCode);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"hth", mainCode, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kHthFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    HDM::CHthDataArray records;
    // The file is read into a local array first, so a failing read leaves the list and the range
    // as they were.
    if (!HDM::ReadHthFile(path, records)) {
        KV::MsgOk(GetSafeHwnd(), CString(L"无法读取文件") + path + L"。");
        return;
    }
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), ThicknessFileText(records[i].m_dStartStake));
        m_list.SetItemText(row, kThickEnd, ThicknessFileText(records[i].m_dEndStake));
        m_list.SetItemText(row, kThickValue, ThicknessFileText(records[i].m_dThick));
    }
    m_list.SetRedraw(TRUE);
    // The rows now come from the file, not from the range passed in. With both ends at 0 the test
    // m_dMinStake < m_dMaxStake fails and CheckRows skips the range check.
    m_strStakeCode.Empty();
    m_dMinStake = m_dMaxStake = 0;
    SetDlgItemText(IDC_THICK_CODE, L"");
    SetDlgItemText(IDC_THICK_MIN, L"");
    SetDlgItemText(IDC_THICK_MAX, L"");
}

// A nonzero answer tells AutoCAD to leave the focus in the dialog when the mouse moves over the
// drawing.
LRESULT CThicknessDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
