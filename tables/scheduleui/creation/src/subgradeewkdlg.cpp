// The subgrade earthwork table dialog and the command "SubgradeEwkTbl".
#include "scheduleui/creation/subgradeewkdlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/subgradeewkgen.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/menu.h"

namespace {

using SubgradeEwkUiDlg = scheduleui::CSubgradeEwkDlg;
using schedules::CProportionList;

// Builds the dialog in memory, in dialog units. The order of the pushes is also the tab order and
// decides which radio buttons belong together: a group runs from one WS_GROUP control up to the
// next, so a control moved or put in between can change the numbers DDX_Radio gives.
platform::DialogTemplate SubgradeEwkTemplate() {
    namespace style = platform::dialogstyle;
    using D = SubgradeEwkUiDlg;
    const DWORD check = style::kCheck;
    platform::DialogTemplate dialog{.id = D::IDD,
                                    .caption = L"路基土石方计算表",
                                    .style = style::kModal,
                                    .rect = {0, 0, 420, 300},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({0xffff, L"Static", L"道路名称:", style::kChild, {7, 9, 40, 10}});
    c.push_back({D::IDC_ROAD_NAME, L"Edit", L"", style::kEdit | ES_READONLY, {50, 7, 120, 14}});
    // Starts the two-button source group. DDX_Radio counts from here, so this button reads as 0
    // and the result file button after it as 1.
    c.push_back({D::IDC_FROM_ALLOC, L"Button", L"土石方调配文件", style::kRadio | WS_GROUP, {7, 28, 70, 10}});
    c.push_back({D::IDC_FROM_EWK, L"Button", L"土方结果文件", style::kRadio, {7, 46, 70, 10}});
    // WS_GROUP on this edit box closes the source group; without it the group would run on to the
    // next control that has the style.
    c.push_back({D::IDC_ALLOC_FILE, L"Edit", L"", style::kEdit | WS_GROUP, {80, 26, 310, 14}});
    c.push_back({D::IDC_BROWSE_ALLOC, L"Button", L"", style::kButton | BS_BITMAP, {394, 26, 16, 14}});
    c.push_back({D::IDC_EWK_FILE, L"Edit", L"", style::kEdit, {80, 44, 310, 14}});
    c.push_back({D::IDC_BROWSE_EWK, L"Button", L"", style::kButton | BS_BITMAP, {394, 44, 16, 14}});
    c.push_back({D::IDC_GROUP, L"Button", L"土石方分类比例数据", style::kChild | BS_GROUPBOX, {7, 62, 406, 150}});
    c.push_back({D::IDC_PROPORTIONS, L"SysListView32", L"",
                 style::kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, {14, 74, 392, 112}});
    c.push_back({D::IDC_ADD_ROW, L"Button", L"添加一项", style::kButton, {14, 192, 50, 14}});
    c.push_back({D::IDC_DELETE_ROW, L"Button", L"删除一项", style::kButton, {68, 192, 50, 14}});
    c.push_back({D::IDC_ADD_TO_SETS, L"Button", L"添加到配比", style::kButton, {122, 192, 50, 14}});
    c.push_back({D::IDC_CHOOSE_SET, L"Button", L"选择配比", style::kButton, {176, 192, 50, 14}});
    c.push_back({D::IDC_OPEN_FILE, L"Button", L"打开文件", style::kButton, {230, 192, 50, 14}});
    c.push_back({D::IDC_SAVE_FILE, L"Button", L"保存文件", style::kButton, {284, 192, 50, 14}});
    c.push_back({D::IDC_FACTORS, L"Button", L"土石换算系数录入", style::kButton, {338, 192, 68, 14}});
    c.push_back({D::IDC_CLEARING, L"Button", L"考虑清表挖方", check, {14, 218, 70, 10}});
    c.push_back({D::IDC_PER_KM, L"Button", L"每公里小计", check, {90, 218, 60, 10}});
    c.push_back({D::IDC_INTEGER, L"Button", L"体积取整", check, {156, 218, 60, 10}});
    c.push_back({0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 232, 406, 44}});
    c.push_back({0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 244, 56, 10}});
    c.push_back({0xffff, L"Static", L"Office出图：", style::kChild, {220, 244, 50, 10}});
    // First of the five output buttons, which read as 0 for model space, 1 for a single layout, 2
    // for several layouts, 3 for Word and 4 for Excel. The group ends at the border check box,
    // which has WS_GROUP again.
    c.push_back({D::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {70, 244, 46, 10}});
    c.push_back({D::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio, {118, 244, 50, 10}});
    c.push_back({D::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {168, 244, 50, 10}});
    c.push_back({D::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {272, 244, 50, 10}});
    c.push_back({D::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {324, 244, 50, 10}});
    c.push_back({D::IDC_DRAW_BORDER, L"Button", L"绘制图框", check | WS_GROUP, {14, 260, 50, 10}});
    c.push_back({D::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 258, 50, 80}});
    c.push_back({D::IDC_STYLE, L"Button", L"出图设置", style::kButton, {170, 258, 50, 14}});
    c.push_back({IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {300, 280, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", style::kButton, {360, 280, 50, 14}});
    return dialog;
}

// The popup must stay the first entry of the menu, since OnContextMenu takes it with
// GetSubMenu(0). Its command numbers come from CProportionList, the same constants the message map
// uses, so an entry reaches its handler without a number written twice.
const platform::ResourceRegistration kSubgradeEwkResources({
    .dialogs = {SubgradeEwkTemplate()},
    .menus = {{SubgradeEwkUiDlg::IDR_LIST_MENU,
               {{L"弹出",
                 0,
                 MF_POPUP,
                 {{L"添加一项", CProportionList::kAddRowCommand}, {L"删除一项", CProportionList::kDeleteRowCommand}}}}}},
});

// The five output ids stand in the order of the radio buttons on the template, so a position here
// equals the value of m_type.
const scheduleui::OutputGroupIds kSubgradeEwkOutputGroup{
    {SubgradeEwkUiDlg::IDC_MODEL, SubgradeEwkUiDlg::IDC_SINGLE_LAYOUT, SubgradeEwkUiDlg::IDC_LAYOUTS,
     SubgradeEwkUiDlg::IDC_WORD, SubgradeEwkUiDlg::IDC_EXCEL},
    SubgradeEwkUiDlg::IDC_DRAW_BORDER,
    SubgradeEwkUiDlg::IDC_FRAME,
    SubgradeEwkUiDlg::IDC_STYLE};

// The controls the earthwork result file enables (the allocation file the
// others).
constexpr int kSubgradeEwkResultControls[] = {
    SubgradeEwkUiDlg::IDC_EWK_FILE,    SubgradeEwkUiDlg::IDC_BROWSE_EWK, SubgradeEwkUiDlg::IDC_FACTORS,
    SubgradeEwkUiDlg::IDC_PROPORTIONS, SubgradeEwkUiDlg::IDC_ADD_ROW,    SubgradeEwkUiDlg::IDC_DELETE_ROW,
    SubgradeEwkUiDlg::IDC_ADD_TO_SETS, SubgradeEwkUiDlg::IDC_CHOOSE_SET, SubgradeEwkUiDlg::IDC_OPEN_FILE,
    SubgradeEwkUiDlg::IDC_SAVE_FILE,   SubgradeEwkUiDlg::IDC_CLEARING};
// The two lists share no control, and EnableBySource switches them in opposite directions. The
// subtotal per kilometre, the rounding and the output controls are in neither, so they stay as
// they are whichever source is chosen.
constexpr int kSubgradeEwkAllocControls[] = {SubgradeEwkUiDlg::IDC_ALLOC_FILE, SubgradeEwkUiDlg::IDC_BROWSE_ALLOC};

// Only the first allocation file dialog while the module stays loaded opens
// in the project folder.
bool g_subgradeEwkAllocBrowsed = false;

} // namespace

namespace scheduleui {

// In the map below a button and a menu entry for the same action mostly share one handler.
// Deleting a row is the exception: the button and the menu command have handlers of their own
// because they pass a different flag to DeleteSelected.
IMPLEMENT_DYNAMIC(CSubgradeEwkDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSubgradeEwkDlg, CAcUiDialog)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_FROM_ALLOC, &CSubgradeEwkDlg::OnSource)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_FROM_EWK, &CSubgradeEwkDlg::OnSource)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_BROWSE_ALLOC, &CSubgradeEwkDlg::OnBrowseAlloc)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_BROWSE_EWK, &CSubgradeEwkDlg::OnBrowseEwk)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_FACTORS, &CSubgradeEwkDlg::OnFactors)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_ADD_ROW, &CSubgradeEwkDlg::OnAddRow)
ON_COMMAND(schedules::CProportionList::kAddRowCommand, &CSubgradeEwkDlg::OnAddRow)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_DELETE_ROW, &CSubgradeEwkDlg::OnDeleteRow)
ON_COMMAND(schedules::CProportionList::kDeleteRowCommand, &CSubgradeEwkDlg::OnMenuDeleteRow)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSubgradeEwkDlg::IDC_PROPORTIONS, &CSubgradeEwkDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CSubgradeEwkDlg::IDC_PROPORTIONS, &CSubgradeEwkDlg::OnEndEdit)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_ADD_TO_SETS, &CSubgradeEwkDlg::OnAddToSets)
ON_COMMAND(schedules::CProportionList::kAddToLibraryCommand, &CSubgradeEwkDlg::OnAddToSets)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_CHOOSE_SET, &CSubgradeEwkDlg::OnChooseSet)
ON_COMMAND_RANGE(schedules::CProportionList::kFirstSetCommand, schedules::CProportionList::kLastSetCommand,
                 &CSubgradeEwkDlg::OnSet)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_OPEN_FILE, &CSubgradeEwkDlg::OnOpenFile)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_SAVE_FILE, &CSubgradeEwkDlg::OnSaveFile)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_MODEL, &CSubgradeEwkDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_SINGLE_LAYOUT, &CSubgradeEwkDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_LAYOUTS, &CSubgradeEwkDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_WORD, &CSubgradeEwkDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_EXCEL, &CSubgradeEwkDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_DRAW_BORDER, &CSubgradeEwkDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CSubgradeEwkDlg::IDC_FRAME, &CSubgradeEwkDlg::OnFrameChanged)
