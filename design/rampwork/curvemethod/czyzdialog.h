// CZYZDialog, "曲线法设计扩展-直圆直": two straight lines and a circle joined
// by two line–circle curves, the first from line 1 to the circle, the
// second computed from line 2 towards the circle with the opposite turn
// (against the route, so its arrows are drawn reversed). The dialog works
// on copies of the picked lines and circle and redraws both curves on
// "AXIS" after every change; an edit changes nothing until each of its
// steps has succeeded.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

class CZYZDialog : public CAcUiDialog {
public:
    enum {
        IDC_ADJUST_VIEW = 4,
        IDC_R_DRAG1 = 240,
        IDC_MOVE1_LINE = 241,
        IDC_CENTRE_1 = 242,
        IDC_MOVE2_LINE = 244,
        IDC_CENTRE_2 = 245,
        IDC_R_DRAG2 = 246,
        IDC_DIR_CLOCKWISE = 1012,
        IDC_DIR_COUNTER = 1013,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDD = 1047,
        IDC_SKETCH = 1080,
        IDC_LINE2_POS = 1083,
        IDC_LINE2_ANGLE = 1084,
        IDC_R = 1090,
        IDC_R_SECOND = 1092,
        IDC_LOCK2 = 1115,
        IDC_REFRESH = 1133,
        IDC_LOCK1 = 1135,
        IDC_LINE1_POS = 1147,
        IDC_LINE1_ANGLE = 1148,
        IDC_TRIM_LINE1 = 1172,
        IDC_TRIM_LINE2 = 1173,
        IDC_TRIM_CIRCLE = 1174,
        IDC_CONTROL = 1175,
        IDC_MOVE1_CIRCLE = 1179,
        IDC_MOVE2_CIRCLE = 1180,
    };

    explicit CZYZDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CZYZDialog() override;
    CZYZDialog(const CZYZDialog&) = delete;
    CZYZDialog& operator=(const CZYZDialog&) = delete;

    // Set by the command: the picked line 1, line 2 and circle (as the
    // working ids), both curves and their starting copies, R, the lines'
    // points, the centre and the direction (1 when the first curve turns
    // left).
    AcDbObjectId m_ids[3];
    HhQx::CQxData m_curve1, m_curve2, m_start1, m_start2;
    double m_R = 10;
    AcGePoint3d m_line[2][2]; // [line][start, end]
    AcGePoint3d m_centre;
    int m_direction = 0;
    int m_directionSign = 0;

    double m_A[2] = {10, 10}, m_Ls[2] = {10, 10};
    int m_lock[2] = {0, 0};
    int m_move[2] = {0, 0}; // 0 the circle moves, 1 the curve's line
    int m_control = 0;
    int m_trim[3] = {1, 1, 1}; // line 1, circle, line 2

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
    void OnSecondR();
    void OnSpiral(UINT id);
    void OnDirection(UINT id);
    void OnLock1();
    void OnLock2();
    void OnOptionChanged();
    void OnAdjustView();
    void OnSketch();
    void OnDrag(UINT id);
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
