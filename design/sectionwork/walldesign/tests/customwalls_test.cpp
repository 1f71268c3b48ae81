/*
 * Checks the user-defined walls from the database to the drawing: reading and rewriting the
 * CustomSize table, turning a polyline into steps, finding crossing outlines, and the name and
 * step checks made before a save. The database cases share a fixture that works on a private copy
 * of the size database, so they may empty or rebuild the table freely. Steps are written in the
 * tests as (height, width) pairs and converted to and from the program's arrays by two helpers. A
 * last case covers the command line with which a file is opened in the viewer.
 */
#include "sectionwork/walldesign/customwalls.h"

#include "roadcore/model/stakeconv.h"
#include "roadstore/dtq.h"
#include "roadstore/stkcd.h"

#include "drafting/entcreate.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using sectionwork::walldesign::CustomWall;
using sectionwork::walldesign::CustomWalls;

using CustomSteps = std::vector<std::pair<double, double>>; // (height, width) in mm

// Height goes in as the first value of CDist_High, which CustomRowSteps reads back as m_dDist;
// width is the second, m_dHigh. The two helpers have to keep the same order, or comparisons would
// mix the axes.
HDM::CDistHighArray CustomStepRows(const CustomSteps& steps) {
    HDM::CDistHighArray rows;
    for (const auto& [height, width] : steps) rows.Add(HDM::CDist_High(height, width));
    return rows;
}

CustomSteps CustomRowSteps(const HDM::CDistHighArray& rows) {
    CustomSteps steps;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) steps.emplace_back(rows[i].m_dDist, rows[i].m_dHigh);
    return steps;
}

// A size database built from text (roadstore's tests' copy) in the sandbox,
// where each case may change it.
class CustomWallDbTest : public suitetest::DrawingTest {
protected:
    const CString path = L"T:\\User\\KvDtqSize.mdb";
    void SetUp() override {
        // The base fixture comes first, since the T: paths below are resolved in the sandbox it
        // prepares.
        DrawingTest::SetUp();
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::create_directories(suitetest::Native(L"T:\\User"));
        // Without an overwrite option the copy fails if the target exists, so the sandbox has to
        // start without this file.
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "dtqsize.mdb",
                                   suitetest::Native(path.GetString()));
        ASSERT_EQ(db.OpenAccess(path), 1);
    }
    void TearDown() override {
        m_db.reset(); // closed before the sandbox goes
        DrawingTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    void Run(const wchar_t* sql) { ASSERT_NE(db.ExecuteSQL(sql), 0) << CString(sql).GetString(); }
    // Reads by path instead of through db, so it sees what the file holds and not what the test's
    // own connection has pending.
    CustomWalls Read() {
        CustomWalls walls;
        EXPECT_TRUE(sectionwork::walldesign::ReadCustomWalls(path, walls));
        return walls;
    }
    // The table's column names in order.
    std::vector<std::wstring> Columns() {
        std::vector<std::wstring> columns;
        CStringArray info;
        db.GetRecordFromDB(L"SELECT name FROM pragma_table_info('CustomSize')", info);
        for (INT_PTR i = 0; i < info.GetSize(); ++i) columns.emplace_back(info[i].GetString());
        return columns;
    }

    std::unique_ptr<CAdoForDL> m_db = std::make_unique<CAdoForDL>();
    // Bound to the object that m_db owns, so it has to be declared after m_db and must not be used
    // once TearDown has reset it.
    CAdoForDL& db = *m_db;
};

TEST_F(CustomWallDbTest, EmptyPairsAreDroppedWholeAndTheRestKeepTheirOrder) {
    Run(L"DELETE FROM [CustomSize]");
    // B's first pair has a zero height but a real width and must survive; only its second pair,
    // zero in both values, is dropped. B is inserted before A so that the name order seen below
    // cannot come from the order of insertion.
    Run(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1], [高度2], [宽度2]) VALUES ('B', 0, 1000, 0, 0)");
    Run(L"INSERT INTO [CustomSize] ([名称], [高度1], [宽度1]) VALUES ('A', 1000, 0)");
    const CustomWalls walls = Read();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].name, CString(L"A")); // name order
    EXPECT_EQ(walls[1].name, CString(L"B"));
    EXPECT_EQ(CustomRowSteps(walls[1].rows), (CustomSteps{{0, 1000}}));

    // Four pairs (0, 1000), (0, 0), (1000, 0), (0, 0) give two rows.
    ASSERT_TRUE(sectionwork::walldesign::WriteCustomWalls(
        db, {CustomWall{L"C", CustomStepRows({{0, 1000}, {0, 0}, {1000, 0}, {0, 0}})}}));
    const CustomWalls again = Read();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(CustomRowSteps(again[0].rows), (CustomSteps{{0, 1000}, {1000, 0}}));
}

