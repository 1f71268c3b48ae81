// Sheet frames cut into paper-space layouts: the next layout number, one
// layout a sheet with its viewport's scale, twist, clip, frozen frame layer
// and frame handle kept through DXF, and the single layout's columns of six.
#include "planworks/layouts/planlayouts.h"

#include "plantest.h"

#include "roadcore/frame/bordercatalog.h"

#include "dbframe/appxdata.h"
#include "dbframe/viewframe.h"
#include "drafting/oxdata.h"

#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

constexpr double kSheetPi = std::numbers::pi;
constexpr double kSheetTol = 1e-9;

TEST(NextSheetLayoutNumber, OnePastTheLargest) {
    CStringArray names;
    EXPECT_EQ(planworks::NextSheetLayoutNumber(names), 1);
    for (const wchar_t* name : {L"Layout1", L"平面裁图3", L"平面裁图10", L"平面裁图"})
        names.Add(name);
    EXPECT_EQ(planworks::NextSheetLayoutNumber(names), 11);
}

class LayoutCutTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The frames' class comes with the foundation module.
        ASSERT_EQ(acedArxLoad(L"dbframe.dbx"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"PP-PM-BJCTK");
        m_expectDry = true; // the title frames' catalogue is not installed here
        m_checkMessageBoxes = false;
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"dbframe.dbx")) acedArxUnload(L"dbframe.dbx");
        PlanTest::TearDown();
    }
    // A frame of 200 x 100 paper mm at 1:s, its lower-left corner at (x, y),
    // turned by the angle; "MultipleLayout" written when given.
    AcDbObjectId Frame(double x, double y, double angle, double s, int number, int multiple = -1) {
        auto* frame = new Tarvel::CCivilDbViewFrame(
            P(x, y), AcGeVector3d(std::cos(angle), std::sin(angle), 0), 200 * s / 1000, 100 * s / 1000, 7, s);
        frame->SetNumber(number);
        frame->setLayer(L"PP-PM-BJCTK");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(frame, true, id), Acad::eOk);
        if (multiple >= 0) {
            OxData data(id);
            EXPECT_TRUE(data.SetxData(L"MultipleLayout", 1070, multiple));
        }
        return id;
    }
    // The sheet viewports of the layout (on "PP-COM"), in its block's order;
    // the layout's own lies on the layer current when it was made.
    static std::vector<AcDbObjectId> Viewports(AcDbDatabase* db, const wchar_t* layout) {
        std::vector<AcDbObjectId> sheets;
        for (const AcDbObjectId& id : plantest::LayoutEntities(db, layout, AcDbViewport::desc())) {
            AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
            if (CString(vp->layer()).CompareNoCase(L"PP-COM") == 0) sheets.push_back(id);
        }
        return sheets;
    }
};

int MultipleLayoutOfFrame(AcDbObjectId id) {
    OxData data(id);
    int value = -1;
    data.GetxData(L"MultipleLayout", 1070, value);
    return value;
}

// Frames without "MultipleLayout" data: one layout a sheet.
TEST_F(LayoutCutTest, OneLayoutASheetKeepsItsViewportThroughDxf) {
    const AcDbObjectId first = Frame(0, 0, kSheetPi / 6, 500, 2);
    Frame(300, 0, 0, 1000, 1); // numbered first
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    const auto layerId = [](AcDbDatabase* db, const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForRead);
        AcDbObjectId id;
        table->getAt(name, id);
        table->close();
        return id;
    };
    for (AcDbDatabase* db : {Db(), &back}) {
        ASSERT_EQ(Viewports(db, L"平面裁图1").size(), 1u);
        const auto sheets = Viewports(db, L"平面裁图2");
        ASSERT_EQ(sheets.size(), 1u) << "the frame numbered 2 on the second layout";
        AcDbObjectPointer<AcDbViewport> vp(sheets[0], AcDb::kForRead);
        EXPECT_NEAR(vp->customScale(), 2.0, kSheetTol) << "1000 / 500";
        EXPECT_NEAR(vp->twistAngle(), -kSheetPi / 6, 1e-9);
        EXPECT_NEAR(vp->width(), 100, kSheetTol);
        EXPECT_NEAR(vp->height(), 50, kSheetTol);
        EXPECT_TRUE(vp->isNonRectClipOn());
        EXPECT_FALSE(vp->nonRectClipEntityId().isNull());
        EXPECT_TRUE(vp->isLayerFrozenInViewport(layerId(db, L"PP-PM-BJCTK")));
        EXPECT_TRUE(vp->isLocked());
        Tarvel::CAppXdata tag(L"VIEWPORTHANDLE", db);
        tag.getXdata(vp.object());
        AcDbHandle handle;
        ASSERT_TRUE(tag.getHandle(2000, handle, false));
        EXPECT_EQ(handle, first.handle());
    }
}

