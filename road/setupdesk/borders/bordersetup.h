// The drawing border setup palette ("设置图框"): one pane per paper size
// (A0 to A4) listing the border styles of that size as slides; a style is
// added from entities of the drawing or from a drawing file, deleted, made
// current, inserted, and redefined (its drawing area, its three text points
// or its geometry), after which the frames of that style already drawn in
// the current drawing move with it.
//
// The palette owns no style data: the catalogue "图框.xml", the style
// drawings and their reference points are the border catalogue's and the
// border manager's (roadcore/frame). Steps that must run as commands (the
// slide, the insertion) are queued to the command line as
// "(DL_BorderAdd \"<name> <size> <how>\")" and "(DL_DrawBorder \"<size> <index>\")".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/bordermanager.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "hostui/palette.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

class CStackedWndCtrl;
class CSlideListPanel;

// The entities of the style just added or redefined, refilled before
// "DL_BorderAdd" is queued; the slide of the style is made from them.
extern AcDbObjectIdArray g_borderSelection;

class CBorderSetupPanelChildDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };
    // How RefreshPane updates the pane after the catalogue was reloaded.
    enum RefreshHow { kAdded = 0, kDeleted = 1, kRedefined = 2 };

    explicit CBorderSetupPanelChildDlg(CWnd* parent = nullptr);
    ~CBorderSetupPanelChildDlg() override;

    // Loads the catalogue and fills the five panes; FALSE when the catalogue
    // cannot be loaded.
    BOOL OnInitDialog() override;
    // Enter and Esc do not close the palette.
    void OnOK() override {}
    void OnCancel() override {}

    // Reloads the catalogue; then with kAdded appends the slide of
    // m_strBorderName, with kDeleted removes the selected item, with
    // kRedefined replaces it. Nothing more when the reload fails.
    void RefreshPane(int paperSize, int how);

    // The buttons and the style menu (resource 288, popup "图框").
    enum : UINT {
        IDC_ADD = 268,
        IDC_DELETE = 269,
        IDC_PREVIEW = 271,
        IDC_MODIFY = 275,
        IDC_SET_CURRENT = 276,
        IDR_STYLE_MENU = 288,
        ID_MODIFY_DRAW_AREA = 32793,
        ID_MODIFY_TOTAL_PAGE = 32797,
        ID_MODIFY_PAGE_INDEX = 32798,
        ID_MODIFY_STAKE_RANGE = 32799,
        ID_DELETE = 32803,
        ID_SET_CURRENT = 32804,
        ID_DRAW = 32805,
        ID_RESET = 32807
    };
    // What a slide panel tells its dialog: a double click and a right click
    // on a slide.
    static constexpr UINT kSlideDoubleClick = WM_APP + 0x100;
    static constexpr UINT kSlideRightClick = WM_APP + 0x101;

    // The Modify button: the style menu without "删除", "置为当前" and
    // "绘制"; a slide's right click: the whole menu. Both at the cursor; the
    // command chosen runs.
    void OnModifyMenu();
    void ShowStyleMenu(bool modifyOnly);
    // Runs a command of the style menu; false for another id.
    bool RunStyleCommand(UINT id);
    LRESULT OnSlideDoubleClick(WPARAM, LPARAM);
    LRESULT OnSlideRightClick(WPARAM, LPARAM);
    // The dialog keeps the focus.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    // The pane control fills the dialog below the buttons, 15 pixels in
    // from either side; the background is the palette's grey.
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    // The tooltip of a button ("" for none).
    CString ButtonTip(UINT id) const;

    // The commands of the palette's buttons and menu.
    void OnAddBorder();
    void OnDeleteBorder();
    void OnSetCurrentBorder();
    void OnPreviewBorder();
    void OnModifyDrawArea();
    void OnModifyTotalPagePt();
    void OnModifyPageIndexPt();
    void OnModifyStkRangePt();
    void OnResetBorder();

    CStackedWndCtrl& Panes() { return *m_panes; }
    // The slide panel of a paper size; null when there is none.
    CSlideListPanel* Panel(int paperSize) const;

    // Moves every frame of the style drawn in the current drawing onto the
    // style's new reference points; false when the drawing has no block of
    // the style (or no drawing is open).
    static bool UpdateDrawingBorders(const wchar_t* styleName, int paperSize);
    // Asks the table module to refresh the tables drawn in frames of the
    // style, through its export "_UpdateTableBorder".
    static void CallUpdateTableBorder(int paperSize, const wchar_t* styleName,
                                      const wchar_t* module = L"scheduleui.arx");
    // A style name that makes a file name within its paper size's folder: not
    // empty, no path separator, no "..", no control character and none of
    // < > : " | ? *.
    static bool IsValidStyleName(const wchar_t* name);

    // The name of the style being added or redefined; the frame wizards set
    // it before RefreshPane(size, kAdded).
    CString m_strBorderName;

protected:
    // No drawing: a message; a command running: silent; then the paper size
    // from the expanded pane. False to stop.
    bool CommonOpening();
    // The selected style of the current paper size, with its index.
    bool SelectedStyle(BORDER_ITEM& item, int& index) const;
    // Asks for the drawing area, the three text points and, when asked, a
    // new style name; false when the user cancelled.
    bool DefineBorderPoints(bool askName);
    // Asks for a drawing file and opens it (or activates it when open).
    bool OpenSourceDrawing();
    // Re-fits the style's stored points to new entities and writes the
    // style drawing; false when cancelled or nothing was written.
    bool RedefineBorderPoints(const BORDER_ITEM& item, AcDbObjectIdArray& ids);
    // Closes the active document, saving it first when asked.
    static void CloseActiveDocument(bool save);
    // The Modify family: 0 drawing area, 1 page count, 2 page number, 3 stake range.
    void ModifyPoint(int which);
    // The style drawing's path: folder\图框\A<size>\<DwgFileName>.
    CString StyleFile(int paperSize, const wchar_t* fileName) const;

    BorderPageArray m_pages;
    std::unique_ptr<CStackedWndCtrl> m_panes;
    CString m_strFolder;
    CBorderManager m_manager;
    int m_nPaperSize = 3;
    AcGePoint3d m_ptTopLeft;
    AcGePoint3d m_ptBottomRight;
    CToolTipCtrl m_toolTip;

    DECLARE_MESSAGE_MAP()
};

// The palette "设置图框" of the border palette set: its dialog fills it.
class CBorderSetupPalette : public CAdUiPalette {
public:
    CBorderSetupPalette();
    ~CBorderSetupPalette() override;

    // Makes the palette's window and its dialog as its child; FALSE when
    // either fails (the catalogue cannot be loaded).
    BOOL Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD paletteStyle = 0) override;
    using CAdUiPalette::Create;
    // True only while the palette set floats.
    bool CanFrameworkTakeFocus() const;

    CBorderSetupPanelChildDlg& Panel() { return *m_panel; }

private:
    std::unique_ptr<CBorderSetupPanelChildDlg> m_panel;
};

#pragma GCC visibility pop
