/*
 * Shows road stakes in a child window with a list, an entry field and buttons to add, delete and
 * load them. m_stakes holds the values, m_order is the array copy that Clean() makes of it, and
 * m_userAdded remembers stakes entered through the field so that ShowData() can restore them after
 * Clear(). A row's item data carries the exact bits of its stake, while its text is the
 * broken-chain form from RowText(). Create() comes first, then InitStakeListWnd(), before any call
 * that touches the list. Stakes passed to Add(double) or Remove() change the rows at the next
 * ShowData().
 */
#include "roadcore/model/stakelistwnd.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/corecalls.h"

#include "roadstore/curprj.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

namespace {

constexpr double kHuge = 1e30;
constexpr double kBoundTol = 0.0001; // a bound this close to ±1e30 is no bound
constexpr UINT kKeyUp = WM_KEYUP;
constexpr UINT kSpace = 32;
constexpr UINT kEnter = 13;
constexpr int kStakeListButton = 20;   // the add and delete buttons' size
constexpr int kEntryGap = 50; // the entry field leaves this for the buttons
constexpr int kOpenLayoutGap = 46;
constexpr int kPlainLayoutGap = 26;

static_assert(sizeof(DWORD_PTR) == sizeof(double), "a row keeps its stake's bits as item data");

// A row without a stake yet (the row Add() makes): a quiet NaN's bits.
const DWORD_PTR kNoStake = std::bit_cast<DWORD_PTR>(std::numeric_limits<double>::quiet_NaN());

DWORD_PTR StakeData(double stake) {
    return std::bit_cast<DWORD_PTR>(stake);
}

// The bits are compared, not the doubles, because a NaN is unequal even to itself. On false, stake
// is left as it was.
bool RowStake(const CListCtrl& list, int row, double& stake) {
    const DWORD_PTR data = list.GetItemData(row);
    if (data == kNoStake) return false;
    stake = std::bit_cast<double>(data);
    return true;
}

// Removes the first element equal to the value.
void RemoveOne(std::list<double>& values, double value) {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) values.erase(it);
}

// The texts of a list's rows as CompareNoCase sees them, with every prefix
// of each when rows are looked for by their beginning: whether a row shows a
// text (or begins with it) in one look-up.
class ShownTexts {
public:
    // Takes a snapshot of the rows already in the list; rows inserted later must be passed to
    // Add() or Has() will miss them.
    ShownTexts(CListCtrl& list, bool prefixes) : m_prefixes(prefixes) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            Add(list.GetItemText(i, 0));
    }
    bool Has(const CString& text) const { return m_texts.count(Folded(text)) != 0; }
    void Add(const CString& text) {
        const std::wstring folded = Folded(text);
        if (!m_prefixes) {
            m_texts.insert(folded);
            return;
        }
        // The full text is included, since n runs up to the size: "K12" stores "", "k", "k1" and
        // "k12", so Has("K1") is true.
        for (std::size_t n = 0; n <= folded.size(); ++n)
            m_texts.insert(folded.substr(0, n));
    }

private:
    static std::wstring Folded(const CString& text) {
        CString lower = text;
        lower.MakeLower();
        return lower.GetString();
    }
    bool m_prefixes;
    std::unordered_set<std::wstring> m_texts;
};

} // namespace

// ---------------------------------------------------------------------------
// CSubEditNew

void CSubEditNew::Install(CSuperEdit* edit) {
    m_edit = edit;
    HookWindow(edit);
}

// The cast picks the HWND overload of HookWindow; a null handle takes the hook off.
void CSubEditNew::Remove() {
    HookWindow(static_cast<HWND>(nullptr));
    m_edit = nullptr;
}

