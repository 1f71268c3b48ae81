// CJbDlg, "基本型曲线设计": the basic curve of one IP, spiral – arc – spiral,
// symmetric or not, either spiral may be absent. It is controlled by its
// basic parameters (R with the spirals by A or by length), by a tangent
// length, by the external distance, or by dragging one parameter.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedesigndlg.h"
#include "routeplan/curves/numedit.h"

#include "ui/controls.h"

class CJbDlg : public CCurveDesignDlg {
public:
    enum {
        IDD = 1004,
        IDC_BASIC = 1012,
        IDC_TANGENT = 1013,
        IDC_EXTERNAL = 1018,
        IDC_DYNAMIC = 1067,
        IDC_DRAG_TANGENT = 1070,
        IDC_DRAG_ARC = 1072,
        IDC_DRAG_SPIRAL = 1073,
        IDC_SPIRAL_KIND = 1068,
        IDC_ITEM = 1069,
        IDC_ITEM_LABEL = 1083,
        IDC_SYMMETRIC = 1016,
        IDC_STEP = 1112,
        IDC_STEP_LIST = 1113,
        IDC_R = 1040,
        IDC_E = 1044,
        IDC_A1 = 1041,
        IDC_LS1 = 1042,
        IDC_T1 = 1043,
        IDC_A2 = 1045,
        IDC_LS2 = 1046,
        IDC_T2 = 1047,
        IDC_R_LABEL = 1185,
        IDC_A1_LABEL = 1127,
        IDC_LS1_LABEL = 1134,
        IDC_A2_LABEL = 1126,
        IDC_LS2_LABEL = 1125,
        IDC_R_BUTTON = 1075,
        IDC_A1_BUTTON = 1076,
        IDC_LS1_BUTTON = 1077,
        IDC_T1_BUTTON = 1078,
        IDC_E_BUTTON = 1079,
        IDC_A2_BUTTON = 1080,
        IDC_LS2_BUTTON = 1081,
        IDC_T2_BUTTON = 1082,
    };

    explicit CJbDlg(CWnd* parent = nullptr);
    ~CJbDlg() override;

    // The parameter texts, filled by the handler and written back after
    // every replacement.
    CString m_R, m_E, m_A1, m_Ls1, m_T1, m_A2, m_Ls2, m_T2;
    int m_method = 0;     // 0 basic, 1 tangent, 2 external distance, 3 dynamic
    int m_dragMethod = 1; // 1 arc, 2 spiral ("拖动切线", 0, is never enabled)
    int m_item = 0;       // the control item of the method
    BOOL m_symmetric = FALSE;

    CNumEdit m_editR, m_editE, m_editA1, m_editLs1, m_editT1, m_editA2, m_editLs2, m_editT2;
    CComboBox m_spiralKind, m_itemList, m_stepList;

    // The handlers of the controls.
    void OnBasic();
    void OnTangent();
    void OnExternal();
    void OnDynamic();
    void OnDragArc();
    void OnDragSpiral();
    void OnSpiralKindChanged();
    void OnItemChanged();
    void OnSymmetric();
    void OnStep();
    void OnA1Changed();
    void OnLs1Changed();
    void OnA2Changed();
    void OnLs2Changed();
    void OnPointT1() { PointLength(false); }
    void OnPointT2() { PointLength(false); }
    void OnPointE() { PointLength(true); }
    void OnDragR();
    void OnDragA1() { DragSpiral(5, m_A1, true); }
    void OnDragLs1() { DragSpiral(2, m_Ls1, false); }
    void OnDragA2() { DragSpiral(7, m_A2, true); }
    void OnDragLs2() { DragSpiral(3, m_Ls2, false); }
    // "设计": computes and draws the curve; the dialog stays open.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void WriteBackTexts() override;
    const wchar_t* HelpPageOf(int labelId) const override;

private:
    struct Inputs {
        bool R = false, first = false, second = false, T1 = false, T2 = false, E = false;
    };
    Inputs CurrentInputs() const;
    void ApplyEnabling();
    void FillItems(const wchar_t* const* items, int count);
    void EnterSolvedMethod(int method);
    void PointLength(bool external);
    void DragSpiral(int type, const CString& value, bool byA);
    bool SpiralsByA() const;
    void Enable(int id, bool on);
    void SetDragIcon(int id, bool on);
    bool Refuse(CNumEdit& edit, const wchar_t* message);
    void ShowTexts();
    bool m_writing = false; // the texts are being shown: no change handling

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
