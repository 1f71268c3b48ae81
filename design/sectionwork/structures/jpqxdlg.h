// The grading curve dialog "级配曲线绘制" (resource 459): the project's
// grading curves by name, the sieve rows of the current one, the standard
// curves of the user's structure library to take rows from, opening and
// saving a structure drawing data file, and drawing the current curve as a
// grading chart at a picked base point with the grid cell's width and
// height (kept for the next drawing).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/structures/structfile.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CJPQXDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CJPQXDlg)
public:
    enum {
        IDD = 459,
        IDC_JP_SAVE = 475,
        IDC_JP_NEW = 395,
        IDC_JP_ROWS = 512,
        IDC_JP_DELETE = 513,
        IDC_JP_DRAW = 514,
        IDC_JP_EXIT = 515,
        IDC_JP_STANDARD = 524,
        IDC_JP_NAMES = 536,
        IDC_JP_OPEN = 538,
        IDC_JP_GRIDWIDTH = 1000,
        IDC_JP_GRIDHEIGHT = 1010,
        ID_JP_ADD_ROW = 437,
        ID_JP_DELETE_ROW = 438,
    };
    // What the grid edits show without stored values or for input out of range.
    static constexpr double kDefaultGridWidth = 15;
    static constexpr double kDefaultGridHeight = 10;

    // Without a resource instance the module's own template is used.
    explicit CJPQXDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CJPQXDlg() override;
    CJPQXDlg(const CJPQXDlg&) = delete;
    CJPQXDlg& operator=(const CJPQXDlg&) = delete;

    double m_dGridWidth = kDefaultGridWidth;
    double m_dGridHeight = kDefaultGridHeight;
    CHdmStructFile m_drawFile;
    CHdmStructFile m_library;
    CString m_strDataPath;
    CJPQXView m_curCurve;

    CSuperEdit m_editGridWidth;
    CSuperEdit m_editGridHeight;
    CKVListCtrl m_listName;
    CKVListCtrl m_listParam;
    CComboBox m_cbStandard;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNew();
    void OnDelete();
    void OnSave();
    void OnOpenFile();
    void OnDraw();
    void OnStandardChosen();
    void OnAddRow();
    void OnDeleteRow();
    void OnNameBeginEdit(NMHDR* header, LRESULT* result);
    void OnNameEndEdit(NMHDR* header, LRESULT* result);
    void OnNameChanged(NMHDR* header, LRESULT* result);
    void OnRowBeginEdit(NMHDR* header, LRESULT* result);
    void OnRowEndEdit(NMHDR* header, LRESULT* result);
    void OnRowChanged(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    // The rows into the current curve and its project copy.
    void UpdateValue();

    DECLARE_MESSAGE_MAP()

private:
    void FillNames();
    void FillRows();
    void StoreCurrentInProject();
};

#pragma GCC visibility pop
