// The message palette window and its commands.
#include "roadcore/update/msgpalette.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/messages.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "editorkit/blinker.h"
#include "editorkit/doclock.h"
#include "editorkit/selset.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents2.h"
#include "db/dblayout.h"
#include "db/rxevent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "ui/app.h"
#include "ui/gdi.h"
#include "win/msgbox.h"
#include "win/time.h"

namespace {

using Page = CMsgPaletteChildDlg;

using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kReportList;
// The tool buttons are created hidden.
constexpr DWORD kPaletteTool = platform::dialogstyle::kButton & ~WS_VISIBLE;

const platform::ResourceRegistration
    kPaletteResources(
        {
            .dialogs = {{.id = Page::IDD,
                         .caption = L"",
                         .style = kChild,
                         .rect = {0, 0, 407, 134},
                         .fontName = L"宋体",
                         .fontSize = 9,
                         .controls =
                             {
                                 {Page::IDC_TAB, L"SysTabControl32", L"", kChild, {2, 3, 101, 115}},
                                 {Page::IDC_TREE,
                                  L"SysTreeView32",
                                  L"",
                                  kChild | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS,
                                  {6, 19, 92, 95}},
                                 {Page::IDC_LIST,
                                  L"SysListView32",
                                  L"",
                                  kReportList,
                                  {107, 20, 295, 98}},
                                 {Page::IDC_SHOWTREE,
                                  L"Button",
                                  L"ST",
                                  kPaletteTool | BS_CHECKBOX | BS_PUSHLIKE,
                                  {106, 2, 16, 16}},
                                 {Page::IDC_LINE1, L"Static", L"", WS_CHILD | SS_ETCHEDVERT, {123, 3, 1, 13}},
                                 {Page::IDC_DELETESELECTED, L"Button", L"RO", kPaletteTool, {125, 2, 16, 16}},
                                 {Page::IDC_DELETESHOWN, L"Button", L"RA", kPaletteTool, {141, 2, 16, 16}},
                                 {Page::IDC_LINE2, L"Static", L"", WS_CHILD | SS_ETCHEDVERT, {158, 4, 1, 13}},
                                 {Page::IDC_ZOOM, L"Button", L"ZT", kPaletteTool, {160, 2, 16, 16}},
                                 {Page::IDC_BLINK, L"Button", L"FL", kPaletteTool, {176, 2, 16, 16}},
                                 {Page::IDC_SELECT, L"Button", L"SEL", kPaletteTool, {193, 2, 16, 16}},
                                 {Page::IDC_STATUS, L"Static", L"", WS_CHILD | SS_LEFT, {214, 4, 188, 11}},
                                 {Page::IDC_NOPOPUP,
                                  L"Button",
                                  L"成功更新时不弹出此面板",
                                  kCheck,
                                  {2, 121, 104, 10}},
                             }}},
        });

// These are the list's column indexes, so OnInitDialog has to insert the columns in this order.
// The group column has zero width, yet DeleteSelected reads the group names back from it.
enum PaletteColumn { kKind = 0, kPaletteTime = 1, kGroup = 2, kText = 3 };

// The header's sort arrows (HDITEM format flags).
constexpr int kSortDown = 0x0200;
constexpr int kSortUp = 0x0400;

// The controls that move with the list when the tree is shown or hidden.
constexpr int kToolRow[] = {Page::IDC_SHOWTREE,    Page::IDC_LINE1, Page::IDC_DELETESELECTED,
                            Page::IDC_DELETESHOWN, Page::IDC_LINE2, Page::IDC_ZOOM,
                            Page::IDC_BLINK,       Page::IDC_SELECT};

struct Tip {
    int id;
    const wchar_t* text;
};
// OnInitDialog walks this table twice: once to blank the short captions from the dialog template,
// and once to attach the tooltips.
constexpr Tip kTips[] = {
    {Page::IDC_SHOWTREE, L"显示/隐藏“树”"},
    {Page::IDC_DELETESELECTED, L"删除选中消息"},
    {Page::IDC_DELETESHOWN, L"删除显示的全部消息"},
    {Page::IDC_ZOOM, L"缩放到"},
    {Page::IDC_BLINK, L"闪烁"},
    {Page::IDC_SELECT, L"选中"},
};

// Both pointers are set together once the palette is fully built and cleared together by
// DestroyMessagePalette, so a half-built window is never visible through them.
CMsgViewWnd* g_set = nullptr;
CMsgPalette* g_palette = nullptr;

CWinApp* App() {
    return acedGetAcadWinApp();
}

// Both the cursor and the window rectangle are in screen coordinates, so no conversion is needed.
// A window not yet created counts as not holding the cursor.
bool CursorInside(CWnd* wnd) {
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) return false;
    POINT p{};
    ::GetCursorPos(&p);
    CRect r;
    wnd->GetWindowRect(&r);
    return r.PtInRect(p) != FALSE;
}

