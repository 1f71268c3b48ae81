// Property sheets and pages. A sheet shows one page at a time; pages are made
// from their dialog templates when first shown. Leaving a page runs its
// OnKillActive (its data exchange: a refused value keeps the page), showing
// one runs OnSetActive. OK applies every page that was shown (OnApply, which
// calls the page's OnOK) and ends the sheet with IDOK; Cancel runs OnReset
// (OnCancel) on them and ends with IDCANCEL; Apply (ID_APPLY_NOW, enabled by
// SetModified) applies without closing.
//
// A Wizard97 sheet with a header (PSH_WIZARD | PSH_WIZARD97 | PSH_HEADER)
// shows, over each page without PSP_HIDEHEADER, its header title and subtitle
// (m_psp.pszHeaderTitle and pszHeaderSubTitle, taken with PSP_USEHEADERTITLE
// and PSP_USEHEADERSUBTITLE) in two static texts of the sheet, above an etched
// line; they are hidden while an exterior page shows. PSH_USEHICON gives the
// sheet m_psh.hIcon as its icon.
//
// The UI driver sees the controls of the shown page first, then the sheet's
// own buttons; its "page N" step (or choosing a tab of the sheet's tab
// control, id 0x3020) changes the page.
//
// A sheet can also live as a child window of a dialog (Create): then it has
// its tab control but no buttons of its own; the pages' own buttons act, and
// the dialog's modal run finds the shown page's controls before those of a
// hidden page (ui::FindControl).
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"

#include <vector>

class CPropertySheet;
class CTabCtrl;

// Wizard97 sheets: a picture on the exterior pages, a header over the interior ones.
inline constexpr DWORD PSH_USEHICON = 0x00000010;
inline constexpr DWORD PSH_HASHELP = 0x00000200;
inline constexpr DWORD PSH_WATERMARK = 0x00008000;
inline constexpr DWORD PSH_HEADER = 0x00080000;
inline constexpr DWORD PSH_WIZARD97 = 0x01000000;
inline constexpr DWORD PSP_HASHELP = 0x00000020;
inline constexpr DWORD PSP_HIDEHEADER = 0x00000800;
inline constexpr DWORD PSP_USEHEADERTITLE = 0x00001000;
inline constexpr DWORD PSP_USEHEADERSUBTITLE = 0x00002000;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCTSTR templateName, UINT captionId = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    virtual BOOL OnWizardFinish();
    // Pages have no OK and Cancel of their own: the sheet's buttons call these.
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified; }
    CPropertySheet* GetSheet() const { return m_sheet; }
    CString GetCaption() const { return m_caption; }

    struct {
        DWORD dwFlags;
        LPCTSTR pszTitle;
        LPCTSTR pszHeaderTitle;
        LPCTSTR pszHeaderSubTitle;
    } m_psp{};

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    CString m_caption;
    bool m_modified = false;
    bool m_firstSetActive = true;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(LPCTSTR text, UINT style = 0);
    CTabCtrl* GetTabControl() const;
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetWizardButtons(DWORD flags) { m_wizardButtons = flags; }
    DWORD GetWizardButtons() const { return m_wizardButtons; }
    BOOL PressButton(int button);
    void EndDialog(int result);

    virtual INT_PTR DoModal();
    // The sheet as a child window of `parent` (WS_CHILD is added to
    // `style`): the tab control and the start page; false when the sheet
    // already has a window, has no pages or `parent` none.
    using CWnd::Create;
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
    virtual BOOL OnInitDialog() { return TRUE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    struct {
        DWORD dwFlags;
        UINT nStartPage;
        HICON hIcon;
        LPCTSTR pszbmWatermark;
        LPCTSTR pszbmHeader;
    } m_psh{};
    // The controls of a Wizard97 header: its title, subtitle and the line under it.
    enum { IDC_HEADER_TITLE = 0x3030, IDC_HEADER_SUBTITLE = 0x3031, IDC_HEADER_LINE = 0x3032 };
    CWnd* m_pParentWnd = nullptr;

private:
    friend class CPropertyPage;
    void PageModified();
    bool Apply();
    void ShowHeader(const CPropertyPage* page);
    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    int m_active = -1;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = -1;
    DWORD m_wizardButtons = PSWIZB_NEXT;
};

#pragma GCC visibility pop
