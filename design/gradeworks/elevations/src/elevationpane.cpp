// The profile elevation editor pane.
#include "gradeworks/elevations/elevationpane.h"

#include "gradeworks/elevations/projectfile.h"
#include "gradeworks/elevations/zdxfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/input.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kPaneBarId = 0xE806;
constexpr const wchar_t* kPaneCaption = L"纵断标高编辑工具";
constexpr int kMargin = 5;
constexpr int kToolBarTop = 2;
constexpr int kListBelowBar = 8;
// OnCreate counts eight pixels a character, which makes the title slot 96 wide.
constexpr int kTitleChars = 12;
constexpr int kCheckBoxWidth = 64;
constexpr int kButtonWidth = 32;
constexpr const wchar_t* kDesignSaveName = L"纵断标高编辑工具-设计标高";
constexpr const wchar_t* kGroundSaveName = L"纵断标高编辑工具-自然标高";

// The menu entries carry the same command ids as the toolbar buttons, so one ON_COMMAND entry
// serves both. The outer "编辑" entry is there to hold them: OnContextMenu takes it as submenu 0 and
// pops up its children.
const platform::ResourceRegistration kElevationPaneResources({
    .strings = {{CBgsBgzInputDockPane::ID_UPDATE_SETTINGS, L"设置"}},
    .menus = {{CBgsBgzInputDockPane::IDR_MENU,
               {{L"编辑",
                 0,
                 MF_POPUP,
                 {{L"增加一行", CBgsBgzInputDockPane::ID_ADD_ROW},
                  {L"删除一行", CBgsBgzInputDockPane::ID_DELETE_ROW},
                  {L"打开文件", CBgsBgzInputDockPane::ID_OPEN_FILE},
                  {L"保存文件", CBgsBgzInputDockPane::ID_SAVE_FILE}}}}}},
});

// A value as the pane writes it: "%.3f", trailing zeros and point removed.
CString ValueText(double value) {
    CString text;
    // 12.500 shows as 12.5 and 12.000 as 12. The cell text is what a save reads back, so a loaded
    // value reaches the file with three decimals at most.
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

// A value of a row CheckRows has read.
double NumberOf(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

CString ProjectFolder() {
    // Empty until the application info exists; the file dialogs then get an empty initial folder.
    return g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

bool PaneEndsWith(const CString& path, const wchar_t* ending) {
    // The length test comes first, so a path shorter than the ending is no match. Case is ignored:
    // "A.BGS" ends in ".bgs".
    const int n = static_cast<int>(wcslen(ending));
    return path.GetLength() >= n && path.Right(n).CompareNoCase(ending) == 0;
}

// Each point's stake, read as the written value it stands for on the
// chains, becomes the first continuous stake carrying it; a point whose
// value no chain carries is dropped.
template <class Points> void ToContinuous(Points& points, const CBrokenChain& chain) {
    // Design and ground points both fit, since the stake is the one member touched. The result is
    // built apart and copied back at the end, so the loop runs over the unchanged array.
    Points kept;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        CArray<double, double> stakes;
        chain.GetRealStake(points[i].stake, stakes);
        if (stakes.IsEmpty()) continue;
        // The whole point is copied, so its elevations or radius stay with it while the stake is
        // replaced.
        auto point = points[i];
        point.stake = stakes[0];
        kept.Add(point);
    }
    points.Copy(kept);
}

} // namespace

BEGIN_MESSAGE_MAP(CBgsBgzInputDockPane, CAcUiDockControlBar)
ON_WM_CREATE()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_COMMAND(CBgsBgzInputDockPane::ID_ADD_ROW, &CBgsBgzInputDockPane::OnAddRow)
ON_COMMAND(CBgsBgzInputDockPane::ID_DELETE_ROW, &CBgsBgzInputDockPane::OnDeleteRow)
ON_COMMAND(CBgsBgzInputDockPane::ID_OPEN_FILE, &CBgsBgzInputDockPane::OnOpenFile)
ON_COMMAND(CBgsBgzInputDockPane::ID_SAVE_FILE, &CBgsBgzInputDockPane::OnSaveFile)
ON_COMMAND(CBgsBgzInputDockPane::ID_TOGGLE_UPDATE, &CBgsBgzInputDockPane::OnToggleUpdate)
ON_COMMAND(CBgsBgzInputDockPane::ID_UPDATE_SETTINGS, &CBgsBgzInputDockPane::OnUpdateSettings)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBgsBgzInputDockPane::IDC_LIST, &CBgsBgzInputDockPane::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CBgsBgzInputDockPane::IDC_LIST, &CBgsBgzInputDockPane::OnEndEdit)
END_MESSAGE_MAP()

