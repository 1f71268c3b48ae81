// The grading curve dialog: its template, the grid edits, the name and row
// lists, the standard curves of the user's library, the data file's opening
// and saving and the chart drawn at a picked point.
#include "sectionwork/structures/jpqxdlg.h"

#include "structdlgs.h"


#include "drafting/cadvar.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"
#include "commonkit/inisetting.h"

#include <cwchar>

namespace {

using JpDlg = CJPQXDlg;

// Settings are read and written under this name, and the item names below it are used both by the
// read in OnInitDialog and by the write in OnDraw. Changing one of them makes sizes already stored
// unreachable, so the defaults would come back.
constexpr wchar_t kJpDialogKey[] = L"HDM-JPQX";
constexpr wchar_t kJpWidthItem[] = L"Width";
constexpr wchar_t kJpHeightItem[] = L"Height";
// The grid cell widths and heights the dialog accepts (metres): input
// bounds, and the largest extent the search starts from.
constexpr double kJpGridMin = 0.001;
constexpr double kJpGridMax = 99999;
// Upper limit for a typed sieve size, which makes that column practically unbounded. The two
// percentage columns stop at kJpAllPassing instead.
constexpr double kJpHuge = 1e30;
constexpr double kJpAllPassing = 100;

// Builds the dialog template in code. The control ids tie it to the message map and to
// DoDataExchange, so an id changed in one place must change in all of them. Rectangles are left,
// top, width and height in dialog units.
platform::ResourceTable JpqxTemplate() {
    platform::DialogTemplate d{.id = JpDlg::IDD,
                               .caption = L"级配曲线绘制",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 380, 215},
                               .fontName = L"新宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kEdit;
    // Report view is what gives the lists their columns. LVS_SHOWSELALWAYS keeps the selected row
    // visible while the focus is in another control, such as the grid size fields.
    constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    // Labels and frames share the id 0xFFFF because no handler or data exchange refers to them.
    add(0xFFFF, L"Button", L"参数设置:", kChild | BS_GROUPBOX, {7, 4, 120, 44});
    add(0xFFFF, L"Static", L"网格宽度:", kChild, {12, 17, 40, 8});
    add(JpDlg::IDC_JP_GRIDWIDTH, L"Edit", L"", kEdit, {55, 15, 65, 13});
    add(0xFFFF, L"Static", L"网格高度:", kChild, {12, 32, 40, 8});
    add(JpDlg::IDC_JP_GRIDHEIGHT, L"Edit", L"", kEdit, {55, 30, 65, 13});
    // Single selection matters here: the selected name decides which curve the right-hand list
    // shows, and only one curve can be edited at a time. The row list below has no such limit.
    add(JpDlg::IDC_JP_NAMES, L"SysListView32", L"", kList | LVS_SINGLESEL, {7, 54, 120, 118});
    add(JpDlg::IDC_JP_NEW, L"Button", L"新建", kButton, {7, 176, 55, 14});
    add(JpDlg::IDC_JP_DELETE, L"Button", L"删除", kButton, {72, 176, 55, 14});
    add(0xFFFF, L"Static", L"标准级配曲线数据", kChild, {134, 8, 70, 8});
    // For a combo box the height of 100 includes the opened list. CBS_DROPDOWNLIST rules out free
    // text, so the chosen text is one of the entries added from the library.
    add(JpDlg::IDC_JP_STANDARD, L"ComboBox", L"", kButton | WS_VSCROLL | CBS_DROPDOWNLIST, {206, 6, 167, 100});
    add(0xFFFF, L"Button", L"级配曲线参数输入", kChild | BS_GROUPBOX, {132, 22, 241, 168});
    add(JpDlg::IDC_JP_ROWS, L"SysListView32", L"", kList, {137, 34, 231, 151});
    add(JpDlg::IDC_JP_OPEN, L"Button", L"打开文件", kButton, {7, 195, 60, 14});
    add(JpDlg::IDC_JP_SAVE, L"Button", L"保存文件", kButton, {183, 195, 60, 14});
    add(JpDlg::IDC_JP_DRAW, L"Button", L"绘   制", kButton | BS_DEFPUSHBUTTON, {248, 195, 60, 14});
    add(JpDlg::IDC_JP_EXIT, L"Button", L"退   出", kButton, {313, 195, 60, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built once during static initialisation. The constructor takes its module as the resource source
// when the caller passes no handle.
const platform::ResourceRegistration kJpqxResources(JpqxTemplate());

// Returns the index of the first curve with this name, or -1. Case is ignored, so "A1" also finds
// "a1"; of two names differing only in case, the earlier one wins.
int FindJpCurve(const CHdmStructFile& file, const CString& name) {
    for (INT_PTR i = 0; i < file.m_arrJPQX.GetSize(); ++i)
        if (file.m_arrJPQX[i].m_strName.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

// A stored grid size, or the fallback for none or one out of range.
double JpStoredGrid(const CAcUiDialog& dialog, const wchar_t* item, double fallback) {
    CString text;
    dialog.GetDialogData(item, text);
    const double value = KV::SettingNumber(text, fallback, dialog.GetDialogKey() + L"\\" + item);
    // The comparison is written so that NaN fails it too. With the lower bound of 0.001, a stored
    // 0 or -5 gives the fallback, while 0.5 is kept.
    return value >= kJpGridMin && value <= kJpGridMax ? value : fallback;
}

} // namespace

IMPLEMENT_DYNAMIC(CJPQXDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CJPQXDlg, CAcUiDialog)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_NEW, &CJPQXDlg::OnNew)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_DELETE, &CJPQXDlg::OnDelete)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_SAVE, &CJPQXDlg::OnSave)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_OPEN, &CJPQXDlg::OnOpenFile)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_DRAW, &CJPQXDlg::OnDraw)
ON_BN_CLICKED(CJPQXDlg::IDC_JP_EXIT, &CJPQXDlg::OnCancel)
ON_CBN_SELCHANGE(CJPQXDlg::IDC_JP_STANDARD, &CJPQXDlg::OnStandardChosen)
ON_COMMAND(CJPQXDlg::ID_JP_ADD_ROW, &CJPQXDlg::OnAddRow)
ON_COMMAND(CJPQXDlg::ID_JP_DELETE_ROW, &CJPQXDlg::OnDeleteRow)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJPQXDlg::IDC_JP_NAMES, &CJPQXDlg::OnNameBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CJPQXDlg::IDC_JP_NAMES, &CJPQXDlg::OnNameEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CJPQXDlg::IDC_JP_NAMES, &CJPQXDlg::OnNameChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJPQXDlg::IDC_JP_ROWS, &CJPQXDlg::OnRowBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CJPQXDlg::IDC_JP_ROWS, &CJPQXDlg::OnRowEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CJPQXDlg::IDC_JP_ROWS, &CJPQXDlg::OnRowChanged)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CJPQXDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CJPQXDlg::CJPQXDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kJpqxResources.Module()) {}

