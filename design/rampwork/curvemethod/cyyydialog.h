// CYYYDialog, "曲线法设计扩展-圆圆圆": three circles (or arcs) joined by two
// circle–circle curves, the first from circle 1 to circle 2, the second from
// circle 2 to circle 3; each egg-shaped, C-type or S-type by the circles'
// position and its type option. The dialog works on copies of the picked
// circles (hidden while it is open) and redraws both curves on "AXIS" after
// every change; an edit changes nothing until each of its steps has
// succeeded.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

class CYYYDialog : public CAcUiDialog {
public:
    enum {
        IDD = 1049,
        IDC_ADJUST_VIEW = 4,
        IDC_CONTROL = 1174,
        IDC_C1 = 1156,
        IDC_S1 = 1157,
        IDC_C2 = 1070,
        IDC_S2 = 1146,
        IDC_TRIM1 = 1171,
        IDC_TRIM2 = 1172,
        IDC_TRIM3 = 1173,
        IDC_CLOCKWISE = 1140,
        IDC_COUNTER = 1141,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDC_LOCK1 = 1135,
        IDC_MOVE1_C1 = 1179,
        IDC_MOVE1_C2 = 1180,
        IDC_MOVE1_NONE = 238,
        IDC_MODE1 = 235,
        IDC_RATIO1 = 1129,
        IDC_R1 = 1090,
        IDC_R1_DRAG = 1079,
        IDC_R2 = 1092,
        IDC_R2_DRAG = 1081,
        IDC_CENTRE1 = 1167,
        IDC_CENTRE2 = 1165,
        IDC_A3 = 1043,
        IDC_LS3 = 1044,
        IDC_A4 = 1047,
        IDC_LS4 = 1048,
        IDC_LOCK2 = 1115,
        IDC_MOVE2_C2 = 1183,
        IDC_MOVE2_C3 = 1184,
        IDC_MOVE2_NONE = 1185,
        IDC_MODE2 = 1186,
        IDC_RATIO2 = 1130,
        IDC_R2_SECOND = 1152,
        IDC_R2_SECOND_DRAG = 236,
        IDC_R3 = 1091,
        IDC_R3_DRAG = 1083,
        IDC_CENTRE2_SECOND = 1085,
        IDC_CENTRE3 = 1155,
        IDC_SKETCH = 1080,
        IDC_REFRESH = 1133,
    };

    explicit CYYYDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CYYYDialog() override;
    CYYYDialog(const CYYYDialog&) = delete;
    CYYYDialog& operator=(const CYYYDialog&) = delete;

    // Set by the command before the dialog runs: the picked circles (as the
    // working ids), both curves and their starting copies, the radii and
    // centres, and the direction (1 when the first curve turns left).
    AcDbObjectId m_ids[3];
    HhQx::CQxData m_curve1, m_curve2, m_start1, m_start2;
    double m_R[3] = {0, 0, 0};
    AcGePoint3d m_centre[3];
    int m_direction = 0;
    int m_directionSign = 0;

    // The dialog's values (public for the command and the tests).
    double m_A[4] = {0, 0, 0, 0}, m_Ls[4] = {0, 0, 0, 0};
    double m_ratio[2] = {0, 0};
    int m_lock[2] = {0, 0};
    int m_lockMode[2] = {0, 0};
    int m_move[2] = {0, 0};
    int m_control = 0;
    int m_cFlag[2] = {1, 1};
    int m_trim[3] = {1, 1, 1};

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    // The whole pair from the radii, centres and options on copies; both
    // curves and the circles change only when both curves can be computed.
    bool SolveCurve();
    void UpdateControlStates();

    // The tooltips and the help pages behind the value labels.
    CurveDialogTips m_tips;
    CurveDialogHelp m_help;

protected:
    void SyncValuesFromCurve();
    bool ApplyCircles();
    void ReadControls();
    void WriteControls();
    void DrawBothCurves();
    void DrawArrows();
    void ShowBothCurves();

    void OnRefresh();
    void OnSecondR2();
    void OnSpiral(UINT id);
    void OnDirection(UINT id);
    void OnType(UINT id);
    void OnLock1();
    void OnLock2();
    void OnOptionChanged();
    void OnAdjustView();
    void OnSketch();
    void OnDrag(UINT id);
    // The drag of one value by the curve drag jig: true when accepted.
    bool RunDrag(UINT button);

private:
    bool MakeWorkingCopies();
    void Cleanup();
    void CollectPieces(AcDbObjectIdArray& ids, bool spiralsOnly) const;
    void SpiralEdit(int curve, bool editedA, bool editedFirst);
    double Value(int id) const;
    void SetValue(int id, double value);

    AcDbObjectId m_picked[3];
    bool m_copiesMade = false;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;

    DECLARE_MESSAGE_MAP()
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
