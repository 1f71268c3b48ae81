// The slope style page: the library, the style list, the grid and the
// preview of one slope style.
#include "sectionwork/slopestyles/slopepage.h"

#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/simpleslopes.h"
#include "sectionwork/slopes/stepslope.h"
#include "sectionwork/slopestyles/curveslope.h"
#include "sectionwork/slopestyles/slopegroupdlg.h"

#include "sectionwork/calc/slopefields.h"

#include "roadstore/htmlview.h"

#include "commonkit/listhelpers.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

namespace {

namespace slopepagestyle = platform::dialogstyle;
using Page = CSlopePropertyPage;

constexpr UINT kSlopeGridWindow = 1625; // the grid's window, over the frame 625
constexpr wchar_t kSlopePageTipTitle[] = L"Tarvel提示";
constexpr UINT kSlopePageTipIcon = 64;
constexpr int kSlopePageTipMilliseconds = 4000;
// Length of the diagonal margin that DrawPreview adds at two corners of the sketch, in drawing
// units.
constexpr double kSlopePreviewMargin = 0.05;

platform::ResourceTable SlopePageTemplate() {
    using slopepagestyle::kButton;
    using slopepagestyle::kCheck;
    using slopepagestyle::kChild;
    // LBS_NOTIFY makes the boxes send the selection messages that the page handles. There is no
    // sort style, so rows keep the order of m_library and m_style, on which the shared indices
    // depend.
    constexpr DWORD kBox = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    platform::DialogTemplate d{.id = Page::IDD,
                               .caption = L"边坡样式",
                               .style = WS_CHILD | WS_CAPTION,
                               .rect = {0, 0, 330, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Buttons that need a selected entry start disabled; OnLibrarySelected and OnStyleSelected
    // turn them on.
    d.controls = {
        {0xFFFF, L"Static", L"组件库:", kChild, {5, 4, 60, 8}},
        {Page::IDC_SLOPE_LIBRARY, L"ListBox", L"", kBox, {5, 14, 70, 110}},
        {Page::IDC_SLOPE_ADD, L"Button", L">", kButton | WS_DISABLED, {79, 50, 20, 20}},
        {0xFFFF, L"Static", L"已选组件:", kChild, {103, 4, 60, 8}},
        {Page::IDC_SLOPE_STYLE, L"ListBox", L"", kBox, {103, 14, 70, 110}},
        {Page::IDC_SLOPE_UP, L"Button", L"上", kButton | WS_DISABLED, {177, 30, 12, 12}},
        {Page::IDC_SLOPE_DOWN, L"Button", L"下", kButton | WS_DISABLED, {177, 46, 12, 12}},
        {Page::IDC_SLOPE_DELETE, L"Button", L"删", kButton | WS_DISABLED, {177, 62, 12, 12}},
        {Page::IDC_SLOPE_SAVE_GROUP, L"Button", L"存", kButton, {177, 78, 12, 12}},
        {Page::IDC_SLOPE_READ_GROUP, L"Button", L"读", kButton, {177, 94, 12, 12}},
        {Page::IDC_SLOPE_GRID, L"Static", L"组件属性:", kChild, {195, 4, 130, 120}},
        {Page::IDC_SLOPE_PREVIEW, L"Static", L"", kChild | SS_NOTIFY, {5, 130, 250, 65}},
        {Page::IDC_SLOPE_FROM_CURVES, L"Button", L"曲", kButton, {5, 126, 12, 12}},
        {Page::IDC_SLOPE_DELETE_CUSTOM, L"Button", L"删", kButton | WS_DISABLED, {21, 126, 12, 12}},
        {Page::IDC_SLOPE_DRAW, L"Button", L"绘", kButton | WS_DISABLED, {37, 126, 12, 12}},
        {Page::IDC_SLOPE_FLASH, L"Button", L"闪烁当前选中组件", kCheck, {260, 150, 68, 10}},
        {Page::IDC_SLOPE_GUTTER_FORCED, L"Button", L"边沟强制布设", kCheck, {260, 166, 68, 10}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The commands sit inside one popup because ShowStepMenu tracks the first submenu and not the
    // menu bar itself.
    table.menus.push_back({CSlopePropertyPage::IDR_STEP_MENU,
                           {{L"分级",
                             0,
                             MF_POPUP,
                             {{L"添加", CSlopePropertyPage::ID_STEP_ADD},
                              {L"删除", CSlopePropertyPage::ID_STEP_DELETE},
                              {L"上移", CSlopePropertyPage::ID_STEP_UP},
                              {L"下移", CSlopePropertyPage::ID_STEP_DOWN}}}}});
    return table;
}

const platform::ResourceRegistration kSlopePageResources(SlopePageTemplate());

// A gutter (rectangular or trapezoidal) or a graded slope with a gutter
// platform (a step of negative platform width): placed even where the
// ground does not ask for it while the gutter-forced check is on.
bool IsGutterRecord(const HDM::CSlpData& record) {
    const HDM::CSlpData::ComType type = slp::Type(record);
    if (type == HDM::CSlpData::kRectDitch || type == HDM::CSlpData::kTrapDitch) return true;
    if (type != HDM::CSlpData::kBenched) return false;
    // One step of negative width is enough: widths 2 and -1 make a gutter record, while 2 and 0 do
    // not.
    for (INT_PTR i = 0; i < record.m_steps.GetSize(); ++i)
        if (slp::PlatformWidth(record.m_steps[i]) < 0) return true;
    return false;
}

// Knows a step row by the character that StepCaption puts in front of the number. A change of that
// caption has to be made in both functions.
bool IsStepItem(const CXTPPropertyGridItem* item) {
    return item != nullptr && item->GetCaption().Find(L"第") >= 0;
}

// Searches depth first, testing the item before its children, and returns the first match. Null in
// gives null out.
CXTPPropertyGridItem* FindCaption(CXTPPropertyGridItem* item, const CString& caption) {
    if (item == nullptr) return nullptr;
    if (item->GetCaption() == caption) return item;
    for (int i = 0; i < item->GetChildCount(); ++i)
        if (CXTPPropertyGridItem* found = FindCaption(item->GetChild(i), caption)) return found;
    return nullptr;
}

// The number counts from 1, while step indices count from 0, so step 0 is shown as 第1级.
CString StepCaption(int number) {
    CString caption;
    caption.Format(L"第%d级", number);
    return caption;
}

} // namespace

IMPLEMENT_DYNAMIC(CSlopePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSlopePropertyPage, CPropertyPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_LBN_SELCHANGE(CSlopePropertyPage::IDC_SLOPE_LIBRARY, &CSlopePropertyPage::OnLibrarySelected)
ON_LBN_SELCHANGE(CSlopePropertyPage::IDC_SLOPE_STYLE, &CSlopePropertyPage::OnStyleSelected)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_ADD, &CSlopePropertyPage::OnAddToStyle)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_UP, &CSlopePropertyPage::OnMoveUp)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_DOWN, &CSlopePropertyPage::OnMoveDown)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_DELETE, &CSlopePropertyPage::OnDeleteFromStyle)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_SAVE_GROUP, &CSlopePropertyPage::OnSaveGroup)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_READ_GROUP, &CSlopePropertyPage::OnReadGroup)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_DELETE_CUSTOM, &CSlopePropertyPage::OnDeleteCustom)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_FROM_CURVES, &CSlopePropertyPage::OnFromCurves)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_DRAW, &CSlopePropertyPage::OnDrawIntoDrawing)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_FLASH, &CSlopePropertyPage::OnFlashCheck)
ON_BN_CLICKED(CSlopePropertyPage::IDC_SLOPE_GUTTER_FORCED, &CSlopePropertyPage::OnGutterForcedCheck)
ON_COMMAND(CSlopePropertyPage::ID_STEP_ADD, &CSlopePropertyPage::OnStepAdd)
ON_COMMAND(CSlopePropertyPage::ID_STEP_DELETE, &CSlopePropertyPage::OnStepDelete)
ON_COMMAND(CSlopePropertyPage::ID_STEP_UP, &CSlopePropertyPage::OnStepUp)
ON_COMMAND(CSlopePropertyPage::ID_STEP_DOWN, &CSlopePropertyPage::OnStepDown)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CSlopePropertyPage::OnGridNotify)
END_MESSAGE_MAP()