// The rectangle is in the dialog's client coordinates, which is what MoveWindow expects for a
// child control. A missing control gives an all-zero rectangle.
RECT PaletteControlRect(CWnd* dialog, int id) {
    RECT r{};
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

// Whether the area holds a table entity.
bool HoldsTable(const AcDbExtents& area) {
    ads_point a = {area.minPoint().x, area.minPoint().y, 0};
    ads_point b = {area.maxPoint().x, area.maxPoint().y, 0};
    resbuf* filter = acutBuildList(0, L"VORLTABLE", 0);
    ads_name ss = {0, 0};
    // A crossing selection sees only what the current view displays, which is why FilterAreas
    // moves the view to the area before calling this.
    const bool found = acedSSGet(L"C", a, b, filter, ss) == RTNORM;
    // A selection set exists only after RTNORM. It must be freed, as the host allows a limited
    // number of open sets.
    if (found) acedSSFree(ss);
    acutRelRb(filter);
    return found;
}

} // namespace

HINSTANCE MessagePaletteResources() {
    return kPaletteResources.Module();
}

// ---- the palette set and the palette ---------------------------------------------

bool CMsgViewWnd::CanFrameworkTakeFocus() {
    return !CursorInside(this);
}

BEGIN_MESSAGE_MAP(CMsgPalette, CAdUiPalette)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMsgPalette::CMsgPalette() = default;

CMsgPalette::~CMsgPalette() {
    if (m_page.GetSafeHwnd()) m_page.DestroyWindow();
}

BOOL CMsgPalette::Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD paletteStyle) {
    if (!CAdUiPalette::Create(style, name, parent, paletteStyle)) return FALSE;
    BOOL made = FALSE;
    {
        // The dialog template lives in the module of the registered resources, so that module has
        // to be current while the page is created; the scope restores the previous one right
        // after.
        platform::ResourceModuleScope scope(MessagePaletteResources());
        made = m_page.Create(CMsgPaletteChildDlg::IDD, this);
    }
    if (!made) {
        ::MessageBox(GetSafeHwnd(), L"创建失败！", L"错误", MB_OK | MB_ICONERROR);
        return TRUE; // the palette stays empty
    }
    CRect r;
    GetClientRect(&r);
    m_page.MoveWindow(0, 0, r.Width(), r.Height());
    return TRUE;
}

void CMsgPalette::OnSize(UINT type, int cx, int cy) {
    CAdUiPalette::OnSize(type, cx, cy);
    // The palette gets size messages while its own window is being created, before the page
    // exists.
    if (m_page.GetSafeHwnd() == nullptr) return;
    CRect r;
    m_page.GetWindowRect(&r);
    ScreenToClient(&r);
    m_page.MoveWindow(r.left, r.top, cx, cy);
}

// With create false this only looks up the existing set and may return null. With create true it
// builds the set once, and the globals are filled only after every step has succeeded; a failure
// undoes what was made and returns null, so the next call can try again.
CAdUiPaletteSet* GetMessagePaletteSet(bool create) {
    if (g_set != nullptr || !create) return g_set;
    CMDIFrameWnd* frame = acedGetAcadFrame();
    auto* set = new CMsgViewWnd;
    if (!set->Create(L"消息查看", WS_CHILD | WS_DLGFRAME, CRect(200, 200, 840, 390), frame, 30)) {
        delete set;
        return nullptr;
    }
    auto* palette = new CMsgPalette;
    // The palette must have its window before it can be added, and AddPalette reports failure by a
    // negative index. Either failure leaves the palette unowned, so it is deleted here.
    if (!palette->Create(WS_CHILD | WS_VISIBLE, L"消息查看", set, 1) || set->AddPalette(palette) < 0) {
        delete palette;
        set->DestroyWindow();
        delete set;
        return nullptr;
    }
    set->EnableDocking(CBRS_ALIGN_ANY);
    // A docked side of 0 means the set is floating, so it is docked on the left. EnableDocking has
    // to come first, or the frame cannot dock the bar.
    if (set->GetDockedSide() == 0 && frame != nullptr) DockControlBar(frame, set, AFX_IDW_DOCKBAR_LEFT);
    if (set->GetOpacity() != 100) set->SetOpacity(100);
    g_set = set;
    g_palette = palette;
    ShowPaletteSet(set, true);
    return set;
}

bool IsPaletteSetVisible(CAdUiPaletteSet* set) {
    return set != nullptr && set->GetSafeHwnd() != nullptr && set->IsWindowVisible() != FALSE;
}

