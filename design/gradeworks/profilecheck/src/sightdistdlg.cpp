#include "gradeworks/profilecheck/sightdistdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/profiledata.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <numbers>

namespace {

using SightSag = CConcaveCurveCheckDlg;
using SightCrest = CProjectingCurveCheckDlg;

constexpr DWORD kSightModal = platform::dialogstyle::kModal;
constexpr DWORD kSightChild = platform::dialogstyle::kChild;
constexpr DWORD kSightEdit = platform::dialogstyle::kEdit;
constexpr DWORD kSightButton = platform::dialogstyle::kButton;
constexpr DWORD kSightRadio = platform::dialogstyle::kRadio;
constexpr DWORD kSightCombo = kSightChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
constexpr DWORD kSightGroup = kSightChild | BS_GROUPBOX;

const platform::ResourceRegistration kSightDialogResources({
    .dialogs = {{.id = SightSag::IDD,
                 .caption = L"凹形竖曲线视距计算",
                 .style = kSightModal,
                 .rect = {0, 0, 300, 250},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{SightSag::IDC_PARAM_GROUP, L"Button", L"计算参数", kSightGroup, {7, 7, 286, 92}},
                              {0xffff, L"Static", L"视距(m)", kSightChild, {14, 21, 80, 10}},
                              {SightSag::IDC_SIGHT, L"ComboBox", L"", kSightCombo, {96, 19, 50, 80}},
                              {0xffff, L"Static", L"坡度差(%)", kSightChild, {152, 21, 80, 10}},
                              {SightSag::IDC_GRADE_DIFF, L"Edit", L"", kSightEdit, {234, 19, 50, 14}},
                              {0xffff, L"Static", L"车前灯高度(m)", kSightChild, {14, 39, 80, 10}},
                              {SightSag::IDC_HEADLIGHT, L"Edit", L"", kSightEdit, {96, 37, 50, 14}},
                              {0xffff, L"Static", L"前灯光束扩散角度(度)", kSightChild, {152, 39, 80, 10}},
                              {SightSag::IDC_SPREAD, L"Edit", L"", kSightEdit, {234, 37, 50, 14}},
                              {0xffff, L"Static", L"视线高(m)", kSightChild, {14, 57, 80, 10}},
                              {SightSag::IDC_EYE, L"Edit", L"", kSightEdit, {96, 55, 50, 14}},
                              {0xffff, L"Static", L"障碍物高(m)", kSightChild, {152, 57, 80, 10}},
                              {SightSag::IDC_OBJECT, L"Edit", L"", kSightEdit, {234, 55, 50, 14}},
                              {0xffff, L"Static", L"桥下净空(m)", kSightChild, {14, 75, 80, 10}},
                              {SightSag::IDC_CLEARANCE, L"Edit", L"", kSightEdit, {96, 73, 50, 14}},
                              {SightSag::IDC_MODE_GROUP, L"Button", L"计算方式", kSightGroup, {7, 103, 286, 58}},
                              {SightSag::IDC_NIGHT, L"Button", L"满足夜间行车前灯照射距离要求", kSightRadio | WS_GROUP,
                               {14, 115, 135, 10}},
                              {SightSag::IDC_OVERPASS, L"Button", L"满足跨线桥下行车视距要求", kSightRadio,
                               {152, 115, 135, 10}},
                              {SightSag::IDC_SHORTER, L"Button", L"竖曲线长度小于视距时", kSightRadio | WS_GROUP,
                               {14, 131, 135, 10}},
                              {SightSag::IDC_LONGER, L"Button", L"竖曲线长度大于或等于视距时", kSightRadio,
                               {152, 131, 135, 10}},
                              {SightSag::IDC_RESULT_GROUP, L"Button", L"计算结果", kSightGroup, {7, 165, 286, 58}},
                              {0xffff, L"Static", L"竖曲线最小长度(m)", kSightChild, {14, 177, 80, 10}},
                              {SightSag::IDC_MIN_LENGTH, L"Edit", L"", kSightEdit | ES_READONLY, {96, 175, 50, 14}},
                              {0xffff, L"Static", L"竖曲线最小半径(m)", kSightChild, {152, 177, 80, 10}},
                              {SightSag::IDC_MIN_RADIUS, L"Edit", L"", kSightEdit | ES_READONLY, {234, 175, 50, 14}},
                              {0xffff, L"Static", L"结论：", kSightChild, {14, 195, 30, 10}},
                              {SightSag::IDC_CONCLUSION, L"Edit", L"", kSightEdit | ES_MULTILINE | ES_READONLY,
                               {46, 193, 238, 26}},
                              {IDOK, L"Button", L"计算", kSightButton | BS_DEFPUSHBUTTON, {80, 229, 50, 14}},
                              {IDCANCEL, L"Button", L"退出", kSightButton, {170, 229, 50, 14}}}},
                {.id = SightCrest::IDD,
                 .caption = L"凸形竖曲线视距计算",
                 .style = kSightModal,
                 .rect = {0, 0, 300, 196},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{SightCrest::IDC_PARAM_GROUP, L"Button", L"计算参数", kSightGroup, {7, 7, 286, 56}},
                              {0xffff, L"Static", L"视距(m)", kSightChild, {14, 21, 80, 10}},
                              {SightCrest::IDC_SIGHT, L"ComboBox", L"", kSightCombo, {96, 19, 50, 80}},
                              {0xffff, L"Static", L"坡度差(%)", kSightChild, {152, 21, 80, 10}},
                              {SightCrest::IDC_GRADE_DIFF, L"Edit", L"", kSightEdit, {234, 19, 50, 14}},
                              {0xffff, L"Static", L"视线高(m)", kSightChild, {14, 39, 80, 10}},
                              {SightCrest::IDC_EYE, L"Edit", L"", kSightEdit, {96, 37, 50, 14}},
                              {0xffff, L"Static", L"障碍物高(m)", kSightChild, {152, 39, 80, 10}},
                              {SightCrest::IDC_OBJECT, L"Edit", L"", kSightEdit, {234, 37, 50, 14}},
                              {SightCrest::IDC_SHORTER, L"Button", L"竖曲线长度小于视距时", kSightRadio | WS_GROUP,
                               {14, 73, 135, 10}},
                              {SightCrest::IDC_LONGER, L"Button", L"竖曲线长度大于或等于视距时", kSightRadio,
                               {152, 73, 135, 10}},
                              {SightCrest::IDC_RESULT_GROUP, L"Button", L"计算结果", kSightGroup, {7, 89, 286, 80}},
                              {0xffff, L"Static", L"竖曲线最小长度(m)", kSightChild, {14, 101, 80, 10}},
                              {SightCrest::IDC_MIN_LENGTH, L"Edit", L"", kSightEdit | ES_READONLY, {96, 99, 50, 14}},
                              {0xffff, L"Static", L"竖曲线最小半径(m)", kSightChild, {152, 101, 80, 10}},
                              {SightCrest::IDC_MIN_RADIUS, L"Edit", L"", kSightEdit | ES_READONLY, {234, 99, 50, 14}},
                              {0xffff, L"Static", L"结论：", kSightChild, {14, 121, 30, 10}},
                              {SightCrest::IDC_CONCLUSION, L"Edit", L"", kSightEdit | ES_MULTILINE | ES_READONLY,
                               {46, 119, 238, 40}},
                              {IDOK, L"Button", L"计算", kSightButton | BS_DEFPUSHBUTTON, {80, 175, 50, 14}},
                              {IDCANCEL, L"Button", L"退出", kSightButton, {170, 175, 50, 14}}}}},
});

