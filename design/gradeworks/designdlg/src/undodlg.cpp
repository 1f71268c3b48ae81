// The restore point dialog: the records listed, one confirmed, a preview
// of its grade line on the sketch.
#include "gradeworks/designdlg/undodlg.h"
#include "gradeworks/designdlg/vcurvedatadlg.h"

#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <ctime>

namespace gradeworks::designdlg {

namespace {

// Builds the dialog template in code, measured in dialog units. The list is single-selection,
// which lets SelectedRecordRow take the first selected row as the choice.
platform::ResourceTable UndoDialogTemplate() {
    platform::DialogTemplate d{.id = CUndoDialog::IDD,
                               .caption = L"纵断面设计数据还原",
                               .style = platform::dialogstyle::kSizable,
                               .rect = {0, 0, 300, 180},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    d.controls.push_back({0xFFFF, L"Static", L"还原点:", kChild, {7, 7, 40, 8}});
    d.controls.push_back({CUndoDialog::IDC_RECORD_LIST, L"SysListView32", L"",
                          platform::dialogstyle::kReportList | LVS_SINGLESEL, {7, 18, 230, 155}});
    d.controls.push_back({CUndoDialog::IDC_PREVIEW_DRAWING, L"Button", L"图形预览", kButton, {243, 18, 50, 14}});
    d.controls.push_back({CUndoDialog::IDC_PREVIEW_DATA, L"Button", L"数据预览", kButton, {243, 36, 50, 14}});
    d.controls.push_back({IDOK, L"Button", L"还原", kButton | BS_DEFPUSHBUTTON, {243, 141, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {243, 159, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor takes its resource module from this object, so it has to exist before a
// CUndoDialog is made.
const platform::ResourceRegistration kUndoDialogResources(UndoDialogTemplate());

void RestorePointBox(const wchar_t* text, const wchar_t* caption, UINT style) {
    ::MessageBox(nullptr, text, caption, style);
}

// Formats the stored seconds in the machine's local time zone. A time that cannot be converted or
// formatted gives an empty string, which leaves the time column blank. The text takes 19
// characters, well within the buffer of 32.
CString RecordTimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return CString();
    wchar_t text[32] = {};
    if (std::wcsftime(text, 32, L"%Y-%m-%d %H:%M:%S", &local) == 0) return CString();
    return CString(text);
}

} // namespace

IMPLEMENT_DYNAMIC(CUndoDialog, CAcUiDialog)

BEGIN_MESSAGE_MAP(CUndoDialog, CAcUiDialog)
ON_NOTIFY(NM_DBLCLK, CUndoDialog::IDC_RECORD_LIST, &CUndoDialog::OnDblclkList)
ON_BN_CLICKED(CUndoDialog::IDC_PREVIEW_DRAWING, &CUndoDialog::OnPreviewDrawing)
ON_BN_CLICKED(CUndoDialog::IDC_PREVIEW_DATA, &CUndoDialog::OnPreviewData)
END_MESSAGE_MAP()

CUndoDialog::CUndoDialog(CWnd* parent, sketchcmds::SectionDesignDialog* design)
    : CAcUiDialog(IDD, parent, kUndoDialogResources.Module()), m_pDesign(design) {}

void CUndoDialog::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RECORD_LIST, m_list);
}

BOOL CUndoDialog::OnInitDialog() {
    // The base call runs the data exchange that attaches m_list to its control, so the list can be
    // used only after it.
    CAcUiDialog::OnInitDialog();
    // The figures are percentages of the dialog's growth. Made 60 wider and 40 taller, the list
    // grows by both, the preview buttons move 60 right, and the two lower buttons move 60 right
    // and 40 down.
    StretchControlXY(IDC_RECORD_LIST, 100, 100);
    MoveControlX(IDC_PREVIEW_DRAWING, 100);
    MoveControlX(IDC_PREVIEW_DATA, 100);
    MoveControlXY(IDOK, 100, 100);
    MoveControlXY(IDCANCEL, 100, 100);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L"编号", LVCFMT_LEFT, 40);
    m_list.InsertColumn(1, L"时间", LVCFMT_LEFT, 130);
    m_list.InsertColumn(2, L"描述", LVCFMT_LEFT, 270);
    // The caller has to fill m_arrRecords before the dialog opens. With no records the user is
    // told so and the dialog ends as cancelled.
    if (m_arrRecords.IsEmpty()) {
        RestorePointBox(L"当前设计没有还原点!", L"提示", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (int i = 0; i < m_arrRecords.GetSize(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.InsertItem(i, number);
        m_list.SetItemText(i, 1, RecordTimeText(m_arrRecords[i].m_time));
        m_list.SetItemText(i, 2, m_arrRecords[i].m_strText);
        // The item data keeps the array index, while the first column shows it from 1: record 0
        // appears as 1. Restore and both previews find their record through the item data, not the
        // row number or the text.
        m_list.SetItemData(i, static_cast<DWORD_PTR>(i));
    }
    return TRUE;
}

// Returns -1 after telling the user when no row is selected, so callers just stop on a negative
// row.
int CUndoDialog::SelectedRecordRow() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) RestorePointBox(L"请选择还原点!", L"提示", MB_OK | MB_ICONINFORMATION);
    return row;
}

void CUndoDialog::OnOK() {
    const int row = SelectedRecordRow();
    if (row < 0) return;
    CString question;
    question.Format(L"要还原到还原点“%s”(编号%s，创建时间%s)吗？\n该还原点之后（包括该还原点）的改动将被撤销!",
                    m_list.GetItemText(row, 2).GetString(), m_list.GetItemText(row, 0).GetString(),
                    m_list.GetItemText(row, 1).GetString());
    // No is the default button, so pressing Enter out of habit does not confirm the restore.
    if (::MessageBox(GetSafeHwnd(), question, L"确认", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // Stored before the dialog closes. This handler only picks the record and does not apply it;
    // the index is for whoever opened the dialog to read after IDOK.
    m_nSelRecord = static_cast<int>(m_list.GetItemData(row));
    EndDialog(IDOK);
}

void CUndoDialog::OnDblclkList(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double-click takes the same path as the restore button, including the question and the
    // check for a selected row.
    OnOK();
}

// Draws the selected record's design on the sketch, then waits at a point prompt so the user can
// look round the drawing. Does nothing further without a design dialog to draw through.
void CUndoDialog::OnPreviewDrawing() {
    const int row = SelectedRecordRow();
    if (row < 0 || m_pDesign == nullptr) return;
    const ZDM::CZdmSjgFile design = m_arrRecords[static_cast<int>(m_list.GetItemData(row))].m_sjgFile;
    // Gives the editor the input while the dialog is up. CompleteEditorCommand below must be
    // reached on success and failure alike, so do not return early between the two.
    BeginEditorCommand();
    if (m_pDesign->RestoreSketchDesign(design, false)) {
        Tarvel::CAcUiPrPoint pause(L"\n请使用鼠标或者视区工具调整视区", nullptr);
        // Lets Enter end the pause as well as a picked point; the outcome of the prompt is not
        // used.
        pause.setAllowNone(true);
        pause.go();
        // Set only when the sketch was really redrawn, and not cleared here afterwards.
        m_bPreviewed = true;
    }
    CompleteEditorCommand();
}

// Shows the record in the curve data table, working on the table's own members and reading nothing
// back when it closes. It also works without a design dialog, in which case the broken chain data
// is left as the table made it.
void CUndoDialog::OnPreviewData() {
    const int row = SelectedRecordRow();
    if (row < 0) return;
    CVCurveDataDialog table(nullptr);
    table.m_sjgFile = m_arrRecords[static_cast<int>(m_list.GetItemData(row))].m_sjgFile;
    if (m_pDesign != nullptr) table.m_bc = m_pDesign->m_brokenChain;
    table.DoModal();
}

} // namespace gradeworks::designdlg