void ShowPaletteSet(CAdUiPaletteSet* set, bool show) {
    if (set == nullptr) return;
    if (CMDIFrameWnd* frame = acedGetAcadFrame())
        frame->ShowControlBar(set, show ? TRUE : FALSE, FALSE);
    else
        set->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The one gate to the page for outside callers. It returns null for a null or foreign set, and
// also when the page's window could not be created, since CMsgPalette::Create then still succeeds
// with an empty palette.
CMsgPaletteChildDlg* MessagePalettePage(CAdUiPaletteSet* set) {
    if (set == nullptr || set != g_set || g_palette == nullptr) return nullptr;
    CMsgPaletteChildDlg& page = g_palette->Page();
    return page.GetSafeHwnd() != nullptr ? &page : nullptr;
}

void RefreshMessagePalette(CAdUiPaletteSet* set) {
    if (CMsgPaletteChildDlg* page = MessagePalettePage(set)) page->RefreshList(true);
}

void DestroyMessagePalette() {
    if (g_set == nullptr) return;
    CMsgViewWnd* set = g_set;
    CMsgPalette* palette = g_palette;
    // The globals are cleared before any window goes, so a refresh arriving during the teardown
    // finds no page. The page's window is destroyed first, which runs its OnDestroy and stops
    // blinking while its controls still exist.
    g_set = nullptr;
    g_palette = nullptr;
    if (palette != nullptr && palette->Page().GetSafeHwnd()) palette->Page().DestroyWindow();
    if (set->GetSafeHwnd()) set->DestroyWindow();
    delete set;
    delete palette; // the set does not own its palettes
}

// ---- the page ----------------------------------------------------------------------

// Blinking stops, and the outlines go, before their drawing is saved or
// closed; a closing document is forgotten.
class CMsgPaletteChildDlg::Watch : public AcRxEventReactor, public AcApDocManagerReactor {
public:
    explicit Watch(Page& page) : m_page(page) {
        // Registration lasts exactly as long as this object, which the page creates at the end of
        // OnInitDialog and releases in OnDestroy. The host must not keep pointers to it beyond
        // that.
        acrxEvent->addReactor(this);
        acedEditor->addDocManagerReactor(this);
    }
    ~Watch() override {
        acrxEvent->removeReactor(this);
        acedEditor->removeDocManagerReactor(this);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void beginSave(AcDbDatabase* db, const wchar_t*) override { m_page.DrawingClosing(db); }
    void databaseToBeDestroyed(AcDbDatabase* db) override { m_page.DrawingClosing(db); }
    void documentToBeDestroyed(AcApDocument* doc) override { m_page.DocumentClosing(doc); }

private:
    Page& m_page;
};

BEGIN_MESSAGE_MAP(CMsgPaletteChildDlg, CAcUiDialog)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_NOTIFY(TVN_SELCHANGED, CMsgPaletteChildDlg::IDC_TREE, &CMsgPaletteChildDlg::OnTreeSelChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CMsgPaletteChildDlg::IDC_LIST, &CMsgPaletteChildDlg::OnListItemChanged)
ON_NOTIFY(NM_DBLCLK, CMsgPaletteChildDlg::IDC_LIST, &CMsgPaletteChildDlg::OnListDblClk)
ON_NOTIFY(LVN_COLUMNCLICK, CMsgPaletteChildDlg::IDC_LIST, &CMsgPaletteChildDlg::OnColumnClick)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_SHOWTREE, &CMsgPaletteChildDlg::ToggleTree)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_DELETESELECTED, &CMsgPaletteChildDlg::DeleteSelected)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_DELETESHOWN, &CMsgPaletteChildDlg::DeleteShown)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_ZOOM, &CMsgPaletteChildDlg::ZoomTo)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_BLINK, &CMsgPaletteChildDlg::Blink)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_SELECT, &CMsgPaletteChildDlg::SelectEntities)
ON_BN_CLICKED(CMsgPaletteChildDlg::IDC_NOPOPUP, &CMsgPaletteChildDlg::OnNoPopup)
END_MESSAGE_MAP()

CMsgPaletteChildDlg::CMsgPaletteChildDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, MessagePaletteResources()) {}

CMsgPaletteChildDlg::~CMsgPaletteChildDlg() {
    delete m_blinker;
}

void CMsgPaletteChildDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB, m_tab);
    DDX_Control(dx, IDC_TREE, m_tree);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Check(dx, IDC_NOPOPUP, m_noPopup);
}

// The base class call runs DoDataExchange, which binds m_tab, m_tree and m_list to their windows,
// so nothing may touch them earlier. The list is filled only after its columns exist.
BOOL CMsgPaletteChildDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_tab.InsertItem(0, L"消息");
    for (const Tip& tip : kTips)
        SetDlgItemText(tip.id, L"");
    SetDlgItemText(IDC_STATUS, L"");

    m_treeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    m_treeImages.SetImageCount(2);
    m_listImages.Create(18, 18, ILC_COLOR24 | ILC_MASK, 3, 0);
    m_listImages.SetImageCount(3);
    m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
    m_list.SetImageList(&m_listImages, LVSIL_SMALL);
    m_tree.InsertItem(kRootText, 0, 0);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    m_list.InsertColumn(kKind, L"类型", LVCFMT_LEFT, 45);
    m_list.InsertColumn(kPaletteTime, L"时间", LVCFMT_LEFT, 60);
    m_list.InsertColumn(kGroup, L"源", LVCFMT_LEFT, 0);
    m_list.InsertColumn(kText, L"描述", LVCFMT_LEFT, 400);
    RefreshList(true);

    if (m_tips.Create(this)) {
        for (const Tip& tip : kTips)
            if (CWnd* button = GetDlgItem(tip.id)) m_tips.AddTool(button, tip.text);
    }

    // ToggleTree acts on the state of this box, so it is checked first to match the visible tree.
    // With a stored 0 the call then sees "checked" and hides the tree; without a stored value the
    // tree stays.
    CheckDlgButton(IDC_SHOWTREE, BST_CHECKED);
    if (CWinApp* app = App(); app != nullptr && app->GetProfileInt(L"消息查看器", L"显示组", 1) == 0)
        ToggleTree();

    m_noPopup = CDynUpdateContent::m_nTipRecordType == 1 ? 1 : 0;
    UpdateData(FALSE);
    m_watch = std::make_unique<Watch>(*this);
    return TRUE;
}

