// Curve parameter label texts and the label position.
#include "routeplan/curves/curvelabeltext.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "testkit/drawing.h"

#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Makes a curve from the text rows of an IP file and checks the label texts and the label position
// built from it. Curve() goes through the real row reader, so the records carry computed units and
// tangent points and not values typed in by hand. Texts() then builds the labels, which also
// depend on the drawing settings for decimals, angle form, text height and scale. Those settings
// are shared by the whole program, so SetUp() puts them back before each test.
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

// "Y X" of a point at the survey offset.
std::wstring YX(double x, double y) {
    // The north value goes first, as the rows of the IP file expect it. Six decimals keep the
    // survey offsets exact.
    CString t;
    t.Format(L"%.6f %.6f", kNorth + y, kEast + x);
    return t.GetString();
}

class CurveLabelText : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        // Some tests change the scale or the angle settings, and without this reset the result of
        // a test would depend on those run before it.
        DL::SetDimPrec(3);
        DL::SetAngForm(1);
        DL::SetAngPrec(0);
        DL::SetTextHeight(2.5);
        DL::SetDrawingScale(1000);
    }

    // The curve of one IP row between a start and an end straight; the end
    // point decides the turn.
    static HhQx::CQxData Curve(const std::wstring& parameters, double endY) {
        // The rows are a header, the start, one IP at 500 and the end at 1000. An end at -400
        // gives a right turn and one at 400 a left turn, both of about 38.66°.
        CStringArray lines;
        lines.Add(L"VORL80&K");
        lines.Add((L"-1 " + YX(0, 0) + L" 0").c_str());
        lines.Add((L"1 " + YX(500, 0) + L" " + parameters).c_str());
        lines.Add((L"-2 " + YX(1000, endY)).c_str());
        CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        // The reader may also return records of kind 0, so the first one with a real curve kind is
        // taken.
        for (INT_PTR i = 0; i < curves.GetSize(); ++i)
            if (curves[i].nQxType > 0) return curves[i];
        ADD_FAILURE() << "no curve";
        return {};
    }

    // The position is handed out only when the caller asks for it.
    static std::vector<std::wstring> Texts(const HhQx::CQxData& curve, AcGePoint3d* at = nullptr) {
        CStringArray texts;
        AcGePoint3d position;
        EXPECT_TRUE(BuildCurveAnnotationTexts(curve, texts, position));
        if (at) *at = position;
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < texts.GetSize(); ++i)
            out.emplace_back(texts[i].GetString());
        return out;
    }
};

// Each expected text is a prefix of the text made; "" means an empty text.
void ExpectTexts(const std::vector<std::wstring>& texts, const std::vector<std::wstring>& prefixes,
                 const char* what) {
    // The loop below indexes both lists together, so a different length has to stop here. The
    // assertion leaves just this helper, and the calling test goes on with its next row.
    ASSERT_EQ(texts.size(), prefixes.size()) << what;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (prefixes[i].empty())
            EXPECT_EQ(texts[i], L"") << what << " " << i;
        else
            EXPECT_EQ(texts[i].rfind(prefixes[i], 0), 0u) << what << " " << i << ": " << texts[i].size();
    }
}

TEST_F(CurveLabelText, PairsByCurveShape) {
    // The spiral lengths follow from Ls = A² / R. With R = 300, A = 120 gives 48, A = 60 gives 12
    // and A = 90 gives 27. The texts come in pairs, and an empty text holds the place of a missing
    // partner. A plain arc drops the spiral texts altogether, while a curve with a spiral on one
    // side shows zeros for the other.
    const struct {
        const char* what;
        const wchar_t* parameters; // entry radius, A1, R, A2, exit radius
        std::vector<std::wstring> prefixes;
    } rows[] = {
        // Equal tangents: one tangent text with an empty partner; equal
        // spirals: one parameter and one length.
        {"symmetric",
         L"100000000 120 300 120 100000000",
         {L"α= ", L"", L"T = ", L"", L"E = ", L"", L"A = 120.000", L"Ls = 48.000", L"R1 = 300.000", L"Ly1 = ",
          L"L = "}},
        {"unequal spirals",
         L"100000000 60 300 90 100000000",
         {L"α= ", L"", L"T1 = ", L"T2 = ", L"E = ", L"", L"A1 = 60.000", L"Ls1 = 12.000", L"R1 = 300.000",
          L"Ly1 = ", L"A2 = 90.000", L"Ls2 = 27.000", L"L = "}},
        // An arc and an exit spiral: zeros for the first spiral.
        {"arc then spiral",
         L"100000000 0 300 60 100000000",
         {L"α= ", L"", L"T1 = ", L"T2 = ", L"E = ", L"", L"A1 = 0.000", L"Ls1 = 0.000", L"R1 = 300.000",
          L"Ly1 = ", L"A2 = 60.000", L"Ls2 = 12.000", L"L = "}},
        {"spiral then arc",
         L"100000000 60 300 0 100000000",
         {L"α= ", L"", L"T1 = ", L"T2 = ", L"E = ", L"", L"A1 = 60.000", L"Ls1 = 12.000", L"R1 = 300.000",
          L"Ly1 = ", L"A2 = 0.000", L"Ls2 = 0.000", L"L = "}},
        {"plain arc",
         L"100000000 0 300 0 100000000",
         {L"α= ", L"", L"T = ", L"", L"E = ", L"", L"R1 = 300.000", L"Ly1 = ", L"L = "}},
    };
    for (const auto& row : rows) {
        HhQx::CQxData curve = Curve(row.parameters, -400);
        const std::vector<std::wstring> texts = Texts(curve);
        ExpectTexts(texts, row.prefixes, row.what);
        // The numbers are the record's own, with the drawing's decimals.
        double T1 = 0, T2 = 0, E1 = 0, E2 = 0;
        ASSERT_TRUE(curve.CalcCurveT(T1, T2));
        curve.CalcCurveE(E1, E2);
        ASSERT_GE(texts.size(), 5u);
        // The label is "T = " or "T1 = " depending on the shape, so the text is cut after the
        // equals sign and both forms are compared with T1.
        EXPECT_EQ(texts[2].substr(texts[2].find(L"= ") + 2),
                  std::wstring(DL::FormatString(T1, 3, true).GetString()))
            << row.what;
        EXPECT_EQ(texts[4], L"E = " + std::wstring(DL::FormatString(E1, 3, true).GetString())) << row.what;
        // The ending is six characters long. With an angle precision of 0 no minutes come between
        // the degree code and the turn letter.
        EXPECT_EQ(texts[0].substr(texts[0].size() - 6), L"%%d(R)") << row.what;
    }
}

