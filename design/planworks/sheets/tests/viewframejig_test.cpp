// Placing a free view frame by hand: the position by attachment, the
// rebuild of a frame dragged left or down, the typed size, the settings
// kept between placements and the frame the entry appends.
#include "planworks/sheets/frameentries.h"
#include "planworks/sheets/viewframejig.h"

#include "plantest.h"
#include "sheettest.h"

#include "dbframe/viewframe.h"
#include "editorkit/edutil.h"

#include "ed/aced.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <memory>
#include <numbers>
#include <string>

namespace {

using plantest::At;
using plantest::P;
using Jig = planworks::CCivilDbViewFrameJig;

class ViewFrameJigTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The frames' class comes with the foundation module.
        ASSERT_EQ(acedArxLoad(L"dbframe.dbx"), RTNORM) << acrxDynamicLinker->lastError();
        Jig::Shared() = planworks::ViewFramePlacement();
    }
    void TearDown() override {
        Jig::Shared() = planworks::ViewFramePlacement();
        if (acrxDynamicLinker->isModuleLoaded(L"dbframe.dbx")) acedArxUnload(L"dbframe.dbx");
        PlanTest::TearDown();
    }
    // Places a frame from the first corner at P(0, 0) through the steps; the
    // frame is the test's.
    std::unique_ptr<Tarvel::CCivilDbViewFrame> Place(Jig& jig, const std::wstring& steps, bool placed = true) {
        Script(At(0, 0) + L"\n" + steps);
        EXPECT_EQ(jig.PlaceFrame(), placed) << steps;
        return std::unique_ptr<Tarvel::CCivilDbViewFrame>(jig.GetViewFrame());
    }
};

TEST_F(ViewFrameJigTest, TheAttachmentPlacesThePositionOnTheDraggedRectangle) {
    const struct {
        const wchar_t* keyword;
        AcGePoint3d position;
    } rows[] = {{L"BL", P(0, 0)}, {L"MC", P(100, 50)}, {L"TR", P(200, 100)}, {L"ML", P(0, 50)}};
    for (const auto& row : rows) {
        Jig jig(L"\n指定第一个角点");
        const auto frame = Place(jig, L"B\n" + std::wstring(row.keyword) + L"\ndrag " + At(150, 80) + L"\n" + At(200, 100));
        ASSERT_NE(frame, nullptr) << row.keyword;
        EXPECT_TRUE(frame->GetPosition().isEqualTo(row.position)) << row.keyword;
        EXPECT_DOUBLE_EQ(frame->GetWidth(), 200) << row.keyword;
        EXPECT_DOUBLE_EQ(frame->GetHeight(), 100) << row.keyword;
        EXPECT_FALSE(jig.NeedsRebuild()) << row.keyword;
    }
}

TEST_F(ViewFrameJigTest, ADragLeftOrDownAsksForARebuildFromTheLowerLeftCorner) {
    const struct {
        const char* name;
        double x, y;
        AcGePoint3d lowerLeft;
    } rows[] = {
        {"up and left", -200, 100, P(-200, 0)},
        {"down and left", -200, -100, P(-200, -100)},
        {"down and right", 200, -100, P(0, -100)},
    };
    for (const auto& row : rows) {
        Jig jig(L"\n指定第一个角点");
        const auto frame = Place(jig, At(row.x, row.y));
        ASSERT_NE(frame, nullptr) << row.name;
        EXPECT_TRUE(jig.NeedsRebuild()) << row.name;
        EXPECT_TRUE(jig.GetLowerLeftCorner().isEqualTo(row.lowerLeft)) << row.name;
    }
}