// Releasing Space or Enter in the entry field acts like a click on the add button. The message
// still goes on to the base class, so the field handles the key as usual.
LRESULT CSubEditNew::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kKeyUp && (wParam == kSpace || wParam == kEnter) && m_edit != nullptr) {
        if (auto* owner = dynamic_cast<CStakeListWnd*>(m_edit->GetParent())) owner->OnBtnAddClick();
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CStakeListWnd

BEGIN_MESSAGE_MAP(CStakeListWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_BN_CLICKED(IDC_ADD, &CStakeListWnd::OnBtnAddClick)
ON_BN_CLICKED(IDC_DELETE, &CStakeListWnd::OnBtnDelClick)
ON_BN_CLICKED(IDC_OPEN, &CStakeListWnd::OnBtnOpenSLFile)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CStakeListWnd::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CStakeListWnd::OnEndLabelEdit)
END_MESSAGE_MAP()

CStakeListWnd::CStakeListWnd() = default;

// The hook comes off while the edit window still exists. The window is then destroyed here because
// the member controls are destructed right after this body, and their child windows should go
// before them.
CStakeListWnd::~CStakeListWnd() {
    m_keys.Remove();
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

// Makes only the bare window and returns 1 or 0; the controls come from InitStakeListWnd(), which
// needs this window's client size.
int CStakeListWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
    return CWnd::Create(kClassName, L"", style, rect, parent, id) ? 1 : 0;
}

BOOL CStakeListWnd::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_CREATE) return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

// Nothing is drawn, but constructing the CPaintDC validates the update region; without it Windows
// would keep sending WM_PAINT.
void CStakeListWnd::OnPaint() {
    CPaintDC dc(this);
}

// Creates the controls and returns 0 when the list cannot be made. With the open button, a client
// area of 200 by 300 gives a list down to 254, an entry field from x 0 to 150, the add button at
// 156 to 176, the delete button at 180 to 200, and the open button across the bottom from 280 to
// 300.
int CStakeListWnd::InitStakeListWnd(bool showOpenButton, bool editable) {
    CAcModuleResourceOverride resources; // the button bitmaps are the library's
    m_dShowOpen = showOpenButton ? 1.0 : 0.0;
    CRect r;
    GetClientRect(&r);
    const int w = r.Width(), h = r.Height();
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_EDITLABELS | LVS_SORTASCENDING |
                           LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_LIST,
                       CRect(0, 0, w, h - kOpenLayoutGap), this, IDC_LIST))
        return 0;
    // Dropping LVS_SINGLESEL allows several rows to be selected, which is why OnBtnDelClick()
    // loops.
    m_list.ModifyStyle(LVS_SINGLESEL | LVS_TYPEMASK, LVS_REPORT);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // With a sort style set, the control would choose row positions itself; InsertRows() relies on
    // rows landing at the index it passes.
    m_list.ModifyStyle(LVS_SORTASCENDING | LVS_SORTDESCENDING, 0);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"桩号", LVCFMT_LEFT, w - 20);
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                  CRect(0, h - 42, w - kEntryGap, h - 24), this, IDC_ENTRY);
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_BITMAP;
    if (showOpenButton) {
        m_btnAdd.Create(L"", buttonStyle, CRect(w - 44, h - 42, w - 24, h - 22), this, IDC_ADD);
        m_btnDel.Create(L"", buttonStyle, CRect(w - 20, h - 42, w, h - 22), this, IDC_DELETE);
        m_btnOpen.Create(L"打开桩号文件", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, h - 20, w, h), this,
                         IDC_OPEN);
        if (CWnd* parent = GetParent()) m_btnOpen.SetFont(parent->GetFont());
    } else {
        m_btnAdd.Create(L"", buttonStyle, CRect(w - 44, h - 20, w - 24, h), this, IDC_ADD);
        m_btnDel.Create(L"", buttonStyle, CRect(w - 20, h - 20, w, h), this, IDC_DELETE);
    }
    if (CWnd* parent = GetParent()) m_edit.SetFont(parent->GetFont());
    m_addBitmap.LoadBitmap(226);
    m_delBitmap.LoadBitmap(227);
    // The buttons are given only the handles, so the bitmaps are members that have to live as long
    // as the buttons show them.
    m_btnAdd.SetBitmap(static_cast<HBITMAP>(m_addBitmap.GetSafeHandle()));
    m_btnDel.SetBitmap(static_cast<HBITMAP>(m_delBitmap.GetSafeHandle()));
    if (m_tips.Create(this)) {
        m_tips.AddTool(&m_btnAdd, L"添加桩号");
        m_tips.AddTool(&m_btnDel, L"删除桩号");
    }
    // Has to follow the creation of m_edit, as the hook needs its window.
    m_keys.Install(&m_edit);
    m_bEditable = editable;
    return 1;
}

void CStakeListWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // WM_SIZE already arrives while the window is being created, before InitStakeListWnd() has
    // made any control.
    if (!::IsWindow(m_list.GetSafeHwnd())) return;
    const int w = cx, h = cy;
    if (m_dShowOpen != 0.0) {
        m_list.MoveWindow(0, 0, w, h - kOpenLayoutGap);
        // MoveWindow takes a width and a height, unlike the CRect corners used at creation: 18
        // here is the same height as h - 42 to h - 24 there.
        m_edit.MoveWindow(0, h - 42, w - kEntryGap, 18);
        m_btnAdd.MoveWindow(w - 44, h - 42, kStakeListButton, kStakeListButton);
        m_btnDel.MoveWindow(w - 20, h - 42, kStakeListButton, kStakeListButton);
        m_btnOpen.MoveWindow(0, h - 20, w, kStakeListButton);
    } else {
        m_list.MoveWindow(0, 0, w, h - kPlainLayoutGap);
        m_edit.MoveWindow(0, h - 20, w - kEntryGap, kStakeListButton);
        m_btnAdd.MoveWindow(w - 44, h - 20, kStakeListButton, kStakeListButton);
        m_btnDel.MoveWindow(w - 20, h - 20, kStakeListButton, kStakeListButton);
    }
}

// Hands the menu request to the parent and waits for it to finish. The point stays in screen
// coordinates, and is (-1, -1) when the menu was asked for from the keyboard.
void CStakeListWnd::OnContextMenu(CWnd*, CPoint point) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(kContextMenuMessage, static_cast<WPARAM>(point.x), static_cast<LPARAM>(point.y));
}

// A null code counts as an empty one. m_brokenChain uses the code both to write row texts and to
// read typed ones, so rows already shown keep their old text until they are rebuilt.
void CStakeListWnd::SetStakeCode(const wchar_t* stakeCode) {
    m_strStakeCode = stakeCode != nullptr ? stakeCode : L"";
    m_brokenChain.SetStakeCode(m_strStakeCode);
}

// Limits what is typed into the field or a row. Stakes already held, or coming through Add(double)
// or a file, are not tested against it.
void CStakeListWnd::SetStkRange(double minimum, double maximum) {
    m_dMin = minimum;
    m_dMax = maximum;
}

// Brings m_stakes into its final order and refreshes m_order, doing nothing while m_cleaned is
// set. Code that edits m_stakes therefore has to call Changed() afterwards.
void CStakeListWnd::Clean() {
    if (m_cleaned) return;
    if (m_bSort) m_stakes.sort();
    // unique() drops only neighbouring duplicates: sorted 5, 5, 7 becomes 5, 7, but an unsorted 5,
    // 7, 5 keeps both fives.
    m_stakes.unique();
    m_order.assign(m_stakes.begin(), m_stakes.end());
    m_cleaned = true;
}

void CStakeListWnd::Add(double stake) {
    m_stakes.push_back(stake);
    Changed();
}

