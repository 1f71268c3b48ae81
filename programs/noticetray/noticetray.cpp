// noticetray's windows and start-up; see noticetray.h.
#include "noticetray/noticetray.h"

#include "base/winconst.h"
#include "ui/docview.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "ui/wnd.h"
#include "win/cursor.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/shellnotify.h"
#include "win/sync.h"
#include "win/window.h"

#include <algorithm>
#include <cwctype>

#ifndef NOTICETRAY_MAKER_SITE
#define NOTICETRAY_MAKER_SITE L"https://www.tarvel.invalid/"
#endif

namespace noticetray {

namespace {

int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

void Place(HWND window, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    if (CWnd* w = CWnd::FromHandle(window))
        w->SetWindowPos(nullptr, Pixels(leftTwips), Pixels(topTwips), Pixels(widthTwips), Pixels(heightTwips),
                        SWP_NOZORDER);
}

void PlaceCentred(HWND window, int widthTwips, int heightTwips) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN) * kTwipsPerPixel;
    const int screenH = GetSystemMetrics(SM_CYSCREEN) * kTwipsPerPixel;
    Place(window, (screenW - widthTwips) / 2, (screenH - heightTwips) / 2, widthTwips, heightTwips);
}

HWND Control(const wchar_t* cls, const wchar_t* text, HWND parent, int id, DWORD style = 0) {
    return platform::CreateWindowHandle(cls, text, parent, nullptr, WS_CHILD | WS_VISIBLE | style, id);
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
    std::vector<std::wstring> words;
    bool inWord = false;
    for (wchar_t c : commandLine) {
        if (c == L'\t') {
            inWord = false;
            continue;
        }
        if (!inWord) {
            if (words.size() == 10) break;
            words.emplace_back();
            inWord = true;
        }
        words.back() += c;
    }
    return words;
}

bool IsWebAddress(const std::wstring& link) {
    const wchar_t* schemes[] = {L"http://", L"https://"};
    for (const wchar_t* s : schemes) {
        const std::size_t n = std::wcslen(s);
        if (StartsWithNoCase(link, s) && link.size() > n) return true;
    }
    return false;
}

