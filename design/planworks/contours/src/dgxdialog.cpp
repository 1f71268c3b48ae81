// The design-road contour dialog and its entry (dgxdialog.h).
#include "planworks/contours/dgxdialog.h"
#include "planworks/contours/crossrangedlg.h"

#include "planworks/sectiondesign/platedlg.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/commctrl.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <cwchar>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;
using DgxDlg = CCreateDGXDlg;

// Runs the dialog that collects what contour drawing needs and hands it to the m_creator member,
// which does the reading, selecting and drawing. CreateDgxFn finds a road centre line, then opens
// the modal dialog on it. Control values go through ReadControls into the dialog's members and
// from there through CopyToCreator into m_creator, so a handler that needs fresh input calls them
// in that order. The stake ranges, junctions and boards are edited directly in m_creator, and the
// list control only mirrors its ranges. OnOK checks the two required files and then draws.
constexpr double kDgxIntervalLeast = 0.05;
// Both limits are inclusive and serve twice: as the input limits of the interval edit and as the
// filter on the remembered interval in LoadSettings.
constexpr double kDgxIntervalMost = 1;
constexpr int kDgxColumnWidth = 76;
// These two ids exist only for the popup menu. OnRangesMenu compares them with the menu's return
// value, so they have no entry in the message map; they must differ from each other and from 0,
// which means that nothing was chosen.
constexpr UINT kDgxMenuNew = 32771;
constexpr UINT kDgxMenuDelete = 32772;
// ERRNO of an entity pick answered with Enter.
constexpr int kDgxPickEnter = 52;

// WS_GROUP on the first button of each radio set keeps the two sets apart. Without it on the
// carriageway button, all five radio buttons would form one group, and choosing a board mode would
// clear the range mode. The asterisks mark the two files that OnOK insists on.
const platform::ResourceRegistration kDgxDialogResources({
    .dialogs = {{.id = DgxDlg::IDD,
                 .caption = L"设计道路生成等高线",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 300, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Static", L"*设计标高文件:", kChild, {8, 10, 60, 8}},
                     {DgxDlg::IDC_BGS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {70, 8, 200, 12}},
                     {DgxDlg::IDC_BROWSE_BGS, L"Button", L"..", kChild | WS_TABSTOP, {274, 8, 18, 12}},
                     {0xFFFF, L"Static", L"*横断面文件:", kChild, {8, 26, 60, 8}},
                     {DgxDlg::IDC_HDM, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {70, 24, 200, 12}},
                     {DgxDlg::IDC_BROWSE_HDM, L"Button", L"..", kChild | WS_TABSTOP, {274, 24, 18, 12}},
                     {0xFFFF, L"Static", L"超高定义文件:", kChild, {8, 42, 60, 8}},
                     {DgxDlg::IDC_CG, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {70, 40, 200, 12}},
                     {DgxDlg::IDC_BROWSE_CG, L"Button", L"..", kChild | WS_TABSTOP, {274, 40, 18, 12}},
                     {0xFFFF, L"Static", L"加宽定义文件:", kChild, {8, 58, 60, 8}},
                     {DgxDlg::IDC_JK, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {70, 56, 200, 12}},
                     {DgxDlg::IDC_BROWSE_JK, L"Button", L"..", kChild | WS_TABSTOP, {274, 56, 18, 12}},
                     {DgxDlg::IDC_WHOLE_ROAD, L"Button", L"全部道路范围",
                      kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {8, 76, 70, 10}},
                     {DgxDlg::IDC_STAKE_RANGES, L"Button", L"指定桩号区间生成", kChild | BS_AUTORADIOBUTTON,
                      {8, 90, 80, 10}},
                     {DgxDlg::IDC_RANGES, L"SysListView32", L"", kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                      {8, 104, 160, 110}},
                     {DgxDlg::IDC_NEW_RANGE, L"Button", L"新建", kChild | WS_TABSTOP, {8, 218, 40, 14}},
                     {DgxDlg::IDC_DELETE_RANGE, L"Button", L"删除", kChild | WS_TABSTOP, {52, 218, 40, 14}},
                     {DgxDlg::IDC_CARRIAGEWAYS, L"Button", L"全部行车道",
                      kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {176, 76, 70, 10}},
                     {DgxDlg::IDC_SECTION_BOARDS, L"Button", L"横断定义板块", kChild | BS_AUTORADIOBUTTON,
                      {176, 90, 70, 10}},
                     {DgxDlg::IDC_PICKED_BOARDS, L"Button", L"图面指定板块", kChild | BS_AUTORADIOBUTTON,
                      {176, 104, 70, 10}},
                     {DgxDlg::IDC_CHOOSE_BOARDS, L"Button", L"选择板块", kChild | WS_TABSTOP, {176, 118, 50, 14}},
                     {DgxDlg::IDC_PICK_BOARDS, L"Button", L"图面点取", kChild | WS_TABSTOP, {230, 118, 50, 14}},
                     {0xFFFF, L"Static", L"等高距:", kChild, {176, 140, 30, 8}},
                     {DgxDlg::IDC_INTERVAL, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {208, 138, 50, 12}},
                     {0xFFFF, L"Static", L"m", kChild, {262, 140, 10, 8}},
                     {DgxDlg::IDC_BREAK, L"Button", L"打断通过绿化带断口的等高线",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {176, 156, 118, 10}},
                     {DgxDlg::IDC_JUNCTIONS, L"Button", L"交叉口范围", kChild | WS_TABSTOP, {176, 172, 60, 14}},
                     {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {180, 228, 52, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {240, 228, 52, 14}}}}},
});

} // namespace

