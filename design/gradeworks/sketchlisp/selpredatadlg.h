// "纵断设计前提数据文件": the data files a vertical section design rests
// on, chosen in a property grid: the ground elevation file (required), one
// or more design elevation files, the reference point file and the IP file,
// each with a browse button. The caller sets the four paths and the list,
// runs the dialog and on IDOK reads them back; the dialog stores nothing
// itself. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

class CSelPreDataDlg : public CAcUiDialog {
public:
    enum {
        IDD = 207,
        IDC_GRID = 391,
        IDC_NOTE = 392,
        IDR_DESIGN_MENU = 235,
        ID_ADD_FILE = 32783,
        ID_DELETE_FILE = 32784,
        ID_MOVE_UP = 32798,
        ID_MOVE_DOWN = 32799,
        ID_MOVE_TOP = 32800,
    };
    // The grid's notifications this dialog hears besides a changed value:
    // an item's browse button pressed, an item right-clicked.
    static constexpr WPARAM kNotifyButtonDown = 7;
    static constexpr WPARAM kNotifyRightClick = 9;

    explicit CSelPreDataDlg(CWnd* parent = nullptr);

    CString m_strZrgPath;
    // The first of the design files.
    CString m_strSjgPath;
    CString m_strRfdPath;
    CString m_strJdPath;
    // The design files in the user's order (empty paths kept).
    CStringArray m_arrSjgPath;
    // -1: the focus on "应用"; 0, 1, 2: the caption asks for the ground,
    // design or reference point file.
    int m_nMode = -1;

    CXTPPropertyGrid& Grid() { return m_grid; }
    // The design file category and its items in order.
    CXTPPropertyGridItem* DesignCategory() const;
    // The browse dialog of the item (by its category and caption).
    void Browse(CXTPPropertyGridItem* item);

protected:
    BOOL OnInitDialog() override;
    // "应用": the choice checked and taken; the dialog stays open on a
    // missing or wrong ground file and on a wrong optional file.
    void OnOK() override;
    void OnPaint() override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    void OnAddFile();
    void OnDeleteFile();
    void OnMoveUp();
    void OnMoveDown();
    void OnMoveTop();
    DECLARE_MESSAGE_MAP()

private:
    // The design file items made anew from the values, numbered "文件1",
    // "文件2", … in order, the one at `selected` selected (none for -1);
    // the design file path becomes the first value.
    void RebuildDesignItems(const CStringArray& values, int selected);
    void DesignValues(CStringArray& values) const;
    // The selected item's place among the design files, -1 when the
    // selection is no design file item.
    int SelectedDesignIndex() const;
    void MoveSelected(int to);
    CXTPPropertyGridItem* AddFileItem(CXTPPropertyGridItem* category, const CString& caption, const CString& value);
    // A message box over the host's main window with the information icon.
    void Tell(const CString& text) const;

    CXTPPropertyGrid m_grid;
    CString m_strProjectFolder;
    bool m_bBrowseCancelled = false;
};

#pragma GCC visibility pop