BOOL CMsgPaletteChildDlg::PreTranslateMessage(MSG* msg) {
    // The tooltip control sees the mouse only through the messages relayed here; without this no
    // tip would appear.
    if (m_tips.GetSafeHwnd() != nullptr) m_tips.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

LRESULT CMsgPaletteChildDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return CursorInside(this) ? TRUE : FALSE;
}

void CMsgPaletteChildDlg::OnDestroy() {
    // Blinking is stopped while the page still has its window, and the outlines are erased from
    // the drawing. The reactors go next, so no document event can reach a page that is being torn
    // down.
    if (m_blinker != nullptr) StopBlink();
    m_watch.reset();
    CAcUiDialog::OnDestroy();
}

HTREEITEM CMsgPaletteChildDlg::Root() const {
    return m_tree.GetRootItem();
}

// An empty result stands for the root or no selection, which RefreshList and DeleteShown take as
// "all groups".
CString CMsgPaletteChildDlg::SelectedGroup() const {
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || item == Root()) return CString();
    return m_tree.GetItemText(item);
}

// Fills the tree from the store and returns the group that ends up selected, empty for the root.
// On a change of document the old document's group is remembered and the new one's restored, if
// that group still has messages. A rebuild within the same document goes back to the root.
CString CMsgPaletteChildDlg::RebuildTree() {
    AcApDocument* current = acDocManager->curDocument();
    CString wanted;
    if (current != m_pDoc) {
        // This has to read the tree before DeleteAllItems, while the selection still belongs to
        // the previous document.
        m_groupOfDocument[m_pDoc] = SelectedGroup();
        m_pDoc = current;
        auto it = m_groupOfDocument.find(current);
        if (it != m_groupOfDocument.end()) wanted = it->second;
    }
    // Deleting and selecting items sends TVN_SELCHANGED. Without this flag OnTreeSelChanged would
    // call RefreshList in the middle of the rebuild.
    m_rebuilding = true;
    m_tree.DeleteAllItems();
    const HTREEITEM root = m_tree.InsertItem(kRootText, 0, 0);
    CStringArray groups;
    GetMsgManager()->GetGroups(groups);
    HTREEITEM chosen = nullptr;
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
        const HTREEITEM item = m_tree.InsertItem(groups[i], 1, 1, root);
        if (chosen == nullptr && !wanted.IsEmpty() && groups[i].CompareNoCase(wanted) == 0) chosen = item;
    }
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SelectItem(chosen != nullptr ? chosen : root);
    m_rebuilding = false;
    return chosen != nullptr ? m_tree.GetItemText(chosen) : CString();
}

void CMsgPaletteChildDlg::RefreshList(bool rebuildTree) {
    if (m_list.GetSafeHwnd() == nullptr) return;
    AcApDocument* current = acDocManager->curDocument();
    // A change of document forces a rebuild even when the caller did not ask for one. Otherwise
    // the tree is left alone, so the user's choice of group survives.
    const CString group = !rebuildTree && current == m_pDoc ? SelectedGroup() : RebuildTree();
    m_pDoc = current;
    AcArray<CKVMsgManager::MSGDATA> msgs;
    if (group.IsEmpty())
        GetMsgManager()->GetAllMsgs(msgs);
    else
        GetMsgManager()->GetGroupMsgs(group, msgs);
    m_list.DeleteAllItems();
    for (int i = 0; i < msgs.length(); ++i) {
        const CKVMsgManager::MSGDATA& msg = msgs[i];
        const int image = msg.eType == RDMsgWnd::MSG_INFO ? 0 : msg.eType == RDMsgWnd::MSG_WARNING ? 2 : 1;
        const int row = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, L"", 0, 0, image,
                                          static_cast<LPARAM>(msg.nId));
        // The row carries only the message id. The commands fetch the message again through
        // GetMsg, so they work after sorting and skip a row whose message has been removed
        // meanwhile.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(msg.nId));
        m_list.SetItemText(row, kPaletteTime, msg.strTime);
        m_list.SetItemText(row, kGroup, msg.strGroup);
        m_list.SetItemText(row, kText, msg.strText);
    }
    // Selecting the first row sends LVN_ITEMCHANGED, which brings UpdateButtons to set the buttons
    // for it. An empty list sends no such change, so RefreshStatusText disables them itself.
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RefreshStatusText();
}