// A frame along a road that runs west (turned a half turn): the sheet's
// viewport freezes the label layer, and the paper space holds the labels the
// frame shows, each where the view puts it, reading from the bottom or the
// right of the sheet and without the model label's data; a label outside the
// frame is not copied.
TEST_F(LayoutCutTest, ASheetHoldsItsFramesLabelsReadingFromTheBottomOrTheRight) {
    AddLayer(L"VR-ZH-DIM");
    // Frame of 200 x 100 m at 1:1000 from (0, 0) turned by pi: it covers
    // x -200..0, y -100..0; its centre T = (-100, -50).
    Frame(0, 0, kSheetPi, 1000, 1);
    const AcGePoint3d across = P(-60, -50), along = P(-150, -20), outside = P(100, 100);
    // A text's alignment point, turn and justification.
    struct Placed {
        AcGePoint3d at;
        double rotation;
        AcDb::TextHorzMode mode;
        AcDb::TextVertMode rise;
    };
    // Square to the road (upright in the model), along the road, and one
    // outside the frame.
    const Placed labels[] = {
        {across, kSheetPi / 2, AcDb::kTextCenter, AcDb::kTextBottom},
        {along, 0, AcDb::kTextLeft, AcDb::kTextVertMid},
        {outside, 0, AcDb::kTextLeft, AcDb::kTextVertMid},
    };
    for (const auto& l : labels) {
        auto* text = new AcDbText(l.at, L"+100", AcDbObjectId::kNull, 2.5, l.rotation);
        text->setHorizontalMode(l.mode);
        text->setVerticalMode(l.rise);
        text->setAlignmentPoint(l.at);
        text->setLayer(L"VR-ZH-DIM");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
        OxData(id).SetxData(L"DOZI_K", 1040, 100.0);
    }
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const auto sheets = Viewports(Db(), L"平面裁图1");
    ASSERT_EQ(sheets.size(), 1u);
    AcDbObjectPointer<AcDbViewport> vp(sheets[0], AcDb::kForRead);
    AcDbLayerTable* table = nullptr;
    Db()->getLayerTable(table, AcDb::kForRead);
    AcDbObjectId labelLayer;
    table->getAt(L"VR-ZH-DIM", labelLayer);
    table->close();
    EXPECT_TRUE(vp->isLayerFrozenInViewport(labelLayer));
    // The view turned by -pi about T: a model point p on the sheet at
    // C - (p - T), C the viewport's centre.
    const AcGePoint3d c = vp->centerPoint(), t = P(-100, -50);
    const auto onSheet = [&](const AcGePoint3d& p) {
        return AcGePoint3d(c.x - (p.x - t.x), c.y - (p.y - t.y), 0);
    };
    vp.close();
    std::vector<AcDbObjectId> copies;
    for (const AcDbObjectId& id : plantest::LayoutEntities(Db(), L"平面裁图1", AcDbText::desc())) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        if (CString(text->layer()).CompareNoCase(L"VR-ZH-DIM") == 0) copies.push_back(id);
    }
    ASSERT_EQ(copies.size(), 2u) << "the label outside the frame stays off the sheet";
    const Placed expected[] = {
        // Read at -pi / 2 on the sheet, turned to pi / 2: its box hangs from
        // the same point the other way.
        {onSheet(across), kSheetPi / 2, AcDb::kTextCenter, AcDb::kTextTop},
        // Read at pi, turned to 0: its box ends at the point.
        {onSheet(along), 0, AcDb::kTextRight, AcDb::kTextVertMid},
    };
    for (size_t i = 0; i < copies.size(); ++i) {
        AcDbObjectPointer<AcDbText> text(copies[i], AcDb::kForRead);
        const auto& e = expected[i];
        EXPECT_NEAR(text->alignmentPoint().x, e.at.x, 1e-6) << i;
        EXPECT_NEAR(text->alignmentPoint().y, e.at.y, 1e-6) << i;
        EXPECT_NEAR(std::remainder(text->rotation() - e.rotation, 2 * kSheetPi), 0, 1e-9) << i;
        EXPECT_EQ(text->horizontalMode(), e.mode) << i;
        EXPECT_EQ(text->verticalMode(), e.rise) << i;
        EXPECT_EQ(text->xData(L"DOZI_K"), nullptr) << i << ": the copy names no stake";
    }
}