// The edits' ranges: heights from a millimetre up, the grade difference
// within ±100 %, the beam spread within a full turn.
constexpr double kSightLeastHeight = 0.001;
constexpr double kSightMostHeight = 1000;
constexpr double kSightNoLimit = 1e30;
constexpr double kSightMostGradeDiff = 100;
constexpr double kSightFullTurn = 360;
constexpr double kSightPercent = 100;
// A designed curve at least this much shorter than Lmin still meets it,
// and shorter than this is none: the results' last shown digit.
constexpr double kSightLengthTol = 0.001;

constexpr const wchar_t* kSightDistances[] = {L"20", L"30", L"40", L"75", L"110", L"160", L"210"};
constexpr const wchar_t* kSightDefaultDistance = L"75";
// What follows the verdict when the chosen length case is not the one the
// shortest curve is of.
constexpr const wchar_t* kSightShorterApplies =
    L"所需竖曲线长度小于视距，竖曲线长度大于或等于视距时的情况不适用，已按竖曲线长度小于视距时的情况计算。";
constexpr const wchar_t* kSightLongerApplies =
    L"所需竖曲线长度大于或等于视距，竖曲线长度小于视距时的情况不适用，已按竖曲线长度大于或等于视距时的情况计算。";
constexpr const wchar_t* kSightNoNeed = L"可以不用再计算竖曲线长度大于或等于视距时的情况。";

