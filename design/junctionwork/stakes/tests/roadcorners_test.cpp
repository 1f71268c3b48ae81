// Corner elevations from a road's grade line and standard sections on a
// small staked road at survey coordinates, against hand-computed values:
// the side of the road, the boards of that side, the centre line with its
// vertical curve, unknown road forms and feet, and the command with its
// dialog, files and board layer.
#include "junctionwork/stakes/roadcorners.h"

#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"

#include "junctiontest.h"

#include "roadcore/model/roadedges.h"
#include "roadcore/model/stakedef.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"

#include "base/format.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "junctionwork/stakes/stakedlgs.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace roadcornerstest {

namespace step = suitetest::step;
namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// The small x and y are added to the survey origin kX0, kY0, so the rows below can be worked by
// hand while the geometry runs at full coordinates. Elevation stays 0: the result is read from the
// corner's record, not from the point.
AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
// The same shift as At, as text a point prompt accepts. Both must use the same origin, or scripted
// picks would miss the drawn entities.
std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

Cross::CBlkData Slab(double width, double slope) {
    Cross::CBlkData board;
    board.m_dWidth = width;
    board.m_dSlope = slope;
    return board;
}

// One section over the road: the left boards fall 2 %, the right 1.5 %.
std::vector<Cross::CSesData> Sections() {
    // The stakes match the 0 to 100 of the road drawn by Road. The two sides differ in slope so
    // that a corner put on the wrong side shows: at 5 out the left gives -0.1 and the right
    // -0.075.
    Cross::CSesData section;
    section.m_dStartStake = 0;
    section.m_dEndStake = 100;
    section.m_leftBoards = {Slab(7.5, -2)};
    section.m_rightBoards = {Slab(7.5, -1.5)};
    return {section};
}

// Helpers run in the order Road, Grade, Pieces, then Corner: Pieces needs the axis that Road
// leaves in m_axis, and the calculation needs the set, points and curves together.
class RoadCornersTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        // Road puts its line on AXIS and the tests look for labels on PP-COM, so the layers must
        // exist before either is used.
        for (const wchar_t* layer : {L"AXIS", L"PP-DL-JCKPT", L"PP-DL-JCKBK", L"PP-COM"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    void TearDown() override {
        // The set is freed only if Pieces filled it. The fixture's own set and lists go before the
        // base class ends the drawing.
        if (m_hasSet) acedSSFree(m_pieces);
        junctionwork::FreeRecordList(m_points);
        junctionwork::FreeRecordList(m_curves);
        JunctionTest::TearDown();
    }
    // The road "K": a centre line from (x0, y0) to (x1, y1) staked 0 to 100
    // in the direction it is drawn, with its board template.
    void Road(double x0, double y0, double x1, double y1, const wchar_t* boards = L"A = A") {
        // Once appended, the line belongs to the database and is closed, not deleted. Its drawn
        // direction fixes which way stakes grow, and so which side is left.
        auto* line = new AcDbLine(At(x0, y0), At(x1, y1));
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"AXIS");
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", L"主路", 0, 100, 1, false));
        // The application name has to be registered before setXData, which refuses extended data
        // under an unknown name.
        acdbRegApp(RoadPub::kBoardTemplateApp);
        resbuf* data = acutBuildList(1001, RoadPub::kBoardTemplateApp, 1000, boards, 0);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->setXData(data);
        entity->close();
        // setXData copies the list, so the buffer is still owned here and must be released.
        acutRelRb(data);
        m_axis = id;
    }
    // The text goes through a real file and the real reader, and the curves are then built from
    // the points read. A failed ASSERT_ leaves this helper only, not the test that called it.
    void Grade(const std::wstring& text) {
        suitetest::WriteText(L"T:\\Prj\\k.bgs", text);
        ASSERT_TRUE(junctionwork::ReadBgsGradePoints(L"T:\\Prj\\k.bgs", m_points));
        junctionwork::BuildVerticalCurves(m_points, m_curves);
    }
    // Call after Road. The stake range is returned as well but dropped; m_pieces is what the
    // calculation takes.
    void Pieces() {
        ads_name centre;
        ASSERT_EQ(acdbGetAdsName(centre, m_axis), Acad::eOk);
        double first = 0, last = 0;
        ASSERT_TRUE(junctionwork::GetRoadStakeRange(centre, first, last, m_pieces));
        m_hasSet = true;
    }
    // EXPECT_ is used because ASSERT_ cannot stand in a function that returns a value.
    static AcDbObjectId Corner(double x, double y) {
        AcDbObjectId id;
        EXPECT_TRUE(junctionwork::CreateCornerMarker(At(x, y), id));
        return id;
    }
    // The corner's stored elevation, none when it has no record.
    static std::optional<double> Stored(AcDbObjectId corner) {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, corner, AcDb::kForRead), Acad::eOk);
        double z = 0;
        const bool has = junctionwork::HasCornerMarkElevation(entity, z);
        entity->close();
        return has ? std::optional<double>(z) : std::nullopt;
    }
    // Searches the whole command line text, so a test clears that text first; otherwise a message
    // from an earlier step would count.
    static bool Said(const wchar_t* text) {
        return std::wstring(acedCommandLineText()).find(text) != std::wstring::npos;
    }

    // Set by Road as its last step and read by Pieces.
    AcDbObjectId m_axis;
    ads_name m_pieces{};
    // True while m_pieces holds a set still to be freed. It is cleared on each release so that a
    // later failure cannot lead to a second one.
    bool m_hasSet = false;
    // Both lists hold raw pointers owned by the fixture; FreeRecordList deletes the records and
    // empties the list.
    junctionwork::GradePointList m_points;
    junctionwork::VerticalCurveList m_curves;
};

