#include "patchkit/wizard.h"

#include "patchkit/package.h"
#include "patchkit/settings.h"
#include "patchkit/texts.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/iconfile.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/process.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

using namespace platform::dialogstyle;

constexpr const wchar_t* kCaption = L"Tarvel在线升级";
constexpr const wchar_t* kTrackBarClass = L"msctls_trackbar32";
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
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The header picture covers the sheet's width and the header's height.
constexpr int kHeaderWidth = 420;
constexpr int kHeaderHeight = 58;

void Put16(std::vector<BYTE>& out, std::uint16_t v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 24-bit bitmap resource (header and pixels, bottom row first);
// `pixel(x, y)` gives 0xRRGGBB, y from the top.
std::vector<BYTE> Picture(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    const int row = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(row * height));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        int n = 0;
        for (int x = 0; x < width; ++x, n += 3) {
            const std::uint32_t p = pixel(x, y);
            out.push_back(static_cast<BYTE>(p & 0xFF));
            out.push_back(static_cast<BYTE>((p >> 8) & 0xFF));
            out.push_back(static_cast<BYTE>((p >> 16) & 0xFF));
        }
        for (; n < row; ++n) out.push_back(0);
    }
    return out;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int step, int steps) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return out;
}

// The header: white fading to a pale blue at the right.
std::vector<BYTE> HeaderPicture() {
    return Picture(kHeaderWidth, kHeaderHeight,
                   [](int x, int) { return Blend(0xFFFFFF, 0xD8E4F4, x, kHeaderWidth - 1); });
}

// The exterior pages' picture: a deep blue fading downwards, crossed by a
// road with its centre line.
std::vector<BYTE> WatermarkPicture() {
    return Picture(kWatermarkWidth, kWatermarkHeight, [](int x, int y) -> std::uint32_t {
        const int edge = 40 + y / 4;
        const int centre = kWatermarkWidth / 2;
        if (y > kWatermarkHeight / 3 && std::abs(x - centre) < edge / 2) {
            const bool line = std::abs(x - centre) < 2 && (y / 12) % 2 == 0;
            return line ? 0xF0F0F0 : 0x505860;
        }
        return Blend(0x1C3C78, 0x6C9CD8, y, kWatermarkHeight - 1);
    });
}

// The application's icon: a blue disc with a white arrow pointing up.
std::vector<BYTE> ApplicationIcon() {
    return platform::IconFileBytes(32, 32, [](int x, int y) -> std::uint32_t {
        const int dx = x - 16, dy = y - 16;
        if (dx * dx + dy * dy > 225) return 0;
        const bool head = y >= 6 && y <= 15 && std::abs(dx) <= y - 6;
        const bool shaft = y > 15 && y <= 25 && std::abs(dx) <= 3;
        return head || shaft ? 0xFFFFFFFFu : 0xFF2050A0u;
    });
}

// The lists' icon: a package, a brown box with its tape.
std::vector<BYTE> PackageIcon() {
    return platform::IconFileBytes(16, 16, [](int x, int y) -> std::uint32_t {
        if (x < 2 || x > 13 || y < 3 || y > 13) return 0;
        if (x == 7 || x == 8 || y == 6) return 0xFFE8D8A0u;
        return x == 2 || x == 13 || y == 3 || y == 13 ? 0xFF604020u : 0xFFB08040u;
    });
}

bool IsTrackBar(const CWnd* wnd) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return false;
    wchar_t name[64] = {};
    ::GetClassName(wnd->m_hWnd, name, 64);
    return ::_wcsicmp(name, kTrackBarClass) == 0;
}
constexpr DWORD kReadOnlyText = kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY;
constexpr DWORD kList = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;

platform::ResourceTable Templates() {
    platform::ResourceTable t;
    t.strings = {{IDS_PATCHKIT_CAPTION, kCaption}};
    t.binaries = {{.type = RT_BITMAP, .name = IDB_PATCHKIT_HEADER, .bytes = HeaderPicture()},
                  {.type = RT_BITMAP, .name = IDB_PATCHKIT_WATERMARK, .bytes = WatermarkPicture()},
                  {.type = RT_GROUP_ICON, .name = IDR_PATCHKIT_ICON, .bytes = ApplicationIcon()},
                  {.type = RT_GROUP_ICON, .name = IDI_PATCHKIT_LIST, .bytes = PackageIcon()}};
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

HICON WizardIcon(UINT id) {
    return LoadIcon(kWizardResources.Module(), MAKEINTRESOURCE(id));
}

// The list's styles and its small images: the package icon, 16 by 16 pixels.
void SetupList(CFlatListCtrl& list, CImageList& images, bool checkBoxes) {
    DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    if (checkBoxes) style |= LVS_EX_CHECKBOXES;
    list.SetExtendedStyle(list.GetExtendedStyle() | style);
    if (images.GetSafeHandle() == nullptr && images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1)) {
        if (HICON icon = WizardIcon(IDI_PATCHKIT_LIST)) images.Add(icon); // a shared icon: not destroyed
    }
    list.SetImageList(&images, LVSIL_SMALL);
}

