// CYZYDialog, "曲线法设计扩展-圆直圆": circle 1 and circle 2 joined through a
// straight line by two line–circle curves, both computed from the line
// towards their circle, so the first one runs against the route (its turn
// and arrows reversed). The designer types the spirals, the radii and the
// length of the straight between the spirals, and drags radii, centres and
// the line; an edit changes nothing until each of its steps has succeeded.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

class CYZYDialog : public CAcUiDialog {
public:
    enum {
        IDC_ADJUST_VIEW = 4,
        IDC_R1_DRAG = 240,
        IDC_MOVE1_LINE = 241,
        IDC_CENTRE1 = 242,
        IDC_MOVE2_LINE = 244,
        IDC_CENTRE2 = 245,
        IDC_R2_DRAG = 246,
        IDC_DISTANCE = 264,
        IDC_CLOCKWISE = 1012,
        IDC_COUNTER = 1013,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDD = 1045,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDC_SKETCH = 1080,
        IDC_LINE_POS2 = 1083,
        IDC_LINE_ANGLE2 = 1084,
        IDC_R1 = 1090,
        IDC_R2 = 1092,
        IDC_LOCK2 = 1115,
        IDC_REFRESH = 1133,
        IDC_LOCK1 = 1135,
        IDC_LINE_POS = 1147,
        IDC_LINE_ANGLE = 1148,
        IDC_TRIM_LINE = 1170,
        IDC_TRIM1 = 1171,
        IDC_TRIM2 = 1172,
        IDC_CONTROL = 1173,
        IDC_MOVE1_CIRCLE = 1179,
        IDC_MOVE2_CIRCLE = 1180,
    };

    explicit CYZYDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CYZYDialog() override;
    CYZYDialog(const CYZYDialog&) = delete;
    CYZYDialog& operator=(const CYZYDialog&) = delete;

    // Set by the command: the picked line, circle 1 and circle 2 (as the
    // working ids), both curves and their starting copies, the radii, the
    // line's points and the centres.
    AcDbObjectId m_ids[3];
    HhQx::CQxData m_curve1, m_curve2, m_start1, m_start2;
    double m_R[2] = {10, 10};
    AcGePoint3d m_lineStart, m_lineEnd;
    AcGePoint3d m_centre[2];

    double m_A[2] = {10, 10}, m_Ls[2] = {10, 10};
    double m_distance = 0; // along the line from the first spiral's start to the second's
    int m_direction = 0;   // 1 "逆时针": the first curve turns +1
    int m_lock[2] = {0, 0};
    int m_move[2] = {0, 0}; // 0 the curve's circle moves, 1 the line
    int m_control = 0;
    int m_trim[3] = {1, 1, 1}; // circle 1, the line, circle 2

    // The signed distance between the curves' start points: negative when
    // the second start lies behind the first along the second curve's start
    // direction.
    static double SpiralDistance(const HhQx::CQxData& first, const HhQx::CQxData& second);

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
    int FirstTurn() const;
    int SecondTurn(int first) const;

    void OnRefresh();
    void OnSpiral(UINT id);
    void OnDistance();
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
