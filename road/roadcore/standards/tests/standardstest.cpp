#include "standardstest.h"

#include "roadstore/stkcd.h"
#include "testkit/shipped.h"

#include "base/interaction.h"

#include <cmath>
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
    // The interchange ramps with values of the tests' own in place of the
    // shipped ones: the city ramp at 70 km/h (21) and the highway ramp at
    // 60 km/h (31), their values distinct from one another and from the
    // roads'.
    std::vector<std::wstring> statements = {
        L"DELETE FROM [Speed] WHERE ([Road_Grade] = 9 AND [Speed] = 70) OR ([Road_Grade] = 10 AND [Speed] = 60)",
        L"INSERT INTO [Speed] VALUES (9, 70, 21), (10, 60, 31)",
        L"INSERT INTO [Road_Min_Rad] VALUES (21, 175, 260, 1400, 1450, 330, 900, 340, 290, 250),"
        L" (31, 115, 135, 1250, 1550, 235, 615, 335, 285, 225)",
        L"INSERT INTO [Road_HHQX_MinLen] VALUES (21, 65), (31, 55)",
        L"INSERT INTO [Road_PQX_MinLen] VALUES (21, 175, 95), (31, 260, 120)",
        L"INSERT INTO [Road_HXQX_A] VALUES (21, 140), (31, 120)",
        L"INSERT INTO [Road_Circle_MinLen] VALUES (21, 40)",
    };
    statements.insert(statements.end(), extra.begin(), extra.end());
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", path, statements));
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