CSlopePropertyPage::CSlopePropertyPage() : CPropertyPage(IDD) {}

// Frees the style's components, the drawables and the sketch entities, in that order. The library
// entries are not deleted here, as the page merely points to them.
CSlopePropertyPage::~CSlopePropertyPage() {
    // The components let go of the view first; then their entities go.
    for (CSlopeModule* m : m_style)
        delete m;
    m_style.clear();
    m_flashDrawables.clear();
    for (AcDbEntity* e : m_sketch)
        delete e;
}

// UpdateData(TRUE) runs through here, which is how m_bFlash and m_bGutterForced pick up the state
// of their check boxes.
void CSlopePropertyPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SLOPE_LIBRARY, m_listLibrary);
    DDX_Control(dx, IDC_SLOPE_STYLE, m_listStyle);
    DDX_Control(dx, IDC_SLOPE_PREVIEW, m_preview);
    DDX_Check(dx, IDC_SLOPE_FLASH, m_bFlash);
    DDX_Check(dx, IDC_SLOPE_GUTTER_FORCED, m_bGutterForced);
}

BOOL CSlopePropertyPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_preview.init(true);
    RECT place{};
    // The static control marks the place for the grid. Its rectangle comes in screen coordinates
    // and must be converted before Create, which expects the page's own.
    if (CWnd* frame = GetDlgItem(IDC_SLOPE_GRID)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_grid.Create(place, this, kSlopeGridWindow);
    // Entries added before the window existed get their row here; AddLibraryItem adds the row
    // itself once there is a window.
    for (CSlopeModule* m : m_library) {
        m->SetPropertyGrid(&m_grid);
        m_listLibrary.AddString(m->GetName());
    }
    m_libSel = m_library.empty() ? -1 : 0;
    m_listLibrary.SetCurSel(m_libSel);
    if (m_libSel >= 0) m_library[0]->FillPropertyGrid();
    if (m_tips.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        m_tips.SetDelayTime(TTDT_INITIAL, 600);
        // The tip appears after 0.6 seconds and stays for almost 17, since some of the texts are
        // long.
        m_tips.SetDelayTime(TTDT_AUTOPOP, 16960);
        // Setting a width also lets the tip wrap its text over several lines.
        m_tips.SetMaxTipWidth(300);
        const struct {
            int id;
            const wchar_t* text;
        } tips[] = {
            {IDC_SLOPE_LIBRARY, L"可以使用的边坡组件。使用列表右边的箭头可以选用选中的组件并将其添加到边坡样式列表中。"},
            {IDC_SLOPE_ADD, L"将组件库中选中的组件添加到样式列表，即选用该组件。"},
            {IDC_SLOPE_STYLE, L"当前填挖方分类下的边坡样式。"},
            {IDC_SLOPE_UP, L"向上移动选中组件的位置。"},
            {IDC_SLOPE_DOWN, L"向下移动选中组件的位置。"},
            {IDC_SLOPE_DELETE, L"删除选中的组件。"},
            {IDC_SLOPE_SAVE_GROUP, L"将列表中的数据保存为自定义组件组。"},
            {IDC_SLOPE_READ_GROUP, L"读取自定义组件组并显示在列表中。"},
            {IDC_SLOPE_GRID, L"当前选中边坡组件的属性。"},
            {IDC_SLOPE_FROM_CURVES, L"从图面上选择表示边坡样式的曲线，作为自定义组件添加到组件库当中。曲线的比例必须为1:1。"},
            {IDC_SLOPE_DELETE_CUSTOM, L"删除组件库当中的自定义边坡组件。"},
            {IDC_SLOPE_DRAW, L"在图面上绘制选中的边坡组件的示意图。"},
            {IDC_SLOPE_FLASH, L"是否在示意图中闪烁“已选组件”列表中选中的组件。"},
        };
        for (const auto& tip : tips)
            if (CWnd* control = GetDlgItem(tip.id)) m_tips.AddTool(control, tip.text);
        m_tips.Activate(TRUE);
    }
    return TRUE;
}

