// "纵断综合数据定义": the dialog's controls, start-up, the groups' trees,
// columns and rows, opening, saving with the project index and the dynamic
// update, closing and the kept settings. Row edits and checks are in
// compositerows.cpp, the drawing's part in compositepick.cpp.
#include "gradeworks/compositedlg/dizhigaikuangdlg.h"
#include "gradeworks/elevations/projectfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <numbers>

namespace {

using CompositeDlg = CDiZhiGaiKuangDlg;
constexpr DWORD kCompositeChild = platform::dialogstyle::kChild;
constexpr DWORD kCompositeButton = platform::dialogstyle::kButton;
constexpr DWORD kCompositeEdit = platform::dialogstyle::kEdit;
constexpr DWORD kCompositeCellClickEdits = 5;
constexpr DWORD kCompositeBalloonTip = 0x40; // the tooltip drawn as a balloon
constexpr const wchar_t* kCompositeDialogName = L"gradeworks:diZhiGaiKuangDlg";
constexpr const wchar_t* kCompositeFilter = L"纵断综合数据文件 (*.ZdData)|*.ZdData||";
// This text is also a marker: OnCancel compares the tree's root with it to learn whether a path
// must be asked for.
constexpr const wchar_t* kCompositeNoFile = L"主桩号文件为空";
constexpr const wchar_t* kCompositeUpdateName = L"纵断综合数据定义";
constexpr const wchar_t* kCompositeJoinStart = L"起点接路";
constexpr const wchar_t* kCompositeJoinEnd = L"终点接路";

// The rectangles are left, top, width and height in dialog units. The list starts at 101 and is
// 284 wide, so it ends at 385 like the road line above it (7 + 378). The confirming button has its
// own id, so a click reaches OnConfirm through the message map and not OnOK.
std::vector<platform::DialogControlTemplate> CompositeDialogControls() {
    return {
        {CompositeDlg::IDC_ROAD_INFO, L"Edit", L"", kCompositeEdit | ES_READONLY, {7, 7, 378, 14}},
        {CompositeDlg::IDC_TREE, L"SysTreeView32", L"",
         kCompositeChild | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS,
         {7, 25, 90, 118}},
        {CompositeDlg::IDC_LIST, L"SysListView32", L"",
         kCompositeChild | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
         {101, 25, 284, 118}},
        {CompositeDlg::IDC_FILE_LABEL, L"Static", L"纵断综合数据定义文件：", kCompositeChild, {7, 150, 90, 10}},
        {CompositeDlg::IDC_SAVE_FILE, L"Edit", L"", kCompositeEdit | ES_AUTOHSCROLL, {97, 148, 192, 14}},
        {CompositeDlg::IDC_OPEN, L"Button", L"打开", kCompositeButton, {293, 148, 44, 14}},
        {CompositeDlg::IDC_SAVE_AS, L"Button", L"存为", kCompositeButton, {341, 148, 44, 14}},
        {CompositeDlg::IDC_PICK, L"Button", L"图面提取构造物", kCompositeButton, {7, 166, 70, 14}},
        {CompositeDlg::IDC_DRAW_ON_PLAN, L"Button", L"平面绘制", kCompositeButton, {81, 166, 50, 14}},
        {CompositeDlg::IDC_LINKED_UPDATE, L"Button", L"关联更新", kCompositeChild | BS_AUTOCHECKBOX | WS_TABSTOP,
         {139, 168, 48, 10}},
        {CompositeDlg::IDC_UPDATE_SETTINGS, L"Button", L"设置", kCompositeButton, {189, 166, 40, 14}},
        {CompositeDlg::IDC_CONFIRM, L"Button", L"确定", kCompositeButton | BS_DEFPUSHBUTTON, {293, 166, 44, 14}},
        {IDCANCEL, L"Button", L"取消", kCompositeButton, {341, 166, 44, 14}},
    };
}

// Makes the dialog and the row menu available under their ids. The two row commands sit inside one
// popup, which OnContextMenu fetches as submenu 0.
const platform::ResourceRegistration kCompositeResources({
    .dialogs = {{.id = CompositeDlg::IDD,
                 .caption = L"纵断综合数据定义",
                 .style = platform::dialogstyle::kModal | WS_THICKFRAME,
                 .rect = {0, 0, 392, 187},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = CompositeDialogControls()}},
    .menus = {{CompositeDlg::IDR_MENU,
               {{L"表格", 0, MF_POPUP, {{L"增加", CompositeDlg::ID_ADD_ROW}, {L"删除", CompositeDlg::ID_DELETE_ROW}}}}}},
});

// One entry per group: its text in the tree, and the state and caption of the pick button while it
// is selected.
struct CompositeGroupRow {
    const wchar_t* text;
    bool pickEnabled;
    const wchar_t* pickText;
};
// The order must follow the group numbers, because an entry is found by group number minus one.
// Picking from the drawing is enabled for structures and junctions.
constexpr CompositeGroupRow kCompositeGroups[] = {
    {L"沿线构造物资料", true, L"图面提取构造物"}, {L"地质概况资料", false, L"图面提取构造物"},
    {L"交叉口范围", true, L"图面提取交叉口"},     {L"起终点标注", false, L"图面提取构造物"},
    {L"自定义", false, L"图面提取构造物"},
};

struct CompositeColumn {
    const wchar_t* header;
    int width;
};
// The table is indexed by the group number itself, so its first entry is an empty set for no
// group. The column order here is what the editors, checks, filling and storing refer to by
// number; moving a column means changing them all.
const std::vector<CompositeColumn>& CompositeColumns(int group) {
    static const std::vector<CompositeColumn> columns[] = {
        {},
        {{L"结构类型", 150},
         {L"中心桩号", 100},
         {L"标注文字", 120},
         {L"跨径(跨数*跨径*高度+...)", 160},
         {L"涵底高程", 100},
         {L"斜交角度", 100}},
        {{L"起点桩号", 100}, {L"终点桩号", 100}, {L"标注文字", 125}},
        {{L"中心点桩号", 110}, {L"前点距离", 73}, {L"后点距离", 73}, {L"是否在横断中扣除土方", 150}},
        {{L"", 100}, {L"标注文字", 100}, {L"是否标注", 100}},
        {{L"桩号", 100}, {L"备注", 100}},
    };
    // A group outside 1 to 5 gets the empty set, so the caller needs no check of its own.
    return columns[group >= 1 && group <= 5 ? group : 0];
}

int CompositeMessage(HWND owner, const CString& text, UINT flags) {
    return ::MessageBox(owner, text, L"Tarvel提示", flags);
}

} // namespace