CJPQXDlg::~CJPQXDlg() = default;

// Attaches the control members to their windows and moves the two grid sizes between the fields
// and the doubles. UpdateData(FALSE) writes the fields; UpdateData(TRUE) reads them and returns
// FALSE when a text can't be converted.
void CJPQXDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_JP_GRIDWIDTH, m_editGridWidth);
    DDX_Control(dx, IDC_JP_GRIDHEIGHT, m_editGridHeight);
    DDX_Control(dx, IDC_JP_NAMES, m_listName);
    DDX_Control(dx, IDC_JP_ROWS, m_listParam);
    DDX_Control(dx, IDC_JP_STANDARD, m_cbStandard);
    DDX_Text(dx, IDC_JP_GRIDWIDTH, m_dGridWidth);
    DDX_Text(dx, IDC_JP_GRIDHEIGHT, m_dGridHeight);
}

BOOL CJPQXDlg::OnInitDialog() {
    // The name comes before anything that reads settings, since JpStoredGrid looks its values up
    // under the dialog's key. The base call then runs the first data exchange, and the edit and
    // list members can't be used until that has attached them.
    SetDialogName(kJpDialogKey);
    CAcUiDialog::OnInitDialog();
    m_dGridWidth = JpStoredGrid(*this, kJpWidthItem, kDefaultGridWidth);
    m_dGridHeight = JpStoredGrid(*this, kJpHeightItem, kDefaultGridHeight);
    m_editGridWidth.SetInputFloat(kDefaultGridWidth, kJpGridMin, kJpGridMax, 0, 1, nullptr);
    m_editGridHeight.SetInputFloat(kDefaultGridHeight, kJpGridMin, kJpGridMax, 0, 1, nullptr);
    // The base call already filled the fields from the members as they were then, so the stored
    // sizes need this second transfer to be seen.
    UpdateData(FALSE);
    m_strDataPath = structdlg::StoredDataFolder(*this);
    structdlg::SetUpList(m_listName);
    structdlg::SetUpList(m_listParam);
    CRect names, rows;
    m_listName.GetClientRect(&names);
    m_listParam.GetClientRect(&rows);
    m_listName.InsertColumn(0, L"", LVCFMT_LEFT, 20);
    m_listName.InsertColumn(1, L"级配曲线图名称", LVCFMT_LEFT, names.Width() - 20);
    // The four shares, 1/9, 2/9, 1/3 and 1/3, add up to the client width. Integer division can
    // only round down: 350 pixels give 38 + 77 + 116 + 116 = 347, so the columns never exceed the
    // width.
    m_listParam.InsertColumn(0, L"", LVCFMT_LEFT, rows.Width() / 9);
    m_listParam.InsertColumn(1, L"筛孔尺寸", LVCFMT_LEFT, rows.Width() * 2 / 9);
    m_listParam.InsertColumn(2, L"下限通过百分率", LVCFMT_LEFT, rows.Width() / 3);
    m_listParam.InsertColumn(3, L"上限通过百分率", LVCFMT_LEFT, rows.Width() / 3);

    structdlg::ReadProjectFile(m_drawFile);
    CString userPath, systemPath;
    // Without a usable library the dialog still opens, but the combo box and both lists stay empty
    // because the filling below is skipped.
    if (!structdlg::PrepareLibrary(userPath, systemPath)) {
        KV::ShowMessage(L"系统文件被破坏,重装软件可解决问题!", nullptr);
        return TRUE;
    }
    m_library.Load(userPath);
    for (INT_PTR i = 0; i < m_library.m_arrJPQX.GetSize(); ++i)
        m_cbStandard.AddString(m_library.m_arrJPQX[i].m_strName);
    // Setting the selection from code sends no CBN_SELCHANGE, so OnStandardChosen doesn't run and
    // the project's own curve isn't replaced by the first standard one.
    if (m_cbStandard.GetCount() > 0) m_cbStandard.SetCurSel(0);

    FillNames();
    if (m_drawFile.m_arrJPQX.GetSize() > 0) {
        // m_curCurve is a working copy, not a reference into the project. Changes to it reach
        // m_drawFile only through StoreCurrentInProject.
        m_curCurve = m_drawFile.m_arrJPQX[0];
        FillRows();
        structdlg::SelectRow(m_listName, 0);
    }
    return TRUE;
}

