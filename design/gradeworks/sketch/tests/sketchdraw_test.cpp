// Drawing a new sketch: the ruler's bars and elevations, the head table with
// and without the elevation band, the ground line, the reference point
// tables, and the stake band's labels added, refused, found, removed and
// relabelled over a range.
#include "sketchtest.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "testkit/entities.h"
#include "testkit/tracelines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

struct DrawnText {
    std::wstring text;
    AcGePoint3d at;
    std::wstring layer;
    int colour;
};

class SketchDrawTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        // The numbers expected below follow from this profile: x is base + 10 + (stake - 1000) and
        // y is base + (elevation - 100) * 10. The ground at stake 1240 thus lies 250 right of the
        // base and 10 above it, and the ruler's top, 103, lies 30 above it.
        m_sketch.m_param.m_nMaxElev = 103;
        for (auto [stake, elevation] : {std::pair{1000.0, 100.5}, {1240.0, 101.0}, {1480.0, 102.5}})
            m_sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        for (auto [stake, elevation] : {std::pair{1000.0, 101.0}, {1200.0, 103.0}, {1480.0, 101.6}})
            m_sketch.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
    }
    std::vector<DrawnText> Texts(const std::wstring& layer = {}) {
        std::vector<DrawnText> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                // A text that is not left and baseline aligned is placed by its alignment point;
                // position() then depends on the text's extents and would not match the point it
                // was drawn at.
                const bool aligned = text.horizontalMode() != AcDb::kTextLeft || text.verticalMode() != AcDb::kTextBase;
                texts.push_back({text.textStringConst(), aligned ? text.alignmentPoint() : text.position(),
                                 std::wstring(text.layer().GetString()), text.colorIndex()});
            },
            suitetest::EntityFilter().Layer(layer));
        return texts;
    }
    std::vector<std::wstring> Strings(const std::wstring& layer = {}) {
        std::vector<std::wstring> strings;
        for (const DrawnText& text : Texts(layer))
            strings.push_back(text.text);
        return strings;
    }
    // Model space's entities not carrying the sketch's tag.
    size_t Untagged() {
        // Counts the whole of model space less the tagged entities. Zero means that whatever was
        // drawn carries the sketch's tag.
        return suitetest::Entities(Db()).size() -
               suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size();
    }
};

TEST_F(SketchDrawTest, RulerBarsAlternateHalvesAndTextsNameEveryElevation) {
    m_sketch.DrawRuler();
    ASSERT_FALSE(m_sketch.GetSketchId().isNull());
    EXPECT_FALSE(m_sketch.m_strSketchHandle.IsEmpty());
    EXPECT_NE(m_sketch.m_strSketchHandle, CString(L"2A"));

    std::vector<std::pair<double, double>> bars; // x offset from the base, bottom y offset
    int frames = 0;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        double width = -1;
        line.getConstantWidth(width);
        AcGePoint3d first;
        line.getPointAt(0, first);
        if (line.objectId() == m_sketch.GetSketchId()) {
            ++frames;
            EXPECT_EQ(line.numVerts(), 5u);
            EXPECT_EQ(first, AcGePoint3d(kBaseX, kBaseY, 0));
            return;
        }
        EXPECT_EQ(width, 0.5);
        bars.emplace_back(first.x - kBaseX, first.y - kBaseY);
    });
    EXPECT_EQ(frames, 1);
    // One bar per metre, 10 units high. With a width of 0.5, a centre line at -0.25 fills the half
    // from -0.5 to 0 and one at -0.75 the half from -1 to -0.5, so neighbours lie on different
    // sides.
    EXPECT_EQ(bars, (std::vector<std::pair<double, double>>{{-0.25, 0}, {-0.75, 10}, {-0.25, 20}}));

    const std::vector<DrawnText> texts = Texts(L"纵草图-表头");
    ASSERT_EQ(texts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, std::to_wstring(100 + i));
        EXPECT_EQ(texts[i].at, AcGePoint3d(kBaseX - 1.5, kBaseY + 0.5 + 10 * i, 0));
    }
    EXPECT_EQ(Untagged(), 1u); // the frame: the entity the tags name
}