CBgsBgzInputDockPane::CBgsBgzInputDockPane() = default;
CBgsBgzInputDockPane::~CBgsBgzInputDockPane() = default;

BOOL CBgsBgzInputDockPane::CreatePane(CWnd* parent) {
    // A second call leaves the existing window and its table alone, so callers need not know
    // whether the pane has been made.
    if (GetSafeHwnd()) return TRUE;
    if (!CAcUiDockControlBar::Create(parent, kPaneCaption, kPaneBarId, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     RECT{0, 0, 350, 200}))
        return FALSE;
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    SetDockedSide(CBRS_ALIGN_LEFT);
    return TRUE;
}

int CBgsBgzInputDockPane::OnCreate(LPCREATESTRUCT create) {
    if (CAcUiDockControlBar::OnCreate(create) == -1) return -1;
    // The order fixes the slot numbers used below: the title is 0, the check box 5 and the
    // settings button 6. Adding or moving an id means changing those numbers and the count given
    // to SetButtons.
    const UINT buttons[] = {ID_TITLE, ID_ADD_ROW, ID_DELETE_ROW, ID_OPEN_FILE, ID_SAVE_FILE, ID_TOGGLE_UPDATE,
                            ID_UPDATE_SETTINGS};
    if (m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS)) {
        m_toolBar.SetToolBarStyle(TBSTYLE_FLAT);
        m_toolBar.SetButtons(buttons, 7);
        // As owner, the pane receives the button commands and its message map can answer them.
        m_toolBar.SetOwner(this);
    }
    // The 10 by 10 rectangle is a placeholder; SizeChanged gives the list its real place.
    // LVS_SINGLESEL matters to OnAddRow, which takes the first selected row as the one to insert
    // after.
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                      LVS_SHOWSELALWAYS | LVS_ALIGNLEFT,
                  CRect(0, 0, 10, 10), this, IDC_LIST);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetKVListCtrlStyle(5);
    m_list.EnableSort(false);

    // The title label in button 0's place, the check box and the button in
    // the slots of buttons 5 and 6.
    m_titleFont.CreateFont(16, 0, 0, 0, FW_SEMIBOLD, FALSE, TRUE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
    const int titleWidth = kTitleChars * 8;
    m_toolBar.SetButtonInfo(0, ID_TITLE, TBBS_SEPARATOR, titleWidth);
    m_title.Create(L"设计标高", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, titleWidth, 20), &m_toolBar,
                   ID_TITLE);
    // SetFont passes on just the font's handle, so the font is a member and lives on after this
    // function; a local one would be destroyed while the label still draws with it.
    m_title.SetFont(&m_titleFont);
    // FromHandle gives a temporary wrapper round a stock font: it is used at once, not stored, and
    // the font must not be deleted.
    CFont* guiFont = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_toolBar.SetButtonInfo(5, ID_TOGGLE_UPDATE, TBBS_SEPARATOR, kCheckBoxWidth);
    m_updateCheck.Create(L"关联更新", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, kCheckBoxWidth, 20),
                         &m_toolBar, ID_TOGGLE_UPDATE);
    m_updateCheck.SetFont(guiFont);
    m_updateCheck.SetCheck(m_updateOn ? BST_CHECKED : BST_UNCHECKED);
    m_toolBar.SetButtonInfo(6, ID_UPDATE_SETTINGS, TBBS_SEPARATOR, kButtonWidth);
    m_settingsButton.Create(L"设置", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, kButtonWidth, 20),
                            &m_toolBar, ID_UPDATE_SETTINGS);
    m_settingsButton.SetFont(guiFont);
    // The settings button is enabled while the linked update is on; OnToggleUpdate keeps the same
    // rule.
    m_settingsButton.EnableWindow(m_updateOn);
    SetPaneTitle(kPaneCaption);
    m_modified = false;
    return 0;
}