TEST_F(LayoutCutTest, SevenSheetsOnOneLayoutStartASecondColumnAtTheBase) {
    for (int i = 0; i < 7; ++i)
        Frame(300.0 * i, 0, 0, 1000, i + 1, 0);
    Script(L"ALL\n\nok\n10,20\n"); // the frames, the missing title frame's box, the base point
    planworks::CutToLayoutsFn();
    const auto sheets = Viewports(Db(), L"平面裁图");
    ASSERT_EQ(sheets.size(), 7u);
    std::vector<AcGePoint3d> centres;
    for (const AcDbObjectId& id : sheets) {
        AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
        centres.push_back(vp->centerPoint());
    }
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(centres[i].x, centres[0].x, kSheetTol) << i;
        EXPECT_GT(centres[i].y, centres[i - 1].y) << i;
    }
    EXPECT_NEAR(centres[6].y, centres[0].y, kSheetTol) << "the seventh at the base's height";
    EXPECT_GT(centres[6].x, centres[0].x) << "in the next column";
}

TEST_F(LayoutCutTest, EditingAFrameKeepsItsSizeInTheModel) {
    const AcDbObjectId id = Frame(0, 0, 0, 1000, 1);
    wchar_t handle[32] = {};
    id.handle().getIntoAsciiBuffer(handle, 32);
    Script(std::wstring(L"handle ") + handle + L"\nMC\n500\n");
    planworks::EditFrameFn();
    AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForRead);
    EXPECT_EQ(frame->GetAttachment(), 5);
    EXPECT_EQ(frame->GetScale(), 500);
    EXPECT_NEAR(frame->GetWidth(), 400, kSheetTol);
    EXPECT_NEAR(frame->GetDrawingWidth(), 200, kSheetTol);
    EXPECT_NEAR(frame->GetDrawingHeight(), 100, kSheetTol);
}