// The tip control has no mouse input of its own from the page's controls, so mouse messages are
// passed on to it here. The handle check covers messages that arrive before it is created.
BOOL CSlopePropertyPage::PreTranslateMessage(MSG* msg) {
    if (m_tips.GetSafeHwnd() != nullptr && msg->message >= WM_MOUSEMOVE && msg->message <= WM_MOUSEWHEEL)
        m_tips.RelayEvent(msg);
    return CPropertyPage::PreTranslateMessage(msg);
}

// The timer and the view's contents are dropped while the window still exists, before the base
// class handles its destruction.
void CSlopePropertyPage::OnDestroy() {
    StopFlash();
    ClearPreview();
    CPropertyPage::OnDestroy();
}

// Copies check boxes and list selections into the members. Handlers call it first, because
// m_libSel and m_styleSel are plain copies that go stale; a list without a selection gives -1.
void CSlopePropertyPage::RefreshSelections() {
    UpdateData(TRUE);
    m_libSel = m_listLibrary.GetCurSel();
    m_styleSel = m_listStyle.GetCurSel();
}

// Returns the component shown in the grid, or null. The library is tested first, which is
// unambiguous because selecting in one list clears the other.
CSlopeModule* CSlopePropertyPage::Selected() const {
    if (m_libSel >= 0 && m_libSel < static_cast<int>(m_library.size())) return m_library[m_libSel];
    if (m_styleSel >= 0 && m_styleSel < static_cast<int>(m_style.size())) return m_style[m_styleSel];
    return nullptr;
}

// ---- the dialog's calls ----

void CSlopePropertyPage::LoadSlopes(HDM::CSlpDataArray& records, bool left) {
    // Replaces the style with components built from the records. With the gutter check on, gutter
    // records are marked as forced in the caller's array too, before the components are made from
    // them.
    m_bLeft = left;
    // FlashStep draws from m_style, so the timer has to stop before the components are deleted.
    StopFlash();
    for (CSlopeModule* m : m_style)
        delete m;
    m_style.clear();
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (m_bGutterForced)
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            if (IsGutterRecord(records[i])) slp::SetForced(records[i], true);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CSlopeModule* m = CreateSlopeModule(static_cast<int>(slp::Type(records[i])));
        // A type without a component is skipped, so positions in m_style need not match those in
        // records.
        if (m == nullptr) continue;
        m->SetPropertyGrid(&m_grid);
        m->FromSlpData(records[i]);
        m_style.push_back(m);
    }
    // Before the window exists only m_style is filled, because the list and the preview need their
    // controls.
    if (!GetSafeHwnd()) return;
    RefillStyleList();
    DrawPreview();
}

