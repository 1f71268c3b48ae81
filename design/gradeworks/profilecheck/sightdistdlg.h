// The vertical curve sight distance calculators: "凹形竖曲线视距计算"
// (205, sag curves: headlight reach at night or sight under an overpass)
// and "凸形竖曲线视距计算" (206, crest curves). Each gives the shortest
// curve and smallest radius for a sight distance over a change of grade,
// and in check mode ("验算") says whether the curve designed at a grade
// point meets it. Their callers push the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace ZDM {
class CZdmSjgFile;
}

namespace gradeworks::profilecheck {

enum class SightCurve { NightHeadlights, UnderOverpass, Crest };

// The inputs of one calculation: grade difference in % (its sign set by
// the curve kind), heights and clearance in m, the beam spread in degrees;
// the length case chosen, 0: the curve shorter than the sight distance,
// 1: not shorter.
struct SightInput {
    SightCurve curve = SightCurve::NightHeadlights;
    int lengthCase = 0;
    double sight = 75;
    double gradeDiff = 1;
    double headlight = 0.75;
    double spread = 1.5;
    double eye = 1.5;
    double object = 0.75;
    double clearance = 4.5;
};

// Lmin and Rmin rounded to three decimals, the grade difference as used
// (positive for a sag, negative for a crest) and the conclusion.
struct SightResult {
    double minLength = 0;
    double minRadius = 0;
    double gradeDiff = 0;
    CString conclusion;
};

// Each length case's formula holds only for curves of that case (its L
// below S, or S and more); Lmin is the chosen case's where it holds, else
// the other case's, which then does (the two meet at L = S), and the
// conclusion says so. In check mode the designed curve's length and radius
// are judged against that Lmin. A grade difference of 0 needs no curve:
// Lmin and Rmin are 0.
SightResult CalcSightDistance(const SightInput& input, bool checkMode, double designLength, double designRadius);

// What both calculators hold: the caller's settings and the shown results.
class SightDialogState {
public:
    virtual ~SightDialogState() = default;

    // ω in % (the sag dialog uses its magnitude, the crest dialog minus it).
    void SetGradeDifference(double gradeDiff) { m_dGradeDiff = gradeDiff; }
    void SetVerticalCurve(double length, double radius) {
        m_dDesignLength = length;
        m_dDesignRadius = radius;
    }
    void SetCheckMode(bool check) { m_bCheckMode = check; }

    double m_dGradeDiff = 0;
    int m_nLengthCase = 0;
    double m_dMinLength = 0;
    double m_dMinRadius = 0;
    CString m_strConclusion;

protected:
    // The computation on these settings; the results (and ω as used) kept.
    void ApplySightResult(SightInput input);
    // Lmin and Rmin 0 and the mode's prompt.
    void ClearSightResult();

    bool m_bCheckMode = true;
    double m_dDesignLength = 0;
    double m_dDesignRadius = 0;
};

// What the sight distance check of a selected grade point opens its dialog
// with: the change of grade in % (after minus before, to three decimals),
// the curve's length |K| (0 when not available) and its radius.
struct GradePointSight {
    double gradeDiff = 0;
    double length = 0;
    double radius = 0;
};

// False, `sight` unchanged, for an index with no grade before or after it
// (the ends, a vertical step, an index outside the points).
bool GetGradePointSight(const ZDM::CZdmSjgFile& grades, int index, GradePointSight& sight);

// The sight distance check at a grade point, for the vertical section
// design's LISP function and the vertical curve design: a rising change of
// grade opens the sag calculator, a falling one the crest calculator, each
// modal in check mode with the point's values; no change shows
// "\n所选点不是变坡点！". False, nothing shown, for an index without a
// grade on either side. The caller pushes the module's resources.
bool ShowGradePointSightCheck(const ZDM::CZdmSjgFile& grades, int index, CWnd* parent);
// The same with the values given: the classic grade design takes the radius
// as its list shows it.
void ShowSightCheck(const GradePointSight& sight, CWnd* parent);

} // namespace gradeworks::profilecheck

class CConcaveCurveCheckDlg : public CDialog, public gradeworks::profilecheck::SightDialogState {
public:
    enum {
        IDD = 205,
        IDC_SPREAD = 250,
        IDC_HEADLIGHT = 273,
        IDC_MIN_LENGTH = 276,
        IDC_MIN_RADIUS = 277,
        IDC_EYE = 278,
        IDC_OBJECT = 279,
        IDC_CLEARANCE = 280,
        IDC_SIGHT = 285,
        IDC_GRADE_DIFF = 286,
        IDC_SHORTER = 342,
        IDC_LONGER = 343,
        IDC_CONCLUSION = 344,
        IDC_PARAM_GROUP = 345,
        IDC_RESULT_GROUP = 347,
        IDC_NIGHT = 348,
        IDC_OVERPASS = 349,
        IDC_MODE_GROUP = 351,
    };

    explicit CConcaveCurveCheckDlg(CWnd* parent = nullptr);

    double m_dHeadlight = 0.75;
    double m_dSpread = 1.5;
    double m_dEye = 1.5;
    double m_dObject = 0.75;
    double m_dClearance = 4.5;
    int m_nSagCase = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "计算" / "验算": computes and keeps the dialog open.
    void OnOK() override;
    void OnNight();
    void OnOverpass();
    void OnShorter();
    void OnLonger();
    DECLARE_MESSAGE_MAP()

private:
    void EnableSagInputs();
    void ResetResult();

    CComboBox m_comboSight;
    CSuperEdit m_editGradeDiff, m_editHeadlight, m_editSpread, m_editEye, m_editObject, m_editClearance;
};

class CProjectingCurveCheckDlg : public CAcUiDialog, public gradeworks::profilecheck::SightDialogState {
public:
    enum {
        IDD = 206,
        IDC_EYE = 278,
        IDC_OBJECT = 279,
        IDC_SIGHT = 285,
        IDC_GRADE_DIFF = 286,
        IDC_MIN_LENGTH = 293,
        IDC_MIN_RADIUS = 294,
        IDC_SHORTER = 342,
        IDC_LONGER = 343,
        IDC_CONCLUSION = 344,
        IDC_PARAM_GROUP = 346,
        IDC_RESULT_GROUP = 347,
    };

    explicit CProjectingCurveCheckDlg(CWnd* parent = nullptr);

    double m_dEye = 1.2;
    double m_dObject = 0.1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnShorter();
    void OnLonger();
    DECLARE_MESSAGE_MAP()

private:
    void ResetResult();

    CComboBox m_comboSight;
    CSuperEdit m_editGradeDiff, m_editEye, m_editObject;
};

#pragma GCC visibility pop