TEST_F(SketchDrawTest, HeadTableHasTwoRowsOrFiveWithTheElevationBand) {
    struct Row {
        bool elevations;
        std::vector<std::wstring> titles;
        size_t rowLines;
        double height;
    };
    // Each row of the table is 15 units high, and n rows need n + 1 lines: 2 rows give 3 lines and
    // 30 units, 5 rows give 6 lines and 75 units.
    const Row rows[] = {
        {false, {L"直线及平曲线", L"桩号"}, 3, 30},
        {true, {L"直线及平曲线", L"桩号", L"设计标高", L"自然标高", L"填挖高"}, 6, 75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.elevations);
        m_sketch.m_dlgData.m_bBiaoGao = row.elevations;
        m_sketch.DrawHeadTitles();
        m_sketch.DrawHeadRows();
        EXPECT_EQ(Strings(), row.titles);
        size_t rowLines = 0;
        double lowest = 0;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (line.startPoint().x == kBaseX + 10) {
                ++rowLines;
                EXPECT_EQ(line.endPoint().x, kBaseX + 490);
            }
            // The vertical line at the table's left edge gives its bottom. The table begins 10
            // units below the base, which is why the height check takes off 10 as well.
            if (line.startPoint().x == kBaseX - 45 && line.endPoint().x == kBaseX - 45)
                lowest = std::min(line.startPoint().y, line.endPoint().y);
        });
        EXPECT_EQ(rowLines, row.rowLines);
        EXPECT_EQ(kBaseY - 10 - lowest, row.height);
        EXPECT_EQ(Untagged(), 0u);
        // The second case counts the lines and texts of the whole drawing again, so those of the
        // first must be gone.
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
}

TEST_F(SketchDrawTest, GroundLineTakesTheDoubledPointAndNeedsTwoPoints) {
    // A point with a second elevation makes a vertical step: two vertices at one stake, the later
    // one at 100.75. Three points therefore give four vertices, and the third lies (100.75 - 100)
    // * 10 = 7.5 above the base.
    m_sketch.m_zrgFile.groundPoints[1].hasElevation2 = 1;
    m_sketch.m_zrgFile.groundPoints[1].elevation2 = 100.75;
    m_sketch.DrawGroundLine();
    ASSERT_FALSE(m_sketch.m_param.m_idGroundLine.isNull());
    const std::vector<AcDbObjectId> lines = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵草图-自然线", kSketchTagApp);
    ASSERT_EQ(lines, std::vector<AcDbObjectId>{m_sketch.m_param.m_idGroundLine});
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        EXPECT_EQ(line.colorIndex(), 1);
        ASSERT_EQ(line.numVerts(), 4u);
        AcGePoint3d second, third;
        line.getPointAt(1, second);
        line.getPointAt(2, third);
        EXPECT_EQ(second.x, third.x);
        EXPECT_NEAR(second.x, kBaseX + 250, 1e-9);
        EXPECT_NEAR(third.y - kBaseY, 7.5, 1e-9);
    });

    // The id is cleared in the copy because it still names the line drawn above. One point makes
    // no line, so the id stays null and the drawing keeps its single polyline.
    SketchProbe alone = m_sketch;
    alone.m_param.m_idGroundLine = AcDbObjectId::kNull;
    alone.m_zrgFile.groundPoints.SetSize(1);
    alone.DrawGroundLine();
    EXPECT_TRUE(alone.m_param.m_idGroundLine.isNull());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 1u);
}

