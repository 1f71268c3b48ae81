// The gallery management dialog CSymbolshelfDlg in its four modes: the
// libraries and their blocks, twelve thumbnails a page, new and deleted
// user libraries, added and deleted user blocks, and the insert loop.
#pragma once
#pragma GCC visibility push(default)

#include "symbolshelf/dialogs/gallerybrowser.h"

class CSymbolshelfDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1000,
        IDC_INSERT = 1001,
        IDC_ADD_BLOCK = 1002,
        IDC_DELETE_LIBRARY = 1003,
        IDC_NEW_LIBRARY = 1004,
        IDC_DELETE_BLOCK = 1005,
        IDC_LIBRARIES = 1007,
        IDC_BLOCKS = 1008,
        IDC_SLOT_FIRST = 1009,
        IDC_SLOT_LAST = 1020,
        IDC_PREVIEW = 1021,
        IDC_PREVIOUS = 1022,
        IDC_NEXT = 1023,
        kSlots = 12,
        kSystemKind = 1,
        kUserKind = 2,
    };
    static constexpr COLORREF kHighlight = 8421440;

    CSymbolshelfDlg(CWnd* owner, HINSTANCE resources);

    CString m_strUserDir;
    CString m_strSysDir;
    CListBoxEx m_listLibraries;
    CListBoxEx m_listBlocks;
    CSlide m_slides[kSlots + 1]; // the preview, then the twelve thumbnails
    int m_nMode = 0;
    int m_nSlot = 0;
    int m_nPage = 0;
    int m_nLibrary = 0;

    CSlide& Slot(int slot) { return m_slides[slot]; }
    CSlide& Preview() { return m_slides[0]; }
    // The library folder of a library line, relative to a root.
    CString LibraryFolder(int line) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPreviousPage();
    void OnNextPage();
    void OnLibraryChanged();
    void OnBlockChanged();
    void OnInsert();
    void OnDeleteBlock();
    void OnAddBlock();
    void OnDeleteLibrary();
    void OnNewLibrary();
    void OnSlot(UINT id);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillLibraries();
    void ListBlocks();
    void ListFolder(const CString& folder, bool user);
    CString SlidePath(int line) const;
    CString DrawingPath(int line) const;
    void ShowPage();
    void HighlightSlot(int slot);
    void ClearSlots();
    void UpdateButtons();
    void SimulateLibraryChange();
    void SimulateBlockChange();
    void FocusSlot();
    int PageCount() const;
    bool DeleteBlockFiles(int line);

    int m_nShownLibrary = -1;
};

namespace symbolshelf {

// A new library or block name that may become a folder or file base name:
// a plain library name that is not made of dots only.
bool IsPlainItemName(const CString& name);

// The manager builder of GalleryDialogs: one CSymbolshelfDlg kept by the
// returned object, so that showing it again reopens the same place.
std::unique_ptr<GalleryManager> MakeGalleryManager(const ManagerRequest& request);

} // namespace symbolshelf

#pragma GCC visibility pop
