// The drawing's settings records and the number formatting built on them.
#include "frame_test.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/roadtol.h"

#include "drafting/arxutil.h"
#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <limits>

namespace {

using frametest::BlankDrawingTest;
using frametest::WriteSettingsRecord;

using road::kStoredPi; // the value the stored relations use

// The tests store a setting either through its DL setter or as a raw record with
// WriteSettingsRecord, then read it back through the DL getter. Checks for "nothing stored yet"
// stand first in a test, because later steps write to the same drawing and would hide them.
class DrawSettingsTest : public BlankDrawingTest {};

TEST_F(DrawSettingsTest, ScaleTakesTheFirstOf70And90AndRefusesZero) {
    // A failing getter must leave its argument as it was, so -1 has to survive the first call.
    int scale = -1;
    EXPECT_FALSE(DL::GetDrawingScale(scale)) << "a new drawing holds no scale";
    EXPECT_EQ(scale, -1);

    // The record holds 500 under group 70 and 1000 under group 90. Reading 500 proves that list
    // order decides, not the group number. The text item is there to show that a later write keeps
    // foreign items.
    WriteSettingsRecord(L"ENV_SCALE", acutBuildList(70, short(500), 90, 1000, 1, L"kept", 0));
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 500);
    // Set again, the scale reads back (the 16-bit item ahead of it goes).
    ASSERT_TRUE(DL::SetDrawingScale(750));
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 750);
    resbuf* items = nullptr;
    ASSERT_TRUE(KV::GetXRecord(L"KV_VR_DATA_DICT", L"ENV_SCALE", items));
    modulekit::RbChain owned(items);
    ASSERT_NE(items, nullptr);
    // Had the 70 item stayed in front, the getter would go on reading 500 instead of the new 750.
    EXPECT_EQ(items->restype, 90);
    ASSERT_NE(items->rbnext, nullptr);
    EXPECT_EQ(std::wstring(items->rbnext->resval.rstring), L"kept") << "other items stay";

    // A stored scale of 0 or less is no scale: nothing may divide by it.
    for (int stored : {0, -200}) {
        // The value goes in as a raw record because the setter refuses it, as the last check of
        // this loop shows.
        WriteSettingsRecord(L"ENV_SCALE", acutBuildList(90, stored, 0));
        scale = 7;
        EXPECT_FALSE(DL::GetDrawingScale(scale)) << stored;
        EXPECT_EQ(scale, 7);
        EXPECT_FALSE(DL::SetDrawingScale(stored)) << stored;
    }

    // MODEMACRO is emptied first, so the text found below must come from setting 2000 and not from
    // the 750 set earlier.
    KV::SetCADVar(L"MODEMACRO", L"");
    ASSERT_TRUE(DL::SetDrawingScale(2000));
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 2000);
    EXPECT_EQ(KV::GetCADStrVar(L"MODEMACRO"), L"==比例 1:2000==");
}

