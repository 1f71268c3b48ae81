// (dl_dimpd), (zdm_initformationdata) and (zdm_drawformation): their
// argument messages and what they hand the profile drawing's drawers
// (doubles here), the geology and junction records taken on a load.
#include "gradetest.h"

#include "gradeworks/sheetlisp/sheetlisp.h"

#include "roadstore/zddata.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormationSeen {
    std::vector<double> label; // p1, p2, scale, grade, height, mode
    int resets = 0;
    // Set by a test, not recorded: the answer of the ground reader, with which a failed load is
    // played through.
    bool groundReads = true;
    std::vector<std::wstring> files;
    int structures = 0;
    std::vector<double> scales;
    std::vector<double> placement; // base x, y, bottom, start, end, height
    // The answer the drawStructures double gives.
    bool drawn = true;
};
// Global because the doubles capture nothing and so can reach only static storage.
FormationSeen g_formationSeen;

class FormationFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        // Must be fresh for each test, as counts and answers would otherwise carry over from the
        // one before.
        g_formationSeen = {};
        gradeworks::sheetlisp::SheetDrawers drawers;
        drawers.gradeLabel = [](const AcGePoint2d& p1, const AcGePoint2d& p2, double scale, double grade, double height,
                                int mode, AcDbObjectIdArray&) {
            // Eight numbers in one list allow a single comparison; mode is cast because the list
            // holds doubles.
            g_formationSeen.label = {p1.x, p1.y, p2.x, p2.y, scale, grade, height, static_cast<double>(mode)};
        };
        drawers.resetStructures = [] { ++g_formationSeen.resets; };
        drawers.readGround = [](const CString& path) {
            // Both readers append to the same list, so it also shows in which order the files were
            // read.
            g_formationSeen.files.emplace_back(path.GetString());
            return g_formationSeen.groundReads;
        };
        drawers.readDesign = [](const CString& path) {
            g_formationSeen.files.emplace_back(path.GetString());
            return true;
        };
        drawers.setFormationData = [](const ZDM::CXMLReadDZGZ&) { ++g_formationSeen.structures; };
        drawers.setScale = [](double h, double v) { g_formationSeen.scales = {h, v}; };
        drawers.placeStructures = [](const AcGePoint3d& base, double bottom, double start, double end, double height) {
            g_formationSeen.placement = {base.x, base.y, bottom, start, end, height};
        };
        drawers.drawStructures = [](AcDbObjectIdArray&) { return g_formationSeen.drawn; };
        // Installing returns the drawers in use until now; they are kept for TearDown.
        m_previous = gradeworks::sheetlisp::SetSheetDrawers(drawers);
    }
    void TearDown() override {
        gradeworks::sheetlisp::SetSheetDrawers(m_previous);
        gradeworks::sheetlisp::SheetGeology().clear();
        gradeworks::sheetlisp::SheetJunctions().clear();
        GradeTest::TearDown();
    }
    // Writes one geology record and one junction at 300 with 20 and 30 to its sides, under R1. A
    // failed ASSERT here ends only this helper, not the calling test.
    static void WriteComposite() {
        ZDM::CXMLReadDZGZ data;
        data.m_stakeCode = L"R1";
        data.m_geology.Add({100, 250, L"砂岩"});
        ZDM::JckData junction;
        junction.m_centerStake = 300;
        junction.m_frontDist = 20;
        junction.m_backDist = 30;
        data.m_junctions.Add(junction);
        ASSERT_TRUE(data.WriteFile(L"T:\\Prj\\R1.ZdData", nullptr));
    }
    gradeworks::sheetlisp::SheetDrawers m_previous;
};

TEST_F(FormationFnsTest, GradeLabelGetsItsArguments) {
    // The integer 1000 arrives as a real, and the second point's z is dropped.
    Eval(L"(dl_dimpd '(0.0 0.0) '(100.0 2.5 0.0) 1000 0.025 2.5 0)");
    EXPECT_EQ(g_formationSeen.label, (std::vector<double>{0, 0, 100, 2.5, 1000, 0.025, 2.5, 0}));
    Printed();
    // Emptied so that the check after the wrong call shows whether the drawer was reached again.
    g_formationSeen.label.clear();
    Eval(L"(dl_dimpd '(0.0 0.0) '(100.0 2.5 0.0) \"1000\" 0.025 2.5 0)");
    EXPECT_EQ(Printed(), L"\n参数错!!");
    EXPECT_TRUE(g_formationSeen.label.empty());
}

