// The subgrade earth and rock table's input dialog.
#include "reporttables/earthwork/tsfbdlg.h"

#include "reporttables/records/stakerange.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/superedit.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cmath>

namespace {

constexpr const wchar_t* kTsfbCaption = L"Tarvel提示";
constexpr const wchar_t* kTsfbGroup = L"土石方分类比例数据";

// The controls the result file enables (the allocation file the others).
constexpr int kTsfbResultControls[] = {
    CBl_tsfbDlg::IDC_RESULT_FILE, CBl_tsfbDlg::IDC_BROWSE_EWK,  CBl_tsfbDlg::IDC_SOIL_FACTOR,
    CBl_tsfbDlg::IDC_PROPORTIONS, CBl_tsfbDlg::IDC_ADD_ROW,     CBl_tsfbDlg::IDC_DELETE_ROW,
    CBl_tsfbDlg::IDC_SAVE_FILE,   CBl_tsfbDlg::IDC_OPEN_FILE,   CBl_tsfbDlg::IDC_CHOOSE_SET,
    CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, CBl_tsfbDlg::IDC_TOPSOIL};
// Enabled for file type 0, while the list above is enabled for type 1.
constexpr int kTsfbAllocationControls[] = {CBl_tsfbDlg::IDC_ALLOCATION_FILE, CBl_tsfbDlg::IDC_BROWSE_EWH};

// Builds the dialog in code, in dialog units. The order of the controls matters: WS_GROUP starts a
// group, and DDX_Radio numbers the radio buttons from there by their position.
platform::DialogTemplate TsfbTemplate() {
    using namespace platform::dialogstyle;
    const DWORD radio = kButton | BS_AUTORADIOBUTTON;
    const DWORD check = kButton | BS_AUTOCHECKBOX;
    platform::DialogTemplate dialog{.id = CBl_tsfbDlg::IDD,
                                    .caption = L"路基土石方计算表",
                                    .style = kModal,
                                    .rect = {0, 0, 420, 290},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({0xffff, L"Static", L"道路名称:", kChild, {7, 9, 40, 10}});
    c.push_back({CBl_tsfbDlg::IDC_ROAD_NAME, L"Edit", L"", kEdit | ES_READONLY, {50, 7, 120, 14}});
    // First of its group, so this button is m_nFileType 0 and the next one is 1. Another radio
    // button inserted between them would change the meaning of the stored setting.
    c.push_back({CBl_tsfbDlg::IDC_ALLOCATION, L"Button", L"土石方调配文件", radio | WS_GROUP, {7, 28, 70, 10}});
    c.push_back({CBl_tsfbDlg::IDC_RESULTS, L"Button", L"土方结果文件", radio, {7, 46, 70, 10}});
    // WS_GROUP here closes the radio group above.
    c.push_back({CBl_tsfbDlg::IDC_ALLOCATION_FILE, L"Edit", L"", kEdit | WS_GROUP, {80, 26, 290, 14}});
    c.push_back({CBl_tsfbDlg::IDC_BROWSE_EWH, L"Button", L"...", kButton, {375, 26, 38, 14}});
    c.push_back({CBl_tsfbDlg::IDC_RESULT_FILE, L"Edit", L"", kEdit, {80, 44, 290, 14}});
    c.push_back({CBl_tsfbDlg::IDC_BROWSE_EWK, L"Button", L"...", kButton, {375, 44, 38, 14}});
    c.push_back({CBl_tsfbDlg::IDC_GROUP, L"Button", kTsfbGroup, kChild | BS_GROUPBOX, {7, 62, 406, 150}});
    c.push_back({CBl_tsfbDlg::IDC_PROPORTIONS, L"SysListView32", L"",
                 kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, {14, 74, 392, 112}});
    c.push_back({CBl_tsfbDlg::IDC_ADD_ROW, L"Button", L"添加一项", kButton, {14, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_DELETE_ROW, L"Button", L"删除一项", kButton, {68, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, L"Button", L"添加到配比", kButton, {122, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_CHOOSE_SET, L"Button", L"选择配比", kButton, {176, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_OPEN_FILE, L"Button", L"打开文件", kButton, {230, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_SAVE_FILE, L"Button", L"保存文件", kButton, {284, 192, 50, 14}});
    c.push_back({CBl_tsfbDlg::IDC_SOIL_FACTOR, L"Button", L"土石换算系数录入", kButton, {338, 192, 68, 14}});
    c.push_back({CBl_tsfbDlg::IDC_TOPSOIL, L"Button", L"考虑清表挖方", check, {14, 220, 70, 10}});
    c.push_back({CBl_tsfbDlg::IDC_PER_KM, L"Button", L"每公里小计", check, {90, 220, 60, 10}});
    c.push_back({CBl_tsfbDlg::IDC_INTEGER, L"Button", L"体积取整", check, {156, 220, 60, 10}});
    c.push_back({0xffff, L"Button", L"输出方式", kChild | BS_GROUPBOX, {7, 236, 406, 26}});
    // Starts the output group: screen is m_nOutputType 0, Word 1 and Excel 2.
    c.push_back({CBl_tsfbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", radio | WS_GROUP, {14, 247, 50, 10}});
    c.push_back({CBl_tsfbDlg::IDC_WORD, L"Button", L"Word 格式", radio, {70, 247, 56, 10}});
    c.push_back({CBl_tsfbDlg::IDC_EXCEL, L"Button", L"Excel 格式", radio, {132, 247, 60, 10}});
    c.push_back({0xffff, L"Static", L"图框大小:", kChild, {250, 247, 40, 10}});
    // No sort style is set, so the sizes stay in the order they are added and the selected index
    // can serve as the sheet size.
    c.push_back({CBl_tsfbDlg::IDC_SHEET_SIZE, L"ComboBox", L"",
                 kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP, {292, 245, 50, 80}});
    c.push_back({IDOK, L"Button", L"绘  制", kButton | BS_DEFPUSHBUTTON, {300, 270, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {360, 270, 50, 14}});
    return dialog;
}

// Registered while the program's static objects are initialised. The constructor takes its module
// from here when the caller passes no resource handle.
const platform::ResourceRegistration kTsfbResources({
    .dialogs = {TsfbTemplate()},
    .menus = {{CBl_tsfbDlg::IDR_LIST_MENU,
               {{L"弹出",
                 0,
                 MF_POPUP,
                 {{L"添加一项", CBl_tsfbDlg::ID_MENU_ADD_ROW}, {L"删除一项", CBl_tsfbDlg::ID_MENU_DELETE_ROW}}}}}},
});

// Gives the folder without a trailing backslash, because OnInitDialog adds its own before each
// file name.
CString TsfbProjectFolder() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    return folder;
}

} // namespace

// The button and the menu item for adding a row share one handler, while those for deleting have
// one each because they pass a different flag. The command range passes the chosen ID on, so that
// OnChooseProportion can tell the sets apart.
BEGIN_MESSAGE_MAP(CBl_tsfbDlg, CAcUiDialog)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_ADD_ROW, &CBl_tsfbDlg::OnAddRow)
ON_COMMAND(CBl_tsfbDlg::ID_MENU_ADD_ROW, &CBl_tsfbDlg::OnAddRow)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_DELETE_ROW, &CBl_tsfbDlg::OnDeleteRow)
ON_COMMAND(CBl_tsfbDlg::ID_MENU_DELETE_ROW, &CBl_tsfbDlg::OnMenuDeleteRow)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBl_tsfbDlg::IDC_PROPORTIONS, &CBl_tsfbDlg::OnBeginEditCell)
ON_NOTIFY(LVN_ENDLABELEDIT, CBl_tsfbDlg::IDC_PROPORTIONS, &CBl_tsfbDlg::OnEndEditCell)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_COMMAND_RANGE(schedules::CProportionList::kFirstSetCommand, schedules::CProportionList::kLastSetCommand,
                 &CBl_tsfbDlg::OnChooseProportion)
ON_COMMAND(CBl_tsfbDlg::ID_ADD_TO_LIBRARY, &CBl_tsfbDlg::OnAddToLibrary)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, &CBl_tsfbDlg::OnAddToLibrary)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_CHOOSE_SET, &CBl_tsfbDlg::OnChooseProportionButton)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_OPEN_FILE, &CBl_tsfbDlg::OnOpenFile)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_SAVE_FILE, &CBl_tsfbDlg::OnSaveFile)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_SOIL_FACTOR, &CBl_tsfbDlg::OnSoilFactor)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_BROWSE_EWH, &CBl_tsfbDlg::OnBrowseEwh)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_BROWSE_EWK, &CBl_tsfbDlg::OnBrowseEwk)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_ALLOCATION, &CBl_tsfbDlg::OnFileType)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_RESULTS, &CBl_tsfbDlg::OnFileType)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_SCREEN, &CBl_tsfbDlg::OnRadioCad)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_WORD, &CBl_tsfbDlg::OnRadioOffice)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_EXCEL, &CBl_tsfbDlg::OnRadioOffice)
ON_CBN_SELCHANGE(CBl_tsfbDlg::IDC_SHEET_SIZE, &CBl_tsfbDlg::OnSelchangeBorder)
END_MESSAGE_MAP()