TEST_F(DrawSettingsTest, EachSettingReadsBackWhatWasStored) {
    struct RealSetting {
        bool (*set)(double);
        bool (*get)(double&);
        double value;
    } reals[] = {
        {DL::SetTextHeight, DL::GetTextHeight, 3.5},
        {DL::SetTextWidthFactor, DL::GetTextWidthFactor, 0.8},
        {DL::SetLRoadWidRange, DL::GetLRoadWidRange, 42.25},
        {DL::SetRRoadWidRange, DL::GetRRoadWidRange, 60.0},
    };
    // The values are compared exactly, since they are stored as doubles and not as rounded text.
    for (const RealSetting& s : reals) {
        double out = -1;
        EXPECT_FALSE(s.get(out));
        EXPECT_EQ(out, -1);
        ASSERT_TRUE(s.set(s.value));
        ASSERT_TRUE(s.get(out));
        EXPECT_EQ(out, s.value);
    }
    struct IntSetting {
        bool (*set)(int);
        bool (*get)(int&);
        int value;
    } ints[] = {
        {DL::SetDimPrec, DL::GetDimPrec, 4},
        {DL::SetAngForm, DL::GetAngForm, 2},
        {DL::SetAngPrec, DL::GetAngPrec, -1}, // 16-bit items are sign-extended
    };
    for (const IntSetting& s : ints) {
        // The sentinel is 99 here because -1 is itself one of the stored values.
        int out = 99;
        EXPECT_FALSE(s.get(out));
        EXPECT_EQ(out, 99);
        ASSERT_TRUE(s.set(s.value));
        ASSERT_TRUE(s.get(out));
        EXPECT_EQ(out, s.value);
    }
    // A record without the getter's group leaves the output alone.
    WriteSettingsRecord(L"ENV_TEXTSIZE", acutBuildList(70, short(3), 0));
    // The text height is read from a real item, so a record with just a 16-bit 3 must fail instead
    // of giving 3.0.
    double height = -1;
    EXPECT_FALSE(DL::GetTextHeight(height));
    EXPECT_EQ(height, -1);
}

TEST_F(DrawSettingsTest, RoundingStepAndTextsFollowTheDrawingsDecimals) {
    // No decimals stored: 3.
    EXPECT_EQ(DL::GetDoublePrec(0), 1.0);
    // The step is 10 to the minus decimals: 2 gives 0.01. An argument of -1 asks for the drawing's
    // own decimals, here the default 3, hence 0.001.
    EXPECT_DOUBLE_EQ(DL::GetDoublePrec(2), 0.01);
    EXPECT_DOUBLE_EQ(DL::GetDoublePrec(-1), 0.001);
    // Trailing zeros go only behind the decimal point, so 100.0 gives "100" and not "1". A small
    // negative value keeps its sign when it rounds to zero, and the tie 2.5 at 0 decimals goes to
    // the even "2".
    struct Case {
        double value;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {2.5, 3, L"2.5"},           {2.0, 3, L"2"},          {100.0, 3, L"100"},
        {-0.0001, 3, L"-0"},        {2.5, 0, L"2"},          {10.0, 0, L"10"},
        {1234.5678, 2, L"1234.57"}, {0.12345, -1, L"0.123"}, // the drawing's decimals
    };
    for (const Case& c : cases) {
        CString text;
        DL::SetDblPrec(c.value, text, c.decimals);
        EXPECT_EQ(text, c.text) << c.value << " " << c.decimals;
        // The overload that returns a number must agree with the text: 1234.5678 at 2 decimals
        // gives 1234.57.
        EXPECT_EQ(DL::SetDblPrec(c.value, c.decimals), std::wcstod(c.text, nullptr));
    }
    CString text;
    DL::SetDblPrec(CString(L"12.3456"), text, 2);
    EXPECT_EQ(text, L"12.35");
    EXPECT_EQ(DL::SetDblPrec(CString(L"not a number"), 2), 0.0);

    // Stored decimals outside 0 to 10 count as none, for the rounding step,
    // the texts and the formatter alike.
    EXPECT_EQ(DL::DrawingDecimals(), 3);
    struct Stored {
        int decimals;
        int used;
        double step;
        const wchar_t* text;
    } stored[] = {{2, 2, 0.01, L"0.12"}, {11, 3, 0.001, L"0.123"}, {-1, 3, 0.001, L"0.123"}, {0, 0, 1.0, L"0"}};
    // 11 and -1 lie outside the range and fall back to 3 decimals. A stored 0 is valid and must
    // not be taken for "nothing stored": its step is 1.0 and 0.12345 becomes "0".
    for (const Stored& s : stored) {
        ASSERT_TRUE(DL::SetDimPrec(s.decimals));
        EXPECT_EQ(DL::DrawingDecimals(), s.used) << s.decimals;
        EXPECT_DOUBLE_EQ(DL::GetDoublePrec(-1), s.step) << s.decimals;
        DL::SetDblPrec(0.12345, text, -1);
        EXPECT_EQ(text, s.text) << s.decimals;
        EXPECT_EQ(DL::FormatString(0.12345, -1, false), s.text) << s.decimals;
    }
}

