// What the structure dialogs share: the user's structure library, the name
// rule of their name lists, new names, and their two lists' set-up, current
// row mark and selection notices.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"

#include "mfc/cstring.h"
#include "ui/controls.h"

class CHdmStructFile;

namespace structdlg {

// The user's structure library "hdmDraw.xml" in the user settings folder,
// copied there from the installation's "Sys" folder when missing (never over
// an existing file). False when neither copy is there; `systemPath` is the
// installation's copy either way.
bool PrepareLibrary(CString& userPath, CString& systemPath);

// The initial name of the save dialogs: the main stake code, "Temp" when
// the project has none.
CString SaveFileTitle();
// Reads the current project folder's "<main stake code>.xml" into the file
// when there is one.
void ReadProjectFile(CHdmStructFile& file);
// The file's folder without its trailing separator.
CString FileFolder(const CString& path);

// The name rule of the name lists: the fault's message, empty when `name`
// may be given to row `row` of the list's column 1.
CString NameFault(const CListCtrl& list, int row, const CString& name);
// "新建%d" with the smallest number from 1 that no row of column 1 holds
// (case ignored).
CString NewName(const CListCtrl& list);

// A number of a list cell: two decimals, more up to the file's four when
// the value has them (0.075 stays 0.075, so storing the rows loses nothing).
CString CellNumber(double value);
// A number of a list cell as the list holds it (written by CellNumber, a
// typed edit only once it reads); 0 for an empty cell.
double ShownNumber(const CString& text);

// Editing style 5, full-row selection and grid lines, no sorting.
void SetUpList(CKVListCtrl& list);
// "*" in column 0 of the row, nothing in the others.
void MarkRow(CKVListCtrl& list, int row);
// The row marked, selected, focused and given the selection mark.
void SelectRow(CKVListCtrl& list, int row);
// The row's state went from not selected to selected and focused.
bool NewlySelected(const NMLISTVIEW& change);
// The row's state went from selected to not selected.
bool Deselected(const NMLISTVIEW& change);

// The in-place editor over a name cell (column 1 only).
void BeginNameEdit(CKVListCtrl& names, const NMLVDISPINFO& info);
// The end of a name edit: true with the new name and the old one when the
// name may replace the old one; false when nothing changes (after the
// rule's message when it refused the name).
bool EndNameEdit(const CKVListCtrl& names, const NMLVDISPINFO& info, CString& name, CString& old);
// The rows list's context menu, "添加" and "删除" (greyed without a
// selected row), shown when `wnd` is the list; false otherwise.
bool ShowRowsMenu(CWnd& owner, const CKVListCtrl& rows, const CWnd* wnd, CPoint point, UINT addId,
                  UINT deleteId);
// The data file to save in the folder, the project's name first; an
// existing one only when the user agrees to replace it. False: none.
bool ChooseSaveFile(CWnd& owner, const CString& folder, CString& path);
// The data file to open from the folder; false: none.
bool ChooseOpenFile(CWnd& owner, const CString& folder, CString& path);
// The data folder kept as the dialog's "FilePath", the current project
// folder when none is kept.
CString StoredDataFolder(const CAcUiDialog& dialog);
// The file's folder becomes the data folder, kept as the dialog's "FilePath".
void KeepDataFolder(CAcUiDialog& dialog, const CString& path, CString& folder);
// Saves the file and keeps its folder; a failed write is told and keeps
// the folder as it was.
bool SaveDataFile(CAcUiDialog& dialog, const CHdmStructFile& file, const CString& path, CString& folder);

// The save and open flags of the data file dialogs (a new file may be
// saved) and their filter.
extern const DWORD kSaveFlags;
extern const DWORD kOpenFlags;
extern const wchar_t kFileFilter[];

} // namespace structdlg

#pragma GCC visibility pop
