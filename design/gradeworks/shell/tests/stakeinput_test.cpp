// (zdm_inputzrg kind): the stake table of a road's centre line, of a stake
// list file or empty, in the elevation editor pane.
#include "gradetest.h"

#include "shell.h"

#include "gradeworks/elevations/elevationpane.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"

#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "ed/aced.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kX0 = 500000, kY0 = 3000000;

class StakeInputTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(20);
        AddLayer(L"AXIS");
    }
    void TearDown() override {
        if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
        GradeTest::TearDown();
    }
    // A centre-line piece on "AXIS" with the road's stake record.
    static void Piece(AcDbCurve* curve, double from, double to) {
        curve->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(curve, id), Acad::eOk);
        curve->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"R1", L"主路", from, to, 1, false));
    }
    static void StraightRoad(double length) {
        Piece(new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + length, kY0, 0)), 0, length);
    }
    static std::vector<double> PaneStakes() {
        std::vector<double> stakes;
        CKVListCtrl& list = ElevationPane().List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            stakes.push_back(std::wcstod(list.GetItemText(i, 0), nullptr));
        return stakes;
    }
    std::vector<double> Run(int kind, const std::wstring& answers) {
        Script(answers);
        EXPECT_EQ(Eval(L"(zdm_inputzrg " + std::to_wstring(kind) + L")"), L"nil");
        return PaneStakes();
    }
};

TEST_F(StakeInputTest, ArgumentsOfAnotherKindAreRefused) {
    const struct {
        const wchar_t* call;
        const wchar_t* printed;
    } rows[] = {{L"(zdm_inputzrg)", L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (int)"},
                {L"(zdm_inputzrg 1.0)", L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (int)"},
                {L"(zdm_inputzrg 3)", L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (1/2)"},
                {L"(zdm_inputzrg -1)", L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (1/2)"}};
    for (const auto& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_EQ(Printed(), row.printed) << platform::WideToUtf8(row.call);
    }
    EXPECT_FALSE(ElevationPane().IsWindowVisible());
}

TEST_F(StakeInputTest, TheMainRoadsStakesOnEnter) {
    StraightRoad(250);
    const std::vector<double> expected = {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 250};
    EXPECT_EQ(Run(2, L"\n"), expected);
    EXPECT_FALSE(ElevationPane().IsDesignMode());
    EXPECT_TRUE(ElevationPane().IsStakeList());
    EXPECT_EQ(ElevationPane().StakeCode(), CString(L"R1"));
    EXPECT_EQ(Run(0, L"\n"), expected) << "kind 0 is kind 2";
    EXPECT_FALSE(ElevationPane().IsDesignMode());
    EXPECT_EQ(Run(1, L"\n"), expected);
    EXPECT_TRUE(ElevationPane().IsDesignMode());
}

TEST_F(StakeInputTest, WholeStakesNearTheEndStayAndNearACurvePointGo) {
    // A line to 101, then an arc of radius 100 turning left for 50 m.
    Piece(new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 101, kY0, 0)), 0, 101);
    Piece(new AcDbArc(AcGePoint3d(kX0 + 101, kY0 + 100, 0), 100, 1.5 * ge::kPi, 1.5 * ge::kPi + 0.5), 101, 151);
    const std::vector<double> stakes = Run(2, L"500050,3000000\n"); // the line picked
    EXPECT_TRUE(std::is_sorted(stakes.begin(), stakes.end()));
    auto has = [&](double s) { return std::find(stakes.begin(), stakes.end(), s) != stakes.end(); };
    EXPECT_TRUE(has(101)) << "the curve point";
    EXPECT_FALSE(has(100)) << "the whole stake within 2.5 of it";
    EXPECT_TRUE(has(140));
    EXPECT_TRUE(has(151));
}

TEST_F(StakeInputTest, AWholeStakeCloseToTheEndIsKept) {
    StraightRoad(241);
    const std::vector<double> stakes = Run(2, L"\n");
    ASSERT_GE(stakes.size(), 2u);
    EXPECT_EQ(stakes[stakes.size() - 2], 240);
    EXPECT_EQ(stakes.back(), 241);
}

TEST_F(StakeInputTest, AStakeListFileAndFreeInput) {
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"; stakes\r\n100\r\n20\r\nX9\r\n60.5\r\n");
    EXPECT_EQ(Run(2, L"I\nfile T:\\Prj\\R1.sl\n"), (std::vector<double>{20, 60.5, 100}));
    EXPECT_TRUE(ElevationPane().IsStakeList());

    EXPECT_EQ(Run(2, L"Z\n"), std::vector<double>{});
    EXPECT_TRUE(ElevationPane().StakeCode().IsEmpty());
}

} // namespace
