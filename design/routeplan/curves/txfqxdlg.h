// CTxFqxDlg, "复曲线 卵形曲线设计": the curve over a two-IP traverse turning
// one way, two arcs R1 and R2 touching the line JD1–JD2: a compound curve
// with end spirals (form 0, curve type 3), of two arcs only (form 1, type 4)
// or an egg curve with a spiral between the arcs (form 2, type 5). In basic
// mode the user enters one radius (and its spirals) and the design step
// derives the rest (compoundcurve.h); in dynamic mode a radius or a spiral
// is dragged, the arc lengths following the chosen rule.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedesigndlg.h"
#include "routeplan/curves/numedit.h"

#include "ui/controls.h"

#include <memory>

class CBitmap;
class CurveUnitDialog;

class CTxFqxDlg : public CCurveDesignDlg {
public:
    enum {
        IDD = 1009,
        IDC_WITH_SPIRALS = 1012,
        IDC_WITHOUT_SPIRALS = 1013,
        IDC_EGG = 1018,
        IDC_BASIC = 1072,
        IDC_DYNAMIC = 1073,
        IDC_DRAG_TANGENT = 1067,
        IDC_DRAG_RADIUS = 1068,
        IDC_DRAG_SPIRAL = 1070,
        IDC_SPIRAL_KIND = 1108,
        IDC_DESIGN_PARAM = 1082,
        IDC_STEP = 1116,
        IDC_STEP_LIST = 1117,
        IDC_PICTURE = 1183,
        IDC_R1 = 1090,
        IDC_R2 = 1092,
        IDC_A1 = 1041,
        IDC_A2 = 1045,
        IDC_LS1 = 1042,
        IDC_LS2 = 1046,
        IDC_LY1 = 1084,
        IDC_LY2 = 1111,
        IDC_LF = 1103,
        IDC_AF = 1106,
        IDC_T1 = 1095,
        IDC_T2 = 1097,
        IDC_R1_LABEL = 1057,
        IDC_R2_LABEL = 1058,
        IDC_LY1_LABEL = 1187,
        IDC_LY2_LABEL = 1188,
        IDC_A1_LABEL = 1127,
        IDC_A2_LABEL = 1126,
        IDC_LS1_LABEL = 1134,
        IDC_LS2_LABEL = 1125,
        IDC_R1_BUTTON = 1098,
        IDC_R2_BUTTON = 1099,
        IDC_A1_BUTTON = 1102,
        IDC_A2_BUTTON = 1104,
        IDC_LS1_BUTTON = 1100,
        IDC_LS2_BUTTON = 1101,
        IDC_LY1_BUTTON = 1109,
        IDC_LY2_BUTTON = 1110,
        IDC_LF_BUTTON = 1105,
        IDC_AF_BUTTON = 1107,
        IDC_T1_BUTTON = 1079,
        IDC_T2_BUTTON = 1096,
    };
    // The pictures of the three forms.
    enum { IDB_WITH_SPIRALS = 1072, IDB_WITHOUT_SPIRALS = 1071, IDB_EGG = 1070 };

    explicit CTxFqxDlg(CWnd* parent = nullptr);
    ~CTxFqxDlg() override;

    CString m_R1, m_R2, m_A1, m_A2, m_Ls1, m_Ls2, m_Ly1, m_Ly2, m_Lf, m_Af, m_T1, m_T2;
    int m_form = 0;     // 0 with spirals, 1 without, 2 egg curve
    int m_method = 0;   // 0 basic parameters, 1 dynamic design
    int m_dragMode = 1; // 1 a radius, 2 a spiral ("拖动切线", 0, is never enabled)
    int m_param = 0;    // index into the design parameter list

    CNumEdit m_editR1, m_editR2, m_editA1, m_editA2, m_editLs1, m_editLs2;
    CEdit m_editLy1, m_editLy2, m_editLf, m_editAf, m_editT1, m_editT2;
    CComboBox m_spiralKind, m_paramList, m_stepList;
    CStatic m_picture;

    void OnBasicMode();
    void OnDynamicMode();
    void OnWithSpirals();
    void OnWithoutSpirals();
    void OnEggCurve();
    void OnSpiralKindChanged();
    void OnDesignParamChanged();
    void OnDragRadiusMode();
    void OnDragSpiralMode();
    void OnStepSwitch();
    void UpdateInputStates();
    void OnDragR1() { OnDragParam(IDC_R1_BUTTON); }
    void OnDragR2() { OnDragParam(IDC_R2_BUTTON); }
    void OnDragA1() { OnDragParam(IDC_A1_BUTTON); }
    void OnDragA2() { OnDragParam(IDC_A2_BUTTON); }
    void OnDragLs1() { OnDragParam(IDC_LS1_BUTTON); }
    void OnDragLs2() { OnDragParam(IDC_LS2_BUTTON); }
    void OnDragParam(int button);
    // "设计": solves, checks and draws the curve; the dialog stays open.
    void OnOK() override;

    // The picture shown for the form (IDB_…).
    int PictureId() const { return m_pictureId; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // After a drag: the texts by the elements' positions for the curve type.
    void WriteBackTexts() override;
    const wchar_t* HelpPageOf(int labelId) const override;

private:
    bool ValidateInputs();
    bool Refuse(CNumEdit& edit, const wchar_t* message);
    void SetForm(int form, int picture);
    void FillParamList();
    void EnterDragMode();
    void Enable(int id, bool on);
    void SetDragIcon(int id, bool on);
    bool SpiralsByA() const { return m_spiralKind.GetCurSel() == 0; }
    void ShowPicture(int id);
    void ShowTexts() { UpdateData(FALSE); }
    // T1 and T2 of the working curve from JD1 and JD2.
    void WriteTangents();

    bool m_inputR1 = true, m_inputR2 = false, m_inputA1 = false, m_inputA2 = false, m_inputLs1 = false,
         m_inputLs2 = false;
    int m_pictureId = 0;
    std::unique_ptr<CBitmap> m_bitmap;

    DECLARE_MESSAGE_MAP()
};

// The dialog behind the curve-unit commands ("CTxFqxDlg").
std::unique_ptr<CurveUnitDialog> CreateTxFqxDialog(CWnd* parent);

#pragma GCC visibility pop