ON_BN_CLICKED(CSubgradeEwkDlg::IDC_STYLE, &CSubgradeEwkDlg::OnStyle)
END_MESSAGE_MAP()

CSubgradeEwkDlg::CSubgradeEwkDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSubgradeEwkResources.Module()),
      m_proportions(*this, m_list, m_BrokenChain) {}

// Call this before DoModal: OnInitDialog uses the code to set the broken chains and to look up the
// road's result and proportion files. With an empty code it skips both lookups and the dialog
// opens without a file.
void CSubgradeEwkDlg::SetStakeAndRoad(const CString& stakeCode, const CString& roadName) {
    m_strStakeCode = UsableStakeCode(stakeCode);
    m_strRoadName = roadName;
}

// Replaces the caller's rows with copies of the records. OnOK fills m_proArr as its last step
// before closing, so call this only after DoModal has returned IDOK.
void CSubgradeEwkDlg::GetEarthProArray(EarthProArray& rows) const {
    rows.RemoveAll();
    rows.Copy(m_proArr);
}

// Runs first inside the base class's OnInitDialog, where the two DDX_Control calls attach the list
// and the frame box to their windows. The frame type is not exchanged here; OnFrameChanged and
// OnOK take it from the box.
void CSubgradeEwkDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROPORTIONS, m_list);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Radio(dx, IDC_FROM_ALLOC, m_nFileType);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_ALLOC_FILE, m_strAllocFile);
    DDX_Text(dx, IDC_EWK_FILE, m_strEwkFile);
    DDX_Check(dx, IDC_CLEARING, m_bClearing);
    DDX_Check(dx, IDC_PER_KM, m_bStatPerKm);
    DDX_Check(dx, IDC_INTEGER, m_bSetInteger);
    DDX_Radio(dx, IDC_MODEL, m_type);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// The folder comes back without trailing backslashes, so callers put their own before a file name:
