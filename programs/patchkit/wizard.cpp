#include "patchkit/wizard.h"

#include "patchkit/package.h"
#include "patchkit/settings.h"
#include "patchkit/texts.h"

#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/process.h"

#include <sys/stat.h>

namespace {

using namespace platform::dialogstyle;

constexpr const wchar_t* kCaption = L"Tarvel在线升级";
constexpr const wchar_t* kConfirmCancel = L"升级尚未完成，确认要退出吗？";
constexpr const wchar_t* kUpToDate = L"您所查询的Tarvel产品在您的计算机上的版本已是最新。\n\n欢迎以后继续关注我们的产品更新。";
constexpr const wchar_t* kStayTuned = L"欢迎以后继续关注我们的产品更新。";
constexpr const wchar_t* kListRefused = L"更新列表未通过验证。";

// The check page's own message: fetch the list once the page is shown.
constexpr UINT UM_CHECK = WM_APP + 1;
constexpr UINT_PTR kEmptyListTimer = 1;
constexpr UINT_PTR kCaretTimer = 1;

constexpr DWORD kExterior = kPage;
constexpr DWORD kInterior = kPage;
constexpr DWORD kReadOnlyText = kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY;
constexpr DWORD kList = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;

platform::ResourceTable Templates() {
    platform::ResourceTable t;
    const auto page = [&](UINT id, const wchar_t* caption, DWORD style, short height,
                          std::vector<platform::DialogControlTemplate> controls) {
        t.dialogs.push_back({.id = id,
                             .caption = caption,
                             .style = style,
                             .rect = {0, 0, 310, height},
                             .fontName = L"宋体",
                             .fontSize = 9,
                             .controls = std::move(controls)});
    };
    page(CPageWelcome::IDD, L"在线升级", kExterior, 200,
         {{CPageWelcome::IDC_TITLE, L"Static", L"欢迎使用 [ProductName] 在线升级程序", kChild, {120, 10, 180, 24}},
          {CPageWelcome::IDC_TEXT, L"Static",
           L"本程序将帮助您将 [ProductName] 升级到当前的最新版本。\n\n\n在进行下一步操作前，请确认已经连接到网络。", kChild,
           {120, 40, 180, 80}},
          {0xFFFF, L"Static", L"单击“下一步”将开始查询可用的更新...", kChild, {120, 180, 180, 10}}});
    page(CPageCheckUpdate::IDD, L"在线升级", kExterior, 200,
         {{CPageCheckUpdate::IDC_TITLE, L"Static", L"欢迎使用在线升级程序", kChild, {120, 10, 180, 24}},
          {0xFFFF, L"Static", L"正在为您检查最新的产品及组件，请稍候。\n\n该过程可能需要几分钟。", kChild, {120, 40, 180, 40}},
          {0xFFFF, L"Static", L"正在检测版本信息...", kChild, {120, 90, 180, 10}},
          {CPageCheckUpdate::IDC_PROGRESS, L"msctls_progress32", L"", kChild | WS_BORDER, {120, 104, 180, 12}}});
    page(CPageSelectUpdate::IDD, L"选择更新", kInterior, 146,
         {{0xFFFF, L"Static", L"更新列表:", kChild, {10, 6, 100, 10}},
          {CPageSelectUpdate::IDC_LIST, L"SysListView32", L"", kList, {10, 18, 290, 100}},
          {CPageSelectUpdate::IDC_VIEW, L"Button", L"查看说明(&V)", kButton, {230, 124, 70, 14}}});
    page(CPageInstall::IDD, L"安装更新", kInterior, 146,
         {{0xFFFF, L"Static", L"已下载的更新:", kChild, {10, 6, 100, 10}},
          {CPageInstall::IDC_LIST, L"SysListView32", L"", kList, {10, 18, 290, 100}},
          {CPageInstall::IDC_INSTALL, L"Button", L"安装(&I)", kButton, {230, 124, 70, 14}}});
    page(CPageFinished::IDD, L"在线升级", kExterior, 200,
         {{CPageFinished::IDC_TITLE, L"Static", L"感谢使用在线升级程序", kChild, {120, 10, 180, 24}},
          {CPageFinished::IDC_TEXT, L"Static", L"", kChild, {120, 40, 180, 80}}});
    page(CPageError::IDD, L"在线升级", kExterior, 200,
         {{CPageError::IDC_TITLE, L"Static", L"在线升级错误", kChild, {120, 10, 180, 24}},
          {0xFFFF, L"Static", L"在线升级过程中发生如下错误：", kChild, {120, 40, 180, 10}},
          {CPageError::IDC_TEXT, L"Edit", L"", kReadOnlyText, {120, 54, 180, 50}},
          {0xFFFF, L"Static", L"以后要再完成在线升级，请重新运行本程序。\n\n\n\n\n\n单击\"完成\"退出向导。", kChild,
           {120, 110, 180, 80}}});
    t.dialogs.push_back({.id = CDlgTextViewer::IDD,
                         .caption = L"Dialog",
                         .style = kModal,
                         .rect = {0, 0, 240, 160},
                         .fontName = L"宋体",
                         .fontSize = 9,
                         .controls = {{CDlgTextViewer::IDC_TEXT, L"Edit", L"", kReadOnlyText, {7, 7, 226, 146}}}});
    return t;
}

const platform::ResourceRegistration kWizardResources(Templates());

// A new empty file of the user's temporary folder, "KV" its prefix, that
// only its owner may read or write; empty when none could be made.
CString PrivateTemporaryFile() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t name[MAX_PATH] = {};
    if (GetTempPath(MAX_PATH, folder) == 0 || GetTempFileName(folder, L"KV", 0, name) == 0) return CString();
    const std::string native = platform::MapPath(name);
    if (native.empty() || ::chmod(native.c_str(), S_IRUSR | S_IWUSR) != 0) {
        DeleteFile(name);
        return CString();
    }
    return name;
}

