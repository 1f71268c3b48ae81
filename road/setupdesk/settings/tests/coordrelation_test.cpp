// The survey coordinate relation: computed from two points or one point and
// north, stored in the drawing and read back by the road library's
// conversion.
#include "setupdesk/settings/coordrelation.h"

#include "drafting/arxutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/drawsettings.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "db/dbdict.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace step = suitetest::step;

// Finds the module by the address of a function inside it, so the dialogs' resources come from the
// module that holds the code under test.
HINSTANCE Resources() {
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&setupdesk::RelationFromPointAndNorth));
}

// Plain copies of the stored values. The flag is needed because a base of (0, 0) is also a valid
// stored relation and cannot stand for "nothing stored".
struct Stored {
    bool present = false;
    std::wstring marker;
    double base[2] = {};
    double north = 0;
    int points = 0; // point items after the north direction
};

Stored ReadStored() {
    Stored stored;
    resbuf* data = nullptr;
    // A missing record and an empty one both come back with present false.
    if (!KV::GetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", data) || data == nullptr) return stored;
    modulekit::RbChain chain(data);
    stored.present = true;
    int n = 0;
    // The items are known by their position: 0 the marker string, 1 the base, 2 the north angle,
    // then the points. Two points in both systems make 4 of them, one known point makes 2.
    for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->rbnext, ++n) {
        if (n == 0 && rb->restype == 1) stored.marker = rb->resval.rstring;
        // The base is kept as drawing y, then drawing x. For the known point (210, 120) with
        // survey (20, 10) it reads (100, 200).
        if (n == 1) std::copy(rb->resval.rpoint, rb->resval.rpoint + 2, stored.base);
        if (n == 2) stored.north = rb->resval.rreal;
        if (n > 2) ++stored.points;
    }
    return stored;
}

