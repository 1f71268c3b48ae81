// The columns page "数据内容" of the table style dialog: the column tree, the
// property grid of the selected item, the title, the column-number row and
// the data precision; and the header text dialog.
#include "scheduleui/styledlg/stylepages.h"
#include "ui/dialog.h"
#include "scheduleui/styledlg/tablestyledlg.h"

#include "schedules/styles/tableitem.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"

#include <cwchar>

namespace scheduleui {

namespace {

namespace style = platform::dialogstyle;

// Edits the style's column tree in place: the tree control mirrors the items, the grid describes
// the selected one, and accepted changes go straight into the style's data. A selection change
// rebuilds the grid; an edit in the grid passes through OnGridNotify to ApplyGridValue, then the
// preview, total width and node text are refreshed. Tree nodes hold plain pointers to the items,
// so nodes must be removed before their items are deleted. The title, column-number row and
// precision are separate and are stored by SaveToStyle. The small text dialog supplies a column's
// header name.
const platform::ResourceRegistration kDataPageResources({
    .dialogs = {{.id = CDataPage::IDD,
                 .caption = L"数据内容",
                 .style = WS_CHILD,
                 .rect = {0, 0, 289, 195},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"标题:", style::kChild, {5, 7, 25, 10}},
                              {CDataPage::IDC_TITLE, L"Edit", L"", style::kEdit, {32, 5, 120, 12}},
                              {CDataPage::IDC_COLUMN_INDEX, L"Button", L"显示表格列序号", style::kCheck,
                               {160, 6, 80, 10}},
                              {0xffff, L"Static", L"数据精度:", style::kChild, {5, 23, 40, 10}},
                              {CDataPage::IDC_PRECISION, L"ComboBox", L"", style::kDropList, {48, 21, 60, 100}},
                              {CDataPage::IDC_TREE, L"SysTreeView32", L"",
                               style::kChild | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                   TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                               {5, 38, 120, 135}},
                              {CDataPage::IDC_GRID, L"Static", L"", style::kChild | SS_BLACKFRAME, {130, 38, 154, 152}},
                              {CDataPage::IDC_ADD, L"Button", L"+", style::kButton, {5, 176, 16, 16}},
                              {CDataPage::IDC_DELETE, L"Button", L"x", style::kButton, {23, 176, 16, 16}},
                              {CDataPage::IDC_UP, L"Button", L"^", style::kButton, {41, 176, 16, 16}},
                              {CDataPage::IDC_DOWN, L"Button", L"v", style::kButton, {59, 176, 16, 16}},
                              {CDataPage::IDC_TOTAL_LABEL, L"Static", L"表格总宽:", style::kChild, {160, 23, 40, 10}},
                              {CDataPage::IDC_TOTAL_WIDTH, L"Edit", L"", style::kEdit | ES_READONLY,
                               {200, 21, 50, 12}},
                              {CDataPage::IDC_TOTAL_UNIT, L"Static", L"mm", style::kChild, {253, 23, 20, 10}}}},
                {.id = CInputNameDlg::IDD,
                 .caption = L"输入表格内容",
                 .style = style::kModal,
                 .rect = {0, 0, 200, 98},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CInputNameDlg::IDC_NAME, L"Edit", L"",
                               style::kEdit | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, {7, 7, 186, 64}},
                              {IDOK, L"Button", L"确定", style::kButton | BS_DEFPUSHBUTTON, {87, 77, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {143, 77, 50, 14}}}}},
});

// Widths below this are refused in ApplyGridValue; exactly 2 is accepted.
constexpr double kMinColumnWidth = 2.0;
// The sub-column types lie above every value LastDataType returns, so they cannot be picked from
// the data type list. ApplyGridValue gives type 101 to the two children it makes under a strip
// column.
constexpr int kSubColumnType = 101;
constexpr int kInterCurveSubColumnType = 102;
constexpr int kCurveStripType = 3;
constexpr int kVCurveStripType = 5;

