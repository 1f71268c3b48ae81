// Benching one drawn cross-section: a section drawn as the cross-section
// drawing leaves it (centre line with the lines' and area texts' extended
// data, the two ground halves from the centre outward, the area texts) at
// survey coordinates with the factors 2 and 10, the picks scripted.
#include "sectionwork/benching/wtjdlg.h"

#include "benchroad.h"

#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "roadcore/frame/numlists.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using benchtest::BenchPoints;
using benchtest::kBenchCentreElev;
using benchtest::kBenchOrigin;
using benchtest::kBenchTol;
using benchtest::kBenchX;
using benchtest::kBenchY;

class WtjSectionTest : public calctest::CalcProjectTest {
protected:
    void SetUp() override {
        // The layers are added after the base set-up and before any entity is put on them by name.
        CalcProjectTest::SetUp();
        AddLayer(L"VR-HDM-ZXX");
        AddLayer(L"VR-HDM-ZRX");
        AddLayer(L"VR-HDM-WTJ");
        platform::Interaction::Instance().Reset();
        dlg.stakeCode = L"K";
        dlg.xFactor = kBenchX;
        dlg.yFactor = kBenchY;
        // Both step sizes are in metres, while the drawing is scaled by xFactor and yFactor.
        dlg.horizontalDistance = 2;
        dlg.verticalHeight = 1;
        Road();
    }
    // Turns metres from the centre into drawing coordinates, height 0 being the centre elevation.
    // With the factors 2 and 10, offset 20 and height 1.75 lie 40 right of and 17.5 above the
    // origin.
    static AcGePoint3d At(double offset, double height) {
        return AcGePoint3d(kBenchOrigin.x + offset * kBenchX, kBenchOrigin.y + height * kBenchY, 0);
    }
    static std::wstring Point(double offset, double height) {
        const AcGePoint3d p = At(offset, height);
        return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
    }
    // The entity is closed once it has been added, so callers keep the id and reopen it when they
    // need the object.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        entity->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(entity, id), Acad::eOk);
        return id;
    }
    static AcDbObjectId Polyline(const BenchPoints& points, const wchar_t* layer = L"VR-HDM-ZRX") {
        auto* polyline = new AcDbPolyline();
        for (const auto& [offset, height] : points) {
            const AcGePoint3d p = At(offset, height);
            polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(p.x, p.y), 0, -1, -1);
        }
        return Add(polyline, layer);
    }
    static AcDbObjectId Text(const wchar_t* text, double offset) {
        auto* entity = new AcDbText(At(offset, -3), text, AcDbObjectId(), 2.5, 0);
        return Add(entity, L"0");
    }
    // Level on the left to 30 m; on the right rising 1 in 4 from offset 3
    // to 10, then level. `withLeft` false: the right half alone.
    void DrawSection(bool withLeft = true, const wchar_t* fillText = L"填方面积 = 0.000") {
        // The ground halves and the texts come before the centre line because its extended data
        // stores their handles. Without a left half leftGround stays null.
        if (withLeft) leftGround = Polyline({{0, 0}, {-30, 0}});
        rightGround = Polyline({{0, 0}, {3, 0}, {10, 1.75}, {30, 1.75}});
        fill = Text(fillText, -5);
        cut = Text(L"挖方面积 = 0.000", 5);
        auto* line = new AcDbLine(At(0, -2), At(0, 8));
        line->setLayer(L"VR-HDM-ZXX");
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
        AcDbEntity* entity = nullptr;
        // Reopened for write because adding the line to model space closed it, and the extended
        // data is attached afterwards.
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        Tarvel::CAppXdata lines(L"TSPROFILE_LINES", entity->database());
        lines.setStringAt(1000, L"K", 0);
        // Six handle slots, of which index 2 holds the left ground and index 5 the right one. A
        // slot without an entity gets the handle "0", which is also how a missing left half is
        // recorded.
        const AcDbObjectId order[6] = {AcDbObjectId(), AcDbObjectId(), leftGround,
                                       AcDbObjectId(), AcDbObjectId(), rightGround};
        for (int i = 0; i < 6; ++i)
            lines.setStringAt(1005, order[i].isNull() ? L"0" : Tarvel::objIdToHandleStr(order[i]).GetString(), i);
        lines.setRealAt(1040, 0, 0);
        lines.setRealAt(1040, kBenchCentreElev, 1);
        ASSERT_EQ(lines.setXdata(entity), Acad::eOk);
        // Extended data is kept per application name, so this second set leaves the lines' set in
        // place. The fill text comes first, the cut text second.
        Tarvel::CAppXdata areas(L"TSPROFILE_DFDATA", entity->database());
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(fill).GetString(), 0);
        areas.setStringAt(1005, Tarvel::objIdToHandleStr(cut).GetString(), 1);
        ASSERT_EQ(areas.setXdata(entity), Acad::eOk);
        entity->close();
        centre = id;
        // The dialog is handed the centre line here; a test that draws several sections has to
        // empty this list in between.
        dlg.centreLines.append(id);
    }
    // The road of the earthwork with the ground record of the drawn section
    // and an earthwork row at stake 0.
    void Road() {
        benchtest::LaneRoad(dlg.elevTotal, dlg.slopeResults, 4.875, 3.25);
        Bghn::CBghData ground(0);
        // The centre point is held by the middle elevation and not by the side arrays, which is
        // why the right side starts at offset 3.
        ground.m_dMidElev1 = kBenchCentreElev;
        ground.m_bHasMidElev = true;
        ground.m_LeftArr.Add(Bghn::CDhhData(-30, kBenchCentreElev));
        // These points must match the right half in DrawSection, here as absolute elevations:
        // height 1.75 is stored as kBenchCentreElev + 1.75.
        for (const auto& [offset, height] : BenchPoints{{3, 0}, {10, 1.75}, {30, 1.75}})
            ground.m_RightArr.Add(Bghn::CDhhData(offset, kBenchCentreElev + height));
        dlg.elevTotal.m_groundSections.Add(ground);
        // The benching needs a row at its own stake; the test of the missing row empties this
        // array before it runs.
        HDM::CEwkData row;
        row.m_dStake = 0;
        row.m_dFillArea[0] = 50;
        row.m_dCutArea[0] = 1;
        dlg.ewkRows.Add(row);
    }
    // The answers of one benching: the ground line picked at an offset of
    // its right half, the start and the end point.
    static void Bench(double pickAt, double from, double to) {
        // The answers are queued in the order of the prompts. On the right half pickAt has to be
        // 10 or more, since the pick is made at height 1.75 and the ground is level there only
        // from offset 10. The start and end are given at height 0.5, off the ground, and rely on
        // being projected: offset 4 lands at height 0.25 and offset 9 at 1.5.
        auto& io = platform::Interaction::Instance();
        io.Push(Point(pickAt, pickAt < 0 ? 0 : 1.75));
        io.Push(Point(from, 0.5));
        io.Push(L"drag " + Point(to, 0.5));
        io.Push(Point(to, 0.5));
    }
    bool Run(int& cancelled) {
        const bool ok = dlg.BenchOneSection(cancelled);
        // Checked on success and on failure alike, so a prompt that is skipped or a benching that
        // stops early shows up as an unused answer. Queue exactly the answers the run will take.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        return ok;
    }
    std::vector<AcDbObjectId> BenchingLines() const { return suitetest::EntitiesOf<AcDbPolyline>(Db(), L"VR-HDM-WTJ"); }
    std::wstring TextOf(AcDbObjectId id) const {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return {};
        std::wstring value = text->textStringConst();
        text->close();
        return value;
    }
    static int Shown(const std::wstring& text) {
        int count = 0;
        // rfind with position 0 matches only at the start of a line, so command line output
        // containing the same text is not counted.
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    // The x of the first and last vertex of each benching line.
    std::vector<std::pair<double, double>> LineSpans() const {
        std::vector<std::pair<double, double>> spans;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                AcGePoint3d a, b;
                line.getStartPoint(a);
                line.getEndPoint(b);
                // Divides by the horizontal factor to undo At(), so the spans come back as offsets
                // in metres, in the line's own vertex order.
                spans.emplace_back((a.x - kBenchOrigin.x) / kBenchX, (b.x - kBenchOrigin.x) / kBenchX);
            },
            suitetest::EntityFilter().Layer(L"VR-HDM-WTJ"));
        return spans;
    }

    // The dialog object is used without its window: the tests set its public state directly and
    // call BenchOneSection. Its records and rows carry over between runs within one test.
    CWTJDlg dlg;
    AcDbObjectId leftGround, rightGround, fill, cut, centre;
};