// Lays the toolbar along the top and gives the list the rest, inside a margin of 5.
void CBgsBgzInputDockPane::SizeChanged(CRect* rect, BOOL, int) {
    // A size change can come before OnCreate has made the list.
    if (!rect || !m_list.GetSafeHwnd()) return;
    const CRect r = *rect;
    CRect bar;
    m_toolBar.GetClientRect(&bar);
    // SWP_NOSIZE makes the two zero sizes meaningless: the bar is moved and keeps its extent.
    m_toolBar.SetWindowPos(nullptr, r.left + kMargin, r.top + kToolBarTop, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The list starts below the bar's own height plus 8: a bar 26 high puts its top 34 under the
    // pane's.
    m_list.MoveWindow(CRect(r.left + kMargin, r.top + bar.Height() + kListBelowBar, r.right - kMargin,
                            r.bottom - kMargin));
    // The stake column takes one fifth and the value columns two fifths each. A pane 310 wide
    // leaves 300 inside the margins, so the columns are 60, 120 and 120.
    const int unit = (r.right - r.left - 2 * kMargin) / 5;
    // There are no columns until the first load has run BuildColumns, and a resize before that
    // must leave them alone.
    if (m_list.GetHeaderCtrl() && m_list.GetHeaderCtrl()->GetItemCount() == 3) {
        m_list.SetColumnWidth(0, unit);
        m_list.SetColumnWidth(1, 2 * unit);
        m_list.SetColumnWidth(2, 2 * unit);
    }
}

// Sets the label and the window caption together, whereas BeginLoad changes the label alone and
// leaves the caption as it was.
void CBgsBgzInputDockPane::SetPaneTitle(const wchar_t* text) {
    if (m_title.GetSafeHwnd()) m_title.SetWindowText(text);
    SetWindowText(text);
}

CString CBgsBgzInputDockPane::TitleText() const {
    CString text;
    if (m_title.GetSafeHwnd()) m_title.GetWindowText(text);
    return text;
}

// Starts an empty table for the current kind. The headings depend on m_design, so BeginLoad sets
// that first.
void CBgsBgzInputDockPane::BuildColumns() {
    m_list.DeleteAllItems();
    // Deleted from the last column down, so that the indices still to be visited stay valid.
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        for (int i = header->GetItemCount() - 1; i >= 0; --i)
            m_list.DeleteColumn(i);
    CRect client;
    m_list.GetClientRect(&client);
    const int unit = client.Width() / 5;
    m_list.InsertColumn(0, L"桩号", LVCFMT_LEFT, unit);
    m_list.InsertColumn(1, m_design ? L"标高" : L"第一标高", LVCFMT_LEFT, 2 * unit);
    m_list.InsertColumn(2, m_design ? L"竖曲线半径" : L"第二标高", LVCFMT_LEFT, 2 * unit);
}

// The counterpart of m_chain.GetRealStake(text, false), which the sort, the checks and the save
// use to turn a cell back into a continuous stake. The cells hold written stakes, while the stored
// points hold continuous ones.
CString CBgsBgzInputDockPane::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

// The common start of both loads. The order matters: m_design before BuildColumns, which reads it,
// and the chain before any row is filled, since StakeText writes through it. m_modified is left as
// it is.
void CBgsBgzInputDockPane::BeginLoad(bool design, const CString& stakeCode, bool stakeList) {
    m_design = design;
    BuildColumns();
    if (m_title.GetSafeHwnd()) m_title.SetWindowText(design ? L"设计标高编辑" : L"自然标高编辑");
    m_stakeList = stakeList;
    m_stakeCode = stakeCode;
    m_chain.SetStakeCode(stakeCode);
    // Fetched for the kind and road now on show. SaveFile fetches it again when an unbound table
    // gains a road and after it has run an update.
    m_update.GetDynUpdateContent(design ? CDynUpdate::eZongDuanSheJi : CDynUpdate::eZongDuanZiRan, stakeCode);
}

void CBgsBgzInputDockPane::LoadDesignData(const ZDM::CZdmSjgFile& data, const CString& stakeCode, bool stakeList) {
    BeginLoad(true, stakeCode, stakeList);
    const ZDM::CBgsDataArray& points = data.gradePoints;
    if (points.IsEmpty()) return;
    // The range CheckRows holds the stakes against. It is taken from the first and last point
    // without looking for extremes, so it relies on the points coming in rising stake order.
    m_firstStake = points[0].stake;
    m_lastStake = points[points.GetSize() - 1].stake;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), StakeText(points[i].stake));
        // A stake list fills the stake column alone and leaves the values for the user to type.
        if (stakeList) continue;
        m_list.SetItemText(row, kValueColumn, ValueText(points[i].elevation));
        m_list.SetItemText(row, kSecondColumn, ValueText(points[i].radius));
    }
}