namespace {
// Searches depth first: each item is followed by its children and then its next sibling, ignoring
// case. The first match wins, and a null item ends the search with null.
HTREEITEM FindItem(const CTreeCtrl& tree, HTREEITEM item, const CString& name) {
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item).CompareNoCase(name) == 0) return item;
        if (HTREEITEM found = FindItem(tree, tree.GetChildItem(item), name)) return found;
    }
    return nullptr;
}
} // namespace

void CMsgPaletteChildDlg::SelectGroup(const wchar_t* group) {
    if (m_tree.GetSafeHwnd() == nullptr) return;
    const HTREEITEM item = FindItem(m_tree, Root(), group ? group : L"");
    if (item == nullptr) return;
    // The selection's own notification is held back so that the list is filled once, by the
    // explicit call below. An unknown group returns earlier and leaves the view as it was.
    m_rebuilding = true;
    m_tree.SelectItem(item);
    m_rebuilding = false;
    RefreshList(false);
}

void CMsgPaletteChildDlg::EnableButton(int id, bool on) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
}

void CMsgPaletteChildDlg::RefreshStatusText() {
    const int rows = m_list.GetItemCount();
    CString text;
    text.Format(L"%d个消息", rows);
    SetDlgItemText(IDC_STATUS, text);
    if (rows > 0) {
        EnableButton(IDC_DELETESHOWN, true);
        return;
    }
    for (int id : {IDC_DELETESHOWN, IDC_DELETESELECTED, IDC_ZOOM, IDC_BLINK, IDC_SELECT})
        EnableButton(id, false);
}

// Runs on each item change of the list, so choosing another row also ends the blinking of the
// former one.
void CMsgPaletteChildDlg::UpdateButtons() {
    StopBlink();
    EnableButton(IDC_DELETESELECTED, m_list.GetSelectedCount() > 0);
    bool zoom = false;
    bool blink = false;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        CKVMsgManager::MSGDATA msg;
        if (!GetMsgManager()->GetMsg(static_cast<int>(m_list.GetItemData(row)), msg)) continue;
        if (msg.areas.length() > 0) zoom = true;
        // Entities allow zooming, blinking and selecting, whereas areas alone turn on only the
        // zoom button. One message with entities among several selected is enough for blinking and
        // selecting.
        if (msg.objIds.length() > 0) zoom = blink = true;
    }
    // ZoomTo handles only the first selected row, so the button is off when several are selected.
    if (m_list.GetSelectedCount() > 1) zoom = false;
    EnableButton(IDC_ZOOM, zoom);
    EnableButton(IDC_BLINK, blink);
    EnableButton(IDC_SELECT, blink);
}

namespace {
struct SortBy {
    CListCtrl* list;
    int column;
    bool ascending;
};
// SortItemsEx passes row indexes, not item data, so the texts can be read straight from the list.
// The comparison is textual, which suits the time column because its parts have two digits:
// "09:59:59" comes before "10:00:00".
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM data) {
    const auto* by = reinterpret_cast<const SortBy*>(data);
    const int order = by->list->GetItemText(static_cast<int>(a), by->column)
                          .Compare(by->list->GetItemText(static_cast<int>(b), by->column));
    return by->ascending ? order : -order;
}
} // namespace

void CMsgPaletteChildDlg::SortByColumn(int column) {
    // A click on the same column reverses the order, and another column starts ascending. The
    // order lasts until RefreshList fills the list again in the store's order.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl()) {
        for (int i = 0; i < header->GetItemCount(); ++i) {
            HDITEM item{};
            item.mask = HDI_FORMAT;
            header->GetItem(i, &item);
            item.fmt &= ~(kSortUp | kSortDown);
            if (i == column) item.fmt |= m_sortAscending ? kSortUp : kSortDown;
            header->SetItem(i, &item);
        }
    }
    // A local is enough for the comparison data, because SortItemsEx finishes sorting before it
    // returns.
    SortBy by{&m_list, column, m_sortAscending};
    m_list.SortItemsEx(CompareRows, reinterpret_cast<DWORD_PTR>(&by));
}

// With leftEdgeOnly the right edge stays, so the control grows or shrinks: moving 160..600 by -157
// gives 3..600. Otherwise it keeps its width and slides.
void CMsgPaletteChildDlg::MoveControl(int id, int dx, bool leftEdgeOnly) {
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) return;
    RECT r = PaletteControlRect(this, id);
    r.left += dx;
    if (!leftEdgeOnly) r.right += dx;
    item->MoveWindow(&r);
}