// "D:\road\" becomes "D:\road". If there is no project folder the result is empty, which callers
// must allow for.
CString CSubgradeEwkDlg::ProjectFolder() const {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    return folder;
}

// Reads the file once into a scratch array, so a file that cannot be read leaves m_arrEwk and the
// range untouched and only brings up the message. The stake texts are written with m_BrokenChain,
// so its stake code has to be set before this is called.
bool CSubgradeEwkDlg::LoadEwkFile() {
    HDM::CEwkDataArray probe;
    if (!IsDataFile(m_strEwkFile) || !HDM::ReadEwkFile(m_strEwkFile, probe)) {
        MessageBox(L"读取文件：" + m_strEwkFile + L"失败。\n请使用“横断计算绘图”重新计算该文件。", kTipTitle,
                   MB_ICONERROR);
        return false;
    }
    // A file that reads but yields no range still counts as loaded; just the caption of the group
    // box stays as it was.
    if (!ReadEwkRange(m_strEwkFile, m_arrEwk, m_dFirstStake, m_dLastStake)) return true;
    CString group;
    // GetString is needed because Format takes its arguments through an ellipsis. The temporary
    // strings live until the end of the statement, long enough for the call.
    group.Format(L"土石方分类比例数据(桩号范围：%s -- %s)", m_proportions.StakeText(m_dFirstStake).GetString(),
                 m_proportions.StakeText(m_dLastStake).GetString());
    SetDlgItemText(IDC_GROUP, group);
    return true;
}

