// The line-to-road dialog "线转道路" (dialog 1096): the picked centre-line
// pieces made a road. Road name, grade and speed; the stake segments with
// their transitions ("渐变段", "过渡方式") in the stake list; the board panel
// of the selected segment; and what follows a conversion of staked pieces:
// the section file (.hdm) with the ZdData junctions and the dynamic update.
// Its data and the steps around a conversion are CXzdlRoadSave's; the
// dialog adds the controls, the in-place editing of both lists, their
// context menus, the input checks that select the faulty row and the
// conversion of pieces without stakes.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/linetoroad/xzdlsave.h"

#include "roadcore/curvepub/sptidept.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadstore/kvlistctrl.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <vector>

class CMenu;

class CXZDLDlg : public CAcUiDialog, public CXzdlRoadSave {
public:
    enum {
        IDD = 1096,
        IDC_READ_DATA = 1341,
        IDC_FILLET_SET = 1349,
        IDC_DEFAULT_SET = 1350,
        IDC_LINKED_UPDATE = 1388,
        IDC_PICK_STAKES = 1430,
        IDC_ROAD_NAME = 1445,
        IDC_SPEED = 1446,
        IDC_STAKE_CODE = 1447,
        IDC_GRADE = 1448,
        IDC_CROSSING = 1449,
        IDC_STAKE_LIST = 1450,
        IDC_OPEN_STAKES = 1451,
        IDC_BOARD_FORM = 1452,
        IDC_BOARD_LIST = 1453,
        IDC_IMPORT_BOARDS = 1454,
        IDC_EXPORT_BOARDS = 1455,
        IDC_SYMMETRIC = 1456,
        IDC_LEFT_SIDE = 1457,
        IDC_RIGHT_SIDE = 1458,
        IDC_SECTION_PATH = 1459,
        IDC_PATH_BUTTON = 1460,
        IDC_UPDATE_SET = 1461,
        IDC_SAVE_HDM = 1462,
        IDC_CONVERT = 1463,
        IDC_CLOSE = 1464,
        IDC_SAVE = 1010,
    };
    // The menus of the board list and of the stake list, and their commands.
    enum { kBoardMenu = 1097, kStakeMenu = 1099 };
    // The board rows' commands, shared with the designer.
    enum {
        ID_ROW_NEW = CHdmSjDlg::ID_ROW_NEW,
        ID_ROW_DELETE = CHdmSjDlg::ID_ROW_DELETE,
        ID_ROW_INSERT = CHdmSjDlg::ID_ROW_INSERT,
        ID_ROW_CLEAR = CHdmSjDlg::ID_ROW_CLEAR,
        ID_COPY_SECTION = 32781,
        ID_PASTE_SECTION = 32782,
        ID_SAME_STANDARD = 32783,
        ID_SET_STANDARD = 32784,
    };

    explicit CXZDLDlg(CWnd* parent = nullptr);
    ~CXZDLDlg() override;

    // What the caller hands in: the pieces in road order, their ids, and
    // whether they carry stakes (m_bStaked).
    CArray<SptIdEpt, SptIdEpt&> m_pieces;
    AcDbObjectIdArray m_ids;

    // Button "读取": a .zhd (transition kinds made 3) or a .hdm (sorted and
    // merged) replaces the segments; a file that does not read changes
    // nothing.
    void OnReadData();
    // The main button: the checks, the conversion, what follows it, IDOK.
    void OnConvert();
    // The segments checked with their messages: true at once for pieces
    // without stakes; else the faulty segment in `faulty`.
    bool CheckSegments(int& faulty);
    // Every ordinary segment's layout (pieces without stakes: the current
    // section's) through the designer's check; the faulty segment, board
    // and side (true left) on the first failure.
    bool CheckBoardLayouts(int& row, int& board, bool& left, bool select);
    // Both checks; with `select` the faulty segment row and board selected.
    bool CheckInput(bool select);
    // The road built: staked pieces as CXzdlRoadSave converts them, pieces
    // without stakes with the current section all along; the junctions
    // processed after a success with "交叉处理".
    bool RunConversion(RoadPub::RoadGrade grade, double speed);
    // Each piece drawn with the section paired with itself, then joined
    // with the next; true when every piece was drawn.
    bool ConvertPlainLines(const HDM::CSesData& section, RoadPub::RoadGrade grade, double speed);

    // List 1450 refilled from the segments, `select` selected.
    void ShowSegmentList(int select);
    // The board panel into the current section, the section into the
    // selected segment when it is ordinary.
    void StoreBoardList();
    // A stake list cell edited in place: a stake the road knows within its
    // range (columns 0 and 1), "是" / "否" (column 2), a transition kind
    // (column 3); other texts are refused (false).
    bool OnStakeCellEdited(int row, int column, const CString& text);
    // A board list cell edited: a name gives the row the default values of
    // its kind; then the panel is stored.
    void OnBoardCellEdited(int row, int column, const CString& text);
    // The rows commands of the two menus; each acts on its list.
    void OnBoardCommand(UINT id);
    void OnStakeCommand(UINT id);
    // The menu items the list's state does not allow, greyed.
    void GrayStakeMenuItems(CMenu* menu) const;
    // The selected segment row, or -1.
    int SelectedSegment() const;
    // A new board row at `row`: named after the board above it, width 3.
    void SetNewBoardRow(int row);
    void OnBoardFormChange();
    void OnSymmetric();
    void OnSide(int side);
    void OnSegmentSelected(int row);
    void UpdateControls();
    void UpdateSegmentControls();

    CKVListCtrl m_stakeList;
    CKVListCtrl m_boardList;
    CComboBox m_gradeBox, m_speedBox, m_formBox;

    CXzdlSegment m_copied;        // "复制断面"
    bool m_bCopied = false;
    int m_nCurSegment = -1;       // the segment the board panel shows
    double m_dRoadStartStake = 0.0; // the road's stake range
    double m_dRoadEndStake = 0.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void TakeControls() override;
    void ShowControls() override;
    CWnd* PanelOwner() override { return this; }
    void FocusSectionPath() override;

private:
    void ReadSettings();
    void StoreSettings();
    void InitSegments();
    // The current section from a segment (a transition's boards emptied).
    void ShowSegment(int row);
    CXzdlSegment NewSegment() const;
    void SelectSegmentRow(int row);
    void SelectBoardRow(int row);
    void MoveBoardRow(int from, int to);
    void DeleteSegmentRows(const std::vector<int>& rows);
    bool AskStandardFile(bool open, CString& path);
    void OnCrossingClicked();
    void OnFilletSettings();
    void OnUpdateSettings();
    void OnGradeChange();
    void OnLeftSide() { OnSide(0); }
    void OnRightSide() { OnSide(1); }
    void OnStakeListMenu(NMHDR* header, LRESULT* result);
    void OnBoardListMenu(NMHDR* header, LRESULT* result);
    void OnBeginStakeEdit(NMHDR* header, LRESULT* result);
    void OnEndStakeEdit(NMHDR* header, LRESULT* result);
    void OnBeginBoardEdit(NMHDR* header, LRESULT* result);
    void OnEndBoardEdit(NMHDR* header, LRESULT* result);
    void OnStakeItemChanged(NMHDR* header, LRESULT* result);
    void OnStakeColumnClick(NMHDR* header, LRESULT* result);
    LRESULT OnStakeRowsDeleting(WPARAM rows, LPARAM list);
    CString StakeText(double stake) const;

    int m_nMenuList = 0;          // 0 the board list opened the menu, 1 the stake list
    bool m_bAscending = false;    // the next header click's order
    bool m_bFilling = false;      // list 1450 being refilled

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