TEST_F(SketchDrawTest, ReferenceTableShowsNoRemarkAndTheDesignAboveTheReference) {
    // At 1100 the design is halfway between 101 and 103, so 102, which is 0.5 above the reference.
    // Stake 1600 lies past the last grade point at 1480, so 101.6 is used there and the difference
    // is 0.6.
    m_sketch.m_arrRfd.Add(ZDM::CRfdData(1100, 101.5, L""));
    m_sketch.m_arrRfd.Add(ZDM::CRfdData(1600, 101, L"桥"));
    m_sketch.DrawRefPoints();

    const std::vector<DrawnText> texts = Texts(L"纵草图-参考点");
    std::vector<std::wstring> values;
    // The values of the first table share one x, 36 units right of the point's own x of base +
    // 110, which sets them apart from the titles. An empty remark is shown as 无.
    const double x = kBaseX + 110 + 36;
    const double top = kBaseY + 30 + 60;
    for (const DrawnText& text : texts)
        if (text.at.x == x) values.push_back(text.text);
    EXPECT_EQ(values, (std::vector<std::wstring>{L"1", L"1100.000", L"101.500", L"无", L"0.500"}));
    const auto diff = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == L"0.500"; });
    ASSERT_NE(diff, texts.end());
    EXPECT_EQ(diff->colour, 6);
    EXPECT_EQ(diff->at.y, top - 54);

    // Beyond the last grade point the design runs level.
    ASSERT_EQ(m_sketch.m_arrRefPoint.GetSize(), 2);
    EXPECT_EQ(m_sketch.m_arrRefPoint[1].m_dElev, 101);
    EXPECT_EQ(m_sketch.m_arrRefPoint[0].m_dStake, 1100);
    // The record's text id has to lead to the difference, the value that depends on the design.
    // The text opened for reading must be closed again by hand.
    AcDbText* recorded = nullptr;
    ASSERT_EQ(acdbOpenObject(recorded, m_sketch.m_arrRefPoint[0].m_idText, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(recorded->textStringConst(), L"0.500");
    recorded->close();
    const std::vector<std::wstring> strings = Strings();
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"桥"), 1);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-参考点").size(), 2u);
    // Per table: the leader, the top line, five row lines and three verticals.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"纵草图-参考点").size(), 20u);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"0.600"), 1);
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SketchDrawTest, ReferenceTableWithoutDesignHasNoDifferenceAndNoRecord) {
    m_sketch.m_sjgFile.RemoveAll();
    m_sketch.m_arrRfd.Add(ZDM::CRfdData(1100, 101.5, L"桥"));
    m_sketch.DrawRefPoints();
    // Without grade points there is no design to compare with, so the title of the difference
    // remains but its value is left out; and as a record refers to that value's text, none is
    // made.
    EXPECT_EQ(Strings(L"纵草图-参考点").size(), 9u); // five titles, four values
    EXPECT_EQ(m_sketch.m_arrRefPoint.GetSize(), 0);
}

TEST_F(SketchDrawTest, SecondLabelOfOneStakeIsRefusedWithoutForce) {
    suitetest::TraceLines trace;
    SetDSCommandLineToEXE(true);
    EXPECT_TRUE(m_sketch.AddStakeLabel(1250.5, 101.25, false));
    // The two positions differ by 0.0004 in stake and in elevation, less than the millimetre
    // within which labels count as the same. The message gives both numbers to three decimals.
    EXPECT_FALSE(m_sketch.AddStakeLabel(1250.5004, 101.2504, false));
    EXPECT_TRUE(trace.Has(L"\n 该标注已经存在:[1250.500,101.250]"));
    EXPECT_EQ(Strings(), std::vector<std::wstring>{L"1250.5"});
    EXPECT_TRUE(m_sketch.AddStakeLabel(1250.5, 101.25, true));
    EXPECT_EQ(m_sketch.m_arrStakeLabel.GetSize(), 2);
    EXPECT_EQ(Strings().size(), 2u);
    // Set back by hand; the checks above are EXPECTs, so a failing one still gets here.
    SetDSCommandLineToEXE(false);
}