TEST_F(DrawSettingsTest, StakeTextsKeepTheirChainPrefix) {
    // twoLetters sets how long a prefix may be. With it, "AK1234.5" splits into "AK" and 1234.5;
    // without it, "K1234.5" is left over, reads as 0 and gives "A0". A single letter still works
    // when two are allowed. A leading minus moves behind the prefix, so "-K12.5" becomes "K-12.5",
    // and a text with nothing after the sign comes back unchanged.
    struct Case {
        const wchar_t* stake;
        int decimals;
        bool twoLetters;
        const wchar_t* result;
    } cases[] = {
        {L"K1234.5678", 2, false, L"K1234.57"},
        {L"AK1234.5", 2, true, L"AK1234.5"},
        {L"-K12.5", 1, true, L"K-12.5"},
        {L"-AK12", 1, true, L"AK-12"},
        {L"AK1234.5", 2, false, L"A0"}, // one letter taken: the rest is no number
        {L" 1234.6 ", 0, false, L"1235"},
        {L"-K12.5", 2, false, L"K-12.5"},
        {L"", 2, true, L""},
        {L"-", 2, true, L"-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DL::SetBCStakePrec(c.stake, c.decimals, c.twoLetters), CString(c.result)) << c.stake;
}

TEST_F(DrawSettingsTest, AnglesComeIntoOneTurnAndInfiniteOnesAreTraced) {
    const double turn = 2 * kStoredPi;
    // Angles end up from 0 up to but not including a full turn: -0.5 gains one turn, and a whole
    // turn becomes 0.
    EXPECT_EQ(DL::FormatAngle(-0.5), turn - 0.5);
    EXPECT_EQ(DL::FormatAngle(turn), 0.0);
    EXPECT_EQ(DL::FormatAngle(1.25), 1.25);
    frametest::TraceLines trace;
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(DL::FormatAngle(bad), 0.0);
    EXPECT_TRUE(trace.Has(L"Unexpect angle"));
}

// The relation: X0 Y0 the survey coordinates of the drawing origin's
// position, N the north direction in degrees.
void WriteRelation(double x0, double y0, double north) {
    const double base[3] = {x0, y0, 0.0};
    WriteSettingsRecord(L"KVVR_COORD_XY", acutBuildList(1, L"KV_PDXY", 10, base, 50, north, 0));
}

TEST_F(DrawSettingsTest, CoordinatesGoBothWaysThroughTheRelation) {
    // North at 90 means no rotation, which leaves an exchange and a shift: survey X is 120 - 100 =
    // 20 and survey Y is 210 - 200 = 10. Direction 0 goes from drawing to survey, 1 goes back, and
    // z passes through unchanged.
    WriteRelation(100, 200, 90);
    const double drawing[3] = {210, 120, 5}, survey[3] = {20, 10, 5};
    double out[3] = {};
    EXPECT_EQ(DL::TransCoord(drawing, out, 0), 1);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[1], 10);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(DL::TransCoord(survey, out, 1), 1);
    EXPECT_EQ(out[0], 210);
    EXPECT_EQ(out[1], 120);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(DL::GetNorthDirection(), 90);

    // A rotated relation at survey coordinates: there and back again.
    WriteRelation(3000000.0, 500000.0, 120);
    const double point[3] = {500123.456, 3000456.789, 12.5};
    double there[3] = {}, back[3] = {};
    DL::TransCoord(point, there, 0);
    // Direction 2 leads back just as 1 does above. The tolerance is taken for a coordinate of this
    // size, because the rotation rounds x and y; z is not computed and must match exactly.
    DL::TransCoord(there, back, 2);
    const double tol = ge::pointTol(AcGeContext::gTol, 3000456.789);
    EXPECT_NEAR(back[0], point[0], tol);
    EXPECT_NEAR(back[1], point[1], tol);
    EXPECT_EQ(back[2], 12.5);
    // 30 degrees: the drawing's +x (east) turns towards the survey's north.
    const double east[3] = {1, 0, 0};
    WriteRelation(0, 0, 120);
    // The rotation is north minus 90, so 120 gives 30 degrees and (1, 0) becomes about (-0.5,
    // 0.866).
    DL::TransCoord(east, there, 0);
    EXPECT_NEAR(there[0], -std::sin(30.0 / 180 * kStoredPi), ge::kZeroLength);
    EXPECT_NEAR(there[1], std::cos(30.0 / 180 * kStoredPi), ge::kZeroLength);
}

TEST_F(DrawSettingsTest, WithoutACompleteRelationXAndYAreExchanged) {
    const double base[3] = {100, 200, 0};
    struct Case {
        const char* what;
        resbuf* items; // null: no record
    } cases[] = {
        {"no record", nullptr},
        {"no north", acutBuildList(1, L"KV_PDXY", 10, base, 0)},
        {"no base", acutBuildList(1, L"KV_PDXY", 50, 30.0, 0)},
        {"another marker", acutBuildList(1, L"KV_PPXY", 10, base, 50, 30.0, 0)},
        {"no marker", acutBuildList(10, base, 50, 30.0, 0)},
    };
    // "No record" has to come first, because the later cases leave a record in the drawing. North
    // answers 90 even where the incomplete record holds 30.
    for (Case& c : cases) {
        if (c.items != nullptr) WriteSettingsRecord(L"KVVR_COORD_XY", c.items);
        const double p[3] = {500000.5, 3000000.25, 7};
        double q[3] = {};
        EXPECT_EQ(DL::TransCoord(p, q, 0), 1);
        EXPECT_EQ(q[0], 3000000.25) << c.what;
        EXPECT_EQ(q[1], 500000.5) << c.what;
        EXPECT_EQ(q[2], 7) << c.what;
        EXPECT_EQ(DL::GetNorthDirection(), 90) << c.what;
    }
}

// Once the table has taken the style, the database owns it, so it is closed and not deleted. A
// failing ASSERT leaves this helper but not the test that called it.
void AddTextStyle(AcDbDatabase* db, const wchar_t* name) {
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(name);
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, style), Acad::eOk);
    style->close();
    table->close();
}

