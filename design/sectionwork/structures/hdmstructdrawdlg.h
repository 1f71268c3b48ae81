// The road structure drawing dialog (resource 457) behind
// dlhdm_planworksstruct: the project's road layouts by name, the boards of
// the side being edited, board templates and slope types from the user's
// structure library, opening and saving a structure drawing data file, and
// drawing the current layout at a picked base point as a layout (kind 0,
// "横断布置图绘制"), construction (1, "横断构造图绘制") or structure
// drawing (2, "横断结构图绘制"). The scales and the legend flag are kept as
// the dialog's "XScale", "YScale" and "bIsDrawTL" after a drawing.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/structures/structfile.h"

#include "roadcore/standards/sectionsketch.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CHdmStructDrawDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHdmStructDrawDlg)
public:
    enum {
        IDD = 457,
        IDC_HD_PREVIEW = 477,
        IDC_HD_TEMPLATE = 510,
        IDC_HD_BOARDS = 512,
        IDC_HD_RIGHT_SLOPE = 519,
        IDC_HD_SAVE = 522,
        IDC_HD_LEFT_SLOPE = 525,
        IDC_HD_OPEN = 526,
        IDC_HD_NAMES = 531,
        IDC_HD_LEFT = 532,
        IDC_HD_RIGHT = 533,
        IDC_HD_DELETE = 535,
        IDC_HD_NEW = 541,
        IDC_HD_SYMMETRIC = 542,
        IDC_HD_DRAW = 543,
        IDC_HD_LEGEND = 545,
        IDC_HD_XSCALE = 1000,
        IDC_HD_YSCALE = 1010,
        ID_HD_ADD_BOARD = 437,
        ID_HD_DELETE_BOARD = 438,
    };

    // The drawing kind 0, 1 or 2. Without a resource instance the module's
    // own template is used.
    explicit CHdmStructDrawDlg(int kind = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHdmStructDrawDlg() override;
    CHdmStructDrawDlg(const CHdmStructDrawDlg&) = delete;
    CHdmStructDrawDlg& operator=(const CHdmStructDrawDlg&) = delete;

    int m_nDrawType = 0;
    double m_dXScale = 200;
    double m_dYScale = 200;
    int m_bDrawLegend = 0;
    // The side being edited: 0 left, 1 right.
    int m_nSide = 0;
    int m_bSymmetric = 0;
    // The project's layouts, slope types and pavement structures.
    CHdmStructFile m_drawFile;
    // The user's structure library: the templates and standard slope types.
    CHdmStructFile m_library;
    // The layout the controls edit.
    CHDMView m_curView;

    CKVListCtrl m_listName;
    CKVListCtrl m_listBoard;
    CComboBox m_cbTemplate;
    CPictureStatic m_preview;
    CSuperEdit m_editXScale;
    CSuperEdit m_editYScale;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNew();
    void OnDelete();
    void OnSave();
    void OnOpenFile();
    void OnDraw();
    void OnTemplateChosen();
    void OnSide();
    void OnSymmetric();
    void OnLeftSlope();
    void OnRightSlope();
    void OnExchange();
    void OnAddBoard();
    void OnDeleteBoard();
    void OnNameBeginEdit(NMHDR* header, LRESULT* result);
    void OnNameEndEdit(NMHDR* header, LRESULT* result);
    void OnNameChanged(NMHDR* header, LRESULT* result);
    void OnBoardBeginEdit(NMHDR* header, LRESULT* result);
    void OnBoardEndEdit(NMHDR* header, LRESULT* result);
    void OnBoardChanged(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()

private:
    CArray<CHDMBKData, CHDMBKData&>& SideBoards(int side);
    // The boards of the side being edited into the board list.
    void FillBoards();
    // The board list into the side's boards (both sides when symmetric).
    void ReadBoards();
    void FillNames();
    // The current layout over its namesake in the project file.
    void StoreCurrent();
    // Symmetric off, the left side, both side buttons enabled.
    void ResetSides();
    // The project file's slope types named by the layout into its copies.
    void CopySlopes();
    void RefreshPreview();
    void ChooseSlope(bool left);
};

#pragma GCC visibility pop