// Appends an empty row and opens it for typing. No stake is stored yet; the kNoStake mark tells
// OnEndLabelEdit() that there is no old value to replace and OnBtnDelClick() that there is none to
// remove.
void CStakeListWnd::Add() {
    const int row = std::min(static_cast<int>(m_stakes.size()), m_list.GetItemCount());
    m_list.InsertItem(row, L"");
    m_list.SetItemData(row, kNoStake);
    m_list.EnsureVisible(row, FALSE);
    // Index -1 addresses all rows, so the earlier selection is cleared before the new row is
    // selected.
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    m_list.ShowInPlaceEdit(row, 0, L"0");
}

// Takes out every stake exactly equal to the value. It has to leave m_userAdded too, or the next
// ShowData() would put it back.
void CStakeListWnd::Remove(double stake) {
    m_stakes.remove(stake);
    m_userAdded.remove(stake);
    Changed();
}

// m_userAdded is kept on purpose of ShowData(), which merges it back in.
void CStakeListWnd::Clear() {
    m_stakes.clear();
    Changed();
    m_list.DeleteAllItems();
}

int CStakeListWnd::Count() {
    Clean();
    return static_cast<int>(m_stakes.size());
}

// The index refers to the cleaned order, not to list rows, which can be fewer when two stakes
// share a text. Outside the range the result is -1.
double CStakeListWnd::GetAt(int index) {
    Clean();
    if (index < 0 || index >= static_cast<int>(m_order.size())) return -1;
    return m_order[static_cast<std::size_t>(index)];
}

CString CStakeListWnd::RowText(double stake) const {
    CString rounded;
    DL::SetDblPrec(stake, rounded, -1);
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(rounded, false, false), -1, false);
}

// Adds a row for each stake whose text is not shown yet. With prefixSearch, a text that merely
// begins the text of an existing row is skipped as well.
void CStakeListWnd::InsertRows(const std::vector<double>& stakes, bool prefixSearch) {
    ShownTexts shown(m_list, prefixSearch);
    int k = 0;
    for (double v : stakes) {
        const CString text = RowText(v);
        if (!shown.Has(text)) {
            // k also counts skipped stakes, so it can run past the rows: if the first two of three
            // stakes share a text, the third has k = 2 with one row present, and min() places it
            // at row 1.
            const int row = m_list.InsertItem(std::min(k, m_list.GetItemCount()), text);
            m_list.SetItemData(row, StakeData(v));
            shown.Add(text);
        }
        ++k;
    }
}

// Rebuilds all rows from the stakes. The list is emptied first because InsertRows() skips texts
// that are already shown.
void CStakeListWnd::ShowData() {
    m_list.DeleteAllItems();
    // The user's stakes come back after the owner's Clear; one already there
    // is not added twice (unsorted lists would otherwise grow at every call).
    std::unordered_set<double> present(m_stakes.begin(), m_stakes.end());
    for (double v : m_userAdded)
        if (present.insert(v).second) {
            m_stakes.push_back(v);
            Changed();
        }
    Clean();
    InsertRows(m_order, false); // m_stakes as an array: read in memory order
}

// Shows the user's own stakes in place of the full list, then takes the range for later entries
// from m_stakes.
void CStakeListWnd::ShowUserAdd() {
    if (m_bSort) m_userAdded.sort();
    m_userAdded.unique();
    m_list.DeleteAllItems();
    InsertRows(std::vector<double>(m_userAdded.begin(), m_userAdded.end()), true);
    if (m_stakes.empty()) return;
    // A first stake of -1e30 leaves m_dMin unchanged, and a last one of 1e30 leaves m_dMax
    // unchanged.
    if (std::fabs(m_stakes.front() + kHuge) > kBoundTol) m_dMin = m_stakes.front();
    if (std::fabs(m_stakes.back() - kHuge) > kBoundTol) m_dMax = m_stakes.back();
}

// Reads a typed or shown broken-chain text back into a real stake; blank text gives false without
// asking m_brokenChain.
bool CStakeListWnd::StakeOf(const CString& text, double& stake) const {
    CString trimmed = text;
    trimmed.Trim();
    return !trimmed.IsEmpty() && m_brokenChain.GetRealStake(trimmed, stake, false);
}