void MakePrivate(const CString& path) {
    const std::string native = platform::MapPath(path.GetString());
    if (!native.empty()) ::chmod(native.c_str(), S_IRUSR | S_IWUSR);
}

CString WithCrLf(CString text) {
    text.Replace(L"\r\n", L"\n");
    text.Replace(L"\n", L"\r\n");
    return text;
}

void SetupList(CFlatListCtrl& list, bool checkBoxes) {
    DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    if (checkBoxes) style |= LVS_EX_CHECKBOXES;
    list.SetExtendedStyle(list.GetExtendedStyle() | style);
}

int SelectedRow(const CListCtrl& list) {
    return list.GetNextItem(-1, LVNI_SELECTED);
}

} // namespace

CString PackageRefusedText(const CUpdateInfo& info) {
    CString text;
    text.Format(L"程序包\"%s\"未通过校验，已被删除。", info.GetName().GetString());
    return text;
}

// --- CFlatListCtrl -----------------------------------------------------------

void CFlatListCtrl::OnHeaderClick(int column) {
    m_ascending = column != m_sortColumn || !m_ascending;
    m_sortColumn = column;
}

BOOL CFlatListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && (header->code == HDN_ITEMCLICKW || header->code == HDN_ITEMCLICKA)) {
        OnHeaderClick(reinterpret_cast<const NMHEADER*>(lParam)->iItem);
        if (result) *result = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

// --- pages -------------------------------------------------------------------

CPatchkitPage::CPatchkitPage(UINT templateId) : CPropertyPage(templateId) {}

CPatchkitSheet* CPatchkitPage::Wizard() const {
    return dynamic_cast<CPatchkitSheet*>(GetSheet());
}

BOOL CPatchkitPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (m_titleFont.GetSafeHandle() == nullptr)
        m_titleFont.CreateFont(19, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, L"Verdana Bold");
    if (CWnd* title = GetDlgItem(1001)) title->SetFont(&m_titleFont);
    return TRUE;
}

BOOL CPageWelcome::OnInitDialog() {
    CPatchkitPage::OnInitDialog();
    for (const int id : {IDC_TITLE, IDC_TEXT}) {
        CString text;
        GetDlgItemText(id, text);
        text.Replace(L"[ProductName]", GetPatchkitSettings().GetProductName());
        SetDlgItemText(id, text);
    }
    return TRUE;
}

BOOL CPageWelcome::OnSetActive() {
    if (CPatchkitSheet* sheet = Wizard()) sheet->SetButtons(PSWIZB_NEXT);
    return CPatchkitPage::OnSetActive();
}

BEGIN_MESSAGE_MAP(CPageCheckUpdate, CPatchkitPage)
ON_WM_DESTROY()
ON_MESSAGE(UM_CHECK, &CPageCheckUpdate::OnCheck)
END_MESSAGE_MAP()

CPageCheckUpdate::~CPageCheckUpdate() {
    RemoveTemporaryFiles();
}

