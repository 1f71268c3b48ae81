#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/getol.h"
#include "testing/oracle.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kLayoutE = 500000, kLayoutN = 3000000;

struct SeenViewport {
    AcDbObjectId id;
    Adesk::Int16 number;
    AcGePoint3d centre;
    double width, height;
    AcGePoint2d viewCentre;
    double viewHeight;
};

AcDbObjectId blockOfLayout(AcDbDatabase& db, const wchar_t* name) {
    AcDbObjectPointer<AcDbLayout> layout(acdbLayoutManager()->findLayoutNamed(name, &db), AcDb::kForRead);
    return layout.openStatus() == Acad::eOk ? layout->getBlockTableRecordId() : AcDbObjectId();
}

std::vector<SeenViewport> viewportsOf(AcDbObjectId blockId) {
    std::vector<SeenViewport> seen;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return seen;
    for (const AcDbObjectId& id : block->entityIds()) {
        AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
        if (vp.openStatus() != Acad::eOk) continue;
        seen.push_back({id, vp->number(), vp->centerPoint(), vp->width(), vp->height(), vp->viewCenter(),
                        vp->viewHeight()});
    }
    return seen;
}

std::vector<SeenViewport> viewportsOf(AcDbDatabase& db, const wchar_t* layout) {
    return viewportsOf(blockOfLayout(db, layout));
}

// A drawing with a survey-sized model and a new layout "Plan".
struct LayoutDrawing {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId layoutId, blockId;
    LayoutDrawing() {
        db->setExtmin(AcGePoint3d(kLayoutE, kLayoutN, 0));
        db->setExtmax(AcGePoint3d(kLayoutE + 1200, kLayoutN + 400, 0));
        EXPECT_EQ(acdbLayoutManager()->createLayout(L"Plan", layoutId, blockId, db.get()), Acad::eOk);
    }
};

TEST(LayoutViewports, ANewLayoutHasNoViewportUntilItIsFirstMadeCurrent) {
    LayoutDrawing d;
    EXPECT_TRUE(viewportsOf(d.blockId).empty());
    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"Plan", d.db.get()), Acad::eOk);
    const std::vector<SeenViewport> seen = viewportsOf(d.blockId);
    ASSERT_EQ(seen.size(), 2u);
    // First the layout's own viewport over the whole sheet ...
    EXPECT_EQ(seen[0].number, 1);
    EXPECT_GT(seen[0].width, seen[1].width);
    EXPECT_GT(seen[0].height, seen[1].height);
    EXPECT_TRUE(seen[0].centre.isEqualTo(seen[1].centre));
    // ... then the viewport on the printable area that shows the whole model.
    EXPECT_EQ(seen[1].number, 2);
    const AcGePoint2d middle(kLayoutE + 600, kLayoutN + 200);
    AcGeTol atSurvey;
    atSurvey.setEqualPoint(ge::pointTolAt(AcGeTol(), middle));
    EXPECT_TRUE(seen[1].viewCentre.isEqualTo(middle, atSurvey));
    EXPECT_GE(seen[1].viewHeight * seen[1].width / seen[1].height, 1200 - ge::kRelTol * kLayoutN);
    EXPECT_GE(seen[1].viewHeight, 400 - ge::kRelTol * kLayoutN);
    // Model space never gets one.
    EXPECT_TRUE(viewportsOf(d.db->modelSpaceId()).empty());
}