// Both ends are widened by the precision p, so a stake typed from a rounded text still passes:
// with p = 0.001 and a minimum of 100, 99.9995 is accepted.
bool CStakeListWnd::InRange(double stake) const {
    const double p = DL::GetDoublePrec(-1);
    return stake - m_dMin >= -p && stake - m_dMax <= p;
}

// Exact comparison works because the row data holds the same bits that were stored. If no row
// carries the stake, the selection stays as it is.
void CStakeListWnd::SelectStake(double stake) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        double v = 0;
        if (!RowStake(m_list, i, v) || v != stake) continue;
        m_list.EnsureVisible(i, FALSE);
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetFocus();
        return;
    }
}

void CStakeListWnd::OnBtnAddClick() {
    CString text;
    m_edit.GetWindowText(text);
    double s = 0;
    if (!StakeOf(text, s) || !InRange(s)) return;
    const double p = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        double shown = 0;
        // Compares against what the rows show, read back as stakes, so a value that differs by
        // less than the displayed precision counts as present.
        if (StakeOf(m_list.GetItemText(i, 0), shown) && std::fabs(shown - s) < p) return; // listed already
    }
    m_stakes.push_back(s);
    Changed();
    // Storing it in both lists does not double it: ShowData() restores only those user stakes that
    // m_stakes lacks.
    m_userAdded.push_back(s);
    ShowData();
    SelectStake(s);
}

void CStakeListWnd::OnBtnDelClick() {
    // Each pass searches from the top again, since deleting a row shifts the indices of those
    // below it.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(-1, LVNI_SELECTED)) {
        double v = 0;
        if (RowStake(m_list, row, v)) {
            RemoveOne(m_stakes, v);
            Changed();
            m_userAdded.remove(v);
        }
        m_list.DeleteItem(row);
    }
}

// A result of 1 makes the list view cancel the edit, which is how a read-only list refuses typing.
void CStakeListWnd::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (!m_bEditable) {
        *result = 1;
        return;
    }
    if (info->item.iSubItem == 0)
        m_list.ShowInPlaceEdit(info->item.iItem, 0, m_list.GetItemText(info->item.iItem, 0));
    *result = 0;
}

// The result stays 0, which rejects the new text, unless it reads as a stake that is in range and
// not yet held.
void CStakeListWnd::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    *result = 0;
    const int row = info->item.iItem;
    if (!m_bEditable || row < 0 || row >= m_list.GetItemCount()) return;
    CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    text.Trim();
    if (text.CompareNoCase(m_list.GetItemText(row, 0)) == 0) return;
    double s = 0;
    if (!StakeOf(text, s) || !InRange(s)) return;
    if (std::find(m_stakes.begin(), m_stakes.end(), s) != m_stakes.end()) return;
    double v = 0;
    if (RowStake(m_list, row, v)) {
        RemoveOne(m_stakes, v);
        m_userAdded.remove(v);
    }
    m_stakes.push_back(s);
    if (m_bSort) m_stakes.sort();
    Changed();
    ShowData();
    *result = 1;
}

void CStakeListWnd::OnBtnOpenSLFile() {
    CFileDialog dialog(TRUE, L"sl", L"*.sl", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       L"桩号文件(*.sl)|*.sl|", this);
    CString folder;
    DL::GetCurPrjDir(folder);
    // lpstrInitialDir only points into folder, so the string has to outlive DoModal().
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    CStringArray lines;
    // The old stakes are cleared only once lines have been read, so a file that fails to read or
    // is empty leaves them in place.
    if (DL::CoreReadLines(dialog.GetPathName(), lines) && lines.GetSize() > 0) {
        Clear();
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            double s = 0;
            if (StakeOf(lines[i], s)) Add(s); // a line that is no stake of the road is skipped
        }
    }
    ShowData();
}