void CBgsBgzInputDockPane::LoadGroundData(const ZDM::CZdmZrgFile& data, const CString& stakeCode, bool stakeList) {
    BeginLoad(false, stakeCode, stakeList);
    const ZDM::CBgzDataArray& points = data.groundPoints;
    if (points.IsEmpty()) return;
    m_firstStake = points[0].stake;
    m_lastStake = points[points.GetSize() - 1].stake;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), StakeText(points[i].stake));
        if (stakeList) continue;
        m_list.SetItemText(row, kValueColumn, ValueText(points[i].elevation));
        // A point without a second elevation leaves its cell empty, not 0. GroundRows reads an
        // empty cell back the same way, so the difference survives a load and a save.
        if (points[i].hasElevation2 == 1) m_list.SetItemText(row, kSecondColumn, ValueText(points[i].elevation2));
    }
}

// Also how the save's checks show the user the row they stopped at.
void CBgsBgzInputDockPane::SelectRow(int row) {
    m_list.SetFocus();
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
}

void CBgsBgzInputDockPane::OnAddRow() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    const int selected = pos ? m_list.GetNextSelectedItem(pos) : -1;
    // The new row goes under the selected one, or at the end when none is selected: with row index
    // 2 selected it becomes index 3.
    const int row = m_list.InsertItem(selected >= 0 ? selected + 1 : m_list.GetItemCount(), L"");
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SelectRow(row);
    // The stake cell opens for typing at once. This bypasses OnBeginEdit, which is no loss: the
    // number limits set there are for the two value columns.
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, kStakeColumn, L"")) edit->SetSel(0, -1);
    m_modified = true;
}

void CBgsBgzInputDockPane::OnDeleteRow() {
    // An open cell editor belongs to a row index, and deleting shifts the rows below it. It is
    // ended first so that its text goes to the row it was typed in.
    m_list.EndEdit();
    m_list.DelItem(-1);
    m_modified = true;
}

void CBgsBgzInputDockPane::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (!edit) return;
    edit->SetSel(0, -1);
    // The value columns are limited to numbers, negative ones included. The stake column is not,
    // since a stake may carry chain letters and a plus sign.
    if (column == kValueColumn || column == kSecondColumn) edit->SetInputFloat(0, -1e30, 1e30, 1, 0, L"");
}

void CBgsBgzInputDockPane::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // pszText is null when the edit was cancelled, so the cell keeps its old text.
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column > 2 || info->item.pszText == nullptr)
        return;
    const CString text = info->item.pszText;
    // An empty or unchanged text changes neither the cell nor m_modified, so merely opening and
    // closing an editor does not lead to a save question.
    if (text.IsEmpty() || text.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    if (column != kStakeColumn) {
        m_list.SetItemText(row, column, text);
        m_modified = true;
        return;
    }
    // A stake the chains do not carry is dropped and the old one stays. One they do carry goes to
    // its continuous value and back through StakeText, so the cell shows the chain's own spelling
    // and not the typed one.
    if (!m_chain.IsHaveStake(text)) return;
    m_list.SetItemText(row, column, StakeText(m_chain.GetRealStake(text, false)));
    m_modified = true;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemText(i, kStakeColumn).Find(text) == 0) {
            SelectRow(i);
            break;
        }
}