// The three board buttons share one handler because ReadControls works out which of them is
// checked. The two range buttons have their own, since only the whole-road one resets the ranges.
// AddRange and DeleteRange serve the buttons here and the popup menu as well.
BEGIN_MESSAGE_MAP(CCreateDGXDlg, CAcUiDialog)
ON_BN_CLICKED(CCreateDGXDlg::IDC_BROWSE_BGS, &CCreateDGXDlg::OnBrowseBgs)
ON_BN_CLICKED(CCreateDGXDlg::IDC_BROWSE_HDM, &CCreateDGXDlg::OnBrowseHdm)
ON_BN_CLICKED(CCreateDGXDlg::IDC_BROWSE_CG, &CCreateDGXDlg::OnBrowseCg)
ON_BN_CLICKED(CCreateDGXDlg::IDC_BROWSE_JK, &CCreateDGXDlg::OnBrowseJk)
ON_BN_CLICKED(CCreateDGXDlg::IDC_WHOLE_ROAD, &CCreateDGXDlg::OnWholeRoad)
ON_BN_CLICKED(CCreateDGXDlg::IDC_STAKE_RANGES, &CCreateDGXDlg::OnStakeRanges)
ON_BN_CLICKED(CCreateDGXDlg::IDC_CARRIAGEWAYS, &CCreateDGXDlg::OnBoardMode)
ON_BN_CLICKED(CCreateDGXDlg::IDC_SECTION_BOARDS, &CCreateDGXDlg::OnBoardMode)
ON_BN_CLICKED(CCreateDGXDlg::IDC_PICKED_BOARDS, &CCreateDGXDlg::OnBoardMode)
ON_BN_CLICKED(CCreateDGXDlg::IDC_BREAK, &CCreateDGXDlg::OnBreak)
ON_BN_CLICKED(CCreateDGXDlg::IDC_CHOOSE_BOARDS, &CCreateDGXDlg::OnChooseBoards)
ON_BN_CLICKED(CCreateDGXDlg::IDC_PICK_BOARDS, &CCreateDGXDlg::OnPickBoards)
ON_BN_CLICKED(CCreateDGXDlg::IDC_JUNCTIONS, &CCreateDGXDlg::OnJunctions)
ON_BN_CLICKED(CCreateDGXDlg::IDC_NEW_RANGE, &CCreateDGXDlg::AddRange)
ON_BN_CLICKED(CCreateDGXDlg::IDC_DELETE_RANGE, &CCreateDGXDlg::DeleteRange)
ON_NOTIFY(LVN_BEGINLABELEDIT, CCreateDGXDlg::IDC_RANGES, &CCreateDGXDlg::OnRangesClick)
ON_NOTIFY(LVN_ENDLABELEDIT, CCreateDGXDlg::IDC_RANGES, &CCreateDGXDlg::OnRangesEndEdit)
ON_NOTIFY(NM_RCLICK, CCreateDGXDlg::IDC_RANGES, &CCreateDGXDlg::OnRangesMenu)
END_MESSAGE_MAP()

