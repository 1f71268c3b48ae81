#include "sectionwork/slopetables/slopeewkdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

namespace {

// The earthwork files of the version that lists slope components.
constexpr int kSlopeEwkComponentsVersion = 300;
// Existing files only, read-only box hidden, the current folder kept.
constexpr DWORD kSlopeEwkFileFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;

CString SlopeEwkStake(double stake) {
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CSlopeEwkDlg, CAcUiDialog)

void CSlopeEwkDlg::AddEarthworkControls(platform::DialogTemplate& d, int file, int browse, int label, int start,
                                        int end) {
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    const auto id = [](int value) { return static_cast<UINT>(value); };
    d.controls.push_back({0xFFFF, L"Static", L"土方结果文件:", kChild, {7, 9, 55, 8}});
    d.controls.push_back({id(file), L"Edit", L"", kEdit | ES_READONLY, {62, 7, 130, 14}});
    d.controls.push_back({id(browse), L"Button", L"浏览...", kButton, {196, 7, 47, 14}});
    d.controls.push_back({id(label), L"Static", L"桩号范围：", kChild, {7, 28, 236, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"起始桩号:", kChild, {7, 45, 40, 8}});
    d.controls.push_back({id(start), L"Edit", L"", kEdit, {50, 43, 70, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"结束桩号:", kChild, {128, 45, 40, 8}});
    d.controls.push_back({id(end), L"Edit", L"", kEdit, {171, 43, 72, 14}});
}

void CSlopeEwkDlg::BindEarthworkControls(CDataExchange* dx, int file, int start, int end) {
    DDX_Control(dx, start, m_editStart);
    DDX_Control(dx, end, m_editEnd);
    DDX_Text(dx, file, m_strFile);
    DDX_Text(dx, start, m_strStart);
    DDX_Text(dx, end, m_strEnd);
}

void CSlopeEwkDlg::OpenRoadEarthworkFile(int label) {
    CString stakeCode, path;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    if (!CProjManager::GetFilePath(CProjManager::eEwk, stakeCode, path, true) || path.IsEmpty()) return;
    m_strFile = path;
    UpdateData(FALSE);
    ReadEarthworkFile(label);
}

bool CSlopeEwkDlg::ReadEarthworkFile(int label) {
    HDM::CEwkDataArray records;
    if (!HDM::ReadEwkFile(m_strFile, records)) {
        if (m_bSayReadFailure) KV::ShowMessage(L"\n 读取土方结果文件" + m_strFile + L"出错！", L"");
        return false;
    }
    m_records.RemoveAll();
    m_records.Append(records);
    if (m_records.IsEmpty()) {
        m_strStart.Empty();
        m_strEnd.Empty();
        SetDlgItemText(label, L"桩号范围： ");
        UpdateData(FALSE);
        return true;
    }
    m_dFirst = m_records[0].m_dStake;
    m_dLast = m_records[m_records.GetSize() - 1].m_dStake;
    m_editStart.SetInputFloat(m_dFirst, m_dFirst, m_dLast, 0, 0, L"");
    m_editEnd.SetInputFloat(m_dLast, m_dFirst, m_dLast, 0, 0, L"");
    m_strStart = SlopeEwkStake(m_dFirst);
    m_strEnd = SlopeEwkStake(m_dLast);
    SetDlgItemText(label, L"桩号范围： " + SlopeEwkStake(m_dFirst) + L" ~ " + SlopeEwkStake(m_dLast));
    UpdateData(FALSE);
    return true;
}

void CSlopeEwkDlg::BrowseEarthworkFile(int label) {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"ewk", m_strFile, kSlopeEwkFileFlags,
                       L"土方结果文件(*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", this);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString previous = m_strFile;
    m_strFile = dialog.GetPathName();
    UpdateData(FALSE);
    if (!ReadEarthworkFile(label)) {
        m_strFile = previous;
        UpdateData(FALSE);
    }
}

bool CSlopeEwkDlg::HasSlopeComponents(const wchar_t* table) const {
    if (!m_records.IsEmpty() && m_records[0].m_nVersion >= kSlopeEwkComponentsVersion) return true;
    KV::ShowMessage(m_strFile + L"\n 老版本的土方结果文件，不能出" + table + L"! \n 请重新计算土方结果文件" + m_strFile,
                    L"");
    return false;
}

bool CSlopeEwkDlg::ReadStakeRange() {
    m_dStart = platform::ParseDouble(m_strStart.GetString());
    m_dEnd = platform::ParseDouble(m_strEnd.GetString());
    if (m_dStart - m_dEnd > 0) {
        KV::ShowMessage(m_hWnd, L"起始桩号必须小于结束桩号!", L"");
        return false;
    }
    return true;
}