// The check box tells the state before the click, as its style does not flip it by itself; the
// code sets the new state. The choice is written to the profile, where OnInitDialog reads it the
// next time.
void CMsgPaletteChildDlg::ToggleTree() {
    CWinApp* app = App();
    const RECT tab = PaletteControlRect(this, IDC_TAB);
    int shift = 0;
    if (IsDlgButtonChecked(IDC_SHOWTREE) == BST_CHECKED) {
        if (app != nullptr) app->WriteProfileInt(L"消息查看器", L"显示组", 0);
        CheckDlgButton(IDC_SHOWTREE, BST_UNCHECKED);
        // Moves the list's left edge onto the tab's: with the tab at 3 and the list at 160 the
        // shift is -157. The tab keeps its rectangle while hidden, so its width is still there to
        // measure when the tree is shown again.
        shift = -(PaletteControlRect(this, IDC_LIST).left - tab.left);
        m_tab.ShowWindow(SW_HIDE);
        m_tree.ShowWindow(SW_HIDE);
    } else {
        if (app != nullptr) app->WriteProfileInt(L"消息查看器", L"显示组", 1);
        CheckDlgButton(IDC_SHOWTREE, BST_CHECKED);
        shift = (tab.right - tab.left) + 5;
    }
    MoveControl(IDC_LIST, shift, true);
    MoveControl(IDC_STATUS, shift, true);
    for (int id : kToolRow)
        MoveControl(id, shift, false);
    // The tab and tree appear only after the list and the tool row have moved out of their place.
    if (shift > 0) {
        m_tab.ShowWindow(SW_SHOW);
        m_tree.ShowWindow(SW_SHOW);
    }
}

void CMsgPaletteChildDlg::OnNoPopup() {
    // Copies the box into m_noPopup first; without it the old value would be stored. The static
    // setting takes effect at once, and the profile entry keeps it.
    UpdateData(TRUE);
    CDynUpdateContent::m_nTipRecordType = m_noPopup != 0 ? 1 : 0;
    if (CWinApp* app = App())
        app->WriteProfileInt(L"更新记录", L"提示记录", CDynUpdateContent::m_nTipRecordType);
}

void CMsgPaletteChildDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Size messages also arrive before the controls are bound, when there is nothing to lay out.
    if (m_list.GetSafeHwnd() == nullptr) return;
    RECT box = PaletteControlRect(this, IDC_NOPOPUP);
    const int boxHeight = box.bottom - box.top;
    // The layout is built from the bottom up, each part from the one before. For a height of 300
    // and a box 16 high, the box takes 279 to 295, the list ends at 275 and the tree at 269,
    // inside the tab's frame.
    box.bottom = cy - 5;
    box.top = box.bottom - boxHeight;
    if (CWnd* item = GetDlgItem(IDC_NOPOPUP)) item->MoveWindow(&box);
    RECT list = PaletteControlRect(this, IDC_LIST);
    list.right = cx - 5;
    list.bottom = box.top - 4;
    m_list.MoveWindow(&list);
    CRect client;
    m_list.GetClientRect(&client);
    // 105 is the width of the kind and time columns (45 + 60); the group column takes none. A
    // client width of 600 with a 17 wide scroll bar leaves 478 for the text, and it never gets
    // less than 100.
    const int width = client.Width() - 105 - ::GetSystemMetrics(SM_CXHSCROLL);
    m_list.SetColumnWidth(kText, width < 100 ? 100 : width);
    RECT tab = PaletteControlRect(this, IDC_TAB);
    tab.bottom = list.bottom;
    m_tab.MoveWindow(&tab);
    RECT tree = PaletteControlRect(this, IDC_TREE);
    tree.bottom = list.bottom - 6;
    m_tree.MoveWindow(&tree);
    RECT status = PaletteControlRect(this, IDC_STATUS);
    status.right = cx - 5;
    if (CWnd* item = GetDlgItem(IDC_STATUS)) item->MoveWindow(&status);
}

void CMsgPaletteChildDlg::OnTreeSelChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (!m_rebuilding) RefreshList(false);
}

void CMsgPaletteChildDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateButtons();
}

void CMsgPaletteChildDlg::OnListDblClk(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click skips the buttons and their enabled state, so ZoomTo and Blink check for
    // themselves that there is a selected message of the current document.
    ZoomTo();
    Blink();
}

void CMsgPaletteChildDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
}

// ---- the commands --------------------------------------------------------------------

void CMsgPaletteChildDlg::DeleteSelected() {
    const HTREEITEM shown = m_tree.GetSelectedItem();
    const bool all = shown == nullptr || shown == Root();
    CStringArray groups;
    int lowest = -1;
    // Going from the bottom up keeps the remaining row numbers valid after DeleteItem, and leaves
    // the topmost deleted row in `lowest`. The group name and id have to be read before the row
    // goes.
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        if (all) groups.Add(m_list.GetItemText(row, kGroup));
        GetMsgManager()->RemoveMsg(static_cast<int>(m_list.GetItemData(row)));
        m_list.DeleteItem(row);
        lowest = row;
    }
    const int rows = m_list.GetItemCount();
    if (lowest < 0 || rows == 0) {
        RefreshList(true);
        return;
    }
    // The selection moves to the row that took the place of the topmost deleted one. Of 5 rows,
    // deleting 1 and 3 selects row 1; deleting 3 and 4 leaves 3 rows, so the last, row 2, is
    // selected.
    const int select = lowest < rows ? lowest : rows - 1;
    m_list.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (all) {
        for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
            AcArray<CKVMsgManager::MSGDATA> left;
            // Only the items of groups that are now empty leave the tree. A group noted twice does
            // no harm: the second search finds no item.
            if (GetMsgManager()->GetGroupMsgs(groups[i], left)) continue;
            for (HTREEITEM item = m_tree.GetChildItem(Root()); item != nullptr;
                 item = m_tree.GetNextSiblingItem(item)) {
                if (m_tree.GetItemText(item).CompareNoCase(groups[i]) != 0) continue;
                m_tree.DeleteItem(item);
                break;
            }
        }
    }
    RefreshStatusText();
}

