// The subgrade earth and rock table's input dialog.
#include "reporttables/earthwork/tsfbdlg.h"

#include "reporttables/shell/stakerange.h"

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

constexpr DWORD kTsfbListStyle = 5;
constexpr const wchar_t* kTsfbCaption = L"Tarvel提示";
constexpr const wchar_t* kTsfbLibraryFile = L"ljtsfjsb.dat";
constexpr const wchar_t* kTsfbFilter = L"土石方配比文件 (*.ljtsf)|*.ljtsf||";
constexpr const wchar_t* kTsfbGroup = L"土石方分类比例数据";
constexpr int kTsfbTipTime = 4000;

constexpr const wchar_t* kTsfbColumns[schedules::kProportionCells] = {
    L" 起点",          L" 终点",          L"土Ⅰ(%)",         L"土Ⅱ(%)",         L"土Ⅲ(%)",
    L"石Ⅳ(%)",         L"石Ⅴ(%)",         L"石Ⅵ(%)",         L"土Ⅰ利用率(%)", L"土Ⅱ利用率(%)",
    L"土Ⅲ利用率(%)", L"石Ⅳ利用率(%)", L"石Ⅴ利用率(%)", L"石Ⅵ利用率(%)"};

// The controls the result file enables (the allocation file the others).
constexpr int kTsfbResultControls[] = {
    CBl_tsfbDlg::IDC_RESULT_FILE, CBl_tsfbDlg::IDC_BROWSE_EWK,  CBl_tsfbDlg::IDC_SOIL_FACTOR,
    CBl_tsfbDlg::IDC_PROPORTIONS, CBl_tsfbDlg::IDC_ADD_ROW,     CBl_tsfbDlg::IDC_DELETE_ROW,
    CBl_tsfbDlg::IDC_SAVE_FILE,   CBl_tsfbDlg::IDC_OPEN_FILE,   CBl_tsfbDlg::IDC_CHOOSE_SET,
    CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, CBl_tsfbDlg::IDC_TOPSOIL};
constexpr int kTsfbAllocationControls[] = {CBl_tsfbDlg::IDC_ALLOCATION_FILE, CBl_tsfbDlg::IDC_BROWSE_EWH};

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
    c.push_back({CBl_tsfbDlg::IDC_ALLOCATION, L"Button", L"土石方调配文件", radio | WS_GROUP, {7, 28, 70, 10}});
    c.push_back({CBl_tsfbDlg::IDC_RESULTS, L"Button", L"土方结果文件", radio, {7, 46, 70, 10}});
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
    c.push_back({CBl_tsfbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", radio | WS_GROUP, {14, 247, 50, 10}});
    c.push_back({CBl_tsfbDlg::IDC_WORD, L"Button", L"Word 格式", radio, {70, 247, 56, 10}});
    c.push_back({CBl_tsfbDlg::IDC_EXCEL, L"Button", L"Excel 格式", radio, {132, 247, 60, 10}});
    c.push_back({0xffff, L"Static", L"图框大小:", kChild, {250, 247, 40, 10}});
    c.push_back({CBl_tsfbDlg::IDC_SHEET_SIZE, L"ComboBox", L"",
                 kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP, {292, 245, 50, 80}});
    c.push_back({IDOK, L"Button", L"绘  制", kButton | BS_DEFPUSHBUTTON, {300, 270, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {360, 270, 50, 14}});
    return dialog;
}

const platform::ResourceRegistration kTsfbResources({
    .dialogs = {TsfbTemplate()},
    .menus = {{CBl_tsfbDlg::IDR_LIST_MENU,
               {{L"弹出",
                 0,
                 MF_POPUP,
                 {{L"添加一项", CBl_tsfbDlg::ID_MENU_ADD_ROW}, {L"删除一项", CBl_tsfbDlg::ID_MENU_DELETE_ROW}}}}}},
});

CString TsfbProjectFolder() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    return folder;
}

} // namespace