TEST_F(ViewFrameJigTest, TypedSizesEndThePlacementWithTheLengthAlongTheDirection) {
    Jig jig(L"\n指定第一个角点");
    const auto frame = Place(jig, L"drag " + At(50, 30) + L"\nD\n420\n297");
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->GetWidth(), 420) << "along the direction";
    EXPECT_DOUBLE_EQ(frame->GetHeight(), 297);
    EXPECT_TRUE(frame->GetPosition().isEqualTo(P(0, 0)));
    EXPECT_FALSE(jig.NeedsRebuild());
    EXPECT_DOUBLE_EQ(Jig::Shared().paperLength, 420);
    EXPECT_DOUBLE_EQ(Jig::Shared().paperWidth, 297);
}

TEST_F(ViewFrameJigTest, ANewPlacementStartsFromTheLastSettingsAndTheFirstFromTheDefaults) {
    suitetest::CommandLineText();
    {
        Jig jig(L"\n指定第一个角点");
        const auto frame = Place(jig, L"S\n500\nB\nMC\nR\n90\n" + At(0, 100));
        ASSERT_NE(frame, nullptr);
        EXPECT_DOUBLE_EQ(frame->GetScale(), 500);
        EXPECT_TRUE(frame->GetDirection().isEqualTo(AcGeVector3d(0, 1, 0), AcGeTol(1e-9, 1e-9)));
    }
    EXPECT_NE(suitetest::CommandLineText().find(L"当前设置: 基点 = 左下(BL), 旋转角度 = 0.000, 出图比例 = 1:1000"),
              std::wstring::npos);
    Jig next(L"\n指定第一个角点");
    const auto frame = Place(next, At(0, 100));
    EXPECT_NE(suitetest::CommandLineText().find(L"当前设置: 基点 = 正中(MC), 旋转角度 = 90.000, 出图比例 = 1:500"),
              std::wstring::npos);
    EXPECT_EQ(next.GetAttachment(), 5);
    EXPECT_DOUBLE_EQ(next.GetScale(), 500);
}

TEST_F(ViewFrameJigTest, TheRotationPromptRestoresAngbase) {
    ASSERT_EQ(Tarvel::setSysVar(L"ANGBASE", 0.5), Tarvel::kSysVarOk);
    for (const std::wstring answer : {L"30", L"<esc>"}) {
        Jig jig(L"\n指定第一个角点");
        const auto frame = Place(jig, L"R\n" + answer + L"\n" + At(100, 100));
        double angbase = 0;
        Tarvel::getSysVar(L"ANGBASE", angbase);
        EXPECT_DOUBLE_EQ(angbase, 0.5) << answer;
    }
    EXPECT_NEAR(Jig::Shared().rotation, std::numbers::pi / 6, 1e-9) << "a cancelled prompt changes nothing";
}

TEST_F(ViewFrameJigTest, ACancelledPlacementFreesItsFrame) {
    Jig first(L"\n指定第一个角点");
    Script(L"<esc>");
    EXPECT_FALSE(first.PlaceFrame());
    EXPECT_EQ(first.GetViewFrame(), nullptr);
    Jig dragged(L"\n指定第一个角点");
    EXPECT_EQ(Place(dragged, L"drag " + At(50, 50) + L"\n<esc>", false), nullptr);
}

TEST_F(ViewFrameJigTest, TheEntryAppendsTheFrameRebuiltFromItsLowerLeftCorner) {
    Script(L"\n" + At(0, 0) + L"\n" + At(-200, -100));
    planworks::CreateFrameFn();
    int frames = 0;
    suitetest::ForEachEntity<Tarvel::CCivilDbViewFrame>(Db(), [&](const Tarvel::CCivilDbViewFrame& frame) {
        ++frames;
        EXPECT_TRUE(frame.GetLowerLeftPoint().isEqualTo(P(-200, -100)));
        EXPECT_DOUBLE_EQ(frame.GetWidth(), 200);
        EXPECT_DOUBLE_EQ(frame.GetHeight(), 100);
        EXPECT_EQ(frame.GetNumber(), 0);
        EXPECT_STREQ(frame.layer(), L"PP-PM-BJCTK");
    });
    EXPECT_EQ(frames, 1);
}

} // namespace
