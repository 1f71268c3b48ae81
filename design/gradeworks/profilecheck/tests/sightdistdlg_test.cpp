// The sight distance calculators: the shortest curve and smallest radius
// by curve kind and length case with their conclusions, a zero change of
// grade, and through the UI driver the crest's negative grade difference,
// a typed sight distance kept once and the check mode's texts, and the
// check at a grade point by its change of grade.
#include "gradetest.h"

#include "gradeworks/profilecheck/sightdistdlg.h"

#include "roadcore/sectiondata/profiledata.h"

#include "testkit/dialogsteps.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using gradeworks::profilecheck::CalcSightDistance;
using gradeworks::profilecheck::GetGradePointSight;
using gradeworks::profilecheck::GradePointSight;
using gradeworks::profilecheck::ShowGradePointSightCheck;
using gradeworks::profilecheck::SightCurve;
using gradeworks::profilecheck::SightInput;

TEST(SightDistance, ShortestCurveRadiusAndConclusionByKindAndCase) {
    const struct {
        const char* label;
        SightCurve curve;
        double sight, gradeDiff;
        int lengthCase;
        bool checkMode;
        double designLength, designRadius;
        double minLength, minRadius;
        const wchar_t* conclusion;
    } rows[] = {
        // The long curve's 8.359 m is shorter than S: the sight line stays
        // clear without a curve.
        {"under an overpass, the long case does not apply", SightCurve::UnderOverpass, 75, 4, 1, false, 0, 0, 0, 0,
         L"该变坡点转坡角很小(= 4.000%)，即使不设置竖曲线也可满足视距的要求。"},
        {"under an overpass, not shorter", SightCurve::UnderOverpass, 210, 14, 1, false, 0, 0, 229.377, 1638.406,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：1638.406米。"},
        {"night headlights, a small change of grade", SightCurve::NightHeadlights, 75, 2, 0, false, 0, 0, 0, 0,
         L"该变坡点转坡角很小(= 2.000%)，即使不设置竖曲线也可满足视距的要求。可以不用再计算竖曲线长度大于或等于视距时的情况。"},
        // The long case's 91.077 m is shorter than S: the short case's holds.
        {"crest, not shorter, the short case applies", SightCurve::Crest, 110, -3, 1, false, 0, 0, 87.145, 2904.844,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：2904.844米。所需竖曲线长度小于视距，竖曲线长度大于或"
         L"等于视距时的情况不适用，已按竖曲线长度小于视距时的情况计算。"},
        {"crest, shorter", SightCurve::Crest, 110, -3, 0, false, 0, 0, 87.145, 2904.844,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：2904.844米。"},
        {"check mode, no curve where one is needed", SightCurve::UnderOverpass, 210, 14, 1, true, 0, 0, 229.377,
         1638.406, L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：1638.406米。请调整该变坡点处竖曲线的半径。"},
        {"check mode, too short a curve", SightCurve::UnderOverpass, 210, 14, 1, true, 200, 1428.571, 229.377,
         1638.406,
         L"该变坡点处竖曲线半径为：1428.571米，竖曲线长度为：200.000米，不满足视距的要求。请调整该变坡点处竖曲线的半径。"},
        {"check mode, long enough", SightCurve::UnderOverpass, 210, 14, 1, true, 240, 1714.286, 229.377, 1638.406,
         L"该变坡点处竖曲线半径为：1714.286米，竖曲线长度为：240.000米，满足视距的要求。"},
        {"check mode, a crest of no change", SightCurve::Crest, 110, 0, 0, true, 0, 0, 0, 0,
         L"该变坡点处转坡角很小(= -0.000%)，即使不设置竖曲线也可满足视距的要求。可以不用再计算竖曲线长度大于或等于视距时的情况。"},
        {"no change of grade, not shorter", SightCurve::NightHeadlights, 75, 0, 1, false, 0, 0, 0, 0,
         L"该变坡点转坡角很小(= 0.000%)，即使不设置竖曲线也可满足视距的要求。"},
    };
    for (const auto& row : rows) {
        SightInput input;
        input.curve = row.curve;
        input.sight = row.sight;
        input.gradeDiff = row.gradeDiff;
        input.lengthCase = row.lengthCase;
        if (row.curve == SightCurve::Crest) {
            input.eye = 1.2;
            input.object = 0.1;
        }
        const auto result = CalcSightDistance(input, row.checkMode, row.designLength, row.designRadius);
        EXPECT_DOUBLE_EQ(result.minLength, row.minLength) << row.label;
        EXPECT_DOUBLE_EQ(result.minRadius, row.minRadius) << row.label;
        EXPECT_STREQ(result.conclusion.GetString(), row.conclusion) << row.label;
    }
}

// Keeps what the dialog showed when it closed.
template <class Dialog> class SightDlgUnderTest : public Dialog {
public:
    std::wstring caption, okText, gradeDiff, minLength, minRadius, conclusion, sight;
    int sightCount = 0, sightNineFive = 0;

protected:
    void OnCancel() override {
        CString text;
        this->GetWindowText(text);
        caption = text.GetString();
        this->GetDlgItemText(IDOK, text);
        okText = text.GetString();
        this->GetDlgItemText(Dialog::IDC_GRADE_DIFF, text);
        gradeDiff = text.GetString();
        this->GetDlgItemText(Dialog::IDC_MIN_LENGTH, text);
        minLength = text.GetString();
        this->GetDlgItemText(Dialog::IDC_MIN_RADIUS, text);
        minRadius = text.GetString();
        this->GetDlgItemText(Dialog::IDC_CONCLUSION, text);
        conclusion = text.GetString();
        this->GetDlgItemText(Dialog::IDC_SIGHT, text);
        sight = text.GetString();
        auto* combo = static_cast<CComboBox*>(this->GetDlgItem(Dialog::IDC_SIGHT));
        sightCount = combo->GetCount();
        for (int i = 0; i < sightCount; ++i) {
            combo->GetLBText(i, text);
            if (text == L"95") ++sightNineFive;
        }
        Dialog::OnCancel();
    }
};

class SightDlgTest : public gradetest::GradeTest {};

TEST_F(SightDlgTest, TheCrestShowsItsGradeDifferenceNegative) {
    Script(step::Lines({step::Set(CProjectingCurveCheckDlg::IDC_SIGHT, L"110"),
                        step::Set(CProjectingCurveCheckDlg::IDC_GRADE_DIFF, L"3"),
                        step::Click(CProjectingCurveCheckDlg::IDC_LONGER), step::Click(IDOK), L"cancel"}));
    SightDlgUnderTest<CProjectingCurveCheckDlg> dialog;
    dialog.SetCheckMode(false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.caption, L"凸形竖曲线视距计算");
    EXPECT_EQ(dialog.okText, L"计算");
    EXPECT_EQ(std::wcstod(dialog.gradeDiff.c_str(), nullptr), -3);
    EXPECT_EQ(std::wcstod(dialog.minLength.c_str(), nullptr), 87.145);
}

TEST_F(SightDlgTest, ATypedSightDistanceJoinsTheListOnce) {
    Script(step::Lines({step::Set(CConcaveCurveCheckDlg::IDC_SIGHT, L"95"), step::Click(IDOK),
                        step::Set(CConcaveCurveCheckDlg::IDC_SIGHT, L"95"), step::Click(IDOK), L"cancel"}));
    SightDlgUnderTest<CConcaveCurveCheckDlg> dialog;
    dialog.SetCheckMode(false);
    dialog.SetGradeDifference(4);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.sight, L"95");
    EXPECT_EQ(dialog.sightCount, 8);
    EXPECT_EQ(dialog.sightNineFive, 1);
}

TEST_F(SightDlgTest, CheckModeRenamesTheDialogAndJudgesTheDesignedCurve) {
    Script(step::Lines({L"cancel"}));
    SightDlgUnderTest<CConcaveCurveCheckDlg> untouched;
    untouched.SetCheckMode(true);
    EXPECT_EQ(untouched.DoModal(), IDCANCEL);
    EXPECT_EQ(untouched.caption, L"凹形竖曲线视距验算");
    EXPECT_EQ(untouched.okText, L"验算");
    EXPECT_EQ(untouched.conclusion, L"请点击验算按钮查看验算结果。");

    Script(step::Lines({step::Click(CConcaveCurveCheckDlg::IDC_OVERPASS), step::Set(CConcaveCurveCheckDlg::IDC_SIGHT, L"210"),
                        step::Click(CConcaveCurveCheckDlg::IDC_LONGER), step::Click(IDOK), L"cancel"}));
    SightDlgUnderTest<CConcaveCurveCheckDlg> dialog;
    dialog.SetCheckMode(true);
    dialog.SetGradeDifference(14);
    dialog.SetVerticalCurve(0, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.conclusion, L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：1638.406米。请调整该变坡点处竖曲线的半径。");
}

// The shortest vertical curve for a sight distance by the textbook, written
// apart from the dialogs: for each kind two cases, each holding only for a
// curve of its own case. With w the change of grade:
// - crest, eye h1, object h2: S ≤ L: L = S²w / (2(√h1 + √h2)²);
//   S > L: L = 2S − 2(√h1 + √h2)² / w;
// - sag, headlight h and upward beam spread δ: S ≤ L: L = S²w / (2(h + S tan δ));
//   S > L: L = 2S − 2(h + S tan δ) / w;
// - sag under an overpass of clearance C: S ≤ L: L = S²w / (√(2(C − h1)) + √(2(C − h2)))²;
//   S > L: L = 2S − 4(C − (h1 + h2)/2 + √((C − h1)(C − h2))) / w.
// The long case's L holds when it is S or more, the short case's when it
// is below S; a short case that is not positive needs no curve.
struct TextbookSight {
    double length = 0;  // 0: no curve needed
    bool withinCurve = false; // the case S ≤ L
};

constexpr double kSightEye = 1.2, kSightObject = 0.1;                          // crest defaults
constexpr double kSagHeadlight = 0.75, kSagSpread = 1.5;                        // degrees
constexpr double kSagEye = 1.5, kSagObject = 0.75, kSagClearance = 4.5;        // under an overpass

TextbookSight Textbook(SightCurve curve, double s, double w) {
    double within = 0, beyond = 0;
    if (curve == SightCurve::Crest) {
        const double root = std::sqrt(kSightEye) + std::sqrt(kSightObject);
        within = s * s * w / (2 * root * root);
        beyond = 2 * s - 2 * root * root / w;
    } else if (curve == SightCurve::NightHeadlights) {
        const double beam = kSagHeadlight + s * std::tan(kSagSpread * std::numbers::pi / 180);
        within = s * s * w / (2 * beam);
        beyond = 2 * s - 2 * beam / w;
    } else {
        const double c = kSagClearance, h1 = kSagEye, h2 = kSagObject;
        const double roots = std::sqrt(2 * (c - h1)) + std::sqrt(2 * (c - h2));
        within = s * s * w / (roots * roots);
        beyond = 2 * s - 4 * (c - (h1 + h2) / 2 + std::sqrt((c - h1) * (c - h2))) / w;
    }
    if (within >= s) return {within, true};
    EXPECT_LT(beyond, s) << "one case holds";
    return {std::max(beyond, 0.0), false};
}

// An independent geometric search for the shortest curve: a symmetric
// parabola of length L over the change of grade (none when L is 0), the
// sight line or the beam checked at every position along it. Crest: the
// line from the eye to the object S ahead stays above the road. Sag by
// headlight: the road S ahead stays below the beam's upper edge (spread δ
// above the car's heading). Under an overpass at the curve's lowest point:
// every line from the eye to the object S ahead that passes under the
// bridge stays below its underside.
class SightGeometry {
public:
    SightGeometry(SightCurve curve, double sight, double w) : m_curve(curve), m_s(sight), m_w(w) {}

    double Shortest() const {
        if (Clear(0)) return 0;
        double low = 0, high = m_s;
        while (!Clear(high)) high *= 2;
        while (high - low > 1e-6) {
            const double mid = (low + high) / 2;
            (Clear(mid) ? high : low) = mid;
        }
        return high;
    }

private:
    // The road's height and grade at x, the curve from −L/2 to L/2; crest
    // heights fall away from the top.
    double Height(double x, double length) const {
        const double sign = m_curve == SightCurve::Crest ? -1 : 1;
        const double a = std::fabs(x);
        const bool onCurve = length > 0 && a <= length / 2;
        return sign * (onCurve ? m_w * x * x / (2 * length) : m_w * a / 2 - m_w * length / 8);
    }
    double Grade(double x, double length) const {
        const double sign = m_curve == SightCurve::Crest ? -1 : 1;
        const bool onCurve = length > 0 && std::fabs(x) <= length / 2;
        return sign * (onCurve ? m_w * x / length : (x > 0 ? m_w / 2 : -m_w / 2));
    }
    // The largest value of f on [low, high] where f rises to one peak and
    // falls: narrowed by thirds.
    template <class F> static double Peak(F f, double low, double high) {
        for (int i = 0; i < 80; ++i) {
            const double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
            if (f(m1) < f(m2))
                low = m1;
            else
                high = m2;
        }
        return f((low + high) / 2);
    }
    // The largest value of f on [low, high]: the best of fine steps, then
    // the peak between that step's neighbours.
    template <class F> static double Largest(F f, double low, double high) {
        constexpr int kSteps = 400;
        int best = 0;
        double value = f(low);
        for (int i = 1; i <= kSteps; ++i) {
            const double v = f(low + (high - low) * i / kSteps);
            if (v > value) value = v, best = i;
        }
        const double a = low + (high - low) * std::max(best - 1, 0) / kSteps;
        const double b = low + (high - low) * std::min(best + 1, kSteps) / kSteps;
        return std::max(value, Peak(f, a, b));
    }
    bool Clear(double length) const {
        const double s = m_s;
        if (m_curve == SightCurve::Crest) {
            // How far the road rises above the sight line from an eye at a.
            auto blocked = [&](double a) {
                const double eye = Height(a, length) + kSightEye, object = Height(a + s, length) + kSightObject;
                // The road less a line is one hill over a crest.
                return Peak([&](double x) { return Height(x, length) - (eye + (object - eye) * (x - a) / s); }, a, a + s);
            };
            return Largest(blocked, -length / 2 - s, length / 2) <= 0;
        }
        if (m_curve == SightCurve::NightHeadlights) {
            const double edge = kSagHeadlight + s * std::tan(kSagSpread * std::numbers::pi / 180);
            auto rise = [&](double a) { return Height(a + s, length) - Height(a, length) - Grade(a, length) * s; };
            return Largest(rise, -length / 2 - s, length / 2) <= edge;
        }
        auto under = [&](double a) {
            const double eye = Height(a, length) + kSagEye, object = Height(a + s, length) + kSagObject;
            return eye + (object - eye) * (0 - a) / s;
        };
        return Largest(under, -s, 0) <= Height(0, length) + kSagClearance;
    }

    SightCurve m_curve;
    double m_s, m_w;
};

std::wstring SightFixed(double value) {
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%.3f", value);
    return text;
}

// Both calculators through the UI driver over changes of grade on both sides
// of each limit: where no curve is needed, where the curve is shorter than
// the sight distance and where it is not, at either length case chosen, in
// calculation mode and in check mode with no curve, a curve just short of
// the shortest and one just beyond it. The shortest curve is the case that
// holds (a chosen case that does not is named), the verdict compares the
// designed curve with it; the expected length is the textbook's above,
// and for most rows also the geometric search's.
TEST_F(SightDlgTest, TheShortestCurveIsTheCaseThatHoldsAndTheVerdictComparesWithIt) {
    const std::wstring shorterHolds =
        L"所需竖曲线长度小于视距，竖曲线长度大于或等于视距时的情况不适用，已按竖曲线长度小于视距时的情况计算。";
    const std::wstring longerHolds =
        L"所需竖曲线长度大于或等于视距，竖曲线长度小于视距时的情况不适用，已按竖曲线长度大于或等于视距时的情况计算。";
    const struct {
        SightCurve curve;
        double sight, gradeDiff;
        bool geometric;
        double design; // a further designed curve to check, 0: none
    } rows[] = {
        {SightCurve::Crest, 75, -2.5, true, 0},
        {SightCurve::Crest, 75, -3, true, 0},
        {SightCurve::Crest, 75, -4, true, 50.863}, // the long case's 56.453 does not hold
        {SightCurve::Crest, 75, -5, true, 0},
        {SightCurve::Crest, 75, -6, true, 0},
        {SightCurve::Crest, 110, -1, true, 0}, // the long case's 30.359 does not hold
        {SightCurve::Crest, 110, -3, true, 90},
        {SightCurve::NightHeadlights, 75, 3, true, 0},
        {SightCurve::NightHeadlights, 75, 4, true, 0},
        {SightCurve::NightHeadlights, 75, 7, true, 0},
        {SightCurve::NightHeadlights, 75, 8, true, 0},
        {SightCurve::UnderOverpass, 75, 4, true, 8.4}, // the long case's 8.359 does not hold
        {SightCurve::UnderOverpass, 210, 6, true, 0},
        // The textbook's short case under an overpass is a little longer
        // than the exact sight line when the eye and the object differ in
        // height: no geometric search here.
        {SightCurve::UnderOverpass, 210, 7, false, 0},
        {SightCurve::UnderOverpass, 210, 12, false, 0},
        {SightCurve::UnderOverpass, 210, 14, true, 0},
    };
    for (const auto& row : rows) {
        const double w = std::fabs(row.gradeDiff) / 100;
        const TextbookSight want = Textbook(row.curve, row.sight, w);
        const std::string label = std::string(row.curve == SightCurve::Crest            ? "crest"
                                              : row.curve == SightCurve::NightHeadlights ? "headlights"
                                                                                         : "overpass") +
                                  " S " + std::to_string(row.sight) + " w " + std::to_string(row.gradeDiff);
        if (row.geometric) {
            EXPECT_NEAR(SightGeometry(row.curve, row.sight, w).Shortest(), want.length, 1e-4) << label;
        }
        const bool sag = row.curve != SightCurve::Crest;
        const double used = sag ? std::fabs(row.gradeDiff) : -std::fabs(row.gradeDiff);
        const double radius = want.length / w;
        std::vector<double> designs;
        if (want.length > 0) designs = {0, want.length - 0.01, want.length + 0.01};
        else designs = {0, 50};
        if (row.design > 0) designs.push_back(row.design);
        for (const int chosen : {0, 1}) {
            const int button = chosen == 0 ? CConcaveCurveCheckDlg::IDC_SHORTER : CConcaveCurveCheckDlg::IDC_LONGER;
            const std::wstring note = want.length > 0 && want.withinCurve != (chosen == 1)
                                          ? (want.withinCurve ? longerHolds : shorterHolds)
                                          : L"";
            const std::wstring small = L"转坡角很小(= " + SightFixed(used) +
                                       L"%)，即使不设置竖曲线也可满足视距的要求。" +
                                       (chosen == 0 ? L"可以不用再计算竖曲线长度大于或等于视距时的情况。" : L"");
            // Calculation mode, then check mode with each designed curve.
            for (int run = -1; run < static_cast<int>(designs.size()); ++run) {
                const bool check = run >= 0;
                const double design = check ? designs[run] : 0;
                std::wstring expected;
                if (want.length == 0)
                    expected = (check ? L"该变坡点处" : L"该变坡点") + small;
                else if (!check)
                    expected = L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：" + SightFixed(radius) + L"米。" + note;
                else if (design >= want.length)
                    expected = L"该变坡点处竖曲线半径为：" + SightFixed(design / w) + L"米，竖曲线长度为：" +
                               SightFixed(design) + L"米，满足视距的要求。" + note;
                else if (design == 0)
                    expected = L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：" + SightFixed(radius) +
                               L"米。请调整该变坡点处竖曲线的半径。" + note;
                else
                    expected = L"该变坡点处竖曲线半径为：" + SightFixed(design / w) + L"米，竖曲线长度为：" +
                               SightFixed(design) + L"米，不满足视距的要求。请调整该变坡点处竖曲线的半径。" + note;
                const std::string what = label + " case " + std::to_string(chosen) +
                                         (check ? " design " + std::to_string(design) : " calculation");
                // The two dialogs share the ids of the sight distance, the
                // grade difference and the case buttons.
                std::vector<std::wstring> steps;
                if (row.curve == SightCurve::UnderOverpass) steps.push_back(step::Click(CConcaveCurveCheckDlg::IDC_OVERPASS));
                steps.push_back(step::Set(CConcaveCurveCheckDlg::IDC_SIGHT, std::to_wstring(static_cast<int>(row.sight))));
                if (!check) steps.push_back(step::Set(CConcaveCurveCheckDlg::IDC_GRADE_DIFF, SightFixed(row.gradeDiff)));
                steps.push_back(step::Click(button));
                steps.push_back(step::Click(IDOK));
                steps.push_back(L"cancel");
                std::wstring script;
                for (const std::wstring& line : steps) script += line + L"\n";
                Script(script);
                auto judge = [&](auto& dialog) {
                    dialog.SetCheckMode(check);
                    dialog.SetGradeDifference(row.gradeDiff);
                    if (check) dialog.SetVerticalCurve(design, design / w);
                    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << what;
                    EXPECT_NEAR(std::wcstod(dialog.minLength.c_str(), nullptr), want.length, 0.0011) << what;
                    EXPECT_NEAR(std::wcstod(dialog.minRadius.c_str(), nullptr), radius, 0.0011) << what;
                    EXPECT_EQ(dialog.conclusion, expected) << what;
                };
                if (sag) {
                    SightDlgUnderTest<CConcaveCurveCheckDlg> dialog;
                    judge(dialog);
                } else {
                    SightDlgUnderTest<CProjectingCurveCheckDlg> dialog;
                    judge(dialog);
                }
            }
        }
    }
}

// Under an overpass the sight line runs below the structure's clearance: an
// eye or object height above it answers no length (the formula's roots go
// imaginary) and is refused with a box naming the heights, the result left
// empty; at the clearance itself the formula still holds.
TEST_F(SightDlgTest, HeightsAboveTheClearanceUnderAnOverpassAreRefused) {
    const struct {
        const char* name;
        const wchar_t *eye, *object, *clearance;
        double gradeDiff;
        const wchar_t* told; // nullptr: a length is answered
    } rows[] = {
        {"the eye above", L"5", L"0.75", L"4.5", 7, L"视线高5.000米高于桥下净空4.500米，无法计算跨线桥下行车视距，请修改。"},
        {"the object above", L"1.5", L"4.6", L"4.5", 40,
         L"障碍物高4.600米高于桥下净空4.500米，无法计算跨线桥下行车视距，请修改。"},
        {"both above", L"6", L"7", L"4.5", 7,
         L"视线高6.000米和障碍物高7.000米高于桥下净空4.500米，无法计算跨线桥下行车视距，请修改。"},
        {"the eye at the clearance", L"4.5", L"0.75", L"4.5", 40, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring steps =
            step::Lines({step::Click(CConcaveCurveCheckDlg::IDC_OVERPASS),
                         step::Set(CConcaveCurveCheckDlg::IDC_SIGHT, L"75"),
                         step::Set(CConcaveCurveCheckDlg::IDC_GRADE_DIFF, SightFixed(row.gradeDiff)),
                         step::Set(CConcaveCurveCheckDlg::IDC_EYE, row.eye),
                         step::Set(CConcaveCurveCheckDlg::IDC_OBJECT, row.object),
                         step::Set(CConcaveCurveCheckDlg::IDC_CLEARANCE, row.clearance),
                         step::Click(CConcaveCurveCheckDlg::IDC_LONGER), step::Click(IDOK)});
        Script(steps + (row.told != nullptr ? L"\nOK\ncancel" : L"\ncancel"));
        const size_t before = TranscriptSize();
        SightDlgUnderTest<CConcaveCurveCheckDlg> dialog;
        dialog.SetCheckMode(false);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (row.told == nullptr) {
            // S ≤ L with h1 = C: L = S²w / (2(C − h2)), 300 m at 40 %.
            const double c = 4.5, h2 = 0.75, w = row.gradeDiff / 100;
            EXPECT_NEAR(std::wcstod(dialog.minLength.c_str(), nullptr), 75 * 75 * w / (2 * (c - h2)), 0.0011);
            EXPECT_FALSE(Shown(L"无法计算", before));
            continue;
        }
        EXPECT_TRUE(Shown(row.told));
        EXPECT_EQ(std::wcstod(dialog.minLength.c_str(), nullptr), 0);
        EXPECT_EQ(dialog.conclusion, L"请点击计算按钮查看计算结果。");
    }
}

// Grades of 2 %, −1 %, 0 % and 2 %: a crest of 3000 m, a sag of 2000 m and
// a sag without a curve; the last point repeats its stake.
ZDM::CZdmSjgFile SightGradeLine() {
    ZDM::CZdmSjgFile line;
    for (const ZDM::CBgsData& point : {ZDM::CBgsData(1000, 100, 0), ZDM::CBgsData(1100, 102, 3000),
                                       ZDM::CBgsData(1200, 101, 2000), ZDM::CBgsData(1300, 101, 0),
                                       ZDM::CBgsData(1400, 103, 0), ZDM::CBgsData(1400, 104, 0)})
        line.gradePoints.Add(point);
    return line;
}

TEST(GradePointSight, TheChangeOfGradeTheCurveLengthAndRadiusOfAnInteriorPoint) {
    const ZDM::CZdmSjgFile line = SightGradeLine();
    const struct {
        int index;
        bool found;
        double gradeDiff, length, radius;
    } rows[] = {
        {1, true, -3, 90, 3000},
        {2, true, 1, 20, 2000},
        {3, true, 2, 0, 0},
        {0, false, 0, 0, 0},
        {4, false, 0, 0, 0}, // the step to the last point has no grade
        {5, false, 0, 0, 0},
        {-1, false, 0, 0, 0},
        {9, false, 0, 0, 0},
    };
    for (const auto& row : rows) {
        GradePointSight sight;
        EXPECT_EQ(GetGradePointSight(line, row.index, sight), row.found) << row.index;
        EXPECT_DOUBLE_EQ(sight.gradeDiff, row.gradeDiff) << row.index;
        EXPECT_NEAR(sight.length, row.length, 0.05) << row.index;
        EXPECT_DOUBLE_EQ(sight.radius, row.radius) << row.index;
    }
}

TEST_F(SightDlgTest, AGradePointOpensTheCalculatorOfItsCurveKindInCheckMode) {
    const ZDM::CZdmSjgFile line = SightGradeLine();
    const struct {
        int index;
        const wchar_t* shown;
    } rows[] = {
        {1, L"[dialog 206] 凸形竖曲线视距验算"},
        {2, L"[dialog 205] 凹形竖曲线视距验算"},
    };
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        Script(L"cancel");
        EXPECT_TRUE(ShowGradePointSightCheck(line, row.index, nullptr)) << row.index;
        EXPECT_TRUE(Shown(row.shown)) << row.index;
    }
    ZDM::CZdmSjgFile level;
    for (const ZDM::CBgsData& point :
         {ZDM::CBgsData(1000, 100, 0), ZDM::CBgsData(1100, 101, 0), ZDM::CBgsData(1200, 102, 0)})
        level.gradePoints.Add(point);
    platform::Interaction::Instance().Reset();
    Script(L"ok");
    EXPECT_TRUE(ShowGradePointSightCheck(level, 1, nullptr));
    EXPECT_TRUE(Shown(L"所选点不是变坡点！"));
    EXPECT_FALSE(Shown(L"[dialog 20"));
    EXPECT_FALSE(ShowGradePointSightCheck(level, 0, nullptr));
}

} // namespace
