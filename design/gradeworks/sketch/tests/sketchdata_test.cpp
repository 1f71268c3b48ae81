// A new sketch's data files and its initial grade line: the range the
// ground gives, the design stretched over it or dropped, further design
// lines, unreadable files named, the straight and the ground-following
// grade lines, the ruler and the layers.
#include "sketchtest.h"

#include "roadcore/frame/layers.h"

#include "base/interaction.h"
#include "db/dbsymtb.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using sketchtest::SketchProbe;

using GradeRows = std::vector<std::pair<double, double>>;

// Stake and elevation of each grade point; the radius is left out, so a comparison of rows says
// nothing about the curves.
GradeRows Grades(const SketchProbe& sketch) {
    GradeRows rows;
    for (int i = 0; i < sketch.m_sjgFile.gradePoints.GetSize(); ++i)
        rows.emplace_back(sketch.m_sjgFile.gradePoints[i].stake, sketch.m_sjgFile.gradePoints[i].elevation);
    return rows;
}

class SketchDataTest : public sketchtest::SketchTest {
protected:
    // Returns the full path, as Paths takes it. A name used again means the same file, so rows
    // that share one, such as F.bgz, are written inside the loop, just before they are read.
    static std::wstring File(const wchar_t* name, const std::wstring& text) {
        const std::wstring path = std::wstring(gradetest::kProject) + L"\\" + name;
        suitetest::WriteText(path, text);
        return path;
    }
    static void Paths(SketchProbe& sketch, const std::wstring& ground, const std::wstring& design,
                      const std::vector<std::wstring>& list = {}, const std::wstring& rfd = {}) {
        CStringArray paths;
        for (const std::wstring& path : list)
            paths.Add(path.c_str());
        sketch.SetDataFilePaths(ground.c_str(), design.c_str(), rfd.c_str(), L"", paths);
    }
    void SetUp() override {
        SketchTest::SetUp();
        // The stakes stand out of order, so the range 20 to 480 can't be had from the file's first
        // and last lines.
        m_ground = File(L"A1.bgz", L"480 131.5\r\n20 112.25\r\n250 120\r\n");
    }
    std::wstring m_ground;
};

TEST_F(SketchDataTest, TwoDesignPointsAreStretchedOverTheGround) {
    SketchProbe sketch;
    Paths(sketch, m_ground, File(L"A1.bgs", L"100 118 0\r\n0 115 0\r\n"));
    ASSERT_TRUE(sketch.ReadDataFiles());
    EXPECT_EQ(sketch.m_param.m_dStartStake, 20);
    EXPECT_EQ(sketch.m_param.m_dEndStake, 480);
    // The design's own stakes 0 and 100 move to the ground's ends 20 and 480; the elevations 115
    // and 118 stay as they are.
    EXPECT_EQ(Grades(sketch), (GradeRows{{20, 115}, {480, 118}}));
    EXPECT_EQ(sketch.m_zrgFile.groundPoints[1].stake, 250); // sorted
}

TEST_F(SketchDataTest, OnePointDesignIsDroppedForAStraightLineEndingAtTheSecondElevation) {
    // The third figure of a ground line is a second elevation at that stake: the grade line ends
    // at 129.75, not at 131.5.
    File(L"A2.bgz", L"20 112.25\r\n250 120\r\n480 131.5 129.75\r\n");
    SketchProbe sketch;
    Paths(sketch, std::wstring(gradetest::kProject) + L"\\A2.bgz", File(L"A1.bgs", L"100 118 0\r\n"));
    ASSERT_TRUE(sketch.ReadDataFiles());
    EXPECT_TRUE(Grades(sketch).empty());
    ASSERT_TRUE(sketch.InitSketchData());
    EXPECT_EQ(Grades(sketch), (GradeRows{{20, 112.25}, {480, 129.75}}));
    // Whole numbers that enclose the ground, whose elevations run from 112.25 to 131.5.
    EXPECT_EQ(sketch.m_param.m_nMinElev, 111);
    EXPECT_EQ(sketch.m_param.m_nMaxElev, 132);
}

