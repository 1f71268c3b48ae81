// The sight distance calculators: the shortest curve and smallest radius
// by curve kind and length case with their conclusions, a zero change of
// grade, and through the UI driver the crest's negative grade difference,
// a typed sight distance kept once and the check mode's texts, and the
// check at a grade point by its change of grade.
#include "gradetest.h"

#include "gradeworks/profilecheck/sightdistdlg.h"

#include "roadcore/sectiondata/profiledata.h"

#include "testkit/dialogsteps.h"

#include <string>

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
        {"under an overpass, not shorter", SightCurve::UnderOverpass, 75, 4, 1, false, 0, 0, 8.359, 208.980,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：208.980米。"},
        {"night headlights, a small change of grade", SightCurve::NightHeadlights, 75, 2, 0, false, 0, 0, 0, 0,
         L"该变坡点转坡角很小(= 2.000%)，即使不设置竖曲线也可满足视距的要求。可以不用再计算竖曲线长度大于或等于视距时的情况。"},
        {"crest, not shorter", SightCurve::Crest, 110, -3, 1, false, 0, 0, 91.077, 3035.898,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：3035.898米。"},
        {"crest, shorter, asks for the other case", SightCurve::Crest, 110, -3, 0, false, 0, 0, 87.145, 2904.844,
         L"该变坡点必须设置竖曲线以满足视距的要求，竖曲线最小半径为：2904.844米。请继续计算竖曲线长度大于或等于视距时的情况。"},
        {"check mode, no curve where one is needed", SightCurve::UnderOverpass, 75, 4, 1, true, 0, 0, 8.359, 208.980,
         L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：208.980米。请调整该变坡点处竖曲线的半径。"},
        {"check mode, too short a curve", SightCurve::UnderOverpass, 75, 4, 1, true, 6, 150, 8.359, 208.980,
         L"该变坡点处竖曲线半径为：150.000米，竖曲线长度为：6.000米，不满足视距的要求。请调整该变坡点处竖曲线的半径。"},
        {"check mode, long enough", SightCurve::UnderOverpass, 75, 4, 1, true, 12, 300, 8.359, 208.980,
         L"该变坡点处竖曲线半径为：300.000米，竖曲线长度为：12.000米，满足视距的要求。"},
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
    std::wstring caption, okText, gradeDiff, minLength, conclusion, sight;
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
    EXPECT_EQ(std::wcstod(dialog.minLength.c_str(), nullptr), 91.077);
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

    Script(step::Lines({step::Click(CConcaveCurveCheckDlg::IDC_OVERPASS), step::Click(CConcaveCurveCheckDlg::IDC_LONGER),
                        step::Click(IDOK), L"cancel"}));
    SightDlgUnderTest<CConcaveCurveCheckDlg> dialog;
    dialog.SetCheckMode(true);
    dialog.SetGradeDifference(4);
    dialog.SetVerticalCurve(0, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.conclusion, L"该变坡点处必须设置竖曲线以满足视距的要求，竖曲线最小半径为：208.980米。请调整该变坡点处竖曲线的半径。");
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
