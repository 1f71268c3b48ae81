// The slope parameter dialog: the stake segments of each side, the height
// ranges of the current segment, the two style pages, and "确定", "打开" and
// "存为".
#include "sectionwork/slopeparams/slopestyledlg.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/slopeparams/spdsave.h"

#include "commonkit/message.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"
#include "roadstore/superedit.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "makerlibs/corelib.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

using Ssd = CSlopeStyleDefineDlg;
constexpr wchar_t kSsdFilter[] = L"边坡参数定义文件(*.spd)|*.spd|";
constexpr wchar_t kSsdTipTitle[] = L"Tarvel提示";
constexpr UINT kSsdTipIcon = 64;
constexpr int kSsdTipTime = 4000;
// Column 1 shows this between the two heights, so cells 0 and 8 read as 0 =< H < 8. The lower
// bound belongs to the range and the upper one to the next.
constexpr wchar_t kSsdRangeMark[] = L"=< H <";
// Matches the defaults of m_dMinStake and m_dMaxStake. ShowRangeLabel takes limits of this size or
// beyond as no limit at all.
constexpr double kSsdFree = 1e30;
// The columns of the range list.
constexpr int kSsdLow = 0, kSsdHigh = 2;

// Builds the dialog and its context menu in code. The control identifiers must agree with the enum
// in the class and with the message map, and the rectangles are in dialog units, not pixels.
platform::ResourceTable SlopeStyleTemplate() {
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kRadio;
    // LVS_SINGLESEL matters beyond looks: picking a row deselects the former one, and the two list
    // handlers store on that deselection. LVS_SHOWSELALWAYS keeps the current row visible while
    // the focus is on a style page.
    constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    constexpr DWORD kGroup = kChild | BS_GROUPBOX;
    platform::DialogTemplate d{.id = Ssd::IDD,
                               .caption = L"边坡参数定义",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 500, 330},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // WS_GROUP on the first mode radio and on the first side radio makes two separate groups, so
    // choosing a side does not clear the mode. The same style on the symmetry check ends the side
    // group.
    d.controls = {
        {0xFFFF, L"Button", L"无组件布置时", kGroup, {7, 4, 150, 24}},
        {Ssd::IDC_SSD_NO_SLOPE, L"Button", L"不放坡", kRadio | WS_GROUP, {12, 14, 50, 10}},
        {Ssd::IDC_SSD_FREE_SLOPE, L"Button", L"自由放坡", kRadio, {70, 14, 60, 10}},
        {0xFFFF, L"Button", L"桩号分段", kGroup, {7, 32, 150, 260}},
        {Ssd::IDC_SSD_LEFT, L"Button", L"左侧", kRadio | WS_GROUP, {12, 42, 34, 10}},
        {Ssd::IDC_SSD_RIGHT, L"Button", L"右侧", kRadio, {50, 42, 34, 10}},
        {Ssd::IDC_SSD_SYMMETRIC, L"Button", L"左右边坡对称", kCheck | WS_GROUP, {90, 42, 64, 10}},
        {Ssd::IDC_SSD_SEGMENTS, L"SysListView32", L"", kList, {12, 56, 140, 190}},
        {Ssd::IDC_SSD_SEG_ADD, L"Button", L"增加", kButton, {12, 250, 30, 14}},
        {Ssd::IDC_SSD_SEG_DELETE, L"Button", L"删除", kButton, {46, 250, 30, 14}},
        {0xFFFF, L"Static", L"总桩号范围:", kChild, {12, 272, 44, 8}},
        {Ssd::IDC_SSD_RANGE_LABEL, L"Static", L"", kChild, {58, 272, 96, 8}},
        {0xFFFF, L"Button", L"当前桩号段边坡参数", kGroup, {162, 4, 331, 288}},
        {Ssd::IDC_SSD_RANGES, L"SysListView32", L"", kList, {167, 14, 140, 60}},
        {Ssd::IDC_SSD_RANGE_ADD, L"Button", L"增加", kButton, {311, 14, 30, 14}},
        {Ssd::IDC_SSD_RANGE_DELETE, L"Button", L"删除", kButton, {311, 32, 30, 14}},
        {Ssd::IDC_SSD_GUTTER_LINK, L"Button", L"关联沟底高程", kCheck, {350, 14, 70, 10}},
        {Ssd::IDC_SSD_PAGES, L"Static", L"", kChild, {167, 80, 321, 208}},
        {0xFFFF, L"Static", L"边坡参数定义文件:", kChild, {7, 300, 70, 8}},
        {Ssd::IDC_SSD_PATH, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, {78, 298, 200, 12}},
        {Ssd::IDC_SSD_OPEN, L"Button", L"打开", kButton, {282, 297, 24, 14}},
        {Ssd::IDC_SSD_SAVE_AS, L"Button", L"存为", kButton, {308, 297, 24, 14}},
        {Ssd::IDC_SSD_UPDATE, L"Button", L"关联更新", kCheck, {7, 316, 48, 10}},
        {Ssd::IDC_SSD_UPDATE_SET, L"Button", L"设置", kButton, {58, 314, 30, 14}},
        {Ssd::IDC_SSD_OK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {390, 312, 46, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {440, 312, 46, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The commands sit inside one outer popup because TrackPopupMenu needs a popup menu, not a
    // menu bar; OnSegmentRightClick fetches it with GetSubMenu(0).
    table.menus.push_back({Ssd::IDR_SSD_SEG_MENU,
                           {{L"桩号段",
                             0,
                             MF_POPUP,
                             {{L"新增", Ssd::ID_SSD_SEG_NEW},
                              {L"删除", Ssd::ID_SSD_SEG_REMOVE},
                              {L"复制", Ssd::ID_SSD_SEG_COPY},
                              {L"粘贴", Ssd::ID_SSD_SEG_PASTE}}}}});
    return table;
}

// A namespace-scope object, so the template is registered during static initialization, before a
// dialog is constructed in normal running. The constructor takes its module as the default
// resource instance.
const platform::ResourceRegistration kSlopeStyleResources(SlopeStyleTemplate());

// Shared by both lists. Row numbers serve directly as indexes into the segment arrays and into
// m_curSeg.m_bands, so the rows have to stay in insertion order; sorting by a header click would
// make edits land on the wrong record.
void SetUpSlopeStyleList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
}

// A number of the ranges list (written by the dialog, an edit only once it
// reads); 0 for an empty cell.
double SlopeStyleCell(const CKVListCtrl& list, int row, int column) {
    // The start value is the result when the text does not read as a number, so an unreadable cell
    // cannot leave a height undefined.
    double value = 0;
    ui::ReadTypedNumber(list.GetItemText(row, column), value);
    return value;
}

} // namespace

IMPLEMENT_DYNAMIC(CSlopeStyleDefineDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSlopeStyleDefineDlg, CAcUiDialog)
ON_NOTIFY(LVN_ITEMCHANGED, CSlopeStyleDefineDlg::IDC_SSD_SEGMENTS, &CSlopeStyleDefineDlg::OnSegmentChanged)
ON_NOTIFY(NM_CLICK, CSlopeStyleDefineDlg::IDC_SSD_SEGMENTS, &CSlopeStyleDefineDlg::OnSegmentClick)
ON_NOTIFY(NM_RCLICK, CSlopeStyleDefineDlg::IDC_SSD_SEGMENTS, &CSlopeStyleDefineDlg::OnSegmentRightClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSlopeStyleDefineDlg::IDC_SSD_SEGMENTS, &CSlopeStyleDefineDlg::OnSegmentBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CSlopeStyleDefineDlg::IDC_SSD_SEGMENTS, &CSlopeStyleDefineDlg::OnSegmentEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CSlopeStyleDefineDlg::IDC_SSD_RANGES, &CSlopeStyleDefineDlg::OnRangeChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSlopeStyleDefineDlg::IDC_SSD_RANGES, &CSlopeStyleDefineDlg::OnRangeBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CSlopeStyleDefineDlg::IDC_SSD_RANGES, &CSlopeStyleDefineDlg::OnRangeEndEdit)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_SEG_ADD, &CSlopeStyleDefineDlg::OnAddSegment)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_SEG_DELETE, &CSlopeStyleDefineDlg::OnDeleteSegment)
ON_COMMAND(CSlopeStyleDefineDlg::ID_SSD_SEG_NEW, &CSlopeStyleDefineDlg::OnAddSegment)
ON_COMMAND(CSlopeStyleDefineDlg::ID_SSD_SEG_REMOVE, &CSlopeStyleDefineDlg::OnDeleteSegment)
ON_COMMAND(CSlopeStyleDefineDlg::ID_SSD_SEG_COPY, &CSlopeStyleDefineDlg::OnCopySegment)
ON_COMMAND(CSlopeStyleDefineDlg::ID_SSD_SEG_PASTE, &CSlopeStyleDefineDlg::OnPasteSegment)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_LEFT, &CSlopeStyleDefineDlg::OnSide)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_RIGHT, &CSlopeStyleDefineDlg::OnSide)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_SYMMETRIC, &CSlopeStyleDefineDlg::OnSymmetric)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_RANGE_ADD, &CSlopeStyleDefineDlg::OnAddRange)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_RANGE_DELETE, &CSlopeStyleDefineDlg::OnDeleteRange)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_GUTTER_LINK, &CSlopeStyleDefineDlg::OnGutterLink)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_UPDATE, &CSlopeStyleDefineDlg::OnUpdateCheck)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_UPDATE_SET, &CSlopeStyleDefineDlg::OnUpdateSettings)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_OPEN, &CSlopeStyleDefineDlg::OnOpen)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_SAVE_AS, &CSlopeStyleDefineDlg::OnSaveAs)
ON_BN_CLICKED(CSlopeStyleDefineDlg::IDC_SSD_OK, &CSlopeStyleDefineDlg::OnSave)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSlopeStyleDefineDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CSlopeStyleDefineDlg::CSlopeStyleDefineDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSlopeStyleResources.Module()) {}