IMPLEMENT_DYNAMIC(CDiZhiGaiKuangDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDiZhiGaiKuangDlg, CAcUiDialog)
ON_NOTIFY(TVN_SELCHANGING, CDiZhiGaiKuangDlg::IDC_TREE, &CDiZhiGaiKuangDlg::OnGroupChanging)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDiZhiGaiKuangDlg::IDC_LIST, &CDiZhiGaiKuangDlg::OnBeginCellEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDiZhiGaiKuangDlg::IDC_LIST, &CDiZhiGaiKuangDlg::OnEndCellEdit)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_OPEN, &CDiZhiGaiKuangDlg::OnOpenFile)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_SAVE_AS, &CDiZhiGaiKuangDlg::OnSaveAs)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_PICK, &CDiZhiGaiKuangDlg::OnPickFromDrawing)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_DRAW_ON_PLAN, &CDiZhiGaiKuangDlg::OnDrawOnPlan)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_LINKED_UPDATE, &CDiZhiGaiKuangDlg::OnLinkedUpdate)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_UPDATE_SETTINGS, &CDiZhiGaiKuangDlg::OnUpdateSettings)
ON_BN_CLICKED(CDiZhiGaiKuangDlg::IDC_CONFIRM, &CDiZhiGaiKuangDlg::OnConfirm)
ON_COMMAND(CDiZhiGaiKuangDlg::ID_ADD_ROW, &CDiZhiGaiKuangDlg::OnAddRow)
ON_COMMAND(CDiZhiGaiKuangDlg::ID_DELETE_ROW, &CDiZhiGaiKuangDlg::OnDeleteRow)
ON_MESSAGE(CDiZhiGaiKuangDlg::WM_PICK_STAKE, &CDiZhiGaiKuangDlg::OnPickStake)
ON_WM_CONTEXTMENU()
ON_WM_TIMER()
END_MESSAGE_MAP()

CDiZhiGaiKuangDlg::CDiZhiGaiKuangDlg(CWnd* parent) : CAcUiDialog(IDD, parent, platform::ThisModule()) {}

CDiZhiGaiKuangDlg::~CDiZhiGaiKuangDlg() = default;

// The update check box and the save path travel between controls and members here. Handlers
// therefore call UpdateData(TRUE) before they read these members and UpdateData(FALSE) after they
// change them.
void CDiZhiGaiKuangDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_CONFIRM, m_btnConfirm);
    DDX_Control(dx, IDC_OPEN, m_btnOpen);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_TREE, m_tree);
    DDX_Check(dx, IDC_LINKED_UPDATE, m_bCheckUpdate);
    DDX_Text(dx, IDC_SAVE_FILE, m_strSaveFile);
}

