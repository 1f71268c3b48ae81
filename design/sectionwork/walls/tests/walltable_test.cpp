// The retaining-wall summary table: the rows of a segment, the blocks of
// adjoining walls with their totals, column blocks of 50 rows, and the
// command's side prompt, on an elevation result the cases write and record
// in the project.
#include "sectionwork/walls/walltable.h"

#include "roadstore/dtq.h"
#include "roadstore/projmanager.h"
#include "wallprojecttest.h"

#include "testkit/entities.h"

#include "db/dbents.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kTableResult = L"T:\\Prj\\K.DtqLM";
constexpr double kTableX = 500000, kTableY = 3000000;

Dtq::CDtq TableWall(Dtq::DtqType type, double h) {
    Dtq::CDtq wall;
    wall.m_nType = type;
    wall.m_bFill = true;
    wall.m_size = Dtq::DtqSize{0.05, 0.25, 0.3, 0.4, h, 900, 1300, 450, 1000, 300, 200, 800, 600};
    return wall;
}

Dtq::CLiMianData TableSegment(double start, double end, Dtq::DtqType type = Dtq::kYXS, double h0 = 4000,
                              double h1 = 6000) {
    Dtq::CLiMianData segment;
    segment.m_dSZh = start;
    segment.m_dEZh = end;
    segment.m_StartDtq = TableWall(type, h0);
    segment.m_EndDtq = TableWall(type, h1);
    return segment;
}

class WallTableTest : public walltest::WallRoadTest {
protected:
    static void Record(const std::vector<Dtq::CLiMianData>& segments, bool left) {
        Dtq::CLiMianResult result;
        for (const Dtq::CLiMianData& s : segments)
            result.m_arrLiMian.Add(s);
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kTableResult, result, left, false));
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eDtqLM, L"K", kTableResult));
    }
    // The texts drawn, each with its alignment point.
    std::vector<std::pair<std::wstring, AcGePoint3d>> TableTexts() const {
        std::vector<std::pair<std::wstring, AcGePoint3d>> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.emplace_back(t.textStringConst(), t.alignmentPoint()); });
        return texts;
    }
    static std::wstring Corner() { return std::to_wstring(kTableX) + L"," + std::to_wstring(kTableY) + L"\n"; }
};

TEST_F(WallTableTest, ASegmentHasARowEveryFiveMetresFromItsStartToItsEnd) {
    const struct {
        double start, end;
        std::vector<double> stakes;
    } rows[] = {
        {100, 112, {100, 105, 112}},
        {100, 110, {100, 105, 110}},
        {100, 103, {100, 103}},
        {100, 104.9999995, {100, 104.9999995}},
    };
    for (const auto& row : rows) {
        const std::vector<sectionwork::walls::_DTQYLBCS> built =
            sectionwork::walls::BuildWallTableRows(TableSegment(row.start, row.end));
        std::vector<double> stakes;
        for (const auto& r : built)
            stakes.push_back(r.stake);
        EXPECT_EQ(stakes, row.stakes) << row.end;
        EXPECT_EQ(built.front().volume, 0);
    }
    // Heights between the ends, the area the outline's, the volume the mean
    // area over the stretch.
    const Dtq::CLiMianData wall = TableSegment(100, 110);
    const auto built = sectionwork::walls::BuildWallTableRows(wall);
    EXPECT_NEAR(built[1].h, 5, 1e-9);
    // The start wall's outline (m) before it is placed: (0, 0),
    // (1.3, -0.3), (2.3, 3.7), (1.4, 3.655), (0.73625, 1), (0.28625, 1);
    // its area by hand 3.942753125 m².
    EXPECT_NEAR(built[0].area, 3.942753125, 1e-12);
    EXPECT_NEAR(built[1].volume, (built[0].area + built[1].area) / 2 * 5, 1e-9);
    EXPECT_GT(built[2].area, built[1].area) << "the higher end";
    EXPECT_EQ(sectionwork::walls::FormatWallTableCell(built[1], L"h(m)"), CString(L"5.00"));
}

TEST_F(WallTableTest, AdjoiningWallsOfOneTypeShareABlockAndAnotherStartsBelowItsTotal) {
    Record({TableSegment(100, 120), TableSegment(120, 150), TableSegment(160, 170)}, false);
    Script(L"\n" + Corner());
    sectionwork::walls::DtqSummaryTable();
    const auto texts = TableTexts();
    auto count = [&](const std::wstring& text) {
        return std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; });
    };
    EXPECT_EQ(count(L"右侧挡土墙一览表"), 1) << "Enter is the right side";
    EXPECT_EQ(count(L"120.00"), 1) << "the shared stake once";
    EXPECT_EQ(count(L"150.00"), 1) << "the block's end stake";
    EXPECT_EQ(count(L"合    计"), 2);
    EXPECT_EQ(count(L"桩号"), 2) << "a header a block";
    // The first block has 5 + 7 rows: its total row ends 3 th below them, the
    // next header starts 7 th below the rows.
    const double th = 2.5;
    double second = 0;
    for (const auto& [text, at] : texts)
        if (text == L"桩号" && at.y < kTableY - th * 1.5) second = at.y;
    EXPECT_NEAR(second, kTableY - (2 * 12 + 2) * th - 7 * th - th, 1e-6);
    double total = 0;
    for (const auto& row : sectionwork::walls::BuildWallTableRows(TableSegment(100, 120)))
        total += row.volume;
    for (const auto& row : sectionwork::walls::BuildWallTableRows(TableSegment(120, 150)))
        total += row.volume;
    CString text;
    text.Format(L"%.2f", total);
    EXPECT_EQ(count(text.GetString()), 1) << "the first block's total";
}

TEST_F(WallTableTest, ABlockOf120RowsHasThreeColumnBlocksWithTheTotalUnderTheThird) {
    Record({TableSegment(0, 595)}, true);
    Script(L"L\n" + Corner());
    sectionwork::walls::DtqSummaryTable();
    const auto texts = TableTexts();
    std::vector<double> headers;
    double totalX = 0;
    for (const auto& [text, at] : texts) {
        if (text == L"桩号") headers.push_back(at.x);
        if (text == L"合    计") totalX = at.x;
    }
    const double th = 2.5, columns = 9, step = (columns + 1) * 8 * th;
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_NEAR(headers[2] - headers[0], 2 * step, 1e-6);
    EXPECT_NEAR(totalX, kTableX + 2 * step + 4 * (columns - 1) * th, 1e-6);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.first == L"左侧挡土墙一览表"; }));
}

TEST_F(WallTableTest, ACustomWallHasItsFourColumns) {
    const std::vector<CString> headers = sectionwork::walls::WallTableHeaders(Dtq::kCustom);
    EXPECT_EQ(headers, (std::vector<CString>{L"桩号", L"h(m)", L"断面面积(m^2)", L"挡墙体积(m^3)"}));
    EXPECT_EQ(sectionwork::walls::WallTableHeaders(Dtq::kHZS).size(), 11u);
    EXPECT_EQ(sectionwork::walls::WallTableHeaders(Dtq::kFXS).size(), 10u);
}

TEST_F(WallTableTest, ACancelledSideOrCornerDrawsNothing) {
    Record({TableSegment(100, 120)}, false);
    m_expectDry = true;
    for (const wchar_t* answers : {L"", L"\n"}) {
        Script(answers);
        sectionwork::walls::DtqSummaryTable();
        EXPECT_TRUE(suitetest::Entities(Db()).empty());
    }
}

} // namespace