void CBgsBgzInputDockPane::OnContextMenu(CWnd*, CPoint) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    // With the pane as the menu's owner the chosen command arrives at its own message map. The
    // cursor is read afresh because the popup wants screen coordinates.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CBgsBgzInputDockPane::OnToggleUpdate() {
    // The member holds the state and the controls follow it. The auto check box has already
    // flipped itself on a click, so setting it from the member keeps the two in step when the
    // command comes from elsewhere too.
    m_updateOn = !m_updateOn;
    if (m_updateCheck.GetSafeHwnd()) m_updateCheck.SetCheck(m_updateOn ? BST_CHECKED : BST_UNCHECKED);
    if (m_settingsButton.GetSafeHwnd()) m_settingsButton.EnableWindow(m_updateOn);
}

void CBgsBgzInputDockPane::OnUpdateSettings() {
    m_update.ShowDynUpdateUI(this);
}

void CBgsBgzInputDockPane::OnOpenFile() {
    const CString project = ProjectFolder();
    CString filter;
    const wchar_t* const bgs = L"纵断面设计标高文件(*.bgs)|*.bgs|";
    const wchar_t* const bgz = L"纵断面自然标高文件(*.bgz)|*.bgz|";
    const wchar_t* const zdx = L"外部纵断面自然标高文件(*.zdx)|*.zdx|";
    const wchar_t* const xls = L"Excel文件(*.xls)|*.xls|";
    // The current kind's files come first. Each piece ends in one bar, and the extra one added
    // here closes the whole filter list.
    if (m_design)
        filter = CString(bgs) + bgz + zdx + xls + L"|";
    else
        filter = CString(bgz) + zdx + bgs + xls + L"|";
    CFileDialog dialog(TRUE, m_design ? L"bgs" : L"bgz", m_design ? L"*.bgs" : L"*.bgz",
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, this);
    // The dialog structure keeps the bare pointer, so the project string has to outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = project.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    CString stakeCode;
    // A file that belongs to no road loads as an unbound table, with an empty code; SaveFile
    // treats that case separately.
    if (!CProjManager::GetStakeCode(path, stakeCode)) stakeCode.Empty();
    // The file's road's chains; the table takes them when it is loaded.
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    // The file's ending decides the kind, not the table on show: a .bgs opened over a ground table
    // turns the pane to design data through BeginLoad. Any other ending, .xls for one, falls back
    // to the current kind.
    if (PaneEndsWith(path, L".bgs") || (!PaneEndsWith(path, L".bgz") && !PaneEndsWith(path, L".zdx") && m_design)) {
        ZDM::CZdmSjgFile data;
        std::vector<ZDM::CBgzRefusal> refused;
        if (!data.Read(path, &chain, refused)) {
            // A file its reader refuses (a word that is no number) keeps the
            // table as it was: loaded empty, its save would go over the file.
            if (!refused.empty()) {
                KV::ShowMessage(ZDM::RefusedGradeFileText(path, refused), L"!");
                return;
            }
            // The read failed without naming a refused word, so points it may have left are
            // cleared and the table opens empty.
            data.RemoveAll();
        }
        LoadDesignData(data, stakeCode, false);
        return;
    }
    ZDM::CZdmZrgFile data;
    if (PaneEndsWith(path, L".zdx")) {
        ReadZdxFile(GetSafeHwnd(), path, data.groundPoints);
        // The points come from an outside format and have yet to be saved as a ground file, so
        // closing the pane should ask. Setting the flag before the load works because BeginLoad
        // does not reset it.
        m_modified = true;
    } else if (!data.Read(path, &chain)) {
        data.RemoveAll();
    }
    LoadGroundData(data, stakeCode, false);
}

bool CBgsBgzInputDockPane::RowsHaveStakes() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        // A row passes when it has a stake, or when it has no first value either; DesignRows and
        // GroundRows leave such a valueless row out of the file.
        if (!m_list.GetItemText(i, kStakeColumn).IsEmpty() || m_list.GetItemText(i, kValueColumn).IsEmpty())
            continue;
        SelectRow(i);
        CString text;
        text.Format(L"第%d行没有输入桩号，请重新输入。", i + 1);
        KV::ShowMessage(text, L"!");
        return false;
    }
    return true;
}