// The steps depend on each other: the file gives the data and the range, the kept settings give
// the group to select, and the tree's selection then shows that group. The road line and the save
// path come last, once the stake code and the range are settled.
BOOL CDiZhiGaiKuangDlg::OnInitDialog() {
    // The dialog's kept values are stored under this name, so it is set before anything reads
    // them.
    SetDialogName(kCompositeDialogName);
    CAcUiDialog::OnInitDialog();
    // The figures are percentages of the dialog's growth. The tree grows in height, the list both
    // ways, and the lower controls move down with the bottom edge.
    StretchControlY(IDC_TREE, 100);
    StretchControlXY(IDC_LIST, 100, 100);
    StretchControlX(IDC_SAVE_FILE, 100);
    MoveControlY(IDC_SAVE_FILE, 100);
    for (UINT id : {static_cast<UINT>(IDC_OPEN), static_cast<UINT>(IDC_CONFIRM), static_cast<UINT>(IDC_SAVE_AS),
                    static_cast<UINT>(IDCANCEL)})
        MoveControlXY(id, 100, 100);
    for (UINT id : {static_cast<UINT>(IDC_PICK), static_cast<UINT>(IDC_DRAW_ON_PLAN),
                    static_cast<UINT>(IDC_UPDATE_SETTINGS), static_cast<UINT>(IDC_LINKED_UPDATE),
                    static_cast<UINT>(IDC_FILE_LABEL)})
        MoveControlY(id, 100);

    if (KV::IsExist(m_strFile)) {
        if (m_data.ReadFile(m_strFile, &m_chain)) {
            m_strRoadName = m_data.m_roadName;
            m_strStakeCode = m_data.m_stakeCode;
            // Two zeros mean that the file states no range, and the bounds held so far stay. A
            // range of 0 to 1000 is taken over, since one of its ends differs from 0.
            if (!KV::IsDoubleEQ(m_data.m_startStake, 0) || !KV::IsDoubleEQ(m_data.m_endStake, 0)) {
                m_dStartStake = m_data.m_startStake;
                m_dEndStake = m_data.m_endStake;
            }
        } else {
            CompositeMessage(GetSafeHwnd(), L"读取文件：" + m_strFile + L" 时失败，请检查该文件的格式是否正确",
                             MB_OK | MB_ICONWARNING);
            // An unreadable file is treated from here on like no file at all: the road and its
            // range are then looked up in the drawing.
            m_strFile.Empty();
        }
    } else {
        m_strFile.Empty();
    }
    // The labels group rests on two records, the first for the road's start and the second for its
    // end. Data without them gets two whose labels are switched off.
    if (m_data.m_joins.IsEmpty()) {
        ZDM::JoinData join;
        join.m_showLabel = false;
        m_data.m_joins.Add(join);
        m_data.m_joins.Add(join);
    }
    // Must come before the tree is built, because it restores the group to select, and before the
    // settings button is enabled by the check box value.
    LoadDialogSettings();
    if (CWnd* settings = GetDlgItem(IDC_UPDATE_SETTINGS)) settings->EnableWindow(m_bCheckUpdate != 0);

    if (m_treeImages.GetSafeHandle() == nullptr) {
        m_treeImages.Create(16, 15, ILC_COLOR32 | ILC_MASK, 4, 1);
        CBitmap bitmap;
        if (bitmap.LoadBitmap(IDB_TREE)) m_treeImages.Add(&bitmap, RGB(0, 0, 0));
        m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
    }
    BuildGroupTree(m_strFile);
    // Selecting a group in BuildGroupTree has already filled the list. This empties it again, so
    // that the later FillGroupRows does not enter the rows twice.
    SetGroupColumns();

    if (m_hintTip.GetSafeHwnd() == nullptr) {
        m_hintTip.Create(this, kCompositeBalloonTip);
        m_hintTip.SetDelayTime(TTDT_INITIAL, 100);
        m_hintTip.SetDelayTime(TTDT_AUTOPOP, 16960);
        m_hintTip.SetMaxTipWidth(300);
        m_hintTip.Activate(TRUE);
    }
    m_errorTip.Create(this, TRUE);

    // Without a file the dialog describes the main road. The main stake code replaces the one the
    // dialog was opened with, and the range comes from the centre line when one is found and can
    // be loaded; otherwise the bounds stay as they are.
    if (m_strFile.IsEmpty()) {
        DL::GetMainRoad(m_strRoadName);
        DL::GetMainStake(m_strOpenStakeCode);
        m_strStakeCode = m_strOpenStakeCode;
        AcDbObjectIdArray ids;
        if (FindCentreLine(ids)) {
            CRoadStake road;
            if (road.Set(ids, false)) road.GetStakeRange(m_dStartStake, m_dEndStake);
        }
    }
    ShowRoadInfo();
    if (!m_strFile.IsEmpty()) FillGroupRows();
    m_strSaveFile = m_strFile;
    // With no file loaded, the project's path for this stake code is proposed.
    if (m_strSaveFile.IsEmpty())
        CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, m_strSaveFile, false);
    // Needs the final stake code, which may have been taken from the file or from the main stake
    // above.
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eZongDuanZongHe, m_strStakeCode);
    UpdateData(FALSE);
    return TRUE;
}