// The library writes its store whichever way the dialog ended.
CSlopeStyleDefineDlg::~CSlopeStyleDefineDlg() {
    m_library.WriteStore();
}

// The one stake tolerance of the dialog: StakeText, the end of a stake edit and the checks before
// saving all use it, so they agree on when two stakes count as equal.
double CSlopeStyleDefineDlg::Step() const {
    return DL::GetDoublePrec(-1);
}

CString CSlopeStyleDefineDlg::StakeText(double stake) const {
    // Rounding noise around zero is shown as plain zero: with a step of 0.001, a stake of -0.0004
    // is formatted as 0. The caller's stored value is not changed.
    if (std::fabs(stake) < Step()) stake = 0;
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

// m_nSide and m_nMode have no DDX entry and are carried by hand in both directions. The mode
// radios have no click handler, so a new choice reaches m_nMode only through UpdateData(TRUE).
void CSlopeStyleDefineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SSD_SEGMENTS, m_listSegments);
    DDX_Control(dx, IDC_SSD_RANGES, m_listRanges);
    DDX_Text(dx, IDC_SSD_PATH, m_strPath);
    DDX_Check(dx, IDC_SSD_SYMMETRIC, m_bSymmetric);
    if (dx->m_bSaveAndValidate) {
        m_nSide = IsDlgButtonChecked(IDC_SSD_RIGHT) == BST_CHECKED ? 1 : 0;
        m_nMode = IsDlgButtonChecked(IDC_SSD_NO_SLOPE) == BST_CHECKED ? 0 : 1;
    } else {
        CheckRadioButton(IDC_SSD_LEFT, IDC_SSD_RIGHT, m_nSide == 0 ? IDC_SSD_LEFT : IDC_SSD_RIGHT);
        // CheckRadioButton takes the lowest and the highest identifier of the group. Here 自由放坡 is
        // 659 and 不放坡 is 660, so the order is the reverse of the one on screen.
        CheckRadioButton(IDC_SSD_FREE_SLOPE, IDC_SSD_NO_SLOPE, m_nMode == 0 ? IDC_SSD_NO_SLOPE : IDC_SSD_FREE_SLOPE);
    }
}

