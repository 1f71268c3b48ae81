#include "store_test.h"

#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "mfc/collections.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;

TEST(DLTrimRight0, WritesFourDecimalsWithoutTrailingZeros) {
    struct Row {
        double value;
        const wchar_t* text;
    } rows[] = {
        {100, L"100"},     {1200, L"1200"},      {0.1, L"0.1"},
        {12.5, L"12.5"},   {1.23456, L"1.2346"}, {0.00004, L"0"},
        {-0.00004, L"-0"}, {-12.5, L"-12.5"},    {1000.00006, L"1000.0001"},
        {0, L"0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DL::TrimRight0(r.value), CString(r.text)) << r.value;
    EXPECT_EQ(DL::TrimRight0(CString(L"1250.50")), CString(L"1250.5"));
    EXPECT_EQ(DL::TrimRight0(CString(L"K12")), CString(L"0")); // no number
}

TEST(DLTexts, FixedWidthColumnsAndBrackets) {
    struct Row {
        int width;
        const wchar_t* text;
        const wchar_t* result;
    } rows[] = {
        {5, L"ab", L"ab   "}, {2, L"abcd", L"ab"}, {4, L"abcd", L"abcd"},
        {0, L"ab", L""},      {-3, L"ab", L""},    {3, L"", L"   "},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DL::str_Format(r.width, r.text), CString(r.result))
            << r.width << " " << CString(r.text).GetString();

    CStringArray headings, values;
    headings.Add(L"桩号      ");
    headings.Add(L"高程    ");
    headings.Add(L"unused");
    values.Add(L"K1+200");
    values.Add(L"12.5");
    EXPECT_EQ(DL::str_formatlist(headings, values), CString(L"K1+200  12.5  "));

    EXPECT_EQ(DL::Trim_KuoHao(L"  ((12.5)) "), CString(L"12.5"));
    EXPECT_EQ(DL::Trim_KuoHao(L"(a (b) c)"), CString(L"a (b) c"));
}

TEST(DLLookups, FindStrGivesTheLastMatchAndFindDoubleTheFirst) {
    CStringArray items;
    items.Add(L"R1");
    items.Add(L"r2");
    items.Add(L"R2");
    items.Add(L"R3");
    EXPECT_EQ(DL::FindStr(L"r2", items), 2);
    EXPECT_EQ(DL::FindStr(L"R3", items), 3);
    EXPECT_EQ(DL::FindStr(L"R4", items), -1);

    CArray<double, double> stakes;
    stakes.Add(100.0);
    stakes.Add(200.0);
    stakes.Add(200.0005);
    EXPECT_EQ(DL::FindDouble(200.0009, stakes), 1);
    EXPECT_EQ(DL::FindDouble(100.001, stakes), -1); // the tolerance is strict
    EXPECT_EQ(DL::FindDouble(300, stakes), -1);
}

TEST(DLInterSection, OverlapsNarrowAndTouchesDoNot) {
    struct Row {
        double low, high, a, b;
        int result;
        double newLow, newHigh;
    } rows[] = {
        {0, 10, 10.0005, 20, 0, 0, 10}, // a touch within the tolerance
        {0, 10, 5, 20, 1, 5, 10},       {0, 10, -5, 3, 1, 0, 3},        {0, 10, 2, 4, 1, 2, 4},
        {0, 10, 10, 20, 0, 0, 10},      {0, 10, -20, 0.0005, 0, 0, 10}, {0, 10, 11, 20, 0, 0, 10},
        {0, 10, 9.99, 20, 1, 9.99, 10},
    };
    for (const Row& r : rows) {
        double low = r.low, high = r.high;
        EXPECT_EQ(DL::InterSection(low, high, r.a, r.b), r.result) << r.a << " " << r.b;
        EXPECT_DOUBLE_EQ(low, r.newLow);
        EXPECT_DOUBLE_EQ(high, r.newHigh);
    }
}

// The direction of a survey leg from a station at (500000, 3000000).
double Leg(double dx, double dy) {
    const AcGePoint2d station(500000.0, 3000000.0);
    const AcGePoint2d to(station.x + dx, station.y + dy);
    return ge::angleOf(to.x - station.x, to.y - station.y);
}

TEST(DLDirections, SameDirectionIsTheHalfTurnAroundAndLeftTheHalfTurnAfter) {
    const double east = Leg(10, 0), north = Leg(0, 10), west = Leg(-10, 0), south = Leg(0, -10);
    const double ne = Leg(10, 10), nw = Leg(-10, 10), sw = Leg(-10, -10), se = Leg(10, -10);
    struct Row {
        double a, b;
        bool same, left;
    } rows[] = {
        {east, east, true, false},  {east, ne, true, true},     {east, north, false, true},
        {east, nw, false, true},    {east, west, false, false}, {east, sw, false, false},
        {east, south, true, false}, {east, se, true, false},    {north, ne, true, false},
        {north, nw, true, true},    {north, east, true, false}, {north, west, false, true},
        {west, sw, true, true},     {west, north, true, false}, {west, se, false, true},
        {sw, south, true, true},    {sw, se, false, true},      {sw, west, true, false},
        {se, east, true, true},     {se, south, true, false},   {se, west, false, false},
        {se, north, false, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DL::IsSameDirect(r.a, r.b), r.same) << r.a << " " << r.b;
        EXPECT_EQ(DL::IfTurnLeft(r.a, r.b), r.left) << r.a << " " << r.b;
    }
}

TEST(DLDirections, RightHalfPlaneDirectionAndItsLeftNormal) {
    struct Row {
        double direction, first, second;
    } rows[] = {
        {Leg(10, 10), Leg(-10, 10), Leg(10, 10)},   // already to the right: kept
        {Leg(-10, -10), Leg(-10, 10), Leg(10, 10)}, // the opposite leg: reversed
        {Leg(-10, 10), Leg(10, 10), Leg(10, -10)},
        {Leg(10, -10) - ge::kTwoPi, Leg(10, 10), Leg(10, -10)},
    };
    for (const Row& r : rows) {
        double first = 0, second = 0;
        EXPECT_EQ(DL::Cal_LR_Ang(r.direction, first, second), 1);
        EXPECT_NEAR(first, r.first, ge::kParamTol) << r.direction;
        EXPECT_NEAR(second, r.second, ge::kParamTol) << r.direction;
    }
}

TEST(KVInterpolation, OnTheLineAndBeyondItsEnds) {
    EXPECT_DOUBLE_EQ(KV::Interpolation(100, 10, 200, 30, 150), 20);
    EXPECT_DOUBLE_EQ(KV::Interpolation(100, 10, 200, 30, 250), 40);
    EXPECT_DOUBLE_EQ(KV::Interpolation(100, 10, 100.000001, 30, 150), 10); // no line: y1
}

class DLTextFileTest : public StoreTest {};

TEST_F(DLTextFileTest, LinesAreAppendedTrimmedAndCommentsSkippedWhenAsked) {
    suitetest::WriteText(L"T:\\p\\a.txt", L"  VORL80\t\r\n\r\n// note\r\n; other\r\n 道路 1 \r\n");
    CStringArray lines;
    lines.Add(L"kept");
    ASSERT_TRUE(DL::ReadTextFileToStringArray(L"T:\\p\\a.txt", lines, true));
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0], CString(L"kept"));
    EXPECT_EQ(lines[1], CString(L"VORL80"));
    EXPECT_EQ(lines[2], CString(L"道路 1"));
    lines.RemoveAll();
    ASSERT_TRUE(DL::ReadTextFileToStringArray(L"T:\\p\\a.txt", lines, false));
    EXPECT_EQ(lines.GetSize(), 4);
    EXPECT_FALSE(DL::ReadTextFileToStringArray(L"T:\\p\\none.txt", lines, false));
}

