// The transitions between two circles or arcs: CYYSCDlg, the dialog of a
// C-type or S-type pair of spirals (ic_c, ic_s), and CYYLDlg, the dialog of
// an egg-shaped spiral between nested circles (ic_l), on one frame; and the
// design flows CYYCCurverDesign, CYYSCurverDesign and CYYLCurverDesign that
// pick the circles (or an existing curve to edit), run the dialog and make
// the result part of the road.
#pragma once
#pragma GCC visibility push(default)

#include "rampwork/curvemethod/dialogtips.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "hostui/acui.h"

#include <memory>
#include <span>

class CShowCurveDataDlg;
class DynamicCurveJig;

namespace rampwork::curvemethod {

// What the two dialogs share: the working copies of the two circles, the
// value edits, the redraw, OK and Cancel.
class CArcArcDlgBase : public CAcUiDialog {
public:
    enum {
        IDC_REFRESH = 3,
        IDC_ADJUST_VIEW = 4,
        IDC_R1 = 1090,
        IDC_R2 = 1092,
        IDC_R1_DRAG = 1079,
        IDC_R2_DRAG = 1081,
        IDC_CENTRE1 = 1080,
        IDC_CENTRE2 = 1082,
        IDC_LOCK = 1114,
        IDC_TRIM1 = 1171,
        IDC_TRIM2 = 1172,
        IDC_CONTROL = 1173,
        IDC_MOVE_C1 = 1179,
        IDC_MOVE_C2 = 1180,
    };

    CArcArcDlgBase(UINT templateId, CWnd* parent, HINSTANCE resources);
    ~CArcArcDlgBase() override;

    // Set by the flow: the picked circles (as the working ids), the current
    // and the initial curve, the radii and centres, the direction.
    AcDbObjectId m_ids[2];
    HhQx::CQxData m_curve, m_initial;
    double m_R[2] = {10, 10};
    AcGePoint3d m_centre[2];
    int m_direction = 0, m_directionSign = 0;
    int m_lock = 0, m_control = 0, m_move = 0;
    int m_trim[2] = {0, 0};
    // The road of the curve and the real-time plan standards check after
    // every redraw (S-type and egg curves; the C flow runs without it).
    int m_liveCheck = 0;
    CString m_roadName;
    int m_grade = -1, m_speed = -1, m_fourth = 0;

    CurveDialogTips m_tips;
    CurveDialogHelp m_help;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    // The curve from the radii, centres and options; the circles follow on
    // success, the computation's text is shown on failure.
    virtual bool SolveCurve() = 0;
    virtual void UpdateControlStates() = 0;

protected:
    virtual const wchar_t* DialogName() const = 0;
    virtual void SyncValuesFromCurve() = 0;
    virtual void ReadControls();
    virtual void WriteControls();
    virtual void OnSpiral(UINT id) = 0;
    // The value edits whose handler Enter runs.
    virtual std::span<const UINT> ValueEdits() const = 0;
    // The accept of the frame: the curve drawn and tagged, the circles
    // trimmed, the road handed over, the picked circles erased.
    void Accept();
    bool ApplyCircles();
    void EraseCurve();
    void Redraw();
    void LiveCheck();
    void OnRadius();
    void OnDirection(UINT id);
    void OnOptionChanged();
    void OnAdjustView();
    void OnLabel(UINT id);
    // The drag buttons: a radius (codes 21, 22), a centre (23, 24) or a
    // spiral value (35 A, 36 Ls) through the curve drag jig; true when the
    // drag was accepted.
    void OnDragButton(UINT id);
    bool RunDrag(int code, int type, int spiral);
    // What a dialog adds to the jig and takes back from it.
    virtual void PrepareJig(DynamicCurveJig& jig, int code, int spiral) = 0;
    virtual void TakeSpiralDrag(const HhQx::CQxData& before) = 0;
    virtual bool SolvesBeforeDrag() const = 0;
    // The drag of a spiral button: its code (35, 36), its spiral (1, 2),
    // or code 0 for no spiral button.
    virtual int SpiralDragOf(UINT id, int& spiral) const = 0;
    double Value(int id) const;
    void SetValue(int id, double value);

