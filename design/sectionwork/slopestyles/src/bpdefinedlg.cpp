// The slope definitions of the structure drawings: the name list, the step
// list of the current definition, the standard definitions' steps.
#include "sectionwork/slopestyles/bpdefinedlg.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <cwchar>

namespace {

// The mark shows the current row in column 0 of both lists. It is display only: StoreCurrent and
// the name lookups read from column 1 on, so it never enters a definition.
constexpr wchar_t kBpMark[] = L"*";

// Builds the dialog's template in code. The dialog has one combo, two report lists and five
// buttons, and their ids must match those in DoDataExchange and the message map, or a control
// stays unbound or its handler is never called.
platform::ResourceTable BpDefineTemplate() {
    platform::DialogTemplate d{.id = CHDMBPDefineDlg::IDD,
                               .caption = L"横断面图边坡定义",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 330, 190},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kReportList;
    d.controls.push_back({0xFFFF, L"Static", L"标准边坡:", kChild, {7, 9, 40, 8}});
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_STANDARD,
                          L"ComboBox",
                          L"",
                          kDropList,
                          {50, 7, 80, 100}});
    // Single selection, because the dialog edits one definition at a time: the selected name is
    // the one whose steps fill the other list. The step list below leaves this style out, so
    // several steps can be selected together.
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_NAMES, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {7, 24, 123, 138}});
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_STEPS, L"SysListView32", L"", kReportList, {137, 7, 186, 155}});
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_NEW, L"Button", L"新建", kButton, {7, 169, 40, 14}});
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_DELETE, L"Button", L"删除", kButton, {52, 169, 40, 14}});
    // The captions of this button and of the OK button stay empty here; OnInitDialog sets them.
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_NONE, L"Button", L"", kButton, {163, 169, 50, 14}});
    d.controls.push_back(
        {CHDMBPDefineDlg::IDC_BP_OK, L"Button", L"", kButton | BS_DEFPUSHBUTTON, {218, 169, 50, 14}});
    d.controls.push_back({CHDMBPDefineDlg::IDC_BP_EXIT, L"Button", L"退   出", kButton, {273, 169, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation, so the constructor can fall back on its Module()
// whenever a dialog is made at run time.
const platform::ResourceRegistration kBpDefineResources(BpDefineTemplate());

// The two decimals also limit what is kept, since StoreCurrent reads the steps back from the
// list's text: a height of 0.333 is shown as "0.33" and stored as 0.33.
CString BpNumberText(double value) {
    CString text;
    text.Format(L"%.2f", value);
    return text;
}

// A number of the step list (written by the dialog, an edit only once it
// reads); 0 for an empty cell.
double BpCellNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

void SetUpBpList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Row order matters in the step list: StoreCurrent writes the steps in the order of the rows,
    // so reordering the rows reorders the slope.
    list.EnableSort(0);
}

} // namespace

// The copy constructor comes through here too, so this one place decides what a copy holds. A
// member added to the class must be added here as well, or it is lost whenever a definition moves
// between m_arrBPView and m_curBPView.
CBPView& CBPView::operator=(const CBPView& other) {
    if (this == &other) return *this;
    name = other.name;
    rows.Copy(other.rows);
    for (int i = 0; i < kParamCount; ++i)
        params[i] = other.params[i];
    return *this;
}

IMPLEMENT_DYNAMIC(CHDMBPDefineDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMBPDefineDlg, CAcUiDialog)
ON_BN_CLICKED(CHDMBPDefineDlg::IDC_BP_OK, &CHDMBPDefineDlg::OnBpOk)
ON_BN_CLICKED(CHDMBPDefineDlg::IDC_BP_NONE, &CHDMBPDefineDlg::OnBpNone)
ON_BN_CLICKED(CHDMBPDefineDlg::IDC_BP_EXIT, &CHDMBPDefineDlg::OnBpExit)
ON_BN_CLICKED(CHDMBPDefineDlg::IDC_BP_NEW, &CHDMBPDefineDlg::OnBpNew)
ON_BN_CLICKED(CHDMBPDefineDlg::IDC_BP_DELETE, &CHDMBPDefineDlg::OnBpDelete)
ON_CBN_SELCHANGE(CHDMBPDefineDlg::IDC_BP_STANDARD, &CHDMBPDefineDlg::OnStandardChosen)
ON_COMMAND(CHDMBPDefineDlg::ID_BP_ADD_STEP, &CHDMBPDefineDlg::OnAddStep)
ON_COMMAND(CHDMBPDefineDlg::ID_BP_DELETE_STEP, &CHDMBPDefineDlg::OnDeleteStep)
ON_NOTIFY(LVN_BEGINLABELEDIT, CHDMBPDefineDlg::IDC_BP_NAMES, &CHDMBPDefineDlg::OnNameBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CHDMBPDefineDlg::IDC_BP_NAMES, &CHDMBPDefineDlg::OnNameEndEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, CHDMBPDefineDlg::IDC_BP_STEPS, &CHDMBPDefineDlg::OnStepBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CHDMBPDefineDlg::IDC_BP_STEPS, &CHDMBPDefineDlg::OnStepEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CHDMBPDefineDlg::IDC_BP_NAMES, &CHDMBPDefineDlg::OnNameChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CHDMBPDefineDlg::IDC_BP_STEPS, &CHDMBPDefineDlg::OnStepChanged)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CHDMBPDefineDlg::CHDMBPDefineDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kBpDefineResources.Module()) {}

