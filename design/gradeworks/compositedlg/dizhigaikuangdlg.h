// "纵断综合数据定义" (214): the editor of a road's composite profile data
// file (.ZdData), a modal dialog. A tree names the five groups (structures,
// geology ranges, junction ranges, the labels at the road's start and end,
// free stake notes); the list shows the current group's rows, edited cell by
// cell, checked before they are stored back into the data, saved with the
// file's entry in the project index and the dynamic update of what depends
// on it. Structures and junctions can be taken from the drawing, structures
// drawn on the plan, and a centre stake picked on the road.
//
// The caller constructs it, sets m_strOpenStakeCode, m_chain and m_strFile,
// shows it and destroys it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"

class CRoadStake;

class CDiZhiGaiKuangDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDiZhiGaiKuangDlg)
public:
    enum {
        IDD = 214,
        IDR_MENU = 215,
        IDB_TREE = 8008,
        IDC_LIST = 312,
        IDC_OPEN = 313,
        IDC_CONFIRM = 314,
        IDC_TREE = 315,
        IDC_ROAD_INFO = 316,
        IDC_PICK = 318,
        IDC_LINKED_UPDATE = 381,
        IDC_UPDATE_SETTINGS = 397,
        IDC_SAVE_FILE = 402,
        IDC_SAVE_AS = 403,
        IDC_FILE_LABEL = 410,
        IDC_DRAW_ON_PLAN = 411,
        ID_ADD_ROW = 32770,
        ID_DELETE_ROW = 32771,
        // Sent by the pick button of a centre-stake cell: row, column.
        WM_PICK_STAKE = WM_USER + 101,
    };
    // The groups of the tree (0: none).
    enum Group { kNoGroup = 0, kStructures = 1, kGeology = 2, kJunctions = 3, kJoins = 4, kNotes = 5 };

    explicit CDiZhiGaiKuangDlg(CWnd* parent = nullptr);
    ~CDiZhiGaiKuangDlg() override;

    CString m_strOpenStakeCode; // the road opened for; the index records the saved file under it
    CBrokenChain m_chain;       // that road's chains: every stake cell's text
    CString m_strFile;          // the file at start-up; emptied when missing or unreadable
    int m_nTreeItem = kNoGroup; // the group the list shows
    ZDM::CXMLReadDZGZ m_data;
    CToolTipCtrl m_hintTip;   // the hint of the cell being edited
    CPPToolTip m_errorTip;    // why a row was refused
    CImageList m_treeImages;
    bool m_bModified = false;
    double m_dStartStake = -1e30; // the road's stake range; open at both ends
    double m_dEndStake = 1e30;
    CString m_strRoadName;  // written into the file
    CString m_strStakeCode; // written into the file; names the road in the drawing
    CButton m_btnCancel;
    CButton m_btnConfirm;
    CButton m_btnOpen;
    CKVListCtrl m_list;
    CTreeCtrl m_tree;
    int m_bCheckUpdate = 1; // "关联更新"
    CString m_strSaveFile;
    CDynUpdate m_dynUpdate;
    CStringArray m_displayParams; // structures: a row's item data indexes it
    // Junctions: a row's item data indexes it; the fields the columns do
    // not show (left and right distance, sampling interval) ride with it.
    CArray<ZDM::JckData, const ZDM::JckData&> m_junctionParams;

    // --- the groups and their rows ----------------------------------------
    void ShowRoadInfo();
    void BuildGroupTree(const CString& path);
    void SetGroupColumns();
    void FillGroupRows();
    // The current group's rows back into the data; with `check` only when
    // they pass CheckGroupRows.
    bool StoreGroupRows(bool check);
    void SortGroupRows();
    void LoadDialogSettings();
    void SaveDialogSettings();
    // The stake's text in the road's broken-chain notation at the stake
    // precision.
    CString StakeText(double stake) const;

    // --- row edits and checks ---------------------------------------------
    bool CheckGroupRows();
    bool CheckStakeRange();
    void ShowCellError(int row, int column, const CString& message);
    void OnAddRow();
    void OnDeleteRow();

    // --- the drawing --------------------------------------------------------
    bool FindCentreLine(AcDbObjectIdArray& ids) const;
    bool PickStructures(CRoadStake& road);
    bool PickJunctions(CRoadStake& road);
    bool CollectStructureCrossings(CRoadStake& road, CArray<IntEnt, IntEnt&>& crossings);
    bool ReadStructureRow(int row, ZDM::FormationData& record) const;

    // --- handlers -----------------------------------------------------------
    void OnOpenFile();
    void OnSaveAs();
    void OnPickFromDrawing();
    void OnDrawOnPlan();
    void OnLinkedUpdate();
    void OnUpdateSettings();
    void OnConfirm();
    LRESULT OnPickStake(WPARAM row, LPARAM column);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnGroupChanging(NMHDR* header, LRESULT* result);
    void OnBeginCellEdit(NMHDR* header, LRESULT* result);
    void OnEndCellEdit(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    // Writes the data to the file and reports it as the saving does; true
    // when written.
    bool WriteAndReport(const CString& path);
    void SetGroupButtons();
    // The entry of m_junctionParams a row names, defaults for another.
    ZDM::JckData JunctionParamsOfRow(int row) const;
    // A new row's item data: an entry appended to the group's side list.
    int AddDisplayParams(const CString& text);
    int AddJunctionParams(const ZDM::JckData& record);
    void EndStakeCellEdit(int row, int column, const CString& text);
};

// Shows the dialog modally for the road's file (the shell's opener and LISP
// function): the road's chains loaded, the file given.
void ShowCompositeDataDialog(const CString& stakeCode, const CString& path);

#pragma GCC visibility pop