// Rebuilds the array from the components themselves. Grid edits are already in them, since
// OnGridNotify applies each change as it is made.
void CSlopePropertyPage::SaveSlopes(HDM::CSlpDataArray& records) const {
    records.RemoveAll();
    for (const CSlopeModule* m : m_style)
        records.Add(m->ToSlpData());
}

// Switches the page on or off. Switching off empties the list box and the preview but keeps
// m_style, so SaveSlopes still returns the components.
void CSlopePropertyPage::EnablePage(bool enable) {
    for (int id : {IDC_SLOPE_LIBRARY, IDC_SLOPE_PREVIEW, IDC_SLOPE_READ_GROUP, IDC_SLOPE_SAVE_GROUP,
                   IDC_SLOPE_FROM_CURVES, IDC_SLOPE_DRAW})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    m_grid.EnableWindow(enable);
    if (!enable) {
        StopFlash();
        m_listStyle.ResetContent();
        if (CWnd* add = GetDlgItem(IDC_SLOPE_ADD)) add->EnableWindow(FALSE);
        ClearPreview();
    }
    // With the rows gone there is no selection, so this call also disables the up, down and delete
    // buttons.
    OnStyleSelected();
}

// Flashing needs both the caller's request and the page's check box; either one off stops it.
void CSlopePropertyPage::SetFlash(bool on) {
    StopFlash();
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (on && m_bFlash) {
        SetTimer(kFlashTimer, kFlashMilliseconds);
        m_flashRunning = true;
    } else {
        // With m_blink false, FlashStep draws the selected component too. Without this step a stop
        // during the dark phase would leave it missing from the preview.
        m_blink = false;
        FlashStep();
    }
}

// Adds an entry that the page uses but doesn't own. The row is appended at the same index as in
// m_library.
void CSlopePropertyPage::AddLibraryItem(CSlopeModule* module) {
    module->SetPropertyGrid(&m_grid);
    m_library.push_back(module);
    if (GetSafeHwnd()) m_listLibrary.AddString(module->GetName());
}

void CSlopePropertyPage::RemoveLibraryItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_library.size())) return;
    // The entry isn't deleted, because the page doesn't own it.
    m_library.erase(m_library.begin() + index);
    if (!GetSafeHwnd()) return;
    // Read before the row is deleted, since deleting the selected row clears the selection.
    const bool showing = m_listLibrary.GetCurSel() >= 0;
    m_listLibrary.DeleteString(static_cast<UINT>(index));
    if (!showing) return;
    const int count = m_listLibrary.GetCount();
    // Selects the entry that moved into the gap, or the last one: of 17 entries, removing 15
    // selects 15 again, removing 16 selects 15.
    m_listLibrary.SetCurSel(index < count ? index : count - 1);
    OnLibrarySelected(); // the grid no longer shows the removed entry
}

// ---- the lists ----

void CSlopePropertyPage::OnLibrarySelected() {
    // Shows the selected library entry in the grid and takes the selection away from the style
    // list. Without a valid selection it only disables the three library buttons.
    RefreshSelections();
    CWnd* deleteCustom = GetDlgItem(IDC_SLOPE_DELETE_CUSTOM);
    CWnd* draw = GetDlgItem(IDC_SLOPE_DRAW);
    CWnd* add = GetDlgItem(IDC_SLOPE_ADD);
    if (m_libSel < 0 || m_libSel >= static_cast<int>(m_library.size())) {
        for (CWnd* w : {deleteCustom, draw, add})
            if (w) w->EnableWindow(FALSE);
        return;
    }
    CSlopeModule* entry = m_library[m_libSel];
    entry->SetPropertyGrid(&m_grid);
    entry->FillPropertyGrid();
    // An exact type match: built-in entries can't be deleted from the library.
    if (deleteCustom) deleteCustom->EnableWindow(typeid(*entry) == typeid(CCustomSlope));
    if (draw) draw->EnableWindow(TRUE);
    if (add) add->EnableWindow(TRUE);
    // Must come before the call below. OnStyleSelected then finds no selection, disables its
    // buttons and returns; with a row still selected the two handlers would call each other
    // without end.
    m_listStyle.SetCurSel(-1);
    OnStyleSelected();
}

// Counterpart of OnLibrarySelected for the style list: shows the component, sets the buttons by
// its position and clears the library selection.
void CSlopePropertyPage::OnStyleSelected() {
    RefreshSelections();
    CWnd* up = GetDlgItem(IDC_SLOPE_UP);
    CWnd* down = GetDlgItem(IDC_SLOPE_DOWN);
    CWnd* del = GetDlgItem(IDC_SLOPE_DELETE);
    const int count = static_cast<int>(m_style.size());
    if (count == 0 || m_styleSel < 0 || m_styleSel >= count) {
        for (CWnd* w : {up, down, del})
            if (w) w->EnableWindow(FALSE);
        return;
    }
    CSlopeModule* entry = m_style[m_styleSel];
    entry->SetPropertyGrid(&m_grid);
    entry->FillPropertyGrid();
    // The ends of the list have nowhere further to go: of three rows, row 0 can only move down,
    // row 1 both ways and row 2 only up.
    if (up) up->EnableWindow(m_styleSel > 0);
    if (down) down->EnableWindow(m_styleSel < count - 1);
    if (del) del->EnableWindow(TRUE);
    m_listLibrary.SetCurSel(-1);
    OnLibrarySelected();
    if (m_bGutterForced) {
        ApplyGutterForced();
        // The grid was filled before ApplyGutterForced changed the components, so it is filled
        // again to show the new values.
        FillGridFromStyle();
    }
}

