// CTxDlg, "凸形曲线设计": the convex curve of one IP, two spirals that meet
// at the radius R with no arc between them (β1 + β2 = α). The radius and the
// spirals are given by one of the control methods, or one of them is dragged.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedesigndlg.h"
#include "routeplan/curves/numedit.h"

#include "ui/controls.h"

class CTxDlg : public CCurveDesignDlg {
public:
    enum {
        IDD = 1007,
        IDC_BASIC = 1012,
        IDC_DYNAMIC = 1013,
        IDC_SYMMETRIC = 1085,
        IDC_SPIRAL_KIND = 1069,
        IDC_METHOD = 1082,
        IDC_METHOD_LABEL = 1094,
        IDC_DRAG_TANGENT = 1018,
        IDC_DRAG_CIRCLE = 1067,
        IDC_DRAG_SPIRAL = 1068,
        IDC_STEP = 1114,
        IDC_STEP_LIST = 1115,
        IDC_R = 1040,
        IDC_A1 = 1041,
        IDC_A2 = 1045,
        IDC_LS1 = 1042,
        IDC_LS2 = 1046,
        IDC_T1 = 1043,
        IDC_T2 = 1047,
        IDC_R_LABEL = 1185,
        IDC_A1_LABEL = 1127,
        IDC_A2_LABEL = 1126,
        IDC_LS1_LABEL = 1134,
        IDC_LS2_LABEL = 1125,
        IDC_R_BUTTON = 1089,
        IDC_A1_BUTTON = 1090,
        IDC_A2_BUTTON = 1079,
        IDC_LS1_BUTTON = 1091,
        IDC_LS2_BUTTON = 1087,
        IDC_T1_BUTTON = 1088,
        IDC_T2_BUTTON = 1092,
    };

    explicit CTxDlg(CWnd* parent = nullptr);
    ~CTxDlg() override;

    CString m_R, m_A1, m_A2, m_Ls1, m_Ls2, m_T1, m_T2;
    int m_method = 0;   // 0 basic parameters, 1 dynamic design
    int m_dragMode = 1; // 1 the circle, 2 a spiral ("拖动切线", 0, is never enabled)
    int m_control = 0;  // index into the control methods of the spiral kind
    BOOL m_symmetric = FALSE;

    CNumEdit m_editR, m_editA1, m_editA2, m_editLs1, m_editLs2;
    CEdit m_editT1, m_editT2;
    CComboBox m_spiralKind, m_methodList, m_stepList;

    void OnBasicMode();
    void OnDynamicMode();
    void OnSymmetric();
    void OnSpiralKindChanged();
    void OnControlMethodChanged();
    void OnDragCircleMode();
    void OnDragSpiralMode();
    void OnStepSwitch();
    void UpdateInputStates();
    void OnDragR() { OnDragParam(IDC_R_BUTTON); }
    void OnDragA1() { OnDragParam(IDC_A1_BUTTON); }
    void OnDragA2() { OnDragParam(IDC_A2_BUTTON); }
    void OnDragLs1() { OnDragParam(IDC_LS1_BUTTON); }
    void OnDragLs2() { OnDragParam(IDC_LS2_BUTTON); }
    void OnDragParam(int button);
    // "设计": derives, checks and draws the curve; the dialog stays open.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void WriteBackTexts() override;
    const wchar_t* HelpPageOf(int labelId) const override;

private:
    bool ValidateInputs(double R, double A1, double A2, double Ls1, double Ls2);
    bool Refuse(CNumEdit& edit, const wchar_t* message);
    void EnterDragMode();
    void Enable(int id, bool on);
    void SetDragIcon(int id, bool on);
    bool SpiralsByA() const { return m_spiralKind.GetCurSel() != 1; }
    void ShowTexts();

    bool m_inputR = true, m_inputA1 = false, m_inputA2 = false, m_inputLs1 = false, m_inputLs2 = false;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
