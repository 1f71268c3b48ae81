// The slope area statistics dialog: the earthwork result file, the stake
// range held to the file's, the kind of area kept in the dialog data, and
// the rows computed on OK.
#include "sectionwork/slopetables/bpstatisticsdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

namespace {

using BpsDlg = CDrawBPStatisticsDlg;

// The earthwork files of the version that lists slope components.
constexpr int kBpsComponentsVersion = 300;
constexpr const wchar_t* kBpsTypeItem = L"intType";
// Existing files only, read-only box hidden, the current folder kept.
constexpr DWORD kBpsFileFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;

platform::ResourceTable BpStatisticsTemplate() {
    platform::DialogTemplate d{.id = BpsDlg::IDD,
                               .caption = L"统计边坡面积",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 250, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr DWORD kRadio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    d.controls.push_back({0xFFFF, L"Static", L"土方结果文件:", kChild, {7, 9, 55, 8}});
    d.controls.push_back({BpsDlg::IDC_BPS_FILE, L"Edit", L"", kEdit | ES_READONLY, {62, 7, 130, 14}});
    d.controls.push_back({BpsDlg::IDC_BPS_BROWSE, L"Button", L"浏览...", kChild | WS_TABSTOP, {196, 7, 47, 14}});
    d.controls.push_back({BpsDlg::IDC_BPS_RANGE, L"Static", L"桩号范围：", kChild, {7, 28, 236, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"起始桩号:", kChild, {7, 45, 40, 8}});
    d.controls.push_back({BpsDlg::IDC_BPS_START, L"Edit", L"", kEdit, {50, 43, 70, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"结束桩号:", kChild, {128, 45, 40, 8}});
    d.controls.push_back({BpsDlg::IDC_BPS_END, L"Edit", L"", kEdit, {171, 43, 72, 14}});
    d.controls.push_back({0xFFFF, L"Button", L"面积类型", kChild | BS_GROUPBOX, {7, 64, 115, 70}});
    d.controls.push_back({BpsDlg::IDC_BPS_SLOPE_AREA, L"Button", L"坡面面积", kRadio | WS_GROUP, {15, 80, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_PROJECTED_AREA, L"Button", L"投影面积", kRadio, {15, 100, 90, 10}});
    d.controls.push_back({0xFFFF, L"Button", L"输出方式", kChild | BS_GROUPBOX, {128, 64, 115, 70}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_SCREEN, L"Button", L"CAD屏幕", kRadio | WS_GROUP, {136, 78, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_WORD, L"Button", L"Word 格式", kRadio, {136, 96, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_EXCEL, L"Button", L"Excel 格式", kRadio, {136, 114, 90, 10}});
    d.controls.push_back({IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {65, 146, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {135, 146, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kBpStatisticsResources(BpStatisticsTemplate());

CString BpsStake(double stake) {
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CDrawBPStatisticsDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDrawBPStatisticsDlg, CAcUiDialog)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_BROWSE, &CDrawBPStatisticsDlg::OnBrowse)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_SLOPE_AREA, &CDrawBPStatisticsDlg::OnSlopeArea)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_PROJECTED_AREA, &CDrawBPStatisticsDlg::OnProjectedArea)
END_MESSAGE_MAP()

CDrawBPStatisticsDlg::CDrawBPStatisticsDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kBpStatisticsResources.Module()) {}

void CDrawBPStatisticsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BPS_START, m_editStart);
    DDX_Control(dx, IDC_BPS_END, m_editEnd);
    DDX_Text(dx, IDC_BPS_FILE, m_strFile);
    DDX_Text(dx, IDC_BPS_START, m_strStart);
    DDX_Text(dx, IDC_BPS_END, m_strEnd);
    DDX_Radio(dx, IDC_BPS_SLOPE_AREA, m_nType);
}

BOOL CDrawBPStatisticsDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    CheckRadioButton(IDC_BPS_OUT_SCREEN, IDC_BPS_OUT_EXCEL, IDC_BPS_OUT_SCREEN);
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    LoadSettings();
    CString path;
    UpdateData(FALSE);
    if (CProjManager::GetFilePath(CProjManager::eEwk, stakeCode, path, true) && !path.IsEmpty()) {
        m_strFile = path;
        UpdateData(FALSE);
        ReadEarthworkFile();
    }
    m_nRowsPerPage = kRowsPerPage;
    return TRUE;
}

bool CDrawBPStatisticsDlg::ReadEarthworkFile() {
    // A file that cannot be read keeps what the dialog held.
    HDM::CEwkDataArray records;
    if (!HDM::ReadEwkFile(m_strFile, records)) return false;
    m_records.RemoveAll();
    m_records.Append(records);
    if (m_records.IsEmpty()) {
        m_strStart.Empty();
        m_strEnd.Empty();
        SetDlgItemText(IDC_BPS_RANGE, L"桩号范围： ");
        UpdateData(FALSE);
        return true;
    }
    m_dFirst = m_records[0].m_dStake;
    m_dLast = m_records[m_records.GetSize() - 1].m_dStake;
    m_editStart.SetInputFloat(m_dFirst, m_dFirst, m_dLast, 0, 0, L"");
    m_editEnd.SetInputFloat(m_dLast, m_dFirst, m_dLast, 0, 0, L"");
    m_strStart = BpsStake(m_dFirst);
    m_strEnd = BpsStake(m_dLast);
    SetDlgItemText(IDC_BPS_RANGE, L"桩号范围： " + BpsStake(m_dFirst) + L" ~ " + BpsStake(m_dLast));
    UpdateData(FALSE);
    return true;
}

void CDrawBPStatisticsDlg::OnBrowse() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"ewk", m_strFile, kBpsFileFlags,
                       L"土方结果文件(*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", this);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString previous = m_strFile;
    m_strFile = dialog.GetPathName();
    UpdateData(FALSE);
    if (!ReadEarthworkFile()) {
        m_strFile = previous;
        UpdateData(FALSE);
    }
}

bool CDrawBPStatisticsDlg::CheckStakeRange() {
    m_dStart = platform::ParseDouble(m_strStart.GetString());
    m_dEnd = platform::ParseDouble(m_strEnd.GetString());
    if (m_dStart - m_dEnd > 0) {
        KV::ShowMessage(m_hWnd, L"起始桩号必须小于结束桩号!", L"");
        return false;
    }
    if (DL::InterSection(m_dStart, m_dEnd, m_dFirst, m_dLast) == 0) {
        KV::ShowMessage(m_hWnd, L"输入的桩号范围与可操作的桩号范围没有交集!", L"");
        return false;
    }
    return true;
}

void CDrawBPStatisticsDlg::LoadSettings() {
    CString text;
    m_nType = GetDialogData(kBpsTypeItem, text) && platform::ParseDouble(text.GetString()) == 1 ? 1 : 0;
}

void CDrawBPStatisticsDlg::SaveSettings() {
    SetDialogData(kBpsTypeItem, m_nType == 1 ? L"1" : L"0");
}

void CDrawBPStatisticsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_records.IsEmpty()) {
        KV::ShowMessage(L"没有土方结果文件,不能出边坡面积表!", L"");
        return;
    }
    // Spreadsheet records carry no version and no components: they are
    // refused as an old file is.
    if (m_records[0].m_nVersion < kBpsComponentsVersion) {
        KV::ShowMessage(m_strFile + L"\n 老版本的土方结果文件，不能出边坡面积表! \n 请重新计算土方结果文件" + m_strFile,
                        L"");
        return;
    }
    if (!CheckStakeRange()) return;
    SaveSettings();
    sectionwork::BPUnitArray left, right;
    m_leftRows.RemoveAll();
    m_rightRows.RemoveAll();
    if (!sectionwork::CollectBPUnits(m_records, m_dStart, m_dEnd, m_nType == 1, left, right) ||
        !sectionwork::BuildBPTableData(left, right, m_leftRows, m_rightRows)) {
        m_leftRows.RemoveAll();
        m_rightRows.RemoveAll();
    }
    EndDialog(IDOK);
}

void CDrawBPStatisticsDlg::DrawTables() {
    if (m_leftRows.IsEmpty() || m_rightRows.IsEmpty()) return;
    DrawSideTable(true);
    DrawSideTable(false);
}
