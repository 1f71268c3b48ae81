// The table style dialog behind "表格样式" of the quantity dialogs: the
// title, row height, the split, the columns (caption, width, shown, order)
// and the text styles, heights and alignments of a table. Each module that
// shows it numbers its template and controls its own way and says how it
// reaches the drawing's text styles: it hands a description to the dialog
// and the dialog's template to its resources.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"

#include "roadstore/kvlistctrl.h"

#include "base/resources.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CComboBox;

namespace quantitytables {

// The numbers of the dialog's template and of its controls.
struct TableStyleControls {
    UINT dialog = 0;
    UINT title = 0, rowHeight = 0;
    UINT noSplit = 0, split = 0, rowsPerBlock = 0;
    UINT columns = 0, all = 0, up = 0, down = 0;
    UINT titleStyle = 0, titleHeight = 0;
    UINT headStyle = 0, headHeight = 0, headAlign = 0;
    UINT dataStyle = 0, dataHeight = 0, dataAlign = 0;
};

// What a module's style dialog is made of.
struct TableStyleDialogKind {
    TableStyleControls controls;
    // The module whose resources hold the template (when the caller names
    // none).
    HINSTANCE (*resources)() = nullptr;
    // The current text style and the names of the drawing's text styles.
    CString (*currentTextStyle)() = nullptr;
    void (*textStyles)(CStringArray& names) = nullptr;
    // The move buttons follow the column list's selection on a click in the
    // list and after a move (enabled only while one column is selected that
    // can move that way); with this also at opening, so that they start
    // disabled (else they start enabled).
    bool movesUpToDateAtOpening = false;
    // The messages are owned by the host's main window (else by none).
    bool messagesOnMainWindow = false;
};

// The caption of the dialogs' messages.
inline constexpr const wchar_t* kMessageCaption = L"Tarvel提示";

// The dialog's template ("工程量统计表样式", 360 × 231 dialog units) with
// the module's numbers, for the module's resources.
platform::DialogTemplate TableStyleTemplate(const TableStyleControls& controls);

// Fills the box with the names, the chosen one selected (case ignored),
// else the current one.
void FillTextStyleCombo(CComboBox* box, const CStringArray& names, const CString& current,
                        const CString& chosen);
// Fills the box with the nine alignment names, the code's one chosen; the
// code of the chosen item, or `fallback` when none is.
void FillAlignmentCombo(CComboBox* box, int code);
int ChosenAlignment(CComboBox* box, int fallback);
// The selected row of a list, -1 unless exactly one is selected.
int SingleSelection(const CListCtrl& list);

} // namespace quantitytables

// The dialog, shown modally on a copy of a table's style: OK puts the
// edited style in `m_style`, cancel leaves it as it was. It remembers
// nothing itself.
class CRRCreateProjectTableStyleDlg : public CAcUiDialog {
public:
    explicit CRRCreateProjectTableStyleDlg(const quantitytables::TableStyleDialogKind& kind,
                                           CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    RRTableStyle m_style; // the caller's copy; replaced on OK
    CKVListCtrl m_columns;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnSplit();
    void OnAll();
    void OnUp();
    void OnDown();
    void OnBeginEdit(const NMLVDISPINFO& info);
    void OnEndEdit(const NMLVDISPINFO& info);
    void UpdateMoveButtons();
    void SwapChecks(int row, int other);
    void Message(const wchar_t* text) const;

    quantitytables::TableStyleDialogKind m_kind;
};

#pragma GCC visibility pop