BOOL CSlopeStyleDefineDlg::PreTranslateMessage(MSG* msg) {
    // A tooltip control sees the mouse only through messages relayed to it. The range runs from
    // moves through the button messages to the wheel; the handle test covers messages that arrive
    // before the control exists or when its creation failed.
    if (m_tips.GetSafeHwnd() != nullptr && msg->message >= WM_MOUSEMOVE && msg->message <= WM_MOUSEWHEEL)
        m_tips.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

// AutoCAD asks with this message whether the dialog wants to keep the keyboard focus; TRUE keeps
// it here, so typing into the lists does not go to the command line.
LRESULT CSlopeStyleDefineDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// The order counts: columns before rows, the stake chain before the first StakeText, and the pages
// with library, owner and windows before ListSegments, whose selection of the first row already
// loads styles into them.
BOOL CSlopeStyleDefineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpSlopeStyleList(m_listSegments);
    m_listSegments.InsertColumn(0, L"起始", LVCFMT_LEFT, 65);
    m_listSegments.InsertColumn(1, L"结束", LVCFMT_LEFT, 65);
    m_listSegments.InsertColumn(2, L"", LVCFMT_LEFT, 10);
    SetUpSlopeStyleList(m_listRanges);
    m_listRanges.InsertColumn(0, L"m", LVCFMT_CENTER, 30);
    m_listRanges.InsertColumn(1, L"填挖高H", LVCFMT_CENTER, 60);
    m_listRanges.InsertColumn(2, L"m", LVCFMT_CENTER, 38);
    if (m_tips.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        m_tips.SetDelayTime(TTDT_INITIAL, 600);
        m_tips.SetDelayTime(TTDT_AUTOPOP, 16960);
        m_tips.SetMaxTipWidth(300);
        m_tips.AddTool(&m_listSegments, L"边坡样式可以分桩号段设置。此外还需要为每一段按填挖分类设置不同的样式。");
        if (CWnd* add = GetDlgItem(IDC_SSD_SEG_ADD)) m_tips.AddTool(add, L"添加桩号分段。");
        if (CWnd* remove = GetDlgItem(IDC_SSD_SEG_DELETE)) m_tips.AddTool(remove, L"删除桩号段。");
        m_tips.Activate(TRUE);
    }

    // Has to come before ShowRangeLabel and ListSegments, since both format stakes through
    // m_chain.
    if (!m_strStakeCode.IsEmpty()) m_chain.SetStakeCode(m_strStakeCode);
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eBianPoCanShu, m_strStakeCode);
    ShowRangeLabel();

    m_library.InitSlopeModules();
    // The pages get plain pointers; m_library keeps owning the modules. Their order is the
    // library's, which lets RemoveCustomSlope use one index for the library and both pages.
    std::vector<CSlopeModule*> modules;
    for (const SlopeModulePtr& m : m_library.Modules())
        modules.push_back(m.get());
    // 0 is the fill page and 1 the cut page, in the order in which they are added to the sheet and
    // the tabs are named below.
    m_fillPage.m_nFillDig = 0;
    m_cutPage.m_nFillDig = 1;
    for (CSlopePropertyPage* page : {&m_fillPage, &m_cutPage}) {
        page->SetLibrary(modules);
        page->SetOwner(this);
        m_sheet.AddPage(page);
    }
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    // The static control is only a placeholder. Its screen rectangle is converted to client
    // coordinates of the dialog, because the sheet is a child window and MoveWindow expects those.
    if (CWnd* place = GetDlgItem(IDC_SSD_PAGES)) {
        RECT r{};
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        m_sheet.MoveWindow(&r);
    }
    // A property page gets its window when it is first activated. Visiting page 1 and then page 0
    // creates both, so styles can be loaded into the cut page before the user opens it, and leaves
    // the fill page in front.
    m_sheet.SetActivePage(1);
    m_sheet.SetActivePage(0);
    if (CTabCtrl* tabs = m_sheet.GetTabControl()) {
        const wchar_t* names[] = {L"填方坡", L"挖方坡"};
        for (int i = 0; i < 2; ++i) {
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(names[i]);
            tabs->SetItem(i, &item);
        }
    }

    m_nSide = 0;
    // Selecting the first row here runs the whole loading chain: OnSegmentChanged, LoadSegment,
    // OnRangeChanged, then LoadSlopes on both pages.
    ListSegments();
    EnableSides();
    if (m_listRanges.GetItemCount() == 0) EnablePages(false);
    CheckDlgButton(IDC_SSD_UPDATE, m_strStakeCode.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
    OnUpdateCheck();
    // The state that OnSave compares with to decide on the dynamic update. It is taken once,
    // before the user can edit; OnOpen does not renew it, so an opened file is also compared with
    // what the dialog started with.
    m_reference = m_spd;
    m_nModeReference = m_nMode;
    UpdateData(FALSE);
    // FALSE tells Windows that the focus has been set already; SelectRow puts it on a list when
    // there is a segment to show.
    return FALSE;
}

