// CHtqxDlg, "回头曲线设计": the switchback curve (spiral A1/Ls1, arc R,
// spiral A2/Ls2, turning by more than π) between two guide lines that meet
// at an intersection point. The values are typed or dragged with live
// redraw on "AXIS"; T1 and T2 follow from them, and OK writes the curve,
// fits both guide lines to its ends and updates the road along it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadstore/superedit.h"

#include "rampwork/curvemethod/dialogtips.h"

#include "hostui/acui.h"

#include <memory>

class CShowCurveDataDlg;

namespace rampwork::ramptools {

struct SwitchbackHandOver;

class CHtqxDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1042,
        IDB_PICTURE = 217,
        IDC_REFRESH = 3,
        IDC_ADJUST_VIEW = 4,
        IDC_R = 1040,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDC_T1 = 1043,
        IDC_RS = 1044,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDC_T2 = 1047,
        IDC_RE = 1137,
        IDC_CONTROL = 1068,
        IDC_R_DRAG = 1075,
        IDC_A1_DRAG = 1076,
        IDC_T1_DRAG = 1078,
        IDC_A2_DRAG = 1080,
        IDC_LS2_DRAG = 1081,
        IDC_T2_DRAG = 1082,
        IDC_LOCK_LS = 1114,
        IDC_STEP_ON = 1133,
        IDC_STEP = 1134,
        IDC_LS1_DRAG = 1136,
        IDC_SYMMETRIC = 1138,
        IDC_PICTURE = 1139,
        IDC_LABEL_R = 246,
        IDC_LABEL_A2 = 248,
        IDC_LABEL_LS2 = 249,
        IDC_LABEL_LS1 = 250,
        IDC_LABEL_A1 = 251,
    };

    explicit CHtqxDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHtqxDlg() override;
    CHtqxDlg(const CHtqxDlg&) = delete;
    CHtqxDlg& operator=(const CHtqxDlg&) = delete;

    // What the owner hands in before the dialog is shown.
    void SetInput(const SwitchbackHandOver& handOver);

    // The curve as now drawn (on OK the final one).
    const HhQx::CQxData& Curve() const { return m_curve; }

    // The shown values (texts, so that a radius can read "无穷大").
    CString m_strR = L"100", m_strRs = L"无穷大", m_strRe = L"无穷大";
    CString m_strA1 = L"0", m_strA2 = L"0", m_strLs1 = L"0", m_strLs2 = L"0";
    double m_dT1 = 0, m_dT2 = 0;
    BOOL m_bSymmetric = TRUE;
    int m_nSpiralControl = 0; // 0 "A", 1 "Ls"
    BOOL m_bBuChang = FALSE;
    int m_nBuChang = 0;
    BOOL m_bLockLs = FALSE;

    // Road information handed to the plan standards check.
    CString m_roadName;
    int m_grade = -1, m_speed = -1, m_fourth = 0;
    int m_liveCheck = 0;

    // How often a text-changed handler ran (the controls filled by the
    // dialog itself raise none).
    int m_dependentRuns = 0;

    curvemethod::CurveDialogHelp m_help;
    curvemethod::CurveDialogTips m_tips;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    // The text of a radius edit as a number ("无穷大" is 1e8).
    static double RadiusOf(const CString& text);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControlStates();
    void ShowCurveValues();
    // The values into the curve; true when they give a switchback (the
    // curve keeps its values otherwise).
    bool ApplyValues();
    // The checks and the tangent lengths of the curve `work`.
    bool CheckAndComputeTangents(HhQx::CQxData& work);
    void DragParameter(const CString& value, int kind, int mode, int type);
    void ReadControls();

    void OnSymmetric();
    void OnControl();
    void OnStepOn();
    void OnLockLs();
    void OnRefresh();
    void OnAdjustView();
    void OnRChanged();
    void OnA1Changed();
    void OnLs1Changed();
    void OnRsChanged();
    void OnReChanged();
    void OnA2Changed();
    void OnLs2Changed();
    void OnDragR();
    void OnDragA1();
    void OnDragA2();
    void OnDragLs1();
    void OnDragLs2();
    void OnDragT1();
    void OnDragT2();
    void OnLabel(UINT id);

private:
    void WriteControls();
    void Message(const wchar_t* text);
    void LiveCheck();
    void EraseCurve();
    // Every entity OK writes can be opened for write and lies on an
    // unlocked layer.
    bool CanWriteAll() const;
    void FitLine(AcDbObjectId id, const AcGePoint3d& P, double T, bool first);

    HhQx::CQxData m_curve, m_initial;
    AcDbObjectId m_line1, m_line2;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
    CSuperEdit m_editR, m_editA1, m_editA2, m_editLs1, m_editLs2;
    bool m_filling = false;
    bool m_opened = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace rampwork::ramptools

#pragma GCC visibility pop
