// CCurveDesignDlg: what the single-IP curve dialogs share. The LISP handler
// fills the working curve, the preview curve it drew, the pick and the turning
// angle, then runs the dialog; inside it every design step and every accepted
// drag ends in ReplaceDrawnCurve, which puts the new curve in place of the old
// one in the drawing, joined to the traverse lines and tagged with a fresh
// curve application. The frame also holds the help pages of the parameter
// labels, the curve data window, the standards check and the exit.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/traversepick.h"

#include "roadcore/curves/curvedata.h"

#include "hostui/acui.h"

#include <memory>

class CHtmlViewDlg;
class CShowCurveDataDlg;

class CCurveDesignDlg : public CAcUiDialog {
public:
    enum { IDC_ADJUST_VIEW = 1178 };

    CCurveDesignDlg(UINT templateId, CWnd* parent);
    ~CCurveDesignDlg() override;

    // Filled by the LISP handler before the dialog runs.
    HhQx::CQxData m_curve;        // the working curve; its elements carry the drawn entities
    HhQx::CQxData m_previewCurve; // drawn by the handler on a line or arc pick; else empty
    SELTYPE m_pick = SEL_NONE;
    ads_name m_line1 = {0, 0}, m_arc = {0, 0}, m_line2 = {0, 0};
    double m_turnDeg = 0; // the IP's turning angle in degrees

    // Read at the start; the single-IP dialogs never annotate.
    int m_dimIP = 0, m_dimParam = 0, m_liveCheck = 0;
    int m_grade = -1, m_speed = -1, m_third = 0; // handed to the standards check
    CString m_roadName;
    bool m_designed = false;

    BOOL m_step = FALSE; // the "步长" switch
    CString m_stepText;  // the step combo box

    // The help page of a parameter label ("A.HTM", "LS.HTML", "R.HTML"), in
    // the one help window, made at the first click.
    void ShowHelpPage(const wchar_t* page);
    CHtmlViewDlg* HelpWindow() const { return m_help.get(); }
    CShowCurveDataDlg* CurveDataWindow() const { return m_dataWindow.get(); }
    // The report of the last standards check shown ("" when none ran).
    const CString& LastCheckReport() const { return m_report; }

    // Puts `curve` in place of the working curve in the drawing. Drawing and
    // tagging the new curve come first: when either fails, what was drawn of
    // it is erased and the previous curve stays. False then, and when the new
    // curve's tangents cannot be computed.
    bool ReplaceDrawnCurve(HhQx::CQxData curve);

    // The step a drag runs with: the step text's value when the switch is on
    // and the value is above 0, else 0.
    double DragStep() const;
    // Drags one parameter (DRAGTYPE `type`, spiral kind `para`, DRAGMODE
    // `mode`) from `value`; an accepted drag replaces the drawn curve.
    bool DragParam(double value, int type, int para, int mode);

    // "调整视区": the user pans and zooms, then the arrows are drawn again.
    void OnAdjustView();
    // "退出": the preview curve is erased and the dialog closes.
    void OnCancel() override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void OnHelpLabel(UINT id);
    // Writes the parameter texts from the working curve and shows them.
    virtual void WriteBackTexts() = 0;
    // Draws the curve on "AXIS" and tags it with a fresh curve application;
    // false (nothing of it left in the drawing) when an element is not drawn or
    // the tagging fails.
    virtual bool DrawAndTag(HhQx::CQxData& curve);
    // Runs the jig; true with the accepted curve in `curve`.
    virtual bool RunJig(HhQx::CQxData& curve, double value, int type, int para, int mode, double step);
    // The standards check of the working curve: its report.
    virtual CString RunStandardsCheck();
    // The label ids whose click shows a help page, and the page.
    virtual const wchar_t* HelpPageOf(int labelId) const = 0;

    // Shows the working curve in the data window and its direction arrows.
    void ShowCurveState();
    // Takes the working curve out of the drawing: its annotations, the
    // preview curve, its entities with their dimensions (and road edges on a
    // road); the elements are emptied.
    void EraseOldCurve();

private:
    std::unique_ptr<CHtmlViewDlg> m_help;
    std::unique_ptr<CShowCurveDataDlg> m_dataWindow;
    CString m_report;

    DECLARE_MESSAGE_MAP()
};

// The text of a computed length, radius or parameter: three decimals,
// trailing zeros and point removed.
CString CurveValueText(double value);

#pragma GCC visibility pop