bool OpenWebLink(HWND owner, const std::wstring& link) {
    if (!IsWebAddress(link)) return false;
    ShellExecute(owner, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

std::wstring MakerSite() {
    return NOTICETRAY_MAKER_SITE;
}

NoticeTray::NoticeTray(NoticeSettings settings)
    : m_settings(std::move(settings)), m_client(std::make_unique<NoticeClient>(m_settings)),
      m_noticeBrush(std::make_unique<CBrush>(kNoticeBackground)) {
    m_client->showNotice = [this](const std::wstring& title, const std::wstring& text,
                                  const std::wstring& link) { ShowNotice(title, text, link); };
    m_client->replyChanged = [this](const std::wstring& reply) {
        if (m_text1) SetWindowText(m_text1, reply.c_str());
    };
}

NoticeTray::~NoticeTray() {
    m_started = false; // no quit while tearing down
    std::vector<HWND> all = m_notices;
    all.insert(all.end(), m_abouts.begin(), m_abouts.end());
    if (m_main) all.push_back(m_main);
    if (m_splash) all.push_back(m_splash);
    for (HWND w : all)
        if (IsWindow(w)) DestroyWindow(w);
    if (m_instance) CloseHandle(m_instance);
}

bool NoticeTray::Main(const std::wstring& arguments) {
    if (!arguments.empty()) {
        const auto words = SplitCommandLine(arguments);
        if (!words.empty() && words[0] != L"1") {
            // The installation's hand-off: the word is opened as it is, as
            // one argument of the opener.
            ShellExecute(nullptr, L"open", words[0].c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return false;
        }
    }
    m_instance = CreateMutex(nullptr, FALSE, kInstanceMutex);
    if (!m_instance || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (m_instance) CloseHandle(m_instance);
        m_instance = nullptr;
        return false;
    }
    m_splash = platform::CreateWindowHandle(
        L"frmSplash", L"", nullptr,
        [this](HWND h, UINT m, WPARAM w, LPARAM l) { return SplashProc(h, m, w, l); }, WS_POPUP);
    if (!m_splash) return false;
    m_started = true;
    Control(L"Static", L"", m_splash, 0); // imgLogo
    PlaceCentred(m_splash, kSplashWidth, kSplashHeight);
    SetTimer(m_splash, kTimer1, 1000, nullptr);
    ShowWindow(m_splash, SW_SHOW);
    SetForegroundWindow(m_splash);
    return true;
}

LRESULT NoticeTray::SplashProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_TIMER:
    case WM_KEYDOWN:
        if (h == m_splash) LeaveSplash();
        return 0;
    case WM_NCDESTROY:
        Forget(h);
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

void NoticeTray::LeaveSplash() {
    if (!m_splash) return;
    // The main window loads before the splash goes, so that the program
    // never stands without a window.
    LoadMain();
    HWND splash = m_splash;
    m_splash = nullptr;
    DestroyWindow(splash);
}

void NoticeTray::LoadMain() {
    if (m_main) return;
    m_main = platform::CreateWindowHandle(
        L"frmMain", L"Tarvel产品服务", nullptr,
        [this](HWND h, UINT m, WPARAM w, LPARAM l) { return MainProc(h, m, w, l); }, WS_OVERLAPPEDWINDOW);
    if (!m_main) return;
    m_text1 = Control(L"Edit", L"", m_main, kIdText1);
    Place(m_main, 0, 0, 4995, 6450);

    PollState& state = m_client->State();
    state = PollState{};

    NOTIFYICONDATA icon{};
    icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
    icon.hWnd = m_main;
    icon.uID = 0;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = WM_MOUSEMOVE;
    icon.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    const std::wstring tip = L"提示";
    std::copy(tip.begin(), tip.end(), icon.szTip);
    Shell_NotifyIcon(NIM_ADD, &icon);

    SetTimer(m_main, kTimer1, kFirstTickMs, nullptr);
    ShowWindow(m_main, SW_HIDE);
}

LRESULT NoticeTray::MainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_TIMER:
        if (w == kTimer1) {
            SetTimer(h, kTimer1, kTickMs, nullptr);
            m_client->Tick();
        }
        return 0;
    case WM_MOUSEMOVE:
        // The tray reports the mouse message as the x coordinate.
        if (static_cast<UINT>(l & 0xFFFF) == kTrayMenuMessage) PopUpTrayMenu();
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == kIdMenuAbout) ShowAbout();
        if (LOWORD(w) == kIdMenuExit) UnloadMain();
        return 0;
    case WM_DESTROY: {
        NOTIFYICONDATA icon{};
        icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
        icon.hWnd = h;
        icon.uID = 0;
        Shell_NotifyIcon(NIM_DELETE, &icon);
        KillTimer(h, kTimer1);
        break;
    }
    case WM_NCDESTROY:
        Forget(h);
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

void NoticeTray::PopUpTrayMenu() {
    CMenu tray; // mnuTray ("tray", never on a menu bar)
    if (!tray.CreatePopupMenu()) return;
    tray.AppendMenu(MF_STRING, kIdMenuAbout, L"关于(&A)");
    tray.AppendMenu(MF_STRING, kIdMenuExit, L"退出(&X)");
    POINT at{};
    GetCursorPos(&at);
    HWND main = m_main;
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(tray, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, main, nullptr));
    if (chosen == kIdMenuAbout) ShowAbout();
    if (chosen == kIdMenuExit) UnloadMain();
}

void NoticeTray::UnloadMain() {
    if (!m_main) return;
    DestroyWindow(m_main);
}

void NoticeTray::ShowAbout() {
    HWND about = platform::CreateWindowHandle(
        L"frmAbout", L"关于", nullptr,
        [this](HWND h, UINT m, WPARAM w, LPARAM l) { return AboutProc(h, m, w, l); },
        WS_CAPTION | WS_SYSMENU);
    if (!about) return;
    m_abouts.push_back(about);
    Control(L"Static", L"", about, 0); // the picture
    Control(L"Static", L"Tarvel产品服务", about, 0);
    Control(L"Static", L"版本 1.0", about, 0);
    Control(L"Static", L"Copyright (C) Tarvel. All rights reserved.", about, 0);
    Control(L"Static", L"更多信息请访问公司网站：", about, 0);
    Control(L"Static", MakerSite().c_str(), about, kIdAboutLink, SS_NOTIFY);
    Control(L"Button", L"确定(&O)", about, kIdAboutOk, BS_DEFPUSHBUTTON);
    PlaceCentred(about, kAboutWidth, kAboutHeight);
    ShowWindow(about, SW_SHOW);
    SetForegroundWindow(about);
}

LRESULT NoticeTray::AboutProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_COMMAND:
        if (LOWORD(w) == kIdAboutLink) OpenWebLink(h, MakerSite());
        if (LOWORD(w) == kIdAboutOk) DestroyWindow(h);
        return 0;
    case WM_NCDESTROY:
        Forget(h);
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

void NoticeTray::ShowNotice(const std::wstring& title, const std::wstring& text, const std::wstring& link) {
    HWND notice = platform::CreateWindowHandle(
        L"frmTecInfo", title.c_str(), nullptr,
        [this](HWND h, UINT m, WPARAM w, LPARAM l) { return NoticeProc(h, m, w, l); },
        WS_CAPTION | WS_SYSMENU);
    if (!notice) return;
    m_notices.push_back(notice);
    HWND subject = Control(L"Edit", text.c_str(), notice, kIdSubject, ES_MULTILINE | ES_READONLY);
    Place(subject, 240, 120, 3555, 1695);
    HWND hidden = Control(L"Edit", link.c_str(), notice, kIdLink);
    ShowWindow(hidden, SW_HIDE);
    Place(Control(L"Button", L"查看(&V)", notice, kIdView), 1800, 2040, 975, 375);
    Place(Control(L"Button", L"关闭(&C)", notice, kIdClose), 2880, 2040, 975, 375);

    const int screenW = GetSystemMetrics(SM_CXSCREEN) * kTwipsPerPixel;
    const int screenH = GetSystemMetrics(SM_CYSCREEN) * kTwipsPerPixel;
    Place(notice, screenW - kNoticeWidth - kNoticeRightGap, screenH - kNoticeHeight - kNoticeBottomGap,
          kNoticeWidth, kNoticeHeight);
    ShowWindow(notice, SW_SHOW);
    SetForegroundWindow(notice);
}

LRESULT NoticeTray::NoticeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_COMMAND:
        if (LOWORD(w) == kIdView) {
            HWND linkBox = GetDlgItem(h, kIdLink);
            const int n = GetWindowTextLength(linkBox);
            std::wstring link(static_cast<std::size_t>(n) + 1, L'\0');
            link.resize(static_cast<std::size_t>(GetWindowText(linkBox, link.data(), n + 1)));
            OpenWebLink(h, link);
        }
        if (LOWORD(w) == kIdClose) DestroyWindow(h);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The text sits on the window's own background.
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*m_noticeBrush));
    case WM_NCDESTROY:
        Forget(h);
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