// The last data type ("备注") of a kind's columns; -1 for a kind without
// column class.
int LastDataType(TableType kind) {
    // The number is the last index, not a count: 8 gives nine choices, 0 to 8, in BuildGrid. With
    // -1 the list of choices stays empty.
    switch (kind) {
    case kBCStakeTable: return 10;
    case kEwkTable: return 8;
    case kHCurveTable: return 26;
    case kInterCurveTable: return 11;
    case kLandStkTable: return 10;
    case kSlopeAreaTable: return 10;
    case kSlopeWorksTable: return 12;
    case kStkCoordTable: return 6;
    case kSubgradeEwkTable: return 35;
    case kSubgradeTable: return 34;
    case kVCurveTable: return 18;
    case kWidenTable: return 11;
    case kCtrlPntTable: return 8;
    default: return -1;
    }
}

// A strip column is a subgrade table column that carries a pair of sub-columns. Unlike other
// groups it keeps an editable width and its data category, and it takes no further children. The
// same type numbers in other tables have no such meaning.
bool IsStripColumn(TableType kind, const CTableItem& item) {
    return kind == kSubgradeTable && (item.m_type == kCurveStripType || item.m_type == kVCurveStripType);
}

CString WidthText(double width) {
    return TablePub::FormatString(width, 3, false);
}

// A grid item of the kind with its value text.
StyleGridItem CreateGridItem(UINT id, const wchar_t* caption, StyleGridItem::Kind kind,
                             const CString& value = CString()) {
    StyleGridItem item;
    item.id = id;
    item.caption = caption;
    item.kind = kind;
    item.value = value;
    return item;
}

// Accepts a null node, so the result of GetSelectedItem can be passed without a check. The item
// belongs to the style's data, not to the tree.
CTableItem* NodeItem(const CTreeCtrl& tree, HTREEITEM node) {
    return node != nullptr ? reinterpret_cast<CTableItem*>(tree.GetItemData(node)) : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CInputNameDlg, CAcUiDialog)

CInputNameDlg::CInputNameDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDataPageResources.Module()) {}

// The caller sets m_strName before DoModal and reads it after IDOK. The edit control accepts Enter
// as a line break, so a header name may span several lines.
void CInputNameDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
}

IMPLEMENT_DYNAMIC(CDataPage, CAcUiTabChildDialog)

BEGIN_MESSAGE_MAP(CDataPage, CAcUiTabChildDialog)
ON_BN_CLICKED(CDataPage::IDC_ADD, &CDataPage::OnAdd)
ON_BN_CLICKED(CDataPage::IDC_DELETE, &CDataPage::OnDelete)
ON_BN_CLICKED(CDataPage::IDC_UP, &CDataPage::OnUp)
ON_BN_CLICKED(CDataPage::IDC_DOWN, &CDataPage::OnDown)
ON_BN_CLICKED(CDataPage::IDC_COLUMN_INDEX, &CDataPage::OnTitleChanged)
ON_EN_KILLFOCUS(CDataPage::IDC_TITLE, &CDataPage::OnTitleChanged)
ON_NOTIFY(TVN_SELCHANGED, CDataPage::IDC_TREE, &CDataPage::OnSelChanged)
ON_MESSAGE(CDataPage::kBranchMessage, &CDataPage::OnBranch)
END_MESSAGE_MAP()

CDataPage::CDataPage() : CAcUiTabChildDialog(nullptr, kDataPageResources.Module()) {}

void CDataPage::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE, m_tree);
    DDX_Control(dx, IDC_PRECISION, m_cbPrecision);
    DDX_Text(dx, IDC_TITLE, m_strTitle);
    DDX_Check(dx, IDC_COLUMN_INDEX, m_bShowIndex);
}