TEST_F(SketchDrawTest, ElevationBandLabelHasDesignGroundAndFillTexts) {
    m_sketch.m_dlgData.m_bBiaoGao = true;
    ASSERT_TRUE(m_sketch.AddStakeLabel(1240, 102.6, false));
    const std::vector<DrawnText> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    // Centres of the 15-unit rows from the second to the fifth, measured from the table's top: 15
    // + 7.5 = 22.5 for the stake, then 15 more for each. The last text is design less ground,
    // 102.6 - 101.0 = 1.600.
    const double rows[] = {22.5, 37.5, 52.5, 67.5};
    const wchar_t* strings[] = {L"1240", L"102.600", L"101.000", L"1.600"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, strings[i]);
        EXPECT_EQ(texts[i].at, AcGePoint3d(kBaseX + 250, kBaseY - 10 - rows[i], 0));
    }
    const gradeworks::sketch::StakeLabelRecord& label = m_sketch.m_arrStakeLabel[0];
    EXPECT_FALSE(label.m_idDesignText.isNull());
    EXPECT_FALSE(label.m_idGroundText.isNull());
    EXPECT_FALSE(label.m_idFillCutText.isNull());
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SketchDrawTest, LabelMovedByMoreThanAMillimetreIsNotFoundAndRemovalErasesItsTexts) {
    m_sketch.m_dlgData.m_bBiaoGao = true;
    ASSERT_TRUE(m_sketch.AddStakeLabel(1240, 102.6, false));
    // The result is an index, and the array's size stands for not found: 0 is the one label, 1
    // means none. An elevation off by 0.0005 still matches, 0.0015 does not.
    EXPECT_EQ(m_sketch.FindStakeLabel(1240, 102.6005), 0);
    EXPECT_EQ(m_sketch.FindStakeLabel(1240, 102.6015), 1);
    EXPECT_FALSE(m_sketch.RemoveStakeLabel(1240, 102.6015));
    EXPECT_EQ(Texts().size(), 4u);
    EXPECT_TRUE(m_sketch.RemoveStakeLabel(1240, 102.6));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(m_sketch.m_arrStakeLabel.GetSize(), 0);
    EXPECT_FALSE(m_sketch.RemoveStakeLabel(1240, 102.6));
}

TEST_F(SketchDrawTest, RelabelRangeFollowsTheNewGradeLine) {
    for (auto [stake, elevation] : {std::pair{1000.0, 101.0}, {1100.0, 102.0}, {1200.0, 103.0}, {1480.0, 101.6}})
        ASSERT_TRUE(m_sketch.AddStakeLabel(stake, elevation, false));

    // Without a label at the range's end nothing changes.
    m_sketch.RelabelRange(1000, 1300);
    EXPECT_EQ(m_sketch.m_arrStakeLabel.GetSize(), 4);
    EXPECT_EQ(Texts().size(), 4u);

    // The middle grade point moved up by 2 m.
    m_sketch.m_sjgFile.gradePoints[1].elevation = 105;
    // Both ends carry labels this time. Stake 1100 is no grade point; its label gets the new
    // midpoint, (101 + 105) / 2 = 103, and 1200 gets 105, while the two ends keep their values.
    m_sketch.RelabelRange(1000, 1480);
    std::vector<std::pair<double, double>> labels;
    for (int i = 0; i < m_sketch.m_arrStakeLabel.GetSize(); ++i)
        labels.emplace_back(m_sketch.m_arrStakeLabel[i].m_dStake, m_sketch.m_arrStakeLabel[i].m_dDesignElev);
    EXPECT_EQ(labels, (std::vector<std::pair<double, double>>{{1000, 101}, {1100, 103}, {1200, 105}, {1480, 101.6}}));
    std::vector<std::wstring> strings = Strings();
    std::sort(strings.begin(), strings.end());
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"1000", L"1100", L"1200", L"1480"}));
}

TEST_F(SketchDrawTest, GradePointsAreLabelledInTheStakeRow) {
    m_sketch.LabelGradePoints();
    ASSERT_EQ(m_sketch.m_arrStakeLabel.GetSize(), 3);
    EXPECT_EQ(m_sketch.m_arrStakeLabel[1].m_dDesignElev, 103);
    const std::vector<DrawnText> texts = Texts(L"纵草图-表头");
    ASSERT_EQ(texts.size(), 3u);
    // A grade point's text has three decimals, where AddStakeLabel wrote 1240 without any. It sits
    // in the centre of the stake row, 10 + 22.5 = 32.5 below the base.
    EXPECT_EQ(texts[1].text, L"1200.000");
    EXPECT_EQ(texts[1].at, AcGePoint3d(kBaseX + 210, kBaseY - 32.5, 0));
    EXPECT_EQ(Untagged(), 0u);
}

} // namespace
