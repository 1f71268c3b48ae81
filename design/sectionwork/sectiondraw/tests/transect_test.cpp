// One stake's section: what a drawn section holds (its centre line with the
// job and section lines records, its members), the stake without design
// elevation that leaves nothing, the ground record found or interpolated,
// the second ground line of soil replacement and the benching steps.
#include "drawtest.h"

#include "roadcore/sectiondata/groupmark.h"

#include "dbframe/appxdata.h"
#include "dbframe/messages.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class TransectTest : public drawtest::SectionDrawTest {
protected:
    // One metre replaced over the whole section from 0 to 40.
    static HDM::CHthnData Replacement() {
        HDM::CHthnData record;
        record.m_dStartStake = 0;
        record.m_dEndStake = 40;
        record.m_dThick = 1;
        return record;
    }
};

TEST_F(TransectTest, DrawnSectionCarriesItsLinesRecordAndEveryMemberIsMarked) {
    auto draw = Road({20});
    HDM::CSesData section;
    AcDbObjectId key;
    ASSERT_TRUE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
    EXPECT_EQ(section.m_dStake, 20);
    ASSERT_EQ(draw->Job().entityIds.length(), 1);
    EXPECT_EQ(draw->Job().entityIds[0], key);

    double stake = 0;
    ASSERT_TRUE(CHdmDraw::ReadSectionStake(key, stake));
    EXPECT_EQ(stake, 20);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, key, AcDb::kForRead), Acad::eOk);
    CString layer = entity->layer();
    Tarvel::CAppXdata lines(kHdmLinesApp);
    lines.getXdata(entity);
    entity->close();
    EXPECT_EQ(layer, hdmlayer::kCentre);
    int scale = 0;
    ASSERT_TRUE(lines.getIntegerAt(1070, scale, 2));
    EXPECT_EQ(scale, 1000);
    double centreGround = 0;
    ASSERT_TRUE(lines.getRealAt(1040, centreGround, 1));
    EXPECT_EQ(centreGround, 95);
    // Six handles: left slope, formation, ground, then the right ones.
    const wchar_t* layers[6] = {hdmlayer::kSlope, hdmlayer::kFormation, hdmlayer::kGround,
                                hdmlayer::kSlope, hdmlayer::kFormation, hdmlayer::kGround};
    for (int i = 0; i < 6; ++i) {
        CString handle;
        ASSERT_TRUE(lines.getStringAt(1005, handle, i));
        AcDbObjectId id;
        ASSERT_EQ(Db()->getAcDbObjectId(id, false, AcDbHandle(handle.GetString())), Acad::eOk) << i;
        AcDbPolyline* polyline = nullptr;
        ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForRead), Acad::eOk) << i;
        EXPECT_EQ(CString(polyline->layer()), layers[i]);
        polyline->close();
    }
    // Every entity but the centre line is a member of kind 0.
    for (const AcDbObjectId& id : All()) {
        if (id == key) continue;
        EXPECT_EQ(MemberKinds(id), std::vector<int>{kMemberElement});
    }
}

TEST_F(TransectTest, StakeWithoutDesignElevationLeavesNothing) {
    auto draw = Road({20});
    draw->elevTotal.m_designElev.gradePoints.RemoveAll();
    HDM::CSesData section;
    AcDbObjectId key;
    EXPECT_FALSE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
    EXPECT_TRUE(All().empty());
    EXPECT_TRUE(draw->Job().entityIds.isEmpty());
    // Missing slope results draw nothing either.
    auto other = Road({20});
    other->results.RemoveAll();
    EXPECT_FALSE(other->DrawTransect(kSurveyBase, 0, section, false, key));
    EXPECT_TRUE(All().empty());
}