double SightRound(double value) {
    CString text;
    text.Format(L"%.3f", value);
    double rounded = 0;
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

CString SightPrompt(bool checkMode) {
    return checkMode ? L"请点击验算按钮查看验算结果。" : L"请点击计算按钮查看计算结果。";
}

// The shortest curve of one length case: 0, the sight distance beyond the
// curve (S > L); 1, within it (S ≤ L). Not yet judged whether it applies.
double SightCaseLength(const gradeworks::profilecheck::SightInput& in, int lengthCase, double w) {
    using gradeworks::profilecheck::SightCurve;
    const double s = in.sight;
    if (in.curve == SightCurve::NightHeadlights) {
        const double reach = in.headlight + s * std::tan(in.spread * std::numbers::pi / 180);
        return lengthCase == 0 ? 2 * (s - reach / w) : s * s * w / (2 * reach);
    }
    if (in.curve == SightCurve::UnderOverpass) {
        const double c = in.clearance;
        if (lengthCase == 0)
            return 2 * s -
                   4 * c * (1 - (in.eye + in.object) / (2 * c) + std::sqrt((1 - in.eye / c) * (1 - in.object / c))) / w;
        const double root = std::sqrt(2 * (c - in.eye)) + std::sqrt(2 * (c - in.object));
        return s * s * w / (root * root);
    }
    const double heights = std::sqrt(in.eye) + std::sqrt(in.object);
    if (lengthCase == 0) return 2 * s - 2 * heights * heights / w;
    const double denominator = 2 * heights * heights;
    if (denominator <= DL::GetDoublePrec(-1)) return 0;
    return s * s * w / denominator;
}

// Whether a case's length is one of that case: below S for the curve
// shorter than the sight distance, S or more for the other.
bool SightCaseApplies(int lengthCase, double length, double sight) {
    return lengthCase == 0 ? length < sight : length >= sight;
}

// The shortest curve and the case it is of: the chosen case's length where
// it is of that case, else the other case's, which then is (both cases meet
// at L = S). A length that is not positive (or no number, heights above the
// clearance) needs no curve.
double SightMinLength(const gradeworks::profilecheck::SightInput& in, double w, int& appliedCase) {
    appliedCase = in.lengthCase == 0 ? 0 : 1;
    double length = SightCaseLength(in, appliedCase, w);
    if (!SightCaseApplies(appliedCase, length, in.sight)) {
        appliedCase = 1 - appliedCase;
        length = SightCaseLength(in, appliedCase, w);
    }
    return std::isfinite(length) && length > 0 ? length : 0;
}

void FillSightDistances(CComboBox& combo) {
    combo.ResetContent();
    for (const wchar_t* distance : kSightDistances) combo.AddString(distance);
    combo.SetCurSel(combo.FindStringExact(-1, kSightDefaultDistance));
}

// The typed sight distance: false, the combo focused, when it is no number.
bool ReadSightDistance(CComboBox& combo, double& sight) {
    CString text;
    combo.GetWindowText(text);
    return ui::TypedNumber(&combo, text, sight);
}

// The typed sight distance stays the combo's text and joins its list once.
void KeepSightDistance(CComboBox& combo, const CString& text) {
    if (!text.IsEmpty() && combo.FindStringExact(-1, text) == CB_ERR) combo.AddString(text);
    combo.SetWindowText(text);
}

void SetSightText(CWnd& dialog, int id, const wchar_t* text) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->SetWindowText(text);
}

void EnableSightControl(CWnd& dialog, int id, bool on) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

} // namespace