TEST_F(DLTextFileTest, WriterRefusesToReplaceWhenToldToKeepAndRoundTrips) {
    CStringArray lines;
    lines.Add(L"VORL80  ");
    lines.Add(L"1000 1100");
    fs::create_directories(Native(L"T:\\p"));
    ASSERT_TRUE(DL::WriteStringArrayToTextFile(L"T:\\p\\R1.dl", lines, false));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\p\\R1.dl"), "VORL80\r\n1000 1100\r\n");
    CStringArray other;
    other.Add(L"x");
    EXPECT_FALSE(DL::WriteStringArrayToTextFile(L"T:\\p\\R1.dl", other, true));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\p\\R1.dl"), "VORL80\r\n1000 1100\r\n");
    EXPECT_FALSE(DL::WriteStringArrayToTextFile(L"T:\\nofolder\\R1.dl", other, false));
    CStringArray back;
    ASSERT_TRUE(DL::ReadTextFileToStringArray(L"T:\\p\\R1.dl", back, false));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], CString(L"VORL80"));
}

class CurPrjTest : public StoreTest {};

TEST_F(CurPrjTest, WithoutProjectTheWorkFolderIsTheProjectFolder) {
    CString text = L"stale";
    EXPECT_TRUE(DL::GetCurPrj(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(DL::GetCurPrjDir(text));
    EXPECT_EQ(text, CString(L"T:\\Work"));
    EXPECT_FALSE(DL::GetCurPrjName(text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CurPrjTest, FolderPathBecomesProjectAndCurrentDirectory) {
    fs::create_directories(Native(L"T:\\Roads\\P1"));
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\P1\\"));
    CString text;
    DL::GetCurPrjDir(text);
    EXPECT_EQ(text, CString(L"T:\\Roads\\P1"));
    EXPECT_EQ(fs::current_path(), fs::canonical(Native(L"T:\\Roads\\P1")));
    EXPECT_TRUE(DL::GetCurPrjName(text)); // a folder has no file title
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CurPrjTest, ProjectFileNamesTheProjectAndMissingPathsChangeNothing) {
    suitetest::WriteText(L"T:\\Roads\\城东\\城东.dlproj", L"<Project/>");
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\城东\\城东.dlproj"));
    EXPECT_FALSE(DL::SetCurPrj(L"T:\\Roads\\missing.dlproj"));
    EXPECT_FALSE(DL::SetCurPrj(L""));
    CString text;
    DL::GetCurPrj(text);
    EXPECT_EQ(text, CString(L"T:\\Roads\\城东\\城东.dlproj"));
    DL::GetCurPrjDir(text);
    EXPECT_EQ(text, CString(L"T:\\Roads\\城东"));
    ASSERT_TRUE(DL::GetCurPrjName(text));
    EXPECT_EQ(text, CString(L"城东"));
}

TEST_F(CurPrjTest, NativeFolderWorksAsProject) {
    const fs::path folder = m_root / "native project";
    fs::create_directories(folder);
    ASSERT_TRUE(DL::SetCurPrj((folder.wstring() + L"/").c_str()));
    CString text;
    DL::GetCurPrjDir(text);
    EXPECT_EQ(text, CString(folder.wstring()));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST_F(CurPrjTest, UserTypeLivesInTheSettingsFileOfTheInstallation) {
    EXPECT_EQ(DL::GetUserType(), -1); // no file yet
    DL::SetUserType(3);
    EXPECT_EQ(DL::GetUserType(), 3);
    EXPECT_NE(suitetest::ReadText(L"T:\\Suite\\Sys\\kvvrcfg.ini").find(L"设计院类型=3"), std::wstring::npos);
    // A value that is no number is named and reads as none.
    suitetest::WriteText(L"T:\\Suite\\Sys\\kvvrcfg.ini", L"[设计院类型]\r\n设计院类型= x \r\n");
    Script(L"ok");
    EXPECT_EQ(DL::GetUserType(), -1);
    suitetest::WriteText(L"T:\\Suite\\Sys\\kvvrcfg.ini", L"[其他]\r\nA=1\r\n");
    EXPECT_EQ(DL::GetUserType(), -1);
}

} // namespace
