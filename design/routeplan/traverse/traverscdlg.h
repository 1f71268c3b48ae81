// CTraverSCDlg, "导线法S/C型曲线": the two segments of a traverse-method S/C
// curve. Segment 1 turns from the first traverse line onto the common
// tangent at JD1, segment 2 from the common tangent onto the second traverse
// line at JD2; the end of segment 1 is the start of segment 2.
//
// Each segment is set by a control mode (spirals, a tangent method or an
// external-distance method) or by dragging one of its values; the segment
// whose value changed drives, the other one follows as a symmetric curve on
// the length left on the common tangent (with the radius ratio when it is
// switched on). Every accepted change redraws both segments on "AXIS"; a
// change without a solution restores all values and shows why at the edited
// control. "确定" joins the traverse lines to the pair and erases the common
// tangent; "取消" erases the pair.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedialogs.h"

#include "roadcore/curves/curvedata.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <memory>

class CShowCurveDataDlg;

// The values of one segment, in the order of the dialog's value edits.
enum SCValue : int { SCV_R = 0, SCV_E, SCV_A1, SCV_A2, SCV_LS1, SCV_LS2, SCV_T1, SCV_T2, SCV_COUNT };

class CTraverSCDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CTraverSCDlg)

public:
    enum {
        IDD = 1089,
        IDC_SPIRAL1 = 1208,
        IDC_METHOD1 = 1109,
        IDC_SPIRAL2 = 1110,
        IDC_METHOD2 = 1111,
        IDC_MODE1 = 1016, // "缓和段控制", then 1210 "切线控制", 1211 "外距控制"
        IDC_MODE1_T = 1210,
        IDC_MODE1_E = 1211,
        IDC_MODE2 = 1017, // then 1014, 1015
        IDC_MODE2_T = 1014,
        IDC_MODE2_E = 1015,
        IDC_SYM1 = 1212,
        IDC_SYM2 = 1086,
        IDC_LOCK1 = 1206,
        IDC_LOCK2 = 1207,
        IDC_RATIO_CHECK = 1213,
        IDC_RATIO = 1088,
        IDC_ADJUST_VIEW = 5,
        IDC_REFRESH = 3,
        IDC_SKETCH = 4,
        IDC_FIRST_EDIT = 1069, // the 16 value edits are 1069 to 1084
        IDC_LAST_EDIT = 1084,
        IDC_FIRST_DRAG = 1184, // the 16 drag buttons are 1184 to 1199
        IDC_LAST_DRAG = 1199,
    };

    explicit CTraverSCDlg(CWnd* parent = nullptr);
    ~CTraverSCDlg() override;

    // The value edit and drag button of a segment's (0, 1) value.
    static int EditOf(int segment, int value);
    static int DragOf(int segment, int value);

    // Completes segment 1's (2's) values by its control method; the derived
    // segment follows the other one. Failures show the no-solution tooltip
    // at the anchor control (none when 0).
    bool SolveSegment1(int anchor, bool derived);
    bool SolveSegment2(int anchor, bool derived);
    // The elements of the working copy of segment 1 (first) or 2 from the
    // values, checked against the traverse lines; T1, T2 and E written back.
    bool BuildSegmentCurve(int anchor, HhQx::CQxData& copy, bool first);
    void RoundValues();
    void SaveValues();
    void RestoreValues();

    // Recalculates the pair driven by segment 1 (2) and redraws it; false
    // changes nothing in the drawing.
    bool RecalcFromSegment1(int anchor);
    bool RecalcFromSegment2(int anchor);
    // The values from the drawn segments.
    void LoadSegmentValues();
    void UpdateControlStates();

    // The handlers.
    void OnControlModeChanged();
    void OnMethodChanged();
    void OnKillFocusParam(UINT id);
    void OnKillFocusRatio();
    void OnSymmetric1() { OnSymmetric(0); }
    void OnSymmetric2() { OnSymmetric(1); }
    void OnRatioCheck();
    void OnLock1() { OnLock(0); }
    void OnLock2() { OnLock(1); }
    void OnDragParam(UINT id);
    void OnAdjustView();
    void OnRefresh();
    void OnBtnOK();
    void OnBtnCancel();
    LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
    BOOL DestroyWindow() override;

    // Set by the caller.
    AcDbObjectId m_firstLine, m_secondLine, m_tangentLine;
    HhQx::CQxData m_segment[2];
    int m_liveCheck = 0;
    int m_grade = -1, m_speed = -1, m_thirdCheck = 0;
    CString m_roadName;

    // The dialog's state.
    double m_values[2][SCV_COUNT] = {};
    double m_ratio = 1.0;
    int m_mode[2] = {0, 0}; // 0 spirals, 1 tangent, 2 external distance
    CString m_spiralKind[2] = {L"A", L"A"};
    CString m_method[2];
    int m_symmetric[2] = {0, 0};
    int m_lock[2] = {0, 0};
    int m_ratioSwitch = 0;
    double m_saved[2][SCV_COUNT] = {};
    double m_savedRatio = 1.0;
    int m_precision = 5;

    CSuperEdit m_edits[2][SCV_COUNT];
    CSuperEdit m_ratioEdit;
    CComboBox m_spiralCombo[2], m_methodCombo[2];
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;

private:
    void InitControls();
    bool SolveSegment(int segment, int anchor, bool derived);
    bool RecalcFrom(int driving, int anchor);
    void OnSymmetric(int segment);
    void OnLock(int segment);
    void FillMethods(int segment);
    void NoSolution(int anchor);
    void Tip(int anchor, const CString& text);
    void ShowData(bool check);
    // Erases the segment's drawn elements, takes `curve` and draws it.
    void Redraw(int segment, const HhQx::CQxData& curve, bool fine);
    void DrawArrows();
    double Round(double value) const;

    DECLARE_MESSAGE_MAP()
};

// The S/C curve dialog behind the commands' dialog interface.
class TraverSCDialogRunner : public TraverSCDialog {
public:
    INT_PTR DoModal() override;
};

#pragma GCC visibility pop