// An interior page: a header title and subtitle, no help.
void UseHeader(CPropertyPage& page, const wchar_t* title, const wchar_t* subtitle) {
    page.m_psp.dwFlags = (page.m_psp.dwFlags & ~PSP_HASHELP) | PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE;
    page.m_psp.pszHeaderTitle = title;
    page.m_psp.pszHeaderSubTitle = subtitle;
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

BEGIN_MESSAGE_MAP(CPatchkitPage, CPropertyPage)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPatchkitPage::CPatchkitPage(UINT templateId) : CPropertyPage(templateId) {
    m_psp.dwFlags = (m_psp.dwFlags & ~PSP_HASHELP) | PSP_HIDEHEADER;
    m_hollow.CreateStockObject(HOLLOW_BRUSH);
}

BOOL CPatchkitPage::OnEraseBkgnd(CDC* dc) {
    if (dc == nullptr) return FALSE;
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kWhite);
    return TRUE;
}

void CPatchkitPage::OnPaint() {
    CPaintDC dc(this);
    if (m_picture.GetSafeHandle() == nullptr && !m_picture.LoadBitmap(IDB_PATCHKIT_WATERMARK)) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&m_picture);
    dc.BitBlt(0, 0, kWatermarkWidth, kWatermarkHeight, &memory, 0, 0, SRCCOPY);
    if (old != nullptr) memory.SelectObject(old);
}

HBRUSH CPatchkitPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (ctlColor != CTLCOLOR_STATIC || IsTrackBar(wnd) || dc == nullptr)
        return CPropertyPage::OnCtlColor(dc, wnd, ctlColor);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_hollow.GetSafeHandle());
}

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

CPageSelectUpdate::CPageSelectUpdate() : CPropertyPage(IDD) {
    UseHeader(*this, L"选择更新", L"选择要下载的更新");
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
    SetupList(m_list, m_images, true);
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

CPageInstall::CPageInstall() : CPropertyPage(IDD) {
    UseHeader(*this, L"安装更新", L"选中要安装的更新，然后单击\"安装\"按钮");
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
    SetupList(m_list, m_images, false);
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
    // What starts is a copy only the user can change, checked after it was
    // made: nothing starts that the list does not vouch for, and no one can
    // change it between the check and the start.
    const CString copy = file.IsEmpty() ? CString() : PrivatePackageCopy(file, *info);
    if (copy.IsEmpty()) {
        if (!file.IsEmpty()) DeleteFile(file.GetString());
        info->SetLocalFile(CString());
        m_list.DeleteItem(row);
        if (CPatchkitSheet* sheet = dynamic_cast<CPatchkitSheet*>(GetSheet())) sheet->ShowErrorText(PackageRefusedText(*info));
        return;
    }
    // The file itself, as one argument: no command line is built.
    ShellExecute(m_hWnd, nullptr, copy.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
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
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPatchkitSheet::CPatchkitSheet(const UpdateListTrust& trust)
    : CPropertySheet(static_cast<UINT>(IDS_PATCHKIT_CAPTION)), m_trust(trust) {
    SetWizardMode();
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_HASHELP) | PSH_WIZARD97 | PSH_WATERMARK | PSH_HEADER | PSH_USEHICON;
    m_psh.pszbmWatermark = MAKEINTRESOURCE(IDB_PATCHKIT_WATERMARK);
    m_psh.pszbmHeader = MAKEINTRESOURCE(IDB_PATCHKIT_HEADER);
    m_psh.hIcon = WizardIcon(IDR_PATCHKIT_ICON);
    m_hollow.CreateStockObject(HOLLOW_BRUSH);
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
    CString caption;
    caption.LoadString(IDS_PATCHKIT_CAPTION);
    SetTitle(caption);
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

bool CPatchkitSheet::IsInteriorShown() const {
    const CPropertyPage* page = GetActivePage();
    return page != nullptr && (page->m_psp.dwFlags & PSP_HIDEHEADER) == 0;
}

CRect CPatchkitSheet::HeaderArea() const {
    CRect client;
    GetClientRect(&client);
    CRect line;
    if (CWnd* separator = GetDlgItem(IDC_HEADER_LINE)) {
        separator->GetWindowRect(&line);
        ScreenToClient(&line);
        client.bottom = line.top;
    } else {
        client.bottom = client.top;
    }
    return client;
}

void CPatchkitSheet::OnPaint() {
    CPaintDC dc(this);
    if (!IsInteriorShown()) return;
    if (m_header.GetSafeHandle() == nullptr && !m_header.LoadBitmap(IDB_PATCHKIT_HEADER)) return;
    const CRect area = HeaderArea();
    BITMAP info{};
    m_header.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&m_header);
    dc.StretchBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, info.bmWidth, info.bmHeight,
                  SRCCOPY);
    if (old != nullptr) memory.SelectObject(old);
}

HBRUSH CPatchkitSheet::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // Static texts and buttons over the header picture let it show through.
    const bool textOrButton = ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN;
    if (dc != nullptr && wnd != nullptr && textOrButton && !IsTrackBar(wnd) && IsInteriorShown()) {
        CRect rect;
        wnd->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (rect.top < HeaderArea().bottom) {
            dc->SetBkMode(TRANSPARENT);
            return static_cast<HBRUSH>(m_hollow.GetSafeHandle());
        }
    }
    return CPropertySheet::OnCtlColor(dc, wnd, ctlColor);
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