// A tooltip control learns of mouse movement over its tools only from relayed messages; without
// this the cell hints would not appear.
BOOL CDiZhiGaiKuangDlg::PreTranslateMessage(MSG* msg) {
    if (m_hintTip.GetSafeHwnd() != nullptr) m_hintTip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Turns a real stake into the text shown to the user, with the broken chain applied. Cells are
// read back with GetRealStake, so the list holds chain stakes while m_data holds real ones.
CString CDiZhiGaiKuangDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

void CDiZhiGaiKuangDlg::ShowRoadInfo() {
    CString info;
    if (!m_strStakeCode.IsEmpty()) info += L"桩号代号：" + m_strStakeCode + L",  ";
    if (!m_strRoadName.IsEmpty()) info += L"道路名称：" + m_strRoadName + L",  ";
    // Bounds of about 1e30 stand for an unknown range. -1e30 is not greater than -1e29, so no
    // range is printed for them.
    if (m_dStartStake > -1e29 && m_dEndStake < 1e29) {
        CString range;
        range.Format(L"桩号范围：%s ~ %s", StakeText(m_dStartStake).GetString(), StakeText(m_dEndStake).GetString());
        info += range;
    }
    SetDlgItemText(IDC_ROAD_INFO, info);
}

// Rebuilds the tree under the file's path and selects the group that was active before, or the
// first one. The selection raises TVN_SELCHANGING, so OnGroupChanging sets m_nTreeItem again and
// shows the rows; m_data and m_chain must therefore be ready beforehand.
void CDiZhiGaiKuangDlg::BuildGroupTree(const CString& path) {
    m_tree.DeleteAllItems();
    const HTREEITEM root = m_tree.InsertItem(KV::IsExist(path) ? path.GetString() : kCompositeNoFile);
    HTREEITEM chosen = nullptr;
    HTREEITEM first = nullptr;
    const int stored = m_nTreeItem;
    m_nTreeItem = kNoGroup; // the selection below stores nothing
    for (int group = kStructures; group <= kNotes; ++group) {
        const HTREEITEM item = m_tree.InsertItem(kCompositeGroups[group - 1].text, 0, 2, root);
        // OnGroupChanging reads the group number back from here.
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(group));
        if (group == kStructures) first = item;
        if (group == stored) chosen = item;
    }
    m_tree.SelectItem(chosen != nullptr ? chosen : first);
    m_tree.Expand(root, TVE_EXPAND);
}

// The table is indexed only after the group is known to be in range, since no group would point
// outside it. Drawing on the plan is offered for structures alone.
void CDiZhiGaiKuangDlg::SetGroupButtons() {
    const int group = m_nTreeItem;
    if (CWnd* pick = GetDlgItem(IDC_PICK)) {
        const bool known = group >= kStructures && group <= kNotes;
        pick->EnableWindow(known && kCompositeGroups[group - 1].pickEnabled);
        if (known) pick->SetWindowText(kCompositeGroups[group - 1].pickText);
    }
    if (CWnd* draw = GetDlgItem(IDC_DRAW_ON_PLAN)) draw->EnableWindow(group == kStructures);
}

// Stores the group being left before showing the one chosen. A result of 1 forbids the change, so
// the user stays with the rows that failed. The root is refused because it is not a group.
void CDiZhiGaiKuangDlg::OnGroupChanging(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    *result = 0;
    const HTREEITEM item = change->itemNew.hItem;
    if (item == nullptr || item == m_tree.GetRootItem()) {
        *result = 1;
        return;
    }
    // Closes an open cell editor before the rows are read and the list is refilled.
    m_list.EndEdit();
    if (!StoreGroupRows(true)) {
        *result = 1;
        return;
    }
    // Changed only now, because StoreGroupRows works on the old group while the three calls below
    // work on the new one.
    m_nTreeItem = static_cast<int>(m_tree.GetItemData(item));
    SetGroupButtons();
    SetGroupColumns();
    FillGroupRows();
}

// Empties the list and gives it the current group's columns. It adds no rows, so FillGroupRows has
// to follow, and FillGroupRows in turn relies on the list being empty.
void CDiZhiGaiKuangDlg::SetGroupColumns() {
    m_list.SetKVListCtrlStyle(kCompositeCellClickEdits);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(1);
    m_list.DeleteAllItems();
    // The remaining columns move up after a deletion, so column 0 is deleted until that fails
    // because none is left.
    while (m_list.DeleteColumn(0)) {
    }
    const std::vector<CompositeColumn>& columns = CompositeColumns(m_nTreeItem);
    for (size_t i = 0; i < columns.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), columns[i].header, LVCFMT_LEFT, columns[i].width);
    // Sorting goes by stake, which is column 1 for structures, behind the type, and column 0 for
    // the other groups.
    if (!columns.empty()) m_list.SetSortSubitems(m_nTreeItem == kStructures ? 1 : 0);
}

