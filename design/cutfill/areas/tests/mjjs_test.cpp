// The area measurement by scripted picks: a traced square with its label
// and total, a dropped boundary in "H", the dashed boundary refused, the
// total label, and the variables it sets meanwhile.
#include "cutfill/areas/mjjs.h"

#include "earthworktest.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

std::wstring At(double dx, double dy) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f,%.6f", kX0 + dx, kY0 + dy);
    return text;
}

// The picks of a square of side `side` from (dx, dy), closed by Enter.
std::wstring Square(double dx, double dy, double side) {
    return At(dx, dy) + L"\n" + At(dx + side, dy) + L"\n" + At(dx + side, dy + side) + L"\n" +
           At(dx, dy + side) + L"\n\n";
}

class MjjsTest : public earthworktest::EarthworkTest {
protected:
    std::vector<std::wstring> Labels() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
        return texts;
    }
    static bool Has(const std::vector<std::wstring>& texts, const std::wstring& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(MjjsTest, ATracedSquareIsLabelledAndTotalledAndTheTotalIsLabelledAtTheEnd) {
    KV::SetCADVar(L"blipmode", 1);
    KV::SetCADVar(L"cmdecho", 1);
    // H, a square, its label, Enter at the next start, Enter for the total
    // label and its place.
    Script(L"H\n" + Square(0, 0, 10) + At(5, 5) + L"\n\n\n" + At(20, 20));
    Printed();
    EXPECT_EQ(Eval(L"(mjjs 1)"), L"nil");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n总面积:100.000平方米"), std::wstring::npos) << platform::WideToUtf8(printed);
    const std::vector<std::wstring> labels = Labels();
    EXPECT_TRUE(Has(labels, L"面积:100.000平方米"));
    EXPECT_TRUE(Has(labels, L"总面积:100.000平方米"));
    int blipmode = -1, cmdecho = -1;
    KV::GetCADVar(L"blipmode", blipmode);
    KV::GetCADVar(L"cmdecho", cmdecho);
    EXPECT_EQ(blipmode, 1);
    EXPECT_EQ(cmdecho, 1);
}

TEST_F(MjjsTest, InHEachBoundaryStartsFromNothingAndADroppedOneAddsNothing) {
    // A first boundary whose first drag is Enter, then a 5 × 5 square, its
    // label, Enter, and E: no total label.
    Script(L"H\n" + At(0, 0) + L"\n\n" + Square(0, 0, 5) + At(2, 2) + L"\n\nE");
    Printed();
    Eval(L"(mjjs)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n总面积:25.000平方米"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(printed.find(L"\n总面积:50.000平方米"), std::wstring::npos);
    const std::vector<std::wstring> labels = Labels();
    EXPECT_EQ(labels, std::vector<std::wstring>{L"面积:25.000平方米"});
}

TEST_F(MjjsTest, ABoundaryFoundAroundAPointIsMeasuredOrLeftAsTheUserSays) {
    // A closed square to find the boundary in.
    auto* square = new AcDbPolyline();
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned i = 0; i < 4; ++i)
        square->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
    square->setClosed(true);
    Append(square);
    const struct {
        const char* label;
        std::wstring answers;
        const wchar_t* total; // printed, or null
        size_t labels;
    } rows[] = {
        {"N: nothing kept", L"\n" + At(5, 5) + L"\nN\n\n", nullptr, 0},
        {"Enter: measured, then the total label",
         L"\n" + At(5, 5) + L"\n\n" + At(3, 3) + L"\n\n\n" + At(30, 30), L"\n总面积:100.000平方米", 2},
    };
    for (const auto& row : rows) {
        Script(row.answers);
        Printed();
        Eval(L"(mjjs)");
        const std::wstring printed = Printed();
        if (row.total != nullptr) {
            EXPECT_NE(printed.find(row.total), std::wstring::npos)
                << row.label << platform::WideToUtf8(printed);
        } else {
            EXPECT_EQ(printed.find(L"总面积"), std::wstring::npos) << row.label;
        }
        EXPECT_EQ(Labels().size(), row.labels) << row.label;
        // The boundary "kv_bpoly" made is gone either way: the square alone.
        int polylines = 0;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline&) { ++polylines; });
        EXPECT_EQ(polylines, 1) << row.label;
    }
}

} // namespace
