// The standard cross-section designer "道路横断面设计" (dialog 1006): the
// boards of both sides with their widths, cross slopes and crowns, the kerb
// heights, the remaining widths out to the red lines, the sketch's scales
// and the pipes under the road, with a live sketch; "数据存盘" and "打开文件"
// keep the section in a standard cross-section data file (.bdm), and
// "绘制断面" closes the dialog and draws the section into the drawing: the
// outline with its kerb steps and slopes, slope and height labels, the red
// lines, the pipes and trenches, the centre line, the width rows, the title
// and the scale notes, all on the layer "pp-dl-bzhd".
//
// Other dialogs make one without showing it to run CheckBoards on a layout
// of their own (the section and the symmetric member set first).
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/bktemplates.h"
#include "planworks/sectiondesign/sectionfile.h"

#include "roadcore/standards/sectionsketch.h"
#include "roadstore/hdmboards.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <vector>

class CMenu;

// A point of the drawn outline with where its height label goes: +1 above,
// 0 just above, -1 below.
struct SectionOutlinePoint {
    AcGePoint3d m_point;
    int m_nFlag = 0;
};

class CHdmSjDlg : public CDialog {
public:
    enum {
        IDD = 1006,
        IDC_ROAD_NAME = 1001,
        IDC_BELT_KERB = 1008,
        IDC_WALK_KERB = 1012,
        IDC_LEFT_REMAIN = 1016,
        IDC_RIGHT_REMAIN = 1020,
        IDC_BOARD_LIST = 1027,
        IDC_SES_TYPE = 1029,
        IDC_LEFT_SIDE = 1030,
        IDC_RIGHT_SIDE = 1032,
        IDC_SYMMETRIC = 1036,
        IDC_PIPE_LIST = 1050,
        IDC_OPEN_FILE = 1054,
        IDC_SAVE_DATA = 1056,
        IDC_SKETCH = 1058,
        IDC_HOR_SCALE = 1060,
        IDC_VER_SCALE = 1062,
    };
    // The commands of the two context menus.
    enum {
        ID_ROW_NEW = 32771,
        ID_ROW_DELETE = 32772,
        ID_ROW_INSERT = 32773,
        ID_ROW_UP = 32774,
        ID_ROW_DOWN = 32775,
        ID_ROW_TOP = 32776,
        ID_ROW_BOTTOM = 32777,
        ID_ROW_CLEAR = 32778,
        ID_ROW_IMPORT = 32780,
    };
    enum { kBoardMenu = 1040, kPipeMenu = 1039 };

    explicit CHdmSjDlg(CWnd* parent = nullptr);
    ~CHdmSjDlg() override;

    // The board layout check of the current section (the one rule set of
    // drawable layouts); false with the row and side (true left) at fault,
    // the message only when `showMessages`.
    bool CheckBoards(int& row, bool& left, bool showMessages);
    // "管线形状或管线性质不能为空!!!" or "高度和宽度都必须大于0!!!"; no pipes pass.
    bool CheckPipes();

    // Start states: the path the export gives and the mode it sets.
    BOOL m_bBdmMode = FALSE;
    BOOL m_bDatMode = FALSE;
    int m_nBdmResult = -1;
    int m_nDatResult = -1;
    const wchar_t* m_pszModePath = nullptr;

    // The values (those of the controls after UpdateData).
    int m_nDesignLinePos = 0; // 0 centre line, 1 subgrade edge, 2 central median's edge
    CRdSesData m_curSection;
    BOOL m_bSymmetric = TRUE;
    int m_nSide = 0; // 0 left, 1 right
    int m_nSesType = kThreeBoardSes;
    CString m_strRoadName;
    double m_dWalkKerb = 0.18;
    double m_dBeltKerb = 0.18;
    double m_dLeftRemain = 0.0;
    double m_dRightRemain = 0.0;
    double m_dHorScale = 200.0;
    double m_dVerScale = 50.0;
    CPipeArray m_pipes;
    BkTemplateLibrary m_templates;
    int m_nPrevSesType = kThreeBoardSes;

    // Set by the drawing.
    double m_dVerFactor = 0.0;
    double m_dHorFactor = 0.0;
    BYTE m_bRainPipe = 0;
    AcDbObjectId m_outlineId;

    // The controls.
    CKVListCtrl m_boardList;
    CKVListCtrl m_pipeList;
    CComboBox m_sesTypeBox;
    CPictureStatic m_sketch;
    CSuperEdit m_beltKerbEdit, m_walkKerbEdit, m_leftRemainEdit, m_rightRemainEdit;
    CSuperEdit m_horScaleEdit, m_verScaleEdit;
    // "单击右键进行操作" over the board list; every message of the dialog
    // passes through it first.
    CToolTipCtrl m_tip;

