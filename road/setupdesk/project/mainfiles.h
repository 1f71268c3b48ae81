// The main data files of a project's roads and its stake codes in the pane.
//
// A project's roads are the rows of its stake-code database (stake code,
// road name), the first row the main road. The project index of the road
// library records which file holds each kind of a road's data;
// CMainFileSetDlg edits it for every road. In the pane, the group
// "桩号代号" (first child of the project, never written to the project
// file) lists the stake codes, and the main mark (the pane's current icon
// drawn beside the item) shows the main stake and, per group, the main
// road's data file.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/propgrid.h"

class CDockPane;
class CTreeCtrl;
class CAddedIconTreeCtrl;

// "设置当前数据文件": one road item per stake code with one file item per
// data kind (0 to 21), each with a browse button.
class CMainFileSetDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 332 };
    enum : int { IDC_GRID = 304 };
    // The identifier of the category and the road items; file items carry
    // their data kind.
    enum : UINT { kRoadItemId = 1000 };

    // `stakeCodes`: stake code, road name, … (copied).
    CMainFileSetDlg(const CStringArray& stakeCodes, CWnd* parent, HINSTANCE resources = nullptr);

    // The grid, or (fewer than one pair) "没有定义桩号, 不能设置当前数据文件"
    // and cancel.
    BOOL OnInitDialog() override;
    // Every path empty or existing ("%s文件不存在" and the item selected
    // otherwise); records the paths of every road in the project index and
    // adds the existing files to the project.
    void OnOK() override;

    CXTPPropertyGrid& Grid() { return m_grid; }
    // The item a refused OK selected.
    CXTPPropertyGridItem* m_selected = nullptr;

private:
    CStringArray m_stakeCodes;
    CXTPPropertyGrid m_grid;
};

namespace setupdesk {

// The browse filter of a data kind: "<name>(*.<ext>)|*.<ext>|" per
// extension, then "Excel文件(*.xls)|*.xls|" when a workbook may hold it;
// empty for a kind without extensions.
CString DataKindFilter(int kind);

// Gives the item the main mark, taking it from its siblings.
void MarkMainItem(CAddedIconTreeCtrl& tree, HTREEITEM item, int icon);
void UnmarkItem(CAddedIconTreeCtrl& tree, HTREEITEM item);
bool HasMainMark(const CAddedIconTreeCtrl& tree, HTREEITEM item, int icon);

// The pane's stake-code group, rebuilt from the database (codes sorted).
void RefreshStakeCodes(CDockPane& pane);
// The main marks: per group the file recorded for the main road (the last
// met in a depth-first walk keeps it), and the main stake code.
void RefreshMainFileMarks(CDockPane& pane);
// Moves the code's pair to the head of the stake-code list (code compared
// without case). Nothing is written when the code is first already or not
// listed; false (with a message) when the database cannot be written.
bool SetMainStake(CDockPane& pane, const wchar_t* code);
// The pane's double click on a stake code: asks "是否将“%s”定义为主桩号？"
// for another than the main one and makes it the main stake on "yes".
void OnStakeDoubleClick(CDockPane& pane, const wchar_t* code);
// "置为当前": the selected file of the current-project tree becomes the main
// road's file of its kind.
void SetSelectedAsMainFile(CDockPane& pane);

// The LISP functions: the main data files dialog (then the marks of the
// pane, when there is one) and the rebuild of the stake codes and marks.
// Both return RTNORM and leave no value.
int LispManageMainFile(CDockPane* pane);
int LispSetStakeCodes(CDockPane* pane);

} // namespace setupdesk

#pragma GCC visibility pop
