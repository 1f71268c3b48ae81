// The mark library dialogs: marks imported from another drawing, and a mark
// chosen from a mark library (a drawing whose blocks are the marks) with a
// preview, import and the making of new marks. Each dialog reads its drawing
// into a side database of its own and writes a library back whole.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/preview.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

class AcDbDatabase;
namespace acgs {
class BlockDrawable;
}

// Lists the blocks of a drawing file with check boxes; OK gives the
// checked names. The file and the window's place are remembered under
// "BlockPub:CImportMarkDlg", or the dialog name a caller gives (a
// remembered file that is gone is dropped).
class CImportMarkDlg : public CAcUiDialog {
public:
    enum { IDD = 222, IDC_BROWSE = 258, IDC_FILE = 259, IDC_PREVIEW = 261, IDC_LIST = 262 };

    explicit CImportMarkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr,
                            const wchar_t* dialogName = nullptr);
    ~CImportMarkDlg() override;

    CStringArray m_arrNames; // the checked names after OK
    CCheckListBox m_list;
    CString m_strFileName;
    CGsPreviewCtrl m_preview;
    AcDbDatabase* m_pDb = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnBrowse();
    void OnSelchangeList();

private:
    void LoadFile();

    std::unique_ptr<acgs::BlockDrawable> m_shown;
    const wchar_t* m_dialogName;

    DECLARE_MESSAGE_MAP()
};

// Lists the marks of a library drawing and previews the selected one; OK
// or a double click chooses it. "导入标记" copies marks of another drawing
// into the library, "添加标记" makes a new mark from picked entities; both
// save the library.
class CSelectUnitMarkDlg : public CAcUiDialog {
public:
    enum { IDD = 223, IDC_IMPORT = 263, IDC_ADD = 264, IDC_LIST = 265, IDC_PREVIEW = 266 };

    explicit CSelectUnitMarkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CSelectUnitMarkDlg() override;

    CListBox m_list;
    CGsPreviewCtrl m_preview;
    CString m_strLibPath; // the library file
    CString m_strCurName; // the mark selected at opening
    CString m_strSelName; // the chosen mark after OK
    AcDbDatabase* m_pDb = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnSelchangeList();
    void OnDblclkList() { OnOK(); }
    void OnImport();
    void OnAdd();

    // The name the import dialog keeps its file and place under (its own
    // when null), for a module's dialog of its own name.
    const wchar_t* m_importDialogName = nullptr;

private:
    void Preview(int index);
    // Writes the side database to the library file; a failure is shown
    // (path and host status) and gives false.
    bool SaveLibrary();

    std::unique_ptr<acgs::BlockDrawable> m_shown;

    DECLARE_MESSAGE_MAP()
};

namespace BlockPub {
// Shows CSelectUnitMarkDlg on the library with the mark as current; on OK
// the library path and the chosen mark come back and the result is true.
bool ShowSelectBlockDlg(CString& libraryPath, CString& blockName);
} // namespace BlockPub

#pragma GCC visibility pop
