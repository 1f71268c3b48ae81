// The board choice tree (platedlg.h).
#include "planworks/sectiondesign/platedlg.h"

#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

constexpr int kAllChildrenTicked = 1;
constexpr int kSomeChildrenTicked = 2;
constexpr int kNoChildTicked = 3;

platform::DialogTemplate PlateTemplate() {
    using namespace platform::dialogstyle;
    return {.id = CPlateDlg::IDD,
            .caption = L"选择板块",
            .style = kModal,
            .rect = {0, 0, 200, 220},
            .fontName = L"MS Shell Dlg",
            .fontSize = 9,
            .controls = {
                {CPlateDlg::IDC_PLATE_TREE,
                 L"SysTreeView32",
                 L"",
                 kChild | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                     TVS_CHECKBOXES,
                 {7, 7, 186, 180}},
                {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {40, 196, 50, 14}},
                {IDCANCEL, L"Button", L"取消", kButton, {110, 196, 50, 14}},
            }};
}

const platform::ResourceRegistration kPlateResources({.dialogs = {PlateTemplate()}});

} // namespace

CPlateDlg::CPlateDlg(CPlateData* data, CWnd* parent) : CDialog(IDD, parent), m_pData(data) {}

void CPlateDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PLATE_TREE, m_tree);
}

BOOL CPlateDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which ties m_tree to the tree control. FillTree must come
    // after it, since until then m_tree has no window to insert into.
    CDialog::OnInitDialog();
    FillTree();
    return TRUE;
}

HTREEITEM CPlateDlg::AddSide(HTREEITEM root, const wchar_t* name, HDM::CBlkDataArray& boards) {
    const HTREEITEM side = m_tree.InsertItem(name, root);
    bool any = false;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        // Held by reference because the address of this array element becomes the item data below.
        // The board arrays must not be resized or replaced while the dialog is open, or
        // StoreChecks would write through stale pointers.
        HDM::CBlkData& board = boards[i];
        CString text;
        text.Format(L"%s(%s m)", board.GetStrBkType().GetString(),
                    KV::FloatToStr(board.m_dWidth, 1).GetString());
        const HTREEITEM item = m_tree.InsertItem(text, side);
        m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(&board));
        m_tree.SetCheck(item, board.m_bSpare ? TRUE : FALSE);
        any = any || board.m_bSpare;
    }
    // One ticked board is enough to tick the side heading; a side without boards starts clear.
    m_tree.SetCheck(side, any ? TRUE : FALSE);
    return side;
}

void CPlateDlg::FillTree() {
    // Without data the tree stays empty, and OK then stores nothing because StoreChecks starts
    // from a null root item.
    if (m_pData == nullptr) return;
    HTREEITEM first = nullptr;
    for (INT_PTR i = 0; i < m_pData->m_stakes.GetSize(); ++i) {
        CPlateStake& stake = m_pData->m_stakes[i];
        CString text;
        text.Format(L"临界桩号:%s", m_pData->m_chains.GetBCStake(stake.m_dStake, true).GetString());
        const HTREEITEM root = m_tree.InsertItem(text);
        const HTREEITEM left = AddSide(root, L"左侧道路", stake.m_leftBks);
        const HTREEITEM right = AddSide(root, L"右侧道路", stake.m_rightBks);
        m_tree.SetCheck(root, m_tree.GetCheck(left) || m_tree.GetCheck(right));
        m_tree.Expand(root, TVE_EXPAND);
        if (first == nullptr) first = root;
    }
    if (first != nullptr) m_tree.SelectItem(first);
}

void CPlateDlg::SetChildrenCheck(HTREEITEM item, BOOL check) {
    for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr;
         child = m_tree.GetNextSiblingItem(child)) {
        m_tree.SetCheck(child, check);
        SetChildrenCheck(child, check);
    }
}

// An item without children counts as kNoChildTicked, since neither flag gets set.
int CPlateDlg::GetChildrenCheckState(HTREEITEM item) const {
    bool anyTicked = false;
    bool anyClear = false;
    for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr;
         child = m_tree.GetNextSiblingItem(child))
        (m_tree.GetCheck(child) ? anyTicked : anyClear) = true;
    if (anyTicked && anyClear) return kSomeChildrenTicked;
    return anyTicked ? kAllChildrenTicked : kNoChildTicked;
}

// Works from the nearest parent up to the root, because a root's state is read from the side
// headings just set. If the last ticked board on the left is cleared, the left heading clears, but
// the root stays ticked while the right heading is.
void CPlateDlg::UpdateParentCheck(HTREEITEM item) {
    for (HTREEITEM parent = m_tree.GetParentItem(item); parent != nullptr;
         parent = m_tree.GetParentItem(parent))
        m_tree.SetCheck(parent, GetChildrenCheckState(parent) != kNoChildTicked);
}

void CPlateDlg::OnCheckChanged(HTREEITEM item) {
    if (item == nullptr) return;
    // The new state goes down to the children before the parents are worked out. A side or stake
    // heading therefore carries its boards with it, and the boards' ticks are what StoreChecks
    // later saves.
    if (m_tree.ItemHasChildren(item)) SetChildrenCheck(item, m_tree.GetCheck(item));
    UpdateParentCheck(item);
}

void CPlateDlg::StoreChecks(HTREEITEM item) {
    for (; item != nullptr; item = m_tree.GetNextSiblingItem(item)) {
        // Stake and side headings were inserted without item data, so they give null here and are
        // passed over; the recursion below still reaches the boards under them.
        if (auto* board = reinterpret_cast<HDM::CBlkData*>(m_tree.GetItemData(item)))
            board->m_bSpare = m_tree.GetCheck(item) != FALSE;
        StoreChecks(m_tree.GetChildItem(item));
    }
}

void CPlateDlg::OnOK() {
    // The ticks reach the boards here and nowhere earlier, so Cancel leaves m_bSpare as it was.
    // The items must be read before the base call ends the dialog.
    StoreChecks(m_tree.GetRootItem());
    CDialog::OnOK();
}