// Rebuilds the name list in project order. Column 0 stays empty for the row mark; the name is in
// column 1, where the handlers read it back.
void CJPQXDlg::FillNames() {
    m_listName.DeleteAllItems();
    for (INT_PTR i = 0; i < m_drawFile.m_arrJPQX.GetSize(); ++i) {
        const int row = m_listName.InsertItem(static_cast<int>(i), L"");
        m_listName.SetItemText(row, 1, m_drawFile.m_arrJPQX[i].m_strName);
    }
}

// Shows the working copy in the grid without changing the project. UpdateValue later parses these
// same texts, so the cells are the source of the data from here on.
void CJPQXDlg::FillRows() {
    m_listParam.DeleteAllItems();
    for (INT_PTR i = 0; i < m_curCurve.m_arrData.GetSize(); ++i) {
        const JPData& data = m_curCurve.m_arrData[i];
        const int row = m_listParam.InsertItem(static_cast<int>(i), L"");
        m_listParam.SetItemText(row, 1, structdlg::CellNumber(data.dSieveSize));
        m_listParam.SetItemText(row, 2, structdlg::CellNumber(data.dLowerPass));
        m_listParam.SetItemText(row, 3, structdlg::CellNumber(data.dUpperPass));
    }
    if (m_listParam.GetItemCount() > 0) structdlg::MarkRow(m_listParam, 0);
}