CCreateDGXDlg::CCreateDGXDlg(AcDbObjectId road, CWnd* parent) : CAcUiDialog(IDD, parent), m_creator(road) {}

CCreateDGXDlg::~CCreateDGXDlg() = default;

// The order of steps matters here: the road gives the stake code, the code gives the project
// files, and the files and settings must be in the creator before it reads sections and selects
// boards. The controls are filled last, from the finished values.
BOOL CCreateDGXDlg::OnInitDialog() {
    // The name is set before the settings are used because GetDialogData and SetDialogData store
    // values under the dialog's name.
    SetDialogName(L"planworks:CreateDGXDlg");
    CAcUiDialog::OnInitDialog();
    // Both member objects must be attached to their controls before a call goes through them;
    // until then they have no window to act on.
    m_ranges.SubclassDlgItem(IDC_RANGES, this);
    m_editInterval.SubclassDlgItem(IDC_INTERVAL, this);
    m_creator.InitFromRoad(m_strStakeCode);
    // The road's full extent is kept apart from the creator's ranges, because the user may edit or
    // delete those. OnWholeRoad, AddRange and OnJunctions rely on the kept pair later.
    if (!m_creator.m_ranges.IsEmpty()) {
        m_dRoadStart = m_creator.m_ranges[0].m_start;
        m_dRoadEnd = m_creator.m_ranges[0].m_end;
    }
    GetProjectFiles();
    // The junctions are taken over only if the file exists and can be read; otherwise the creator
    // keeps the list it has. The path comes from GetProjectFiles, so this cannot move above that
    // call.
    if (ZDM::CXMLReadDZGZ composite; KV::IsExist(m_strZdData) && composite.ReadFile(m_strZdData, &m_creator.m_chains))
        m_creator.m_junctions.Copy(composite.m_junctions);
    LoadSettings();
    m_ranges.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_ranges.InsertColumn(0, L"起始桩号", LVCFMT_CENTER, kDgxColumnWidth);
    m_ranges.InsertColumn(1, L"结束桩号", LVCFMT_CENTER, kDgxColumnWidth);
    m_editInterval.SetInputFloat(m_dInterval, kDgxIntervalLeast, kDgxIntervalMost, 0, 0, nullptr);
    // The creator works from its own copies of the paths and modes, so they are handed over before
    // ReadSectionFile looks for the section file.
    CopyToCreator();
    m_creator.ReadSectionFile();
    SelectBoardsOfMode();
    ShowValues();
    ShowModeControls();
    return TRUE;
}

// Looks up each project file by the road's stake code, which must already be known. The table
// pairs a file kind with the member that receives its path, so a further kind needs one more row.
void CCreateDGXDlg::GetProjectFiles() {
    const struct {
        CProjManager::EFileType kind;
        CString* path;
    } files[] = {{CProjManager::eBgs, &m_strBgs},
                 {CProjManager::eHdm, &m_strHdm},
                 {CProjManager::eCg, &m_strCg},
                 {CProjManager::eJk, &m_strJk},
                 {CProjManager::eZdData, &m_strZdData}};
    // A failed lookup empties the member, so that nothing left by the call or by an earlier value
    // is shown as a path.
    for (const auto& file : files)
        if (!CProjManager::GetFilePath(file.kind, m_strStakeCode, *file.path, false)) file.path->Empty();
}