    // The board list's row commands (its context menu) and the pipe list's
    // (ID_ROW_NEW, ID_ROW_DELETE); each updates the sketch.
    void OnBoardCommand(UINT id);
    void OnPipeCommand(UINT id);
    // Greys the board menu's items that the selected row does not allow.
    static void GrayRowMenuItems(CMenu* menu, int row, int count);
    // The board rows' menu ("新建", "导入" when asked, "插入" ... "清空"),
    // greyed for the selected row, tracked at the cursor: the command
    // chosen, 0 for none.
    static UINT TrackBoardRowMenu(CWnd* owner, int row, int count, bool withImport);
    // An in-place drop-down list over the cell offering `choices`, the
    // cell's text selected (the first choice when absent); false when the
    // list could not open one.
    static bool ShowCellChoices(CKVListCtrl& list, int row, int column, const std::vector<CString>& choices);
    // Where a move command takes the selected row (ID_ROW_UP, ID_ROW_DOWN,
    // ID_ROW_TOP, ID_ROW_BOTTOM); -1 for another command.
    static int RowMoveTarget(UINT id, int row, int count);
    // The new board row's texts by the row just inside it.
    void SetDefaultBoardRow(CListCtrl& list, int row);
    // A cell edited in place: its new text, then the sketch.
    void OnCellEdited(CListCtrl& list, int row, int column, const CString& text);
    // The editor a list asks for over a cell: a drop-down of the texts
    // allowed there or a number edit in the column's range.
    void BeginCellEdit(CKVListCtrl& list, int row, int column);

    void OnSymmetric();
    void OnSide(int side);
    void OnSesTypeChange();
    void OnKerbChanged();
    // "数据存盘" and "打开文件".
    void OnSaveData();
    void OnOpenFile();
    // The start files: false (result -1) for another ending or a file that
    // does not read.
    bool LoadBdmFile(const wchar_t* path);
    bool LoadDatFile(const wchar_t* path);

    // Reads the controls, collects pipes and boards, and hands them to the
    // sketch when both checks pass (silently for the boards).
    void UpdateSketch();
    void ShowBoards();
    void ShowPipes();
    void GetBoardsFromList(int side);
    void GetPipesFromList();

    // The drawing (after the dialog closed with OK).
    void DrawSection();
    AcDbObjectId AddLine(const AcGePoint3d& start, const AcGePoint3d& end, bool show = false);
    AcDbObjectId AddText(const wchar_t* text, const AcGePoint3d& position, double height, double rotation,
                         int alignment);
    AcDbObjectId AddDimText(double value, const AcGePoint3d& position, double height, double rotation,
                            int alignment);
    void AddTick(const AcGePoint3d& point, double size, double width, bool rising);
    bool ProjectToOutline(const AcGePoint3d& point, double offset, double factor, AcGePoint3d& out);
    // The vertices of the outline drawn last.
    std::vector<AcGePoint3d> OutlineVertices() const;
    void AddSlopeLabel(const AcGePoint3d& start, const AcGePoint3d& end, double size, double fraction,
                       double height);
    void AddLevelLabel(const AcGePoint3d& point, const AcGePoint3d& reference, double factor, double height,
                       int flag, double scale);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;

private:
    bool LoadBkTemplateLibrary();
    // The section and settings as the file holds them, and back.
    StandardSection FileSection() const;
    void TakeFileSection(const StandardSection& section);
    bool LoadModeFile(const wchar_t* path, const wchar_t* ending);
    // Both sides and the pipes emptied, then every key of the file taken.
    bool ReadSectionFile(const CString& path);
    // The controls read, pipes and boards collected and both checks run
    // with messages (a failing row shown).
    bool CollectAndCheck();
    // After a failed check: the failing side shown, its row selected.
    void ShowFailedRow(int row, bool left);
    void MoveBoardRow(int from, int to);
    void OnLeftSide();
    void OnRightSide();
    void OnBoardListMenu(NMHDR* header, LRESULT* result);
    void OnBeginBoardEdit(NMHDR* header, LRESULT* result);
    void OnEndBoardEdit(NMHDR* header, LRESULT* result);
    void OnBeginPipeEdit(NMHDR* header, LRESULT* result);
    void OnEndPipeEdit(NMHDR* header, LRESULT* result);
    // The board kinds of the list's rows, from the centre line out.
    CBkDataArray RowKinds() const;
    void OnPipeListMenu(NMHDR* header, LRESULT* result);
    static void SetRowTexts(CListCtrl& list, int row, const std::vector<CString>& texts);
    static void SelectRow(CListCtrl& list, int row);

    // The drawing's parts and its values.
    void BuildSide(bool left, const AcGePoint3d& p0, std::vector<SectionOutlinePoint>& points);
    void DrawPipes(const AcGePoint3d& p0, double& pipeDepth);
    void DrawCentreLineAndDims(const AcGePoint3d& p0, double pipeDepth);
    double m_dScale = 1000.0; // the drawing scale S
    double m_dTextHeight = 2.5;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
