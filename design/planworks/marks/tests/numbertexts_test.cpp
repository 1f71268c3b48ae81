// The number text tools: the rewrite rule of planworks_cutzeros as a table,
// both tools run on texts of a drawing through scripted answers.
#include "planworks/marks/numbertexts.h"

#include "plantest.h"

#include "testkit/entities.h"

#include "db/dbents.h"

#include <string>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

// One case of the rewrite: the text and affixes going in, and the text expected back.
struct CutZerosRow {
    const char* name;
    const wchar_t* text;
    const wchar_t* prefix;
    const wchar_t* suffix;
    const wchar_t* result; // null: not a number, left alone
};

// An affix is taken off as often as it occurs and put back once: "ABAB7.250m" loses AB twice and m
// once, leaves 7.250, becomes 7.25 and returns as "AB7.25m". What remains after the stripping must
// be a number, so "x12.5y" with empty affixes is refused.
TEST(CutZerosText, RewritesNumbersWithTheirAffixesOnce) {
    const CutZerosRow rows[] = {
        {"trailing zeros", L"12.5000", L"", L"", L"12.5"},
        {"a whole number", L"100.000", L"", L"", L"100"},
        {"four decimals at most", L"3.14159", L"", L"", L"3.1416"},
        {"a repeated prefix stripped before it is put back once", L"KK12.50", L"K", L"", L"K12.5"},
        {"a prefix and suffix of several characters", L"ABAB7.250m", L"AB", L"m", L"AB7.25m"},
        {"a suffix added to a bare number", L"8.0", L"", L"米", L"8米"},
        {"letters only", L"abc", L"", L"", nullptr},
        {"a number between letters that are not the affixes", L"x12.5y", L"", L"", nullptr},
    };
    for (const CutZerosRow& row : rows) {
        // The preset value shows whether a refused text leaves the output argument untouched.
        CString result = L"unchanged";
        const bool rewritten = planworks::CutZerosText(row.text, row.prefix, row.suffix, result);
        EXPECT_EQ(rewritten, row.result != nullptr) << row.name;
        EXPECT_EQ(std::wstring(result.GetString()), row.result != nullptr ? row.result : L"unchanged")
            << row.name;
    }
}

TEST(CutZerosText, AnAffixWithADigitSignOrPointIsRefused) {
    // A suffix "0" would have turned 100 into 10.
    for (const wchar_t* affix : {L"0", L"K1", L"+", L"-", L"m."})
        EXPECT_FALSE(planworks::IsPlainAffix(affix)) << std::wstring(affix);
    for (const wchar_t* affix : {L"", L"K", L" m", L"米"})
        EXPECT_TRUE(planworks::IsPlainAffix(affix)) << std::wstring(affix);
}

// Leading dots and surrounding blanks go, but the digits stay as written: ".35.20 " gives "35.20"
// with its last zero, unlike the zero cutting above. A dot followed by letters is no number and is
// refused.
TEST(ElevationTextNumber, OnlyTextsBeginningWithADot) {
    CString number;
    EXPECT_TRUE(planworks::ElevationTextNumber(L".35.20 ", number));
    EXPECT_EQ(std::wstring(number.GetString()), L"35.20");
    EXPECT_TRUE(planworks::ElevationTextNumber(L"..7", number));
    EXPECT_EQ(std::wstring(number.GetString()), L"7");
    EXPECT_FALSE(planworks::ElevationTextNumber(L"35.20", number));
    EXPECT_FALSE(planworks::ElevationTextNumber(L".abc", number));
    EXPECT_FALSE(planworks::ElevationTextNumber(L"", number));
}

class NumberTextToolTest : public plantest::PlanTest {
protected:
    // Adds a text to the drawing and returns its id, by which the tests read it again after the
    // tool has run.
    AcDbObjectId Text(const AcGePoint3d& at, const wchar_t* text, const wchar_t* layer) {
        auto* entity = new AcDbText(at, text);
        entity->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
        return id;
    }
    // A text that can't be opened reads as an empty string, so the comparison fails in the normal
    // way instead of using a bad pointer. The smart pointer closes the text on return.
    static std::wstring TextOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        return text.openStatus() == Acad::eOk ? std::wstring(text->textStringConst()) : std::wstring();
    }
    // The pick of the entity as a script answers it.
    static std::wstring Pick(AcDbObjectId id) {
        wchar_t handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle, 32);
        return std::wstring(L"handle ") + handle;
    }
};