BOOL CPageCheckUpdate::OnInitDialog() {
    CPatchkitPage::OnInitDialog();
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    bar->SetRange32(0, 100);
    bar->SetPos(0);
    PostMessage(UM_CHECK, 0, 0);
    return TRUE;
}

BOOL CPageCheckUpdate::OnSetActive() {
    if (CPatchkitSheet* sheet = Wizard()) sheet->SetButtons(0);
    return CPatchkitPage::OnSetActive();
}

void CPageCheckUpdate::RemoveTemporaryFiles() {
    for (CString* file : {&m_listFile, &m_signatureFile}) {
        if (!file->IsEmpty()) DeleteFile(file->GetString());
        file->Empty();
    }
}

LRESULT CPageCheckUpdate::OnCheck(WPARAM, LPARAM) {
    CPatchkitSheet* sheet = Wizard();
    if (sheet == nullptr) return 0;
    const CPatchkitSettings& settings = GetPatchkitSettings();
    const UpdateListTrust& trust = sheet->Trust();
    m_worker = CreateFileObject(settings.GetServer());
    if (!m_worker) {
        sheet->ShowErrorText(TransferErrorText(patchkit::kConnectionFailed));
        return 0;
    }
    m_worker->SetCaFile(trust.caFile);
    m_worker->SetOwner(this);
    m_worker->OpenSession();
    m_listFile = PrivateTemporaryFile();
    m_signatureFile = PrivateTemporaryFile();
    if (m_listFile.IsEmpty() || m_signatureFile.IsEmpty()) {
        RemoveTemporaryFiles();
        sheet->ShowErrorText(TransferErrorText(patchkit::kLocalFailure));
        return 0;
    }
    // The list and its signature, fetched as the installation trusts them.
    const FetchedUpdateList fetched = FetchUpdateList(settings.GetUpdateListUrl().GetString(), m_listFile.GetString(),
                                                      m_signatureFile.GetString(), trust);
    MakePrivate(m_listFile);
    MakePrivate(m_signatureFile);
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(100);
    if (!fetched.ok) {
        RemoveTemporaryFiles();
        sheet->SendMessage(UM_TRANSFER_ERROR, static_cast<WPARAM>(fetched.status != 0 ? fetched.status
                                                                                     : patchkit::kConnectionFailed),
                           0);
        return 0;
    }
    const std::string native = platform::MapPath(m_listFile.GetString());
    const bool readable = !native.empty() && PathFileExists(m_listFile.GetString());
    if (readable && !IsUpdateListAuthentic(m_listFile.GetString(), fetched.origin, trust)) {
        RemoveTemporaryFiles();
        sheet->ShowErrorText(kListRefused);
        return 0;
    }
    CProductUpdate& list = GetProductUpdate();
    list.RemoveAll();
    list.LoadUpdateList(m_listFile, settings.GetProductVersion(), settings.GetServicePack(), fetched.origin, trust);
    list.ResolveUrls(settings.GetServer(), m_worker.get());
    RemoveTemporaryFiles();
    sheet->PressButton(PSBTN_NEXT);
    return 0;
}

void CPageCheckUpdate::OnDestroy() {
    if (m_worker) {
        m_worker->CloseSession();
        m_worker.reset();
    }
    RemoveTemporaryFiles();
    CPatchkitPage::OnDestroy();
}

BEGIN_MESSAGE_MAP(CPageSelectUpdate, CPropertyPage)
ON_WM_TIMER()
ON_BN_CLICKED(CPageSelectUpdate::IDC_VIEW, &CPageSelectUpdate::OnView)
ON_NOTIFY(LVN_ITEMCHANGED, CPageSelectUpdate::IDC_LIST, &CPageSelectUpdate::OnItemChanged)
END_MESSAGE_MAP()

void CPageSelectUpdate::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CPageSelectUpdate::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetupList(m_list, true);
    m_list.InsertColumn(0, L"软件名称", LVCFMT_LEFT, 250);
    m_list.InsertColumn(1, L"可用版本", LVCFMT_LEFT, 120);
    m_list.InsertColumn(2, L"大小", LVCFMT_RIGHT, 60);
    const CProductUpdate& list = GetProductUpdate();
    for (int i = 0; i < list.GetCount(); ++i) {
        CUpdateInfo* info = list.GetAt(i);
        const int row = m_list.InsertItem(i, info->GetName());
        m_list.SetItemText(row, 1, info->GetVersion());
        m_list.SetItemText(row, 2, FormatSize(info->GetSize()));
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(info));
    }
    GetDlgItem(IDC_VIEW)->EnableWindow(FALSE);
    if (list.GetCount() == 0) SetTimer(kEmptyListTimer, 1, nullptr);
    return TRUE;
}