// Takes over remembered values only when they are in range; otherwise the members keep what they
// had. With limits of 0.05 and 1, a stored 0.25 is used and a stored 2 is ignored.
void CCreateDGXDlg::LoadSettings() {
    CString text;
    if (GetDialogData(L"strDGJ", text)) {
        const double read = KV::SettingNumber(text, m_dInterval, GetDialogKey() + L"\\strDGJ");
        if (read >= kDgxIntervalLeast && read <= kDgxIntervalMost) m_dInterval = read;
    }
    DWORD mode = 0;
    // The mode may be stored as text, as SaveSettings writes it, or as a number. The numeric form
    // is tried only when there is no text, so a text out of range, such as 3, leaves the current
    // mode and does not fall through to the number.
    if (GetDialogData(L"m_nRadioType", text)) {
        const int read = KV::SettingInteger(text, m_nBoardMode, GetDialogKey() + L"\\m_nRadioType");
        if (read >= 0 && read <= 2) m_nBoardMode = static_cast<int>(read);
    } else if (GetDialogData(L"m_nRadioType", mode) && mode <= 2) {
        m_nBoardMode = static_cast<int>(mode);
    }
}

// The mode is written as text, the form LoadSettings tries first. OnOK calls this only after both
// file checks have passed, so a cancelled or refused dialog changes no settings.
void CCreateDGXDlg::SaveSettings() {
    SetDialogData(L"strDGJ", KV::FloatToStr(m_dInterval, 3).GetString());
    CString mode;
    mode.Format(L"%d", m_nBoardMode);
    SetDialogData(L"m_nRadioType", mode.GetString());
}

// Copies the controls into the members only; the creator sees nothing of it until CopyToCreator
// runs.
void CCreateDGXDlg::ReadControls() {
    GetDlgItemText(IDC_BGS, m_strBgs);
    GetDlgItemText(IDC_HDM, m_strHdm);
    GetDlgItemText(IDC_CG, m_strCg);
    GetDlgItemText(IDC_JK, m_strJk);
    m_nRangeMode = IsDlgButtonChecked(IDC_STAKE_RANGES) == BST_CHECKED ? 1 : 0;
    // The carriageway mode is the fallback: if neither of the other two buttons is checked, the
    // result is 0. So the value stays within 0 to 2, the range LoadSettings accepts.
    m_nBoardMode = IsDlgButtonChecked(IDC_SECTION_BOARDS) == BST_CHECKED  ? 1
                   : IsDlgButtonChecked(IDC_PICKED_BOARDS) == BST_CHECKED ? 2
                                                                          : 0;
    m_bBreak = IsDlgButtonChecked(IDC_BREAK) == BST_CHECKED ? TRUE : FALSE;
    m_editInterval.GetWindowValue(m_dInterval);
}

// The reverse of ReadControls. A handler that called this without reading first would overwrite
// what the user has typed with the older member values.
void CCreateDGXDlg::ShowValues() {
    SetDlgItemText(IDC_BGS, m_strBgs);
    SetDlgItemText(IDC_HDM, m_strHdm);
    SetDlgItemText(IDC_CG, m_strCg);
    SetDlgItemText(IDC_JK, m_strJk);
    CheckRadioButton(IDC_WHOLE_ROAD, IDC_STAKE_RANGES, m_nRangeMode == 1 ? IDC_STAKE_RANGES : IDC_WHOLE_ROAD);
    CheckDlgButton(IDC_CARRIAGEWAYS, m_nBoardMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SECTION_BOARDS, m_nBoardMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PICKED_BOARDS, m_nBoardMode == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BREAK, m_bBreak ? BST_CHECKED : BST_UNCHECKED);
    m_editInterval.SetWindowValue(m_dInterval);
}

// The range controls are hidden in whole-road mode, while the board buttons stay visible and are
// only disabled. Each button is enabled for one mode: choosing from the sections for 1, picking in
// the drawing for 2.
void CCreateDGXDlg::ShowModeControls() {
    const int shown = m_nRangeMode == 1 ? SW_SHOW : SW_HIDE;
    for (const int id : {static_cast<int>(IDC_RANGES), static_cast<int>(IDC_NEW_RANGE),
                         static_cast<int>(IDC_DELETE_RANGE)})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(shown);
    if (CWnd* choose = GetDlgItem(IDC_CHOOSE_BOARDS)) choose->EnableWindow(m_nBoardMode == 1);
    if (CWnd* pick = GetDlgItem(IDC_PICK_BOARDS)) pick->EnableWindow(m_nBoardMode == 2);
}

