// The grade change point modification through the UI driver: the point
// where two grade lines meet, level grades, the refusals with their side of
// the chord, a curve too short to keep, the ends without a curve and a
// straight edit that moves the point and removes the curves at its ends.
#include "sketchtest.h"

#include "gradeworks/sketch/modifygcpdlg.h"

#include "roadcore/frame/startup.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"

#include <initializer_list>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Keeps which boxes and buttons were enabled when the dialog closed.
class GcpDlgUnderTest : public CModifyGCPDlg {
public:
    std::wstring enabled; // one '1' or '0' for each id asked
    std::vector<int> ask;

protected:
    void OnCancel() override {
        for (int id : ask)
            enabled += GetDlgItem(id)->IsWindowEnabled() ? L'1' : L'0';
        CModifyGCPDlg::OnCancel();
    }
};

class GcpDlgTest : public sketchtest::GradeDialogTest {
protected:
    void SetUp() override {
        GradeDialogTest::SetUp();
        g_nVerticalCurveFormula = 1;
    }
    INT_PTR Run(ZDM::CZdmSjgFile& data, int index, GcpDlgUnderTest& dialog, const std::wstring& steps) {
        Script(steps);
        dialog.SetGradeData(&data);
        dialog.SetGcpIndex(index);
        return dialog.DoModal();
    }
};

TEST_F(GcpDlgTest, AGradeEditPutsThePointWhereTheTwoGradeLinesMeet) {
    const struct {
        const char* label;
        double next; // the elevation at 1400
        int box;
        const wchar_t* grade;
        double stake, elevation;
    } rows[] = {
        // Up 2 % to 1200, down 2 % to 1400: 1 % before meets -2 % after.
        {"the two lines meet", 100, CModifyGCPDlg::IDC_PRE_GRADE, L"1", 1000 + 800.0 / 3, 100 + 8.0 / 3},
        // A level grade after takes the next point's elevation.
        {"a level grade after", 102, CModifyGCPDlg::IDC_SUCC_GRADE, L"0", 1100, 102},
        // A level grade before takes the previous point's elevation; -4 %
        // after reaches it 100 before 1400.
        {"a level grade before", 96, CModifyGCPDlg::IDC_PRE_GRADE, L"0", 1300, 100},
    };
    for (const auto& row : rows) {
        ZDM::CZdmSjgFile data = Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, row.next, 0}});
        GcpDlgUnderTest dialog;
        EXPECT_EQ(Run(data, 1, dialog,
                      step::Lines({step::Check(CModifyGCPDlg::IDC_MODE_GRADE), step::Set(row.box, row.grade),
                                   step::Click(CModifyGCPDlg::IDC_APPLY), L"ok"})),
                  IDOK)
            << row.label;
        EXPECT_NEAR(data.gradePoints[1].stake, row.stake, 1e-6) << row.label;
        EXPECT_NEAR(data.gradePoints[1].elevation, row.elevation, 1e-6) << row.label;
    }
}

TEST_F(GcpDlgTest, AGradeBeyondANeighbourIsRefusedWithTheSideOfTheChord) {
    const struct {
        const char* label;
        ZDM::CZdmSjgFile data;
        int box;
        const wchar_t* grade;
        const wchar_t* message;
        double restored; // the edited grade after the refusal
    } rows[] = {
        {"a crest", Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}}), CModifyGCPDlg::IDC_PRE_GRADE, L"-3",
         L"后坡度=-2.000%时，前坡度必须大于0.000%，请重试。", 2},
        {"a sag", Grades({{1000, 104, 0}, {1200, 100, 0}, {1400, 104, 0}}), CModifyGCPDlg::IDC_PRE_GRADE, L"3",
         L"后坡度=2.000%时，前坡度必须小于0.000%，请重试。", -2},
        {"a crest, the grade after", Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}}),
         CModifyGCPDlg::IDC_SUCC_GRADE, L"3", L"前坡度=2.000%时，后坡度必须小于0.000%，请重试。", -2},
        {"equal grades", Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}}), CModifyGCPDlg::IDC_PRE_GRADE,
         L"-2", L"前坡度不能等于后坡度。", 2},
    };
    for (const auto& row : rows) {
        ZDM::CZdmSjgFile data = row.data;
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        GcpDlgUnderTest dialog;
        Run(data, 1, dialog,
            step::Lines({step::Check(CModifyGCPDlg::IDC_MODE_GRADE), step::Set(row.box, row.grade),
                         step::Click(CModifyGCPDlg::IDC_APPLY), L"OK", L"cancel"}));
        bool shown = false;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t k = seen; k < lines.size(); ++k)
            shown = shown || lines[k].find(row.message) != std::wstring::npos;
        EXPECT_TRUE(shown) << row.label;
        EXPECT_TRUE(data.IsEqual(row.data)) << row.label;
        EXPECT_EQ(row.box == CModifyGCPDlg::IDC_PRE_GRADE ? dialog.m_dPreGrade : dialog.m_dSuccGrade, row.restored)
            << row.label;
    }
}

