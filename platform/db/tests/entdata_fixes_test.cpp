// Entity lists as the host gives and takes them: angles in radians, the type
// as RTDXF0, layers made on demand, and groups each entity type keeps.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;

const resbuf* findCode(const resbuf* rb, int code) {
    for (; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

// One expected group of the list acdbEntGet returns.
struct Expect {
    int code;
    double real;   // for real groups
    int integer;   // for integer groups
    const double* point; // for point groups (x, y, z)
    const wchar_t* text; // for string groups
};

struct Case {
    const char* name;
    std::function<resbuf*()> build; // the list handed to acdbEntMake
    std::vector<Expect> expect;
};

struct EntDataFixes : ::testing::TestWithParam<Case> {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
};

const double kC[3] = {3, 4, 0};
const double kP[3] = {5, 6, 7};
const double kA[3] = {10, 2, 0};

std::vector<Case> cases() {
    return {
        {"ArcAnglesInRadians",
         [] {
             ads_point c = {3, 4, 0};
             return acutBuildList(RTDXF0, L"ARC", 10, c, 40, 2.0, 50, kQuarterPi, 51, kHalfPi, 0);
         },
         {{50, kQuarterPi, 0, nullptr, nullptr}, {51, kHalfPi, 0, nullptr, nullptr}, {10, 0, 0, kC, nullptr}}},
        {"ArcWithThicknessOnNewLayer",
         [] {
             ads_point c = {3, 4, 0};
             return acutBuildList(RTDXF0, L"ARC", 8, L"ROAD-EDGE", 10, c, 40, 2.0, 39, 1.5, 50, 0.0, 51, kHalfPi,
                                  0);
         },
         {{39, 1.5, 0, nullptr, nullptr}, {8, 0, 0, nullptr, L"ROAD-EDGE"}, {51, kHalfPi, 0, nullptr, nullptr}}},
        {"TypeAsRestypeZero",
         [] {
             ads_point c = {3, 4, 0};
             return acutBuildList(0, L"ARC", 10, c, 40, 1.0, 50, 0.0, 51, kHalfPi, 0);
         },
         {{51, kHalfPi, 0, nullptr, nullptr}}},
        {"PointKeepsLocationAndThickness",
         [] {
             ads_point p = {5, 6, 7};
             return acutBuildList(RTDXF0, L"POINT", 10, p, 39, 2.5, 0);
         },
         {{10, 0, 0, kP, nullptr}, {39, 2.5, 0, nullptr, nullptr}}},
        {"LwpolylineKeepsElevation",
         [] {
             ads_point a = {0, 0, 0}, b = {10, 0, 0};
             return acutBuildList(RTDXF0, L"LWPOLYLINE", 100, L"AcDbEntity", 100, L"AcDbPolyline", 90, 2, 70, 0,
                                  38, 12.5, 10, a, 10, b, 0);
         },
         {{38, 12.5, 0, nullptr, nullptr}}},
        {"TextRotationAndAlignment",
         [] {
             ads_point p = {0, 0, 0}, a = {10, 2, 0};
             return acutBuildList(RTDXF0, L"TEXT", 10, p, 40, 2.5, 1, L"MAIN ST", 50, kHalfPi, 72, 1, 73, 2,
                                  11, a, 0);
         },
         {{50, kHalfPi, 0, nullptr, nullptr},
          {72, 0, 1, nullptr, nullptr},
          {73, 0, 2, nullptr, nullptr},
          {11, 0, 0, kA, nullptr},
          {1, 0, 0, nullptr, L"MAIN ST"}}},
        {"EllipseParametersInRadians",
         [] {
             ads_point c = {0, 0, 0}, major = {4, 0, 0};
             return acutBuildList(RTDXF0, L"ELLIPSE", 10, c, 11, major, 40, 0.5, 41, kQuarterPi, 42, kHalfPi, 0);
         },
         {{41, kQuarterPi, 0, nullptr, nullptr}, {42, kHalfPi, 0, nullptr, nullptr}}},
    };
}

void checkList(const resbuf* got, const std::vector<Expect>& expect) {
    for (const Expect& e : expect) {
        const resbuf* rb = findCode(got, e.code);
        ASSERT_NE(rb, nullptr) << "group " << e.code;
        if (e.text)
            EXPECT_STREQ(rb->resval.rstring, e.text) << "group " << e.code;
        else if (e.point)
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(rb->resval.rpoint[i], e.point[i], 1e-9) << "group " << e.code;
        else if (e.code >= 60 && e.code < 100)
            EXPECT_EQ(rb->resval.rint, e.integer) << "group " << e.code;
        else
            EXPECT_NEAR(rb->resval.rreal, e.real, 1e-9) << "group " << e.code;
    }
}

TEST_P(EntDataFixes, MakeThenGet) {
    const Case& c = GetParam();
    resbuf* list = c.build();
    ASSERT_EQ(acdbEntMake(list), RTNORM) << acdbErrorStatus();
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    resbuf* got = acdbEntGet(last);
    ASSERT_NE(got, nullptr);
    checkList(got, c.expect);
    // The list as given back writes back unchanged.
    ASSERT_EQ(acdbEntMod(got), RTNORM) << acdbErrorStatus();
    ASSERT_EQ(acdbEntUpd(last), RTNORM);
    acutRelRb(got);
    got = acdbEntGet(last);
    ASSERT_NE(got, nullptr);
    checkList(got, c.expect);
    acutRelRb(got);
    // An erased entity has no list.
    ASSERT_EQ(acdbEntDel(last), RTNORM);
    EXPECT_EQ(acdbEntGet(last), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lists, EntDataFixes, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Angles the host reads as radians, checked on the entity itself.
struct AngleCase {
    const char* name;
    const wchar_t* type;
    int code;
    double radians;
    std::function<double(AcDbEntity*)> angleOf;
};

struct EntDataAngles : ::testing::TestWithParam<AngleCase> {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
};

TEST_P(EntDataAngles, ModReadsRadians) {
    const AngleCase& c = GetParam();
    ads_point p = {1, 1, 0};
    resbuf* list = std::wstring(c.type) == L"ARC"
                       ? acutBuildList(RTDXF0, c.type, 10, p, 40, 1.0, 50, 0.0, 51, 3.0, 0)
                       : acutBuildList(RTDXF0, c.type, 10, p, 40, 1.0, 1, L"A", 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM) << acdbErrorStatus();
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    resbuf* mod = acutBuildList(-1, last, c.code, c.radians, 0);
    ASSERT_EQ(acdbEntMod(mod), RTNORM) << acdbErrorStatus();
    acutRelRb(mod);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(c.angleOf(ent), c.radians, 1e-9);
    ent->close();
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EntDataAngles,
    ::testing::Values(
        AngleCase{"ArcStart", L"ARC", 50, 1.0, [](AcDbEntity* e) { return AcDbArc::cast(e)->startAngle(); }},
        AngleCase{"ArcEnd", L"ARC", 51, 2.0, [](AcDbEntity* e) { return AcDbArc::cast(e)->endAngle(); }},
        AngleCase{"TextRotation", L"TEXT", 50, kHalfPi,
                  [](AcDbEntity* e) { return AcDbText::cast(e)->rotation(); }}),
    [](const ::testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

} // namespace