TEST(LayoutViewports, ALayoutMadeCurrentAgainGetsNothingNew) {
    const struct {
        const char* name;
        int erasedAfterFirst; // viewports a module erases before the next activation
        std::size_t expected;
    } rows[] = {
        {"left as the host set it up", 0, 2},
        {"trimmed to its first viewport", 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LayoutDrawing d;
        AcDbLayoutManager* lm = acdbLayoutManager();
        ASSERT_EQ(lm->setCurrentLayout(L"Plan", d.db.get()), Acad::eOk);
        const std::vector<SeenViewport> first = viewportsOf(d.blockId);
        ASSERT_EQ(first.size(), 2u);
        for (int i = 0; i < row.erasedAfterFirst; ++i) {
            AcDbObjectPointer<AcDbViewport> vp(first[first.size() - 1 - i].id, AcDb::kForWrite);
            ASSERT_EQ(vp.openStatus(), Acad::eOk);
            vp->erase();
        }
        ASSERT_EQ(lm->setCurrentLayout(L"Model", d.db.get()), Acad::eOk);
        ASSERT_EQ(lm->setCurrentLayout(L"Plan", d.db.get()), Acad::eOk);
        const std::vector<SeenViewport> again = viewportsOf(d.blockId);
        ASSERT_EQ(again.size(), row.expected);
        EXPECT_EQ(again[0].id, first[0].id);
    }
}

TEST(LayoutViewports, ALayoutThatAlreadyHoldsAViewportIsNotSetUp) {
    LayoutDrawing d;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(d.blockId, AcDb::kForWrite);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        auto* own = new AcDbViewport;
        own->setCenterPoint(AcGePoint3d(100, 100, 0));
        AcDbObjectId id;
        ASSERT_EQ(block->appendAcDbEntity(id, own), Acad::eOk);
        own->close();
    }
    ASSERT_EQ(acdbLayoutManager()->setCurrentLayout(L"Plan", d.db.get()), Acad::eOk);
    const std::vector<SeenViewport> seen = viewportsOf(d.blockId);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].centre.isEqualTo(AcGePoint3d(100, 100, 0)));
}

TEST(LayoutViewports, ADxfRoundTripKeepsTheSetUpViewportsAndAddsNone) {
    // "Plan" is set up and then left for "Sheet", so one layout's viewports
    // are filed with the current paper space and the other's with its block.
    LayoutDrawing d;
    AcDbLayoutManager* lm = acdbLayoutManager();
    AcDbObjectId sheetLayout, sheetBlock;
    ASSERT_EQ(lm->createLayout(L"Sheet", sheetLayout, sheetBlock, d.db.get()), Acad::eOk);
    ASSERT_EQ(lm->setCurrentLayout(L"Plan", d.db.get()), Acad::eOk);
    ASSERT_EQ(lm->setCurrentLayout(L"Sheet", d.db.get()), Acad::eOk);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(d.db.get(), text), Acad::eOk);
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    const struct {
        const wchar_t* name;
        const char* trace;
    } layouts[] = {{L"Plan", "Plan"}, {L"Sheet", "Sheet"}};
    for (const auto& [name, trace] : layouts) {
        SCOPED_TRACE(trace);
        const std::vector<SeenViewport> written = viewportsOf(*d.db, name);
        std::vector<SeenViewport> read = viewportsOf(*back, name);
        ASSERT_EQ(read.size(), 2u);
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].number, written[i].number);
            EXPECT_TRUE(read[i].centre.isEqualTo(written[i].centre));
            EXPECT_NEAR(read[i].width, written[i].width, ge::kRelTol * written[i].width);
        }
        ASSERT_EQ(lm->setCurrentLayout(name, back.get()), Acad::eOk);
        EXPECT_EQ(viewportsOf(*back, name).size(), 2u);
    }
}

// The layout a drawing opens on as ezdxf reads it (the one whose block is
// *Paper_Space), and the radii of the circles of each paper layout.
const char kActiveLayout[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("active", doc.layouts.active_layout().name)
for name in sorted(doc.layouts.names()):
    if name != "Model":
        print(name, sorted(round(c.dxf.radius, 3) for c in doc.layouts.get(name).query("CIRCLE")))
)";