// Goes by m_nFileType and not by the buttons, so after a click UpdateData(TRUE) has to come first,
// as in OnSource.
void CSubgradeEwkDlg::EnableBySource() {
    const bool results = m_nFileType == kEarthworkFile;
    for (int id : kSubgradeEwkResultControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(results ? TRUE : FALSE);
    for (int id : kSubgradeEwkAllocControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(results ? FALSE : TRUE);
}

BOOL CSubgradeEwkDlg::OnInitDialog() {
    // The settings read below and those OnOK writes are kept under this name; with another name
    // the stored values would no longer be found.
    SetDialogName(L"VORL::CSubgradeEwkDlg");
    // The base class call attaches m_list and m_cbFrame, so SetUp and FillFrameList can only come
    // after it.
    CAcUiDialog::OnInitDialog();
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    CString path;
    // The road's own result file is offered when the project knows one. The outcome of LoadEwkFile
    // is not used here: after its message the dialog still opens, and another file can be chosen.
    if (!m_strStakeCode.IsEmpty() && CProjManager::GetFilePath(CProjManager::eEwk, m_strStakeCode, path, true)) {
        m_strEwkFile = path;
        LoadEwkFile();
    }
    m_proportions.SetUp();
    schedules::ReadSoilFactors(m_soilFactor);
    const CString folder = ProjectFolder();
    if (!m_strStakeCode.IsEmpty() && !folder.IsEmpty()) {
        CString proportions;
        // The proportion file bears the stake code as its name: folder "D:\road" and code "A" give
        // "D:\road\A.ljtsf". It is loaded only when it exists, so a road without one starts with
        // no message.
        proportions.Format(L"%s\\%s.ljtsf", folder.GetString(), m_strStakeCode.GetString());
        if (IsDataFile(proportions)) m_proportions.LoadFile(proportions);
    }
    int value = m_bDrawBorder;
    ReadStoredInt(*this, L"m_bDrawBorder", value);
    m_bDrawBorder = value != 0 ? TRUE : FALSE;
    ReadStoredInt(*this, L"m_nBoderType", m_nBoderType);
    // Frame types run from 0 to 4, and a stored value outside that becomes 3, so 7 would be read
    // as 3. If the list then has nothing selected, its first entry is taken.
    if (m_nBoderType < 0 || m_nBoderType > 4) m_nBoderType = 3;
    FillFrameList(m_cbFrame, m_nBoderType);
    if (m_cbFrame.GetCurSel() < 0) m_cbFrame.SetCurSel(0);
    // -1 lies outside the values accepted below, so the member keeps its default unless something
    // usable was read. The same holds for the source and the rounding further down.
    value = -1;
    ReadStoredInt(*this, L"m_bStatPerKm", value);
    if (value != -1) m_bStatPerKm = value == 1 ? TRUE : FALSE;
    ReadStoredInt(*this, L"m_type", m_type);
    // Only 0 to 4 has an output button; another value would leave the whole group unchecked, so it
    // falls back to model space.
    if (m_type < 0 || m_type > 4) m_type = 0;
    value = -1;
    ReadStoredInt(*this, L"m_nFileType", value);
    if (value == kAllocationFile || value == kEarthworkFile) m_nFileType = value;
    value = -1;
    ReadStoredInt(*this, L"m_bSetInteger", value);
    if (value == 0 || value == 1) m_bSetInteger = value;
    // Comes after all settings are restored, so the controls show the stored values. The two calls
    // after it then enable or disable controls to suit those same members.
    UpdateData(FALSE);
    ApplyOutputRule(*this, kSubgradeEwkOutputGroup, m_type, m_bDrawBorder != FALSE,
                                FrameListRule::kByFlagAlone);
    EnableBySource();
    return TRUE;
}

void CSubgradeEwkDlg::OnSource() {
    UpdateData(TRUE);
    EnableBySource();
}

void CSubgradeEwkDlg::OnBrowseAlloc() {
    // Takes over what has been typed so far; otherwise the UpdateData(FALSE) at the end would
    // overwrite it with older values.
    UpdateData(TRUE);
    CFileDialog files(TRUE, L"ewh", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, L"土石方调配文件 (*.ewh)|*.ewh||",
                      this);
    const CString folder = ProjectFolder();
    // The structure keeps only a pointer, so folder must live until DoModal returns. The flag is
    // set before the dialog runs, so a cancelled first choice counts as well.
    if (!g_subgradeEwkAllocBrowsed) files.m_ofn.lpstrInitialDir = folder.GetString();
    g_subgradeEwkAllocBrowsed = true;
    if (files.DoModal() != IDOK) return;
    // The code and the chains of the former road are dropped together with the old file. For an
    // allocation file the command looks up the road again by the path.
    m_strStakeCode.Empty();
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    m_strAllocFile = files.GetPathName();
    UpdateData(FALSE);
}

void CSubgradeEwkDlg::OnBrowseEwk() {
    UpdateData(TRUE);
    if (!BrowseEwkFile(*this, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, m_strEwkFile, m_strStakeCode)) return;
    // The chains must follow the new code before LoadEwkFile, which writes the range into the
    // caption with them. The path is shown first too, so it is already in its box if the load
    // brings up a message.
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    UpdateData(FALSE);
    LoadEwkFile();
}

void CSubgradeEwkDlg::OnFactors() {
    m_proportions.EditFactors(m_soilFactor);
}

void CSubgradeEwkDlg::OnAddRow() {
    UpdateData(TRUE);
    m_proportions.AddRow(m_dFirstStake, m_dLastStake);
}

void CSubgradeEwkDlg::OnDeleteRow() {
    m_proportions.DeleteSelected(true);
}

void CSubgradeEwkDlg::OnMenuDeleteRow() {
    m_proportions.DeleteSelected(false);
}

void CSubgradeEwkDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    m_proportions.BeginEdit(header, result);
}

void CSubgradeEwkDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    m_proportions.EndEdit(header, result, m_dFirstStake, m_dLastStake);
}