TEST_F(WtjSectionTest, ABenchingIsDrawnRecordedAndItsEarthworkWritten) {
    DrawSection();
    Bench(20, 4, 9);
    // Starts at a value the run never reports, so the check for 0 proves that it was assigned.
    int cancelled = -1;
    ASSERT_TRUE(Run(cancelled)) << suitetest::CommandLineText();
    EXPECT_EQ(cancelled, 0);

    const std::vector<AcDbObjectId> lines = BenchingLines();
    ASSERT_EQ(lines.size(), 1u);
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lines[0], AcDb::kForRead), Acad::eOk);
    resbuf* group = line->xData(L"HDMGroupEnt_K");
    line->close();
    // The result buffer chain belongs to the caller. The answer is kept in a flag so that the
    // chain can be released before the check.
    const bool grouped = group != nullptr;
    acutRelRb(group);
    EXPECT_TRUE(grouped);

    ASSERT_EQ(dlg.benching.GetSize(), 1);
    EXPECT_NEAR(dlg.benching[0].m_dStake, 0, kBenchTol);
    ASSERT_EQ(dlg.benching[0].m_units.GetSize(), 1);
    const HDM::StepUnit& unit = dlg.benching[0].m_units[0];
    ASSERT_GE(unit.m_points.GetSize(), 3);
    EXPECT_NEAR(unit.m_points[0].m_dDist, 4, kBenchTol);
    // The ground rises 1 in 4 from offset 3, so at offset 4 it is (4 - 3) / 4 = 0.25 above the
    // centre.
    EXPECT_NEAR(unit.m_points[0].m_dElev, kBenchCentreElev + 0.25, kBenchTol);
    EXPECT_NEAR(unit.m_points[unit.m_points.GetSize() - 1].m_dDist, 9, kBenchTol);
    // Distances must grow strictly, although the drawn stair has two vertices on each vertical:
    // the record keeps no two points at one offset.
    for (INT_PTR i = 1; i < unit.m_points.GetSize(); ++i)
        EXPECT_GT(unit.m_points[i].m_dDist, unit.m_points[i - 1].m_dDist);

    // The steps take fill; its growth over the unbenched ground is booked
    // as as much cut.
    CHdmCal cal;
    cal.elevTotal = dlg.elevTotal;
    cal.results.Copy(dlg.slopeResults);
    HDM::CEwkData before;
    // The reference row is computed from the stored ground record, which the benching must
    // therefore leave without steps; the benched ground exists only for the measurement.
    ASSERT_TRUE(cal.CalcStake(before, dlg.elevTotal.m_groundSections[0]));
    const HDM::CEwkData& row = dlg.ewkRows[0];
    double fillTotal = 0, cutTotal = 0, fillGrowth = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // The growth has to match in each of the six area classes, not just in the sums.
        EXPECT_NEAR(row.m_dCutArea[k] - before.m_dCutArea[k], row.m_dFillArea[k] - before.m_dFillArea[k], kBenchTol);
        fillTotal += row.m_dFillArea[k];
        cutTotal += row.m_dCutArea[k];
        fillGrowth += row.m_dFillArea[k] - before.m_dFillArea[k];
    }
    // Equal growth would also hold if nothing had changed, so the fill must really have grown.
    EXPECT_GT(fillGrowth, 0);
    // The text carries the sum of all six classes with three decimals, and the words before the
    // value stay as they were.
    EXPECT_EQ(TextOf(fill), L"填方面积 = " + std::wstring(DL::ConvertDoubleToString(fillTotal, 3).GetString()));
    EXPECT_EQ(TextOf(cut), L"挖方面积 = " + std::wstring(DL::ConvertDoubleToString(cutTotal, 3).GetString()));
}

