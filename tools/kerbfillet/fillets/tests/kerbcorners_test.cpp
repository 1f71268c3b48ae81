// The radius rounding, the maximum as the prompts show it and the FILLET
// picks for a typed radius.
#include "kerbfillet/fillets/kerbcorners.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// At adds this large origin to each entity's coordinates, while the row tables hold small offsets
// from it. The picks are therefore checked to 1e-6 at survey-sized coordinates.
constexpr double kX0 = 500000;
constexpr double kY0 = 3000000;
constexpr double kDeg = std::numbers::pi / 180;

// A tie goes up, so 2.25 becomes 2.5 and 2.75 becomes 3. The cap comes last: 89.8 would snap to 90
// but yields 89.99, so a capped radius need not be a multiple of a half.
TEST(KerbRadiusRoundingTest, RawRadiiSnapToHalfUnitsAndAreCapped) {
    const struct {
        double raw, max, rounded;
    } rows[] = {
        {2.24, 100, 2}, {2.25, 100, 2.5}, {2.74, 100, 2.5},     {2.75, 100, 3},      {10.2426, 89.99, 10},
        {0, 100, 0},    {-0.3, 100, 1},   {89.8, 89.99, 89.99}, {120, 89.99, 89.99},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(kerbfillet::RoundRadius(row.raw, row.max), row.rounded)
            << row.raw << " / " << row.max;
}

// Rounding 7.999 would show 8.00, more than the maximum itself, hence the cut to 7.99. Two
// decimals are shown even for whole numbers.
TEST(KerbRadiusRoundingTest, TheMaximumIsCutNotRounded) {
    const struct {
        double max;
        const wchar_t* text;
    } rows[] = {{7.999, L"7.99"}, {12.3456, L"12.34"}, {89.99, L"89.99"}, {150, L"150.00"}, {0.005, L"0.00"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(kerbfillet::MaxRadiusText(row.max).GetString()), row.text) << row.max;
}

class QuarterPicksTest : public suitetest::DrawingTest {
protected:
    // Adds the entity to model space and closes it, so that the code under test can open it by
    // name. The checks are EXPECT because ASSERT needs a function returning void. If the space
    // can't be opened, the id returned is null.
    AcDbObjectId Post(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        if (space == nullptr) {
            // Nothing has taken the entity over yet, so it is freed here.
            delete entity;
            return id;
        }
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    static AcGePoint3d At(double x, double y) { return AcGePoint3d(kX0 + x, kY0 + y, 0); }
};

TEST_F(QuarterPicksTest, EachPickIsTheQuarterPointNextToTheSharedEnd) {
    struct Row {
        const char* name;
        // Captureless lambdas serve as plain function pointers, so each row's entities are created
        // only when the loop reaches that row.
        AcDbEntity* (*one)();
        AcDbEntity* (*two)();
        double pick1[2], pick2[2]; // expected, relative to the survey point
    };
    const Row rows[] = {
        {"two lines sharing their starts",
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(8, 10), At(100, 10))); },
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(8, 10), At(8, 100))); },
         {31, 10},
         {8, 32.5}},
        {"a line's end at an arc's start",
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(40, 0), At(10, 0))); },
         [] { return static_cast<AcDbEntity*>(new AcDbArc(At(0, 0), 10, 0, 90 * kDeg)); },
         {17.5, 0},
         {10 * std::cos(22.5 * kDeg), 10 * std::sin(22.5 * kDeg)}},
        {"an arc's end at a line's start",
         [] { return static_cast<AcDbEntity*>(new AcDbArc(At(0, 0), 10, 0, 90 * kDeg)); },
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(0, 10.05), At(-20, 10.05))); },
         {10 * std::cos(67.5 * kDeg), 10 * std::sin(67.5 * kDeg)},
         {-5, 10.05}},
        {"no shared end: the picks stay",
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(0, 0), At(10, 0))); },
         [] { return static_cast<AcDbEntity*>(new AcDbLine(At(0, 0.1), At(0, 10))); },
         {1, 2},
         {3, 4}},
    };
    for (const Row& row : rows) {
        ads_name one, two;
        ASSERT_EQ(acdbGetAdsName(one, Post(row.one())), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(two, Post(row.two())), Acad::eOk);
        // These starting picks are what the last row expects back unchanged.
        double pick1[3] = {kX0 + 1, kY0 + 2, 0}, pick2[3] = {kX0 + 3, kY0 + 4, 0};
        kerbfillet::QuarterPickPoints(one, pick1, two, pick2);
        EXPECT_NEAR(pick1[0], kX0 + row.pick1[0], 1e-6) << row.name;
        EXPECT_NEAR(pick1[1], kY0 + row.pick1[1], 1e-6) << row.name;
        EXPECT_NEAR(pick2[0], kX0 + row.pick2[0], 1e-6) << row.name;
        EXPECT_NEAR(pick2[1], kY0 + row.pick2[1], 1e-6) << row.name;
    }
}

} // namespace