// Writes the current group's records from m_data into the list; StoreGroupRows is its counterpart.
// Stakes become chain stakes, the angle becomes degrees, and values without a column are reached
// through the row's item data.
void CDiZhiGaiKuangDlg::FillGroupRows() {
    switch (m_nTreeItem) {
    case kStructures: {
        // The rows are entered afresh, so their indexes into this array start again at 0.
        m_displayParams.RemoveAll();
        for (INT_PTR i = 0; i < m_data.m_formations.GetSize(); ++i) {
            const ZDM::FormationData& f = m_data.m_formations[i];
            const int row = m_list.InsertItem(static_cast<int>(i), ZDM::FormationData::GetStrByFmDataType(f.m_type));
            m_list.SetItemText(row, 1, StakeText(f.m_centerStake));
            m_list.SetItemText(row, 2, f.m_label);
            m_list.SetItemText(row, 3,
                               ZDM::FormationData::CombineSpanArrToStr(f.m_spanCounts, f.m_spanLengths, f.m_spanHeights));
            // Bridges and interchanges show an empty cell rather than their stored number.
            m_list.SetItemText(row, 4, f.m_type > ZDM::FormationData::kInterchangeUnder ? DL::TrimRight0(f.m_bottomElev)
                                                                                         : CString());
            // Stored in radians and shown in degrees: pi / 2 appears as 90. StoreGroupRows
            // converts it back.
            m_list.SetItemText(row, 5, DL::TrimRight0(f.m_skewAngle * 180 / std::numbers::pi));
            m_list.SetItemData(row, static_cast<DWORD_PTR>(AddDisplayParams(f.m_displayParam)));
        }
        break;
    }
    case kGeology:
        for (INT_PTR i = 0; i < m_data.m_geology.GetSize(); ++i) {
            const ZDM::DZData& g = m_data.m_geology[i];
            const int row = m_list.InsertItem(static_cast<int>(i), StakeText(g.m_startStake));
            m_list.SetItemText(row, 1, StakeText(g.m_endStake));
            m_list.SetItemText(row, 2, g.m_text);
        }
        break;
    case kJunctions:
        m_junctionParams.RemoveAll();
        for (INT_PTR i = 0; i < m_data.m_junctions.GetSize(); ++i) {
            const ZDM::JckData& j = m_data.m_junctions[i];
            const int row = m_list.InsertItem(static_cast<int>(i), StakeText(j.m_centerStake));
            m_list.SetItemText(row, 1, DL::TrimRight0(j.m_frontDist));
            m_list.SetItemText(row, 2, DL::TrimRight0(j.m_backDist));
            m_list.SetItemText(row, 3, j.m_mode == 1 ? L"是" : L"否");
            // The whole record is kept, so that fields without a column are still there when the
            // row is stored.
            m_list.SetItemData(row, static_cast<DWORD_PTR>(AddJunctionParams(j)));
        }
        break;
    case kJoins:
        for (INT_PTR i = 0; i < m_data.m_joins.GetSize(); ++i) {
            const ZDM::JoinData& j = m_data.m_joins[i];
            const int row = m_list.InsertItem(static_cast<int>(i), i == 0 ? kCompositeJoinStart : kCompositeJoinEnd);
            m_list.SetItemText(row, 1, j.m_label);
            m_list.SetItemText(row, 2, j.m_showLabel ? L"是" : L"否");
        }
        break;
    case kNotes:
        for (INT_PTR i = 0; i < m_data.m_stakeNotes.GetSize(); ++i) {
            const ZDM::ZHInfo& n = m_data.m_stakeNotes[i];
            const int row = m_list.InsertItem(static_cast<int>(i), StakeText(n.m_stake));
            m_list.SetItemText(row, 1, n.m_remark);
        }
        break;
    default:
        break;
    }
}

// Returns the new entry's index, which the caller puts into the row's item data.
int CDiZhiGaiKuangDlg::AddDisplayParams(const CString& text) {
    return static_cast<int>(m_displayParams.Add(text));
}

int CDiZhiGaiKuangDlg::AddJunctionParams(const ZDM::JckData& record) {
    return static_cast<int>(m_junctionParams.Add(record));
}

// Finds the record through the item data and not the row number, because sorting and deleting
// change row numbers. An index outside the array yields a default record.
ZDM::JckData CDiZhiGaiKuangDlg::JunctionParamsOfRow(int row) const {
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
    if (index >= 0 && index < m_junctionParams.GetSize()) return m_junctionParams[index];
    return ZDM::JckData();
}

