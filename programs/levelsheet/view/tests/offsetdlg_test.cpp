#include "levelsheet/view/offsetdlg.h"

#include "base/interaction.h"
#include "roadstore/roadtol.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using levelsheet::GroundEditor;
using Points = std::vector<std::pair<double, double>>;
namespace step = suitetest::step;

Points Of(const Bghn::PingJuArray& side) {
    Points points;
    for (const Bghn::PingJu_GaoChen& p : side)
        points.emplace_back(p.PingJu, p.GaoCheng);
    return points;
}

void ExpectPoints(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, road::kSameStake) << i;
        EXPECT_NEAR(got[i].second, want[i].second, road::kSameElevation) << i;
    }
}

// Right points at 1, 3 and 8, left points at -2 and -5, centre 100.
Bghn::OneHDMData Section(double stake = 501200) {
    Bghn::OneHDMData s;
    s.Zh = stake;
    s.MidElev1 = 100;
    s.LeftArr.Add(Bghn::PingJu_GaoChen(-2, 99));
    s.LeftArr.Add(Bghn::PingJu_GaoChen(-5, 98));
    s.RightArr.Add(Bghn::PingJu_GaoChen(1, 100.5));
    s.RightArr.Add(Bghn::PingJu_GaoChen(3, 101));
    s.RightArr.Add(Bghn::PingJu_GaoChen(8, 102));
    return s;
}