class CoordRelationTest : public suitetest::DrawingTest {
protected:
    // Runs the dialog with the steps.
    void Run(const std::wstring& steps) {
        // In the steps, "click 1" and "click 2" press the buttons with the ids IDOK and IDCANCEL,
        // and "OK" answers a message box. A test that needs the pages' values afterwards builds
        // the dialog itself, since this one ends with the call.
        Script(steps);
        CCoordRelation dialog(nullptr, Resources());
        dialog.DoModal();
    }
    bool Said(const std::wstring& text) const {
        // A part of a line is enough, so a test can name just the telling words of a message.
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

// Takes the size of the coordinates into account: near 3000000 neighbouring doubles are about
// 4.7e-10 apart, so a tolerance fit for small numbers would be too strict there.
double Tol(double magnitude) {
    return ge::pointTol(AcGeContext::gTol, magnitude);
}
// Survey coordinates agree to a micrometre; angles and bases built from exact
// inputs to a nanounit.
constexpr double kSurveyTol = 1e-6;
constexpr double kExactTol = 1e-9;

TEST_F(CoordRelationTest, TwoPointsGiveTheRelationThatTheConversionReads) {
    // Drawing points at survey magnitude, the survey points made from a known
    // rotation and base; the stored relation converts the drawing points back.
    struct Case {
        double north;
        double base[2]; // drawing y, x of the survey origin
        double x1, y1, x2, y2;
    } cases[] = {
        {90, {0, 0}, 500000, 3000000, 500120.5, 3000080.25},
        {120, {2999000, 499500}, 500010, 3000020, 499900, 3000300},
        {300, {3000100, 500200}, 500300, 3000500, 500301, 3000100},
        {0.5, {2999990, 500020}, 500000, 3000000, 500000, 3000100},
    };
    for (const Case& c : cases) {
        // North 90 means no rotation. Theta is then 0 and the formulas below shrink to X = y -
        // base[0] and Y = x - base[1], so the drawing point (500000, 3000000) becomes the survey
        // point (3000000, 500000) in the first case.
        const double theta = (c.north - 90) / 180 * ge::kPi;
        auto survey = [&](double x, double y, double& X, double& Y) {
            X = std::cos(theta) * (y - c.base[0]) - std::sin(theta) * (x - c.base[1]);
            Y = std::sin(theta) * (y - c.base[0]) + std::cos(theta) * (x - c.base[1]);
        };
        CDefCoord2PPage page;
        page.m_x1 = c.x1, page.m_y1 = c.y1, page.m_x2 = c.x2, page.m_y2 = c.y2;
        survey(c.x1, c.y1, page.m_surveyX1, page.m_surveyY1);
        survey(c.x2, c.y2, page.m_surveyX2, page.m_surveyY2);
        // The survey points come from a pure rotation and shift, so both distances agree. Each
        // pass stores over the relation of the pass before.
        ASSERT_TRUE(page.StoreRelation()) << c.north;
        const Stored stored = ReadStored();
        EXPECT_EQ(stored.marker, L"KV_PDXY");
        EXPECT_EQ(stored.points, 4);
        // The angle is worked out again from differences of large coordinates, so it is allowed
        // 1e-7 degree rather than the limit for exact inputs.
        EXPECT_NEAR(stored.north, c.north, kExactTol * 100) << c.north;
        const double drawing[3] = {c.x2, c.y2, 4}, expected[2] = {page.m_surveyX2, page.m_surveyY2};
        double converted[3] = {}, back[3] = {};
        // The last argument gives the direction: 0 from drawing to survey, 1 back. Both are tried,
        // because a wrong inverse would not show in the first.
        DL::TransCoord(drawing, converted, 0);
        EXPECT_NEAR(converted[0], expected[0], kSurveyTol) << c.north;
        EXPECT_NEAR(converted[1], expected[1], kSurveyTol) << c.north;
        DL::TransCoord(converted, back, 1);
        EXPECT_NEAR(back[0], c.x2, Tol(3e6) * 8) << c.north;
        EXPECT_NEAR(back[1], c.y2, Tol(3e6) * 8) << c.north;
    }
}

TEST_F(CoordRelationTest, CoincidentPointsAreRefusedAndNothingIsStored) {
    // One distance of zero is enough for a refusal: without a direction in either system no
    // rotation can be found. The first point is the same in all three cases.
    struct Case {
        const char* what;
        double x2, y2, X2, Y2;
    } cases[] = {
        {"drawing points", 500000, 3000000, 3000010, 500010},
        {"survey points", 500010, 3000010, 3000000, 500000},
        {"both", 500000, 3000000, 3000000, 500000},
    };
    for (const Case& c : cases) {
        CDefCoord2PPage page;
        page.m_x1 = 500000, page.m_y1 = 3000000, page.m_surveyX1 = 3000000, page.m_surveyY1 = 500000;
        page.m_x2 = c.x2, page.m_y2 = c.y2, page.m_surveyX2 = c.X2, page.m_surveyY2 = c.Y2;
        EXPECT_FALSE(page.StoreRelation()) << c.what;
        // The refusal must come before anything is written, or a half-made relation would be left
        // in the drawing.
        EXPECT_FALSE(ReadStored().present) << c.what;
    }
    // In the dialog: the message, and the dialog stays until cancelled.
    Run(step::Lines({step::Set(CDefCoord2PPage::IDC_X2, L"0.0000001"),
                     step::Set(CDefCoord2PPage::IDC_SURVEY_Y2, L"0"), L"click 1", L"OK", L"click 2"}));
    EXPECT_TRUE(Said(L"两点距离过近，无法确定坐标关系!"));
    EXPECT_FALSE(ReadStored().present);
}

TEST_F(CoordRelationTest, TheDefaultPointsStoreNoRotationAndNoShift) {
    Run(L"click 1");
    const Stored stored = ReadStored();
    ASSERT_TRUE(stored.present);
    // Compared exactly on purpose: the untouched dialog must not bring rounding into a drawing
    // that needs no conversion.
    EXPECT_EQ(stored.north, 90);
    EXPECT_EQ(stored.base[0], 0);
    EXPECT_EQ(stored.base[1], 0);
    EXPECT_EQ(stored.points, 4);
    // The road library has to read the same angle from the record that the dialog wrote.
    EXPECT_EQ(DL::GetNorthDirection(), 90);
}

TEST_F(CoordRelationTest, AnErrorOfThePrecisionIsRefusedUntilCorrected) {
    // 100 m in the drawing, 100.001 m in the survey: exactly the default
    // precision of 1 mm. "校正坐标" before a refusal changes nothing.
    Run(step::Lines(
            {step::Set(CDefCoord2PPage::IDC_X1, L"500000"), step::Set(CDefCoord2PPage::IDC_Y1, L"3000000"),
             step::Set(CDefCoord2PPage::IDC_X2, L"500100"), step::Set(CDefCoord2PPage::IDC_Y2, L"3000000")}) +
        L"\n" +
        step::Lines({step::Set(CDefCoord2PPage::IDC_SURVEY_X1, L"3000000"),
                     step::Set(CDefCoord2PPage::IDC_SURVEY_Y1, L"500000"),
                     step::Set(CDefCoord2PPage::IDC_SURVEY_X2, L"3000000"),
                     step::Set(CDefCoord2PPage::IDC_SURVEY_Y2, L"500100.001")}) +
        L"\n" +
        step::Lines({step::Click(CDefCoord2PPage::IDC_CORRECT), L"click 1", L"OK",
                     step::Click(CDefCoord2PPage::IDC_CORRECT), L"click 1"}));
    // Had the first press of the correction button acted, the lengths would already agree and this
    // message would not have come. After the refusal the second press works, and the relation is
    // stored.
    EXPECT_TRUE(Said(L"误差超过了工程精度"));
    const Stored stored = ReadStored();
    ASSERT_TRUE(stored.present);
    // The correction moves the second drawing point along its line, from x = 500100 to 500100.001.
    // The length changes but not the direction, so north stays at 90.
    EXPECT_NEAR(stored.north, 90, kExactTol);
    // The corrected second point lies at the survey distance.
    const double corrected[3] = {500100.001, 3000000, 0};
    double survey[3] = {};
    DL::TransCoord(corrected, survey, 0);
    EXPECT_NEAR(survey[0], 3000000, kSurveyTol);
    EXPECT_NEAR(survey[1], 500100.001, kSurveyTol);
}

TEST_F(CoordRelationTest, TheTwoPointPageShowsTheStoredPointsAndTheErrorText) {
    CDefCoord2PPage stored;
    stored.m_x1 = 500000, stored.m_y1 = 3000000, stored.m_x2 = 500050, stored.m_y2 = 3000000;
    stored.m_surveyX1 = 3000000, stored.m_surveyY1 = 500000, stored.m_surveyX2 = 3000000,
    stored.m_surveyY2 = 500050.5;
    // Storing directly accepts 50 m against 50.5 m; the check against the precision is met only
    // when the dialog is confirmed.
    ASSERT_TRUE(stored.StoreRelation());
    // Reopened: the stored points are shown; 0.5 m off is refused with the text.
    Script(L"click 1\nOK\nclick 2");
    CCoordRelation dialog(nullptr, Resources());
    dialog.DoModal();
    // The page gets its points from the items stored behind the north angle, so they come back as
    // entered and are not recomputed from base and angle.
    EXPECT_EQ(dialog.m_twoPoints.m_x2, 500050);
    EXPECT_EQ(dialog.m_twoPoints.m_surveyY2, 500050.5);
    EXPECT_EQ(dialog.m_twoPoints.m_errorText,
              CString(L"\n当前的工程精度为 1 (mm)\n\n测量坐标与计算机坐标的长度误差为 0.500000(m)"));
    // The refusal sets this flag, which is what lets the correction button act afterwards.
    EXPECT_TRUE(dialog.m_twoPoints.m_correctionAllowed);
}

TEST_F(CoordRelationTest, PickedPointsFillBothSystemsAndANearSecondPointIsAskedAgain) {
    // The second pick lies about 0.18 m from the first and is refused. The third, about 10.13 m
    // away, is taken as the second point, so one more answer is needed than there are points.
    Script(step::Lines({step::Click(CDefCoord2PPage::IDC_PICK), L"500000.1234567,3000000.5",
                        L"500000.3,3000000.5", L"500010.25,3000000.5", L"cancel"}));
    CCoordRelation dialog(nullptr, Resources());
    dialog.DoModal();
    EXPECT_TRUE(Said(L"第二点与第一点之间的距离太近,请重选第二点!"));
    const CDefCoord2PPage& page = dialog.m_twoPoints;
    // The seventh decimal, 7, rounds the sixth up: .1234567 becomes .123457.
    EXPECT_EQ(page.m_x1, 500000.123457); // cut to six decimals
    // The survey fields get the picked point with its axes exchanged: survey Y from drawing x,
    // survey X from drawing y.
    EXPECT_EQ(page.m_surveyY1, 500000.123457);
    EXPECT_EQ(page.m_y1, 3000000.5);
    EXPECT_EQ(page.m_surveyX1, 3000000.5);
    EXPECT_EQ(page.m_x2, 500010.25);
    EXPECT_EQ(page.m_surveyY2, 500010.25);
    EXPECT_FALSE(ReadStored().present); // cancelled: nothing stored
}

TEST_F(CoordRelationTest, ARelationTheDrawingCannotTakeIsToldAndTheDialogStays) {
    // The drawing holds a record, not a dictionary, under the relation's
    // dictionary name: the relation cannot be stored there.
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(Db()->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId blocker;
    auto* record = new AcDbXrecord();
    ASSERT_EQ(named->setAt(L"KV_VR_DATA_DICT", record, blocker), Acad::eOk);
    // Once setAt has succeeded the database owns the record, so it is closed, not deleted. Both
    // objects must be closed before the dialog runs, or its own opening of the dictionary would
    // fail because of the open write.
    record->close();
    named->close();
    struct Case {
        const wchar_t* page;
        std::wstring steps; // OK, the message answered, then Cancel
    };
    const Case cases[] = {
        {L"two points", L"click 1\nOK\nclick 2"},
        {L"point and north",
         step::Lines({L"choose 12320 1", step::Set(CDefCoordPDPage::IDC_X, L"210"),
                      step::Set(CDefCoordPDPage::IDC_Y, L"120"), L"click 1", L"OK", L"click 2"})},
    };
    for (const Case& c : cases) {
        // Clears the transcript, so the message of the first page cannot pass for that of the
        // second.
        platform::Interaction::Instance().Reset();
        Run(c.steps);
        EXPECT_TRUE(Said(L"坐标关系无法保存到当前图形")) << c.page;
        // No step left over and none lacking means that the dialog stayed open after the message
        // and closed exactly at the final Cancel.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << c.page; // every step taken
        EXPECT_FALSE(platform::Interaction::Instance().RanDry()) << c.page;
    }
}

TEST_F(CoordRelationTest, NorthFourHundredFiftyIsKeptAndActsAsNinety) {
    // The point-direction page (tab 1): the drawing point (210, 120) is the
    // survey point (20, 10) with north 450.
    Run(step::Lines({L"choose 12320 1", step::Set(CDefCoordPDPage::IDC_NORTH, L"450"),
                     step::Set(CDefCoordPDPage::IDC_X, L"210"), step::Set(CDefCoordPDPage::IDC_Y, L"120"),
                     step::Set(CDefCoordPDPage::IDC_SURVEY_X, L"20"),
                     step::Set(CDefCoordPDPage::IDC_SURVEY_Y, L"10"), L"click 1"}));
    const Stored stored = ReadStored();
    ASSERT_TRUE(stored.present);
    // The angle is stored as typed and not brought below 360.
    EXPECT_EQ(stored.north, 450);
    EXPECT_EQ(stored.points, 2);
    // 450 - 90 is a full turn, so the axes are not rotated: 120 - 20 = 100 for the drawing y of
    // the base and 210 - 10 = 200 for its x.
    EXPECT_NEAR(stored.base[0], 100, kExactTol);
    EXPECT_NEAR(stored.base[1], 200, kExactTol);
    const double drawing[3] = {210, 120, 0}, survey[3] = {20, 10, 0};
    double out[3] = {};
    DL::TransCoord(drawing, out, 0);
    EXPECT_NEAR(out[0], 20, kSurveyTol);
    EXPECT_NEAR(out[1], 10, kSurveyTol);
    DL::TransCoord(survey, out, 1);
    EXPECT_NEAR(out[0], 210, kSurveyTol);
    EXPECT_NEAR(out[1], 120, kSurveyTol);
    // Reopened, the page shows the base point as the known drawing point.
    Script(L"choose 12320 1\ncancel");
    CCoordRelation dialog(nullptr, Resources());
    dialog.DoModal();
    EXPECT_EQ(dialog.m_pointDirection.m_north, 450);
    // The known point comes back as (200, 100), the drawing position of survey (0, 0), and not as
    // the (210, 120) that was typed. It describes the same relation.
    EXPECT_EQ(dialog.m_pointDirection.m_x, 200);
    EXPECT_EQ(dialog.m_pointDirection.m_y, 100);
}

} // namespace