TEST_F(RoadCornersTest, CornersTakeTheGradeLineAndTheBoardsOfTheirSide) {
    const struct {
        const char* what;
        // Left and right follow the direction of drawing, not the compass: {0, 100, 0, 0} runs
        // south, so x = -5 is on its right.
        double road[4]; // centre line from, to (stakes 0 to 100)
        double x, y;    // the corner
        // First row: 35.4 - 0.1 = 35.3. Last row: the foot is the end (0, 0), the distance is √(25
        // + 0.25) ≈ 5.025, and the right slope gives 35.4 - 0.0754 ≈ 35.3246.
        double z;       // by hand: 35.4 at every stake, then the boards out to the corner
    } rows[] = {
        {"5 left of an eastward road", {0, 0, 100, 0}, 50, 5, 35.4 - 5 * 0.02},
        {"4 right of it: the right boards", {0, 0, 100, 0}, 50, -4, 35.4 - 4 * 0.015},
        {"west of a southward road is its right", {0, 100, 0, 0}, -5, 50, 35.4 - 5 * 0.015},
        {"east of it, its left", {0, 100, 0, 0}, 3, 20, 35.4 - 3 * 0.02},
        // Beyond its end, whose foot is the end: the direction to the corner
        // turns past the half turn.
        {"west and a little south of its end: its right", {0, 100, 0, 0}, -5, -0.5,
         35.4 - std::hypot(5.0, 0.5) * 0.015},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a drawing without entities, so the road and mark of the row before
        // cannot take part.
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        if (m_hasSet) acedSSFree(m_pieces);
        // Cleared at once: if a step before the end of Pieces fails, TearDown must not free the
        // same set again.
        m_hasSet = false;
        junctionwork::FreeRecordList(m_points);
        junctionwork::FreeRecordList(m_curves);
        Road(row.road[0], row.road[1], row.road[2], row.road[3]);
        Grade(L"0 35.400\r\n100 35.400\r\n");
        Pieces();
        AcDbObjectIdArray corners;
        corners.append(Corner(row.x, row.y));
        // The result counts the corners that received an elevation, here the single one passed in.
        EXPECT_EQ(junctionwork::CalcRoadCornerElevations(corners, m_pieces, m_points, m_curves, Sections()), 1);
        const std::optional<double> z = Stored(corners[0]);
        ASSERT_TRUE(z.has_value());
        EXPECT_NEAR(*z, row.z, 1e-9);
    }
}

TEST_F(RoadCornersTest, OnTheCentreLineTheVerticalCurveAndNoSection) {
    Road(0, 0, 100, 0);
    // A crest of R 1000 between +2 % and −2 %: T 20, 0.2 below the vertex.
    Grade(L"0 35\r\n50 36 1000\r\n100 35\r\n");
    // Grades 35 to 36 and back to 35 over 50 each give ω = -0.04, so T = 1000 × 0.04 / 2 = 20 and
    // the curve runs from stake 30 to 70.
    Pieces();
    AcDbObjectIdArray corners;
    corners.append(Corner(50, 0));
    corners.append(Corner(50, 5));
    // No sections: the corner off the line fails, the one on it does not.
    acedClearCommandLineText();
    // The count is 1 of 2: at offset 0 the grade line alone is enough, while 5 out needs a board
    // slope. One failed corner does not stop the other.
    EXPECT_EQ(junctionwork::CalcRoadCornerElevations(corners, m_pieces, m_points, m_curves, {}), 1);
    // The vertex at 36 less 20² / 2000 = 0.2.
    EXPECT_NEAR(Stored(corners[0]).value_or(0), 35.8, 1e-9);
    EXPECT_FALSE(Stored(corners[1]).has_value());
    EXPECT_TRUE(Said(L"\n计算标高错误!"));
    // The label shows it with the drawing's decimals and one whole digit.
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& t) { texts.push_back(t.textStringConst()); },
        suitetest::EntityFilter().Layer(L"PP-COM"));
    // A single text also shows that the failed corner was given no label.
    EXPECT_EQ(texts, std::vector<std::wstring>{L"5.800"});
}