// The base call comes first because its data exchange attaches the tree and the precision list to
// their controls.
BOOL CDataPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    // The entries run from no decimals to six, so a list index is also the number of decimals:
    // index 3 is "0.000". SaveToStyle relies on this when it stores the index.
    for (const wchar_t* decimals : {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000"})
        m_cbPrecision.AddString(decimals);
    if (m_pStyle == nullptr) return TRUE;
    m_strTitle = m_pStyle->Title();
    m_bShowIndex = m_pStyle->ShowColumIndex() ? TRUE : FALSE;
    m_cbPrecision.SetCurSel(m_pStyle->GetDataPrec());
    FillTree();
    // Selecting the node sends TVN_SELCHANGED, and OnSelChanged then builds the first grid.
    if (HTREEITEM first = m_tree.GetFirstVisibleItem()) m_tree.SelectItem(first);
    UpdateButtons();
    ShowTotalWidth();
    const TableType kind = m_pStyle->GetTableType();
    if (kind == kEwkTable) GetDlgItem(IDC_TITLE)->EnableWindow(FALSE);
    // The total width and its labels are hidden for these kinds.
    if (kind == kPavementTable || kind == kSuperelevationTable || kind == kWidenTable)
        for (const int id : {IDC_TOTAL_LABEL, IDC_TOTAL_WIDTH, IDC_TOTAL_UNIT})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    // Moves the title and the check box state, read from the style above, into the controls.
    UpdateData(FALSE);
    return TRUE;
}

// A style without columns is not accepted. The columns page and its tab are brought to the front
// before the message, so the user is already where a column can be added.
bool CDataPage::CheckColumns() {
    if (m_pStyle != nullptr && m_pStyle->GetData() != nullptr && m_pStyle->GetData()->ChildrenCount() > 0)
        return true;
    if (CAcUiTabMainDialog* main = GetMainDialog()) {
        main->SetActiveTab(CTableStyleDlg::kColumnsPage);
        if (auto* dialog = dynamic_cast<CTableStyleDlg*>(main))
            dialog->m_tabCtrl.SetCurSel(CTableStyleDlg::kColumnsPage);
    }
    MessageBox(L"表中没有数据", kStyleTipTitle, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Refuses to leave the page while the table has no column.
BOOL CDataPage::OnTabChanging() {
    return CheckColumns() ? TRUE : FALSE;
}

void CDataPage::SaveToStyle() {
    if (m_pStyle == nullptr) return;
    // The controls are read only when the page has a window.
    if (m_hWnd) UpdateData(TRUE);
    m_pStyle->SetTitle(m_strTitle.GetString());
    m_pStyle->SetShowColumIndex(m_bShowIndex ? 1 : 0);
    // GetCurSel gives -1 when nothing is chosen; the stored precision then stays as it is.
    const int decimals = m_hWnd ? m_cbPrecision.GetCurSel() : -1;
    if (decimals >= 0) m_pStyle->SetDataPrec(decimals);
}

void CDataPage::Redraw() {
    if (auto* dialog = dynamic_cast<CTableStyleDlg*>(GetMainDialog())) dialog->DrawPreview();
}

// Serves both the title losing the focus and a click on the column-number box; each time all three
// settings are stored before the redraw.
void CDataPage::OnTitleChanged() {
    SaveToStyle();
    Redraw();
}

// Reads the width from the data root, so it must follow any change to the columns or their widths.
void CDataPage::ShowTotalWidth() {
    if (m_pStyle != nullptr && m_pStyle->GetData() != nullptr)
        SetDlgItemText(IDC_TOTAL_WIDTH, WidthText(m_pStyle->GetData()->GetWidth()));
}

// ---------------------------------------------------------------------------
// The tree

HTREEITEM CDataPage::InsertBranch(CTableItem* item, HTREEITEM parent, HTREEITEM after) {
    // Inserts the item and, by recursion, everything below it. The returned node is the item's
    // own, which callers select or expand.
    HTREEITEM node = m_tree.InsertItem(item->Name().GetString(), parent, after);
    m_tree.SetItemData(node, reinterpret_cast<DWORD_PTR>(item));
    for (int i = 0; i < item->ChildrenCount(); ++i)
        InsertBranch(item->GetChild(i), node, TVI_LAST);
    return node;
}

// The data root has no node of its own; its children become the top level. FindNode therefore
// returns null for the root, which RefreshBranch uses to tell that the whole tree must be rebuilt.
void CDataPage::FillTree() {
    m_tree.DeleteAllItems();
    CTableItem* root = m_pStyle != nullptr ? m_pStyle->GetData() : nullptr;
    if (root == nullptr) return;
    for (int i = 0; i < root->ChildrenCount(); ++i)
        InsertBranch(root->GetChild(i), TVI_ROOT, TVI_LAST);
}

HTREEITEM CDataPage::FindNode(const CTableItem* item) const {
    // The first pass follows only nodes not hidden under a collapsed parent, and compares item
    // pointers, not names, since two columns may share a name.
    for (HTREEITEM node = m_tree.GetRootItem(); node != nullptr; node = m_tree.GetNextItem(node, TVGN_NEXTVISIBLE)) {
        if (NodeItem(m_tree, node) == item) return node;
    }
    // Collapsed branches: a walk of every node.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM node = m_tree.GetRootItem(); node != nullptr; node = m_tree.GetNextSiblingItem(node))
        pending.push_back(node);
    while (!pending.empty()) {
        HTREEITEM node = pending.back();
        pending.pop_back();
        if (NodeItem(m_tree, node) == item) return node;
        for (HTREEITEM child = m_tree.GetChildItem(node); child != nullptr; child = m_tree.GetNextSiblingItem(child))
            pending.push_back(child);
    }
    return nullptr;
}

CTableItem* CDataPage::SelectedItem() const {
    return NodeItem(m_tree, m_tree.GetSelectedItem());
}

void CDataPage::UpdateButtons() {
    HTREEITEM node = m_tree.GetSelectedItem();
    const CTableItem* item = NodeItem(m_tree, node);
    // Adding stays possible without a selection, because OnAdd then appends a top-level column.
    GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
    GetDlgItem(IDC_DELETE)->EnableWindow(item != nullptr);
    GetDlgItem(IDC_DOWN)->EnableWindow(node != nullptr && m_tree.GetNextSiblingItem(node) != nullptr);
    GetDlgItem(IDC_UP)->EnableWindow(node != nullptr && m_tree.GetPrevSiblingItem(node) != nullptr);
    // The two sub-columns of a strip come and go with their parent's data type, so they can be
    // neither moved nor deleted alone, nor given neighbours.
    if (item != nullptr && m_pStyle->GetTableType() == kSubgradeTable && item->m_type == kSubColumnType)
        for (const int id : {IDC_ADD, IDC_DELETE, IDC_UP, IDC_DOWN})
            GetDlgItem(id)->EnableWindow(FALSE);
}

// Follows every change of selection, including those made by code through SelectItem, so the
// callers of SelectItem need not build the grid themselves.
void CDataPage::OnSelChanged(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    BuildGrid(SelectedItem());
    UpdateButtons();
}

void CDataPage::OnAdd() {
    if (m_pStyle == nullptr || m_pStyle->GetData() == nullptr) return;
    CTableItem* selected = SelectedItem();
    // With nothing selected there is no place to ask about, so no menu is shown and the column
    // goes to the end of the top level.
    if (selected == nullptr) {
        CTableItem* item = CTableItem::CreateTableItem(m_pStyle->GetTableType());
        m_pStyle->GetData()->AddChild(item);
        m_tree.SelectItem(InsertBranch(item, TVI_ROOT, TVI_LAST));
    } else {
        const TableType kind = m_pStyle->GetTableType();
        // These columns cannot take children: the strips of a subgrade table, whose pair is fixed,
        // and types 4 to 11 of a slope works table.
        const bool noChild = (kind == kSubgradeTable && IsStripColumn(kind, *selected)) ||
                             (kind == kSlopeWorksTable && selected->m_type >= 4 && selected->m_type <= 11);
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kInsertAbove, L"上方插入一项");
        menu.AppendMenu(MF_STRING, kInsertBelow, L"下方插入一项");
        menu.AppendMenu(MF_STRING | (noChild ? MF_GRAYED : 0), kInsertChild, L"插入子项");
        CPoint at;
        GetCursorPos(&at);
        // The chosen command is returned instead of being sent as a message; closing the menu
        // without a choice gives 0, and the method leaves with nothing changed.
        const UINT command = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
        if (command != kInsertAbove && command != kInsertBelow && command != kInsertChild) return;
        if (command == kInsertChild && noChild) return;
        InsertColumn(command);
    }
    UpdateButtons();
    Redraw();
    ShowTotalWidth();
}

// Adds the new item to the data and to the tree at the same place, as the other methods take the
// order of sibling nodes for the order of the items.
void CDataPage::InsertColumn(UINT command) {
    HTREEITEM node = m_tree.GetSelectedItem();
    CTableItem* selected = NodeItem(m_tree, node);
    if (selected == nullptr) return;
    CTableItem* item = CTableItem::CreateTableItem(m_pStyle->GetTableType());
    HTREEITEM added = nullptr;
    if (command == kInsertChild) {
        selected->AddChild(item);
        added = InsertBranch(item, node, TVI_LAST);
        m_tree.Expand(node, TVE_EXPAND);
    } else {
        CTableItem* parent = selected->GetParent();
        // The new item has not been handed to a parent yet, so it is deleted here.
        if (parent == nullptr) {
            delete item;
            return;
        }
        // With the selected column at index 2, the new one is added at index 2 for above and at
        // index 3 for below.
        const int index = parent->GetChildIndex(selected->ID());
        HTREEITEM parentNode = m_tree.GetParentItem(node);
        if (parentNode == nullptr) parentNode = TVI_ROOT;
        if (command == kInsertAbove) {
            parent->AddChild(item, index);
            // A tree node can only be inserted after another one, so "above" means after the
            // previous sibling, or first when there is none.
            HTREEITEM previous = m_tree.GetPrevSiblingItem(node);
            added = InsertBranch(item, parentNode, previous != nullptr ? previous : TVI_FIRST);
        } else {
            parent->AddChild(item, index + 1);
            added = InsertBranch(item, parentNode, node);
        }
    }
    // Selecting the new node also fills the grid with its values.
    m_tree.SelectItem(added);
}

void CDataPage::OnDelete() {
    HTREEITEM node = m_tree.GetSelectedItem();
    CTableItem* item = NodeItem(m_tree, node);
    // An item without a parent cannot be taken out of the data, so its node is left too.
    if (item == nullptr || item->GetParent() == nullptr) return;
    CTableItem* parent = item->GetParent();
    // The node goes first: removing it can move the selection and rebuild the grid, and all the
    // items are still there at that moment.
    m_tree.DeleteItem(node);
    parent->DeleteChild(item);
    // After the last node has gone no item is left to describe, so the grid is emptied.
    if (m_tree.GetSelectedItem() == nullptr) BuildGrid(nullptr);
    UpdateButtons();
    Redraw();
    ShowTotalWidth();
}

// Rebuilds the nodes of one item after its children changed order. Node handles inside the branch
// are invalid afterwards, so callers must look their nodes up again by item.
void CDataPage::RefreshBranch(CTableItem* item) {
    HTREEITEM node = FindNode(item);
    // This is the case for a top-level move, whose parent is the data root without a node.
    if (node == nullptr) {
        CTableItem* keep = SelectedItem();
        FillTree();
        if (HTREEITEM again = FindNode(keep)) m_tree.SelectItem(again);
        return;
    }
    // The place and the selected item are noted before the deletion, which destroys the node and
    // may move the selection.
    HTREEITEM parentNode = m_tree.GetParentItem(node);
    HTREEITEM previous = m_tree.GetPrevSiblingItem(node);
    CTableItem* keep = SelectedItem();
    m_tree.DeleteItem(node);
    HTREEITEM again = InsertBranch(item, parentNode != nullptr ? parentNode : TVI_ROOT,
                                   previous != nullptr ? previous : TVI_FIRST);
    m_tree.Expand(again, TVE_EXPAND);
    if (HTREEITEM chosen = FindNode(keep)) m_tree.SelectItem(chosen);
}

void CDataPage::OnUp() {
    HTREEITEM node = m_tree.GetSelectedItem();
    CTableItem* item = NodeItem(m_tree, node);
    // A previous sibling node means the item's index is at least 1, so index - 1 below is valid.
    if (item == nullptr || item->GetParent() == nullptr || m_tree.GetPrevSiblingItem(node) == nullptr) return;
    CTableItem* parent = item->GetParent();
    const int index = parent->GetChildIndex(item->ID());
    // A column at index 2 changes places with the one at index 1.
    parent->Swap(index - 1, index);
    RefreshBranch(parent);
    // The old node handle died with the rebuilt branch, so the moved item is found by its pointer
    // and the selection stays on it.
    if (HTREEITEM again = FindNode(item)) m_tree.SelectItem(again);
    UpdateButtons();
    Redraw();
    ShowTotalWidth();
}

void CDataPage::OnDown() {
    HTREEITEM node = m_tree.GetSelectedItem();
    CTableItem* item = NodeItem(m_tree, node);
    // A next sibling node guarantees that index + 1 exists in the parent.
    if (item == nullptr || item->GetParent() == nullptr || m_tree.GetNextSiblingItem(node) == nullptr) return;
    CTableItem* parent = item->GetParent();
    const int index = parent->GetChildIndex(item->ID());
    parent->Swap(index, index + 1);
    RefreshBranch(parent);
    if (HTREEITEM again = FindNode(item)) m_tree.SelectItem(again);
    UpdateButtons();
    Redraw();
    ShowTotalWidth();
}

// Brings the nodes under one item into step with its children, sent by ApplyGridValue when a
// column becomes or stops being a strip. Flag 1 adds nodes for the present children; otherwise the
// child nodes are removed. Adding does not clear older nodes, so the removal must have come
// before.
LRESULT CDataPage::OnBranch(WPARAM wParam, LPARAM flag) {
    auto* item = reinterpret_cast<CTableItem*>(wParam);
    HTREEITEM node = FindNode(item);
    if (node == nullptr) return 0;
    if (flag == 1) {
        for (int i = 0; i < item->ChildrenCount(); ++i)
            InsertBranch(item->GetChild(i), node, TVI_LAST);
        m_tree.Expand(node, TVE_EXPAND);
    } else {
        while (HTREEITEM child = m_tree.GetChildItem(node))
            m_tree.DeleteItem(child);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The property grid

StyleGridItem* CDataPage::GridItem(UINT id) {
    // The pointer leads into m_grid and is invalid once BuildGrid has run.
    for (StyleGridCategory& category : m_grid)
        for (StyleGridItem& item : category.items)
            if (item.id == id) return &item;
    return nullptr;
}

const StyleGridItem* CDataPage::FindGridItem(UINT id) const {
    // The cast only shares the search; GridItem changes nothing.
    return const_cast<CDataPage*>(this)->GridItem(id);
}

// The rows offered depend on the table kind, the item's type and whether it has children, so the
// grid must be built again after a change of type. A null item just empties it.
void CDataPage::BuildGrid(CTableItem* item) {
    m_grid.clear();
    if (item == nullptr || m_pStyle == nullptr) return;
    const TableType kind = m_pStyle->GetTableType();
    const int type = item->m_type;
    const bool group = item->ChildrenCount() > 0;

    StyleGridCategory header;
    header.caption = L"表头信息";
    StyleGridItem name = CreateGridItem(kHeaderName, L"表头名称", StyleGridItem::kText, item->Name());
    name.button = true;
    // The same slope works columns that take no children also keep their names.
    name.readOnly = kind == kSlopeWorksTable && type >= 4 && type <= 11;
    header.items.push_back(name);
    StyleGridItem colour = CreateGridItem(kHeaderColour, L"文字颜色", StyleGridItem::kColour);
    colour.button = true;
    colour.colour = item->m_titleColor;
    header.items.push_back(colour);
    StyleGridItem width = CreateGridItem(kWidth, L"列宽(mm)", StyleGridItem::kText, WidthText(item->GetWidth()));
    // An ordinary group's width cannot be typed. A strip's can, and ApplyGridValue divides it
    // among its sub-columns.
    width.readOnly = group && !IsStripColumn(kind, *item);
    if (kind == kSubgradeTable && type == kSubColumnType) width.readOnly = true;
    header.items.push_back(width);
    m_grid.push_back(header);

    // As a rule only columns without children carry data. The two exceptions below let type 7 of
    // the intersection curve table and the strips show the data category although they have
    // children, and keep it from sub-columns.
    bool dataCategory = !group;
    if (kind == kInterCurveTable)
        dataCategory = type != kSubColumnType && type != kInterCurveSubColumnType && (!group || type == 7);
    if (kind == kSubgradeTable) dataCategory = type != kSubColumnType && (!group || IsStripColumn(kind, *item));
    if (!dataCategory) return;
    const int last = LastDataType(kind);
    StyleGridCategory data;
    data.caption = L"数据信息";
    StyleGridItem dataType = CreateGridItem(kDataType, L"数据内容", StyleGridItem::kList);
    for (int i = 0; i <= last; ++i)
        dataType.choices.push_back(item->GetStringByDataType(i, false));
    // A type outside the list, which the next line checks for, leaves the shown value empty
    // instead of reading past the choices.
    dataType.choice = type;
    if (type >= 0 && type < static_cast<int>(dataType.choices.size())) dataType.value = dataType.choices[type];
    data.items.push_back(dataType);
    StyleGridItem merge = CreateGridItem(kMergeColumn, L"合并列", StyleGridItem::kList);
    merge.choices = {L"否", L"是"};
    merge.choice = item->m_mergeCol != 0 ? 1 : 0;
    merge.value = merge.choices[merge.choice];
    StyleGridItem dataColour = CreateGridItem(kDataColour, L"文字颜色", StyleGridItem::kColour);
    dataColour.button = true;
    dataColour.colour = item->m_dataColor;
    StyleGridItem align = CreateGridItem(kAlignment, L"对齐方式", StyleGridItem::kList);
    align.choices = {L"中", L"左", L"右"};
    // A stored alignment outside 0 to 2 is shown as centred; the item itself is not changed.
    align.choice = item->m_dataAlign >= 0 && item->m_dataAlign <= 2 ? item->m_dataAlign : 0;
    align.value = align.choices[align.choice];
    // Merging is offered for the first and the last data type only. Type 0 gets neither colour nor
    // alignment, so its data category holds just the type and the merge choice.
    if (type == 0 || type == last) data.items.push_back(merge);
    if (type != 0) {
        const bool noColours = kind == kSubgradeEwkTable && type == 28;
        if (!noColours) data.items.push_back(dataColour);
        if (!noColours && !IsStripColumn(kind, *item)) data.items.push_back(align);
    }
    m_grid.push_back(data);
}

bool CDataPage::EditGridItem(UINT id, const CString& text) {
    StyleGridItem* entry = GridItem(id);
    // Items with a button are refused here, so the header name cannot be typed directly and goes
    // through PressGridButton. As BuildGrid sets the rows up, the width is the one text item that
    // passes.
    if (entry == nullptr || entry->readOnly || entry->button || entry->kind != StyleGridItem::kText) return false;
    entry->value = text;
    OnGridNotify(kGridValueChanged, id);
    return true;
}

bool CDataPage::ChooseGridItem(UINT id, int index) {
    StyleGridItem* entry = GridItem(id);
    // Checks the index against the choices, so the value text taken below always exists.
    if (entry == nullptr || entry->readOnly || entry->kind != StyleGridItem::kList || index < 0 ||
        index >= static_cast<int>(entry->choices.size()))
        return false;
    entry->choice = index;
    entry->value = entry->choices[static_cast<std::size_t>(index)];
    OnGridNotify(kGridValueChanged, id);
    return true;
}

bool CDataPage::PressGridButton(UINT id) {
    const StyleGridItem* entry = GridItem(id);
    if (entry == nullptr || !entry->button || entry->readOnly) return false;
    OnGridNotify(kGridButton, id);
    return true;
}

void CDataPage::OnGridNotify(int code, UINT id) {
    CTableItem* item = SelectedItem();
    StyleGridItem* entry = GridItem(id);
    if (item == nullptr || entry == nullptr) return;
    if (code == kGridButton) {
        // The button only obtains the new value and puts it into the grid entry; the call with
        // kGridValueChanged then takes the same path as a typed value. Cancelling leaves both
        // entry and item unchanged.
        if (id == kHeaderName) {
            CInputNameDlg input(this);
            input.m_strName = item->m_name;
            if (input.DoModal() != IDOK) return;
            entry->value = input.m_strName;
            OnGridNotify(kGridValueChanged, id);
        } else if (entry->kind == StyleGridItem::kColour) {
            int index = entry->colour.colorIndex();
            // False means the colour dialog was cancelled; the entry keeps its colour.
            if (!acedSetColorDialog(index, true, 7)) return;
            entry->colour.setColorIndex(static_cast<Adesk::UInt16>(index));
            OnGridNotify(kGridValueChanged, id);
        }
        return;
    }
    if (code != kGridValueChanged) return;
    // A copy is needed: a change of data type rebuilds the grid inside ApplyGridValue, and entry
    // would then point to a destroyed element.
    const StyleGridItem changed = *entry;
    ApplyGridValue(changed, *item);
    Redraw();
    if (id == kWidth) ShowTotalWidth();
    // The name may have changed through the header text or along with the data type, so the node
    // text is set after every change.
    if (HTREEITEM node = m_tree.GetSelectedItem()) m_tree.SetItemText(node, item->Name().GetString());
}

void CDataPage::ApplyGridValue(const StyleGridItem& entry, CTableItem& item) {
    const TableType kind = m_pStyle->GetTableType();
    switch (entry.id) {
    case kHeaderName:
        item.m_name = entry.value;
        break;
    case kHeaderColour:
        item.m_titleColor = entry.colour;
        break;
    case kWidth: {
        const wchar_t* message = nullptr;
        double width = 0.0;
        // Text that is no number and numbers below the minimum, such as 1.5, are refused with a
        // message. The grid entry already holds the typed text, so it is put back to the item's
        // width.
        if (!ui::ReadTypedNumber(entry.value, width))
            message = L"列宽不是数字, 设置无效";
        else if (width < kMinColumnWidth)
            message = L"最小列宽为2, 设置无效";
        if (message != nullptr) {
            MessageBox(message, kStyleTipTitle, MB_OK | MB_ICONINFORMATION);
            if (StyleGridItem* shown = GridItem(kWidth)) shown->value = WidthText(item.GetWidth());
            return;
        }
        item.m_width = width;
        // The sub-columns share the new width evenly: 30 on a strip with two children gives each
        // 15.
        if (IsStripColumn(kind, item) && item.ChildrenCount() > 0)
            for (int i = 0; i < item.ChildrenCount(); ++i)
                item.GetChild(i)->m_width = width / item.ChildrenCount();
        break;
    }
    case kDataType: {
        // Tests the old type, so it must come before m_type is set. The message is sent, not
        // posted: the child nodes are gone when it returns, and only then are the items they point
        // to deleted.
        if (IsStripColumn(kind, item) && item.ChildrenCount() > 0) {
            SendMessage(kBranchMessage, reinterpret_cast<WPARAM>(&item), 0);
            item.DeleteAllChild();
        }
        item.m_type = entry.choice;
        // Picking a type replaces the header name with that type's text; type 0 keeps the present
        // name.
        if (item.m_type != 0) item.m_name = item.GetStringByDataType(item.m_type, true);
        item.AdjustMergeCol();
        if (IsStripColumn(kind, item)) {
            const bool curve = item.m_type == kCurveStripType;
            // Type 3 gets the children "左" and "右", type 5 gets "凸" and "凹", in this order.
            for (const wchar_t* side : {curve ? L"左" : L"凸", curve ? L"右" : L"凹"}) {
                CTableItem* child = CTableItem::CreateTableItem(kind);
                child->m_type = kSubColumnType;
                child->m_name = side;
                item.AddChild(child);
            }
            // Sent once, after both children are in place, because the handler inserts a node for
            // each child it finds.
            SendMessage(kBranchMessage, reinterpret_cast<WPARAM>(&item), 1);
        }
        // The new type may offer other rows. This ends the life of the old grid entries, but the
        // entry used here is the caller's copy.
        BuildGrid(&item);
        break;
    }
    case kDataColour:
        item.m_dataColor = entry.colour;
        break;
    case kAlignment:
        item.m_dataAlign = entry.choice;
        break;
    case kMergeColumn:
        item.m_mergeCol = entry.choice;
        break;
    default:
        break;
    }
}

} // namespace scheduleui