TEST_F(WtjSectionTest, NoEntityEndsTheRepetitionAnOtherPolylineIsRefused) {
    DrawSection();
    // At height 20 this line is well above the centre line, which ends at 8, so the pick at (0,
    // 20) meets it alone. It is a polyline, but no section's extended data names it.
    const AcDbObjectId other = Polyline({{-40, 20}, {40, 20}}, L"0");
    ASSERT_FALSE(other.isNull());
    platform::Interaction::Instance().Push(Point(0, 20));
    int cancelled = -1;
    EXPECT_FALSE(Run(cancelled));
    // A wrong pick fails without cancelling, so the caller's repetition goes on; only the empty
    // answer below sets the flag to 1.
    EXPECT_EQ(cancelled, 0);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 选择的地面线有误！"), std::wstring::npos);

    platform::Interaction::Instance().Push(L"");
    EXPECT_FALSE(Run(cancelled));
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(BenchingLines().empty());
}

TEST_F(WtjSectionTest, OneGroundHalfAloneAndAnEndLeftOfTheStartRecordLeftToRight) {
    DrawSection(false);
    // The drag runs from offset 9 down to 4, but both the record and the drawn line must run from
    // 4 to 9.
    Bench(20, 9, 4);
    int cancelled = -1;
    ASSERT_TRUE(Run(cancelled)) << suitetest::CommandLineText();
    ASSERT_EQ(dlg.benching.GetSize(), 1);
    const HDM::StepUnit& unit = dlg.benching[0].m_units[0];
    EXPECT_NEAR(unit.m_points[0].m_dDist, 4, kBenchTol);
    EXPECT_NEAR(unit.m_points[unit.m_points.GetSize() - 1].m_dDist, 9, kBenchTol);
    ASSERT_EQ(LineSpans().size(), 1u);
    EXPECT_LT(LineSpans()[0].first, LineSpans()[0].second);
}