TEST_F(TransectTest, MissingCentreGroundErasesTheHalfDrawnSection) {
    auto draw = Road({20});
    Bghn::CBghData& ground = draw->elevTotal.m_groundSections[0];
    ground.m_bHasMidElev = false;
    ground.m_dMidElev1 = 0;
    ground.m_LeftArr.RemoveAll();
    ground.m_RightArr.RemoveAll();
    m_expectDry = true; // the message boxes are only seen
    HDM::CSesData section;
    AcDbObjectId key;
    EXPECT_FALSE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
    int shown = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[msgbox", 0) == 0 && line.find(L"找不到桩号") != std::wstring::npos) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(All().empty());
    EXPECT_TRUE(draw->Job().entityIds.isEmpty());
}

TEST_F(TransectTest, GroundRecordWithinAMillimetreUsedAndOneBetweenRecordsInsertedInOrder) {
    auto draw = Road({0, 40});
    struct Row {
        double stake;
        bool found, inserted;
        int index;
    };
    for (const Row& row : {Row{40.0005, true, false, 1}, Row{20, true, true, 1}, Row{-5, false, false, -1}}) {
        int index = 7;
        bool inserted = true;
        EXPECT_EQ(draw->FindOrInsertGround(row.stake, index, inserted), row.found) << row.stake;
        EXPECT_EQ(inserted, row.inserted) << row.stake;
        EXPECT_EQ(index, row.index) << row.stake;
    }
    const Bghn::BghArray& ground = draw->elevTotal.m_groundSections;
    ASSERT_EQ(ground.GetSize(), 3);
    EXPECT_EQ(ground[0].m_dZh, 0);
    EXPECT_EQ(ground[1].m_dZh, 20);
    EXPECT_EQ(ground[2].m_dZh, 40);
}

TEST_F(TransectTest, SoilReplacementDrawsASecondGroundLineInColour9) {
    for (bool replaced : {false, true}) {
        EraseAll();
        auto draw = Road({20});
        if (replaced) draw->soilReplacement.Add(Replacement());
        HDM::CSesData section;
        AcDbObjectId key;
        ASSERT_TRUE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
        const std::vector<AcDbObjectId> grounds = On(hdmlayer::kGround);
        ASSERT_EQ(grounds.size(), replaced ? 4u : 2u);
        if (replaced) {
            EXPECT_EQ(Colour(grounds[3]), 9);
        }
    }
}

TEST_F(TransectTest, StakeCopiesHandBackTheWholeSectionAndLeaveTheDrawingEmpty) {
    auto draw = Road({20});
    AcArray<AcDbEntity*> copies;
    ASSERT_TRUE(draw->DrawStakeCopies(20, copies, false, AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0)));
    EXPECT_TRUE(All().empty());
    EXPECT_TRUE(draw->Job().entityIds.isEmpty());
    int lines = 0, centre = 0;
    for (int i = 0; i < copies.length(); ++i) {
        EXPECT_EQ(copies[i]->database(), nullptr);
        if (CString(copies[i]->layer()) == hdmlayer::kGround) ++lines;
        if (AcDbLine::cast(copies[i]) != nullptr && CString(copies[i]->layer()) == hdmlayer::kCentre)
            ++centre;
        delete copies[i];
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(centre, 1);
    // A stake before the first ground record draws nothing.
    AcArray<AcDbEntity*> none;
    EXPECT_FALSE(draw->DrawStakeCopies(-5, none, false, AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0)));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(TransectTest, StakeCopiesWithBenchingCarryTheProcessorsStepsAndCorrectedEarthwork) {
    auto draw = Road({20});
    // The ground rises 1 in 4 under the right lane, from 3 m to 10 m.
    Bghn::CBghData& ground = draw->elevTotal.m_groundSections[0];
    ground.m_RightArr.RemoveAll();
    for (const auto& [offset, elev] : {std::pair{3.0, 95.0}, {10.0, 96.75}, {30.0, 96.75}})
        ground.m_RightArr.Add(Bghn::CDhhData(offset, elev));
    const AcGePoint3d base(kSurveyBase.x, kSurveyBase.y, 0);
    auto benchingCopies = [&]() {
        AcArray<AcDbEntity*> copies;
        EXPECT_TRUE(draw->DrawStakeCopies(20, copies, true, base));
        int benched = 0;
        for (int i = 0; i < copies.length(); ++i) {
            if (CString(copies[i]->layer()) == hdmlayer::kBenching) ++benched;
            delete copies[i];
        }
        return benched;
    };
    // Without the road's data the steps cannot be measured: none drawn.
    EXPECT_EQ(benchingCopies(), 0);
    EXPECT_EQ(draw->GetBenchingStatus(), CStepPross::kNoEarthwork);

    draw->PrepareBenching();
    EXPECT_EQ(benchingCopies(), 1);
    EXPECT_EQ(draw->GetBenchingStatus(), CStepPross::kProcessed);
    HDM::StakeStep step;
    ASSERT_TRUE(draw->GetBenchingStep(step));
    EXPECT_EQ(step.m_dStake, 20);
    ASSERT_EQ(step.m_units.GetSize(), 1);
    ASSERT_EQ(step.m_units[0].m_points.GetSize(), 5);
    EXPECT_NEAR(step.m_units[0].m_points[1].m_dDist, 5, drawtest::kDrawTol);
    EXPECT_NEAR(step.m_units[0].m_points[1].m_dElev2, 95.5, drawtest::kDrawTol);
    // The stake's earthwork is the processor's: the fill the steps take is
    // as much extra cut (the stored record was empty).
    HDM::CHdrData result;
    HDM::CEwkData ewk;
    ASSERT_TRUE(draw->GetStakeResults(20, result, ewk));
    double fill = 0, cut = 0;
    for (int k = 0; k < 6; ++k) {
        fill += ewk.m_dFillArea[k];
        cut += ewk.m_dCutArea[k];
    }
    EXPECT_GT(fill, 0);
    EXPECT_NEAR(cut, fill, drawtest::kDrawTol);
    // Another stake's earthwork stays the road's.
    draw->earthwork.Add(drawtest::Earthwork(40));
    draw->results.Add(drawtest::FillResult(40));
    ASSERT_TRUE(draw->GetStakeResults(40, result, ewk));
    EXPECT_EQ(ewk.m_dFillArea[0], 0);
}

TEST_F(TransectTest, SlopePreviewKeepsTheRequestedSidesGroundLinesAndNoInsertedRecord) {
    for (bool left : {true, false}) {
        EraseAll();
        auto draw = Road({0, 40});
        draw->results.Add(drawtest::FillResult(20));
        draw->soilReplacement.Add(Replacement());
        AcDbObjectId ground, thinned;
        AcGePoint3d start;
        ASSERT_TRUE(draw->DrawSideSlopeAndGround(20, AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0), left,
                                                 ground, thinned, start));
        const std::vector<AcDbObjectId> lines = On(hdmlayer::kGround);
        EXPECT_EQ(lines, (std::vector<AcDbObjectId>{ground, thinned}));
        EXPECT_EQ(On(hdmlayer::kSlope).size(), 0u);
        EXPECT_NEAR(start.x, kSurveyBase.x + (left ? -20 : 20), drawtest::kDrawTol);
        EXPECT_EQ(Vertices(ground).back().x < kSurveyBase.x, left);
        EXPECT_EQ(draw->elevTotal.m_groundSections.GetSize(), 2);
    }
}