// Leaves the creator's ranges, junctions and boards alone, since those are edited in place and
// have no copy in the dialog.
void CCreateDGXDlg::CopyToCreator() {
    m_creator.m_strBgs = m_strBgs;
    m_creator.m_strHdm = m_strHdm;
    m_creator.m_strCg = m_strCg;
    m_creator.m_strJk = m_strJk;
    m_creator.m_nRangeMode = m_nRangeMode;
    m_creator.m_nBoardMode = m_nBoardMode;
    m_creator.m_bBreak = m_bBreak != FALSE;
    m_creator.m_dInterval = m_dInterval;
}

// Mode 2 starts with nothing selected because the boards are then picked in the drawing through
// OnPickBoards. Calling this again in that mode therefore drops earlier picks.
void CCreateDGXDlg::SelectBoardsOfMode() {
    if (m_nBoardMode == 0)
        m_creator.SelectCarriageways();
    else if (m_nBoardMode == 1)
        m_creator.SelectAllBoards();
    else
        m_creator.ClearBoardSelection();
}

// The path argument is one of the dialog's own members, so the closing CopyToCreator passes the
// new choice on. That call copies all four paths and the modes, which is why the callers run
// ReadControls first: otherwise stale members would replace text typed in the other edits.
// Cancelling leaves the path, the edit and the creator as they were.
void CCreateDGXDlg::BrowseFile(int edit, const wchar_t* kind, const wchar_t* extension, CString& path) {
    CString filter;
    filter.Format(L"%s(*.%s)|*.%s", kind, extension, extension);
    CString project;
    DL::GetCurPrjDir(project);
    CFileDialog browse(TRUE, extension, path, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    // The file dialog keeps only a pointer to this text, so the string must live until DoModal has
    // returned.
    browse.m_ofn.lpstrInitialDir = project;
    if (browse.DoModal() != IDOK) return;
    path = browse.GetPathName();
    SetDlgItemText(edit, path);
    CopyToCreator();
}

void CCreateDGXDlg::OnBrowseBgs() {
    ReadControls();
    BrowseFile(IDC_BGS, L"设计标高文件", L"bgs", m_strBgs);
}

void CCreateDGXDlg::OnBrowseHdm() {
    ReadControls();
    BrowseFile(IDC_HDM, L"横断面文件", L"hdm", m_strHdm);
    // The boards depend on the section file, so after browsing it is read again and the selection
    // of the current mode is applied to it. The other three browse handlers need no such step.
    m_creator.ReadSectionFile();
    SelectBoardsOfMode();
}

void CCreateDGXDlg::OnBrowseCg() {
    ReadControls();
    BrowseFile(IDC_CG, L"超高定义文件", L"cg", m_strCg);
}

void CCreateDGXDlg::OnBrowseJk() {
    ReadControls();
    BrowseFile(IDC_JK, L"加宽定义文件", L"jk", m_strJk);
}

// Replaces all ranges with one over the full road, so ranges entered by hand are gone when the
// user switches back. The hidden list is not refilled here; OnStakeRanges does that when it is
// shown again.
void CCreateDGXDlg::OnWholeRoad() {
    ReadControls();
    CopyToCreator();
    m_creator.m_ranges.RemoveAll();
    m_creator.m_ranges.Add(ZHUnit{m_dRoadStart, m_dRoadEnd});
    ShowModeControls();
}

void CCreateDGXDlg::OnStakeRanges() {
    ReadControls();
    CopyToCreator();
    ShowModeControls();
    FillRangeList();
}

// Reads the section file before applying the mode's selection, the same order as in OnInitDialog
// and OnBrowseHdm.
void CCreateDGXDlg::OnBoardMode() {
    ReadControls();
    CopyToCreator();
    ShowModeControls();
    m_creator.ReadSectionFile();
    SelectBoardsOfMode();
}

void CCreateDGXDlg::OnBreak() {
    ReadControls();
    CopyToCreator();
}

// The board dialog works on copies of the sections' left and right boards. They are written back
// only at OK, so Cancel leaves the creator's selection untouched.
void CCreateDGXDlg::OnChooseBoards() {
    CPlateData data;
    data.m_chains = m_creator.m_chains;
    HDM::CSesDataArray& sections = m_creator.m_hdm.m_SesArr;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CPlateStake stake;
        stake.m_dStake = sections[i].m_dStake;
        stake.m_leftBks.Copy(sections[i].m_LeftBlkArr);
        stake.m_rightBks.Copy(sections[i].m_RightBlkArr);
        data.m_stakes.Add(stake);
    }
    CPlateDlg boards(&data, this);
    if (boards.DoModal() != IDOK) return;
    // Boards go back by position: entry i belongs to section i because the loop above added them
    // in that order. The second bound keeps the access within range if the dialog returns fewer
    // stakes.
    for (INT_PTR i = 0; i < sections.GetSize() && i < data.m_stakes.GetSize(); ++i) {
        sections[i].m_LeftBlkArr.Copy(data.m_stakes[i].m_leftBks);
        sections[i].m_RightBlkArr.Copy(data.m_stakes[i].m_rightBks);
    }
}