CBl_tsfbDlg::CBl_tsfbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kTsfbResources.Module()),
      m_proportionList(*this, m_list, m_brokenChain) {}

CString CBl_tsfbDlg::LibraryPath() {
    return schedules::CProportionList::LibraryPath();
}

// Call it after the dialog was accepted: OnOK fills m_proportions and rereads m_records. Only the
// fields of the chosen source are set; with an allocation file the records, factors and
// proportions keep their defaults, and with a result file the allocation path does.
LjtsfjsbInput CBl_tsfbDlg::Input() const {
    LjtsfjsbInput input;
    input.sheetSize = m_nSheetSize;
    input.outputType = m_nOutputType;
    input.perKm = m_bPerKm ? 1 : 0;
    input.integer = m_bInteger ? 1 : 0;
    input.fileType = m_nFileType;
    input.brokenChain = m_brokenChain;
    input.roadName = m_strRoadName;
    input.stakeCode = m_strStakeCode;
    if (m_nFileType == 1) {
        input.records.Copy(m_records);
        input.topsoil = m_bTopsoil ? 1 : 0;
        input.factors = m_factors;
        input.proportions.Copy(m_proportions);
    } else {
        input.allocationPath = m_strAllocationFile;
    }
    return input;
}

// The sheet size is not exchanged here, only its control is attached. Its value travels through
// SetCurSel in OnInitDialog and OnSelchangeBorder.
void CBl_tsfbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROPORTIONS, m_list);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Radio(dx, IDC_SCREEN, m_nOutputType);
    DDX_Radio(dx, IDC_ALLOCATION, m_nFileType);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_RESULT_FILE, m_strResultFile);
    DDX_Text(dx, IDC_ALLOCATION_FILE, m_strAllocationFile);
    DDX_Check(dx, IDC_TOPSOIL, m_bTopsoil);
    DDX_Check(dx, IDC_PER_KM, m_bPerKm);
    DDX_Check(dx, IDC_INTEGER, m_bInteger);
}