// Orders the rows by stake. The labels are left out because their position carries the meaning:
// row 0 is the start and row 1 the end.
void CDiZhiGaiKuangDlg::SortGroupRows() {
    if (m_nTreeItem == kStructures)
        m_list.SortColumn(1, 1, 1);
    else if (m_nTreeItem == kGeology || m_nTreeItem == kJunctions || m_nTreeItem == kNotes)
        m_list.SortColumn(0, 1, 1);
}

// Sorts, optionally checks, and then replaces the group's records in m_data with the list's rows.
// The sort comes first because the overlap checks look at neighbouring rows. With check false the
// rows are stored without CheckGroupRows; on false the caller must not go on to switch groups or
// save.
bool CDiZhiGaiKuangDlg::StoreGroupRows(bool check) {
    // With no group there is nothing to store. This lets the selection made by BuildGroupTree
    // through without touching m_data.
    if (m_nTreeItem == kNoGroup) return true;
    SortGroupRows();
    if (check && !CheckGroupRows()) return false;
    const int count = m_list.GetItemCount();
    switch (m_nTreeItem) {
    case kStructures:
        m_data.m_formations.RemoveAll();
        for (int r = 0; r < count; ++r) {
            ZDM::FormationData f;
            f.m_type = ZDM::FormationData::GetFmDataTypeByStr(m_list.GetItemText(r, 0));
            f.m_centerStake = m_chain.GetRealStake(m_list.GetItemText(r, 1), false);
            f.m_label = m_list.GetItemText(r, 2);
            double total = 0;
            ZDM::FormationData::SeprateStrToSpanArr(m_list.GetItemText(r, 3), f.m_spanCounts, f.m_spanLengths,
                                                    f.m_spanHeights, total);
            // The structure's ends are derived from its centre: a centre of 1000 and a total
            // length of 60 give 970 and 1030.
            f.m_startStake = f.m_centerStake - total / 2;
            f.m_endStake = f.m_centerStake + total / 2;
            // An empty cell (a bridge has no culvert bottom) is 0.
            const auto cell = [this, r](int column, double& value) {
                value = 0;
                return m_list.GetItemText(r, column).Trim().IsEmpty() || ui::CellNumber(m_list, r, column, value);
            };
            if (!cell(4, f.m_bottomElev) || !cell(5, f.m_skewAngle)) return false;
            f.m_skewAngle *= std::numbers::pi / 180;
            // The display parameter has no column, so it is fetched by the index kept with the
            // row; an index outside the array leaves the record's default.
            const auto index = static_cast<INT_PTR>(m_list.GetItemData(r));
            if (index >= 0 && index < m_displayParams.GetSize()) f.m_displayParam = m_displayParams[index];
            m_data.m_formations.Add(f);
        }
        break;
    case kGeology:
        m_data.m_geology.RemoveAll();
        for (int r = 0; r < count; ++r) {
            ZDM::DZData g;
            g.m_startStake = m_chain.GetRealStake(m_list.GetItemText(r, 0), false);
            g.m_endStake = m_chain.GetRealStake(m_list.GetItemText(r, 1), false);
            // When check is set, a section with equal stakes has already been refused. When it is
            // not, such a row is dropped here without a message.
            if (std::fabs(g.m_endStake - g.m_startStake) < road::kSameStake) continue;
            g.m_text = m_list.GetItemText(r, 2);
            m_data.m_geology.Add(g);
        }
        break;
    case kJunctions:
        m_data.m_junctions.RemoveAll();
        for (int r = 0; r < count; ++r) {
            // Starts from the kept record, so fields that the list does not show survive the edit;
            // the four columns then overwrite their own.
            ZDM::JckData j = JunctionParamsOfRow(r);
            j.m_centerStake = m_chain.GetRealStake(m_list.GetItemText(r, 0), false);
            if (!ui::CellNumber(m_list, r, 1, j.m_frontDist) || !ui::CellNumber(m_list, r, 2, j.m_backDist))
                return false;
            j.m_mode = m_list.GetItemText(r, 3) == L"是" ? 1 : 0;
            m_data.m_junctions.Add(j);
        }
        break;
    case kJoins:
        m_data.m_joins.RemoveAll();
        // Writes two records whatever the list holds, since they are told apart by position. A row
        // that is not there becomes an empty label that is not shown.
        for (int r = 0; r < 2; ++r) {
            ZDM::JoinData j;
            j.m_showLabel = false;
            if (r < count) {
                j.m_label = m_list.GetItemText(r, 1);
                j.m_showLabel = m_list.GetItemText(r, 2) == L"是";
            }
            m_data.m_joins.Add(j);
        }
        break;
    case kNotes:
        m_data.m_stakeNotes.RemoveAll();
        for (int r = 0; r < count; ++r) {
            CString stake = m_list.GetItemText(r, 0);
            stake.Trim();
            // Notes are not checked by CheckGroupRows, so a row without a stake is skipped here.
            if (stake.IsEmpty()) continue;
            CString remark = m_list.GetItemText(r, 1);
            remark.Trim();
            m_data.m_stakeNotes.Add(ZDM::ZHInfo(m_chain.GetRealStake(stake, false), remark));
        }
        break;
    default:
        break;
    }
    return true;
}