// Only a right click on the list opens the menu. It is loaded anew each time, so what
// ExtendContextMenu adds does not pile up, and it is destroyed with the local CMenu, which also
// owns the popup. The chosen command arrives through the ON_COMMAND entries of the map.
void CSubgradeEwkDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_LIST_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    m_proportions.ExtendContextMenu(*popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CSubgradeEwkDlg::OnAddToSets() {
    m_proportions.AddSelectedToLibrary();
}

void CSubgradeEwkDlg::OnChooseSet() {
    m_proportions.ShowSetsAtCursor();
}

void CSubgradeEwkDlg::OnSet(UINT command) {
    m_proportions.ApplySet(command);
}

void CSubgradeEwkDlg::OnOpenFile() {
    m_proportions.OpenFile(ProjectFolder());
}

void CSubgradeEwkDlg::OnSaveFile() {
    m_proportions.SaveFile(ProjectFolder(), m_strStakeCode);
}

void CSubgradeEwkDlg::OnOutputChanged() {
    UpdateData(TRUE);
    ApplyOutputRule(*this, kSubgradeEwkOutputGroup, m_type, m_bDrawBorder != FALSE,
                                FrameListRule::kByFlagAlone);
}

void CSubgradeEwkDlg::OnFrameChanged() {
    // GetCurSel gives -1 when nothing is selected; the type chosen before then stays.
    const int selected = m_cbFrame.GetCurSel();
    if (selected >= 0) m_nBoderType = selected;
}

void CSubgradeEwkDlg::OnStyle() {
    EditKindStyle(kSubgradeEwkTable, this);
}

// Stores the settings first, then checks the source, and closes only at the end. Each early return
// leaves the dialog open for a correction, with the settings already kept.
void CSubgradeEwkDlg::OnOK() {
    UpdateData(TRUE);
    m_nBoderType = SelectedFrameType(m_cbFrame, m_nBoderType);
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"m_nBoderType", static_cast<DWORD>(m_nBoderType));
    SetDialogData(L"m_bStatPerKm", static_cast<DWORD>(m_bStatPerKm != FALSE ? 1 : 0));
    SetDialogData(L"m_type", static_cast<DWORD>(m_type));
    SetDialogData(L"m_nFileType", static_cast<DWORD>(m_nFileType));
    SetDialogData(L"m_bSetInteger", static_cast<DWORD>(m_bSetInteger != FALSE ? 1 : 0));
    const UINT warning = MB_ICONWARNING | MB_TASKMODAL;
    std::vector<schedules::ProportionRow> rows = m_proportions.Rows();
    // The proportion rows are checked for the result file only; with an allocation file they
    // cannot hold up the dialog, since the command does not pass them on in that case.
    if (m_nFileType == kEarthworkFile) {
        if (m_strEwkFile.IsEmpty()) {
            MessageBox(L"请选择土方结果文件。", kTipTitle, warning);
            return;
        }
        if (!IsDataFile(m_strEwkFile)) {
            MessageBox(L"指定的土方结果文件不存在，请重新选择。", kTipTitle, warning);
            return;
        }
        const CString fault = schedules::CheckProportionRows(rows, m_BrokenChain);
        m_proportions.Show(rows); // in the order checked
        if (!fault.IsEmpty()) {
            MessageBox(fault, kTipTitle, MB_ICONERROR);
            return;
        }
        // The records are those of the file named now (it may have been typed).
        HDM::CEwkDataArray records;
        if (HDM::ReadEwkFile(m_strEwkFile, records)) {
            m_arrEwk.RemoveAll();
            m_arrEwk.Append(records);
        }
    } else {
        if (m_strAllocFile.IsEmpty()) {
            MessageBox(L"请选择土方调配文件。", kTipTitle, warning);
            return;
        }
        if (!IsDataFile(m_strAllocFile)) {
            MessageBox(L"指定的土方调配文件不存在，请重新选择。", kTipTitle, warning);
            return;
        }
    }
    // Emptied first so that rows of an earlier pass are not doubled. The records are built for
    // either source and written with the chains of m_BrokenChain.
    m_proArr.RemoveAll();
    for (const schedules::ProportionRow& row : rows)
        m_proArr.Add(schedules::ProportionRecord(row, m_BrokenChain));
    CAcUiDialog::OnOK();
}