void CSlopeStyleDefineDlg::ShowRangeLabel() {
    CString text;
    // Both ends must be unlimited for the free text. If just one of them is bounded, both stakes
    // are printed.
    if (m_dMinStake <= -kSsdFree && m_dMaxStake >= kSsdFree)
        text = L"自由输入不限制范围";
    else
        text.Format(L"%s ~ %s", StakeText(m_dMinStake).GetString(), StakeText(m_dMaxStake).GetString());
    SetDlgItemText(IDC_SSD_RANGE_LABEL, text);
}

// With symmetric sides the choice of side has no meaning, as Shown always returns the left array
// then and edits go to both.
void CSlopeStyleDefineDlg::EnableSides() {
    GetDlgItem(IDC_SSD_LEFT)->EnableWindow(!m_bSymmetric);
    GetDlgItem(IDC_SSD_RIGHT)->EnableWindow(!m_bSymmetric);
}

void CSlopeStyleDefineDlg::EnablePages(bool enable) {
    m_fillPage.EnablePage(enable);
    m_cutPage.EnablePage(enable);
}

// Used when the last range or the last segment is deleted. Disabling alone would leave the deleted
// range's styles visible on the pages.
void CSlopeStyleDefineDlg::EmptyPages() {
    HDM::CSlpDataArray none;
    m_fillPage.LoadSlopes(none, m_nSide == 0);
    m_cutPage.LoadSlopes(none, m_nSide == 0);
    EnablePages(false);
}

void CSlopeStyleDefineDlg::EnableFlash(bool on) {
    m_fillPage.SetFlash(on);
    m_cutPage.SetFlash(on);
}

// The library takes the slope first, then both pages list it, whichever page asked. All three have
// to append in the same order, or the index in RemoveCustomSlope would mean different slopes.
void CSlopeStyleDefineDlg::AddCustomSlope(CCustomSlope* slope) {
    m_library.AddCustomSlope(slope);
    m_fillPage.AddLibraryItem(slope);
    m_cutPage.AddLibraryItem(slope);
}

void CSlopeStyleDefineDlg::RemoveCustomSlope(int index) {
    // Entries below kBuiltInCount are the built-in ones and cannot be removed; an index beyond the
    // library is ignored too.
    if (index < CSlopeModuleLibrary::kBuiltInCount || index >= static_cast<int>(m_library.Modules().size())) return;
    // The pages let go of the entry before the library deletes it.
    m_fillPage.RemoveLibraryItem(index);
    m_cutPage.RemoveLibraryItem(index);
    m_library.RemoveCustomSlope(index);
}

void CSlopeStyleDefineDlg::ShowTip(CWnd& at, const wchar_t* text) {
    DL::ShowToolTip(&at, kSsdTipTitle, text, kSsdTipIcon, kSsdTipTime);
}

// Returns -1 without a selection. The store and load methods check the row themselves, so callers
// pass the result on untested.
int CSlopeStyleDefineDlg::SelectedRow(const CKVListCtrl& list) const {
    POSITION pos = list.GetFirstSelectedItemPosition();
    return pos != nullptr ? list.GetNextSelectedItem(pos) : -1;
}

// Besides selecting, this drives loading: a state change makes the list send LVN_ITEMCHANGED, and
// the handlers load the row. A row that is already selected causes no change and so no loading,
// which is why OnPasteSegment calls LoadSegment itself.
void CSlopeStyleDefineDlg::SelectRow(CKVListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // SetItemState does not move the selection mark, yet both delete handlers take their row from
    // it. Without this line a delete after a selection made by code could hit another row.
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
    list.SetFocus();
}

// ---- segments and ranges ----

void CSlopeStyleDefineDlg::ListSegments() {
    // Clearing the lists can report deselected rows. The flag makes the handlers ignore that;
    // otherwise m_curSeg, still holding the old segment, would be stored into the array now shown,
    // for example after a change of side or an opened file.
    m_refilling = true;
    m_listRanges.DeleteAllItems();
    m_listSegments.DeleteAllItems();
    const HDM::CNewSpdArray& side = Shown();
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        const int row = m_listSegments.InsertItem(static_cast<int>(i), StakeText(side[i].m_dStartStake));
        m_listSegments.SetItemText(row, 1, StakeText(side[i].m_dEndStake));
    }
    m_refilling = false;
    // The flag is already off, so this selection is handled and loads the first segment with its
    // ranges and styles.
    if (m_listSegments.GetItemCount() > 0) SelectRow(m_listSegments, 0);
    else EnablePages(false);
}

// Fills the list from m_curSeg, not from the arrays, so ranges just added or changed in the
// current segment are shown as well. The caller selects a row afterwards; nothing is loaded into
// the pages here.
void CSlopeStyleDefineDlg::ListRanges() {
    m_refilling = true;
    m_listRanges.DeleteAllItems();
    for (INT_PTR i = 0; i < m_curSeg.m_bands.GetSize(); ++i) {
        const HDM::CFillDigSpdData& band = m_curSeg.m_bands[i];
        const int row = m_listRanges.InsertItem(static_cast<int>(i), FloatToStrTrimZero(band.m_dLowHeight, 3));
        m_listRanges.SetItemText(row, 1, kSsdRangeMark);
        m_listRanges.SetItemText(row, kSsdHigh, FloatToStrTrimZero(band.m_dHighHeight, 3));
    }
    m_refilling = false;
}