BOOL CPageSelectUpdate::OnSetActive() {
    const BOOL shown = CPropertyPage::OnSetActive();
    UpdateButtons();
    return shown;
}

void CPageSelectUpdate::UpdateButtons() {
    bool ticked = false;
    for (int row = 0; row < m_list.GetItemCount() && !ticked; ++row) ticked = m_list.GetCheck(row) != FALSE;
    if (CPatchkitSheet* sheet = dynamic_cast<CPatchkitSheet*>(GetSheet())) sheet->SetButtons(ticked ? PSWIZB_NEXT : 0);
    GetDlgItem(IDC_VIEW)->EnableWindow(SelectedRow(m_list) >= 0);
}

void CPageSelectUpdate::OnItemChanged(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    UpdateButtons();
}

void CPageSelectUpdate::OnTimer(UINT_PTR id) {
    if (id != kEmptyListTimer) return;
    KillTimer(id);
    if (CPatchkitSheet* sheet = dynamic_cast<CPatchkitSheet*>(GetSheet())) {
        sheet->SetUpToDate(true);
        sheet->SetActivePage(&sheet->m_finished);
    }
}

void CPageSelectUpdate::OnView() {
    const int row = SelectedRow(m_list);
    if (row < 0) return;
    const auto* info = reinterpret_cast<const CUpdateInfo*>(m_list.GetItemData(row));
    CDlgTextViewer viewer(this);
    viewer.SetTitle(info->GetName());
    viewer.SetText(WithCrLf(info->GetDescription()));
    viewer.DoModal();
}

LRESULT CPageSelectUpdate::OnWizardNext() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        reinterpret_cast<CUpdateInfo*>(m_list.GetItemData(row))->SetChosen(m_list.GetCheck(row) != FALSE);
    return CPropertyPage::OnWizardNext();
}

BEGIN_MESSAGE_MAP(CPageInstall, CPropertyPage)
ON_BN_CLICKED(CPageInstall::IDC_INSTALL, &CPageInstall::OnInstall)
ON_NOTIFY(LVN_ITEMCHANGED, CPageInstall::IDC_LIST, &CPageInstall::OnItemChanged)
END_MESSAGE_MAP()

void CPageInstall::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CPageInstall::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetupList(m_list, false);
    m_list.InsertColumn(0, L"程序包名", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, L"可用版本", LVCFMT_LEFT, 120);
    const CProductUpdate& list = GetProductUpdate();
    for (int i = 0; i < list.GetCount(); ++i) {
        CUpdateInfo* info = list.GetAt(i);
        if (info->GetLocalFile().IsEmpty()) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), info->GetName());
        m_list.SetItemText(row, 1, info->GetVersion());
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(info));
    }
    GetDlgItem(IDC_INSTALL)->EnableWindow(FALSE);
    return TRUE;
}