// Writes the working copy over the project's curve of the same name. If there is none, nothing is
// stored, so a curve just removed by OnDelete isn't brought back by a later call.
void CJPQXDlg::StoreCurrentInProject() {
    const int found = FindJpCurve(m_drawFile, m_curCurve.m_strName);
    if (found >= 0) m_drawFile.m_arrJPQX[found] = m_curCurve;
}

// Rebuilds the working copy from the cells and then stores it. Edited, added and deleted rows
// change only the list, so this must run before the curve is saved, drawn or left for another one.
void CJPQXDlg::UpdateValue() {
    m_curCurve.m_arrData.RemoveAll();
    for (int row = 0; row < m_listParam.GetItemCount(); ++row) {
        JPData data;
        data.dSieveSize = structdlg::ShownNumber(m_listParam.GetItemText(row, 1));
        data.dLowerPass = structdlg::ShownNumber(m_listParam.GetItemText(row, 2));
        data.dUpperPass = structdlg::ShownNumber(m_listParam.GetItemText(row, 3));
        m_curCurve.AddData(data);
    }
    StoreCurrentInProject();
}

void CJPQXDlg::OnStandardChosen() {
    const int sel = m_cbStandard.GetCurSel();
    if (sel < 0) return;
    CString chosen;
    m_cbStandard.GetLBText(sel, chosen);
    CJPQXView standard;
    if (m_library.FindJPQX(chosen, standard)) {
        // Only the data points are taken over; the current curve keeps its own name. That name is
        // what lets StoreCurrentInProject find the project entry to overwrite.
        m_curCurve.SetData(standard.m_arrData);
        FillRows();
    }
    StoreCurrentInProject();
}

void CJPQXDlg::OnNew() {
    // New curves start from the library's first curve.
    if (m_library.m_arrJPQX.GetSize() == 0) return;
    CJPQXView created;
    created.m_strName = structdlg::NewName(m_listName);
    created.SetData(m_library.m_arrJPQX[0].m_arrData);
    // The curve shown so far is stored as its row loses the selection.
    m_listName.SetItemState(-1, 0, LVIS_SELECTED);
    // The curve must be in the project, and its name in column 1, before the row is selected.
    // Selection triggers OnNameChanged, which reads that text and looks the curve up by it.
    m_drawFile.m_arrJPQX.Add(created);
    m_curCurve = created;
    const int row = m_listName.InsertItem(m_listName.GetItemCount(), L"");
    m_listName.SetItemText(row, 1, created.m_strName);
    FillRows();
    structdlg::SelectRow(m_listName, row);
}

// Removes the curve from the project before its row leaves the list. Should the row then report
// losing its selection, UpdateValue finds no curve of that name and stores nothing.
void CJPQXDlg::OnDelete() {
    m_curCurve.m_arrData.RemoveAll();
    m_listParam.DeleteAllItems();
    const int found = FindJpCurve(m_drawFile, m_curCurve.m_strName);
    if (found >= 0) m_drawFile.m_arrJPQX.RemoveAt(found);
    POSITION pos = m_listName.GetFirstSelectedItemPosition();
    if (pos != nullptr) m_listName.DelItem(m_listName.GetNextSelectedItem(pos));
}