TEST_F(CurveLabelText, LeftTurnLabelsOnTheLeftOfTheChord) {
    const HhQx::CQxData curve = Curve(L"100000000 120 300 120 100000000", 400);
    AcGePoint3d at;
    const std::vector<std::wstring> texts = Texts(curve, &at);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].substr(texts[0].size() - 3), L"(L)");
    const AcGePoint3d middle = curve.m_spt + (curve.m_ept - curve.m_spt) / 2;
    const AcGeVector3d chord = (curve.m_ept - curve.m_spt).normal();
    // The chord turned by 90° counter-clockwise. A positive distance along it means that the label
    // lies to the left.
    const AcGeVector3d left(-chord.y, chord.x, 0);
    // (2.5 · 12.3 + 10) · 1000 / 1000 to the left.
    EXPECT_NEAR((at - middle).dotProduct(left), 40.75, 1e-9);
    // The label is moved square to the chord, so it stays level with the middle of the curve.
    EXPECT_NEAR((at - middle).dotProduct(chord), 0, 1e-9);
    // Twice the scale, twice the distance.
    DL::SetDrawingScale(2000);
    // The same record is labelled again: the scale is read when the texts are built and is not
    // stored in the curve.
    Texts(curve, &at);
    EXPECT_NEAR((at - middle).dotProduct(left), 81.5, 1e-9);
}

TEST_F(CurveLabelText, AngleFormats) {
    const HhQx::CQxData curve = Curve(L"100000000 120 300 120 100000000", -400);
    const struct {
        int form;
        const wchar_t* ending;
    } rows[] = {
        {0, L"%%d(R)"},    // decimal degrees: the degree code after the number
        {1, L"%%d39'(R)"}, // degrees and minutes: the host's "d" replaced
    };
    // The precision of 0 from SetUp() would hide the minutes. The turn is atan(400 / 500), about
    // 38° 39.6', and the second row expects 39'.
    DL::SetAngPrec(2);
    for (const auto& row : rows) {
        DL::SetAngForm(row.form);
        const std::vector<std::wstring> texts = Texts(curve);
        ASSERT_FALSE(texts.empty());
        const std::wstring ending = row.ending;
        ASSERT_GE(texts[0].size(), ending.size());
        EXPECT_EQ(texts[0].substr(texts[0].size() - ending.size()), ending) << texts[0].size();
        // Every "d" is the degree code.
        size_t codes = 0;
        for (size_t at = texts[0].find(L"%%d"); at != std::wstring::npos; at = texts[0].find(L"%%d", at + 1))
            ++codes;
        // A "d" without the two percent signs would be counted here but not above, so this catches
        // a degree letter that was not replaced.
        EXPECT_EQ(codes, static_cast<size_t>(std::count(texts[0].begin(), texts[0].end(), L'd')));
    }
}

TEST_F(CurveLabelText, TurnBackCurveHasNoExternalDistance) {
    HhQx::CQxData curve = Curve(L"100000000 120 300 120 100000000", -400);
    // Only the kind is changed after reading. The units stay those of an ordinary curve, so the
    // missing E text is due to the kind alone.
    curve.nQxType = 12;
    for (const std::wstring& text : Texts(curve))
        EXPECT_NE(text.rfind(L"E", 0), 0u) << text.size();
}

TEST_F(CurveLabelText, NoUnitsNoTexts) {
    HhQx::CQxData curve;
    CStringArray texts;
    // The old entry shows that a refused curve still empties the list, so a caller cannot go on to
    // draw the texts of an earlier curve.
    texts.Add(L"old");
    AcGePoint3d at;
    EXPECT_FALSE(BuildCurveAnnotationTexts(curve, texts, at));
    EXPECT_EQ(texts.GetSize(), 0);
}

} // namespace