// Puts the rows in stake order by rewriting the cell texts; no item is added or removed. Rows
// without a stake go last in their old order: 300, empty, 100 becomes 100, 300, empty.
void CBgsBgzInputDockPane::SortRows() {
    struct Row {
        double stake;
        CString texts[3];
    };
    std::vector<Row> staked, empty;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        Row row{0.0, {m_list.GetItemText(i, 0), m_list.GetItemText(i, 1), m_list.GetItemText(i, 2)}};
        if (row.texts[0].IsEmpty()) {
            empty.push_back(row);
            continue;
        }
        // Sorting goes by continuous stake, since written stakes may repeat or jump back where the
        // chain breaks and their text gives no usable order.
        row.stake = m_chain.GetRealStake(row.texts[0], false);
        staked.push_back(row);
    }
    // The rows' order by stake (an index sort keeps the texts in place).
    std::vector<size_t> order(staked.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so rows with equal stakes keep the order the user gave them. For stakes 300, 100,
    // 200 the order becomes 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return staked[a].stake < staked[b].stake; });
    int at = 0;
    for (size_t i : order) {
        for (int column = 0; column < 3; ++column)
            m_list.SetItemText(at, column, staked[i].texts[column]);
        ++at;
    }
    for (const Row& row : empty) {
        for (int column = 0; column < 3; ++column)
            m_list.SetItemText(at, column, row.texts[column]);
        ++at;
    }
}

// Tests the numbers first, then the stakes against the loaded range. False stops the save.
bool CBgsBgzInputDockPane::CheckRows() {
    if (m_list.GetItemCount() < 2) {
        KV::ShowMessage(L"数据少于两行,请输入数据!!", L"!");
        return false;
    }
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        // Such a row is not written, so its other cell is not tested either.
        if (m_list.GetItemText(i, kValueColumn).IsEmpty()) continue;
        double value = 0;
        if (!ui::CellNumber(m_list, i, kValueColumn, value)) return false;
        if (!m_list.GetItemText(i, kSecondColumn).IsEmpty() && !ui::CellNumber(m_list, i, kSecondColumn, value))
            return false;
    }
    // A table filled from a stake list is not asked about the range.
    if (m_stakeList) return true;
    // One step of stake precision is allowed at both ends, so that a stake rounded for its cell
    // does not fall outside the range it came from.
    const double step = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const CString text = m_list.GetItemText(i, kStakeColumn);
        const double stake = m_chain.GetRealStake(text, false);
        if (stake <= m_lastStake + step && stake >= m_firstStake - step) continue;
        CString question;
        question.Format(L"桩号 %s 不在原桩号范围 %s~%s之内,要覆盖吗?", text.GetString(),
                        StakeText(m_firstStake).GetString(), StakeText(m_lastStake).GetString());
        // One yes accepts the whole table and the remaining rows are not asked about; a no selects
        // the row and stops the save.
        if (KV::MsgYesNo(GetSafeHwnd(), question, true)) return true;
        SelectRow(i);
        return false;
    }
    return true;
}

ZDM::CZdmSjgFile CBgsBgzInputDockPane::DesignRows() const {
    ZDM::CZdmSjgFile data;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const CString elevation = m_list.GetItemText(i, kValueColumn);
        // A row whose elevation was left blank, as in a stake list filled in part, does not reach
        // the file.
        if (elevation.IsEmpty()) continue;
        data.gradePoints.Add(ZDM::CBgsData(m_chain.GetRealStake(m_list.GetItemText(i, kStakeColumn), false),
                                           NumberOf(elevation), NumberOf(m_list.GetItemText(i, kSecondColumn))));
    }
    return data;
}

ZDM::CZdmZrgFile CBgsBgzInputDockPane::GroundRows() const {
    ZDM::CZdmZrgFile data;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const CString elevation = m_list.GetItemText(i, kValueColumn);
        if (elevation.IsEmpty()) continue;
        const double stake = m_chain.GetRealStake(m_list.GetItemText(i, kStakeColumn), false);
        const CString second = m_list.GetItemText(i, kSecondColumn);
        // An empty cell means the point has no second elevation, which is different from a second
        // elevation of 0.
        if (second.IsEmpty())
            data.groundPoints.Add(ZDM::CBgzData(stake, NumberOf(elevation)));
        else
            data.groundPoints.Add(ZDM::CBgzData(stake, NumberOf(elevation), NumberOf(second)));
    }
    return data;
}