void CSlopeStyleDefineDlg::LoadSegment(int row) {
    DL::HideToolTip();
    // Turns the range controls on again after OnSegmentClick disabled them for a click beside the
    // rows.
    for (int id : {IDC_SSD_RANGES, IDC_SSD_RANGE_ADD, IDC_SSD_RANGE_DELETE})
        GetDlgItem(id)->EnableWindow(TRUE);
    const HDM::CNewSpdArray& side = Shown();
    if (row < 0 || row >= side.GetSize()) return;
    // A copy, not a reference: edits of ranges and styles stay in m_curSeg until StoreSegment
    // writes it back. A change made directly to the array record must therefore be made to
    // m_curSeg too, or the next store undoes it.
    m_curSeg = side[row];
    CheckDlgButton(IDC_SSD_GUTTER_LINK, m_curSeg.m_bFlag ? BST_CHECKED : BST_UNCHECKED);
    ListRanges();
    if (m_listRanges.GetItemCount() > 0) {
        SelectRow(m_listRanges, 0);
        EnablePages(true);
    } else {
        EnablePages(false);
    }
}

// Covers the case where the range row is still selected. When a row has just lost its selection,
// OnRangeChanged passes its number to StoreRangeAt instead.
void CSlopeStyleDefineDlg::StoreRange() {
    StoreRangeAt(SelectedRow(m_listRanges));
}

// Gathers one range from its three places, the two height cells and the two pages, into m_curSeg.
// The pages hold the styles of a single range, so this has to run before they are loaded with
// another one.
void CSlopeStyleDefineDlg::StoreRangeAt(int row) {
    if (row < 0 || row >= m_curSeg.m_bands.GetSize()) return;
    HDM::CFillDigSpdData& band = m_curSeg.m_bands[row];
    band.m_dLowHeight = SlopeStyleCell(m_listRanges, row, kSsdLow);
    band.m_dHighHeight = SlopeStyleCell(m_listRanges, row, kSsdHigh);
    m_fillPage.SaveSlopes(band.m_fillSlopes);
    m_cutPage.SaveSlopes(band.m_cutSlopes);
}

// The test compares two booleans: with m_nSide 1 the left side gives true == false and is skipped,
// the right side gives false == false and is changed. The row is checked against each array
// separately, since the sides may differ in length.
template <class F> void CSlopeStyleDefineDlg::ForEditedSides(int row, F change) {
    for (HDM::CNewSpdArray* side : {&m_spd.m_left, &m_spd.m_right}) {
        const bool edited = m_bSymmetric || (side == &m_spd.m_left) == (m_nSide == 0);
        if (edited && row >= 0 && row < side->GetSize()) change((*side)[row]);
    }
}

// The counterpart for adding and deleting records. With symmetric sides both arrays grow and
// shrink together, which keeps one row number valid for both.
template <class F> void CSlopeStyleDefineDlg::ForEditedArrays(F change) {
    for (HDM::CNewSpdArray* side : {&m_spd.m_left, &m_spd.m_right})
        if (m_bSymmetric || (side == &m_spd.m_left) == (m_nSide == 0)) change(*side);
}

// Replaces the whole record, stakes included, with m_curSeg. The row must be the one m_curSeg was
// loaded from; a row of -1 does nothing.
void CSlopeStyleDefineDlg::StoreSegment(int row) {
    if (row < 0 || row >= m_listSegments.GetItemCount()) return;
    ForEditedSides(row, [this](HDM::CNewSpdData& s) { s = m_curSeg; });
}

// Range first, then segment: StoreRange brings cells and pages into m_curSeg, and StoreSegment
// copies that into the arrays. In the reverse order the latest style edits would stay out of the
// arrays.
void CSlopeStyleDefineDlg::StoreCurrent() {
    StoreRange();
    StoreSegment(SelectedRow(m_listSegments));
}

void CSlopeStyleDefineDlg::OnSegmentChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_refilling || !(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    const bool was = (nm->uOldState & LVIS_SELECTED) != 0;
    const bool is = (nm->uNewState & LVIS_SELECTED) != 0;
    // The old row reports its deselection before the new one reports its selection, so m_curSeg
    // and the pages still hold the old segment here. A change of focus alone leaves the selected
    // bit as it was and falls through both branches.
    if (was && !is) {
        StoreRange();
        StoreSegment(nm->iItem);
    } else if (!was && is) {
        LoadSegment(nm->iItem);
    }
}

void CSlopeStyleDefineDlg::OnSegmentClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A click on empty space clears the selection, and OnSegmentChanged has stored the segment by
    // then. What remains is to lock the range controls, which would otherwise edit a segment that
    // has no row.
    if (SelectedRow(m_listSegments) >= 0) return;
    for (int id : {IDC_SSD_RANGES, IDC_SSD_RANGE_ADD, IDC_SSD_RANGE_DELETE})
        GetDlgItem(id)->EnableWindow(FALSE);
    EnablePages(false);
    ShowTip(m_listSegments, L"必须选中某一桩号段才能进行操作。");
}