TEST_F(CustomWallDbTest, TheTableGetsColumnsForTheLongestWallAndReadsBack) {
    CustomWalls walls;
    // The longest wall decides the width of the table: five steps need one name column and 5 x 2
    // value columns, 11 in all. The repeated last step and the negative values have to come back
    // unchanged.
    sectionwork::walldesign::AddCustomWall(walls, L"五步", CustomStepRows({{0, 2000}, {3000, 0}, {0, -1000}, {-1500, -500}, {-1500, -500}}));
    sectionwork::walldesign::AddCustomWall(walls, L"三步", CustomStepRows({{0, 1000}, {1000, 0}, {-1000, -1000}}));
    ASSERT_TRUE(sectionwork::walldesign::WriteCustomWalls(db, walls));
    EXPECT_EQ(Columns(), (std::vector<std::wstring>{L"名称", L"高度1", L"宽度1", L"高度2", L"宽度2", L"高度3", L"宽度3",
                                                    L"高度4", L"宽度4", L"高度5", L"宽度5"}));
    const CustomWalls back = Read();
    ASSERT_EQ(back.size(), 2u);
    // AddCustomWall keeps the walls in name order, the order in which they are read, so equal
    // indexes compare the same wall although 五步 was added first.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].name, walls[i].name);
        EXPECT_EQ(CustomRowSteps(back[i].rows), CustomRowSteps(walls[i].rows));
    }
    // The shorter wall's further pairs stay empty.
    CStringArray values, params;
    params.Add(L"三步");
    // The three-step wall has no fourth or fifth pair, and its unused columns must read as empty
    // text, not as 0.
    ASSERT_EQ(db.GetRecordFromDB(L"SELECT [高度4], [宽度5] FROM [CustomSize] WHERE [名称]=?", params, values), 1);
    EXPECT_TRUE(values[0].IsEmpty() && values[1].IsEmpty());
}

TEST_F(CustomWallDbTest, AFailingInsertLeavesTheOldWalls) {
    const CustomWalls before = Read();
    // Without walls at the start, the comparison below would pass even if the table had been
    // emptied.
    ASSERT_FALSE(before.empty());
    // Three rows, the third a key already written: the whole rebuild goes.
    const CustomWalls clash = {CustomWall{L"X", CustomStepRows({{0, 1}, {1, 0}})},
                               CustomWall{L"Y", CustomStepRows({{0, 1}, {1, 0}})},
                               CustomWall{L"Y", CustomStepRows({{0, 1}, {1, 0}})}};
    // The answer is queued before the call, because the failing statement opens a message box that
    // would otherwise find no reply.
    platform::Interaction::Instance().Push(L"OK"); // the connection's report of the statement
    EXPECT_FALSE(sectionwork::walldesign::WriteCustomWalls(db, clash));
    const CustomWalls after = Read();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(CustomRowSteps(after[i].rows), CustomRowSteps(before[i].rows));
    }
}

TEST_F(CustomWallDbTest, AMissingDatabaseReadsNoWalls) {
    // The list starts with an entry to show that a failed read also clears what the caller passed
    // in.
    CustomWalls walls{CustomWall{L"old", {}}};
    EXPECT_FALSE(sectionwork::walldesign::ReadCustomWalls(L"T:\\User\\none.mdb", walls));
    EXPECT_TRUE(walls.empty());
}

class CustomWallDrawingTest : public suitetest::DrawingTest {};

TEST_F(CustomWallDrawingTest, ARectangleCounterClockwiseFromItsLowerLeftGivesItsSteps) {
    // The base point lies far from the origin, so steps computed from positions instead of
    // differences would show up at once.
    const double x = 500000, y = 3000000;
    using Corners = std::vector<std::pair<double, double>>;
    // Its last vertex on the first, or the closing side left to the outline.
    for (const Corners& corners : {Corners{{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 0}}, Corners{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}) {
        AcGePoint2dArray points;
        for (const auto& [dx, dy] : corners) points.append(AcGePoint2d(x + dx, y + dy));
        AcDbObjectId id;
        ASSERT_TRUE(KV::CreatePline(points, id));
        CArray<_CPLineChild, _CPLineChild&> segments;
        ASSERT_TRUE(DL::GetPlineChildArr(id, segments));
        HDM::CDistHighArray rows;
        sectionwork::walldesign::CustomRowsFromSegments(segments, rows);
        const CustomSteps steps = CustomRowSteps(rows);
        // The sides are 2 and 3 drawing units and the steps are in mm, so (0,0) to (2,0) gives
        // height 0, width 2000, and (2,0) to (2,3) gives height 3000, width 0. The side back to
        // the start is a step of its own in both variants, which makes four each time.
        const CustomSteps expected{{0, 2000}, {3000, 0}, {0, -2000}, {-3000, 0}};
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(steps.size(), expected.size()) << corners.size();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NEAR(steps[i].first, expected[i].first, 1e-6) << i;
            EXPECT_NEAR(steps[i].second, expected[i].second, 1e-6) << i;
        }
    }
}

