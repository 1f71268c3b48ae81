// noticetray: runs in the background in the notification area and pops up
// the notices its service client (noticepoll.h) fetches.
//
// Start-up: a command line whose first word is not "1" is handed to the
// opener and the program ends; a second instance ends; otherwise the splash
// shows for a second (a key ends it at once) and the hidden main window
// loads with its tray icon and its poll timer. Releasing the right button
// over the icon opens the tray menu ("关于(&A)", "退出(&X)"). The program
// ends when its last window is gone: notice and About windows outlive the
// main window.
//
// Links from notices come from the network: only http and https addresses
// are opened, each as one argument of the opener.
//
// The program runs on ui::RunProgram like the others: its application object
// (CNoticeTrayApp) starts the tray and keeps a hidden main window while any
// of the tray's windows is there; closing that window (as the end of a
// --script run does) closes all of them.
#pragma once
#pragma GCC visibility push(default)

#include "noticetray/noticepoll.h"

#include "base/wintypes.h"
#include "ui/app.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBrush;

namespace noticetray {

// The command line's words: only tabs separate them (a blank belongs to its
// word), at most 10.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);
// True for an http or https address (what a notice's link may open).
bool IsWebAddress(const std::wstring& link);
// Opens a web address with the shell's default action; anything else is
// left alone. False when nothing was opened.
bool OpenWebLink(HWND owner, const std::wstring& link);

// The maker's web address behind the About window's link.
std::wstring MakerSite();

// Window sizes and places, in twips (15 to a pixel).
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kSplashWidth = 7410, kSplashHeight = 4410;
inline constexpr int kAboutWidth = 4335, kAboutHeight = 1815;
inline constexpr int kNoticeWidth = 3975, kNoticeHeight = 2475;
inline constexpr int kNoticeRightGap = 20, kNoticeBottomGap = 400;
inline constexpr COLORREF kNoticeBackground = RGB(240, 252, 255);

// Control and command ids.
inline constexpr int kIdText1 = 101;
inline constexpr int kIdSubject = 201;
inline constexpr int kIdLink = 202;
inline constexpr int kIdView = 203;
inline constexpr int kIdClose = 204;
inline constexpr int kIdAboutLink = 301;
inline constexpr int kIdAboutOk = 1;
inline constexpr UINT kIdMenuAbout = 40001;
inline constexpr UINT kIdMenuExit = 40002;
// The timer of the splash and of the main window.
inline constexpr UINT_PTR kTimer1 = 1;
// The mouse message the tray reports that opens the tray menu (the right
// button released).
inline constexpr UINT kTrayMenuMessage = 517;
// The single-instance lock.
inline constexpr wchar_t kInstanceMutex[] = L"noticetray.instance";

class NoticeTray {
public:
    explicit NoticeTray(NoticeSettings settings);
    ~NoticeTray();
    NoticeTray(const NoticeTray&) = delete;
    NoticeTray& operator=(const NoticeTray&) = delete;

    // Start-up with the command-line arguments (without the program's
    // name). True when the program goes on running (the splash shows).
    bool Main(const std::wstring& arguments);
    // Closes the splash and loads the main window.
    void LeaveSplash();
    // A notice window of its own at the lower right, on top.
    void ShowNotice(const std::wstring& title, const std::wstring& text, const std::wstring& link);
    // A new About window, not modal.
    void ShowAbout();
    // Unloads the main window (the tray menu's "退出(&X)").
    void UnloadMain();

    HWND Splash() const { return m_splash; }
    HWND MainWindow() const { return m_main; }
    const std::vector<HWND>& NoticeWindows() const { return m_notices; }
    const std::vector<HWND>& AboutWindows() const { return m_abouts; }
    // The program's windows are all gone (after it started).
    bool Finished() const {
        return m_started && !m_splash && !m_main && m_notices.empty() && m_abouts.empty();
    }
    NoticeClient& Client() { return *m_client; }
    // Called, instead of ending the message loop, once the last window is
    // gone.
    void SetOnFinished(std::function<void()> finished) { m_onFinished = std::move(finished); }

private:
    LRESULT SplashProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT MainProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT NoticeProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT AboutProc(HWND, UINT, WPARAM, LPARAM);
    void LoadMain();
    void PopUpTrayMenu();
    void Forget(HWND window);

    NoticeSettings m_settings;
    std::unique_ptr<NoticeClient> m_client;
    HANDLE m_instance = nullptr;
    HWND m_splash = nullptr;
    HWND m_main = nullptr;
    HWND m_text1 = nullptr;
    std::vector<HWND> m_notices;
    std::vector<HWND> m_abouts;
    std::unique_ptr<CBrush> m_noticeBrush; // the notice window's background
    bool m_started = false;
    bool m_quitPosted = false;
    std::function<void()> m_onFinished;
};

} // namespace noticetray

// The program's application object: InitInstance hands the command line
// (its words joined by blanks) to the tray's start-up and, when the tray
// runs, makes the hidden main window; the tray is taken down with it.
class CNoticeTrayApp : public CWinApp {
public:
    CNoticeTrayApp();
    ~CNoticeTrayApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Closes every window of the tray, then the main window.
    void CloseTray();
    noticetray::NoticeTray* Tray() const { return m_tray.get(); }

private:
    std::unique_ptr<noticetray::NoticeTray> m_tray;
};

#pragma GCC visibility pop
