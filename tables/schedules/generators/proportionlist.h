// The soil and rock proportion list of the subgrade earthwork dialogs (the
// table commands' and the report tables'): its fourteen columns (the start
// and end stake, the six class shares 土Ⅰ to 石Ⅵ and their six
// utilisation rates), its rows, the in-place edits of its cells, its
// proportion files (".ljtsf"), the library of sets ("ljtsfjsb.dat" in the
// user settings folder: the menu of its sets, adding the selected rows,
// writing it when the dialog goes) and the conversion factors
// (CSoilFactorDlg). The dialog owns the list control and the broken chain
// the stakes are written in; this works on them.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/proportions.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "ui/commctrl.h"

#include <vector>

class CBrokenChain;
class CKVListCtrl;
class CMenu;
class CWnd;

namespace schedules {

class CProportionList {
public:
    // The menu commands: a library set (the first to the last), adding the
    // selected rows to the library, and the context menu's two rows.
    static constexpr unsigned kFirstSetCommand = 241;
    static constexpr unsigned kLastSetCommand = 250;
    static constexpr unsigned kAddToLibraryCommand = 260;
    static constexpr unsigned kAddRowCommand = 32772;
    static constexpr unsigned kDeleteRowCommand = 32773;

    CProportionList(CWnd& dialog, CKVListCtrl& list, const CBrokenChain& chain);

    // The library's file: "ljtsfjsb.dat" in the user settings folder ("" when
    // that is unknown).
    static CString LibraryPath();

    // The list's style and columns; the library read.
    void SetUp();
    std::vector<ProportionRow> Rows() const;
    void Show(const std::vector<ProportionRow>& rows);
    // The rows of a proportion file; the rows shown stay, after a message,
    // when it does not read.
    void LoadFile(const CString& path);
    // A row at the end from the last row's end (else `first`) to `last`,
    // its utilisation rates 100.
    void AddRow(double first, double last);
    // The selected rows removed; with `tell` and none selected a message.
    void DeleteSelected(bool tell);
    // The in-place edits: stake texts in columns 0 and 1 (a stake of the
    // road, kept within `first` and `last`), shares and rates 0 to 100 in the
    // others.
    void BeginEdit(NMHDR* header, LRESULT* result);
    void EndEdit(NMHDR* header, LRESULT* result, double first, double last);
    // The context menu's popup extended by the library's sets and "添加到配比",
    // "删除一项" greyed without a selected row.
    void ExtendContextMenu(CMenu& popup) const;
    // The set of the command written into the selected rows.
    void ApplySet(unsigned command);
    // The selected rows' shares added to the library.
    void AddSelectedToLibrary();
    // "选择配比": the library's sets at the cursor, or the tip that there is none.
    void ShowSetsAtCursor();
    // "打开文件" and "保存文件" in the project folder (the stake code proposed).
    void OpenFile(const CString& folder);
    void SaveFile(const CString& folder, const CString& stakeCode);
    // "土石换算系数录入": the factors edited and, on OK, stored.
    void EditFactors(SoilFactor& factors);
    // The library written when the dialog goes (unless it could not be
    // read), Retry in the failure box trying again.
    void WriteLibrary() const;

    // The stake text of a continuous stake at the drawing's precision.
    CString StakeText(double stake) const;

    CProportionLibrary m_library;

private:
    bool SetsMenu(CMenu& menu) const;

    CWnd& m_dialog;
    CKVListCtrl& m_list;
    const CBrokenChain& m_chain;
};

} // namespace schedules

#pragma GCC visibility pop
