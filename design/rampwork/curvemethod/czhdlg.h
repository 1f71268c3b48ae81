// CZHDlg, "曲线法设计直圆缓和曲线": one spiral from a straight line into a
// circle or arc. R, A and Ls are typed or dragged with live redraw on
// "AXIS"; a spiral edit moves the circle or the line; OK trims both to the
// spiral. CZHCurvecraft is the design flow of ic_zy: it picks the line and
// the circle (or an existing line-to-arc curve to edit), runs the dialog and
// makes the result part of the road.
#pragma once
#pragma GCC visibility push(default)

#include "rampwork/curvemethod/dialogtips.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

class CZHDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1011,
        IDC_ADJUST_VIEW = 4,
        IDC_A = 215,
        IDC_LS = 1070,
        IDC_R = 1040,
        IDC_LINE_POS = 1079,
        IDC_LINE_ANGLE = 1080,
        IDC_R_DRAG = 1081,
        IDC_CENTRE = 1082,
        IDC_LS_DRAG = 1084,
        IDC_A_DRAG = 1087,
        IDC_REFRESH = 1133,
        IDC_CLOCKWISE = 1140,
        IDC_LOCK = 1169,
        IDC_TRIM_LINE = 1170,
        IDC_CONTROL = 1173,
        IDC_TRIM_CIRCLE = 1174,
        IDC_MOVE_LINE = 1175,
        IDC_COUNTER = 1176,
        IDC_MOVE_CIRCLE = 1177,
    };

    explicit CZHDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CZHDlg() override;
    CZHDlg(const CZHDlg&) = delete;
    CZHDlg& operator=(const CZHDlg&) = delete;

    // Set by the flow: the picked circle and line (as the working ids), the
    // current and the initial curve, the values and geometry, the direction.
    AcDbObjectId m_circle, m_line;
    HhQx::CQxData m_curve, m_initial;
    double m_R = 0, m_A = 0, m_Ls = 0;
    AcGePoint3d m_lineStart, m_lineEnd, m_centre;
    int m_direction = 0, m_directionSign = 0;
    int m_lock = 0, m_trimLine = 1, m_trimCircle = 1, m_control = 0, m_move = 0;
    // The road of the curve and the real-time plan standards check after
    // every redraw, drag and OK.
    int m_liveCheck = 0;
    CString m_checkRoadName;
    int m_grade = -1, m_speed = -1, m_fourth = 0;

    CurveDialogTips m_tips;
    CurveDialogHelp m_help;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    bool SolveCurve();
    void UpdateControlStates();

protected:
    void SyncValuesFromCurve();
    bool ApplyCircles();
    void ReadControls();
    void WriteControls();
    void Redraw();
    void LiveCheck();
    void OnRChanged();
    void OnSpiralChanged();
    void OnDirection(UINT id);
    void OnOptionChanged();
    void OnAdjustView();
    void OnButton(UINT id);
    bool RunDrag(UINT button);

private:
    void EraseCurve();
    void Cleanup();
    double Value(int id) const;

    AcDbObjectId m_pickedCircle, m_pickedLine;
    bool m_copiesMade = false;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;

    DECLARE_MESSAGE_MAP()
};

class CZHCurvecraft {
public:
    CZHCurvecraft() = default;
    virtual ~CZHCurvecraft() = default;
    // The whole design: RTNORM (also after Cancel) or RTERROR.
    int Run(AcDbObjectId entity, bool given);

    CZHDlg m_dialog;

private:
    int Pick(AcDbObjectId entity, bool given);
    bool FindJoined();
    void Orient();

    bool m_edit = false;
    double m_R = 0, m_Ls = 0, m_startStake = 0;
    CString m_roadName, m_stakeApp = L"DOZI_*";
    AcGePoint3d m_lineStart, m_lineEnd, m_centre;
    AcDbObjectId m_line, m_circle, m_picked, m_roadEntity;
    HhQx::CQxData m_curve, m_initial;
    HhQx::CurveArray m_others;
    bool m_staked = false;
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