BEGIN_MESSAGE_MAP(CBl_tsfbDlg, CAcUiDialog)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_ADD_ROW, &CBl_tsfbDlg::OnAddRow)
ON_COMMAND(CBl_tsfbDlg::ID_MENU_ADD_ROW, &CBl_tsfbDlg::OnAddRow)
ON_BN_CLICKED(CBl_tsfbDlg::IDC_DELETE_ROW, &CBl_tsfbDlg::OnDeleteRow)
ON_COMMAND(CBl_tsfbDlg::ID_MENU_DELETE_ROW, &CBl_tsfbDlg::OnMenuDeleteRow)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBl_tsfbDlg::IDC_PROPORTIONS, &CBl_tsfbDlg::OnBeginEditCell)
ON_NOTIFY(LVN_ENDLABELEDIT, CBl_tsfbDlg::IDC_PROPORTIONS, &CBl_tsfbDlg::OnEndEditCell)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_COMMAND_RANGE(CBl_tsfbDlg::ID_CHOOSE_SET + 1, CBl_tsfbDlg::ID_LAST_SET, &CBl_tsfbDlg::OnChooseProportion)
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
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kTsfbResources.Module()) {}

CString CBl_tsfbDlg::LibraryPath() {
    if (g_pVorlAppInfo == nullptr) return CString();
    CString folder = g_pVorlAppInfo->UserSettingsDir();
    if (folder.IsEmpty()) return CString();
    folder.TrimRight(L'\\');
    return folder + L"\\" + kTsfbLibraryFile;
}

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
    return reporttables::RangeStakeText(m_brokenChain, stake);
}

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
    m_dMinStake = m_dMaxStake = m_records[0].m_dStake;
    for (INT_PTR i = 1; i < m_records.GetSize(); ++i) {
        const double stake = m_records[i].m_dStake;
        if (stake < m_dMinStake - p) m_dMinStake = stake;
        if (stake > m_dMaxStake + p) m_dMaxStake = stake;
    }
    CString group;
    group.Format(L"土石方分类比例数据(桩号范围：%s -- %s)", StakeText(m_dMinStake).GetString(),
                 StakeText(m_dMaxStake).GetString());
    SetDlgItemText(IDC_GROUP, group);
    return true;
}

void CBl_tsfbDlg::EnableByFileType() {
    for (int id : kTsfbResultControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_nFileType == 1);
    for (int id : kTsfbAllocationControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_nFileType == 0);
}

std::vector<schedules::ProportionRow> CBl_tsfbDlg::ListRows() const {
    std::vector<schedules::ProportionRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        schedules::ProportionRow row;
        for (int c = 0; c < schedules::kProportionCells; ++c)
            row[c] = m_list.GetItemText(i, c);
        rows.push_back(row);
    }
    return rows;
}

void CBl_tsfbDlg::ShowRows(const std::vector<schedules::ProportionRow>& rows) {
    m_list.DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int item = m_list.InsertItem(static_cast<int>(i), rows[i][0]);
        for (int c = 1; c < schedules::kProportionCells; ++c)
            m_list.SetItemText(item, c, rows[i][c]);
    }
}

void CBl_tsfbDlg::LoadProportionFile(const CString& path) {
    std::vector<schedules::ProportionRow> rows;
    if (!schedules::ReadProportionFile(path, rows)) {
        MessageBox(L"读取文件：" + path + L"失败。", kTsfbCaption, MB_ICONERROR);
        return; // the rows shown stay
    }
    ShowRows(rows);
}

BOOL CBl_tsfbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CBl_tsfbDlg");
    CAcUiDialog::OnInitDialog();
    if (!DL::GetMainStake(m_strStakeCode)) m_strStakeCode.Empty();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    const CString folder = TsfbProjectFolder();
    m_strResultFile = folder + L"\\" + m_strStakeCode + L".ewk";
    if (KV::IsExist(m_strResultFile))
        ReadResultFile();
    else
        m_strResultFile.Empty();
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();

    m_list.SetKVListCtrlStyle(kTsfbListStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    for (int c = 0; c < schedules::kProportionCells; ++c)
        m_list.InsertColumn(c, kTsfbColumns[c], LVCFMT_LEFT, c < 2 ? 65 : c < 8 ? 57 : 93);

    const CString library = LibraryPath();
    if (!library.IsEmpty()) m_library.Read(library);
    schedules::ReadSoilFactors(m_factors);
    const CString proportions = folder + L"\\" + m_strStakeCode + L".ljtsf";
    if (!m_strStakeCode.IsEmpty() && KV::IsExist(proportions)) LoadProportionFile(proportions);

    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    DWORD stored = 0;
    if (GetDialogData(L"m_nBoderType", stored) && stored <= 4) m_nSheetSize = static_cast<int>(stored);
    m_cbSheetSize.SetCurSel(m_nSheetSize);
    if (GetDialogData(L"m_bStatPerKm", stored)) m_bPerKm = stored == 1;
    if (GetDialogData(L"m_type", stored) && stored <= 2) m_nOutputType = static_cast<int>(stored);
    if (GetDialogData(L"m_nFileType", stored) && stored <= 1) m_nFileType = static_cast<int>(stored);
    if (GetDialogData(L"m_bSetInteger", stored) && stored <= 1) m_bInteger = stored == 1;
    EnableByFileType();
    m_cbSheetSize.EnableWindow(m_nOutputType == 0);
    UpdateData(FALSE);
    return TRUE;
}