TEST_F(SketchDataTest, GradeLineFollowsTheGroundPastEqualGradesAndShortLengths) {
    struct Row {
        const char* name;
        std::wstring ground;
        double minLength;
        GradeRows grades;
    };
    // In the first row the grades into and out of 10 are both 10 %, so that point drops out. In
    // the second, 10 lies nearer to 0 than the minimum of 15 and is passed over, while the end at
    // 30 stays although it is only 10 past 20. In the third, the end takes 13 in place of 11.
    const Row rows[] = {
        {"equal grades at 10", L"0 10\r\n10 11\r\n20 12\r\n30 15\r\n", 2, {{0, 10}, {20, 12}, {30, 15}}},
        {"closer than the minimum", L"0 10\r\n10 12\r\n20 11\r\n30 15\r\n", 15, {{0, 10}, {20, 11}, {30, 15}}},
        {"the end's second elevation", L"0 10\r\n10 12\r\n20 11 13\r\n", 2, {{0, 10}, {10, 12}, {20, 13}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SketchProbe sketch;
        Paths(sketch, File(L"F.bgz", row.ground), L"");
        sketch.m_dlgData.m_bFollowGround = 1;
        sketch.m_dlgData.m_dRRMinPC = row.minLength;
        ASSERT_TRUE(sketch.ReadDataFiles());
        ASSERT_TRUE(sketch.InitSketchData());
        EXPECT_EQ(Grades(sketch), row.grades);
    }
}

TEST_F(SketchDataTest, UnreadableDesignFilesAreNamedAndCountAsEmpty) {
    // A folder that bears the name of a design file: the path exists but can't be read as a file.
    const std::wstring folder = std::wstring(gradetest::kProject) + L"\\坏.bgs";
    std::filesystem::create_directories(Native(folder));
    const std::wstring first = File(L"一.bgs", L"0 1\r\n100 2\r\n");
    const std::wstring other = File(L"二.bgs", L"20 112\r\n250 119 2000\r\n480 130\r\n");
    const std::wstring single = File(L"三.bgs", L"20 112\r\n");
    SketchProbe sketch;
    // The folder is both the design and a later list entry. Of the list, the first is skipped for
    // its place, the folder can't be read and the last has one point, so only the second remains.
    Paths(sketch, m_ground, folder, {first, other, folder, single});
    ASSERT_TRUE(sketch.ReadDataFiles());
    EXPECT_TRUE(Grades(sketch).empty());
    // The list's first entry is the design itself: never a further line.
    ASSERT_EQ(sketch.m_arrOtherSjg.GetSize(), 1);
    EXPECT_EQ(sketch.m_arrOtherSjg[0].gradePoints.GetSize(), 3);
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(folder), std::wstring::npos) << printed;
    EXPECT_EQ(printed.find(first), std::wstring::npos);
}

TEST_F(SketchDataTest, MissingOrShortGroundStopsWithItsMessage) {
    // The first path is never written and the second file holds a single point, too few for a
    // range.
    const struct {
        std::wstring ground;
        const wchar_t* message;
    } rows[] = {{std::wstring(gradetest::kProject) + L"\\无.bgz", L"读取自然标高文件错误!"},
                {File(L"短.bgz", L"20 112\r\n"), L"自然标高数据不完整，请重新输入!"}};
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        Script(L"OK");
        SketchProbe sketch;
        Paths(sketch, row.ground, L"");
        EXPECT_FALSE(sketch.ReadDataFiles());
        EXPECT_TRUE(Shown(row.message)) << row.message;
    }
}

TEST_F(SketchDataTest, InitSketchDataMakesTheElevenLayers) {
    SketchProbe sketch;
    Paths(sketch, m_ground, L"");
    ASSERT_TRUE(sketch.ReadDataFiles());
    ASSERT_TRUE(sketch.InitSketchData());
    EXPECT_EQ(Grades(sketch), (GradeRows{{20, 112.25}, {480, 131.5}}));
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    for (const gradeworks::sketch::SketchLayer& layer : gradeworks::sketch::kSketchLayers) {
        AcDbLayerTableRecord* record = nullptr;
        ASSERT_EQ(table->getAt(layer.name, record, AcDb::kForRead), Acad::eOk) << layer.name;
        // A layer without a positive colour index is checked for its existence alone.
        if (layer.colour > 0) {
            EXPECT_EQ(record->color().colorIndex(), layer.colour) << layer.name;
        }
        // What getAt and getSymbolTable open stays open until closed, so each record is closed
        // within its pass and the table after the loop.
        record->close();
    }
    table->close();
    // Without a ground line there is no ruler.
    SketchProbe empty;
    EXPECT_FALSE(empty.InitSketchData());
}

} // namespace
