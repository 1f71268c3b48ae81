// CZYYDialog, "曲线法设计扩展-直圆圆": a straight line, circle 1 and circle 2
// joined by two curves, the first one spiral from the line to circle 1, the
// second from circle 1 to circle 2 (egg-shaped for nested circles, else a
// C- or S-type pair). The dialog works on copies of the picked line and
// circles and redraws both curves on "AXIS" after every change; an edit
// changes nothing until each of its steps has succeeded.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

class CZYYDialog : public CAcUiDialog {
public:
    enum {
        IDD = 1043,
        IDC_REFRESH = 3,
        IDC_ADJUST_VIEW = 4,
        IDC_A1 = 215,
        IDC_LS1 = 1070,
        IDC_LOCK1 = 1135,
        IDC_MOVE_CIRCLE = 1177,
        IDC_MOVE_LINE = 1175,
        IDC_LINE_POS = 1147,
        IDC_LINE_ANGLE = 1148,
        IDC_A2 = 1041,
        IDC_LS2 = 1042,
        IDC_A3 = 1045,
        IDC_LS3 = 1046,
        IDC_LOCK2 = 1115,
        IDC_MOVE2_C1 = 1179,
        IDC_MOVE2_C2 = 1180,
        IDC_MOVE2_NONE = 1181,
        IDC_MODE = 1182,
        IDC_RATIO = 1129,
        IDC_R1 = 1090,
        IDC_R1_DRAG = 1079,
        IDC_R2 = 1092,
        IDC_R2_DRAG = 1081,
        IDC_CENTRE1 = 1080,
        IDC_CENTRE2 = 1082,
        IDC_TRIM_LINE = 1170,
        IDC_TRIM1 = 1171,
        IDC_TRIM2 = 1172,
        IDC_CLOCKWISE = 1140,
        IDC_COUNTER = 1141,
        IDC_CONTROL = 1173,
        IDC_C = 1069,
        IDC_S = 1142,
        IDC_SKETCH = 1083,
    };

    explicit CZYYDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CZYYDialog() override;
    CZYYDialog(const CZYYDialog&) = delete;
    CZYYDialog& operator=(const CZYYDialog&) = delete;

    // Set by the command: the picked line, circle 1 and circle 2 (as the
    // working ids), both curves and their starting copies, the radii, the
    // line's points, the centres and the direction (1 when the first curve
    // turns left).
    AcDbObjectId m_ids[3];
    HhQx::CQxData m_curve1, m_curve2, m_start1, m_start2;
    double m_R[2] = {0, 0};
    AcGePoint3d m_lineStart, m_lineEnd;
    AcGePoint3d m_centre[2];
    int m_direction = 0;
    int m_directionSign = 1;

    // The dialog's values; spirals 0 (the first curve), 1 and 2 (the second).
    double m_A[3] = {0, 0, 0}, m_Ls[3] = {0, 50, 50};
    double m_ratio = 1;
    int m_lock[2] = {0, 0};
    int m_lockMode = 0;
    int m_move1 = 0; // 0 the circle moves, 1 the line
    int m_move2 = 0; // 0 circle 1, 1 circle 2, 2 none
    int m_control = 0;
    int m_cFlag = 1;
    int m_trim[3] = {1, 1, 1}; // line, circle 1, circle 2

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    bool SolveCurve();
    void UpdateControlStates();

    // The tooltips and the help pages behind the value labels.
    CurveDialogTips m_tips;
    CurveDialogHelp m_help;

protected:
    void SyncValuesFromCurve();
    bool ApplyElements();
    void ReadControls();
    void WriteControls();
    void DrawBothCurves();
    void DrawArrows();
    void ShowBothCurves();

    void OnRefresh();
    void OnFirstSpiral();
    void OnSecondSpiral(UINT id);
    void OnDirection(UINT id);
    void OnType(UINT id);
    void OnLock1();
    void OnLock2();
    void OnOptionChanged();
    void OnAdjustView();
    void OnSketch();
    void OnDrag(UINT id);
    void OnLabel(UINT id);
    bool RunDrag(UINT button);

private:
    bool MakeWorkingCopies();
    void Cleanup();
    void CollectPieces(AcDbObjectIdArray& ids) const;
    double Value(int id) const;
    void SetValue(int id, double value);

    AcDbObjectId m_picked[3];
    bool m_copiesMade = false;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;

    DECLARE_MESSAGE_MAP()
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