TEST_F(FormationFnsTest, LoadTakesTheRecordsAndGivesTheDrawerItsData) {
    WriteComposite();
    // A record from an earlier load; the size of 1 below proves that it was replaced and not added
    // to.
    gradeworks::sheetlisp::SheetGeology() = {{1, 2, L"旧"}};
    Eval(L"(zdm_initformationdata (list \"T:\\\\Prj\\\\R1.bgz\" \"T:\\\\Prj\\\\R1.bgs\" \"T:\\\\Prj\\\\R1.ZdData\" 1 10.0))");
    EXPECT_EQ(g_formationSeen.resets, 1);
    EXPECT_EQ(g_formationSeen.files, (std::vector<std::wstring>{L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.bgs"}));
    EXPECT_EQ(g_formationSeen.structures, 1);
    // The horizontal scale is given as the integer 1 and the vertical one as the real 10.0; both
    // reach the drawer as doubles.
    EXPECT_EQ(g_formationSeen.scales, (std::vector<double>{1, 10}));
    ASSERT_EQ(gradeworks::sheetlisp::SheetGeology().size(), 1u);
    EXPECT_EQ(gradeworks::sheetlisp::SheetGeology()[0].m_text, L"砂岩");
    ASSERT_EQ(gradeworks::sheetlisp::SheetJunctions().size(), 1u);
    EXPECT_DOUBLE_EQ(gradeworks::sheetlisp::SheetJunctions()[0].m_backDist, 30);
}

TEST_F(FormationFnsTest, FailedLoadLeavesEverythingEmpty) {
    WriteComposite();
    gradeworks::sheetlisp::SheetGeology() = {{1, 2, L"旧"}};
    // The ground file is the first to be read, so the load breaks off before the drawer is given
    // any data.
    g_formationSeen.groundReads = false;
    Eval(L"(zdm_initformationdata (list \"a.bgz\" \"b.bgs\" \"T:\\\\Prj\\\\R1.ZdData\" 1 10.0))");
    EXPECT_TRUE(gradeworks::sheetlisp::SheetGeology().empty());
    // A successful load resets once, a failed one twice, so nothing half loaded stays in the
    // drawer. The old geology record is gone as well.
    EXPECT_EQ(g_formationSeen.resets, 2);
    EXPECT_EQ(g_formationSeen.structures, 0);
    // A composite data file that is not there.
    g_formationSeen.groundReads = true;
    // The ground now reads, and it is the missing composite file that stops the load; again the
    // drawer gets no structure data.
    Eval(L"(zdm_initformationdata (list \"a.bgz\" \"b.bgs\" \"T:\\\\Prj\\\\none.ZdData\" 1 10.0))");
    EXPECT_TRUE(gradeworks::sheetlisp::SheetJunctions().empty());
    EXPECT_EQ(g_formationSeen.structures, 0);
}

TEST_F(FormationFnsTest, DrawingPlacesTheDrawer) {
    Eval(L"(zdm_drawformation (list '(500000.0 3000000.0) 100 200.0 5.0 12))");
    // LISP gives base, start, end, bottom, height, but the drawer takes the bottom before the
    // stakes, so 5 comes third. The integers 100 and 12 are accepted, as is a base with two
    // coordinates.
    EXPECT_EQ(g_formationSeen.placement, (std::vector<double>{500000, 3000000, 5, 100, 200, 12}));
}

// The arguments have to come in one list: the third row has valid values but passes them bare, and
// is told that the base point is missing. A number in place of a path, as in the last row, gives
// nil without a message.
TEST_F(FormationFnsTest, ArgumentsAreNamed) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(zdm_drawformation)",
         L"\n ZDM_DrawFormation 函数调用错误，\n调用方式：（ZDM_DrawFormation 绘图基点 起始桩号 结束桩号 标尺底高）"},
        {L"(zdm_drawformation (list '(0.0 0.0) 100.0 200.0 5.0))", L"\n ZDM_DrawFormation 函数调用错误，没有传入标尺高。"},
        {L"(zdm_drawformation '(0.0 0.0) 100.0 200.0 5.0 10.0)", L"\n ZDM_DrawFormation 函数调用错误，没有传入绘图基点。"},
        {L"(zdm_initformationdata (list \"a\" \"b\" \"c\" \"1\" 1))",
         L"\n ZDM_InitFormationData 函数调用错误，没有传入横向比例。"},
        {L"(zdm_initformationdata (list \"a\" \"b\" \"c\" 1))", L"\n ZDM_InitFormationData 函数调用错误，没有传入竖向比例。"},
        {L"(zdm_initformationdata (list \"a\" 2 \"c\" 1 1))", L""},
    };
    for (const auto& row : rows) {
        Printed();
        // The call is added to the failure text, as the rows share this one line.
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(Printed(), row.message) << platform::WideToUtf8(row.call);
    }
    // No refused call got as far as the drawers.
    EXPECT_TRUE(g_formationSeen.placement.empty());
    EXPECT_EQ(g_formationSeen.structures, 0);
}

} // namespace