namespace gradeworks::profilecheck {

SightResult CalcSightDistance(const SightInput& input, bool checkMode, double designLength, double designRadius) {
    SightResult result;
    const double magnitude = std::fabs(input.gradeDiff);
    result.gradeDiff = input.curve == SightCurve::Crest ? -magnitude : magnitude;
    const double w = magnitude / kSightPercent;
    const int chosen = input.lengthCase == 0 ? 0 : 1;
    int applied = chosen;
    const double length = w > 0 ? SightMinLength(input, w, applied) : 0;
    result.minLength = SightRound(length);
    result.minRadius = w > 0 ? SightRound(length / w) : 0;

    // The verdict is the applying case's: the designed curve against its
    // length. A chosen case that does not apply is named as such.
    CString& text = result.conclusion;
    if (result.minLength > 0) {
        if (checkMode) {
            if (designLength - result.minLength > -kSightLengthTol) {
                text.Format(L"该变坡点处竖曲线半径为：%.3f米，竖曲线长度为：%.3f米，满足视距的要求。", designRadius,
                            designLength);
            } else {
                if (designLength < kSightLengthTol)
                    text.Format(L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：%.3f米。", result.minRadius);
                else
                    text.Format(L"该变坡点处竖曲线半径为：%.3f米，竖曲线长度为：%.3f米，不满足视距的要求。", designRadius,
                                designLength);
                text += L"请调整该变坡点处竖曲线的半径。";
            }
        } else {
            text.Format(L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：%.3f米。", result.minRadius);
        }
        if (applied != chosen) text += applied == 0 ? kSightShorterApplies : kSightLongerApplies;
    } else {
        text.Format(checkMode ? L"该变坡点处转坡角很小(= %.3f%%)，即使不设置竖曲线也可满足视距的要求。"
                              : L"该变坡点转坡角很小(= %.3f%%)，即使不设置竖曲线也可满足视距的要求。",
                    result.gradeDiff);
        if (chosen == 0) text += kSightNoNeed;
    }
    return result;
}

void SightDialogState::ApplySightResult(SightInput input) {
    input.lengthCase = m_nLengthCase;
    input.gradeDiff = m_dGradeDiff;
    const SightResult result = CalcSightDistance(input, m_bCheckMode, m_dDesignLength, m_dDesignRadius);
    m_dGradeDiff = result.gradeDiff;
    m_dMinLength = result.minLength;
    m_dMinRadius = result.minRadius;
    m_strConclusion = result.conclusion;
}

void SightDialogState::ClearSightResult() {
    m_dMinLength = m_dMinRadius = 0;
    m_strConclusion = SightPrompt(m_bCheckMode);
}

} // namespace gradeworks::profilecheck

// The sag dialog.

BEGIN_MESSAGE_MAP(CConcaveCurveCheckDlg, CDialog)
ON_BN_CLICKED(CConcaveCurveCheckDlg::IDC_NIGHT, &CConcaveCurveCheckDlg::OnNight)
ON_BN_CLICKED(CConcaveCurveCheckDlg::IDC_OVERPASS, &CConcaveCurveCheckDlg::OnOverpass)
ON_BN_CLICKED(CConcaveCurveCheckDlg::IDC_SHORTER, &CConcaveCurveCheckDlg::OnShorter)
ON_BN_CLICKED(CConcaveCurveCheckDlg::IDC_LONGER, &CConcaveCurveCheckDlg::OnLonger)
END_MESSAGE_MAP()

CConcaveCurveCheckDlg::CConcaveCurveCheckDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CConcaveCurveCheckDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SIGHT, m_comboSight);
    DDX_Control(dx, IDC_GRADE_DIFF, m_editGradeDiff);
    DDX_Control(dx, IDC_HEADLIGHT, m_editHeadlight);
    DDX_Control(dx, IDC_SPREAD, m_editSpread);
    DDX_Control(dx, IDC_EYE, m_editEye);
    DDX_Control(dx, IDC_OBJECT, m_editObject);
    DDX_Control(dx, IDC_CLEARANCE, m_editClearance);
    DDX_Text(dx, IDC_GRADE_DIFF, m_dGradeDiff);
    DDX_Text(dx, IDC_HEADLIGHT, m_dHeadlight);
    DDX_Text(dx, IDC_SPREAD, m_dSpread);
    DDX_Text(dx, IDC_EYE, m_dEye);
    DDX_Text(dx, IDC_OBJECT, m_dObject);
    DDX_Text(dx, IDC_CLEARANCE, m_dClearance);
    DDX_Radio(dx, IDC_NIGHT, m_nSagCase);
    DDX_Radio(dx, IDC_SHORTER, m_nLengthCase);
    DDX_Text(dx, IDC_MIN_LENGTH, m_dMinLength);
    DDX_Text(dx, IDC_MIN_RADIUS, m_dMinRadius);
    DDX_Text(dx, IDC_CONCLUSION, m_strConclusion);
}