// Runs from the base class's OnInitDialog; until then the combo and the lists have no window to
// work on.
void CHDMBPDefineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BP_STANDARD, m_cbStandard);
    DDX_Control(dx, IDC_BP_STEPS, m_listStep);
    DDX_Control(dx, IDC_BP_NAMES, m_listName);
}

// Fills the controls from what the caller put into m_arrStandard, m_arrBPView and m_strBPName,
// then makes the named definition current. An unknown name leaves no row selected and the step
// list empty.
BOOL CHDMBPDefineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpBpList(m_listName);
    SetUpBpList(m_listStep);
    CRect names;
    m_listName.GetWindowRect(&names);
    m_listName.InsertColumn(0, L"", LVCFMT_LEFT, 15);
    // With the 15 pixels of the mark column this makes the list's width less 5, which leaves a
    // little room for the frame.
    m_listName.InsertColumn(1, L"边坡名称", LVCFMT_LEFT, names.Width() - 20);
    m_listStep.InsertColumn(0, L"", LVCFMT_LEFT, 10);
    m_listStep.InsertColumn(1, L"高度(m)", LVCFMT_LEFT, 55);
    m_listStep.InsertColumn(2, L"宽度(m)", LVCFMT_LEFT, 55);
    m_listStep.InsertColumn(3, L"标注坡度(1:n)", LVCFMT_LEFT, 90);
    for (INT_PTR i = 0; i < m_arrStandard.GetSize(); ++i)
        m_cbStandard.AddString(m_arrStandard[i].name);
    if (m_cbStandard.GetCount() > 0) m_cbStandard.SetCurSel(0);

    int current = -1;
    for (INT_PTR i = 0; i < m_arrBPView.GetSize(); ++i) {
        const int row = m_listName.InsertItem(static_cast<int>(i), L"");
        m_listName.SetItemText(row, 1, m_arrBPView[i].name);
        // The first match wins, as in FindDefinition. Rows are inserted in array order, so the row
        // number serves as the array index just below; after this, rows and definitions are
        // matched by name.
        if (current < 0 && m_arrBPView[i].name.CompareNoCase(m_strBPName) == 0) current = row;
    }
    if (current >= 0) {
        m_curBPView = m_arrBPView[current];
        SelectNameRow(current);
    }
    FillSteps();
    SetDlgItemText(IDC_BP_NONE, L"空选择");
    SetDlgItemText(IDC_BP_OK, L"确  定");
    return TRUE;
}