void CSlopePropertyPage::FillGridFromStyle() {
    if (m_styleSel < 0 || m_styleSel >= static_cast<int>(m_style.size())) return;
    m_style[m_styleSel]->SetPropertyGrid(&m_grid);
    m_style[m_styleSel]->FillPropertyGrid();
}

// Judges each component by the record it would save, so a graded slope that has gained a gutter
// platform is caught as well. It works one way: turning the check off doesn't set components free
// again.
void CSlopePropertyPage::ApplyGutterForced() {
    for (CSlopeModule* m : m_style)
        if (IsGutterRecord(m->ToSlpData())) m->SetFree(false);
}

// SetCurSel sends no selection message, so the handler is called by hand. An empty style falls
// back to the first library entry, which keeps the grid in use.
void CSlopePropertyPage::RefillStyleList() {
    m_listStyle.ResetContent();
    for (CSlopeModule* m : m_style)
        m_listStyle.AddString(m->GetName());
    if (m_style.empty()) {
        m_listLibrary.SetCurSel(m_library.empty() ? -1 : 0);
        OnLibrarySelected();
    } else {
        m_listStyle.SetCurSel(0);
        OnStyleSelected();
    }
}

void CSlopePropertyPage::OnAddToStyle() {
    RefreshSelections();
    if (m_libSel < 0 || m_libSel >= static_cast<int>(m_library.size())) return;
    CSlopeModule* prototype = m_library[m_libSel];
    prototype->SetPropertyGrid(&m_grid);
    // Takes the values now in the grid into the library entry, so that the clone starts with what
    // the user sees.
    prototype->ReadPropertyGrid();
    // The style gets its own copy. Later edits to it leave the library entry as it is, and the
    // same entry can be added several times.
    CSlopeModule* clone = prototype->Clone();
    clone->SetPropertyGrid(&m_grid);
    if (m_bGutterForced && IsGutterRecord(clone->ToSlpData())) clone->SetFree(false);
    StopFlash();
    m_style.push_back(clone);
    // AddString returns the new row, which equals the clone's index in m_style because both append
    // at the end.
    m_listStyle.SetCurSel(m_listStyle.AddString(clone->GetName()));
    m_listLibrary.SetCurSel(-1);
    OnStyleSelected();
    DrawPreview();
    if (m_bGutterForced) {
        ApplyGutterForced();
        FillGridFromStyle();
    }
}

// Moves the component in m_style and its row in the list box together; the two must keep the same
// order.
void CSlopePropertyPage::OnMoveUp() {
    RefreshSelections();
    if (m_styleSel <= 0 || m_styleSel >= static_cast<int>(m_style.size())) return;
    StopFlash();
    std::swap(m_style[m_styleSel], m_style[m_styleSel - 1]);
    KV::ListBoxUpItem(&m_listStyle);
    // Called again after the move to read the selection afresh and set the up and down buttons for
    // the new position.
    OnStyleSelected();
    DrawPreview();
}

void CSlopePropertyPage::OnMoveDown() {
    RefreshSelections();
    // The last component has no neighbour below: of three, index 2 gives 3, which isn't below the
    // size, and nothing moves.
    if (m_styleSel < 0 || m_styleSel + 1 >= static_cast<int>(m_style.size())) return;
    StopFlash();
    std::swap(m_style[m_styleSel], m_style[m_styleSel + 1]);
    KV::ListBoxDownItem(&m_listStyle);
    OnStyleSelected();
    DrawPreview();
}

// Removes the component from the style and its row from the list, then redraws. When the style is
// empty the selection goes to the library.
void CSlopePropertyPage::OnDeleteFromStyle() {
    RefreshSelections();
    if (m_styleSel < 0 || m_styleSel >= static_cast<int>(m_style.size())) return;
    // The timer must not draw between the deletion of the component and the erasing of its
    // pointer.
    StopFlash();
    delete m_style[m_styleSel];
    m_style.erase(m_style.begin() + m_styleSel);
    KV::ListBoxDelItem(&m_listStyle);
    DrawPreview();
    if (m_style.empty()) {
        m_listLibrary.SetCurSel(m_library.empty() ? -1 : 0);
        OnLibrarySelected();
    } else {
        OnStyleSelected();
    }
}

// ---- groups and custom components ----