BOOL CConcaveCurveCheckDlg::OnInitDialog() {
    m_strConclusion = SightPrompt(m_bCheckMode);
    CDialog::OnInitDialog();
    m_editGradeDiff.SetInputFloat(m_dGradeDiff, -kSightMostGradeDiff, kSightMostGradeDiff, FALSE, FALSE, L"");
    m_editHeadlight.SetInputFloat(m_dHeadlight, kSightLeastHeight, kSightNoLimit, FALSE, FALSE, L"");
    m_editSpread.SetInputFloat(m_dSpread, 0, kSightFullTurn, FALSE, FALSE, L"");
    m_editEye.SetInputFloat(m_dEye, kSightLeastHeight, kSightNoLimit, FALSE, FALSE, L"");
    m_editObject.SetInputFloat(m_dObject, kSightLeastHeight, kSightNoLimit, FALSE, FALSE, L"");
    m_editClearance.SetInputFloat(m_dClearance, kSightLeastHeight, kSightNoLimit, FALSE, FALSE, L"");
    if (m_bCheckMode) {
        SetWindowText(L"凹形竖曲线视距验算");
        SetSightText(*this, IDC_PARAM_GROUP, L"验算参数");
        SetSightText(*this, IDC_MODE_GROUP, L"验算方式");
        SetSightText(*this, IDC_RESULT_GROUP, L"验算结果");
        SetSightText(*this, IDOK, L"验算");
        m_editGradeDiff.SetReadOnly(TRUE);
    }
    FillSightDistances(m_comboSight);
    EnableSagInputs();
    return TRUE;
}

void CConcaveCurveCheckDlg::EnableSagInputs() {
    const bool night = m_nSagCase == 0;
    EnableSightControl(*this, IDC_HEADLIGHT, night);
    EnableSightControl(*this, IDC_SPREAD, night);
    EnableSightControl(*this, IDC_EYE, !night);
    EnableSightControl(*this, IDC_OBJECT, !night);
    EnableSightControl(*this, IDC_CLEARANCE, !night);
}

void CConcaveCurveCheckDlg::ResetResult() {
    UpdateData(TRUE);
    ClearSightResult();
    UpdateData(FALSE);
    EnableSagInputs();
}

void CConcaveCurveCheckDlg::OnNight() { ResetResult(); }
void CConcaveCurveCheckDlg::OnOverpass() { ResetResult(); }
void CConcaveCurveCheckDlg::OnShorter() { ResetResult(); }
void CConcaveCurveCheckDlg::OnLonger() { ResetResult(); }

void CConcaveCurveCheckDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString sight;
    m_comboSight.GetWindowText(sight);
    gradeworks::profilecheck::SightInput input;
    input.curve = m_nSagCase == 0 ? gradeworks::profilecheck::SightCurve::NightHeadlights
                                  : gradeworks::profilecheck::SightCurve::UnderOverpass;
    if (!ReadSightDistance(m_comboSight, input.sight)) return;
    input.headlight = m_dHeadlight;
    input.spread = m_dSpread;
    input.eye = m_dEye;
    input.object = m_dObject;
    input.clearance = m_dClearance;
    if (input.curve == gradeworks::profilecheck::SightCurve::UnderOverpass &&
        (m_dEye > m_dClearance || m_dObject > m_dClearance)) {
        // The sight line under the structure runs below its clearance: an
        // eye or object above it has no such line, and no length answers.
        CString heights;
        if (m_dEye > m_dClearance) heights.Format(L"视线高%.3f米", m_dEye);
        if (m_dObject > m_dClearance) {
            CString object;
            object.Format(L"障碍物高%.3f米", m_dObject);
            heights += heights.IsEmpty() ? object : L"和" + object;
        }
        CString text;
        text.Format(L"%s高于桥下净空%.3f米，无法计算跨线桥下行车视距，请修改。", heights.GetString(), m_dClearance);
        ClearSightResult();
        UpdateData(FALSE);
        KeepSightDistance(m_comboSight, sight);
        KV::MsgBox(GetSafeHwnd(), text, MB_ICONINFORMATION);
        return;
    }
    ApplySightResult(input);
    UpdateData(FALSE);
    KeepSightDistance(m_comboSight, sight);
}

// The crest dialog.

BEGIN_MESSAGE_MAP(CProjectingCurveCheckDlg, CAcUiDialog)
ON_BN_CLICKED(CProjectingCurveCheckDlg::IDC_SHORTER, &CProjectingCurveCheckDlg::OnShorter)
ON_BN_CLICKED(CProjectingCurveCheckDlg::IDC_LONGER, &CProjectingCurveCheckDlg::OnLonger)
END_MESSAGE_MAP()