void CMsgPaletteChildDlg::DeleteShown() {
    // The group is read once, before the question, so the one named to the user is the one
    // removed. RemoveGroup takes its messages from all documents, not just the current one.
    const CString group = SelectedGroup();
    if (group.IsEmpty()) {
        if (MessageBox(L"真的删除全部消息吗?", L"确认", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
        GetMsgManager()->RemoveDocMsgs(m_pDoc, true);
    } else {
        const CString question = L"真的删除 " + group + L" 组的全部消息吗?";
        if (MessageBox(question, L"确认", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
        GetMsgManager()->RemoveGroup(group);
    }
    RefreshList(true);
}

// Cuts both arrays down to the areas in the active layout that pass HoldsTable. Without names, or
// with counts that differ, an area cannot be matched to a layout and everything is kept. The
// arrays are changed in place, so callers pass copies of the message's data.
void CMsgPaletteChildDlg::FilterAreas(CStringArray& layoutNames, AcArray<AcDbExtents>& areas) {
    if (layoutNames.GetSize() == 0 || layoutNames.GetSize() != areas.length()) return;
    const CString active = acdbLayoutManager()->findActiveLayout(true).kwszPtr();
    for (int i = 0; i < areas.length();) {
        bool keep = layoutNames[i].CompareNoCase(active) == 0;
        if (keep) {
            CadView::CCadView::SetCurrentView(areas[i], 0);
            keep = HoldsTable(areas[i]);
        }
        if (keep) {
            ++i;
            continue;
        }
        // Both arrays lose the same index, so that each name stays beside its area; i does not
        // advance because the next pair has moved into its place.
        areas.removeAt(i);
        layoutNames.RemoveAt(i);
    }
}

void CMsgPaletteChildDlg::ZoomTo() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    CKVMsgManager::MSGDATA msg;
    if (!GetMsgManager()->GetMsg(static_cast<int>(m_list.GetItemData(row)), msg)) return;
    // A message whose document was closed has a null pDocument, and one of another drawing has
    // coordinates that mean nothing in the current view; both are ignored.
    if (msg.pDocument == nullptr || msg.pDocument != acDocManager->curDocument()) return;
    AcDbExtents target;
    if (msg.areas.length() > 0) {
        // Areas take precedence over entities: the view goes to the union of the areas left after
        // filtering, and the message's entities are not considered.
        AcArray<AcDbExtents> areas = msg.areas;
        CStringArray names;
        names.Copy(msg.layoutNames);
        FilterAreas(names, areas);
        if (areas.isEmpty()) return;
        target = areas[0];
        for (int i = 1; i < areas.length(); ++i)
            target.addExt(areas[i]);
    } else {
        AcDbObjectIdArray ids;
        for (int i = 0; i < msg.objIds.length(); ++i)
            if (msg.objIds[i].isValid() && !msg.objIds[i].isErased()) ids.append(msg.objIds[i]);
        if (ids.isEmpty() || !Tarvel::getEntityExtents(ids, target)) return;
    }
    // Leaves a margin of 10 drawing units on each side: a target from (0,0) to (100,50) becomes
    // (-10,-10) to (110,60). The heights are unchanged.
    const AcGeVector3d grow(10, 10, 0);
    target.set(target.minPoint() - grow, target.maxPoint() + grow);
    CadView::CCadView::SetCurrentView(target, 1);
}

void CMsgPaletteChildDlg::Blink() {
    // Ends any earlier blink first, so that there is at most one blinker and the outlines of the
    // last run are erased before new ones are drawn.
    StopBlink();
    m_blinker = new Tarvel::CEntityBlinker;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        CKVMsgManager::MSGDATA msg;
        if (!GetMsgManager()->GetMsg(static_cast<int>(m_list.GetItemData(row)), msg)) continue;
        if (msg.pDocument == nullptr || msg.pDocument != acDocManager->curDocument()) return;
        for (int i = 0; i < msg.objIds.length(); ++i)
            m_blinker->Add(msg.objIds[i]);
        if (msg.areas.isEmpty()) continue;
        // The palette works outside any command, so the document has to be locked before the
        // drawing is changed. The lock lasts to the end of this row's pass.
        Tarvel::CDocLockWrite lock;
        lock.Lock();
        AcArray<AcDbExtents> areas = msg.areas;
        CStringArray names;
        names.Copy(msg.layoutNames);
        FilterAreas(names, areas);
        if (areas.isEmpty()) continue;
        layerInfo layer(kOutlineLayer, true);
        // The outline layer is unlocked only while outlines are added or erased and is locked
        // again afterwards, which keeps the user from editing them.
        layer.SetIsLocked(false);
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        for (int i = 0; i < areas.length(); ++i) {
            const AcGePoint3d lo = areas[i].minPoint();
            const AcGePoint3d hi = areas[i].maxPoint();
            auto* outline = new AcDbPolyline;
            outline->addVertexAt(0, AcGePoint2d(lo.x, hi.y));
            outline->addVertexAt(1, AcGePoint2d(lo.x, lo.y));
            outline->addVertexAt(2, AcGePoint2d(hi.x, lo.y));
            outline->addVertexAt(3, AcGePoint2d(hi.x, hi.y));
            outline->setClosed(true);
            outline->setColorIndex(1);
            outline->setConstantWidth(1.5);
            outline->setLayer(kOutlineLayer);
            // An outline that could not be added still belongs to this code and is deleted. An
            // added one belongs to the drawing, so only its id is kept, for ClearAreaOutlines to
            // erase it.
            if (KV::addToCurrentSpaceAndClose(outline) != Acad::eOk) {
                delete outline;
                continue;
            }
            m_outlines.append(outline->objectId());
            // Remembered so that DrawingClosing and DocumentClosing can tell whether the drawing
            // being saved or closed is the one holding outlines.
            m_outlineDb = db;
            m_blinker->Add(outline->objectId());
        }
        if (db != nullptr) acedUpdateDisplay();
        layer.SetIsLocked(true);
    }
    // A timer still running from an earlier blink is reused; the new start time below gives the
    // new blink its full length.
    if (m_blinkStart == 0) SetTimer(kBlinkTimer, kBlinkPeriod, nullptr);
    m_blinkStart = ::GetTickCount();
    if (m_blinkStart == 0) m_blinkStart = 1; // 0 means no timer
}

void CMsgPaletteChildDlg::OnTimer(UINT_PTR id) {
    CAcUiDialog::OnTimer(id);
    if (id != kBlinkTimer) return;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 0x200, or 512 ms.
    if (static_cast<DWORD>(::GetTickCount() - m_blinkStart) <= kBlinkLength) return;
    KillTimer(kBlinkTimer);
    StopBlink();
    m_blinkStart = 0;
}

// Can be called at any time; without a blinker it does nothing. The timer is left running and
// m_blinkStart unchanged, so OnTimer ends the timer when its time is up.
void CMsgPaletteChildDlg::StopBlink() {
    if (m_blinker == nullptr) return;
    {
        Tarvel::CDocLockWrite lock;
        lock.Lock();
        // Erasing the outlines changes the drawing and needs the document lock, which is released
        // at the end of this block.
        ClearAreaOutlines();
    }
    delete m_blinker;
    m_blinker = nullptr;
}

void CMsgPaletteChildDlg::ClearAreaOutlines() {
    if (m_outlines.isEmpty()) return;
    layerInfo layer(kOutlineLayer);
    // If the layer is gone, the ids are simply forgotten. Otherwise, outlines that have been
    // erased in the meantime are left out, so that only live ones are passed on for erasing.
    if (layer.IsExist()) {
        layer.SetIsLocked(false);
        AcDbObjectIdArray live;
        for (int i = 0; i < m_outlines.length(); ++i)
            if (m_outlines[i].isValid() && !m_outlines[i].isErased()) live.append(m_outlines[i]);
        if (!live.isEmpty()) Tarvel::eraseEntities(live);
        layer.SetIsLocked(true);
    }
    m_outlines.setLogicalLength(0);
    m_outlineDb = nullptr;
}

void CMsgPaletteChildDlg::SelectEntities() {
    ads_name set = {0, 0};
    bool made = false;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        CKVMsgManager::MSGDATA msg;
        if (!GetMsgManager()->GetMsg(static_cast<int>(m_list.GetItemData(row)), msg)) continue;
        for (int i = 0; i < msg.objIds.length(); ++i) {
            ads_name name = {0, 0};
            // An id that no longer yields an entity name is skipped, and the rest are still
            // selected.
            if (acdbGetAdsName(name, msg.objIds[i]) != Acad::eOk) continue;
            if (made)
                acedSSAdd(name, set, set);
            else
                made = acedSSAdd(name, nullptr, set) == RTNORM;
        }
    }
    if (!made) return;
    // Makes the set the host's current selection, with grips, as if the user had picked the
    // entities. The set itself can then be freed.
    acedSSSetFirst(set, nullptr);
    acedSSFree(set);
}

// m_outlineDb is null while no outlines are drawn, so saving or closing some other drawing does
// not disturb the blinking.
void CMsgPaletteChildDlg::DrawingClosing(AcDbDatabase* db) {
    if (m_blinker == nullptr || db == nullptr || db != m_outlineDb) return;
    StopBlink();
}

void CMsgPaletteChildDlg::DocumentClosing(AcApDocument* doc) {
    if (m_blinker != nullptr && doc != nullptr && doc->database() == m_outlineDb) StopBlink();
    // The entry has to go because a new document may later get the same address and would inherit
    // this one's group. Clearing m_pDoc keeps RebuildTree from storing a group under the dead
    // pointer again.
    m_groupOfDocument.erase(doc);
    if (m_pDoc == doc) m_pDoc = nullptr;
}