CString CBl_tsfbDlg::StakeText(double stake) const {
    return m_proportionList.StakeText(stake);
}

// Reloads m_records and the stake range from m_strResultFile. Old data is dropped first, so a
// failed read leaves no records and the range 0 to 0. A file without records still counts as read;
// it also gives the range 0 to 0 and leaves the group's caption as it was.
bool CBl_tsfbDlg::ReadResultFile() {
    m_records.RemoveAll();
    m_dMinStake = m_dMaxStake = 0;
    if (!HDM::ReadEwkFile(m_strResultFile, m_records)) {
        m_records.RemoveAll();
        MessageBox(L"读取文件：" + m_strResultFile + L"失败。\n请使用“横断计算绘图”重新计算该文件。", kTsfbCaption,
                   MB_ICONERROR);
        return false;
    }
    if (m_records.IsEmpty()) return true;
    const double p = DL::GetDoublePrec(-1);
    // Both ends start from the first record, so the records need not be in stake order. Stakes 20,
    // 0 and 40 give the range 0 to 40; a stake within p of an end does not move it.
    m_dMinStake = m_dMaxStake = m_records[0].m_dStake;
    for (INT_PTR i = 1; i < m_records.GetSize(); ++i) {
        const double stake = m_records[i].m_dStake;
        if (stake < m_dMinStake - p) m_dMinStake = stake;
        if (stake > m_dMaxStake + p) m_dMaxStake = stake;
    }
    CString group;
    group.Format(L"土石方分类比例数据(桩号范围：%s -- %s)", StakeText(m_dMinStake).GetString(),
                 StakeText(m_dMaxStake).GetString());
    // Written straight to the control, since no member holds the caption and UpdateData would not
    // carry it.
    SetDlgItemText(IDC_GROUP, group);
    return true;
}