// Clears the mark from the other rows, so one row at most carries it; a row number outside the
// list clears them all.
void CHDMBPDefineDlg::MarkRow(CKVListCtrl& list, int row) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemText(i, 0, i == row ? kBpMark : L"");
}

// Changing the state raises LVN_ITEMCHANGED, so OnNameChanged may run inside this call and look
// the row's name up. The row's text and its definition must therefore be in place before the call.
void CHDMBPDefineDlg::SelectNameRow(int row) {
    m_listName.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listName.SetSelectionMark(row);
    MarkRow(m_listName, row);
}

// Rebuilds the step list from m_curBPView. Cell edits live only in the list until StoreCurrent
// runs, so those not yet stored are lost here. The first step gets the mark without being
// selected.
void CHDMBPDefineDlg::FillSteps() {
    m_listStep.DeleteAllItems();
    for (INT_PTR i = 0; i < m_curBPView.rows.GetSize(); ++i) {
        const BPData& step = m_curBPView.rows[i];
        const int row = m_listStep.InsertItem(static_cast<int>(i), L"");
        m_listStep.SetItemText(row, 1, BpNumberText(step.height));
        m_listStep.SetItemText(row, 2, BpNumberText(step.width));
        m_listStep.SetItemText(row, 3, step.label);
    }
    if (m_listStep.GetItemCount() > 0) MarkRow(m_listStep, 0);
}

