// The reference pages of design-standard clauses and the balloon tooltip.
//
// CHtmlCtrl is the page view of a dialog: it holds the page loaded from the
// library's resources (HTML in the GBK code page) and follows links; an
// "app:" link is no page but a command of the program, handed to OnAppCmd,
// and the page stays. CMyHtmlCtrl answers "app:ok" with IDOK to its parent
// window; other commands do nothing. CHtmlViewDlg is the reference window.
//
// The balloon (CPPToolTip) shows an image, a title above a rule and a text at
// a screen point. DL::ShowToolTip shows the library's one balloon and hides it
// after the given time by one UI timer, restarted by each call (a second quick
// balloon stays its full time). Title and text are shown as written: their
// "<", ">" and "&" are escaped for the balloon's mark-up.
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"

class CHtmlCtrl : public CWnd {
    DECLARE_DYNCREATE(CHtmlCtrl)
public:
    CHtmlCtrl() = default;
    ~CHtmlCtrl() override;

    // Takes the place and the id of static `id` of the parent, destroying it.
    BOOL CreateFromStatic(UINT id, CWnd* parent);
    // Loads page `name` (an HTML resource of the current resource modules).
    BOOL LoadFromResource(const wchar_t* name);
    // Follows a link as a click on it does.
    void Navigate2(const wchar_t* url);
    virtual void OnBeforeNavigate2(const wchar_t* url, BOOL* cancel);
    virtual void OnAppCmd(const wchar_t* command) {}
    void Refresh() { ++m_refreshes; }

    // What the view shows: the address and the page's text (empty when none).
    const CString& GetLocationURL() const { return m_location; }
    const CString& GetPageText() const { return m_page; }
    int GetRefreshCount() const { return m_refreshes; }
    bool HasBrowser() const { return m_browser; }

    void PostNcDestroy() override {} // the holder owns the object
    void OnDestroy() override;

private:
    CString m_location;
    CString m_page;
    int m_refreshes = 0;
    bool m_browser = false;

    DECLARE_MESSAGE_MAP()
};

class CMyHtmlCtrl : public CHtmlCtrl {
public:
    void OnAppCmd(const wchar_t* command) override;
};

class CHtmlViewDlg : public CDialog {
public:
    explicit CHtmlViewDlg(CWnd* parent = nullptr);
    ~CHtmlViewDlg() override;

    // Shows the page in the modeless window, made on the first call, reused after.
    BOOL ShowDialog(CString page, CWnd* parent);
    CMyHtmlCtrl& View() { return m_html; }

    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;

private:
    friend void ShowReferenceModal(CHtmlViewDlg&, const CString&);
    CMyHtmlCtrl m_html;
    CString m_page;

    DECLARE_MESSAGE_MAP()
};

// The balloon tooltip: a model of what it shows.
class CPPToolTip : public CWnd {
public:
    CPPToolTip() = default;
    ~CPPToolTip() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, BOOL balloon = TRUE);
    // The images the mark-up's "<ilst index=N>" names: bitmap `bitmapId` of
    // the current resources, `count` images of `cx` × `cy`.
    BOOL SetImageList(UINT bitmapId, int cx, int cy, int count, COLORREF mask);
    void ShowHelpTooltip(CPoint point, const wchar_t* text, HICON icon = nullptr);
    void HideTooltip();

    bool IsShown() const { return m_shown; }
    const CString& ShownText() const { return m_text; }
    CPoint ShownPoint() const { return m_point; }
    // The image the shown mark-up names; -1 when none.
    int ShownImage() const;
    int ImageCount() const { return m_imageCount; }

    void OnTimer(UINT_PTR id) override;

private:
    bool m_shown = false;
    CString m_text;
    CPoint m_point;
    int m_imageCount = 0;

    DECLARE_MESSAGE_MAP()
};

namespace DL {

// The page window without a parent, modal.
void ShowHtmlViewDlg(CString page);
// Shows the balloon at a screen point (or at the middle of a window) with an
// image by `icon` (MB_ICONHAND: error, MB_ICONQUESTION: question, any other:
// information) and hides it after `milliseconds`.
void ShowToolTip(CPoint point, const wchar_t* title, const wchar_t* text, UINT icon, int milliseconds);
void ShowToolTip(CWnd* window, const wchar_t* title, const wchar_t* text, UINT icon, int milliseconds);
void HideToolTip();
// The library's balloon.
CPPToolTip& BalloonToolTip();

} // namespace DL

#pragma GCC visibility pop