TEST_F(NumberTextToolTest, CutZerosOnAllTextsKeepsTheLetters) {
    AddLayer(L"DIM");
    const AcDbObjectId a = Text(P(0, 0), L"12.5000", L"DIM");
    // This one lies on another layer, so the empty first answer must reach beyond "DIM". Its two K
    // are cut to one: KK3.10 becomes K3.1.
    const AcDbObjectId b = Text(P(20, 0), L"KK3.10", L"0");
    const AcDbObjectId word = Text(P(40, 0), L"路名", L"DIM");
    Script(L"\nK\n\n"); // Enter: all texts; prefix K; no suffix
    EXPECT_EQ(planworks::CutZerosFn(), RTNORM);
    EXPECT_EQ(TextOf(a), L"K12.5");
    EXPECT_EQ(TextOf(b), L"K3.1");
    // A text without a number is not even given the prefix.
    EXPECT_EQ(TextOf(word), L"路名");
}

TEST_F(NumberTextToolTest, CutZerosOnAPickedLayerTakesThatLayerOnly) {
    AddLayer(L"DIMA2");
    AddLayer(L"DIM*2");
    const AcDbObjectId sample = Text(P(0, 0), L"1.50", L"DIM*2");
    const AcDbObjectId other = Text(P(20, 0), L"2.50", L"DIMA2"); // what "DIM*2" as a pattern would take
    // The layer holds a wildcard character: the selection takes it literally.
    Script(Pick(sample) + L"\nALL\n\n\n\n"); // the pick, all of its layer, end of selection, no affixes
    EXPECT_EQ(planworks::CutZerosFn(), RTNORM);
    EXPECT_EQ(TextOf(sample), L"1.5");
    // The remaining zero shows that the text was never selected, since the tool would have made it
    // 2.5.
    EXPECT_EQ(TextOf(other), L"2.50");
}

TEST_F(NumberTextToolTest, CutZerosAsksAgainForAnAffixWithADigit) {
    const AcDbObjectId a = Text(P(0, 0), L"100.00", L"0");
    Script(L"\n\n0\n\n"); // all texts; no prefix; suffix "0" refused, then none
    EXPECT_EQ(planworks::CutZerosFn(), RTNORM);
    EXPECT_EQ(TextOf(a), L"100");
    // The text alone would also fit a tool that drops a bad suffix silently, so the refusal on the
    // command line is checked too.
    EXPECT_NE(suitetest::CommandLineText().find(L"前缀和后缀不能含数字"), std::wstring::npos);
}

TEST_F(NumberTextToolTest, CutZerosWithoutTextsEndsWithAnError) {
    // The empty answer asks for all texts, and the drawing has none.
    Script(L"\n");
    EXPECT_EQ(planworks::CutZerosFn(), RTERROR);
}

TEST_F(NumberTextToolTest, ElevationTextsBecomeTerrainPointsWithTheirNumbers) {
    AddLayer(L"GC");
    const AcDbObjectId dotted = Text(P(10, 20), L".35.20", L"GC");
    Text(P(30, 20), L"35.20", L"GC"); // no leading dot: skipped
    // Only the dotted text is picked, yet both lie on "GC". The count of one point below shows
    // that the other was passed over for its missing dot.
    Script(Pick(dotted) + L"\n");
    planworks::ConvertElevationTexts();
    const auto points = suitetest::EntitiesOf<AcDbPoint>(Db(), L"PP-DX-PT");
    ASSERT_EQ(points.size(), 1u);
    AcDbObjectPointer<AcDbPoint> point(points[0], AcDb::kForRead);
    EXPECT_NEAR(point->position().x, kE + 10, 1e-9);
    EXPECT_NEAR(point->position().y, kN + 20, 1e-9);
    EXPECT_DOUBLE_EQ(point->position().z, 35.2);
    // The elevation tagged as the terrain functions read it: 1002 "{", 1040, 1002 "}".
    resbuf* tag = point->xData(L"ZRBG");
    // The tag list is flattened into one string, so its codes, values and order are checked in a
    // single comparison. The value is a union: only code 1040 holds a real, and the others here
    // are read as strings.
    std::wstring items;
    for (const resbuf* rb = tag; rb != nullptr; rb = rb->rbnext)
        items += rb->restype == 1040 ? L"1040:" + std::to_wstring(rb->resval.rreal) + L" "
                                     : std::to_wstring(rb->restype) + L":" +
                                           (rb->resval.rstring != nullptr ? rb->resval.rstring : L"") + L" ";
    // xData hands over a list that the caller has to release, which may only happen after the loop
    // has read it.
    acutRelRb(tag);
    EXPECT_EQ(items, L"1001:ZRBG 1002:{ 1040:35.200000 1002:} ");
    // Closed by hand, as the pointer would otherwise keep the point open until the end of the
    // test.
    point.close();
    bool numberText = false;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        // The text skipped at x = 30 also reads "35.20", so the position is needed to tell the new
        // number text from it.
        if (std::wstring(text.textStringConst()) == L"35.20" && text.position().x == kE + 10)
            numberText = true;
    });
    EXPECT_TRUE(numberText);
    EXPECT_NE(suitetest::CommandLineText().find(L"共转换了1个文字."), std::wstring::npos);
}

} // namespace