// The name is the key that ties a row, an array entry and m_curBPView together, so a rename has to
// reach all three.
int CHDMBPDefineDlg::FindDefinition(const CString& name) const {
    for (INT_PTR i = 0; i < m_arrBPView.GetSize(); ++i)
        if (m_arrBPView[i].name.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

// Reads the step list back into m_curBPView and copies that over the definition of the same name.
// The ratio is worked out afresh: height 1.50 and width 2.00 give 0.75. The label is kept as typed
// and not derived from the ratio.
void CHDMBPDefineDlg::StoreCurrent() {
    m_curBPView.rows.RemoveAll();
    for (int i = 0; i < m_listStep.GetItemCount(); ++i) {
        BPData step;
        step.height = BpCellNumber(m_listStep.GetItemText(i, 1));
        step.width = BpCellNumber(m_listStep.GetItemText(i, 2));
        // A step without width keeps ratio 0: there is no grade to label.
        step.ratio = step.width != 0.0 ? step.height / step.width : 0.0;
        step.label = m_listStep.GetItemText(i, 3);
        m_curBPView.rows.Add(step);
    }
    const int found = FindDefinition(m_curBPView.name);
    // Without a definition of that name, as after a delete or when nothing was chosen, the steps
    // stay in m_curBPView and the array is unchanged.
    if (found >= 0) m_arrBPView[found] = m_curBPView;
}

// Open cell edits are ended first, so that their text is in the lists before StoreCurrent reads
// the steps and before the chosen name is taken.
void CHDMBPDefineDlg::OnBpOk() {
    m_listName.EndEdit();
    m_listStep.EndEdit();
    StoreCurrent();
    // After a delete m_curBPView still carries the deleted name; the lookup turns that into the
    // empty name instead of handing back one that is no longer in the list.
    m_strBPName = FindDefinition(m_curBPView.name) >= 0 ? m_curBPView.name : CString();
    EndDialog(IDOK);
}

// Ends with IDOK, so the empty name reaches the caller as a choice of no slope and not as a
// cancel.
void CHDMBPDefineDlg::OnBpNone() {
    m_strBPName.Empty();
    EndDialog(IDOK);
}

// The handlers change m_arrBPView as the user works, and nothing is rolled back here; the caller
// must ignore the members unless the result is IDOK.
void CHDMBPDefineDlg::OnBpExit() {
    EndDialog(IDCANCEL);
}

void CHDMBPDefineDlg::OnBpNew() {
    CString name;
    // Takes the lowest free number: with "新建1" and "新建3" in the list the new name is "新建2". The
    // name starts with a character that is no digit, in keeping with NameFault.
    for (int n = 1;; ++n) {
        name.Format(L"新建%d", n);
        bool taken = false;
        for (int i = 0; i < m_listName.GetItemCount() && !taken; ++i)
            taken = m_listName.GetItemText(i, 1).CompareNoCase(name) == 0;
        if (!taken) break;
    }
    // The definition shown so far is stored as its row loses the selection.
    m_listName.SetItemState(-1, 0, LVIS_SELECTED);
    CBPView definition;
    // Only the steps are copied from the first standard definition; the drawing parameters stay at
    // the defaults of CBPView.
    definition.name = name;
    // Without a standard definition the new one starts without steps.
    if (m_arrStandard.GetSize() > 0) definition.rows.Copy(m_arrStandard[0].rows);
    // The definition joins the array before its row is selected, because OnNameChanged searches
    // the array for the selected name.
    m_arrBPView.Add(definition);
    m_curBPView = definition;
    const int row = m_listName.InsertItem(m_listName.GetItemCount(), L"");
    m_listName.SetItemText(row, 1, name);
    SelectNameRow(row);
    FillSteps();
}

void CHDMBPDefineDlg::OnBpDelete() {
    m_curBPView.rows.RemoveAll();
    m_listStep.DeleteAllItems();
    // The definition leaves the array before its row leaves the list, so a deselection reported
    // while the row goes makes StoreCurrent find nothing to write to.
    const int found = FindDefinition(m_curBPView.name);
    if (found >= 0) m_arrBPView.RemoveAt(found);
    POSITION pos = m_listName.GetFirstSelectedItemPosition();
    if (pos) m_listName.DelItem(m_listName.GetNextSelectedItem(pos));
}

// Replaces the steps of the current definition and leaves its name and drawing parameters alone.
// The array entry follows at the next StoreCurrent.
void CHDMBPDefineDlg::OnStandardChosen() {
    CString chosen;
    const int sel = m_cbStandard.GetCurSel();
    if (sel < 0) return;
    m_cbStandard.GetLBText(sel, chosen);
    for (INT_PTR i = 0; i < m_arrStandard.GetSize(); ++i) {
        // Matched by text, so the order of the combo's entries need not be that of m_arrStandard.
        if (m_arrStandard[i].name == chosen) {
            m_curBPView.rows.Copy(m_arrStandard[i].rows);
            break;
        }
    }
    FillSteps();
}

// The new step exists only in the list until StoreCurrent reads it. Its starting values agree with
// each other: 1.00 over 1.00 is a grade of 1:1, hence the label "1".
void CHDMBPDefineDlg::OnAddStep() {
    const int row = m_listStep.InsertItem(m_listStep.GetItemCount(), L"");
    m_listStep.SetItemText(row, 1, L"1.00");
    m_listStep.SetItemText(row, 2, L"1.00");
    m_listStep.SetItemText(row, 3, L"1");
    MarkRow(m_listStep, row);
}

void CHDMBPDefineDlg::OnDeleteStep() {
    m_listStep.DelItem(-1);
}

void CHDMBPDefineDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // Only the step list has this menu; a right click elsewhere goes to the base class.
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_listStep.GetSafeHwnd()) {
        CAcUiDialog::OnContextMenu(wnd, point);
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_BP_ADD_STEP, L"添加");
    menu.AppendMenu(MF_STRING, ID_BP_DELETE_STEP, L"删除");
    if (m_listStep.GetFirstSelectedItemPosition() == nullptr) menu.EnableMenuItem(ID_BP_DELETE_STEP, MF_GRAYED);
    // The dialog is the menu's owner, so the chosen command arrives at OnAddStep or OnDeleteStep
    // through the message map.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CHDMBPDefineDlg::OnNameBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Column 0 holds the mark and is not edited.
    if (info->item.iSubItem < 1) return;
    m_listName.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem,
                               m_listName.GetItemText(info->item.iItem, info->item.iSubItem));
}

