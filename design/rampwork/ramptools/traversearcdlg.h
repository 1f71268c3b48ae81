// CTraverseMethodArcDlg, "圆弧设计": the arc between two traverse lines that
// meet at an intersection point. R, L and T are typed or dragged with live
// redraw on "AXIS", the arc can be made a switchback arc ("回头型"), and OK
// cuts or extends the two lines to the arc's tangent points.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::ramptools {

class CTraverseMethodArcDlg : public CAcUiDialog {
public:
    enum {
        IDD = 214,
        IDC_REFRESH = 3,
        IDC_ADJUST_VIEW = 4,
        IDC_PICTURE = 237,
        IDC_SWITCHBACK = 243,
        IDB_NORMAL = 245,
        IDB_SWITCHBACK = 247,
        IDC_R = 1040,
        IDC_L = 1070,
        IDC_T = 1071,
        IDC_R_DRAG = 1075,
        IDC_L_DRAG = 1081,
        IDC_T_DRAG = 1082,
    };

    explicit CTraverseMethodArcDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CTraverseMethodArcDlg() override;
    CTraverseMethodArcDlg(const CTraverseMethodArcDlg&) = delete;
    CTraverseMethodArcDlg& operator=(const CTraverseMethodArcDlg&) = delete;

    // The two lines, the start azimuth θ1 along line 1 towards the
    // intersection point, the angle β between the lines, the intersection
    // point and the drawn arc.
    void SetDesignData(AcDbObjectId line1, AcDbObjectId line2, double startDirection, double beta,
                       AcGePoint3d intersection, HhQx::CQxData curve);

    double m_L = 10, m_R = 10, m_T = 10;
    int m_switchback = 0;
    // The arc as now drawn.
    const HhQx::CQxData& Curve() const { return m_curve; }
    double TurnAngle() const { return m_alpha; }
    UINT PictureShown() const { return m_picture; }

    // One traverse line cut or extended to the arc's tangent point P (S on
    // line 1, E on line 2): `away` is the unit vector along which the line
    // continues past P away from the arc's side of the intersection point I
    // (−u of θ1 on line 1, −v towards I on line 2, as the table of each
    // line has it). The new start and end.
    static void FitLine(AcGePoint3d& start, AcGePoint3d& end, const AcGePoint3d& I, const AcGePoint3d& P,
                        const AcGeVector3d& along, bool switchback, bool second);

    // The help pages behind the labels "R:" and "L:".
    curvemethod::CurveDialogHelp m_help;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SyncValuesFromCurve();
    void RecomputeArc();
    void RedrawCurve();
    void ShowPicture();
    void OnRChanged();
    void OnLChanged();
    void OnTChanged();
    void OnSwitchback();
    void OnAdjustView();
    void OnDragR();
    void OnDragL();
    void OnDragT();
    void OnLabel(UINT id);
    void RunDrag(double value, int type, int mode);

private:
    void ReadControls();
    void WriteControls();
    double Value(int id) const;

    AcDbObjectId m_line1, m_line2;
    double m_theta1 = 0, m_beta = 0, m_alpha = 0;
    AcGePoint3d m_intersection;
    HhQx::CQxData m_curve;
    UINT m_picture = IDB_NORMAL;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;

    DECLARE_MESSAGE_MAP()
};

} // namespace rampwork::ramptools

#pragma GCC visibility pop
