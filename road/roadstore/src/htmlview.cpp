/*
 * Keeps and shows HTML reference pages in a dialog, and shows short messages in one shared balloon
 * window. A page is taken from the module's resources into a view that replaces a static control
 * of the dialog, and links of the form "app:..." become commands to the dialog instead of
 * navigation. The DL functions at the end are the entry points: one runs the dialog modally, the
 * others show or hide the balloon, which a timer also hides. The dialog and the balloon are
 * created while the library's own resources are current.
 */
#include "roadstore/htmlview.h"
#include "commonkit/rowfile.h"

#include "controlres.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/resource.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>

namespace {

constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kGbk = 936;

// Makes the library's resources current for a scope.
class OwnResources {
public:
    // The former handle is put back by the destructor, so early returns such as the one in
    // ShowDialog restore it too.
    OwnResources() : m_old(AfxGetResourceHandle()) { AfxSetResourceHandle(roadstore::ControlsModule()); }
    ~OwnResources() { AfxSetResourceHandle(m_old); }
    OwnResources(const OwnResources&) = delete;
    OwnResources& operator=(const OwnResources&) = delete;

private:
    HINSTANCE m_old;
};

// A text shorter than the prefix gives a shorter head and does not match.
bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
    CString head = text.Left(static_cast<int>(std::wcslen(prefix)));
    return head.CompareNoCase(prefix) == 0;
}