void CCreateDGXDlg::OnPickBoards() {
    // Picking needs the drawing window, so the modal dialog is hidden and gives up the focus for
    // its duration. The closing call brings it back, and the two must stay paired.
    BeginEditorCommand();
    m_creator.PickBoards();
    CompleteEditorCommand();
}

void CCreateDGXDlg::OnJunctions() {
    CCrossRangeDlg ranges(this);
    ranges.SetJunctions(m_creator.m_junctions);
    ranges.SetStakeCode(m_strStakeCode);
    ranges.SetStakeRange(m_dRoadStart, m_dRoadEnd);
    if (ranges.DoModal() == IDOK) ranges.GetJunctions(m_creator.m_junctions);
}

// Rebuilds the list from the creator's ranges, so that row i shows range i. DeleteRange and
// OnRangesEndEdit use the row as an index into the array and depend on this, so a change to the
// ranges must be followed by this call while the list is shown.
void CCreateDGXDlg::FillRangeList() {
    m_ranges.DeleteAllItems();
    for (INT_PTR i = 0; i < m_creator.m_ranges.GetSize(); ++i) {
        const int row = m_ranges.InsertItem(static_cast<int>(i),
                                            m_creator.m_chains.GetBCStake(m_creator.m_ranges[i].m_start, true));
        m_ranges.SetItemText(row, 1, m_creator.m_chains.GetBCStake(m_creator.m_ranges[i].m_end, true));
    }
    if (CWnd* remove = GetDlgItem(IDC_DELETE_RANGE)) remove->EnableWindow(m_creator.m_ranges.GetSize() > 1);
}

// A new range starts where the last row ends and runs to the end of the road. On a road from 0 to
// 1000 whose last row ends at 400, the new one is 400 to 1000. With no rows, or an end text that
// gives no stake, it starts at the road's start.
void CCreateDGXDlg::AddRange() {
    double from = m_dRoadStart;
    double lastEnd = 0;
    if (const int rows = m_ranges.GetItemCount();
        rows > 0 && m_creator.m_chains.GetRealStake(m_ranges.GetItemText(rows - 1, 1), lastEnd, true))
        from = lastEnd;
    m_creator.m_ranges.Add(ZHUnit{from, m_dRoadEnd});
    FillRangeList();
}

// At least one range must remain, so the last one cannot be removed. The row is checked too,
// because the selection mark is -1 when no row is marked.
void CCreateDGXDlg::DeleteRange() {
    if (m_creator.m_ranges.GetSize() <= 1) return;
    const int row = m_ranges.GetSelectionMark();
    if (row < 0 || row >= m_creator.m_ranges.GetSize()) return;
    m_creator.m_ranges.RemoveAt(row);
    FillRangeList();
}