TEST_F(DrawSettingsTest, APurgedTextStyleGivesTheCurrentOne) {
    AddTextStyle(Db(), L"hz");
    const CString current = KV::GetCADStrVar(L"textstyle");
    ASSERT_FALSE(current.IsEmpty());
    CString name;
    // Unlike the number getters, this one fills its argument when it fails: false comes back
    // together with the current style's name.
    EXPECT_FALSE(DL::GetTextStyle(name));
    EXPECT_EQ(name, current);

    // The setter accepts a name the style table does not hold; the getter is where the missing
    // style is noticed.
    ASSERT_TRUE(DL::SetTextStyle(L"gone"));
    name = L"x";
    EXPECT_FALSE(DL::GetTextStyle(name));
    EXPECT_EQ(name, current);
    EXPECT_EQ(DL::GetTextStyleID(), DL::GetCurTextStyleID());
    EXPECT_FALSE(DL::GetCurTextStyleID().isNull());

    ASSERT_TRUE(DL::SetTextStyle(L"hz"));
    EXPECT_TRUE(DL::GetTextStyle(name));
    EXPECT_EQ(name, L"hz");
    // Adding "hz" did not make it current, so differing ids prove that the stored style was used.
    EXPECT_NE(DL::GetTextStyleID(), DL::GetCurTextStyleID());
}

} // namespace