// The text as the balloon's mark-up shows it literally.
CString Escape(const wchar_t* text) {
    // Each source character is replaced once, so the & of an inserted entity is not escaped again:
    // "a<b & c" becomes "a&lt;b &amp; c". Null gives an empty text.
    CString out;
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        switch (*p) {
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'&':
            out += L"&amp;";
            break;
        default:
            out += *p;
            break;
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The page view

IMPLEMENT_DYNCREATE(CHtmlCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHtmlCtrl, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlCtrl::~CHtmlCtrl() {
    // Destroyed here because the message map of this class still applies, so OnDestroy is run; in
    // the base destructor it would no longer be reached.
    if (m_hWnd) DestroyWindow();
}

BOOL CHtmlCtrl::CreateFromStatic(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    CWnd* placeholder = parent->GetDlgItem(static_cast<int>(id));
    if (!placeholder) return FALSE;
    CRect rect;
    // The rectangle has to be taken before the placeholder is destroyed. It comes in screen
    // coordinates and is turned into the parent's, and the new window takes over the same id.
    placeholder->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    placeholder->DestroyWindow();
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
    // LoadFromResource refuses to work until this is set, and OnDestroy clears it again.
    m_browser = true;
    return TRUE;
}

BOOL CHtmlCtrl::LoadFromResource(const wchar_t* name) {
    if (!name || !m_browser) return FALSE;
    HINSTANCE module = AfxFindResourceHandle(name, RT_HTML);
    HRSRC found = module ? ::FindResource(module, name, RT_HTML) : nullptr;
    HGLOBAL data = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes) return FALSE;
    // Resource data need not end in a zero, so the size has to bound the text.
    const DWORD size = ::SizeofResource(module, found);
    m_page = platform::ToWide(std::string_view(static_cast<const char*>(bytes), size), kGbk).c_str();
    m_location = CString(L"res://roadstore/") + name;
    return TRUE;
}

// Asks OnBeforeNavigate2 first. An address such as "app:ok" is run as the command "ok" and leaves
// the page and the location as they were.
void CHtmlCtrl::Navigate2(const wchar_t* url) {
    BOOL cancel = FALSE;
    OnBeforeNavigate2(url ? url : L"", &cancel);
    if (cancel) return;
    m_location = url ? url : L"";
    m_page.Empty(); // an outside page is not carried here
}

void CHtmlCtrl::OnBeforeNavigate2(const wchar_t* url, BOOL* cancel) {
    CString target = url ? url : L"";
    if (StartsWithNoCase(target, L"app:")) {
        OnAppCmd(target.Mid(4));
        *cancel = TRUE;
        return;
    }
    *cancel = FALSE;
}

void CHtmlCtrl::OnDestroy() {
    m_browser = false;
    m_page.Empty();
    CWnd::OnDestroy();
}

// The command "ok" acts like the dialog's OK button, in any letter case; other commands are
// ignored.
void CMyHtmlCtrl::OnAppCmd(const wchar_t* command) {
    CString c = command ? command : L"";
    if (c.CompareNoCase(L"ok") != 0) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// ---------------------------------------------------------------------------
// The reference window

BEGIN_MESSAGE_MAP(CHtmlViewDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CHtmlViewDlg::CHtmlViewDlg(CWnd* parent) : CDialog(roadstore::IDD_REFERENCE, parent) {}

CHtmlViewDlg::~CHtmlViewDlg() {
    if (m_html.m_hWnd) m_html.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

// The modeless way: the window is created on the first call and used again later. The page is
// loaded here because OnInitDialog loads it only for a modal dialog.
BOOL CHtmlViewDlg::ShowDialog(CString page, CWnd* parent) {
    m_page = page;
    OwnResources own;
    if (!m_hWnd && !Create(roadstore::IDD_REFERENCE, parent)) return FALSE;
    ShowWindow(SW_SHOW);
    return m_html.LoadFromResource(m_page);
}

BOOL CHtmlViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(::LoadIcon(roadstore::ControlsModule(), MAKEINTRESOURCE(roadstore::IDI_REFERENCE)), TRUE);
    // Has to come before the page is loaded, as there is no view to take it otherwise.
    m_html.CreateFromStatic(roadstore::IDC_REFERENCE_VIEW, this);
    if (IsModal()) m_html.LoadFromResource(m_page);
    return TRUE;
}

void CHtmlViewDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has made the view, hence the test.
    if (m_html.m_hWnd) m_html.MoveWindow(0, 0, cx, cy, TRUE);
}

void CHtmlViewDlg::OnPaint() {
    m_html.Refresh();
    CDialog::OnPaint();
}

void ShowReferenceModal(CHtmlViewDlg& dlg, const CString& page) {
    // Set before DoModal, because OnInitDialog reads it while the dialog is being created.
    dlg.m_page = page;
    OwnResources own;
    dlg.DoModal();
}

// ---------------------------------------------------------------------------
// The balloon

BEGIN_MESSAGE_MAP(CPPToolTip, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPPToolTip::~CPPToolTip() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CPPToolTip::Create(CWnd* parent, BOOL) {
    if (m_hWnd) return TRUE;
    return CreateEx(WS_EX_TOPMOST, L"Tarvel_PPToolTip", L"", WS_POPUP, CRect(0, 0, 0, 0), parent, 0);
}

BOOL CPPToolTip::SetImageList(UINT bitmapId, int cx, int, int count, COLORREF) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId)) return FALSE;
    const CSize size = bitmap.GetBitmapDimension();
    // Takes the whole images that fit into the bitmap's width, but no more than `count`. A width
    // of 0 or less gives no images and FALSE instead of a division by zero.
    m_imageCount = cx > 0 ? std::min(count, static_cast<int>(size.cx / cx)) : 0;
    return m_imageCount > 0;
}

// Text and state are kept even without a window, and ShownImage answers from them. The window is
// shown without taking the focus from the user's work.
void CPPToolTip::ShowHelpTooltip(CPoint point, const wchar_t* text, HICON) {
    m_text = text ? text : L"";
    m_point = point;
    m_shown = true;
    if (m_hWnd) ShowWindow(SW_SHOWNOACTIVATE);
}

void CPPToolTip::HideTooltip() {
    m_shown = false;
    if (m_hWnd) {
        // A window timer repeats until it is killed, so it is stopped together with the balloon.
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
    }
}

int CPPToolTip::ShownImage() const {
    if (!m_shown) return -1;
    const int at = m_text.Find(L"<ilst index=");
    if (at < 0) return -1;
    // The index the tooltip's own text gives: its digits.
    int index = -1;
    // 12 is the length of "<ilst index=", so "<ilst index=2>" gives 2. Without digits the answer
    // is -1.
    return KV::ReadWholeInt(m_text.Mid(at + 12).SpanIncluding(L"0123456789"), index) ? index : -1;
}

void CPPToolTip::OnTimer(UINT_PTR id) {
    if (id == kHideTimer) {
        HideTooltip();
        return;
    }
    CWnd::OnTimer(id);
}

namespace DL {

// The balloon is made on first use and then kept for the rest of the program. The library's
// resources must be current while its images are loaded.
CPPToolTip& BalloonToolTip() {
    static std::unique_ptr<CPPToolTip> balloon;
    if (!balloon) {
        balloon = std::make_unique<CPPToolTip>();
        OwnResources own;
        balloon->Create(nullptr, TRUE);
        balloon->SetImageList(roadstore::IDB_BALLOON_IMAGES, 32, 32, 3, roadstore::kBalloonMask);
    }
    return *balloon;
}

void ShowHtmlViewDlg(CString page) {
    CHtmlViewDlg dlg;
    ShowReferenceModal(dlg, page);
}

void ShowToolTip(CPoint point, const wchar_t* title, const wchar_t* text, UINT icon, int milliseconds) {
    CPPToolTip& balloon = BalloonToolTip();
    // The image is 1 for the error icon, 2 for the question icon and 0 for the rest.
    const int image = icon == MB_ICONHAND ? 1 : icon == MB_ICONQUESTION ? 2 : 0;
    CString markup;
    markup.Format(L"<table><tr><td><ilst index=%d></td><td valign=vcenter><icon idres=141 width=32 height=32>"
                  L"</td><td><left><h4>%s</h4><br><hr color=blue></left><br>%s</td></tr></table>",
                  image, Escape(title).GetString(), Escape(text).GetString());
    balloon.ShowHelpTooltip(point, markup);
    // One timer hides the balloon; each call starts it again.
    balloon.KillTimer(kHideTimer);
    // A negative time counts as 0; cast to unsigned as it is, it would become a very long delay.
    balloon.SetTimer(kHideTimer, static_cast<UINT>(std::max(milliseconds, 0)));
}

void ShowToolTip(CWnd* window, const wchar_t* title, const wchar_t* text, UINT icon, int milliseconds) {
    if (!window) return;
    CRect client;
    window->GetClientRect(&client);
    // The balloon points at the middle of the client area, so a window of 200 by 100 gives (100,
    // 50) before the change to screen coordinates.
    CPoint point(client.Width() / 2, client.Height() / 2);
    window->ClientToScreen(&point);
    ShowToolTip(point, title, text, icon, milliseconds);
}

void HideToolTip() {
    BalloonToolTip().HideTooltip();
}

} // namespace DL