TEST(CustomOutlineTest, CrossingsAndFoldsAreFoundPlainOutlinesPass) {
    // Steps add up from (0,0), with width along x and height along y. The figure eight runs (0,0),
    // (1000,0), (0,1000), (1000,1000), (0,0), and its two diagonals meet at (500,500). In the
    // touching case the last side, from (2000,2000) to (0,0), passes through the vertex
    // (1000,1000). The fold goes to x = 1000 and back to 500 along the same line.
    const struct {
        const char* name;
        CustomSteps steps;
        bool crosses;
    } rows[] = {
        {"quadrilateral", {{0, 2000}, {3000, 500}, {0, -2500}, {-3000, 0}}, false},
        {"triangle closed by the outline", {{0, 1000}, {1000, 0}}, false},
        {"figure eight", {{0, 1000}, {1000, -1000}, {0, 1000}, {-1000, -1000}}, true},
        {"a side running back over the one before", {{0, 1000}, {0, -500}, {1000, -500}}, true},
        {"a vertex touching a far side", {{0, 2000}, {1000, -1000}, {1000, 1000}, {-2000, -2000}}, true},
        {"zero steps are no sides", {{0, 2000}, {0, 0}, {3000, 0}, {0, -2000}, {-3000, 0}}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(sectionwork::walldesign::CustomOutlineCrosses(CustomStepRows(row.steps)), row.crosses) << row.name;
}

TEST(CustomWallChecksTest, NamesWithoutCaseStepCountsAndCrossingsStopTheSave) {
    const HDM::CDistHighArray good = CustomStepRows({{0, 1000}, {1000, 0}});
    // The cases below refer to these walls by position, 0 to 4. The last differs from the first
    // only in case.
    const CustomWalls walls = {CustomWall{L"A", good},
                               CustomWall{L"B", {}},
                               CustomWall{L"C", CustomStepRows({{0, 1000}})},
                               CustomWall{L"D", CustomStepRows({{0, 1000}, {1000, -1000}, {0, 1000}, {-1000, -1000}})},
                               CustomWall{L"a", good}};
    const struct {
        const char* name;
        // The walls to check and the sequence to check them in; walls that are not listed play no
        // part.
        std::vector<int> order;
        // Counts in walls, not in order: {0, 3} reports 3 although the crossing wall is second in
        // the sequence. Without a fault it is -1 and the message is empty.
        int index;
        const wchar_t* message;
        // True for a repeated name, which the dialog shows as a tip over the list; the other
        // faults get a message box.
        bool tip;
    } rows[] = {
        {"A and a", {0, 4}, 0, L"挡墙名称重复:A", true},
        {"no steps", {1, 0}, 1, L"名称为B的挡墙参数为空.", false},
        {"one step", {2}, 2, L"名称为C的挡墙参数过少,至少需要两行参数.", false},
        {"crossing", {0, 3}, 3, L"名称为D的挡墙参数不正确,存在交叉", false},
        {"all fine", {0}, -1, L"", false},
    };
    for (const auto& row : rows) {
        const sectionwork::walldesign::CustomWallFault fault = sectionwork::walldesign::CheckCustomWalls(walls, row.order);
        EXPECT_EQ(fault.index, row.index) << row.name;
        EXPECT_EQ(fault.message, CString(row.message)) << row.name;
        EXPECT_EQ(fault.tip, row.tip) << row.name;
    }
}

TEST(CustomWallNamesTest, ANewWallTakesTheNextNumberNotInUse) {
    CustomWalls walls;
    // Numbering starts from the count of walls plus one, so an empty list gives 1.
    EXPECT_EQ(sectionwork::walldesign::NextCustomWallName(walls), CString(L"自定义挡墙1"));
    sectionwork::walldesign::AddCustomWall(walls, L"自定义挡墙2", {});
    // One wall listed: 2 would be next, but it is taken.
    EXPECT_EQ(sectionwork::walldesign::NextCustomWallName(walls), CString(L"自定义挡墙3"));
    EXPECT_EQ(sectionwork::walldesign::FindCustomWall(walls, L"自定义挡墙2"), 0);
    EXPECT_EQ(sectionwork::walldesign::FindCustomWall(walls, L"自定义挡墙2", 0), -1); // itself
    // "Wall" sorts ahead of the Chinese name and takes index 0, moving the other to 1. An index
    // kept from before an insertion may therefore point to a different wall.
    sectionwork::walldesign::AddCustomWall(walls, L"Wall", {});
    EXPECT_EQ(sectionwork::walldesign::FindCustomWall(walls, L"wALL"), 0); // ordinal order: Latin first
}

class NotepadTest : public suitetest::DrawingTest {};

TEST_F(NotepadTest, AMissingFileStillStartsTheViewerWithThePathAsOneArgument) {
    // Requests left by earlier cases are dropped, so the count of one below belongs to this call.
    platform::ClearShellRequests();
    const CString missing = L"T:\\no such\\a b.zdmj";
    EXPECT_EQ(OpenInNotepad(missing), 0);
    const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The recorded parameters lack the program name, so one is put in front before splitting. The
    // path has two spaces, and unquoted it would fall apart into three arguments.
    EXPECT_EQ(platform::SplitCommandLine(L"viewer " + requests[0].parameters),
              (std::vector<std::wstring>{L"viewer", missing.GetString()}));
}

} // namespace