// Works from m_nFileType, so the member must be current before the call: restored in OnInitDialog,
// or read from the radio buttons in OnFileType.
void CBl_tsfbDlg::EnableByFileType() {
    for (int id : kTsfbResultControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_nFileType == 1);
    for (int id : kTsfbAllocationControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_nFileType == 0);
}

// The base call runs DoDataExchange, which attaches the list and the combo box; the steps that
// fill them have to follow it. After that the project's files are loaded, the stored choices
// restored, and the members shown in the controls at the very end.
BOOL CBl_tsfbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CBl_tsfbDlg");
    CAcUiDialog::OnInitDialog();
    if (!DL::GetMainStake(m_strStakeCode)) m_strStakeCode.Empty();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    const CString folder = TsfbProjectFolder();
    // The result file is looked for under the main road's stake code: with code K1 it is K1.ewk in
    // the project folder. If it does not exist the path is emptied, so the box stays blank and
    // OnOK asks for a file.
    m_strResultFile = folder + L"\\" + m_strStakeCode + L".ewk";
    if (KV::IsExist(m_strResultFile))
        ReadResultFile();
    else
        m_strResultFile.Empty();
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();

    m_proportionList.SetUp();
    schedules::ReadSoilFactors(m_factors);
    const CString proportions = folder + L"\\" + m_strStakeCode + L".ljtsf";
    // The proportion file is optional; without it the list keeps what SetUp gave it.
    if (!m_strStakeCode.IsEmpty() && KV::IsExist(proportions)) m_proportionList.LoadFile(proportions);

    // Added in the order of the sheet sizes, so index 3 is A3.
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    DWORD stored = 0;
    // A stored value is taken only within its range; otherwise the member keeps its default, so a
    // bad setting cannot select a sheet or radio button that does not exist.
    if (GetDialogData(L"m_nBoderType", stored) && stored <= 4) m_nSheetSize = static_cast<int>(stored);
    m_cbSheetSize.SetCurSel(m_nSheetSize);
    // Any stored value other than 1 turns the subtotals off, whereas the whole-number setting
    // below ignores values above 1.
    if (GetDialogData(L"m_bStatPerKm", stored)) m_bPerKm = stored == 1;
    if (GetDialogData(L"m_type", stored) && stored <= 2) m_nOutputType = static_cast<int>(stored);
    if (GetDialogData(L"m_nFileType", stored) && stored <= 1) m_nFileType = static_cast<int>(stored);
    if (GetDialogData(L"m_bSetInteger", stored) && stored <= 1) m_bInteger = stored == 1;
    EnableByFileType();
    m_cbSheetSize.EnableWindow(m_nOutputType == 0);
    // Must come after the settings are restored. An UpdateData(TRUE) before this point would
    // overwrite the restored members with the controls' initial states.
    UpdateData(FALSE);
    return TRUE;
}

