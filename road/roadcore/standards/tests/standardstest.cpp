#include "standardstest.h"

#include "roadstore/stkcd.h"

#include "base/interaction.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace standardstest {

HhQx::CQxdy Straight(double length) {
    HhQx::CQxdy element;
    element.nType = 0;
    element.R1 = element.R2 = 1e8;
    element.L = length;
    return element;
}

HhQx::CQxdy Arc(double radius, double length) {
    HhQx::CQxdy element;
    element.nType = 1;
    element.R1 = element.R2 = radius;
    element.L = length;
    return element;
}

HhQx::CQxdy Spiral(double length, double a) {
    HhQx::CQxdy element;
    element.nType = 2;
    element.R1 = 1e8;
    element.L = length;
    element.A = a;
    return element;
}

HhQx::CQxdy PlacedArc(double cx, double cy, double radius, double startDeg, double length, int turn) {
    HhQx::CQxdy element = Arc(radius, length);
    const double a0 = startDeg * kDeg;
    const double a1 = a0 + (turn == -1 ? 1 : -1) * length / radius;
    element.spt = AcGePoint3d(cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0);
    element.ept = AcGePoint3d(cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0);
    return element;
}

HhQx::CQxData Entry(int kind, int turn, std::initializer_list<HhQx::CQxdy> elements, double deflectionDeg) {
    HhQx::CQxData entry;
    entry.nQxType = kind;
    entry.k = turn;
    entry.nJdType = 1;
    entry.dTurnAng1 = deflectionDeg * kDeg;
    for (const HhQx::CQxdy& element : elements)
        entry.m_qxdyArr.Add(element);
    return entry;
}

HhQx::CQxData StraightEntry(double length) {
    HhQx::CQxData entry = Entry(0, 1, {Straight(length)}, 0);
    entry.nJdType = 0;
    return entry;
}

CPMGuiFanJianCha::QxDataArray Curves(std::initializer_list<HhQx::CQxData> entries) {
    CPMGuiFanJianCha::QxDataArray curves;
    for (HhQx::CQxData entry : entries)
        curves.Add(entry);
    return curves;
}

Lines Results(const CPMGuiFanJianCha& checker) {
    CStringArray lines;
    checker.GetResultStrArr(lines);
    Lines out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}

Lines CheckLines(CPMGuiFanJianCha& checker, const CPMGuiFanJianCha::QxDataArray& curves) {
    checker.SetCheckData(curves);
    checker.Check();
    return Results(checker);
}

Lines Section(const Lines& lines, const wchar_t* name) {
    Lines out;
    bool inside = false;
    for (const std::wstring& line : lines) {
        if (line.rfind(L"\r\n", 0) == 0) {
            inside = line.find(name) != std::wstring::npos;
            continue;
        }
        if (inside) out.push_back(line);
    }
    return out;
}

bool Has(const Lines& lines, const std::wstring& text) {
    return Count(lines, text) > 0;
}

int Count(const Lines& lines, const std::wstring& text) {
    int n = 0;
    for (const std::wstring& line : lines)
        if (line.find(text) != std::wstring::npos) ++n;
    return n;
}

void CriteriaTest::SetUp() {
    RoadTest::SetUp();
    Install();
    StartAppInfo();
}