// Without a kept group the value is kNoGroup, which makes BuildGroupTree select the first one.
// Without a kept check box value the member stays unchanged.
void CDiZhiGaiKuangDlg::LoadDialogSettings() {
    DWORD value = 0;
    m_nTreeItem = GetDialogData(L"m_nTreeItem", value) ? static_cast<int>(value) : kNoGroup;
    if (GetDialogData(L"m_bCheckUpdate", value)) m_bCheckUpdate = value == 1 ? 1 : 0;
}

// The controls are read first, so that the check box is stored as it stands now. Confirming and
// leaving by cancel both end here.
void CDiZhiGaiKuangDlg::SaveDialogSettings() {
    UpdateData(TRUE);
    SetDialogData(L"m_nTreeItem", static_cast<DWORD>(m_nTreeItem));
    SetDialogData(L"m_bCheckUpdate", static_cast<DWORD>(m_bCheckUpdate ? 1 : 0));
}

// Reads into a local chain and local data and replaces the members only after success, so a failed
// read leaves the dialog as it was.
void CDiZhiGaiKuangDlg::OnOpenFile() {
    UpdateData(TRUE);
    CString mainStake;
    if (!DL::GetMainStake(mainStake) || mainStake.IsEmpty()) mainStake = L"Temp";
    CFileDialog dialog(TRUE, L"ZdData", mainStake, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       kCompositeFilter, this);
    // The file dialog holds just a pointer to this text, so the string must live until DoModal
    // returns.
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    CString stakeCode;
    CBrokenChain chain;
    // The stakes belong to the file's own road, so the chain gets that road's code before it is
    // handed to ReadFile.
    if (CProjManager::GetStakeCode(path, stakeCode)) chain.SetStakeCode(stakeCode);
    ZDM::CXMLReadDZGZ data;
    if (!data.ReadFile(path, &chain)) {
        CompositeMessage(GetSafeHwnd(), L"读取文件：" + path + L" 时失败，请检查该文件的格式是否正确",
                         MB_OK | MB_ICONWARNING);
        return;
    }
    if (data.m_joins.IsEmpty()) {
        ZDM::JoinData join;
        join.m_showLabel = false;
        data.m_joins.Add(join);
        data.m_joins.Add(join);
    }
    m_chain = chain;
    m_data = data;
    // The list still shows the old file's rows. BuildGroupTree sets the group to none before
    // selecting, which keeps those rows from being stored over the data just read.
    BuildGroupTree(path);
    SetGroupButtons();
    SetGroupColumns();
    FillGroupRows();
    m_bModified = false;
    m_strStakeCode = m_data.m_stakeCode;
    m_strRoadName = m_data.m_roadName;
    // A file without a range gets unlimited bounds, as those of the road shown before do not apply
    // to it. Clamping, the range check and the range text then have no effect.
    if (KV::IsDoubleEQ(m_data.m_startStake, 0) && KV::IsDoubleEQ(m_data.m_endStake, 0)) {
        m_dStartStake = -1e30;
        m_dEndStake = 1e30;
    } else {
        m_dStartStake = m_data.m_startStake;
        m_dEndStake = m_data.m_endStake;
    }
    ShowRoadInfo();
    CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, m_strSaveFile, false);
    UpdateData(FALSE);
}

// Only changes the target path; the file is written by OnConfirm. Reading the controls first keeps
// a path typed by hand as the proposal.
void CDiZhiGaiKuangDlg::OnSaveAs() {
    UpdateData(TRUE);
    CFileDialog dialog(FALSE, L"ZdData", m_strSaveFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       kCompositeFilter, this);
    if (dialog.DoModal() != IDOK) return;
    m_strSaveFile = dialog.GetPathName();
    UpdateData(FALSE);
}

// Writes m_data and tells the user the outcome: in the update log when linked updating is on,
// otherwise on the command line. The callers keep the dialog open when it returns false.
bool CDiZhiGaiKuangDlg::WriteAndReport(const CString& path) {
    const bool written = m_data.WriteFile(path, nullptr);
    const CString message = L"更新纵断综合数据文件: " + path + (written ? L"成功" : L"失败");
    if (m_bCheckUpdate)
        m_dynUpdate.AddUpdateLog(written ? 0 : 2, message);
    else
        acutPrintf(L"\n%s", message.GetString());
    return written;
}