TEST_F(WtjSectionTest, ASecondBenchingBesideTheFirstIsAddedOneOverlappingOrEnclosingItIsRefused) {
    struct Row {
        const char* name;
        double from, to;
        bool added;
    };
    // The first benching covers offsets 4 to 6. The refused rows share 5 to 6, 4 to 5 and the
    // whole of it; the enclosing one has neither end inside, so testing the end points alone would
    // let it through.
    const Row rows[] = {
        {"beside", 7, 9.5, true},
        {"start inside", 5, 9, false},
        {"end inside", 3.5, 5, false},
        {"enclosing", 3.2, 9.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one database and one dialog, so records, centre lines and entities are
        // cleared; otherwise the benching of the previous row would count as an overlap.
        dlg.benching.RemoveAll();
        dlg.centreLines.setLogicalLength(0);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
                entity->erase();
                entity->close();
            }
        }
        DrawSection();
        // Also empties the transcript, so that Shown() counts the messages of this row only.
        platform::Interaction::Instance().Reset();
        Bench(20, 4, 6);
        int cancelled = -1;
        ASSERT_TRUE(Run(cancelled)) << suitetest::CommandLineText();
        Bench(20, row.from, row.to);
        // A refused benching takes one more empty answer than an accepted one; Run() fails if it
        // is missing from or left in the count.
        if (!row.added) platform::Interaction::Instance().Push(L"");
        EXPECT_EQ(Run(cancelled), row.added) << suitetest::CommandLineText();
        ASSERT_EQ(dlg.benching.GetSize(), 1);
        // Both benchings belong to the same stake, so the second becomes another unit of the
        // existing record and not a record of its own.
        EXPECT_EQ(dlg.benching[0].m_units.GetSize(), row.added ? 2 : 1);
        EXPECT_EQ(BenchingLines().size(), row.added ? 2u : 1u);
        EXPECT_EQ(Shown(L"挖台阶范围有重复！"), row.added ? 0 : 1);
    }
}

TEST_F(WtjSectionTest, AStakeWithoutEarthworkRowIsNamedAndDrawsNoLine) {
    dlg.ewkRows.RemoveAll();
    DrawSection();
    Bench(20, 4, 9);
    platform::Interaction::Instance().Push(L"");
    int cancelled = -1;
    EXPECT_FALSE(Run(cancelled));
    EXPECT_EQ(Shown(L"在指定的土方结果文件中没有找到 " + std::wstring(dlg.StakeText().GetString()) +
                    L" 桩的数据,请核实该文件是否和断面图对应."),
              1);
    // The missing row is found while the earthwork is being measured, before anything is drawn, so
    // line, record and text all stay untouched.
    EXPECT_TRUE(BenchingLines().empty());
    EXPECT_EQ(dlg.benching.GetSize(), 0);
    EXPECT_EQ(TextOf(fill), L"填方面积 = 0.000");
}

TEST_F(WtjSectionTest, AnAreaTextWithoutEqualsIsNotWrittenAndTheStakeReported) {
    DrawSection(true, L"填方面积");
    Bench(20, 4, 9);
    int cancelled = -1;
    // False here does not mean that nothing happened: the texts are written last, so a caller must
    // not take the result as a sign that the drawing and the records are unchanged.
    EXPECT_FALSE(Run(cancelled));
    EXPECT_EQ(TextOf(fill), L"填方面积");
    EXPECT_NE(suitetest::CommandLineText().find(std::wstring(dlg.StakeText().GetString()) + L" 桩的面积文字"), std::wstring::npos);
    // The benching itself stands: line, record and corrected row.
    EXPECT_EQ(BenchingLines().size(), 1u);
    EXPECT_EQ(dlg.benching.GetSize(), 1);
}

} // namespace
