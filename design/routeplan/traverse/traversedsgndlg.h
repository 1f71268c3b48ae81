// CTraverDsgnDlg, "导线法综合设计": the curves of every IP of one alignment
// in one dialog. The tree lists the start point, each IP with its curve type
// and the end point with their survey coordinates; the selected IP's curve
// blinks, the panel shows its values, the radios change its curve type, the
// buttons drag its tangent lengths or hand it to the single-IP editor of its
// type. OK writes the IP file and the annotations; Cancel asks first.
//
// The dialog works on a TraverseSession, which holds the run's records and
// writes every change to the drawing at once.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

#include <memory>

namespace HhQx {
class CQxData;
}
class TraverseSession;
namespace Tarvel {
class CEntityBlinker;
}
class CShowCurveDataDlg;
class CHtmlViewDlg;

class CTraverDsgnDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1196,
        IDC_TREE = 1000,
        IDC_BASIC = 1002,
        IDC_CONVEX = 1003,
        IDC_FIVE_UNIT = 1004,
        IDC_TURNING_POINT = 1005,
        IDC_COMPOUND = 2142,
        IDC_SWITCHBACK3 = 1238,
        IDC_SWITCHBACK5 = 1240,
        IDC_TYPE_NAME = 1241,
        IDC_DRAG_T1 = 1040,
        IDC_DRAG_T2 = 1041,
        IDC_MODIFY_CURVE = 2147,
        IDC_LENGTH = 2144,
        IDC_TURN_ANGLE = 2145,
        IDC_T1 = 1014,
        IDC_T2 = 2148,
        IDC_START_R = 2146,
        IDC_END_R = 1017,
        IDC_A1 = 1007,
        IDC_LS1 = 1010,
        IDC_R1 = 1025,
        IDC_LY1 = 1028,
        IDC_A2 = 1013,
        IDC_LS2 = 1016,
        IDC_R2 = 1031,
        IDC_LY2 = 1034,
        IDC_A3 = 1019,
        IDC_LS3 = 1022,
        IDC_AUTO_LOCATE = 2143,
        IDC_ADJUST_VIEW = 1178,
        IDC_DIM_STAKES = 1079,
        IDC_CREATE_TJD = 1255,
        IDC_TJD_PATH = 1069,
        IDC_BROWSE_TJD = 1184,
        IDC_DYN_UPDATE = 1218,
        IDC_DYN_SETTINGS = 1080,
        // Groups and labels of the panel.
        IDC_INFO_GROUP = 1300,
        IDC_PARAM_GROUP = 1301,
        IDC_INFO_LABEL_FIRST = 1302, // six labels of "曲线信息"
        IDC_ROW_LABEL_FIRST = 1310,  // five row labels of "曲线参数"
        IDC_TYPE_LABEL = 1320,
    };
    // Item data of the tree's start and end nodes.
    static constexpr int kStartNode = -1;
    static constexpr int kEndNode = -2;

    explicit CTraverDsgnDlg(TraverseSession& session, CWnd* parent = nullptr);
    ~CTraverDsgnDlg() override;

    // Switches and the IP file path (the controls' members).
    int m_autoLocate = 0;
    int m_createTjd = 0;
    int m_dynUpdate = 0;
    CString m_tjdPath;
    int m_choice = 0; // the checked curve type radio (TraverseCurveChoice)
    // Read at the start: annotation and standards check switches.
    int m_dimIP = 0, m_dimParam = 0, m_liveCheck = 0;
    int m_grade = -1, m_speed = -1, m_third = 0;
    // The panel texts: length, turning angle, T1, T2, start and end radius,
    // then the element parameters.
    CString m_length, m_turnAngle, m_T1, m_T2, m_startR, m_endR;
    CString m_A1, m_Ls1, m_R1, m_Ly1, m_A2, m_Ls2, m_R2, m_Ly2, m_A3, m_Ls3;

    CTreeCtrl m_tree;

    TraverseSession& Session() { return m_session; }
    CShowCurveDataDlg* CurveDataWindow() const { return m_dataWindow.get(); }
    CHtmlViewDlg* HelpWindow() const { return m_help.get(); }
    // Whether the entities of the record's elements blink.
    bool IsBlinking(int index) const;
    // The item data of a tree item as a signed number.
    int ItemIndex(HTREEITEM item) const;
    // The IP node of an item (itself when it has children, else its parent).
    HTREEITEM GetIPNode(HTREEITEM item) const;
    // 1 on the first node of a two-IP record, 2 on its second, 0 otherwise.
    int GetTwoIPNodeSide(HTREEITEM item) const;
    HTREEITEM GetNextTreeItem(HTREEITEM item) const;

    void BuildIPTree();
    void UpdateCurveTypeRadios();
    void ShowCurveInfo();
    void RealTimeCheckIP(const HhQx::CQxData& record);
    void StartBlink(const HhQx::CQxData& record);
    void StopBlink(const HhQx::CQxData& record);
    void LocateIP();

    // Handlers.
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnCurveTypeChanged();
    void OnCheckAutoLocate();
    void OnAdjustView();
    void OnCheckCreateTjdFile();
    void OnCheckDynUpdate();
    void OnDynUpdateSettings();
    void OnBrowseTjdFile();
    void OnDimCurveStakes();
    void OnModifyCurveParams();
    void OnDragT1();
    void OnDragT2();
    void DragTangentLength(int which);
    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnHelpLabel(UINT id);
    // Runs the jig on the record; true with the accepted curve in `curve`.
    virtual bool RunTangentJig(HhQx::CQxData& curve, double value, int type, int mode);

private:
    void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem);
    void ShowInfoControls(bool info, int rows);
    void EnableControl(int id, bool on);
    void ShowControl(int id, bool on);
    void RenameNode(HTREEITEM node, int code, bool partnerIsNext);
    void ShiftItemData(HTREEITEM from, int by);
    void FlushGraphics();
    void SelectedPoint(HTREEITEM item, int data, double& x, double& y) const;

    TraverseSession& m_session;
    std::unique_ptr<Tarvel::CEntityBlinker> m_blinker;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
    std::unique_ptr<CHtmlViewDlg> m_help;
    CString m_report;

    DECLARE_MESSAGE_MAP()
};

// The design window the command runs: the dialog on the session; after OK
// the dynamic update of the road's dependent data. True on OK.
bool RunTraverseDesignDialog(TraverseSession& session);

#pragma GCC visibility pop
