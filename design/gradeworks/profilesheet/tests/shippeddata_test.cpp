// The shipped band table and its template drawing agree: every band's code
// names its kind, and the template's header column has the bands' names in
// their order and rows at their heights.
#include "gradeworks/profilesheet/bandtable.h"

#include "gradetest.h"

#include "roadcore/frame/entityhelpers.h"

#include "db/dbents.h"
#include "ge/scale3d.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ShippedBandTableTest : public gradetest::GradeTest {};

// The table file and the drawing are two separate descriptions of the same rows, so the test reads
// each on its own and joins them only by order from top to bottom. Fatal asserts guard the sizes
// that the final loop indexes by.
TEST_F(ShippedBandTableTest, TheTemplateShowsTheShippedBands) {
    // The band table ships with routeplan, its template here.
    const std::filesystem::path design = suitetest::SourceRoot() / "design";
    // The folder must exist first, since copy_file creates no directories and throws when it
    // cannot write its target.
    std::filesystem::create_directories(Native(L"T:\\Road\\sys"));
    std::filesystem::copy_file(design / "routeplan" / "data" / "Sys" / "kvvrzdbt.dat",
                               Native(L"T:\\Road\\sys") / "kvvrzdbt.dat");
    std::filesystem::copy_file(design / "gradeworks" / "data" / "Sys" / "kvvrzdbt.dwg",
                               Native(L"T:\\Road\\sys") / "kvvrzdbt.dwg");
    gradeworks::BandTableSet table;
    gradeworks::BandRows bands;
    ASSERT_TRUE(gradeworks::ReadBandTableFile(L"T:\\Road\\sys\\kvvrzdbt.dat", table, bands));
    ASSERT_FALSE(bands.empty());
    EXPECT_GT(table.m_dHeaderWidth, 0);
    // Strictly greater, so that some elevation span is left between the two margins.
    EXPECT_GT(table.m_dRulerTotal, table.m_dTopMargin + table.m_dBottomMargin);
    double total = 0;
    for (const gradeworks::BLInfo& band : bands) {
        EXPECT_EQ(gradeworks::BandKindCode(band.strKindName), band.nKind);
        total += band.dHeight;
    }

    AcDbObjectId reference;
    // The large insertion point does not enter the expected values: the rows below are compared
    // from 0 down, in the block's own coordinates.
    ASSERT_EQ(DL::InsertBlock(L"T:\\Road\\sys\\kvvrzdbt.dwg", AcGePoint3d(500000, 3000000, 0), 0, AcGeScale3d(1),
                              reference),
              Acad::eOk);
    std::vector<std::pair<double, std::wstring>> names;
    std::vector<double> rows;
    // The sign of y is turned so that an ascending sort gives the rows from the top down.
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& text) { names.emplace_back(-text.alignmentPoint().y, text.textStringConst()); },
        suitetest::EntityFilter().Block(L"kvvrzdbt"));
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& line) {
            if (line.startPoint().y == line.endPoint().y) rows.push_back(-line.startPoint().y);
        },
        suitetest::EntityFilter().Block(L"kvvrzdbt"));
    std::sort(names.begin(), names.end());
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(names.size(), bands.size());
    // Each band has its top line and the last one also a bottom line: heights 10 and 15 would give
    // lines at 0, 10 and 25.
    ASSERT_EQ(rows.size(), bands.size() + 1);
    double top = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(names[i].second, std::wstring(bands[i].strName.GetString())) << i;
        EXPECT_DOUBLE_EQ(rows[i], top) << i;
        top += bands[i].dHeight;
    }
    // The loop stops at the last band's top line, so the table's bottom line is checked here.
    EXPECT_DOUBLE_EQ(rows.back(), total);
}

} // namespace