// Checks in order for an empty name, a leading digit and a duplicate, and returns the text to
// show. The row itself is left out of the duplicate test, so a name can be changed in case only,
// "a" to "A".
CString CHDMBPDefineDlg::NameFault(int row, const CString& name) const {
    if (name.IsEmpty()) return L"名称不能为空!";
    const wchar_t first[2] = {name[0], 0};
    if (KV::IsNum(name) || KV::IsNum(first))
        return L"名称命名规则:\n\n1.名称不能以数字开头.\n2.名称不能全为数字组成.";
    for (int i = 0; i < m_listName.GetItemCount(); ++i)
        if (i != row && m_listName.GetItemText(i, 1).CompareNoCase(name) == 0) return L"名称不能重复,请重命名!";
    return CString();
}

// Takes a new name into the array, m_curBPView and the row. A refused name is reported and changes
// none of them, so the cell keeps its old text.
void CHDMBPDefineDlg::OnNameEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means the edit was cancelled.
    if (row < 0 || row >= m_listName.GetItemCount() || column != 1 || info->item.pszText == nullptr) return;
    const CString name = info->item.pszText;
    const CString old = m_listName.GetItemText(row, 1);
    if (name == old) return;
    const CString fault = NameFault(row, name);
    if (!fault.IsEmpty()) {
        KV::ShowMessage(fault, L"!");
        return;
    }
    for (INT_PTR i = 0; i < m_arrBPView.GetSize(); ++i)
        if (m_arrBPView[i].name == old) m_arrBPView[i].name = name;
    // Without this StoreCurrent would look for the old name, find nothing and drop the steps
    // edited since.
    if (m_curBPView.name == old) m_curBPView.name = name;
    m_listName.SetItemText(row, 1, name);
}

void CHDMBPDefineDlg::OnStepBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (column < 1) return;
    CSuperEdit* edit = m_listStep.ShowInPlaceEdit(row, column, m_listStep.GetItemText(row, column));
    // Height and width get a numeric edit; the label column takes free text.
    if (edit && (column == 1 || column == 2)) edit->SetInputFloat(0, -1e30, 1e30, 0, 1, L"");
}

void CHDMBPDefineDlg::OnStepEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listStep.GetItemCount() || column < 1 || info->item.pszText == nullptr) return;
    double typed = 0;
    // Text that does not read as a number leaves the cell as it was, so StoreCurrent finds
    // readable heights and widths.
    if ((column == 1 || column == 2) && !ui::TypedNumber(&m_listStep, info->item.pszText, typed)) return;
    m_listStep.SetItemText(row, column, info->item.pszText);
}

// Moves the step list from one definition to the next. The row losing the selection has its steps
// stored while they are still in the list; the row gaining it then loads its own. The reverse
// order would write the new steps over the old ones.
void CHDMBPDefineDlg::OnNameChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (!(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    const bool wasSelected = (nm->uOldState & LVIS_SELECTED) != 0;
    const bool isSelected = (nm->uNewState & LVIS_SELECTED) != 0;
    if (wasSelected && !isSelected) {
        StoreCurrent();
    } else if (!wasSelected && isSelected && (nm->uNewState & LVIS_FOCUSED)) {
        const int found = FindDefinition(m_listName.GetItemText(nm->iItem, 1));
        if (found < 0) return;
        m_curBPView = m_arrBPView[found];
        FillSteps();
        MarkRow(m_listName, nm->iItem);
    }
}

// Only the mark moves here. With several steps selected it goes to the newly selected row that
// also has the focus, so a single row stays marked.
void CHDMBPDefineDlg::OnStepChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (!(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    if (!(nm->uOldState & LVIS_SELECTED) && (nm->uNewState & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED))
        MarkRow(m_listStep, nm->iItem);
}