void NoticeTray::Forget(HWND window) {
    if (window == m_splash) m_splash = nullptr;
    if (window == m_main) {
        m_main = nullptr;
        m_text1 = nullptr;
    }
    std::erase(m_notices, window);
    std::erase(m_abouts, window);
    if (Finished() && !m_quitPosted) {
        m_quitPosted = true;
        if (m_onFinished)
            m_onFinished();
        else
            PostQuitMessage(0);
    }
}

} // namespace noticetray

namespace {

// The program's main window: hidden, there while the tray runs.
class CTrayKeeper : public CWnd {
public:
    explicit CTrayKeeper(CNoticeTrayApp& app) : m_app(app) {}

protected:
    void OnClose() override { m_app.CloseTray(); }
    void PostNcDestroy() override {
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
        delete this;
    }
    DECLARE_MESSAGE_MAP()

private:
    CNoticeTrayApp& m_app;
};

BEGIN_MESSAGE_MAP(CTrayKeeper, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

} // namespace

CNoticeTrayApp::CNoticeTrayApp() = default;
CNoticeTrayApp::~CNoticeTrayApp() = default;

BOOL CNoticeTrayApp::InitInstance() {
    std::wstring arguments;
    for (const std::wstring& word : ui::CommandLine()) {
        if (!arguments.empty()) arguments += L' ';
        arguments += word;
    }
    noticetray::NoticeSettings settings;
    settings.programFolder = noticetray::ProgramFolder();
    settings.dataFolder = noticetray::UserDataFolder();
    settings.defaults = noticetray::DefaultEndpoint();
    m_tray = std::make_unique<noticetray::NoticeTray>(std::move(settings));
    if (!m_tray->Main(arguments)) {
        m_tray.reset();
        return FALSE;
    }
    auto* keeper = new CTrayKeeper(*this);
    if (!keeper->CreateEx(0, L"Static", L"noticetray", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0)) {
        delete keeper;
        m_tray.reset();
        return FALSE;
    }
    m_pMainWnd = keeper;
    // The tray's last window gone: the program ends with its main window.
    m_tray->SetOnFinished([this] {
        if (m_pMainWnd) ::PostMessageW(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    });
    return TRUE;
}

void CNoticeTrayApp::CloseTray() {
    if (m_tray) m_tray->SetOnFinished(nullptr);
    m_tray.reset();
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
}

int CNoticeTrayApp::ExitInstance() {
    m_tray.reset();
    return CWinApp::ExitInstance();
}