// Runs on every way of closing, so changes to the library of proportion sets are written after a
// cancel too, not just after OK.
void CSubgradeEwkDlg::OnDestroy() {
    m_proportions.WriteLibrary();
    CAcUiDialog::OnDestroy();
}

// Runs the dialog and hands its members to the generator. The dialog object outlives its window,
// so its fields and arrays can still be read after DoModal.
void SubgradeEwkTblCommand() {
    CString mainCode;
    CString mainRoad;
    if (!DL::GetMainStake(mainCode)) mainCode.Empty();
    if (!DL::GetMainRoad(mainRoad)) mainRoad.Empty();
    CSubgradeEwkDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.SetStakeAndRoad(mainCode, mainRoad);
    if (dialog.DoModal() != IDOK) return;
    // Opened only after OK, so a cancelled dialog leaves no group behind; it lasts until the
    // function ends and so takes in the drawing.
    CreationUndoGroup undo;
    CDrawSubgradeEwkTable generator(nullptr, CDrawSubgradeEwkTable::EarthworkFile);
    FillCommonFields(generator, kSubgradeEwkTable, dialog.m_type, dialog.GetBorderType(),
                     dialog.m_bDrawBorder != FALSE);
    generator.m_strEwkRoadName = dialog.m_strRoadName;
    generator.m_bIsKm = dialog.m_bStatPerKm != FALSE;
    generator.m_bIsInteger = dialog.m_bSetInteger != FALSE;
    if (dialog.m_nFileType == CSubgradeEwkDlg::kAllocationFile) {
        generator.m_nFileType = CDrawSubgradeEwkTable::AllocationFile;
        // The allocation file's road as the project index gives it, else
        // the main road: its broken chains write the stakes.
        CString code;
        if (!CProjManager::GetStakeCode(dialog.m_strAllocFile, code)) code = mainCode;
        generator.SetStakeCode(UsableStakeCode(code));
        generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strAllocFile);
    } else {
        // The result file brings its own road, records, factors and proportions from the dialog,
        // so the main road is not asked here. All fields must be set before DrawTable, the last
        // call.
        generator.m_nFileType = CDrawSubgradeEwkTable::EarthworkFile;
        generator.SetStakeCode(dialog.m_strStakeCode);
        generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strEwkFile);
        generator.m_ewkArr.Append(dialog.m_arrEwk);
        generator.m_bIsQB = dialog.m_bClearing != FALSE;
        generator.m_soilFactor = dialog.GetSoilFactor();
        dialog.GetEarthProArray(generator.m_proArr);
    }
    generator.DrawTable();
}

} // namespace scheduleui
