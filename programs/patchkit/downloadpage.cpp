#include "patchkit/downloadpage.h"

#include "patchkit/package.h"
#include "patchkit/settings.h"
#include "patchkit/texts.h"
#include "patchkit/updatelist.h"
#include "patchkit/wizard.h"

#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/controls.h"
#include "win/files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

using Page = CPageDownload;
using namespace platform::dialogstyle;

const platform::ResourceRegistration kDownloadResources({
    .dialogs = {{.id = Page::IDD,
                 .caption = L"下载文件",
                 .style = kPage,
                 .rect = {0, 0, 310, 146},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {Page::IDC_STATUS, L"Static", L"在线升级程序正在下载 [ProductName] 的更新程序，请稍候。这需要几分钟的时间。",
                      kChild, {20, 10, 270, 24}},
                     {Page::IDC_FILE_TEXT, L"Static", L"文件进度", kChild, {20, 44, 230, 10}},
                     {Page::IDC_FILE_BAR, L"msctls_progress32", L"", kChild | WS_BORDER, {20, 56, 230, 12}},
                     {Page::IDC_FILE_PERCENT, L"Static", L"0%", kChild, {256, 58, 40, 10}},
                     {Page::IDC_TOTAL_TEXT, L"Static", L"总进度", kChild, {20, 80, 230, 10}},
                     {Page::IDC_TOTAL_BAR, L"msctls_progress32", L"", kChild | WS_BORDER, {20, 92, 230, 12}},
                     {Page::IDC_TOTAL_PERCENT, L"Static", L"0%", kChild, {256, 94, 40, 10}},
                 }}},
});

// The file-name part of an address: after its last separator.
CString FileNameOf(const CString& url) {
    const int slash = std::max(url.ReverseFind(L'/'), url.ReverseFind(L'\\'));
    return slash < 0 ? url : url.Mid(slash + 1);
}

std::int64_t WholeSecondsSince(const COleDateTime& then) {
    if (then.GetStatus() != COleDateTime::valid) return 0;
    return std::llround((COleDateTime::GetCurrentTime() - then).GetTotalSeconds());
}

// The length of the file, -1 when there is none.
std::int64_t FileLength(const CString& path) {
    std::error_code ec;
    const std::string native = platform::MapPath(path.GetString());
    if (native.empty() || !std::filesystem::is_regular_file(native, ec)) return -1;
    const auto size = std::filesystem::file_size(native, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageDownload, CPropertyPage)
ON_WM_DESTROY()
ON_MESSAGE(UM_TRANSFER_START, &CPageDownload::OnTransferStart)
ON_MESSAGE(UM_TRANSFER_PROGRESS, &CPageDownload::OnTransferProgress)
ON_MESSAGE(UM_TRANSFER_DONE, &CPageDownload::OnTransferDone)
ON_MESSAGE(UM_TRANSFER_ERROR, &CPageDownload::OnTransferError)
END_MESSAGE_MAP()

CPageDownload::CPageDownload() : CPropertyPage(IDD) {
    m_psp.dwFlags = (m_psp.dwFlags & ~PSP_HASHELP) | PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE;
    m_psp.pszHeaderTitle = L"下载文件";
    m_psp.pszHeaderSubTitle = L"从网络下载文件";
}

CPageDownload::~CPageDownload() = default;

BOOL CPageDownload::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const CPatchkitSettings& settings = GetPatchkitSettings();
    CString status;
    GetDlgItemText(IDC_STATUS, status);
    status.Replace(L"[ProductName]", settings.GetProductName());
    SetDlgItemText(IDC_STATUS, status);
    for (const int id : {IDC_FILE_BAR, IDC_TOTAL_BAR}) {
        auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(id));
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    m_chosen.clear();
    m_totalSize = 0;
    CProductUpdate& list = GetProductUpdate();
    for (int i = 0; i < list.GetCount(); ++i) {
        CUpdateInfo* info = list.GetAt(i);
        if (!info->GetChosen()) continue;
        m_chosen.push_back(info);
        m_totalSize += info->GetSize();
    }
    m_worker = CreateFileObject(settings.GetServer());
    if (m_worker) {
        m_worker->SetCaFile(InstalledListTrust(settings.GetServer()).caFile);
        m_worker->SetOwner(this);
        m_worker->OpenSession();
    }
    m_startTime = m_lastRefresh = COleDateTime::GetCurrentTime();
    m_current = 0;
    m_downloaded = 0;
    if (!m_chosen.empty()) StartCurrent();
    return TRUE;
}

bool CPageDownload::StartCurrent() {
    CUpdateInfo* info = m_chosen[static_cast<std::size_t>(m_current)];
    CString path;
    if (!StartItem(info->GetDownloadURL(), info->GetSize(), path)) {
        ReportError(patchkit::kLocalFailure);
        return false;
    }
    info->SetLocalFile(path);
    return true;
}

