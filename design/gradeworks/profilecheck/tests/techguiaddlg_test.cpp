// The technical indicators dialog: the untitled text of two grade points,
// closing unseen on No, and asking again after a picked file with too few
// points.
#include "gradetest.h"

#include "gradeworks/profilecheck/techguiaddlg.h"

#include "roadcore/sectiondata/profiledata.h"

#include "testkit/dialogsteps.h"

#include <string>

namespace {

// Keeps the text shown when the dialog closed.
class TechGuiadUnderTest : public CTechGuiadDlg {
public:
    std::wstring shown;
    bool opened = false;

protected:
    void OnCancel() override {
        CString text;
        GetDlgItemText(IDC_INDICATORS, text);
        shown = text.GetString();
        opened = true;
        CTechGuiadDlg::OnCancel();
    }
};

class TechGuiadTest : public gradetest::GradeTest {};

constexpr const wchar_t* kTechGuiadQuestion = L"无法进行技术指标统计。";

TEST_F(TechGuiadTest, TwoPointsShowOneSegmentWithoutCurves) {
    ZDM::CZdmSjgFile grades;
    grades.gradePoints.Add(ZDM::CBgsData(1000, 10, 0));
    grades.gradePoints.Add(ZDM::CBgsData(1250, 15, 0));
    Script(L"cancel");
    TechGuiadUnderTest dialog;
    dialog.m_pSjgFile = &grades;
    dialog.DoModal();
    ASSERT_TRUE(dialog.opened);
    EXPECT_EQ(dialog.shown.rfind(L"\r\n  路线全长(米):  250.000\r\n  纵坡段数(个):  1\r\n", 0), 0u) << std::string(
        dialog.shown.begin(), dialog.shown.end());
    EXPECT_NE(dialog.shown.find(L"  曲线段全长(米):  0.000\r\n"), std::wstring::npos);
    EXPECT_NE(dialog.shown.find(L"  最小凹形竖曲线半径(米):  0.000\r\n  最小凸形竖曲线半径(米):  0.000 \r\n\r\n"
                                L"  最小竖曲线长度(米):  0.000"),
              std::wstring::npos);
}

TEST_F(TechGuiadTest, TooFewPointsAndNoCloseWithoutShowing) {
    ZDM::CZdmSjgFile grades;
    grades.gradePoints.Add(ZDM::CBgsData(1000, 10, 0));
    Script(L"no");
    TechGuiadUnderTest dialog;
    dialog.m_pSjgFile = &grades;
    dialog.DoModal();
    EXPECT_FALSE(dialog.opened);
    EXPECT_TRUE(Shown(kTechGuiadQuestion));
}

TEST_F(TechGuiadTest, APickedFileWithTooFewPointsAsksAgainAndAGoodOneShows) {
    suitetest::WriteText(L"T:\\Prj\\one.bgs", L"0 10\r\n");
    suitetest::WriteText(L"T:\\Prj\\two.bgs", L"0 10\r\n400 14\r\n");
    ZDM::CZdmSjgFile grades;
    Script(suitetest::step::Lines({L"yes", L"file T:\\Prj\\one.bgs", L"yes", L"file T:\\Prj\\two.bgs", L"cancel"}));
    TechGuiadUnderTest dialog;
    dialog.m_pSjgFile = &grades;
    dialog.DoModal();
    ASSERT_TRUE(dialog.opened);
    EXPECT_EQ(dialog.shown.rfind(L"\r\n  路线全长(米):  400.000\r\n", 0), 0u);
    EXPECT_EQ(grades.gradePoints.GetSize(), 2);
}

} // namespace