void CBl_tsfbDlg::OnAddRow() {
    UpdateData(TRUE);
    const int count = m_list.GetItemCount();
    const CString start = count > 0 ? m_list.GetItemText(count - 1, 1) : StakeText(m_dMinStake);
    const int row = m_list.InsertItem(count, start);
    m_list.SetItemText(row, 1, StakeText(m_dMaxStake));
    for (int c = 8; c < schedules::kProportionCells; ++c)
        m_list.SetItemText(row, c, L"100");
}

void CBl_tsfbDlg::OnDeleteRow() {
    if (m_list.GetSelectedCount() == 0) {
        MessageBox(L"操作错误：没有选择需要删除的行。", kTsfbCaption, MB_ICONERROR);
        return;
    }
    OnMenuDeleteRow();
}

void CBl_tsfbDlg::OnMenuDeleteRow() {
    m_list.DelItem(-1);
}

void CBl_tsfbDlg::OnBeginEditCell(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || column < 0 || column >= schedules::kProportionCells) return;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (edit == nullptr) return;
    if (column >= 2) edit->SetInputFloat(0, 0, 100, 1, 1, nullptr);
    edit->SetSel(0, -1);
}

void CBl_tsfbDlg::OnEndEditCell(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= schedules::kProportionCells ||
        info->item.pszText == nullptr)
        return;
    CString text = info->item.pszText;
    const CString old = m_list.GetItemText(row, column);
    if (text.CompareNoCase(old) == 0) return;
    if (column < 2) {
        double station = 0;
        if (!m_brokenChain.IsHaveStake(text) || !m_brokenChain.GetRealStake(text, station, true)) return;
        double before = 0;
        if (!old.IsEmpty() && m_brokenChain.GetRealStake(old, before, true) &&
            std::fabs(station - before) < DL::GetDoublePrec(-1))
            return; // the same stake written otherwise
        station = std::fmin(std::fmax(station, m_dMinStake), m_dMaxStake);
        text = StakeText(station);
    }
    m_list.SetItemText(row, column, text);
}

bool CBl_tsfbDlg::LibraryMenu(CMenu& menu) const {
    if (!menu.CreatePopupMenu()) return false;
    bool any = false;
    CStringArray words;
    for (INT_PTR line = 1; line < m_library.Lines().GetSize() && ID_CHOOSE_SET + line <= ID_LAST_SET; ++line) {
        if (!m_library.SetWords(line, words)) continue;
        CString text;
        for (INT_PTR k = 0; k < words.GetSize(); ++k)
            text += L"  " + words[k];
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(ID_CHOOSE_SET + line), text);
        any = true;
    }
    return any;
}

void CBl_tsfbDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_LIST_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    CMenu sets;
    if (LibraryMenu(sets)) popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sets.Detach()), L"选择配比");
    popup->AppendMenu(MF_STRING, ID_ADD_TO_LIBRARY, L"添加到配比");
    if (m_list.GetSelectedCount() == 0) popup->EnableMenuItem(ID_MENU_DELETE_ROW, MF_BYCOMMAND | MF_GRAYED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CBl_tsfbDlg::OnChooseProportion(UINT id) {
    CStringArray words;
    if (!m_library.SetWords(static_cast<INT_PTR>(id) - ID_CHOOSE_SET, words)) return;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        for (int k = 0; k < 6; ++k)
            m_list.SetItemText(row, 2 + k, words[k]);
    }
}