// The radii of the circles of a layout's block.
std::string radiiOf(AcDbDatabase& db, const wchar_t* layout) {
    std::ostringstream out;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockOfLayout(db, layout), AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return "no block";
    for (const AcDbObjectId& id : block->entityIds()) {
        AcDbObjectPointer<AcDbCircle> circle(id, AcDb::kForRead);
        if (circle.openStatus() == Acad::eOk) out << circle->radius() << " ";
    }
    return out.str();
}

// A drawing saved on a layout reopens on it, as the model it was left in
// does: the layout shown last is the one a reader opens (ezdxf's active
// layout, this reader's current one, again after a second save), and each
// layout keeps its own entities under whichever block name it is saved.
TEST(LayoutViewports, ADrawingReopensOnTheLayoutItWasSavedOn) {
    const struct {
        const char* what;
        std::vector<const wchar_t*> shown; // the layouts made current in turn
        const wchar_t* current;            // where it reopens
        const char* active;                // the paper layout ezdxf opens on
    } rows[] = {
        {"saved on a sheet", {L"Plan", L"Sheet"}, L"Sheet", "Sheet"},
        {"saved on the first layout", {L"Sheet", L"Layout1"}, L"Layout1", "Layout1"},
        {"saved in the model after a sheet", {L"Sheet", L"Plan", L"Model"}, L"Model", "Plan"},
        {"never on a sheet", {}, L"Model", "Layout1"},
    };
    const std::string python = platform::test::EzdxfPython();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("layoutsaved-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "active.py") << kActiveLayout;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LayoutDrawing d;
        AcDbLayoutManager* lm = acdbLayoutManager();
        AcDbObjectId sheetLayout, sheetBlock;
        ASSERT_EQ(lm->createLayout(L"Sheet", sheetLayout, sheetBlock, d.db.get()), Acad::eOk);
        // A circle of its own in each paper layout: 1 in Layout1, 2 in Plan,
        // 3 in Sheet.
        double radius = 1;
        for (const wchar_t* layout : {L"Layout1", L"Plan", L"Sheet"}) {
            AcDbObjectPointer<AcDbBlockTableRecord> block(blockOfLayout(*d.db, layout), AcDb::kForWrite);
            ASSERT_EQ(block.openStatus(), Acad::eOk);
            auto* circle = new AcDbCircle(AcGePoint3d(100, 100, 0), AcGeVector3d::kZAxis, radius++);
            AcDbObjectId id;
            ASSERT_EQ(block->appendAcDbEntity(id, circle), Acad::eOk);
            circle->close();
        }
        for (const wchar_t* layout : row.shown)
            ASSERT_EQ(lm->setCurrentLayout(layout, d.db.get()), Acad::eOk);
        std::string text;
        ASSERT_EQ(acdbDxfWriteString(d.db.get(), text), Acad::eOk);
        std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
        ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
        EXPECT_EQ(std::wstring(lm->findActiveLayout(true, back.get()).kwszPtr()), row.current);
        for (const wchar_t* layout : {L"Layout1", L"Plan", L"Sheet"})
            EXPECT_EQ(radiiOf(*back, layout), radiiOf(*d.db, layout));
        std::string again;
        ASSERT_EQ(acdbDxfWriteString(back.get(), again), Acad::eOk);
        std::unique_ptr<AcDbDatabase> third(new AcDbDatabase(false, true));
        ASSERT_EQ(acdbDxfReadBuffer(third.get(), again.data(), again.size()), Acad::eOk);
        EXPECT_EQ(std::wstring(lm->findActiveLayout(true, third.get()).kwszPtr()), row.current);
        if (python.empty()) continue;
        std::ofstream(dir / "saved.dxf", std::ios::binary | std::ios::trunc) << text;
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, dir / "active.py", (dir / "saved.dxf").string(), out), 0)
            << out;
        EXPECT_EQ(out, "active " + std::string(row.active) + "\nLayout1 [1.0]\nPlan [2.0]\nSheet [3.0]\n");
    }
    std::filesystem::remove_all(dir);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

} // namespace
