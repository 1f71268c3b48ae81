// The update wizard "Tarvel在线升级": welcome, the update list fetched and
// read, the updates chosen, downloaded (downloadpage.h) and started, and a
// closing page; an error page takes over when a transfer fails, the list is
// not authentic or a package does not match its digest. The wizard only
// moves forward: Back is hidden throughout.
#pragma once
#pragma GCC visibility push(default)

#include "patchkit/downloadpage.h"
#include "patchkit/updatelist.h"

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "ui/propsheet.h"

#include <memory>
#include <string>

class CPatchkitSheet;

// The wizard's resources: its caption, the application icon, the header
// picture of the interior pages, the picture of the exterior ones and the
// lists' icon.
enum : UINT {
    IDS_PATCHKIT_CAPTION = 1,
    IDR_PATCHKIT_ICON = 128,
    IDB_PATCHKIT_HEADER = 129,
    IDB_PATCHKIT_WATERMARK = 130,
    IDI_PATCHKIT_LIST = 134
};
// The size of the exterior pages' picture, drawn at their top left.
inline constexpr int kWatermarkWidth = 164;
inline constexpr int kWatermarkHeight = 314;

// A list whose header click sets the sort mark: ascending on a new column
// or after descending, descending on the column marked ascending. Rows are
// not reordered.
class CFlatListCtrl : public CListCtrl {
public:
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }
    void OnHeaderClick(int column);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_sortColumn = -1;
    bool m_ascending = true;
};

// The base of the exterior pages: no header, a bold title (control 1001), a
// white background with the picture at the top left, static texts drawn
// transparent.
class CPatchkitPage : public CPropertyPage {
public:
    explicit CPatchkitPage(UINT templateId);
    BOOL OnInitDialog() override;
    CPatchkitSheet* Wizard() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    DECLARE_MESSAGE_MAP()

    CFont m_titleFont;
    CBitmap m_picture;
    CBrush m_hollow;
};

class CPageWelcome : public CPatchkitPage {
public:
    enum { IDD = 114, IDC_TITLE = 1001, IDC_TEXT = 1002 };
    CPageWelcome() : CPatchkitPage(IDD) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
};

// Fetches the update list and its signature into private temporary files,
// reads the list when it is authentic and asks each package's size.
class CPageCheckUpdate : public CPatchkitPage {
public:
    enum { IDD = 107, IDC_TITLE = 1001, IDC_PROGRESS = 1000 };
    CPageCheckUpdate() : CPatchkitPage(IDD) {}
    ~CPageCheckUpdate() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    LRESULT OnCheck(WPARAM, LPARAM);
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void RemoveTemporaryFiles();

    std::unique_ptr<CHttpFileObject> m_worker;
    CString m_listFile;
    CString m_signatureFile;
};

class CPageSelectUpdate : public CPropertyPage {
public:
    enum { IDD = 157, IDC_LIST = 1006, IDC_VIEW = 1012 };
    CPageSelectUpdate();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    CFlatListCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnView();
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons();

    CFlatListCtrl m_list;
    CImageList m_images;
};

class CPageInstall : public CPropertyPage {
public:
    enum { IDD = 158, IDC_LIST = 1006, IDC_INSTALL = 1007 };
    CPageInstall();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    CFlatListCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnInstall();
    DECLARE_MESSAGE_MAP()

private:
    CFlatListCtrl m_list;
    CImageList m_images;
};

class CPageFinished : public CPatchkitPage {
public:
    enum { IDD = 108, IDC_TITLE = 1001, IDC_TEXT = 1017 };
    CPageFinished() : CPatchkitPage(IDD) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
};

class CPageError : public CPatchkitPage {
public:
    enum { IDD = 132, IDC_TITLE = 1001, IDC_TEXT = 1016 };
    CPageError() : CPatchkitPage(IDD) {}
    void SetErrorText(const CString& text);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

private:
    CString m_text;
};

class CDlgTextViewer : public CDialog {
public:
    enum { IDD = 133, IDC_TEXT = 1015 };
    explicit CDlgTextViewer(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    void SetTitle(const CString& title) { m_title = title; }
    void SetText(const CString& text) { m_text = text; }
    BOOL OnInitDialog() override;

protected:
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    CString m_title;
    CString m_text;
};

class CPatchkitSheet : public CPropertySheet {
public:
    explicit CPatchkitSheet(const UpdateListTrust& trust);
    ~CPatchkitSheet() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The wizard's buttons: PSWIZB_NEXT and PSWIZB_FINISH shown (Back never).
    void SetButtons(DWORD flags);
    void EnableCancel(bool on);
    bool IsUpToDate() const { return m_upToDate; }
    void SetUpToDate(bool on) { m_upToDate = on; }
    const UpdateListTrust& Trust() const { return m_trust; }
    // The error page with this text, added and made active.
    void ShowErrorText(const CString& text);
    // True while a page with a header shows.
    bool IsInteriorShown() const;
    // The header area of the client area: from its top to just above the
    // line under the header.
    CRect HeaderArea() const;

    CPageWelcome m_welcome;
    CPageCheckUpdate m_check;
    CPageSelectUpdate m_select;
    CPageDownload m_download;
    CPageInstall m_install;
    CPageFinished m_finished;
    CPageError m_error;

protected:
    LRESULT OnShowError(WPARAM code, LPARAM);
    LRESULT OnPackageRefused(WPARAM info, LPARAM);
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    DECLARE_MESSAGE_MAP()

private:
    UpdateListTrust m_trust;
    CBitmap m_header;
    CBrush m_hollow;
    bool m_upToDate = false;
};

// The error page's text for a package that is not started.
CString PackageRefusedText(const CUpdateInfo& info);

#pragma GCC visibility pop