void CJPQXDlg::OnSave() {
    // Closes an open cell editor first, so that a value still being typed reaches the list before
    // it is checked and read.
    m_listName.EndEdit();
    m_listParam.EndEdit();
    if (m_listName.GetItemCount() == 0) {
        KV::ShowMessage(
            L"操作错误：您没有输入任何级配曲线图名称,因此不能保存数据。\n请点击“新建”按钮建立一种曲线图名称后重试。",
            nullptr);
        return;
    }
    if (m_listParam.GetItemCount() == 0) {
        KV::ShowMessage(L"操作错误：您没有填写任何级配曲线参数。请填写数据后重试。", nullptr);
        return;
    }
    CString path;
    if (!structdlg::ChooseSaveFile(*this, m_strDataPath, path)) return;
    // The project holds the other curves already, but the latest edits of the current one are only
    // in the list. Doing this after the file choice means a cancelled save leaves the project
    // untouched.
    UpdateValue();
    structdlg::SaveDataFile(*this, m_drawFile, path, m_strDataPath);
}

// Replaces the project data in memory with the chosen file and shows its first curve. Cancelling
// the file choice changes nothing.
void CJPQXDlg::OnOpenFile() {
    CString path;
    if (!structdlg::ChooseOpenFile(*this, m_strDataPath, path)) return;
    m_drawFile.Load(path);
    structdlg::KeepDataFolder(*this, path, m_strDataPath);
    FillNames();
    if (m_drawFile.m_arrJPQX.GetSize() == 0) return;
    m_curCurve = m_drawFile.m_arrJPQX[0];
    FillRows();
    structdlg::SelectRow(m_listName, 0);
}

void CJPQXDlg::OnDraw() {
    m_listName.EndEdit();
    m_listParam.EndEdit();
    // A grid size that can't be read stops here with the dialog still open, before the project is
    // changed or a point is asked for.
    if (!UpdateData(TRUE)) return;
    UpdateValue();
    if (m_listParam.GetItemCount() == 0 || m_curCurve.m_arrData.GetSize() == 0) {
        KV::ShowMessage(L"操作错误：没有输入任何级配曲线参数,请先定义数据!", nullptr);
        return;
    }
    // Hands control to the drawing editor so that a point can be picked while the modal dialog is
    // running. Each way out below must be matched by CompleteEditorCommand.
    BeginEditorCommand();
    Tarvel::CAcUiPrPoint prompt(L"\n指定基点:", nullptr);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) {
        // Without a point the dialog comes back as it was.
        CompleteEditorCommand();
        return;
    }
    m_curCurve.Draw(prompt.value(), m_dGridWidth, m_dGridHeight);
    CString value;
    // Sizes are remembered only after a curve has been drawn, and with two decimals: 1.234 is
    // drawn as 1.234 but comes back as 1.23 next time.
    value.Format(L"%.2f", m_dGridHeight);
    SetDialogData(kJpHeightItem, value);
    value.Format(L"%.2f", m_dGridWidth);
    SetDialogData(kJpWidthItem, value);
    // FALSE ends the editor command without bringing the dialog back, since EndDialog closes it
    // right after.
    CompleteEditorCommand(FALSE);
    EndDialog(IDOK);
}

// The inherited handler would close the dialog with IDOK. Left empty, it makes OnDraw the one
// place here that ends the dialog with that result.
void CJPQXDlg::OnOK() {}

// Appends a row of zeros to the list alone. It becomes part of the curve at the next UpdateValue,
// even if its cells are never edited.
void CJPQXDlg::OnAddRow() {
    const int row = m_listParam.InsertItem(m_listParam.GetItemCount(), L"");
    for (int column = 1; column <= 3; ++column)
        m_listParam.SetItemText(row, column, L"0.00");
    structdlg::MarkRow(m_listParam, row);
}