bool CPageDownload::StartItem(const CString& url, std::int64_t expectedSize, CString& localPath) {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_FILE_BAR));
    bar->SetRange32(0, 100);
    bar->SetPos(0);
    CString folder;
    CString path;
    // Into a folder of the user's own: no other user can change a package
    // there or plant the partial file it is resumed from.
    const CString packages = UserPackageFolder(GetPatchkitSettings().GetLocalFolder(), DataRootFolder());
    if (!PackageLocalPath(url, packages, folder, path)) return false;
    const std::int64_t length = FileLength(path);
    if (length >= 0 && length == expectedSize) {
        m_fileSize = length;
        UpdateProgress(length, length, 0);
        PostMessage(UM_TRANSFER_DONE, 0, 0);
        localPath = path;
        return true;
    }
    if (!MakeFolderTree(folder) || !m_worker) return false;
    // A file of another size goes; its partial file stays to be resumed.
    if (length >= 0 && !DeleteFile(path.GetString())) return false;
    m_worker->SetMaxBytes(expectedSize > 0 ? expectedSize : patchkit::kMaxPackageBytes);
    m_worker->Download(url, path);
    localPath = path;
    return true;
}

void CPageDownload::UpdateProgress(std::int64_t fileBytes, std::int64_t blockBytes, int minimumSeconds) {
    m_downloaded += blockBytes;
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_FILE_BAR))->SetPos(PercentOf(fileBytes, m_fileSize));
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_TOTAL_BAR))->SetPos(PercentOf(m_downloaded, m_totalSize));
    if (WholeSecondsSince(m_lastRefresh) < minimumSeconds) return;
    const CString url = m_current < static_cast<int>(m_chosen.size())
                            ? m_chosen[static_cast<std::size_t>(m_current)]->GetDownloadURL()
                            : CString();
    SetDlgItemText(IDC_FILE_TEXT, FileSpeedText(FileNameOf(url), fileBytes, WholeSecondsSince(m_startTime)));
    SetDlgItemText(IDC_FILE_PERCENT, PercentText(fileBytes, m_fileSize));
    SetDlgItemText(IDC_TOTAL_PERCENT, PercentText(m_downloaded, m_totalSize));
    m_lastRefresh = COleDateTime::GetCurrentTime();
}

LRESULT CPageDownload::OnTransferStart(WPARAM wParam, LPARAM lParam) {
    if (const auto* start = reinterpret_cast<const COleDateTime*>(wParam)) m_startTime = m_lastRefresh = *start;
    m_fileSize = static_cast<std::int64_t>(lParam);
    return 0;
}

LRESULT CPageDownload::OnTransferProgress(WPARAM wParam, LPARAM lParam) {
    UpdateProgress(static_cast<std::int64_t>(wParam), static_cast<std::int64_t>(lParam), 1);
    return 0;
}

LRESULT CPageDownload::OnTransferDone(WPARAM, LPARAM) {
    if (m_current >= static_cast<int>(m_chosen.size())) return 0;
    // Nothing stays complete at its place that the list does not vouch for.
    CUpdateInfo* done = m_chosen[static_cast<std::size_t>(m_current)];
    if (!PackageMatchesDigest(done->GetLocalFile(), *done)) {
        DeleteFile(done->GetLocalFile().GetString());
        done->SetLocalFile(CString());
        if (CPropertySheet* sheet = GetSheet()) sheet->SendMessage(UM_PACKAGE_REFUSED, reinterpret_cast<WPARAM>(done), 0);
        return 0;
    }
    ++m_current;
    if (m_current < static_cast<int>(m_chosen.size())) {
        if (StartCurrent()) UpdateProgress(0, 0, 0);
        return 0;
    }
    if (CPropertySheet* sheet = GetSheet()) sheet->PressButton(PSBTN_NEXT);
    return 0;
}

void CPageDownload::ReportError(long code) {
    if (CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(UM_TRANSFER_ERROR, static_cast<WPARAM>(code), 0);
}

LRESULT CPageDownload::OnTransferError(WPARAM wParam, LPARAM) {
    ReportError(static_cast<long>(wParam));
    return 0;
}

BOOL CPageDownload::OnSetActive() {
    if (auto* wizard = dynamic_cast<CPatchkitSheet*>(GetSheet())) wizard->SetButtons(0);
    return CPropertyPage::OnSetActive();
}

void CPageDownload::OnCancel() {
    if (m_worker) m_worker->Stop();
    CPropertyPage::OnCancel();
}

void CPageDownload::OnDestroy() {
    if (m_worker) {
        m_worker->CloseSession();
        m_worker.reset(); // stops the transfer in hand and waits for the thread
    }
    CPropertyPage::OnDestroy();
}