void CriteriaTest::MakeCriteria(const std::wstring& path, const std::vector<const wchar_t*>& extra) {
    std::vector<const wchar_t*> statements = {
        // Highways of every grade share the codes at 60 and 40 km/h; 80 km/h
        // only for grade 1. City roads 11, 12; city ramps 21, 22; highway
        // ramps 31.
        L"CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER)",
        L"INSERT INTO [Speed] VALUES (1, 60, 1), (2, 60, 1), (3, 60, 1), (4, 60, 1), (5, 60, 1), (1, 40, 2),"
        L" (4, 40, 2), (5, 40, 2), (1, 80, 3), (0, 60, 11), (0, 40, 12), (9, 70, 21), (9, 40, 22), (10, 60, "
        L"31)",
        L"CREATE TABLE [Road_Min_Rad] ([Speed_Code] INTEGER, [Limit_Rad] DOUBLE, [General_Rad] DOUBLE,"
        L" [NoCG_Rad] DOUBLE, [NoCG_Rad_Steep] DOUBLE, [Snow_Rad] DOUBLE, [NoHH_Rad] DOUBLE, [CG2_Rad] "
        L"DOUBLE,"
        L" [CG4_Rad] DOUBLE, [CG6_Rad] DOUBLE)",
        L"INSERT INTO [Road_Min_Rad] VALUES (1, 125, 200, 1500, 1900, 240, 700, 350, 270, 230),"
        L" (2, 60, 100, 600, 800, 110, 300, 160, 130, 115), (3, 250, 400, 2500, 3350, 410, 1100, 520, 450, "
        L"420),"
        L" (11, 105, 155, 605, 655, 205, 355, 255, 185, 165), (12, 45, 75, 305, 355, 95, 145, 125, 85, 65),"
        L" (21, 175, 260, 1400, 1450, 330, 900, 340, 290, 250), (22, 50, 70, 400, 450, 90, 280, 80, 65, 55),"
        L" (31, 115, 135, 1250, 1550, 235, 615, 335, 285, 225)",
        L"CREATE TABLE [Road_HHQX_MinLen] ([Speed_Code] INTEGER, [Min_Len] DOUBLE)",
        L"INSERT INTO [Road_HHQX_MinLen] VALUES (1, 50), (2, 35), (3, 70), (11, 45), (12, 25), (21, 65),"
        L" (22, 30), (31, 55)",
        L"CREATE TABLE [FQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE)",
        L"INSERT INTO [FQX_MinRad] VALUES (1, 250.5), (2, 130.5), (3, 500.5)",
        L"CREATE TABLE [Road_PQX_MinLen] ([Speed_Code] INTEGER, [General_Len] DOUBLE, [Limit_Len] DOUBLE)",
        L"INSERT INTO [Road_PQX_MinLen] VALUES (1, 300, 100), (2, 200, 70), (3, 400, 140), (11, 150, 85),"
        L" (12, 110, 65), (21, 175, 95), (22, 90, 58), (31, 260, 120)",
        L"CREATE TABLE [Road_PQX_SA_MinLen] ([Speed_Code] INTEGER, [MinLen] DOUBLE)",
        L"INSERT INTO [Road_PQX_SA_MinLen] VALUES (1, 700), (2, 500), (3, 1400), (11, 600), (12, 450)",
        L"CREATE TABLE [Road_HTQX_ZhiBiao] ([Speed] INTEGER, [DesignSpeed] INTEGER, [MinRad] DOUBLE,"
        L" [MinHHLen] DOUBLE, [MaxGrade] DOUBLE, [Widening] DOUBLE, [SuperElev] DOUBLE)",
        L"INSERT INTO [Road_HTQX_ZhiBiao] VALUES (40, 30, 30, 35, 3.5, 2.5, 6), (30, 25, 20, 25, 4, 3, 7)",
        L"CREATE TABLE [City_NoHHQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE)",
        L"INSERT INTO [City_NoHHQX_MinRad] VALUES (11, 1000)",
        L"CREATE TABLE [Road_HXQX_A] ([Speed_Code] INTEGER, [A_Value] DOUBLE)",
        L"INSERT INTO [Road_HXQX_A] VALUES (21, 140), (22, 35), (31, 120)",
        L"CREATE TABLE [Road_Circle_MinLen] ([Speed_Code] INTEGER, [Min_Len] DOUBLE)",
        L"INSERT INTO [Road_Circle_MinLen] VALUES (11, 50), (12, 35), (21, 40), (22, 26)",
    };
    statements.insert(statements.end(), extra.begin(), extra.end());
    const std::filesystem::path native = Native(path);
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary | std::ios::trunc)
        .close(); // an empty file opens as a new database
    CAdoForDL db;
    db.AllowShowCntErr(false);
    ASSERT_EQ(db.OpenAccess(path.c_str()), 1);
    for (std::size_t i = 0; i < statements.size(); ++i)
        ASSERT_NE(db.ExecuteSQL(statements[i]), 0) << i;
}

Lines CriteriaTest::Boxes() {
    Lines out;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript()) {
        if (line.rfind(L"[msgbox ", 0) != 0) continue;
        const std::size_t colon = line.find(L": ");
        out.push_back(colon == std::wstring::npos ? line : line.substr(colon + 2));
    }
    return out;
}

} // namespace standardstest