TEST(CentreLineOffset, PointsMoveAndTheMovingSideKeepsItsWidth) {
    GroundEditor editor;
    struct Case {
        const char* name;
        int extend;
        double outerElevation; // of the point added at 8
    } cases[] = {
        {"along the last slope", 0, 102.4},
        {"level", 1, 102.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHdmOffsetDlg dialog(editor);
        dialog.m_dOffset = 2;
        dialog.m_nExtend = c.extend;
        Bghn::OneHDMData result;
        ASSERT_TRUE(dialog.OffsetSection(Section(), result));
        EXPECT_NEAR(result.MidElev1, 100.75, road::kSameElevation);
        ExpectPoints(Of(result.LeftArr), {{-1, 100.5}, {-2, 100}, {-4, 99}, {-7, 98}});
        ExpectPoints(Of(result.RightArr), {{1, 101}, {6, 102}, {8, c.outerElevation}});
        EXPECT_DOUBLE_EQ(result.Zh, 501200.0);
    }
}

TEST(CentreLineOffset, PointsOnTheNewCentreLineAreDropped) {
    GroundEditor editor;
    CHdmOffsetDlg dialog(editor);
    struct Case {
        const char* name;
        double offset;
        Points left, right;
    } cases[] = {
        // The right point at 3 lies on the new line.
        {"a right point D away", 3, {{-2, 100.5}, {-3, 100}, {-5, 99}, {-8, 98}}, {{5, 102}, {8, 102.6}}},
        // The left point at -2 would lie on the new line.
        {"a left point D away", -2, {{-3, 98}, {-5, 97.333333}}, {{2, 100}, {3, 100.5}, {5, 101}, {10, 102}}},
        {"a left point within 0.0001", -2.00005, {{-2.99995, 98}, {-5, 97.333333}},
         {{2.00005, 100}, {3.00005, 100.5}, {5.00005, 101}, {10.00005, 102}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.m_dOffset = c.offset;
        Bghn::OneHDMData result;
        ASSERT_TRUE(dialog.OffsetSection(Section(), result));
        ExpectPoints(Of(result.LeftArr), c.left);
        ExpectPoints(Of(result.RightArr), c.right);
    }
}

TEST(CentreLineOffset, GroundElevationFromEachSidesOwnCentre) {
    GroundEditor editor;
    CHdmOffsetDlg dialog(editor);
    Bghn::OneHDMData s = Section();
    s.MidElev2 = 100.4;
    s.bHasMidElev2 = true;
    struct Case {
        double x;
        std::optional<double> z;
    } cases[] = {
        {0.5, 100.45}, // between the right side's own centre 100.4 and (1, 100.5)
        {-1, 99.5},    // between the first centre 100 and (-2, 99)
        {3.0005, 101}, // at a point within 0.001
        {-6, 97.666667},
    };
    for (const Case& c : cases) {
        const std::optional<double> z = dialog.GroundElevationAt(s, c.x);
        ASSERT_TRUE(z.has_value()) << c.x;
        EXPECT_NEAR(*z, *c.z, road::kSameElevation) << c.x;
    }
    s.LeftArr.RemoveAll();
    EXPECT_FALSE(dialog.GroundElevationAt(s, -1).has_value());
    // Without a point on the moving side the section is not offset.
    dialog.m_dOffset = -1;
    Bghn::OneHDMData result = s;
    EXPECT_FALSE(dialog.OffsetSection(s, result));
}

class OffsetDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        levelsheet::SetEditor(&editor);
        editor.refresh = [this] { ++refreshes; };
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        Bghn::HDMDataArray data;
        for (double stake : {501200.0, 501220.0, 501240.0})
            data.Add(Section(stake));
        ASSERT_TRUE(data.SaveDataToFile(Bghn::JueDuiGaoCheng, L"T:\\P\\g.bghn", nullptr));
        editor.curPath = L"T:\\P\\g.bghn";
        editor.data.InitFromBghnFile(editor.curPath, nullptr);
    }
    void TearDown() override { levelsheet::SetEditor(nullptr); }
    INT_PTR Run(std::initializer_list<std::wstring> steps, const std::function<bool()>& save = [] { return true; }) {
        for (const std::wstring& s : steps)
            platform::Interaction::Instance().Push(s);
        return levelsheet::RunCentreLineOffset(editor, save) ? IDOK : IDCANCEL;
    }
    bool Shown(const std::wstring& text) const {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    }
    suitetest::Sandbox sandbox;
    GroundEditor editor;
    int refreshes = 0;
};

TEST_F(OffsetDialogTest, TheChecksKeepTheDialogOpen) {
    struct Case {
        std::vector<std::wstring> steps;
        const wchar_t* message;
    } cases[] = {
        {{step::Set(CHdmOffsetDlg::IDC_FILE, L"")}, L"请选择横断面自然标高文件!"},
        {{step::Set(CHdmOffsetDlg::IDC_START, L"x")}, L"开始桩号输入错误!请重新输入"},
        {{step::Set(CHdmOffsetDlg::IDC_END, L"")}, L"结束桩号输入错误!请重新输入"},
        {{step::Set(CHdmOffsetDlg::IDC_START, L"501100")}, L"开始桩号超出道路桩号范围!"},
        {{step::Set(CHdmOffsetDlg::IDC_END, L"501300")}, L"结束桩号超出道路桩号范围!"},
        {{step::Set(CHdmOffsetDlg::IDC_START, L"501240"), step::Set(CHdmOffsetDlg::IDC_END, L"501220")},
         L"开始桩号不能大于结束桩号!"},
        {{step::Set(CHdmOffsetDlg::IDC_START, L"501220"), step::Set(CHdmOffsetDlg::IDC_END, L"501220.0005")},
         L"开始桩号与结束桩号相同,不能进行偏移!"},
        {{step::Set(CHdmOffsetDlg::IDC_OFFSET, L"0.00005")}, L"偏移距离太小,无法完成偏移操作!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.message).GetString());
        platform::Interaction::Instance().Reset();
        for (const std::wstring& s : c.steps)
            platform::Interaction::Instance().Push(s);
        if (std::wstring(c.message) != L"偏移距离太小,无法完成偏移操作!")
            platform::Interaction::Instance().Push(step::Set(CHdmOffsetDlg::IDC_OFFSET, L"2"));
        for (const wchar_t* s : {L"ok", L"ok", L"cancel"})
            platform::Interaction::Instance().Push(s);
        EXPECT_FALSE(levelsheet::RunCentreLineOffset(editor, [] { return true; }));
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        EXPECT_DOUBLE_EQ(editor.data[0].MidElev1, 100.0);
    }
}

TEST_F(OffsetDialogTest, OffsetOverTheWholeRangeThenSaveWritesIt) {
    ASSERT_EQ(Run({step::Set(CHdmOffsetDlg::IDC_OFFSET, L"2"), L"ok"}), IDOK);
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(editor.data.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(editor.data[i].MidElev1, 100.75, road::kSameElevation) << i; // first and last included
    ASSERT_TRUE(levelsheet::SaveGroundFile(editor, editor.curPath));
    Bghn::HDMDataArray back;
    ASSERT_TRUE(back.InitFromBghnFile(L"T:\\P\\g.bghn", nullptr));
    EXPECT_NEAR(back[2].MidElev1, 100.75, road::kSameElevation);
    EXPECT_EQ(back[2].RightArr.GetSize(), 3);
}

TEST_F(OffsetDialogTest, UnsavedChangesAskFirstAndBareSectionsAreReported) {
    editor.modified = true;
    // Cancel at the question: no dialog, nothing changed.
    EXPECT_EQ(Run({L"cancel"}), IDCANCEL);
    EXPECT_TRUE(Shown(L"保存原有数据吗?"));
    // A section of the file without right points is left as it was.
    Bghn::HDMDataArray data;
    data.InitFromBghnFile(L"T:\\P\\g.bghn", nullptr);
    data[1].RightArr.RemoveAll();
    ASSERT_TRUE(data.SaveDataToFile(Bghn::JueDuiGaoCheng, L"T:\\P\\g.bghn", nullptr));
    int saves = 0;
    ASSERT_EQ(Run({L"no", step::Set(CHdmOffsetDlg::IDC_OFFSET, L"2"), L"ok", L"ok"}, [&] { return ++saves, true; }),
              IDOK);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(Shown(L"有1个断面在偏移一侧没有地面点"));
    EXPECT_NEAR(editor.data[0].MidElev1, 100.75, road::kSameElevation);
    EXPECT_DOUBLE_EQ(editor.data[1].MidElev1, 100.0);
}

} // namespace