// Stores the current group, checks the range, writes the file, enters it in the project and runs
// the linked update if the data has changed. A refusal or a failed write returns before EndDialog,
// so the dialog stays open.
void CDiZhiGaiKuangDlg::OnConfirm() {
    if (!StoreGroupRows(true)) return;
    SortGroupRows();
    if (!CheckStakeRange()) return;
    UpdateData(TRUE);
    const CString target = CProjManager::ConvertToAbsolutePath(
        CProjManager::GetFileNameExt(m_strSaveFile, CProjManager::eZdData), false);

    CString registered;
    // Looks up the code the dialog was opened for, which can differ from m_strStakeCode after
    // another road's file has been opened.
    if (!CProjManager::GetFilePath(CProjManager::eZdData, m_strOpenStakeCode, registered, false)) registered.Empty();
    const bool registeredExists = !registered.IsEmpty() && KV::IsExist(registered);
    // The registered file must be read before writing, because the target may be that same file
    // and its former content would be gone.
    ZDM::CXMLReadDZGZ before;
    bool changed = false;
    if (registeredExists)
        before.ReadFile(registered, &m_chain);
    else
        changed = true;

    m_data.m_stakeCode = m_strStakeCode;
    m_data.m_roadName = m_strRoadName;
    m_data.m_startStake = m_dStartStake;
    m_data.m_endStake = m_dEndStake;
    // A failed write keeps the dialog and the edits; nothing is recorded.
    if (!WriteAndReport(target)) return;
    // An existing registered file keeps its entry, even when the data is saved elsewhere. The
    // current stake code gets an entry as well if it has none.
    if (!registeredExists) CProjManager::SetFilePath(CProjManager::eZdData, m_strOpenStakeCode, target);
    if (!CProjManager::FileExist(CProjManager::eZdData, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eZdData, m_strStakeCode, target);
    AddSavedFileToProject(target);
    m_tree.SetItemText(m_tree.GetRootItem(), target);
    m_bModified = false;
    // The contents are compared only when the registered file itself was overwritten. If A is
    // registered and the data is saved to B, A is as before and changed stays false, so no update
    // runs.
    if (!changed && registered.CompareNoCase(target) == 0) changed = !m_data.IsEqualFileData(before);
    if (changed && m_bCheckUpdate) m_dynUpdate.UpDate(kCompositeUpdateName);
    SaveDialogSettings();
    EndDialog(IDOK);
}

// Asks about unsaved edits. Cancel returns to the dialog, No leaves without writing, and Yes saves
// first; if a check, the file choice or the write fails, the dialog stays open.
void CDiZhiGaiKuangDlg::OnCancel() {
    if (m_bModified) {
        const int answer = CompositeMessage(GetSafeHwnd(), L"数据已更改但是还没有保存。\n\n是否保存所做的修改？",
                                            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) {
            if (!StoreGroupRows(true) || !CheckStakeRange()) return;
            // Saves to the file shown at the tree's root and not to the path in the edit box. A
            // path is asked for only when the root says that there is no file.
            CString path = m_tree.GetItemText(m_tree.GetRootItem());
            if (path == kCompositeNoFile) {
                CFileDialog dialog(FALSE, L"ZdData", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                                   kCompositeFilter, this);
                const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
                dialog.m_ofn.lpstrInitialDir = folder.GetString();
                if (dialog.DoModal() != IDOK) return;
                path = dialog.GetPathName();
            }
            // WriteAndReport chooses between log and command line by the check box, so its state
            // is read first.
            UpdateData(TRUE);
            if (!WriteAndReport(path)) return;
            m_tree.SetItemText(m_tree.GetRootItem(), path);
        }
    }
    SaveDialogSettings();
    CAcUiDialog::OnCancel();
}

// The settings button follows the check box, whose new state reaches the member through
// UpdateData.
void CDiZhiGaiKuangDlg::OnLinkedUpdate() {
    UpdateData(TRUE);
    if (CWnd* settings = GetDlgItem(IDC_UPDATE_SETTINGS)) settings->EnableWindow(m_bCheckUpdate != 0);
}

void CDiZhiGaiKuangDlg::OnUpdateSettings() {
    // The stake range limit is switched off each time before the settings are shown.
    m_dynUpdate.Content().StakeRange.m_restricted = FALSE;
    m_dynUpdate.ShowDynUpdateUI(this);
}

// The members are set between construction and DoModal because OnInitDialog reads them, and the
// chain needs its stake code before the file is read with it. A path that does not exist is
// accepted: the dialog then starts from the main road.
void ShowCompositeDataDialog(const CString& stakeCode, const CString& path) {
    CDiZhiGaiKuangDlg dialog(acedGetAcadFrame());
    dialog.m_strOpenStakeCode = stakeCode;
    dialog.m_chain.SetStakeCode(stakeCode);
    dialog.m_strFile = path;
    dialog.DoModal();
}