// The new row is offered the stake range of the last result file read, which is 0 to 0 when there
// was none.
void CBl_tsfbDlg::OnAddRow() {
    UpdateData(TRUE);
    m_proportionList.AddRow(m_dMinStake, m_dMaxStake);
}

void CBl_tsfbDlg::OnDeleteRow() {
    m_proportionList.DeleteSelected(true);
}

void CBl_tsfbDlg::OnMenuDeleteRow() {
    m_proportionList.DeleteSelected(false);
}

void CBl_tsfbDlg::OnBeginEditCell(NMHDR* header, LRESULT* result) {
    m_proportionList.BeginEdit(header, result);
}

// The stake range goes along with the edit, so it has to match the result file currently loaded.
void CBl_tsfbDlg::OnEndEditCell(NMHDR* header, LRESULT* result) {
    m_proportionList.EndEdit(header, result, m_dMinStake, m_dMaxStake);
}

// Only a right click on the proportion list opens the menu; for other windows the message is
// dropped.
void CBl_tsfbDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_LIST_MENU)) return;
    // The resource has a single top-level entry, and its submenu 0 holds the add and delete
    // commands.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    // The entries are added to this loaded copy, which is discarded when the method ends, so they
    // do not pile up from one click to the next.
    m_proportionList.ExtendContextMenu(*popup);
    // The dialog is passed as the owner, so the chosen command arrives in the message map above.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CBl_tsfbDlg::OnChooseProportion(UINT id) {
    m_proportionList.ApplySet(id);
}

void CBl_tsfbDlg::OnAddToLibrary() {
    m_proportionList.AddSelectedToLibrary();
}

void CBl_tsfbDlg::OnChooseProportionButton() {
    m_proportionList.ShowSetsAtCursor();
}

void CBl_tsfbDlg::OnOpenFile() {
    m_proportionList.OpenFile(TsfbProjectFolder());
}

void CBl_tsfbDlg::OnSaveFile() {
    m_proportionList.SaveFile(TsfbProjectFolder(), m_strStakeCode);
}

// Edits m_factors in place; Input hands them on when a result file is the source.
void CBl_tsfbDlg::OnSoilFactor() {
    m_proportionList.EditFactors(m_factors);
}

// Cancelling leaves everything untouched. The file is not read here, only its path is kept.
void CBl_tsfbDlg::OnBrowseEwh() {
    CFileDialog dialog(TRUE, L"ewh", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土石方调配文件 (*.ewh)|*.ewh||", this);
    const CString folder = TsfbProjectFolder();
    // The structure keeps only the pointer, so `folder` has to live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    // Fetches what the user has typed elsewhere before the new path is set. Without it the
    // UpdateData(FALSE) below would put old values back into the controls; placed after the
    // assignment it would overwrite the new path.
    UpdateData(TRUE);
    m_strAllocationFile = dialog.GetPathName();
    // The file's title serves as the stake code: K1.ewh selects the broken chain of K1.
    // m_strStakeCode stays that of the main road.
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strAllocationFile));
    UpdateData(FALSE);
}

void CBl_tsfbDlg::OnBrowseEwk() {
    // Comes before the file dialog here, because the path in the box is offered as its initial
    // file name.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"ewk", m_strResultFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土方计算结果文件 (*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", this);
    const CString folder = TsfbProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strResultFile = dialog.GetPathName();
    // Set before the file is read, so that the chain already belongs to the chosen file when the
    // stake range is turned into text.
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strResultFile));
    // A failed read has shown its own message. The path stays in the box, and OnOK reads the file
    // again before accepting it.
    ReadResultFile();
    UpdateData(FALSE);
}