void CSlopePropertyPage::OnSaveGroup() {
    RefreshSelections();
    if (m_style.empty()) {
        DL::ShowToolTip(&m_listStyle, kSlopePageTipTitle, L"样式列表中没有加入任何边坡组件，请添加组件以后再保存",
                        kSlopePageTipIcon, kSlopePageTipMilliseconds);
        return;
    }
    if (m_owner) m_owner->EnableFlash(false);
    {
        // The inner block ends the dialog before flashing is turned on again, so its destructor
        // has freed the other groups by then.
        CCustomSlpStyleListDlg groups(this);
        groups.m_bSaveMode = true;
        // The dialog gets the page's own pointers, not clones. The page stays their owner, and the
        // dialog spares that group when it frees the rest.
        groups.m_slopeModules = m_style;
        groups.DoModal();
    }
    if (m_owner) m_owner->EnableFlash(true);
}

void CSlopePropertyPage::OnReadGroup() {
    RefreshSelections();
    if (m_owner) m_owner->EnableFlash(false);
    CCustomSlpStyleListDlg groups(this);
    groups.m_bSaveMode = false;
    if (groups.DoModal() == IDOK) {
        StopFlash();
        // The old components are freed only after OK, so a cancelled dialog leaves the style as it
        // was.
        for (CSlopeModule* m : m_style)
            delete m;
        // The page takes over the chosen group's modules. They were created in the dialog, so they
        // still need this page's grid.
        m_style = groups.m_slopeModules;
        for (CSlopeModule* m : m_style)
            m->SetPropertyGrid(&m_grid);
        RefillStyleList();
        DrawPreview();
    }
    if (m_owner) m_owner->EnableFlash(true);
}

