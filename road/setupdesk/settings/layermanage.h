// The suite's layer standard: the table "KvVrTcGl" of setupdesk.mdb in the
// user settings folder (copied from the installation's Sys folder when
// missing), one row per layer: name, meaning, colour, line type, line weight
// in millimetres (-3 the host's default) and the group (0 plan, 1 profile,
// 2 cross-section, -1 other). roadcore's DL::FindLayer reads the same table.
//
// "图层管理" shows the four groups on four pages, moves rows between them,
// edits colour, line type and weight, resets to the installed standard and,
// confirmed, saves the table in one transaction and applies the standard to
// the layers the drawing has (through the database; no layer is created).
// "选择线型" lists the line types of the installation's acadiso.lin.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "roadstore/kvlistctrl.h"
#include "ui/propsheet.h"

#include <vector>

class CAdoForDL;

namespace setupdesk {

// One layer of the standard as the pages show it: colour a decimal text,
// the weight "默认" or millimetres.
struct LayerStandardRow {
    CString name, meaning, colour, linetype, weight;
};
using LayerGroupRows = std::vector<LayerStandardRow>;

// The groups in page order.
inline constexpr int kLayerGroups[4] = {0, 1, 2, -1};

// Millimetres to the host's line weight (hundredths, one of the standard
// weights); a negative weight is the default, -3.
int LineWeightValue(double millimetres);
// "默认" for a negative value, else millimetres with the drawing's dimension
// decimals and no trailing zeros.
CString LineWeightText(int value);
// The text stored for a shown weight: "-3" for "默认", else the number
// formatted as shown.
CString StoredLineWeight(const CString& shown);

// Paths of the working and installed copies; empty without the folders.
CString LayerDatabasePath();
CString InstalledLayerDatabasePath();

// Gives an old five-column table the group column, every layer in the other
// group. False when the AXIS row cannot be read; a table without an AXIS row
// is left as it is.
bool UpgradeLayerTable(CAdoForDL& db);
// The rows of a group, weights as shown; false (rows untouched) when the
// query fails.
bool LoadLayerGroup(CAdoForDL& db, int group, LayerGroupRows& rows);
// Replaces the table's rows by the four groups' rows in one transaction;
// false with the old rows kept when any row cannot be stored.
bool SaveLayerStandard(CAdoForDL& db, const LayerGroupRows (&groups)[4]);
// Thaws, unlocks and turns on every layer of the rows the drawing has and
// gives it the row's colour, line type (loaded from `linetypeFile` when the
// drawing lacks it) and weight; the last such layer becomes current. The
// number of layers changed.
int ApplyLayerStandard(const LayerGroupRows (&groups)[4], const wchar_t* linetypeFile);

// One definition of a line type file: name, description and the simple
// dashes of its pattern line (none for a complex pattern).
struct LinetypeDefinition {
    CString name, description;
    std::vector<double> dashes;
};
// The definitions of a line type file's text in file order: a line starting
// with "*" (after blanks) gives the name up to the first comma and the
// description after it, both trimmed; an "A," line after it the dashes.
std::vector<LinetypeDefinition> ParseLinetypeText(const CString& text);
// Reads a line type file (ANSI text); false when it cannot be opened.
bool ReadLinetypeFile(const wchar_t* path, std::vector<LinetypeDefinition>& definitions);
// The installation's acadiso.lin; empty without the installation folder.
CString LinetypeFilePath();

} // namespace setupdesk

// A page of one layer group.
class CLayerManagePage : public CPropertyPage {
public:
    enum : UINT { IDD = 232 };
    enum : int { IDC_LIST = 242 };
    enum : UINT { IDR_MENU = 233 };
    enum : UINT {
        ID_MOVE_PLAN = 32783,
        ID_MOVE_PROFILE = 32784,
        ID_MOVE_SECTION = 32785,
        ID_MOVE_OTHER = 32786
    };

    CLayerManagePage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Menu 233 at the mouse, without the page's own group.
    void OnContextMenu(CWnd* wnd, CPoint point) override;

    // Fills the list from the connection; false when the query fails.
    bool Load(CAdoForDL& db);
    void SetRows(const setupdesk::LayerGroupRows& rows);
    setupdesk::LayerGroupRows Rows() const;
    // Edits a cell as the list's begin-edit asks (colour, line type, weight).
    void EditCell(int row, int column);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    // Moves the selected rows to `target` (appended in reverse order).
    void MoveSelectedTo(CLayerManagePage& target);
    // The context menu's commands (the page's own group left out).
    std::vector<UINT> MenuCommands() const;

    int m_group = -1;
    CAdoForDL* m_db = nullptr;
    bool m_loaded = false; // the list holds the group as read
    CKVListCtrl m_list;
    // Where a moved row goes: the dialog's pages by group.
    CLayerManagePage* (*m_pageOfCommand)(void* owner, UINT command) = nullptr;
    void* m_owner = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The line type chooser "选择线型".
class CLinetypeDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 3001 };
    enum : int { IDC_LIST = 3003 };

    CLinetypeDlg(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    // In: the current line type; after IDOK the chosen one in lower case.
    CString m_linetype;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};

// The layer standard dialog "图层管理".
class CLayerManageDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 231 };
    enum : int { IDC_SHEET_FRAME = 241, IDC_CONFIRM = 21018, IDC_DEFAULTS = 3001 };

    explicit CLayerManageDlg(CWnd* parent, HINSTANCE resources = nullptr);
    ~CLayerManageDlg() override;

    BOOL OnInitDialog() override;
    // Only "确定" (21018) confirms.
    void OnOK() override;
    void OnConfirm();
    void OnDefaults();

    CLayerManagePage m_pages[4];
    CPropertySheet m_sheet;
    CAdoForDL* m_db = nullptr;
    bool m_ready = false; // the pages were set up

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