// Works on the list only; the curve loses the point when UpdateValue next reads the rows.
void CJPQXDlg::OnDeleteRow() {
    m_listParam.DelItem(-1);
}

// The two ids passed here come back as commands and reach OnAddRow and OnDeleteRow through the
// message map. When the row menu isn't shown, the base class handles the click.
void CJPQXDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!structdlg::ShowRowsMenu(*this, m_listParam, wnd, point, ID_JP_ADD_ROW, ID_JP_DELETE_ROW)) CAcUiDialog::OnContextMenu(wnd, point);
}

void CJPQXDlg::OnNameBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    structdlg::BeginNameEdit(m_listName, *reinterpret_cast<NMLVDISPINFO*>(header));
}

// A rename has to reach the list, the project and the working copy together. The name is the only
// link between them, so a working copy left with the old name would no longer be found and its
// edits would not be stored.
void CJPQXDlg::OnNameEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& info = *reinterpret_cast<NMLVDISPINFO*>(header);
    CString name, old;
    if (!structdlg::EndNameEdit(m_listName, info, name, old)) return;
    const int row = info.item.iItem;
    m_listName.SetItemText(row, 1, name);
    for (INT_PTR i = 0; i < m_drawFile.m_arrJPQX.GetSize(); ++i)
        if (m_drawFile.m_arrJPQX[i].m_strName == old) m_drawFile.m_arrJPQX[i].m_strName = name;
    if (m_curCurve.m_strName == old) m_curCurve.m_strName = name;
}

// Going from curve A to curve B sends a change for each row. Losing A stores the cells while
// m_curCurve is still A; gaining B then loads B and refills the rows. Loading B first would write
// B's cells back and drop the edits made to A.
void CJPQXDlg::OnNameChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (structdlg::Deselected(*nm)) {
        UpdateValue();
    } else if (structdlg::NewlySelected(*nm)) {
        const int found = FindJpCurve(m_drawFile, m_listName.GetItemText(nm->iItem, 1));
        if (found < 0) return;
        m_curCurve = m_drawFile.m_arrJPQX[found];
        FillRows();
        structdlg::MarkRow(m_listName, nm->iItem);
    }
}

void CJPQXDlg::OnRowBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // Column 0 holds only the row mark and can't be edited. Sieve size is column 1, and columns 2
    // and 3 are the lower and upper passing percentages, which are limited to 0 to 100.
    if (column < 1 || column > 3) return;
    CSuperEdit* edit = m_listParam.ShowInPlaceEdit(row, column, m_listParam.GetItemText(row, column));
    if (edit != nullptr) edit->SetInputFloat(0, 0, column == 1 ? kJpHuge : kJpAllPassing, 0, 1, nullptr);
}

void CJPQXDlg::OnRowEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means the edit was cancelled, so the old cell stays.
    if (row < 0 || row >= m_listParam.GetItemCount() || column < 1 || info->item.pszText == nullptr) return;
    double typed = 0;
    if (!ui::TypedNumber(&m_listParam, info->item.pszText, typed)) return;
    // The text goes in as typed, without reformatting: 5 entered over 0.00 shows as 5. An
    // unchanged text isn't written again.
    if (m_listParam.GetItemText(row, column).CompareNoCase(info->item.pszText) != 0)
        m_listParam.SetItemText(row, column, info->item.pszText);
}

void CJPQXDlg::OnRowChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    // Only the mark moves. All rows belong to the same curve, so unlike OnNameChanged nothing has
    // to be stored or loaded.
    if (structdlg::NewlySelected(*nm)) structdlg::MarkRow(m_listParam, nm->iItem);
}

// Answering TRUE tells AutoCAD to leave the keyboard focus with the dialog instead of taking it
// back to the drawing.
LRESULT CJPQXDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