TEST_F(LayoutCutTest, FramesAlongARoadExtendTheFirstAndLastRangeAndASingleOneBothWays) {
    StakedAxis(P(0, 0), P(1000, 0), 0, 1000, L"K1");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    planworks::RangeFrameSettings settings;
    settings.startExtension = 10;
    settings.endExtension = 20;
    settings.leftWidth = 30;
    settings.rightWidth = 40;
    settings.plotScale = 500;
    const struct {
        std::vector<std::pair<double, double>> ranges;
        std::vector<std::pair<double, double>> spans; // drawn x range of each frame
    } rows[] = {
        {{{100, 400}}, {{90, 420}}},
        {{{100, 400}, {400, 700}}, {{90, 400}, {400, 720}}},
    };
    for (const auto& row : rows) {
        const AcDbObjectIdArray frames = planworks::MakeRangeFrames(road, row.ranges, settings, 1000);
        ASSERT_EQ(frames.length(), static_cast<int>(row.spans.size()));
        for (int i = 0; i < frames.length(); ++i) {
            AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(frames[i], AcDb::kForRead);
            EXPECT_EQ(frame->GetNumber(), i + 1);
            EXPECT_EQ(frame->GetAttachment(), 4);
            EXPECT_NEAR(frame->GetLowerLeftPoint().x - kE, row.spans[i].first, 1e-6);
            EXPECT_NEAR(frame->GetDrawingWidth(), row.spans[i].second - row.spans[i].first, 1e-6);
            EXPECT_NEAR(frame->GetDrawingHeight(), 70, 1e-6) << "30 left and 40 right at 1:1000";
            EXPECT_NEAR(frame->GetLowerLeftPoint().y - kN, -40, 1e-6);
            frame.close();
            EXPECT_EQ(MultipleLayoutOfFrame(frames[i]), 0);
        }
    }
}
// A sheet that starts or ends the road reaches past what stands at that end
// (the end's name, its mark), a text height (2.5) clear; entities not wholly
// within the band's width (50) of the end are no part of it, and a larger
// extension of the dialog stands.
TEST_F(LayoutCutTest, FramesAtTheRoadsEndsHoldWhatStandsThere) {
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    // The start's name 5 to 3 m before it, the end's mark reaching 6 m past
    // it; a line from far behind the start and a circle 80 m behind it.
    auto* name = new AcDbText(P(-5, -1.25), L"QD", AcDbObjectId::kNull, 2.5, 0);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(name, true, id), Acad::eOk);
    ASSERT_EQ(DL::postToDatabase(new AcDbCircle(P(304, 10), AcGeVector3d::kZAxis, 2), true, id), Acad::eOk);
    Line(P(-200, 20), P(-10, 20));
    ASSERT_EQ(DL::postToDatabase(new AcDbCircle(P(-80, 0), AcGeVector3d::kZAxis, 1), true, id), Acad::eOk);
    planworks::RangeFrameSettings settings;
    const struct {
        double startExtension, endExtension;
        std::vector<std::pair<double, double>> ranges;
        std::vector<std::pair<double, double>> spans; // drawn x range of each frame
    } rows[] = {
        {0, 0, {{0, 150}, {150, 300}}, {{-7.5, 150}, {150, 308.5}}},
        {20, 1, {{0, 150}, {150, 300}}, {{-20, 150}, {150, 308.5}}},
        // A range short of the road's ends gets the dialog's extensions.
        {0, 0, {{10, 290}}, {{10, 290}}},
    };
    for (const auto& row : rows) {
        settings.startExtension = row.startExtension;
        settings.endExtension = row.endExtension;
        const AcDbObjectIdArray frames = planworks::MakeRangeFrames(road, row.ranges, settings, 1000);
        ASSERT_EQ(frames.length(), static_cast<int>(row.spans.size()));
        for (int i = 0; i < frames.length(); ++i) {
            AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(frames[i], AcDb::kForRead);
            EXPECT_NEAR(frame->GetLowerLeftPoint().x - kE, row.spans[i].first, 1e-6) << i;
            EXPECT_NEAR(frame->GetDrawingWidth(), row.spans[i].second - row.spans[i].first, 1e-6) << i;
            frame->upgradeOpen();
            frame->erase();
        }
    }
}

// The sheets of a drawing whose road is not the project's (no project road
// here) take the stakes of its one staked road; a new layout shows its sheet
// alone, beside its own viewport.
TEST_F(LayoutCutTest, SheetsTakeTheStakesOfTheDrawingsRoadAndShowOnlyTheirFrame) {
    StakedAxis(P(0, 0), P(300, 0), 0, 300, L"tt");
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"tt"), false));
    planworks::RangeFrameSettings settings;
    settings.multipleLayouts = true;
    ASSERT_EQ(planworks::MakeRangeFrames(road, {{0, 150}, {150, 300}}, settings, 1000).length(), 2);
    Script(L"ALL\n\n");
    planworks::CutToLayoutsFn();
    const struct {
        const wchar_t* layout;
        double start, end;
    } rows[] = {{L"平面裁图1", 0, 150}, {L"平面裁图2", 150, 300}};
    for (const auto& r : rows) {
        EXPECT_EQ(plantest::LayoutEntities(Db(), r.layout, AcDbViewport::desc()).size(), 2u) << r.layout;
        const auto sheets = Viewports(Db(), r.layout);
        ASSERT_EQ(sheets.size(), 1u) << r.layout;
        int kind = 0, page = 0, pages = 0;
        CString code, text, identifier;
        double start = -1, end = -1;
        AcGeVector3d vector;
        ASSERT_TRUE(BorderPub::GetMyBorderData(sheets[0], kind, code, page, pages, text, start, end, vector,
                                               identifier));
        EXPECT_EQ(code, L"tt") << r.layout;
        EXPECT_NEAR(start, r.start, 1e-6) << r.layout;
        EXPECT_NEAR(end, r.end, 1e-6) << r.layout;
    }
}

} // namespace