void CBl_tsfbDlg::OnAddToLibrary() {
    if (m_list.GetSelectedCount() == 0) {
        DL::ShowToolTip(&m_list, kTsfbCaption, L"列表中没有选中项", MB_ICONINFORMATION, kTsfbTipTime);
        return;
    }
    const std::vector<schedules::ProportionRow> rows = ListRows();
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        if (m_library.Add(rows[static_cast<std::size_t>(row)]) == schedules::CProportionLibrary::kNotHundred) {
            MessageBox(L"配比和不等于100", kTsfbCaption, MB_ICONERROR);
            return;
        }
    }
}

void CBl_tsfbDlg::OnChooseProportionButton() {
    CMenu sets;
    if (m_library.Lines().GetSize() < 2 || !LibraryMenu(sets)) {
        DL::ShowToolTip(&m_list, kTsfbCaption, L"没有找到配比记录，请先添加配比", MB_ICONINFORMATION, kTsfbTipTime);
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    sets.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CBl_tsfbDlg::OnOpenFile() {
    const CString folder = TsfbProjectFolder();
    CFileDialog dialog(TRUE, L"ljtsf", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, kTsfbFilter,
                       this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (KV::IsExist(path)) LoadProportionFile(path);
}

void CBl_tsfbDlg::OnSaveFile() {
    const CString folder = TsfbProjectFolder();
    CFileDialog dialog(FALSE, L"ljtsf", m_strStakeCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       kTsfbFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!schedules::WriteProportionFile(path, ListRows()))
        MessageBox(L"写入文件：" + path + L"失败。", kTsfbCaption, MB_ICONERROR);
}

void CBl_tsfbDlg::OnSoilFactor() {
    CSoilFactorDlg dialog(this);
    dialog.m_factors = m_factors;
    if (dialog.DoModal() != IDOK) return;
    m_factors = dialog.m_factors;
    schedules::WriteSoilFactors(m_factors);
}

void CBl_tsfbDlg::OnBrowseEwh() {
    CFileDialog dialog(TRUE, L"ewh", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土石方调配文件 (*.ewh)|*.ewh||", this);
    const CString folder = TsfbProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    UpdateData(TRUE);
    m_strAllocationFile = dialog.GetPathName();
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strAllocationFile));
    UpdateData(FALSE);
}

void CBl_tsfbDlg::OnBrowseEwk() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"ewk", m_strResultFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土方计算结果文件 (*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", this);
    const CString folder = TsfbProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strResultFile = dialog.GetPathName();
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strResultFile));
    ReadResultFile();
    UpdateData(FALSE);
}

void CBl_tsfbDlg::OnFileType() {
    UpdateData(TRUE);
    EnableByFileType();
}

void CBl_tsfbDlg::OnRadioCad() {
    m_cbSheetSize.EnableWindow(TRUE);
}

void CBl_tsfbDlg::OnRadioOffice() {
    m_cbSheetSize.EnableWindow(FALSE);
}

void CBl_tsfbDlg::OnSelchangeBorder() {
    m_nSheetSize = m_cbSheetSize.GetCurSel();
}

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
        std::vector<schedules::ProportionRow> rows = ListRows();
        const CString fault = schedules::CheckProportionRows(rows, m_brokenChain);
        ShowRows(rows); // in the order checked
        if (!fault.IsEmpty()) {
            MessageBox(fault, kTsfbCaption, MB_ICONERROR);
            return;
        }
        // The records are those of the file named now (it may have been typed).
        if (!ReadResultFile()) return;
        m_proportions.RemoveAll();
        for (const schedules::ProportionRow& row : rows)
            m_proportions.Add(schedules::ProportionRecord(row, m_brokenChain));
    } else {
        if (m_strAllocationFile.IsEmpty()) {
            MessageBox(L"请选择土方调配文件。", kTsfbCaption, warning);
            return;
        }
        if (!KV::IsExist(m_strAllocationFile)) {
            MessageBox(L"指定的土方调配文件不存在，请重新选择。", kTsfbCaption, warning);
            return;
        }
    }
    CAcUiDialog::OnOK();
}

void CBl_tsfbDlg::OnDestroy() {
    const CString path = LibraryPath();
    if (!path.IsEmpty() && m_library.Writable()) {
        const CString message = L"提示：写入文件：" + path +
                                L"时发生错误。\n\n解决方法：\n1、请检查该文件是否处于打开状态。2、请检查磁盘上是否有足够的"
                                L"空间或者您有足够的权限。";
        while (!m_library.Write(path) && ::MessageBox(nullptr, message, L"", MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY) {
        }
    }
    CAcUiDialog::OnDestroy();
}