TEST_F(GcpDlgTest, ACurveTooShortWarnsAndStoresNoRadius) {
    // 4 % of grade change: a radius of 50 gives a tangent of 1.
    ZDM::CZdmSjgFile data = Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}});
    GcpDlgUnderTest dialog;
    EXPECT_EQ(Run(data, 1, dialog,
                  step::Lines({step::Set(CModifyGCPDlg::IDC_RADIUS, L"50"), step::Click(CModifyGCPDlg::IDC_APPLY),
                               L"OK", L"ok"})),
              IDOK);
    EXPECT_TRUE(Shown(L"当竖曲线半径=50.000时，计算得到的竖曲线太短了，没有意义，因此忽略该数值。"));
    EXPECT_EQ(data.gradePoints[1].radius, 0);

    // A curve of 3000: tangent 60, kept; the external distance follows.
    GcpDlgUnderTest kept;
    Run(data, 1, kept,
        step::Lines({step::Set(CModifyGCPDlg::IDC_RADIUS, L"3000"), step::Click(CModifyGCPDlg::IDC_APPLY), L"cancel"}));
    EXPECT_EQ(data.gradePoints[1].radius, 3000);
    EXPECT_EQ(kept.m_dTangent, 60);
    EXPECT_EQ(kept.m_dExternal, 0.6);
}

TEST_F(GcpDlgTest, TheEndsTakeNoCurveAndAStakeOutsideTheLimitsIsRefused) {
    ZDM::CZdmSjgFile data = Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}});
    const ZDM::CZdmSjgFile start = data;
    GcpDlgUnderTest first;
    first.ask = {CModifyGCPDlg::IDC_BY_RADIUS, CModifyGCPDlg::IDC_RADIUS, CModifyGCPDlg::IDC_STAKE,
                 CModifyGCPDlg::IDC_PRE_LENGTH, CModifyGCPDlg::IDC_SUCC_LENGTH};
    Run(data, 0, first,
        step::Lines({step::Set(CModifyGCPDlg::IDC_STAKE, L"1250"), step::Click(CModifyGCPDlg::IDC_APPLY), L"OK",
                     step::Check(CModifyGCPDlg::IDC_MODE_LENGTH), L"cancel"}));
    EXPECT_TRUE(Shown(L"桩号超出了范围，请重新输入！"));
    EXPECT_TRUE(data.IsEqual(start));
    // Mode 1 at the first point: only the straight after.
    EXPECT_EQ(first.enabled, L"00001");

    GcpDlgUnderTest last;
    last.ask = {CModifyGCPDlg::IDC_BY_TANGENT, CModifyGCPDlg::IDC_RADIUS};
    Run(data, 2, last, L"cancel\n");
    EXPECT_EQ(last.enabled, L"00");
}

TEST_F(GcpDlgTest, AStraightEditMovesThePointAndRemovesTheCurvesAtItsEnds) {
    // Curves of 1000 at 1200 and 1400 (tangents of about 20).
    const ZDM::CZdmSjgFile start =
        Grades({{1000, 100, 0}, {1200, 104, 1000}, {1400, 100, 1000}, {1600, 104, 0}});
    ZDM::CZdmSjgFile data = start;
    double before = 0, after = 0;
    ASSERT_TRUE(data.BgsGetPreSuccLen(2, before, after));
    wchar_t nudged[64];
    std::swprintf(nudged, 64, L"%.5f", std::round(before * 1000) / 1000 + 0.00005);
    GcpDlgUnderTest tiny;
    Run(data, 2, tiny,
        step::Lines({step::Check(CModifyGCPDlg::IDC_MODE_LENGTH), step::Set(CModifyGCPDlg::IDC_PRE_LENGTH, nudged),
                     step::Click(CModifyGCPDlg::IDC_APPLY), L"cancel"}));
    EXPECT_TRUE(data.IsEqual(start));

    GcpDlgUnderTest moved;
    Run(data, 2, moved,
        step::Lines({step::Check(CModifyGCPDlg::IDC_MODE_LENGTH), step::Set(CModifyGCPDlg::IDC_PRE_LENGTH, L"150"),
                     step::Click(CModifyGCPDlg::IDC_APPLY), L"cancel"}));
    EXPECT_EQ(data.gradePoints[1].radius, 0);
    EXPECT_EQ(data.gradePoints[2].radius, 0);
    EXPECT_EQ(data.gradePoints[2].stake, 1350);
    EXPECT_EQ(data.gradePoints[2].elevation, 100);
}

} // namespace
