// The gallery browser CShowGalleryDlg: the blocks of one library as twelve
// slide thumbnails a page; the chosen block's drawing, adding and deleting
// user blocks, and for the north-arrow library the default north arrow.
// CListBoxEx is the owner-drawn list of the gallery dialogs.
#pragma once
#pragma GCC visibility push(default)

#include "symbolshelf/gallery/galleryshow.h"

#include "roadcore/frame/slide.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include "mfc/cstring.h"

#include <memory>

class CListBoxEx : public CListBox {
public:
    int AddString(LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

private:
    int TextWidth(const CString& text);
    int m_nMaxWidth = 0;
};

class CShowGalleryDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1004,
        IDC_BLOCKS = 1008,
        IDC_SLOT_FIRST = 1009,
        IDC_SLOT_LAST = 1020,
        IDC_PREVIEW = 1021,
        IDC_PREVIOUS = 1022,
        IDC_NEXT = 1023,
        IDC_DEFAULT = 200,
        IDC_ADD = 201,
        IDC_DELETE = 202,
        kSlots = 12,
        kTimer = 1,
        kTimerElapse = 100,
        kSystemKind = 1,
        kUserKind = 2,
    };
    // The highlighted thumbnail's background.
    static constexpr COLORREF kHighlight = 8421440;

    CShowGalleryDlg(CWnd* owner, HINSTANCE resources);

    CString m_strPath;
    CString m_strLibrary;
    CString m_strUserDir;
    CString m_strSysDir;
    CListBoxEx m_listBlocks;
    CSlide m_slides[kSlots + 1]; // the preview, then the twelve thumbnails
    int m_nSlot = -1;
    int m_nPage = -1;
    int m_nAdded = 0;
    bool m_bEdit = false;

    // The thumbnail of slot 1 to 12.
    CSlide& Slot(int slot) { return m_slides[slot]; }
    CSlide& Preview() { return m_slides[0]; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id) override;
    void OnPreviousPage();
    void OnNextPage();
    void OnBlockChanged();
    void OnSetDefault();
    void OnAdd();
    void OnDelete();
    void OnSlot(UINT id);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void ListFolder(const CString& folder, bool user);
    CString SlidePath(int line) const;
    CString DrawingPath(int line) const;
    void ShowPage();
    void HighlightSlot(int slot);
    void ClearSlots();
    void UpdateButtons();
    void SimulateChange();
    void FocusSlot();
    bool Choose(const CString& drawing);
    int PageCount() const;
};

namespace symbolshelf {

// The browser builder of GalleryDialogs: CShowGalleryDlg on the request.
std::unique_ptr<GalleryBrowser> MakeGalleryBrowser(const BrowserRequest& request);

} // namespace symbolshelf

#pragma GCC visibility pop