// Tells whether saving to path would alter the file registered for the road, which decides whether
// the drawing is updated. It compares with what is on disk, so it must run before the save
// replaces that. A path other than the registered one gives false.
bool CBgsBgzInputDockPane::RoadFileChanges(const CString& stakeCode, const CString& path,
                                           const ZDM::CZdmSjgFile& design, const ZDM::CZdmZrgFile& ground,
                                           CBrokenChain& groundChain) {
    CString registered;
    CProjManager::GetFilePath(m_design ? CProjManager::eBgs : CProjManager::eBgz, stakeCode, registered, false);
    if (registered.CompareNoCase(path) != 0) return false;
    // The registered file does not exist yet, so writing it counts as a change.
    if (!KV::IsExist(registered)) return true;
    if (m_design) {
        ZDM::CZdmSjgFile old;
        // An old file that cannot be read counts as changed.
        return !old.Read(registered, &m_chain) || !old.IsEqual(design);
    }
    ZDM::CZdmZrgFile old;
    return !old.Read(registered, &groundChain) || !IsSameGroundData(old, ground);
}

// Saves the table under a name the user picks and, where due, updates the drawing. False on a
// failed check, a cancelled dialog or a failed write, with m_modified kept; OnClosing passes that
// on, so the pane stays open.
bool CBgsBgzInputDockPane::SaveFile() {
    // Ends the open editor first, so that the cell being typed is part of what is checked and
    // written.
    m_list.EndEdit();
    // Before the sort, because the message names a row by its number and sorting would move the
    // stakeless rows to the end.
    if (!RowsHaveStakes()) return false;
    SortRows();
    if (!CheckRows()) return false;

    const CProjManager::EFileType type = m_design ? CProjManager::eBgs : CProjManager::eBgz;
    CString preset;
    CProjManager::GetFilePath(type, m_stakeCode, preset, false);
    const CString project = ProjectFolder();
    CFileDialog dialog(FALSE, m_design ? L"bgs" : L"bgz", preset,
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       m_design ? L"纵断面设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls||"
                                : L"纵断面自然标高文件 (*.bgz)|*.bgz|Excel文件(*.xls)|*.xls||",
                       this);
    dialog.m_ofn.lpstrInitialDir = project.GetString();
    if (dialog.DoModal() != IDOK) return false;
    const CString path = dialog.GetPathName();

    // One of the two is filled, by the table's kind; the other stays empty and is just passed
    // along.
    ZDM::CZdmSjgFile design = m_design ? DesignRows() : ZDM::CZdmSjgFile();
    ZDM::CZdmZrgFile ground = m_design ? ZDM::CZdmZrgFile() : GroundRows();
    CString stakeCode = m_stakeCode;
    CBrokenChain chain = m_chain;
    bool changed = false;
    // An unbound table saved over a file of the main road joins that road. Its stakes have been
    // plain written values until now, so they are converted to continuous stakes on the main
    // road's chains. With any other path it is saved unbound.
    if (stakeCode.IsEmpty()) {
        CString fileCode, mainCode;
        if (!CProjManager::GetStakeCode(path, fileCode)) fileCode.Empty();
        DL::GetMainStake(mainCode);
        if (!mainCode.IsEmpty() && fileCode.CompareNoCase(mainCode) == 0) {
            stakeCode = mainCode;
            CBrokenChain mainChain(mainCode);
            // RoadFileChanges reads the old design file on m_chain, which has no road here, so the
            // points from before the conversion are the ones comparable with it. The old ground
            // file is read on mainChain and compared with converted points.
            const ZDM::CZdmSjgFile designBefore = design;
            if (m_design)
                ToContinuous(design.gradePoints, mainChain);
            else
                ToContinuous(ground.groundPoints, mainChain);
            changed = RoadFileChanges(mainCode, path, designBefore, ground, mainChain);
            chain = mainChain;
        }
    } else {
        changed = RoadFileChanges(stakeCode, path, design, ground, m_chain);
    }

    const bool written = m_design ? design.Save(path, &chain) : ground.Save(path, &chain);
    if (!written) {
        CString text;
        text.Format(L"文件 %s 保存失败!", path.GetString());
        KV::ShowMessage(text, L"X");
        return false;
    }
    const CDynUpdate::EDataType kind = m_design ? CDynUpdate::eZongDuanSheJi : CDynUpdate::eZongDuanZiRan;
    if (!stakeCode.IsEmpty()) {
        // A table bound to no road now belongs to the main road.
        if (m_stakeCode.IsEmpty()) m_update.GetDynUpdateContent(kind, stakeCode);
        m_stakeCode = stakeCode;
        // A road that already has a file of this kind keeps it: saving under another name then
        // writes a copy and leaves the registration alone.
        if (!CProjManager::FileExist(type, stakeCode)) CProjManager::SetFilePath(type, stakeCode, path);
    }
    AddSavedFileToProject(path);
    // The drawing is touched when the link is switched on and the road's registered file really
    // changed; saving identical data skips the update.
    if (m_updateOn && changed) {
        // The pane is modeless and works outside any command, where the drawing must be locked
        // before it is modified.
        AcAxDocLock lock;
        m_update.UpDate(m_design ? kDesignSaveName : kGroundSaveName);
        // Fetched again so that the next save starts from the drawing as this update left it.
        m_update.GetDynUpdateContent(kind, m_stakeCode);
    }
    m_modified = false;
    return true;
}

