// CDsclPage, "直接式变速车道": a direct-type speed-change lane beside a
// main line. Its centre line (a connecting line or arc of length L, then a
// spiral of parameter A into the ramp circle) is built and drawn at once on
// "AXIS" with the circle it runs into; the values are typed or dragged, the
// cross lines mark where the lane's offset from the main line reaches W1,
// W2 and W3, and OK keeps the lane with its cross lines.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/maskedit.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::ramptools {

// What the lane's handler picked and hands to the dialog.
struct LaneInput {
    AcDbObjectId mainLine;
    AcGePoint3d P1, P2, P3;
    double startRadius = 0, endRadius = 0;
    bool mainIsLine = false;
};
// The lane dialog's runner: its result. With none put in place the
// module's dialog `CDsclPage` runs.
using LaneDialogRunner = int (*)(LaneInput& input);
LaneDialogRunner SetLaneDialogRunner(LaneDialogRunner runner);

class CDsclPage : public CAcUiDialog {
public:
    enum {
        IDD = 210,
        IDB_PICTURE = 249,
        IDC_ADJUST_VIEW = 4,
        IDC_A = 215,
        IDC_LEFT = 222,
        IDC_RIGHT = 223,
        IDC_FORMAT = 225,
        IDC_W1 = 226,
        IDC_W2 = 227,
        IDC_W3 = 228,
        IDC_DECELERATION = 229,
        IDC_ACCELERATION = 230,
        IDC_ANGLE_LABEL = 232,
        IDC_DMS = 1069,
        IDC_L = 1070,
        IDC_ANGLE = 1071,
        IDC_START_R = 1072,
        IDC_END_R = 1073,
        IDC_INFINITE = 1079,
        IDC_L_DRAG = 1080,
        IDC_START_R_DRAG = 1082,
        IDC_END_R_DRAG = 1083,
        IDC_CENTRE_DRAG = 1084,
        IDC_SHIFT_DRAG = 1085,
        IDC_A_DRAG = 1087,
        IDC_REFRESH = 1133,
        IDC_PICTURE = 1139,
    };

    explicit CDsclPage(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDsclPage() override;
    CDsclPage(const CDsclPage&) = delete;
    CDsclPage& operator=(const CDsclPage&) = delete;

    void SetInput(AcDbObjectId mainLine, const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3,
                  double startRadius, double endRadius, bool mainIsLine);

    double m_dW1 = 10, m_dW2 = 15, m_dW3 = 20;
    double m_dA = 0, m_dConnectLength = 0, m_dStartRad = 0, m_dEndRad = 0;
    double m_dDeflexionAngle = 0;
    CString m_strDeflexionAngle = L"000°00’00”";
    int m_nAngleFormat = 0;
    int m_nLeft = -1, m_nSpeedDownLane = -1;

    const HhQx::CQxData& Lane() const { return m_lane; }
    AcDbObjectId EndCircle() const { return m_circle; }
    const AcGePoint3d& RampPoint() const { return m_ptRampPick; }
    const AcGePoint3d& RampFoot() const { return m_ptRampFoot; }
    const AcGePoint3d& MainPoint() const { return m_ptMainPick; }
    // The cross lines drawn as LINEs on OK.
    const AcDbObjectIdArray& CrossLines() const { return m_crossLines; }
    double Angle() const { return m_angle; }

    // The deflection in radians from the controls; false (the angle 0) for
    // minutes or seconds of 60 or more, or a taper rate below the edit's
    // least.
    bool GetDeflexionAngle(double& angle);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void LoadSettings();
    void SaveSettings();
    void UpdateAngleFormat();
    bool Compute(bool drawLines);
    void RefreshFromCurve();
    void EraseDrawn();
    void DragParameter(int mode);
    bool Recompute(bool drawLines);

    void OnDragL() { DragParameter(0); }
    void OnDragA() { DragParameter(1); }
    void OnDragStartR() { DragParameter(2); }
    void OnDragEndR() { DragParameter(3); }
    void OnDragCentre() { DragParameter(4); }
    void OnDragShift() { DragParameter(5); }
    void OnInfinite();
    void OnFormat();
    void OnSideOrKind();
    void OnRefresh();
    void OnAdjustView();

    void ReadControls();
    void WriteControls();

private:
    AcDbObjectId m_idMainLine;
    AcGePoint3d m_ptMainPick, m_ptRampPick, m_ptRampFoot;
    bool m_bMainIsLine = false;
    double m_angle = 0;
    bool m_widthsInOrder = true;
    HhQx::CQxData m_lane;
    AcDbObjectId m_circle;
    AcGePoint3d m_centre;
    AcDbObjectIdArray m_crossLines;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
    CSuperEdit m_editW1, m_editW2, m_editW3, m_editA, m_editL, m_editStartR, m_editEndR, m_editAngle;
    CXTMaskEdit m_editDms;

    DECLARE_MESSAGE_MAP()
};

// "ic_directspeedchangelane": the main line and the adjacent ramp circle
// picked, the lane dialog shown; 0 when a pick failed or the main line
// cannot be opened, else RTNORM.
int DirectSpeedChangeLaneFn();

} // namespace rampwork::ramptools

#pragma GCC visibility pop
