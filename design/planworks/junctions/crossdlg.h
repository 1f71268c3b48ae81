// "路线交叉口定义" (resource 1083), the junction earthwork dialog opened by
// `RoadCrosswayDefine`: the road (the project's main road at first, another
// picked on its centre line), its design data files, the two slope ratios,
// the road's junctions (from the drawing's crossings or the profile
// composite file) with their names and ranges edited in place, "计算" (the
// volumes of every junction and the result file "<stake code>.ewj"), the
// results table drawn or written to a spreadsheet, and "绘示坡线".
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctions/crossresults.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

class CRoadCrosswayDefDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CRoadCrosswayDefDlg)
public:
    enum {
        IDD = 1083,
        IDR_ROADCROSS_MENU = 1084,
        IDC_PICK_ROAD = 1325,
        IDC_ZDDATA = 1326,
        IDC_BROWSE_ZDDATA = 1327,
        IDC_BGS = 1328,
        IDC_BROWSE_BGS = 1329,
        IDC_HDM = 1330,
        IDC_BROWSE_HDM = 1331,
        IDC_EWK = 1332,
        IDC_BROWSE_EWK = 1333,
        IDC_JUNCTIONS = 1334,
        IDC_DRAW_BY_HAND = 1335,
        IDC_DEFINE_BY_LINES = 1336,
        IDC_ADD_CONTROL_POINT = 1337,
        IDC_FILL_GRADE = 1338,
        IDC_DIG_GRADE = 1339,
        IDC_DRAW_SLOPE_LINES = 1342,
        IDC_RESULT_TABLE = 1343,
        IDC_SOURCE_DRAWING = 1344,
        IDC_SOURCE_ZDDATA = 1345,
        IDC_STAKE_CODE = 1346,
        IDC_ROAD_NAME = 1347,
        IDC_CALCULATE = 1348,
        IDC_EDIT_CONTROL_POINT = 1349,
        ID_EXPORT_EXCEL = 32781,
        ID_DRAW_TABLE = 32783,
    };
    // The list's columns.
    enum { kColName, kColStake, kColFront, kColBack, kColCut, kColFill, kColState, kColumnCount };

    // Without a resource instance the module's own template is used.
    explicit CRoadCrosswayDefDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CRoadCrosswayDefDlg() override;

    // The list's rows as the results take them: texts of columns 0 to 6,
    // the centre stake read back from column 1 in the road's notation.
    std::vector<JunctionResultRow> ListRows();
    // After "绘示坡线" closed the dialog: the road's junction slope lines
    // erased and drawn again for the listed junctions (Esc stops).
    void DrawChosenSlopeLines() const;

    CString m_strStakeCode;
    CString m_strRoadName;
    double m_dFillGrade = 2.0;
    double m_dDigGrade = 2.0;
    CString m_strBgs;
    CString m_strHdm;
    CString m_strEwk;
    CString m_strZdData;
    CString m_strResultFile; // "<project>\<stake code>.ewj" when it exists
    int m_nSource = 0;       // 0 the drawing's crossings, 1 the profile composite file

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickRoad();
    void OnBrowseZdData();
    void OnBrowseBgs();
    void OnBrowseHdm();
    void OnBrowseEwk();
    void OnDrawByHand();
    void OnDefineByLines();
    void OnAddControlPoint();
    void OnEditControlPoint();
    void OnSourceRadio();
    void OnCalculate();
    void OnResultTable();
    void OnDrawSlopeLines();
    void OnExportExcel();
    void OnDrawTable();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

    void LoadProjectFiles(const CString& stakeCode);
    void SaveGrades();
    void LoadGrades();
    void FillJunctionList(int source);
    void UpdateDefState(int row);

    CKVListCtrl m_list;
    CSuperEdit m_editFill;
    CSuperEdit m_editDig;
    CAcUiPickButton m_pick;

private:
    void Browse(CString& path, const wchar_t* extension, const wchar_t* filter);
    // The paths and the stake code handed to the document's junction input.
    void HandFilesToInput();
    // The row the side commands work on (-1 after the message box).
    int SelectedJunction();
    // A side of the row's junction defined by lines or by hand, the dialog
    // hidden while the user works in the drawing.
    void DefineSide(int row, bool byLines);
    // "选线定义": the construction boundary line picked, the two road
    // edges it crosses found, the edge lists of both sides selected, the
    // side built and saved.
    void DefineByLines(int row);
    // "手工绘制": the construction boundary line drawn by two points (it
    // stays), the two road edges it crosses found with the kerb arcs at
    // their ends towards the road, the side built and saved.
    void DrawByHand(int row);

    std::vector<double> m_slopeStakes;
    bool m_bSlopeLines = false;
};

// (RoadCrosswayDefine): the junction layers, CMDECHO and OSMODE 0 while the
// dialog runs.
int CrosswayDefineFn();

} // namespace planworks

#pragma GCC visibility pop