// False keeps the pane open. "No" lets it close and drops the edits, while "yes" lets it close
// when SaveFile succeeds.
bool CBgsBgzInputDockPane::OnClosing() {
    if (!m_modified) return true;
    const int answer = MessageBox(L"文件没有保存，要保存吗?", L"Tarvel市政道路", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) return SaveFile();
    return true;
}

CBgsBgzInputDockPane& ElevationPane() {
    // Built at the first call and shared by all callers. The object can exist long before its
    // window, which ShowPane creates.
    static CBgsBgzInputDockPane pane;
    return pane;
}

namespace {

// Runs before a load, because BuildColumns and the row filling need the list window to exist.
void ShowPane(CBgsBgzInputDockPane& pane) {
    if (!pane.GetSafeHwnd()) pane.CreatePane(acedGetAcadFrame());
    if (!pane.IsWindowVisible()) acedGetAcadFrame()->ShowControlBar(&pane, TRUE, FALSE);
}

} // namespace

void ShowDesignData(const ZDM::CZdmSjgFile& data, const CString& stakeCode, bool stakeList) {
    CBgsBgzInputDockPane& pane = ElevationPane();
    ShowPane(pane);
    pane.LoadDesignData(data, stakeCode, stakeList);
}

void ShowGroundData(const ZDM::CZdmZrgFile& data, const CString& stakeCode, bool stakeList) {
    CBgsBgzInputDockPane& pane = ElevationPane();
    ShowPane(pane);
    pane.LoadGroundData(data, stakeCode, stakeList);
}

// Compares within KV::IsDoubleEQ's tolerance, point by point and in order. Two empty files are not
// the same by this test, so RoadFileChanges reports a change for them.
bool IsSameGroundData(const ZDM::CZdmZrgFile& a, const ZDM::CZdmZrgFile& b) {
    const ZDM::CBgzDataArray& p = a.groundPoints;
    const ZDM::CBgzDataArray& q = b.groundPoints;
    const INT_PTR n = p.GetSize();
    if (n == 0 || n != q.GetSize()) return false;
    // The two ends are compared first, a quick way out when the files cover different stretches.
    if (!KV::IsDoubleEQ(p[0].stake, q[0].stake) || !KV::IsDoubleEQ(p[n - 1].stake, q[n - 1].stake)) return false;
    for (INT_PTR i = 0; i < n; ++i) {
        if (!KV::IsDoubleEQ(p[i].stake, q[i].stake) || !KV::IsDoubleEQ(p[i].elevation, q[i].elevation) ||
            p[i].hasElevation2 != q[i].hasElevation2)
            return false;
        // The second elevation counts where both points have one; without the flag its value means
        // nothing.
        if (p[i].hasElevation2 == 1 && !KV::IsDoubleEQ(p[i].elevation2, q[i].elevation2)) return false;
    }
    return true;
}