// The click changes only the buttons, so m_nFileType has to be fetched before the controls are
// switched.
void CBl_tsfbDlg::OnFileType() {
    UpdateData(TRUE);
    EnableByFileType();
}

// The sheet size can be chosen for screen output only. The output type itself is not read here;
// OnOK fetches it.
void CBl_tsfbDlg::OnRadioCad() {
    m_cbSheetSize.EnableWindow(TRUE);
}

void CBl_tsfbDlg::OnRadioOffice() {
    m_cbSheetSize.EnableWindow(FALSE);
}

// Keeps the member in step with the combo box, since DoDataExchange does not read the selection.
void CBl_tsfbDlg::OnSelchangeBorder() {
    m_nSheetSize = m_cbSheetSize.GetCurSel();
}

// Stores the settings, checks the chosen source and closes only when all of it passes. Each early
// return skips the base OnOK, so the dialog stays open for a correction. The settings are stored
// before the checks and are therefore remembered even when the input is refused.
void CBl_tsfbDlg::OnOK() {
    UpdateData(TRUE);
    SetDialogData(L"m_nBoderType", static_cast<DWORD>(m_nSheetSize));
    SetDialogData(L"m_bStatPerKm", static_cast<DWORD>(m_bPerKm ? 1 : 0));
    SetDialogData(L"m_type", static_cast<DWORD>(m_nOutputType));
    SetDialogData(L"m_nFileType", static_cast<DWORD>(m_nFileType));
    SetDialogData(L"m_bSetInteger", static_cast<DWORD>(m_bInteger ? 1 : 0));
    const UINT warning = MB_ICONWARNING | MB_TASKMODAL;
    if (m_nFileType == 1) {
        if (m_strResultFile.IsEmpty()) {
            MessageBox(L"请选择土方结果文件。", kTsfbCaption, warning);
            return;
        }
        if (!KV::IsExist(m_strResultFile)) {
            MessageBox(L"指定的土方结果文件不存在，请重新选择。", kTsfbCaption, warning);
            return;
        }
        std::vector<schedules::ProportionRow> rows = m_proportionList.Rows();
        const CString fault = schedules::CheckProportionRows(rows, m_brokenChain);
        // Shown before the message, so that a row number named in it can be found in the list as
        // the user sees it.
        m_proportionList.Show(rows); // in the order checked
        if (!fault.IsEmpty()) {
            MessageBox(fault, kTsfbCaption, MB_ICONERROR);
            return;
        }
        // The records are those of the file named now (it may have been typed).
        if (!ReadResultFile()) return;
        // Emptied first, so that accepting the dialog a second time replaces the earlier records
        // instead of adding to them. With no rows in the list m_proportions simply stays empty.
        m_proportions.RemoveAll();
        for (const schedules::ProportionRow& row : rows)
            m_proportions.Add(schedules::ProportionRecord(row, m_brokenChain));
    } else {
        // Here only the path and the file's existence are checked; the contents are left to
        // whoever uses the path from Input.
        if (m_strAllocationFile.IsEmpty()) {
            MessageBox(L"请选择土方调配文件。", kTsfbCaption, warning);
            return;
        }
        if (!KV::IsExist(m_strAllocationFile)) {
            MessageBox(L"指定的土方调配文件不存在，请重新选择。", kTsfbCaption, warning);
            return;
        }
    }
    // The base method fetches the controls once more and closes the dialog with IDOK.
    CAcUiDialog::OnOK();
}

// The window is destroyed after OK and after Cancel alike, so changes to the library are written
// in both cases.
void CBl_tsfbDlg::OnDestroy() {
    m_proportionList.WriteLibrary();
    CAcUiDialog::OnDestroy();
}
