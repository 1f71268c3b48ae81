// The road drawing dialog "线转道路" (dialog 1002) in its three modes:
// line-to-road on a line-to-road data file given by the file opener (0),
// the road drawn while its centre line is picked (1, `hzdl`), and a network
// of lines drawn as roads (2, `planworks_luwangzhuanlu`). Its data, the
// segment and board editing and the file steps are CPlanviewFiles'; the
// dialog adds the controls, the road fields of the centre line, the road
// grade and speed, and confirming: the settings kept, the road drawn.
//
// CsmDlg is the module's notes dialog behind "帮助".
#pragma once
#pragma GCC visibility push(default)

#include "planworks/linetoroad/planviewfiles.h"
#include "planworks/plandraw/centreline.h"

#include "roadcore/model/roadgrade.h"
#include "roadcore/standards/sectionsketch.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadstore/kvlistctrl.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <vector>

class CsmDlg : public CAcUiDialog {
public:
    enum { IDD = 1009 };
    explicit CsmDlg(CWnd* parent = nullptr);
};

class CPlanviewDlg : public CAcUiDialog, public CPlanviewFiles {
public:
    enum {
        IDD = 1002,
        IDC_STAKE_CODE = 1004,
        IDC_SAVE_FILE = 1010,
        IDC_LOAD_FILE = 1013,
        IDC_HELP_NOTES = 1017,
        IDC_SEGMENT_LIST = 1023,
        IDC_PREVIEW = 1025,
        IDC_BOARD_LIST = 1027,
        IDC_SES_TYPE = 1029,
        IDC_LEFT_SIDE = 1030,
        IDC_RIGHT_SIDE = 1032,
        IDC_CROSSING = 1034,
        IDC_SYMMETRIC = 1036,
        IDC_STAKE_LABEL = 1040,
        IDC_RANGE_LABEL = 1045,
        IDC_ADD_SEGMENT = 1047,
        IDC_DELETE_SEGMENT = 1049,
        IDC_GRADE = 1051,
        IDC_ROAD_NAME = 1057,
        IDC_TURNING = 1194,
        IDC_SPEED = 1371,
    };
    enum { kBoardMenu = 1040 };
    // The board rows' commands, shared with the designer.
    enum {
        ID_ROW_NEW = CHdmSjDlg::ID_ROW_NEW,
        ID_ROW_DELETE = CHdmSjDlg::ID_ROW_DELETE,
        ID_ROW_INSERT = CHdmSjDlg::ID_ROW_INSERT,
        ID_ROW_CLEAR = CHdmSjDlg::ID_ROW_CLEAR,
        ID_ROW_IMPORT = CHdmSjDlg::ID_ROW_IMPORT,
    };

    explicit CPlanviewDlg(CWnd* parent = nullptr);
    ~CPlanviewDlg() override;

    void SetMode(int mode) { m_nMode = mode; }
    // The road fields from the pieces' road information; with stakes the
    // stake code, the road's range (three decimals) and its broken chains,
    // without them -9999 to 9999. False for no piece.
    bool InitFromCenterLine();
    // The road names of the centre lines on "AXIS", each once (case
    // ignored); false when the drawing holds none.
    bool CollectRoadNames(std::vector<CString>& names) const;
    // The grade of the selected grade text; "\nUnexpect index -1" and false
    // without a selection.
    bool GetRoadGrade(RoadPub::RoadGrade& grade);
    // The selected grade's allowed speeds into box 1371; the design speed
    // becomes `speed` with `keep`, else the grade's default. False without
    // a grade.
    bool FillSpeedList(bool keep, double speed);
    // The road name trimmed, its blanks removed; empty: the message, the
    // name focused and false.
    bool CheckRoadName();

    // The buttons and lists.
    void OnSaveZhd();
    void OnLoadZhd();
    void OnAddSegment();
    void OnDeleteSegment();
    void OnSegmentSelected(int row);
    // A stake cell edited: a stake of the road within its range replaces
    // the cell as a stake text; any other text is dropped (false).
    bool OnSegmentCellEdited(int row, int column, const CString& text);
    void OnBoardCellEdited(int row, int column, const CString& text);
    void OnBoardCommand(UINT id);
    void OnSide(int side);
    void OnSymmetricClicked();
    void OnSesTypeSelected();
    void OnGradeSelected();
    void OnHelpNotes();

    // Set by the file opener.
    int m_nFileGiven = 0;
    const wchar_t* m_pszFilePath = nullptr;
    int m_nLoadStatus = 0; // 0 after a good load of the given file, -1 after a failed one
    // Set by the callers with a centre line.
    SptIdEptArray m_pieces;
    AcDbObjectIdArray m_entities;

    std::vector<CString> m_roadNames;
    RoadPub::RdGradeList m_grades;

    CKVListCtrl m_segmentList;
    CKVListCtrl m_boardList;
    CComboBox m_gradeBox, m_speedBox, m_sesTypeBox, m_nameBox;
    CPictureStatic m_preview;
    CToolTipCtrl m_tip;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void TakeControls() override;
    void ShowControls() override;
    void ShowPreview(const CRdSesData& segment) override;
    void FocusSegmentList() override;
    void FocusBoardList() override;
    void FocusRoadName() override;
    CWnd* DialogOwner() override { return this; }

private:
    void OneTemplateSegment(double start, double end);
    void SetUpLists();
    void PrepareDrawingLayout();
    void StoreSwitches();
    void ReadSwitches();
    void MoveBoardRow(int from, int to);
    void OnSegmentItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginSegmentEdit(NMHDR* header, LRESULT* result);
    void OnEndSegmentEdit(NMHDR* header, LRESULT* result);
    void OnBeginBoardEdit(NMHDR* header, LRESULT* result);
    void OnEndBoardEdit(NMHDR* header, LRESULT* result);
    void OnBoardListMenu(NMHDR* header, LRESULT* result);
    void OnLeftSide() { OnSide(0); }
    void OnRightSide() { OnSide(1); }

    int m_nShownCount = 0; // rows in the segment list, -1 while it is refilled

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