BOOL CPageInstall::OnSetActive() {
    if (CPatchkitSheet* sheet = dynamic_cast<CPatchkitSheet*>(GetSheet())) sheet->SetButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CPageInstall::OnItemChanged(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    GetDlgItem(IDC_INSTALL)->EnableWindow(SelectedRow(m_list) >= 0);
}

void CPageInstall::OnInstall() {
    const int row = SelectedRow(m_list);
    if (row < 0) return;
    auto* info = reinterpret_cast<CUpdateInfo*>(m_list.GetItemData(row));
    const CString file = info->GetLocalFile();
    // Checked again just before it runs: nothing starts that the list does not vouch for.
    if (file.IsEmpty() || !PackageMatchesDigest(file, *info)) {
        if (!file.IsEmpty()) DeleteFile(file.GetString());
        info->SetLocalFile(CString());
        m_list.DeleteItem(row);
        if (CPatchkitSheet* sheet = dynamic_cast<CPatchkitSheet*>(GetSheet())) sheet->ShowErrorText(PackageRefusedText(*info));
        return;
    }
    // The file itself, as one argument: no command line is built.
    ShellExecute(m_hWnd, nullptr, file.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL CPageFinished::OnInitDialog() {
    CPatchkitPage::OnInitDialog();
    if (CPatchkitSheet* sheet = Wizard()) sheet->EnableCancel(false);
    return TRUE;
}

BOOL CPageFinished::OnSetActive() {
    if (CPatchkitSheet* sheet = Wizard()) {
        sheet->SetButtons(PSWIZB_FINISH);
        sheet->EnableCancel(false);
        SetDlgItemText(IDC_TEXT, sheet->IsUpToDate() ? kUpToDate : kStayTuned);
    }
    return CPatchkitPage::OnSetActive();
}

void CPageError::SetErrorText(const CString& text) {
    m_text = text;
    if (m_hWnd != nullptr) SetDlgItemText(IDC_TEXT, m_text);
}

BOOL CPageError::OnInitDialog() {
    CPatchkitPage::OnInitDialog();
    SetDlgItemText(IDC_TEXT, m_text);
    if (CPatchkitSheet* sheet = Wizard()) sheet->EnableCancel(false);
    return TRUE;
}

BOOL CPageError::OnSetActive() {
    if (CPatchkitSheet* sheet = Wizard()) {
        sheet->SetButtons(PSWIZB_FINISH);
        sheet->EnableCancel(false);
    }
    return CPatchkitPage::OnSetActive();
}

BEGIN_MESSAGE_MAP(CDlgTextViewer, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CDlgTextViewer::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    SetDlgItemText(IDC_TEXT, m_text);
    SetTimer(kCaretTimer, 0, nullptr);
    return TRUE;
}

void CDlgTextViewer::OnTimer(UINT_PTR id) {
    if (id != kCaretTimer) return;
    KillTimer(id);
    auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_TEXT));
    edit->SetSel(0, 0);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

// --- the sheet -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPatchkitSheet, CPropertySheet)
ON_MESSAGE(UM_TRANSFER_ERROR, &CPatchkitSheet::OnShowError)
ON_MESSAGE(UM_PACKAGE_REFUSED, &CPatchkitSheet::OnPackageRefused)
END_MESSAGE_MAP()

CPatchkitSheet::CPatchkitSheet(const UpdateListTrust& trust) : CPropertySheet(kCaption), m_trust(trust) {
    SetWizardMode();
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_welcome, &m_check, &m_select, &m_download,
                                                                      &m_install, &m_finished})
        AddPage(page);
}

CPatchkitSheet::~CPatchkitSheet() {
    // The pages are members: they leave the sheet before they go.
    for (int i = GetPageCount() - 1; i >= 0; --i) RemovePage(i);
}

BOOL CPatchkitSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    ModifyStyle(0, WS_SYSMENU | WS_MINIMIZEBOX);
    SetTitle(kCaption);
    if (CWnd* back = GetDlgItem(ID_WIZBACK)) {
        back->ShowWindow(SW_HIDE);
        back->EnableWindow(FALSE);
    }
    ShowWindow(SW_SHOWNORMAL);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetButtons(GetWizardButtons());
    return TRUE;
}

void CPatchkitSheet::SetButtons(DWORD flags) {
    SetWizardButtons(flags);
    if (m_hWnd == nullptr) return;
    const struct {
        int id;
        DWORD flag;
    } buttons[] = {{ID_WIZBACK, 0}, {ID_WIZNEXT, PSWIZB_NEXT}, {ID_WIZFINISH, PSWIZB_FINISH}};
    for (const auto& b : buttons) {
        CWnd* button = GetDlgItem(b.id);
        if (button == nullptr) continue;
        const bool on = (flags & b.flag) != 0;
        button->ShowWindow(on ? SW_SHOW : SW_HIDE);
        button->EnableWindow(on);
    }
}

void CPatchkitSheet::EnableCancel(bool on) {
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(on);
}

BOOL CPatchkitSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (cancel != nullptr && !cancel->IsWindowEnabled()) return TRUE;
        if (AfxMessageBox(kConfirmCancel, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CPatchkitSheet::ShowErrorText(const CString& text) {
    m_error.SetErrorText(text);
    if (GetPageIndex(&m_error) < 0) AddPage(&m_error);
    SetActivePage(&m_error);
}

LRESULT CPatchkitSheet::OnShowError(WPARAM code, LPARAM) {
    ShowErrorText(TransferErrorText(static_cast<long>(code)));
    return 0;
}

LRESULT CPatchkitSheet::OnPackageRefused(WPARAM info, LPARAM) {
    if (const auto* refused = reinterpret_cast<const CUpdateInfo*>(info)) ShowErrorText(PackageRefusedText(*refused));
    return 0;
}
