// The vertical curve data table of one set of design data.
#include "gradeworks/designdlg/vcurvedatadlg.h"
#include "gradeworks/designdlg/gcprows.h"

#include "base/resources.h"
#include "base/winconst.h"

#include <array>

namespace gradeworks::designdlg {

namespace {

// Builds the table's dialog template in code, registers it as a resource at load time and, when
// the dialog opens, writes one list row for each grade point of m_sjgFile. Titles and cell texts
// both come from gcprows, so their column order must agree there. m_sjgFile, m_bc and m_nPrec have
// to be set before the dialog is shown, because OnInitDialog reads them through FillRow.
platform::ResourceTable CurveDataTemplate() {
    platform::DialogTemplate d{.id = CVCurveDataDialog::IDD,
                               .caption = L"竖曲线数据",
                               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               .rect = {0, 0, 420, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CVCurveDataDialog::IDC_DATA_LIST, L"SysListView32", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                              LVS_SHOWSELALWAYS,
                          {7, 7, 406, 186}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCurveDataResources(CurveDataTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CVCurveDataDialog, CAcUiDialog)

CVCurveDataDialog::CVCurveDataDialog(CWnd* parent) : CAcUiDialog(IDD, parent, kCurveDataResources.Module()) {}

void CVCurveDataDialog::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DATA_LIST, m_list);
}

BOOL CVCurveDataDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list to its control; using m_list
    // earlier would act on no window.
    CAcUiDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    // The array takes its size from the titles: a title added without a width still compiles and
    // gets a column 0 wide.
    constexpr std::array<int, kGcpRowTitles.size()> widths{60, 75, 65, 75, 65, 55, 65, 55, 50, 55, 65};
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        m_list.InsertColumn(i, kGcpRowTitles[i], LVCFMT_LEFT, widths[i], i);
    for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        FillRow(i);
    return TRUE;
}

void CVCurveDataDialog::FillRow(int index) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    GcpRowTexts cells;
    GcpRowCells(m_sjgFile, index, m_bc, m_nPrec, cells);
    // The row must exist before SetItemText can fill its other columns.
    m_list.InsertItem(index, cells[0]);
    for (int column = 1; column < static_cast<int>(cells.size()); ++column)
        m_list.SetItemText(index, column, cells[column]);
}

} // namespace gradeworks::designdlg