TEST_F(RoadCornersTest, CornersThatCannotBeComputedKeepTheirElevation) {
    // Each row spoils one input. The first keeps the corner 5 from the road but gives the template
    // six kinds on each side; the second keeps the plain template and puts the corner 1500 away.
    const struct {
        const char* what;
        const wchar_t* boards;
        double x, y;
    } rows[] = {
        {"twelve board kinds", L"A B C D E F = A B C D E F", 50, 5},
        {"1000 from the road", L"A = A", 50, 1500},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        if (m_hasSet) acedSSFree(m_pieces);
        m_hasSet = false;
        junctionwork::FreeRecordList(m_points);
        junctionwork::FreeRecordList(m_curves);
        // The template is written when the road is drawn, so every row needs a new road.
        Road(0, 0, 100, 0, row.boards);
        Grade(L"0 35.400\r\n100 35.400\r\n");
        Pieces();
        AcDbObjectIdArray corners;
        corners.append(Corner(row.x, row.y));
        {
            // The corner gets 12.5 beforehand. Without a known old value, an untouched record
            // could not be told from one that was never written.
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, corners[0], AcDb::kForWrite), Acad::eOk);
            const double old = 12.5;
            junctionwork::SetCornerElevation(e, &old, 0.8, 1, 3, 0);
            e->close();
        }
        acedClearCommandLineText();
        EXPECT_EQ(junctionwork::CalcRoadCornerElevations(corners, m_pieces, m_points, m_curves, Sections()), 0);
        // A missing record becomes 0 and fails the comparison, so this catches an erased elevation
        // as well as a changed one.
        EXPECT_NEAR(Stored(corners[0]).value_or(0), 12.5, 1e-12);
        EXPECT_TRUE(Said(L"\n计算标高错误!"));
    }
}

TEST_F(RoadCornersTest, CornerLabelTexts) {
    // Digits counts the whole digits kept from the right: 123.456 with 1 gives 3.456, with 0 not
    // even a zero before the point. The sign survives the cut, and 7.25 with 3 is not padded.
    const struct {
        double value;
        int digits, decimals;
        const wchar_t* text;
    } rows[] = {{123.456, 1, 3, L"3.456"}, {123.456, 2, 3, L"23.456"}, {123.456, 0, 3, L".456"},
                {-12.5, 1, 1, L"-2.5"},    {7.25, 3, 2, L"7.25"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(junctionwork::FormatCornerElevation(row.value, row.digits, row.decimals)), row.text)
            << row.value << " " << row.digits;
    // A second write keeps the label and changes its text; none takes both.
    const AcDbObjectId corner = Corner(10, 10);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, corner, AcDb::kForWrite), Acad::eOk);
    const double first = 31.25, second = 32.5;
    EXPECT_TRUE(junctionwork::SetCornerElevation(e, &first, 0.8, 1, 3, 0));
    // Height 2.0 and rotation 1.0 differ from the first call on purpose: the existing label must
    // keep 0.8 and 0 and change only its text, 32.5 becoming 2.500.
    EXPECT_TRUE(junctionwork::SetCornerElevation(e, &second, 2.0, 1, 3, 1.0));
    e->close();
    std::vector<AcDbObjectId> labels = suitetest::EntitiesOf<AcDbText>(Db(), L"PP-COM");
    // Stops here if the count is wrong, since labels[0] is read next.
    ASSERT_EQ(labels.size(), 1u);
    {
        // The block closes the text before the next call has to erase it; an object open for read
        // cannot be opened for write.
        AcDbObjectPointer<AcDbText> text(labels[0], AcDb::kForRead);
        EXPECT_EQ(std::wstring(text->textStringConst()), L"2.500");
        EXPECT_DOUBLE_EQ(text->height(), 0.8);
        EXPECT_DOUBLE_EQ(text->rotation(), 0);
    }
    ASSERT_EQ(acdbOpenObject(e, corner, AcDb::kForWrite), Acad::eOk);
    // A null value removes the elevation. False is the expected result here, although both label
    // and record are gone afterwards.
    EXPECT_FALSE(junctionwork::SetCornerElevation(e, nullptr, 0.8, 1, 3, 0));
    e->close();
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbText>(Db(), L"PP-COM").empty());
    EXPECT_FALSE(Stored(corner).has_value());
}

