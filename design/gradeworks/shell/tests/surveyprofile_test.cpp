// (zdm_celiangtutiqu): a survey drawing's measure line mapped through its
// references and scales into ground points in the elevation editor pane.
#include "gradetest.h"

#include "shell.h"

#include "gradeworks/elevations/elevationpane.h"

#include "drafting/entcreate.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/aced.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

class SurveyProfileTest : public gradetest::GradeTest {
protected:
    void TearDown() override {
        if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
        GradeTest::TearDown();
    }
    // A lightweight polyline through the points, in their order.
    void AddMeasureLine(const std::vector<AcGePoint2d>& points) {
        auto* line = new AcDbPolyline;
        for (size_t i = 0; i < points.size(); ++i)
            line->addVertexAt(static_cast<unsigned int>(i), points[i]);
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->close();
    }
    std::vector<std::pair<double, double>> PaneRows() {
        std::vector<std::pair<double, double>> rows;
        CKVListCtrl& list = ElevationPane().List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back({std::wcstod(list.GetItemText(i, 0), nullptr), std::wcstod(list.GetItemText(i, 1), nullptr)});
        return rows;
    }
};

TEST_F(SurveyProfileTest, VerticesMapThroughTheReferencesAndScales) {
    const struct {
        const char* label;
        std::vector<AcGePoint2d> points;
        const wchar_t* stakeReference; // "" is Enter: the elevation reference
        std::vector<std::pair<double, double>> rows;
    } rows[] = {
        {"left to right",
         {{500000, 3000000}, {500050, 3000003}, {500100, 3000001}},
         L"",
         {{1000, 100}, {1050, 100.3}, {1100, 100.1}}},
        {"right to left",
         {{500100, 3000001}, {500050, 3000003}, {500000, 3000000}},
         L"",
         {{1000, 100}, {1050, 100.3}, {1100, 100.1}}},
        {"a stake reference of its own", {{500000, 3000000}, {500050, 3000003}}, L"500050,2999990",
         {{950, 100}, {1000, 100.3}}},
    };
    for (const auto& row : rows) {
        AddMeasureLine(row.points);
        const AcGePoint2d first = row.points.front();
        wchar_t pick[64];
        swprintf(pick, 64, L"%.3f,%.3f", first.x, first.y);
        Script(std::wstring(pick) + L"\n500000,3000000\n100\n" + row.stakeReference + L"\n1000\n1000\n100\n");
        EXPECT_EQ(ZdmCeliangtutiquFn(), RTNORM) << row.label;
        const auto got = PaneRows();
        ASSERT_EQ(got.size(), row.rows.size()) << row.label;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, row.rows[i].first, 1e-9) << row.label << " " << i;
            EXPECT_NEAR(got[i].second, row.rows[i].second, 1e-9) << row.label << " " << i;
        }
        EXPECT_FALSE(ElevationPane().IsDesignMode());
        // The next row's line lies over this one: start again.
        acedCommand(RTSTR, L"ERASE", RTSTR, L"ALL", RTSTR, L"", 0);
    }
}

TEST_F(SurveyProfileTest, PickingSomethingElseAsksAgainAndEnterEnds) {
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500100, 3000000, 0));
    AcDbObjectId id;
    ASSERT_EQ(KV::Append(line, id), Acad::eOk);
    line->close();
    Printed();
    Script(L"500050,3000000\n\n");
    EXPECT_EQ(ZdmCeliangtutiquFn(), RTCAN);
    const std::wstring printed = Printed();
    const size_t retry = printed.find(L"\n没有选中指定实体,请重新选择.");
    ASSERT_NE(retry, std::wstring::npos);
    EXPECT_NE(printed.find(L"回车退出 / 请选择测量线:", retry), std::wstring::npos) << "asked again";
}

TEST_F(SurveyProfileTest, AnswersOfTheWrongKindEndTheFunction) {
    AddMeasureLine({{500000, 3000000}, {500050, 3000003}});
    const struct {
        const char* label;
        const wchar_t* answers;
        int result;
    } rows[] = {
        {"no elevation reference", L"500000,3000000\n<esc>\n", RTERROR},
        {"an elevation that is no number", L"500000,3000000\n500000,3000000\n<esc>\n", RTERROR},
        {"a scale cancelled", L"500000,3000000\n500000,3000000\n100\n\n1000\n<esc>\n", RTCAN},
    };
    for (const auto& row : rows) {
        Script(row.answers);
        EXPECT_EQ(ZdmCeliangtutiquFn(), row.result) << row.label;
        EXPECT_FALSE(ElevationPane().GetSafeHwnd() && ElevationPane().List().GetItemCount() > 0) << row.label;
    }
}

} // namespace
