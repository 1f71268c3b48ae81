// "综合标高计算" (dialog 509): the natural and design elevations at points of
// one road. The user names the road's data files (a grid of seven paths
// with a browse button each), gathers calculation points (picked in the
// drawing, typed into the list, loaded from a stake file) and computes them
// all into a comma-separated result file (.lmbg) shown in the text viewer,
// or computes single points on the command line. The caller sets the road's
// stake code and runs it modally under a document lock.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/pointelev/calpntlist.h"
#include "sectionwork/pointelev/elevcalutil.h"

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

// The list of calculation points (control 682). Keys walk its cells: with
// an editor open Up and Down go to the row above or below, Ctrl+Left and
// Ctrl+Right to the neighbouring editable column, Enter to the next
// editable cell (the next row's stake after the last column; after the last
// row the editor closes); with none, Space and Enter open the last cell's
// column (the stake at first) of the lowest selected and focused row. The
// editor opens there only while Enter-to-next-cell is on.
class CKVCalPntList : public CKVListCtrl {
public:
    enum { kColumnStake = 1, kColumnOffset = 2 };
    BOOL PreTranslateMessage(MSG* msg) override;
    // The base's switch, kept here too for the walk.
    void SetIfEnterNextEdit(bool on) {
        CKVListCtrl::SetIfEnterNextEdit(on);
        m_enterOpens = on;
    }
    // The parent asked to open its editor on the cell.
    void OpenCellEditor(int row, int column);
    // The cell an editor was opened on (the walk starts there).
    void RememberCell(int row, int column) {
        m_cellRow = row;
        m_cellColumn = column;
    }

private:
    int m_cellRow = -1;
    int m_cellColumn = -1;
    bool m_enterOpens = true;
};

class CPavementElevDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CPavementElevDlg)
public:
    enum {
        IDD = 509,
        IDC_PE_BATCH = 3,
        IDC_PE_SINGLE = 681,
        IDC_PE_PICK = 672,
        IDC_PE_OFFSET = 623,
        IDC_PE_IMPORT = 677,
        IDC_PE_RESULT = 678,
        IDC_PE_FILES = 679,
        IDC_PE_POINTS_GROUP = 671,
        IDC_PE_POINTS = 682,
        IDC_PE_VIEW = 1007,
        IDC_PE_ADD_OFFSET = 1008,
        IDC_PE_GRID = 2000,
        IDC_PE_ADD_ROW = 475,
        IDC_PE_DELETE_ROWS = 477,
        // The list's context menu: its first submenu.
        IDR_PE_LIST_MENU = 510,
    };
    // The grid's items, in this order.
    enum FileItem {
        kDesignElevItem = 1,
        kSectionItem,
        kCrossGroundItem,
        kProfileGroundItem,
        kSlopeResultItem,
        kSuperItem,
        kWidenItem,
    };

    explicit CPavementElevDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CPavementElevDlg() override;

    CKVCalPntList m_list;
    CButton m_btnAddDist;
    CSuperEdit m_editOffset;
    CString m_strResultFile;
    CXTPPropertyGrid m_grid;
    CString m_strPrjDir;
    CString m_strCrossGroundPath, m_strProfileGroundPath, m_strDesignElevPath, m_strSectionPath,
        m_strSlopeResultPath, m_strSuperPath, m_strWidenPath;
    double m_dOffset = 0;
    CalPntArray m_calPntArray;
    int m_nSortMode = 0;
    double m_dStartStake = 0, m_dEndStake = 0;
    CBrokenChain m_BC;
    CRoadStake m_road;
    CElevCalUtil m_calculator;
    CalPnt m_lastPoint{kCalPntNoElev, 0};
    CString m_strStakeCode;

    // The commands.
    void PickPoints();
    void SingleCalc();
    void BatchCalc();
    void ViewResult();
    void ImportStakes();
    int AddDist();
    int DeleteStake();
    void AddRow();
    // The rows rebuilt from the points, incomplete rows kept at the end: the
    // number of rows.
    int RefreshList();
    // A row whose stake and offset are both filled taken into the points.
    void InsertItemToCalPntArray(int row);
    // The browse of a grid item's kind.
    void BrowseFile(FileItem item);
    // The path member of a grid item.
    CString& PathOf(FileItem item);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    // The grid kept on group box 679, inset, wherever the dialog goes.
    void OnMove(int x, int y) override;
    // In the list: "添加" (475) and "删除" (477).
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void InitFilePaths();
    // The grid's rectangle: group box 679 inset by 5 at the sides and the
    // bottom and by 15 at the top.
    CRect GridRect() const;
    void GiveCalculatorInputs();
    // The stake text of a continuous stake in the road's chains.
    CString StakeText(double stake) const;
    // The signed offset of a plan point from the road at its stake: false
    // when the road cannot place it.
    bool PointStakeOffset(const AcGePoint3d& at, double& stake, double& offset) const;
    // The signed offset of a picked point from its nearest point on a piece
    // of the road: false when the piece or the road cannot place its ends.
    bool PickedOffset(const AcGePoint3d& at, const AcGePoint3d& nearest, AcDbObjectId piece,
                      double& offset) const;
    void PrintPointElevations(const CalPnt& point) const;

    CToolTipCtrl m_tips;
};

// The road's centre line near a point: the pieces of the road `stakeCode`
// (lines, arcs and polylines on "AXIS" staked "DOZI_" + code) crossing the
// square of half size `halfSize` around the point, the view zoomed to the
// square for the selection and given back after it. The index of the
// nearest piece among them, its id and its nearest point; -1 when no piece
// of the road is there.
int FindRoadCentreLine(const AcGePoint3d& point, const CString& stakeCode, double halfSize,
                       AcGePoint3d& nearestPoint, AcDbObjectId& pieceId);

// The point's elevation result file (.lmbg): the header line, one line a
// point (stake text, offset, the four elevations or NULL), an empty line and
// the warnings, GBK with CR LF, through a temporary file; false (the old
// file kept) when it cannot be written.
bool WriteLmbgFile(const CString& path, const CalPntArray& points, const CBrokenChain& chain,
                   const CString& warnings);

#pragma GCC visibility pop