// Little-endian bytes of a standard section file.
std::string SectionFile() {
    // Numbers are appended as they lie in memory, 4 bytes for an int and 8 for a double, with no
    // padding between them.
    std::string data;
    auto i = [&](int v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto d = [&](double v) { data.append(reinterpret_cast<const char*>(&v), 8); };
    // A board takes 44 bytes: its code, the width, the slope and three more reals, left at 0 here.
    auto board = [&](double width, double slope) {
        i(3);
        d(width);
        d(slope);
        d(0);
        d(0);
        d(0);
    };
    i(1);
    // This second number is the count of sections. Each section follows as start stake, end stake,
    // left count and boards, then right count and boards.
    i(1);
    d(0);
    d(100);
    i(1);
    board(7.5, -2);
    i(1);
    board(7.5, -1.5);
    return data;
}

TEST_F(RoadCornersTest, TheCommandWithItsDialogAndFiles) {
    Road(0, 0, 100, 0);
    suitetest::WriteText(L"T:\\Prj\\k.bgs", L"0 35.400\r\n100 35.400\r\n");
    // The same stakes, widths and slopes as Sections(), so the expected values match those of the
    // direct calls.
    suitetest::WriteBytes(L"T:\\Prj\\k.ses", SectionFile());
    const AcDbObjectId left = Corner(50, 5), right = Corner(60, -4);
    // The answers come in the command's order: the corners, an empty line to end the selection,
    // the centre line, the two file fields of the dialog and ok. The corner picks lie 0.25 beside
    // the mark's own point.
    Script(Pick(50.25, 5) + L"\n" + Pick(60.25, -4) + L"\n\n" + Pick(30, 0) + L"\n" +
           step::Set(junctionwork::CBgJsDlg::IDC_BGS, L"T:\\Prj\\k.bgs") + L"\n" +
           step::Set(junctionwork::CBgJsDlg::IDC_SES, L"T:\\Prj\\k.ses") + L"\nok\n");
    Eval(L"(dl_roadcornerpointelevcalc)");
    EXPECT_NEAR(Stored(left).value_or(0), 35.3, 1e-9);
    EXPECT_NEAR(Stored(right).value_or(0), 35.34, 1e-9);
    EXPECT_FALSE(layerInfo(L"PP-DL-JCKBK").IsOff());

    // An unreadable section file: the message, and nothing off the line.
    const AcDbObjectId onLine = Corner(40, 0);
    // New marks are used because the first two already have elevations, which would hide a
    // failure.
    const AcDbObjectId off = Corner(70, 6);
    // The last OK answers the message raised for the missing section file; the command then goes
    // on with the grade line alone.
    Script(Pick(40, 0.25) + L"\n" + Pick(70.25, 6) + L"\n\n" + Pick(30, 0) + L"\n" +
           step::Set(junctionwork::CBgJsDlg::IDC_BGS, L"T:\\Prj\\k.bgs") + L"\n" +
           step::Set(junctionwork::CBgJsDlg::IDC_SES, L"T:\\Prj\\none.ses") + L"\nok\nOK\n");
    Eval(L"(dl_roadcornerpointelevcalc)");
    // The offset is taken from the mark at y = 0, not from the pick at 0.25, so no board is needed
    // and the grade line's 35.4 stands.
    EXPECT_NEAR(Stored(onLine).value_or(0), 35.4, 1e-9);
    EXPECT_FALSE(Stored(off).has_value());

    // Esc at the centre line: nothing computed, the board layer on again.
    Script(Pick(70.25, 6) + L"\n\n<esc>\n");
    // The corner off still has no record after the run before, so an elevation found now could
    // only come from this cancelled one.
    Eval(L"(dl_roadcornerpointelevcalc)");
    EXPECT_FALSE(layerInfo(L"PP-DL-JCKBK").IsOff());
    EXPECT_FALSE(Stored(off).has_value());
}

} // namespace
} // namespace roadcornerstest