TEST_F(TransectTest, LabelStyle1MarksWhereEachSlopeMeetsItsGround) {
    Settings(L"[横断面标注设置]\r\n断面标注样式=1\r\n");
    auto draw = Road({20});
    // The ground 2 m lower, so that the 5 m fall of the slopes crosses it.
    Bghn::CBghData& ground = draw->elevTotal.m_groundSections[0];
    ground = drawtest::LevelGround(20, 96.5);
    HDM::CSesData section;
    AcDbObjectId key;
    ASSERT_TRUE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
    int meets = 0;
    for (const std::wstring& text : Texts())
        if (text == L"高程：96.500") ++meets;
    EXPECT_EQ(meets, 2);
}

} // namespace

TEST_F(TransectTest, StoredBenchingStepsDrawnAsMembersOfKind12NoneWithoutARecord) {
    // The steps the processor finds under a rising right ground, stored
    // with the road as the calculation keeps them.
    auto risingRight = [](CHdmDraw& draw) {
        Bghn::CBghData& ground = draw.elevTotal.m_groundSections[0];
        ground.m_RightArr.RemoveAll();
        for (const auto& [offset, elev] : {std::pair{3.0, 95.0}, {10.0, 96.75}, {30.0, 96.75}})
            ground.m_RightArr.Add(Bghn::CDhhData(offset, elev));
    };
    auto probe = Road({20});
    risingRight(*probe);
    // Neither stored nor to be computed: no benching, and no failure.
    const AcDbObjectId none;
    EXPECT_TRUE(probe->DrawBenching(probe->elevTotal.m_groundSections[0], none, none, none, none, none, none,
                                    drawtest::Earthwork(20)));
    EXPECT_FALSE(probe->IsBenchingDrawn());
    EXPECT_TRUE(All().empty());
    probe->PrepareBenching();
    AcArray<AcDbEntity*> copies;
    ASSERT_TRUE(probe->DrawStakeCopies(20, copies, true, AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0)));
    for (int i = 0; i < copies.length(); ++i)
        delete copies[i];
    HDM::StakeStep step;
    ASSERT_TRUE(probe->GetBenchingStep(step));

    auto draw = Road({20});
    risingRight(*draw);
    draw->benching.Add(step);
    HDM::CSesData section;
    AcDbObjectId key;
    ASSERT_TRUE(draw->DrawTransect(kSurveyBase, 0, section, false, key));
    const std::vector<AcDbObjectId> steps = On(hdmlayer::kBenching);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(MemberKinds(steps[0]), std::vector<int>{kMemberBenching});
}