    AcDbObjectId m_picked[2];
    bool m_copiesMade = false;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
};

class CYYSCDlg : public CArcArcDlgBase {
public:
    enum {
        IDD = 1017,
        IDC_CLOCKWISE = 1067,
        IDC_COUNTER = 1068,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDC_MOVE_NONE = 1181,
        IDC_MODE = 1182,
        IDC_RATIO = 1129,
        IDC_A1_DRAG = 1076,
        IDC_LS1_DRAG = 1136,
        IDC_A2_DRAG = 1085,
        IDC_LS2_DRAG = 1086,
    };
    explicit CYYSCDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // 1 S-type (the default), 0 C-type (ic_c).
    int m_scMode = 1;
    double m_A[2] = {0, 0}, m_Ls[2] = {10, 10};
    double m_ratio = 1;
    int m_lockMode = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool SolveCurve() override;
    void UpdateControlStates() override;

protected:
    const wchar_t* DialogName() const override { return L"routeplan:CYYSCDlg"; }
    void SyncValuesFromCurve() override;
    void ReadControls() override;
    void WriteControls() override;
    void OnSpiral(UINT id) override;
    std::span<const UINT> ValueEdits() const override;
    void OnRadiusOrRatio();
    void OnModeChanged();
    void OnLs1Drag() { OnDragButton(IDC_LS1_DRAG); }
    void PrepareJig(DynamicCurveJig& jig, int code, int spiral) override;
    void TakeSpiralDrag(const HhQx::CQxData& before) override;
    bool SolvesBeforeDrag() const override { return false; }
    int SpiralDragOf(UINT id, int& spiral) const override;

    DECLARE_MESSAGE_MAP()
};

class CYYLDlg : public CArcArcDlgBase {
public:
    enum {
        IDD = 1015,
        IDC_CLOCKWISE = 1012,
        IDC_COUNTER = 1013,
        IDC_A = 215,
        IDC_LS = 1070,
        IDC_A_DRAG = 1087,
        IDC_LS_DRAG = 1084,
    };
    explicit CYYLDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    double m_A = 0, m_Ls = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool SolveCurve() override;
    void UpdateControlStates() override;

protected:
    const wchar_t* DialogName() const override { return L"routeplan:CYYLDlg"; }
    void SyncValuesFromCurve() override;
    void ReadControls() override;
    void WriteControls() override;
    void OnSpiral(UINT id) override;
    std::span<const UINT> ValueEdits() const override;
    void OnRadiusEgg();
    void PrepareJig(DynamicCurveJig& jig, int code, int spiral) override;
    void TakeSpiralDrag(const HhQx::CQxData& before) override;
    bool SolvesBeforeDrag() const override { return true; }
    int SpiralDragOf(UINT id, int& spiral) const override;

    DECLARE_MESSAGE_MAP()
};

// The design flow of one kind: 8 C-type (ic_c), 7 S-type (ic_s), 9 egg
// (ic_l). Run: RTNORM (also after Cancel), RTERROR when a selection or the
// first computation failed, 1 when the second selection found no circle.
class CArcArcCurveDesign {
public:
    explicit CArcArcCurveDesign(int kind) : m_kind(kind) {}
    virtual ~CArcArcCurveDesign() = default;
    int Run(AcDbObjectId curve, bool fromArgument);

private:
    int SelectFirst(AcDbObjectId entity, bool given);
    bool FindCircles();
    int m_kind;
    bool m_edit = false;
    AcDbObjectId m_curveEntity, m_circle[2], m_roadEntity;
    double m_R[2] = {0, 0}, m_startStake = 0;
    AcGePoint3d m_centre[2];
    CString m_stakeApp = L"DOZI_*", m_roadName;
    HhQx::CQxData m_curve, m_initial;
    HhQx::CurveArray m_others;
};

class CYYCCurverDesign : public CArcArcCurveDesign {
public:
    CYYCCurverDesign() : CArcArcCurveDesign(8) {}
};
class CYYSCurverDesign : public CArcArcCurveDesign {
public:
    CYYSCurverDesign() : CArcArcCurveDesign(7) {}
};
class CYYLCurverDesign : public CArcArcCurveDesign {
public:
    CYYLCurverDesign() : CArcArcCurveDesign(9) {}
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