CProjectingCurveCheckDlg::CProjectingCurveCheckDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CProjectingCurveCheckDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SIGHT, m_comboSight);
    DDX_Control(dx, IDC_GRADE_DIFF, m_editGradeDiff);
    DDX_Control(dx, IDC_EYE, m_editEye);
    DDX_Control(dx, IDC_OBJECT, m_editObject);
    DDX_Text(dx, IDC_GRADE_DIFF, m_dGradeDiff);
    DDX_Text(dx, IDC_EYE, m_dEye);
    DDX_Text(dx, IDC_OBJECT, m_dObject);
    DDX_Radio(dx, IDC_SHORTER, m_nLengthCase);
    DDX_Text(dx, IDC_MIN_LENGTH, m_dMinLength);
    DDX_Text(dx, IDC_MIN_RADIUS, m_dMinRadius);
    DDX_Text(dx, IDC_CONCLUSION, m_strConclusion);
}

BOOL CProjectingCurveCheckDlg::OnInitDialog() {
    m_strConclusion = SightPrompt(m_bCheckMode);
    CAcUiDialog::OnInitDialog();
    m_editGradeDiff.SetInputFloat(m_dGradeDiff, -kSightMostGradeDiff, kSightMostGradeDiff, FALSE, FALSE, L"");
    m_editEye.SetInputFloat(m_dEye, kSightLeastHeight, kSightMostHeight, FALSE, FALSE, L"");
    m_editObject.SetInputFloat(m_dObject, kSightLeastHeight, kSightMostHeight, FALSE, FALSE, L"");
    if (m_bCheckMode) {
        SetWindowText(L"凸形竖曲线视距验算");
        SetSightText(*this, IDC_PARAM_GROUP, L"验算参数");
        SetSightText(*this, IDC_RESULT_GROUP, L"验算结果");
        SetSightText(*this, IDOK, L"验算");
        m_editGradeDiff.SetReadOnly(TRUE);
    }
    FillSightDistances(m_comboSight);
    return TRUE;
}

void CProjectingCurveCheckDlg::ResetResult() {
    UpdateData(TRUE);
    ClearSightResult();
    UpdateData(FALSE);
}

void CProjectingCurveCheckDlg::OnShorter() { ResetResult(); }
void CProjectingCurveCheckDlg::OnLonger() { ResetResult(); }

void CProjectingCurveCheckDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString sight;
    m_comboSight.GetWindowText(sight);
    gradeworks::profilecheck::SightInput input;
    input.curve = gradeworks::profilecheck::SightCurve::Crest;
    if (!ReadSightDistance(m_comboSight, input.sight)) return;
    input.eye = m_dEye;
    input.object = m_dObject;
    ApplySightResult(input);
    UpdateData(FALSE);
    KeepSightDistance(m_comboSight, sight);
}

namespace gradeworks::profilecheck {

bool GetGradePointSight(const ZDM::CZdmSjgFile& grades, int index, GradePointSight& sight) {
    double before = 0, after = 0;
    if (index <= 0 || index + 1 >= grades.gradePoints.GetSize() || !grades.BgsGetPreSlp(index, before) ||
        !grades.BgsGetSuccSlp(index, after))
        return false;
    double k = 0;
    if (!grades.BgsGetK(index, k)) k = 0;
    sight.gradeDiff = SightRound((after - before) * kSightPercent);
    sight.length = std::fabs(k);
    sight.radius = grades.gradePoints[index].radius;
    return true;
}

namespace {

template <class Dialog> void ShowSightCheckDialog(const GradePointSight& sight, CWnd* parent) {
    Dialog dialog(parent);
    dialog.SetGradeDifference(sight.gradeDiff);
    dialog.SetVerticalCurve(sight.length, sight.radius);
    dialog.SetCheckMode(true);
    dialog.DoModal();
}

} // namespace

bool ShowGradePointSightCheck(const ZDM::CZdmSjgFile& grades, int index, CWnd* parent) {
    GradePointSight sight;
    if (!GetGradePointSight(grades, index, sight)) return false;
    ShowSightCheck(sight, parent);
    return true;
}

void ShowSightCheck(const GradePointSight& sight, CWnd* parent) {
    if (sight.gradeDiff > 0)
        ShowSightCheckDialog<CConcaveCurveCheckDlg>(sight, parent);
    else if (sight.gradeDiff < 0)
        ShowSightCheckDialog<CProjectingCurveCheckDlg>(sight, parent);
    else
        KV::ShowMessage(L"\n所选点不是变坡点！", L"");
}

} // namespace gradeworks::profilecheck