void CSlopeStyleDefineDlg::OnSegmentRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const bool onRow = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem >= 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_SSD_SEG_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    if (!onRow) {
        popup->EnableMenuItem(ID_SSD_SEG_REMOVE, MF_BYCOMMAND | MF_GRAYED);
        popup->EnableMenuItem(ID_SSD_SEG_COPY, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!m_bClip) popup->EnableMenuItem(ID_SSD_SEG_PASTE, MF_BYCOMMAND | MF_GRAYED);
    CPoint cursor;
    GetCursorPos(&cursor);
    // The dialog is the owner, so the chosen command arrives as WM_COMMAND and reaches the
    // ON_COMMAND entries; adding and deleting share their handlers with the buttons.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CSlopeStyleDefineDlg::OnSegmentBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The third column is a blank filler and takes no edit.
    if (column != 0 && column != 1) return;
    StoreSegment(row);
    if (CSuperEdit* edit = m_listSegments.ShowInPlaceEdit(row, column, m_listSegments.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

void CSlopeStyleDefineDlg::OnSegmentEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (info->item.pszText == nullptr || (column != 0 && column != 1)) return;
    HDM::CNewSpdArray& side = Shown();
    if (row < 0 || row >= side.GetSize()) return;
    const CString text = info->item.pszText;
    // The cell shows a stake rounded to the display precision. Leaving on unchanged text keeps the
    // stored value instead of replacing it with the rounded one.
    if (text.CompareNoCase(m_listSegments.GetItemText(row, column)) == 0) return;
    if (!m_chain.IsHaveStake(text)) return;
    const double old = column == 0 ? side[row].m_dStartStake : side[row].m_dEndStake;
    double value = m_chain.GetRealStake(text, false);
    const double step = Step();
    if (std::fabs(value - old) < step) return;
    // Values outside the limits are pulled to the nearest one, with the step as tolerance: with a
    // minimum of 100 and a step of 0.001, 99 becomes 100, while 99.9995 stays as typed.
    if (value < m_dMinStake - step) value = m_dMinStake;
    else if (value > m_dMaxStake + step) value = m_dMaxStake;
    m_listSegments.SetItemText(row, column, StakeText(value));
    // One setter serves the arrays and m_curSeg. Changing the arrays alone would not last, because
    // the next StoreSegment copies m_curSeg over the record with the old stake.
    auto set = [column, value](HDM::CNewSpdData& s) { (column == 0 ? s.m_dStartStake : s.m_dEndStake) = value; };
    ForEditedSides(row, set);
    set(m_curSeg);
}

void CSlopeStyleDefineDlg::OnRangeChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_refilling || !(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    const bool was = (nm->uOldState & LVIS_SELECTED) != 0;
    const bool is = (nm->uNewState & LVIS_SELECTED) != 0;
    if (was && !is) {
        // The row is no longer selected: store what it showed.
        StoreRangeAt(nm->iItem);
        // The segment row is still selected while only the range changes, so the updated m_curSeg
        // goes straight into the arrays. The pages stay disabled until another range is selected.
        StoreSegment(SelectedRow(m_listSegments));
        EnablePages(false);
    } else if (!was && is) {
        DL::HideToolTip();
        EnablePages(true);
        const int row = nm->iItem;
        // A range row exists in the list and in m_bands under the same number. Code that adds a
        // range must add the band first and select the row last, as OnAddRange does, or nothing
        // would be loaded here.
        if (row < m_curSeg.m_bands.GetSize()) {
            const bool left = m_nSide == 0;
            m_fillPage.LoadSlopes(m_curSeg.m_bands[row].m_fillSlopes, left);
            m_cutPage.LoadSlopes(m_curSeg.m_bands[row].m_cutSlopes, left);
        }
    }
}

void CSlopeStyleDefineDlg::OnRangeBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (column != kSsdLow && column != kSsdHigh) return;
    if (CSuperEdit* edit = m_listRanges.ShowInPlaceEdit(row, column, m_listRanges.GetItemText(row, column))) {
        edit->SetInputFloat(0, 0, 1e30, 0, 1, L"");
        edit->SetSel(0, -1);
    }
}

void CSlopeStyleDefineDlg::OnRangeEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (info->item.pszText == nullptr || (column != kSsdLow && column != kSsdHigh)) return;
    double typed = 0;
    // Text that is no number leaves the cell with its former content, so the heights read back
    // below stay numeric.
    if (!ui::TypedNumber(&m_listRanges, info->item.pszText, typed)) return;
    m_listRanges.SetItemText(row, column, info->item.pszText);
    if (row < 0 || row >= m_curSeg.m_bands.GetSize()) return;
    // Both heights are read again from the cells whichever was edited. This updates m_curSeg
    // alone; the arrays follow with the next StoreSegment.
    m_curSeg.m_bands[row].m_dLowHeight = SlopeStyleCell(m_listRanges, row, kSsdLow);
    m_curSeg.m_bands[row].m_dHighHeight = SlopeStyleCell(m_listRanges, row, kSsdHigh);
}

void CSlopeStyleDefineDlg::OnAddSegment() {
    // The current segment is stored before UpdateData can change m_nSide or m_bSymmetric, which
    // decide the array it belongs to.
    StoreCurrent();
    UpdateData(TRUE);
    // The record has to exist before its row is selected: the selection calls LoadSegment, which
    // copies the record at that index.
    ForEditedArrays([](HDM::CNewSpdArray& side) { side.Add(HDM::CNewSpdData()); });
    const int row = m_listSegments.InsertItem(m_listSegments.GetItemCount(), L"0");
    m_listSegments.SetItemText(row, 1, L"0");
    SelectRow(m_listSegments, row);
}

