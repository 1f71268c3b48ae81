// CFiveUnitCurveDlg, "单交点五单元平曲线设计": the five-element curve of one
// IP (spiral A1/Ls1, arc R1/Ly1, spiral A2/Ls2 from R1 to R2, arc R2/Ly2,
// spiral A3/Ls3; any spiral may be absent), and the five-element switchback
// curve ("五单元回头曲线设计", curve type 14), which turns by more than π.
// One of six calculation modes decides whether the spirals are given by A
// or by their length and how the two arcs share the turn; the tangents T1
// and T2 are always results. "设计" builds the curve from the texts; a drag
// button designs first and then drags its parameter.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedesigndlg.h"
#include "routeplan/curves/numedit.h"

#include "ui/controls.h"

#include <memory>

class CBitmap;
class CurveUnitDialog;

class CFiveUnitCurveDlg : public CCurveDesignDlg {
public:
    enum {
        IDD = 102,
        IDC_PICTURE = 1000,
        IDC_CALC_MODE = 1002,
        IDC_STEP = 1003,
        IDC_STEP_LIST = 1004,
        IDC_A1 = 1007,
        IDC_LS1 = 1010,
        IDC_R1 = 1025,
        IDC_LY1 = 1028,
        IDC_A2 = 1013,
        IDC_LS2 = 1016,
        IDC_R2 = 1031,
        IDC_LY2 = 1034,
        IDC_A3 = 1019,
        IDC_LS3 = 1022,
        IDC_T1 = 1037,
        IDC_T2 = 1039,
        IDC_A1_LABEL = 1006,
        IDC_A2_LABEL = 1012,
        IDC_A3_LABEL = 1018,
        IDC_LS1_LABEL = 1009,
        IDC_LS2_LABEL = 1015,
        IDC_LS3_LABEL = 1021,
        IDC_R1_LABEL = 1024,
        IDC_R2_LABEL = 1030,
        IDC_LY1_LABEL = 1027,
        IDC_LY2_LABEL = 1033,
        IDC_A1_BUTTON = 1008,
        IDC_LS1_BUTTON = 1011,
        IDC_R1_BUTTON = 1026,
        IDC_LY1_BUTTON = 1029,
        IDC_A2_BUTTON = 1014,
        IDC_LS2_BUTTON = 1017,
        IDC_R2_BUTTON = 1032,
        IDC_LY2_BUTTON = 1035,
        IDC_A3_BUTTON = 1020,
        IDC_LS3_BUTTON = 1023,
        IDC_T1_BUTTON = 1040,
        IDC_T2_BUTTON = 1041,
    };
    // The pictures of the curve and of the switchback curve.
    enum { IDB_FIVE_UNIT = 1094, IDB_SWITCHBACK = 1095 };
    // The calculation modes in the order of their list.
    enum CalcMode : int { kAEqual, kALy1, kALy2, kLsEqual, kLsLy1, kLsLy2 };

    explicit CFiveUnitCurveDlg(CWnd* parent = nullptr);
    ~CFiveUnitCurveDlg() override;

    CString m_A1, m_A2, m_A3, m_Ls1, m_Ls2, m_Ls3, m_R1, m_R2, m_Ly1, m_Ly2, m_T1, m_T2;
    CString m_calcMode; // the text of the calculation mode list

    CNumEdit m_editA1, m_editLs1, m_editR1, m_editLy1, m_editA2, m_editLs2, m_editR2, m_editLy2, m_editA3,
        m_editLs3;
    CEdit m_editT1, m_editT2;
    CComboBox m_modeList, m_stepList;
    CStatic m_picture;

    // The calculation mode of the mode text (case ignored); kAEqual for an
    // unknown text.
    int CalcModeIndex() const;

    void OnSelchangeCalcMode();
    void OnStepSwitch();
    // "设计": designs the curve from the texts, then the standards check.
    void OnOK() override;
    void OnDragA1() { OnDragButton(5); }
    void OnDragLs1() { OnDragButton(2); }
    void OnDragR1() { OnDragButton(6); }
    void OnDragLy1() { OnDragButton(11); }
    void OnDragA2() { OnDragButton(7); }
    void OnDragLs2() { OnDragButton(3); }
    void OnDragR2() { OnDragButton(8); }
    void OnDragLy2() { OnDragButton(12); }
    void OnDragA3() { OnDragButton(9); }
    void OnDragLs3() { OnDragButton(4); }
    void OnDragT1() { OnDragButton(0); }
    void OnDragT2() { OnDragButton(1); }

    // The checks of R1 and R2: each must be finite and at least 0.001; equal
    // radii ask whether the middle spiral may go.
    bool ValidateRadii();
    // Builds the curve from the texts and puts it in place of the drawn one;
    // false (nothing changed) when a check refuses it.
    bool DesignCurve();
    // Puts `curve` in place of the working curve in the drawing and writes
    // the texts of the results (with a drag type, the dragged parameter's
    // too; T1 or T2 all ten). False when nothing was replaced.
    bool ReplaceDrawnCurve(HhQx::CQxData curve, int dragType = -1);
    // Drags the parameter of the drag type from its text; true.
    bool DragParameter(int dragType);

    int PictureId() const { return m_pictureId; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void WriteBackTexts() override;
    const wchar_t* HelpPageOf(int labelId) const override;

private:
    // Designs from the texts, then drags the parameter of the drag type.
    void OnDragButton(int dragType);
    // Which edits are results and which drag buttons are shown.
    void ApplyModeRule();
    bool IsSwitchback() const { return m_curve.nQxType == 14; }
    void ShowPicture(int id);
    void ShowCheckReport();
    // The switchback's tangent lines after drawing: before the join the
    // lines the new ends turn away from go; after it the traverse points
    // follow the new ends.
    void DropLinesBehindEnds(const HhQx::CQxData& old);
    void FollowEnds(const HhQx::CQxData& old, double T1, double T2);

    int m_pictureId = 0;
    std::unique_ptr<CBitmap> m_bitmap;

    DECLARE_MESSAGE_MAP()
};

// The dialog behind the curve-unit commands ("CFiveUnitCurveDlg").
std::unique_ptr<CurveUnitDialog> CreateFiveUnitCurveDialog(CWnd* parent);

#pragma GCC visibility pop