// Confirms and passes the removal to m_owner, because the page doesn't own library entries. The
// button is enabled for custom components only, so the type isn't tested again.
void CSlopePropertyPage::OnDeleteCustom() {
    RefreshSelections();
    if (m_libSel < 0 || m_libSel >= static_cast<int>(m_library.size()) || m_owner == nullptr) return;
    if (::MessageBox(GetSafeHwnd(), L"您确认要删除该自定义组件吗?", L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    m_owner->RemoveCustomSlope(m_libSel);
}

// Shows the windows from the outermost inwards, the reverse of HideForDrawing, and makes this page
// the active one again.
void CSlopePropertyPage::ShowPageAgain() {
    CPropertySheet* sheet = GetSheet();
    CWnd* dialog = sheet ? sheet->GetParent() : nullptr;
    for (CWnd* w : {dialog, static_cast<CWnd*>(sheet), static_cast<CWnd*>(this)})
        if (w) w->ShowWindow(SW_SHOW);
    EnableWindow(TRUE);
    if (sheet) sheet->SetActivePage(this);
}

// Gets the dialog out of the way for picking in the drawing. Each use needs a later ShowPageAgain,
// or the dialog would stay hidden.
void CSlopePropertyPage::HideForDrawing() {
    CPropertySheet* sheet = GetSheet();
    CWnd* dialog = sheet ? sheet->GetParent() : nullptr;
    for (CWnd* w : {static_cast<CWnd*>(this), static_cast<CWnd*>(sheet), dialog})
        if (w) w->ShowWindow(SW_HIDE);
    if (CMDIFrameWnd* frame = acedGetAcadFrame()) {
        // A modal dialog disables the main frame; it has to accept input again before the user can
        // pick anything.
        frame->EnableWindow(TRUE);
        frame->SetActiveWindow();
    }
}

void CSlopePropertyPage::OnFromCurves() {
    RefreshSelections();
    HideForDrawing();
    CCustomSlope* slope = CustomSlopeFromCurves(&m_grid);
    // Comes before the null check, so that a cancelled selection brings the page back too.
    ShowPageAgain();
    if (slope == nullptr) return;
    if (m_owner == nullptr) {
        // Without an owner no one would take the component over, so it is freed here.
        delete slope;
        return;
    }
    m_owner->AddCustomSlope(slope);
    // Picks the last row as the new component, which relies on the owner having appended it to
    // this page's library.
    m_listLibrary.SetCurSel(m_listLibrary.GetCount() - 1);
    OnLibrarySelected();
}

// Draws the selected library entry at a picked point. The page comes back whether or not a point
// was given.
void CSlopePropertyPage::OnDrawIntoDrawing() {
    RefreshSelections();
    if (m_libSel < 0 || m_libSel >= static_cast<int>(m_library.size())) return;
    HideForDrawing();
    Tarvel::CAcUiPrPoint where(L"请选择绘制点", nullptr);
    where.setAllowNone(true);
    if (where.go() == Tarvel::CAcUiPrBase::kNormal) {
        CSlopeModule* entry = m_library[m_libSel];
        entry->DrawPreview(where.value(), 256);
        wchar_t answer[2049] = {};
        // The answer isn't used; the prompt holds the drawing in view until the user presses
        // Enter.
        acedGetString(0, L"\n回车返回...", answer);
    }
    ShowPageAgain();
}

void CSlopePropertyPage::OnFlashCheck() {
    RefreshSelections();
    SetFlash(m_bFlash != FALSE);
}

// Turning the check on changes the components at once. The grid is refilled in both cases, though
// a library entry shown in it is left alone, as FillGridFromStyle needs a style selection.
void CSlopePropertyPage::OnGutterForcedCheck() {
    RefreshSelections();
    if (m_bGutterForced) ApplyGutterForced();
    FillGridFromStyle();
}

// ---- the grid ----

LRESULT CSlopePropertyPage::OnGridNotify(WPARAM code, LPARAM lParam) {
    // A right click opens the step menu; after that only value changes are handled. Two type rows
    // rebuild their own child rows, the others are read into the component, and the preview is
    // redrawn.
    if (code == XTP_PGN_RCLICK) {
        ShowStepMenu(reinterpret_cast<CXTPPropertyGridItem*>(lParam));
        return 0;
    }
    if (code != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    RefreshSelections();
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    CSlopeModule* entry = Selected();
    if (entry == nullptr || item == nullptr) return 0;
    const int choice = item->GetConstraints()->GetCurrent();
    if (item->GetCaption() == L"平台类型") {
        auto* graded = dynamic_cast<CStepSlope*>(entry);
        CXTPPropertyGridItem* step = item->GetParentItem();
        if (graded && step) {
            // The step row's item data holds its index from 0, the same number that SelectedStep
            // returns.
            const int index = static_cast<int>(step->GetItemData());
            graded->SetPlatformType(index, choice);
            // The new type needs other child rows, so they are rebuilt after the component has
            // taken the type over.
            graded->AddPlatformItems(index, item);
            // A new platform can turn the slope into a gutter record, which the forced check then
            // has to cover.
            if (choice != 0 && m_bGutterForced) ApplyGutterForced();
            FillGridFromStyle();
        }
    } else if (item->GetCaption() == L"沟类型") {
        if (auto* ditch = dynamic_cast<CIntercepWatertDitch*>(entry)) {
            ditch->SetDitchType(choice);
            ditch->AddGutterItems(item);
        }
    } else {
        // Reads the whole grid back and not just the changed row, so the component doesn't have to
        // know which row it was.
        entry->ReadPropertyGrid();
    }
    DrawPreview();
    return 0;
}

// Opens the menu for a graded slope only. The commands work on the grid's selection, so the step
// under the cursor is selected first.
void CSlopePropertyPage::ShowStepMenu(CXTPPropertyGridItem* clicked) {
    RefreshSelections();
    CSlopeModule* entry = Selected();
    if (entry == nullptr || typeid(*entry) != typeid(CStepSlope)) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_STEP_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    if (IsStepItem(clicked)) {
        clicked->Select();
    } else if (clicked != nullptr && IsStepItem(clicked->GetParentItem())) {
        clicked->GetParentItem()->Select();
    } else {
        // Outside a step there is nothing to delete or move, which leaves adding as the one usable
        // command.
        for (UINT id : {ID_STEP_DELETE, ID_STEP_UP, ID_STEP_DOWN})
            popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Accepts the step row or a row directly under it. Returns the index from 0, or -1 when neither is
// selected.
int CSlopePropertyPage::SelectedStep() const {
    CXTPPropertyGridItem* item = m_grid.GetSelectedItem();
    if (item == nullptr) return -1;
    if (!IsStepItem(item)) item = item->GetParentItem();
    if (!IsStepItem(item)) return -1;
    return static_cast<int>(item->GetItemData());
}

// Finds the row by its caption, because refilling the grid replaces the rows. Step 1 is looked up
// as 第2级.
void CSlopePropertyPage::SelectStepItem(int step) {
    const CString caption = StepCaption(step + 1);
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        if (CXTPPropertyGridItem* found = FindCaption(m_grid.GetCategory(i), caption)) {
            found->Select();
            return;
        }
}

void CSlopePropertyPage::OnStepAdd() {
    RefreshSelections();
    CSlopeModule* entry = Selected();
    // The exact type test is what makes the static_cast below valid.
    if (entry == nullptr || typeid(*entry) != typeid(CStepSlope)) return;
    auto* graded = static_cast<CStepSlope*>(entry);
    graded->AddStep(1, 1, CShoulder(), 0, 0);
    graded->FillPropertyGrid();
    DrawPreview();
}

void CSlopePropertyPage::OnStepDelete() {
    RefreshSelections();
    CSlopeModule* entry = Selected();
    if (entry == nullptr || typeid(*entry) != typeid(CStepSlope) || SelectedStep() < 0) return;
    CXTPPropertyGridItem* item = m_grid.GetSelectedItem();
    if (!IsStepItem(item)) item = item->GetParentItem();
    // The row is removed from the grid first. Reading the grid then leaves the component with the
    // remaining steps, and filling it again numbers them without a gap.
    item->Remove();
    entry->ReadPropertyGrid();
    entry->FillPropertyGrid();
    DrawPreview();
}

void CSlopePropertyPage::OnStepUp() {
    MoveStep(-1);
}

void CSlopePropertyPage::OnStepDown() {
    MoveStep(1);
}

// Swaps the selected step with its neighbour, -1 for up and 1 for down. At either end nothing
// happens: of three steps, step 2 moved by 1 would be 3.
void CSlopePropertyPage::MoveStep(int by) {
    RefreshSelections();
    CSlopeModule* entry = Selected();
    const int step = SelectedStep();
    if (entry == nullptr || typeid(*entry) != typeid(CStepSlope) || step < 0) return;
    auto* graded = static_cast<CStepSlope*>(entry);
    const int other = step + by;
    if (other < 0 || other >= static_cast<int>(graded->Steps.size())) return;
    // Values still in the grid are taken over before the swap, since the refill below would
    // overwrite them.
    graded->ReadPropertyGrid();
    graded->SwapSteps(step, other);
    graded->FillPropertyGrid();
    // Selecting the moved step lets the user move it again without clicking it first.
    SelectStepItem(other);
    DrawPreview();
}

// ---- the preview ----

void CSlopePropertyPage::StopFlash() {
    // The flag is cleared even without a window. Calling this when no timer runs does nothing, so
    // callers needn't check.
    if (m_flashRunning && GetSafeHwnd()) KillTimer(kFlashTimer);
    m_flashRunning = false;
}

void CSlopePropertyPage::ClearPreview() {
    if (AcGsView* view = m_preview.view()) {
        // The view was given raw pointers to the drawables, so it must let go of them before the
        // vector frees them.
        view->eraseAll();
        view->invalidate();
    }
    m_flashDrawables.clear();
}

void CSlopePropertyPage::DrawPreview() {
    // Redraws the whole style and frames it. Does nothing without a view, for example before the
    // page is created.
    AcGsView* view = m_preview.view();
    if (view == nullptr) return;
    // Reads m_bFlash afresh, as it decides at the end whether the timer starts again.
    UpdateData(TRUE);
    StopFlash();
    ClearPreview();
    // The previous entities are set aside and deleted after the loop, once the components have
    // drawn their new ones.
    std::vector<AcDbEntity*> old = std::move(m_sketch);
    // A moved-from vector has no guaranteed content, so it is emptied before new entities are
    // added.
    m_sketch.clear();
    AcDbExtents extents;
    bool any = false;
    AcGePoint3d at(0, 0, 0);
    for (std::size_t i = 0; i < m_style.size(); ++i) {
        CSlopeModule* m = m_style[i];
        m->SetPreviewContext(view, m_preview.model(), m_nFillDig != 1, m_bLeft);
        // Each component starts where the one before it ended, so the order in m_style shapes the
        // sketch. The number passed counts from 1.
        at = m->DrawPreview(at, static_cast<int>(i) + 1);
        const AcGePoint3dArray points = m->GetPreviewPoints();
        for (int k = 0; k < points.length(); ++k) {
            extents.addPoint(points[k]);
            any = true;
        }
        // The page takes over the entities; they are deleted at the next redraw or in the
        // destructor.
        for (AcDbEntity* e : m->GetPreviewEntities())
            m_sketch.push_back(e);
    }
    for (AcDbEntity* e : old)
        delete e;
    if (m_style.empty()) {
        view->invalidate();
        return;
    }
    if (any) {
        // Splits the margin equally over x and y: 0.05 times cos 45 degrees is about 0.035. A
        // sketch from (0,0) to (2,1) is framed from about (-0.035,-0.035) to (2.035,1.035).
        const double c = kSlopePreviewMargin * std::cos(std::numbers::pi / 4);
        const AcGeVector3d margin(c, c, 0);
        extents.addPoint(extents.minPoint() - margin);
        extents.addPoint(extents.maxPoint() + margin);
        m_preview.SetView(extents);
        m_preview.extents = extents;
        m_extents = extents;
    }
    view->invalidate();
    // The timer was stopped above for the rebuild, so it is started again here when the check is
    // on.
    if (m_bFlash) {
        SetTimer(kFlashTimer, kFlashMilliseconds);
        m_flashRunning = true;
    }
}

void CSlopePropertyPage::OnTimer(UINT_PTR id) {
    // A tick that arrives while a step is still drawing is dropped instead of nesting a second
    // one.
    if (id == kFlashTimer && !m_flashBusy) FlashStep();
    CPropertyPage::OnTimer(id);
}

// Rebuilds the view's contents from the components' entities. On alternate steps the selected
// component is left out, which makes it blink.
void CSlopePropertyPage::FlashStep() {
    AcGsView* view = m_preview.view();
    if (view == nullptr) return;
    m_flashBusy = true;
    // Erased before the drawables are freed, as in ClearPreview, because the view holds plain
    // pointers to them.
    view->eraseAll();
    m_flashDrawables.clear();
    for (int i = 0; i < static_cast<int>(m_style.size()); ++i) {
        if (m_blink && i == m_styleSel) continue;
        for (AcDbEntity* e : m_style[i]->GetPreviewEntities()) {
            auto drawable = std::make_unique<acgs::EntityDrawable>(e);
            view->add(drawable.get(), m_preview.model());
            // The vector keeps the drawable alive for as long as the view may draw it; the entity
            // inside stays with m_sketch.
            m_flashDrawables.push_back(std::move(drawable));
        }
    }
    // Flipped after drawing, so a step that showed the selected component is followed by one that
    // leaves it out.
    m_blink = !m_blink;
    view->invalidate();
    m_flashBusy = false;
}