void CCreateDGXDlg::OnRangesClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_ranges.GetItemCount() || column < 0 || column > 1) return;
    // The whole text is selected so that typing replaces the old stake.
    if (CSuperEdit* edit = m_ranges.ShowInPlaceEdit(row, column, m_ranges.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

void CCreateDGXDlg::OnRangesEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The text pointer is null when the edit was cancelled, and the range then stays as it is.
    if (row < 0 || row >= m_creator.m_ranges.GetSize() || column < 0 || column > 1 || info->item.pszText == nullptr)
        return;
    const CString text = info->item.pszText;
    double stake = 0;
    // A text no chain of the road carries is no stake of it.
    if (!m_creator.m_chains.GetRealStake(text, stake, true)) {
        KV::MsgOk(GetSafeHwnd(), L"您输入的桩号不存在！");
        return;
    }
    (column == 0 ? m_creator.m_ranges[row].m_start : m_creator.m_ranges[row].m_end) = stake;
    // The row is rewritten from the stored stake, so it shows the creator's form of the number and
    // not the text as typed. Rebuilding the list loses the marked row, which is why it is marked
    // again afterwards for DeleteRange.
    FillRangeList();
    m_ranges.SetSelectionMark(row);
}

void CCreateDGXDlg::OnRangesMenu(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kDgxMenuNew, L"新建");
    menu.AppendMenu(MF_STRING | (m_ranges.GetItemCount() <= 1 ? MF_GRAYED : 0), kDgxMenuDelete, L"删除");
    CPoint at;
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message.
    // Dismissing the menu returns 0, which matches neither test below.
    const UINT id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
    if (id == kDgxMenuNew) AddRange();
    if (id == kDgxMenuDelete) DeleteRange();
}

// The superelevation and widening files are optional and are not checked. Both checks use the text
// as it stands in the edits, so paths typed by hand count as well.
void CCreateDGXDlg::OnOK() {
    ReadControls();
    // The files are checked before the dialog closes, so that a missing one
    // can be given without starting again.
    if (!KV::IsExist(m_strBgs)) {
        KV::MsgOk(GetSafeHwnd(), L"打开标高文件错误！");
        return;
    }
    if (!KV::IsExist(m_strHdm)) {
        KV::MsgOk(GetSafeHwnd(), L"打开横断文件错误！");
        return;
    }
    SaveSettings();
    CopyToCreator();
    CAcUiDialog::OnOK();
    // Drawing starts after the base class has ended the dialog but before DoModal returns. The
    // dialog object is still alive then, and m_bDrawn keeps the result.
    m_bDrawn = m_creator.Create();
}

// Returns with a road or with none: a pick gives it directly, Enter takes the project's main road,
// and a cancel leaves it null. CMDECHO is switched off meanwhile, and since all paths leave
// through the end of the function, it is always put back.
int CreateDgxFn() {
    acedGetArgs(); // read and ignored
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    KV::SetCADVar(L"CMDECHO", 0);
    // Accepts lines, arcs and both kinds of polyline on layer AXIS that carry extended data of an
    // application whose name starts with DOZI_.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"AXIS", -3, 1001, L"DOZI_*", 0));
    AcDbObjectId road;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"选择已经定义桩号的道路中心线 或[回车提取主桩号]", keywords, filter.get(), road,
                                   at);
        if (rc == 2) break;
        // Result 3 covers both a miss and Enter, and only ERRNO tells them apart. Enter goes on to
        // the main road below.
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") != kDgxPickEnter) continue; // a miss: ask again
        if (rc != 3 && rc != 0) {
            road = AcDbObjectId::kNull;
            break;
        }
        CString main;
        if (!DL::GetMainStake(main) || main.IsEmpty()) {
            DebugPrintf(L"\n GetMainStake error!");
            continue;
        }
        // The main road's code is escaped so that characters such as # or * in it match literally
        // and do not select another road's axis.
        const modulekit::RbChain mainFilter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"AXIS", -3, 1001,
                                                          (L"DOZI_" + DL::EscapeWildcards(main)).GetString(), 0));
        Tarvel::CAcSelSet pieces;
        AcDbObjectIdArray ids;
        if (pieces.allSelect(mainFilter.get()) == Tarvel::CAcSelSet::kSelected) pieces.asArray(ids);
        if (ids.isEmpty()) {
            DebugPrintf(L"\n Get main road id error!");
            continue;
        }
        // The axis may consist of several pieces with the same tag; the first one found stands for
        // the road.
        road = ids[0];
        break;
    }
    if (!road.isNull()) {
        // Makes this module's resources current while it lives. It is declared before the dialog
        // so that it is also destroyed after it.
        CAcModuleResourceOverride resources;
        CCreateDGXDlg dialog(road);
        dialog.DoModal();
    }
    KV::SetCADVar(L"CMDECHO", echo);
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