void CSlopeStyleDefineDlg::OnDeleteSegment() {
    const int row = m_listSegments.GetSelectionMark();
    if (row < 0 || row >= m_listSegments.GetItemCount()) {
        ShowTip(m_listSegments, L"请先选择要删除的桩号段");
        return;
    }
    const bool selected = (m_listSegments.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Deleting a selected row can report its deselection, and the handler would then store
    // m_curSeg under a row number that is about to belong to the next segment. The flag holds that
    // back until the list and the arrays agree again.
    m_refilling = true;
    m_listSegments.DeleteItem(row);
    m_refilling = false;
    ForEditedArrays([row](HDM::CNewSpdArray& side) {
        if (row < side.GetSize()) side.RemoveAt(row);
    });
    const int count = m_listSegments.GetItemCount();
    if (count == 0) {
        // With no segment left, m_curSeg, the ranges, the pages and the check are all reset. A
        // deselection reported while the ranges are cleared writes nothing to the arrays, as
        // StoreSegment finds no segment row.
        m_curSeg = HDM::CNewSpdData();
        m_listRanges.DeleteAllItems();
        EmptyPages();
        CheckDlgButton(IDC_SSD_GUTTER_LINK, BST_UNCHECKED);
        return;
    }
    // The row that moved up takes the place of the deleted one. With five rows, deleting row 1
    // selects the new row 1, the former row 2; deleting row 4 leaves four rows and selects row 3.
    const int next = row < count ? row : count - 1;
    if (selected) SelectRow(m_listSegments, next);
    m_listSegments.EnsureVisible(next, FALSE);
}

void CSlopeStyleDefineDlg::OnCopySegment() {
    const int row = SelectedRow(m_listSegments);
    const HDM::CNewSpdArray& side = Shown();
    if (row < 0 || row >= side.GetSize()) return;
    m_clip = side[row];
    m_bClip = true;
}

void CSlopeStyleDefineDlg::OnPasteSegment() {
    if (!m_bClip) return;
    const int row = SelectedRow(m_listSegments);
    if (row >= 0 && row < Shown().GetSize()) {
        // Pasting onto a selected row replaces the whole segment, its stakes included, on each
        // edited side. The pasted stakes will usually need changing before saving, since two
        // segments that share a start or an end fail the checks.
        ForEditedSides(row, [this](HDM::CNewSpdData& s) { s = m_clip; });
        m_listSegments.SetItemText(row, 0, StakeText(m_clip.m_dStartStake));
        m_listSegments.SetItemText(row, 1, StakeText(m_clip.m_dEndStake));
        SelectRow(m_listSegments, row);
        // The row was selected already, so SelectRow brings no notification. Without this call
        // m_curSeg would keep the old segment and write it over the pasted one at the next store.
        LoadSegment(row);
        return;
    }
    // Without a selected row the copy is appended. The record comes before the row here too,
    // because selecting the row loads it.
    ForEditedArrays([this](HDM::CNewSpdArray& side) { side.Add(m_clip); });
    const int added = m_listSegments.InsertItem(m_listSegments.GetItemCount(), StakeText(m_clip.m_dStartStake));
    m_listSegments.SetItemText(added, 1, StakeText(m_clip.m_dEndStake));
    SelectRow(m_listSegments, added);
}

void CSlopeStyleDefineDlg::OnSide() {
    // Has to come before UpdateData: the radio has changed already, but m_nSide still names the
    // side that was edited. In the other order the left segment would be stored into the right
    // array.
    StoreCurrent();
    UpdateData(TRUE);
    ListSegments();
}

void CSlopeStyleDefineDlg::OnSymmetric() {
    // The side shown until now is the source when symmetry is switched on, so the edits in view
    // survive and the other side is overwritten. Switching it off copies nothing.
    const int side = m_nSide;
    StoreCurrent();
    UpdateData(TRUE);
    if (m_bSymmetric) {
        if (side == 0) m_spd.m_right.Copy(m_spd.m_left);
        else m_spd.m_left.Copy(m_spd.m_right);
    }
    EnableSides();
    // The flag goes into the file with the parameters; OnOpen sets m_bSymmetric from it.
    m_spd.m_nFlag = m_bSymmetric ? 1 : 0;
}

void CSlopeStyleDefineDlg::OnAddRange() {
    // Stores the range being left before the list grows; selecting the new row then loads the new
    // band's styles into the pages.
    StoreCurrent();
    m_curSeg.m_bands.Add(HDM::CFillDigSpdData());
    const int row = m_listRanges.InsertItem(m_listRanges.GetItemCount(), L"0");
    m_listRanges.SetItemText(row, 1, kSsdRangeMark);
    // The cells start as 0 and 1, a valid range of its own. They reach the new band when the range
    // is stored, since StoreRangeAt reads the heights from the cells.
    m_listRanges.SetItemText(row, kSsdHigh, L"1");
    SelectRow(m_listRanges, row);
}

void CSlopeStyleDefineDlg::OnDeleteRange() {
    const int row = m_listRanges.GetSelectionMark();
    if (row < 0 || row >= m_listRanges.GetItemCount()) {
        ShowTip(m_listRanges, L"请先选择后再删除!");
        return;
    }
    const bool selected = (m_listRanges.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Without the flag a reported deselection would store the page contents again while the list
    // and m_bands differ in length.
    m_refilling = true;
    m_listRanges.DeleteItem(row);
    m_refilling = false;
    if (row < m_curSeg.m_bands.GetSize()) m_curSeg.m_bands.RemoveAt(row);
    const int count = m_listRanges.GetItemCount();
    if (count == 0) {
        EmptyPages();
        return;
    }
    if (selected) SelectRow(m_listRanges, row < count ? row : count - 1);
}

void CSlopeStyleDefineDlg::OnGutterLink() {
    // Belongs to the segment, not to a range. It is kept in m_curSeg and reaches the arrays with
    // the next StoreSegment.
    m_curSeg.m_bFlag = IsDlgButtonChecked(IDC_SSD_GUTTER_LINK) == BST_CHECKED;
}

void CSlopeStyleDefineDlg::OnUpdateCheck() {
    // Without a stake code the check is disabled, and the callers have cleared it before. The
    // settings button follows the check mark itself.
    GetDlgItem(IDC_SSD_UPDATE)->EnableWindow(!m_strStakeCode.IsEmpty());
    GetDlgItem(IDC_SSD_UPDATE_SET)->EnableWindow(IsDlgButtonChecked(IDC_SSD_UPDATE) == BST_CHECKED);
}

void CSlopeStyleDefineDlg::OnUpdateSettings() {
    m_dynUpdate.ShowDynUpdateUI(this);
}

// Nothing is written to the parameter file, as the edits live in m_spd until OnSave. A balloon
// from ShowTip may still be up and is taken down first.
void CSlopeStyleDefineDlg::OnCancel() {
    DL::HideToolTip();
    CAcUiDialog::OnCancel();
}

// ---- files ----

void CSlopeStyleDefineDlg::OnSave() {
    // Brings in the mode, which has no click handler of its own, and the symmetry flag before the
    // parameters are stored and checked.
    UpdateData(TRUE);
    m_spd.m_nFlag = m_bSymmetric ? 1 : 0;
    StoreCurrent();
    // Works on m_spd itself, sorting the segments and dropping empty ones, so row numbers from
    // before this call may no longer match the arrays.
    const sectionwork::SpdSaveCheck check = sectionwork::CheckSpdForSave(m_spd, m_dMinStake, m_dMaxStake, Step());
    if (check.fault == sectionwork::SpdSaveFault::kSegments || check.fault == sectionwork::SpdSaveFault::kRanges) {
        ShowTip(check.fault == sectionwork::SpdSaveFault::kRanges ? m_listRanges : m_listSegments, check.error);
        return;
    }
    // Lists the sorted segments again, so rows and array indexes agree and m_curSeg is loaded
    // afresh from the arrays.
    ListSegments();
    if (check.fault == sectionwork::SpdSaveFault::kNoData) {
        ShowTip(m_listSegments, check.error);
        return;
    }
    // Collected before the write, because afterwards the file exists in any case and a new one
    // could not be told from an old one.
    sectionwork::SpdUpdateFacts facts;
    facts.updateOn = IsDlgButtonChecked(IDC_SSD_UPDATE) == BST_CHECKED;
    CProjManager::GetFilePath(CProjManager::eSpd, m_strStakeCode, facts.registered, false);
    facts.path = m_strPath;
    facts.fileExists = corelib::FileExists(m_strPath);
    facts.mode = m_nMode;
    facts.referenceMode = m_nModeReference;
    const bool update = sectionwork::SpdNeedDynUpdate(facts, m_spd, m_reference);
    // A failed write returns before m_saved, the project entries and the update, so the user can
    // choose another path with 存为 and try again with the edits still in place.
    if (!HDM::WriteSpdFile(m_strPath, m_spd, m_nMode)) {
        KV::MsgOk(GetSafeHwnd(), CString(L"无法写入文件") + m_strPath + L"，数据没有保存。");
        return;
    }
    m_saved = true;
    // A file already entered for the stake code is left as it is; only a road without one gets
    // this path.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eSpd, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eSpd, m_strStakeCode, m_strPath);
    DL::AddToProject(m_strPath);
    if (update) {
        m_dynUpdate.UpDate(L"边坡参数定义");
        m_updateStarted = true;
    }
    EndDialog(IDOK);
}

void CSlopeStyleDefineDlg::OnOpen() {
    // Reads the controls into the members first, so that the UpdateData(FALSE) below does not put
    // back an older mode or symmetry.
    UpdateData(TRUE);
    CString initial;
    CProjManager::GetFilePath(CProjManager::eSpd, m_strStakeCode, initial, false);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"spd", initial, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kSsdFilter,
                       this);
    // The structure holds only a pointer to the text, so folder has to live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    if (!sectionwork::OpenSpdFile(dialog.GetPathName(), m_strPath, m_spd, m_nMode)) return;
    m_bSymmetric = m_spd.m_nFlag != 0;
    EnableSides();
    CheckDlgButton(IDC_SSD_UPDATE, m_strStakeCode.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
    OnUpdateCheck();
    // Puts the file's path, mode and symmetry on the controls. A later UpdateData(TRUE) would
    // otherwise read the old settings back over the opened ones.
    UpdateData(FALSE);
    ListSegments();
    // The opened file also sets the limits for later stake edits. Segments 0 to 500 and 500 to
    // 1200 give 0 to 1200, so a typed 1500 becomes 1200. Without a segment there is no limit.
    if (!sectionwork::SpdListedStakeRange(Shown(), m_dMinStake, m_dMaxStake)) EnablePages(false);
    ShowRangeLabel();
    m_strStakeCode.Empty();
}

void CSlopeStyleDefineDlg::OnSaveAs() {
    // As in OnOpen, the controls are read first; the UpdateData(FALSE) at the end would otherwise
    // reset a mode just chosen.
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(FALSE, L"spd", m_strStakeCode, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       kSsdFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    // Only the path changes here; the file is written by OnSave. The question about overwriting
    // therefore comes from this file dialog, and OnSave does not ask again.
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
}
