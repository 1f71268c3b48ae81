// Layers with linetype and colour, repeated block insertion and slides.
#include "drafting/layerinfo.h"
#include "drafting/layerslide.h"
#include "testkit/entities.h"

#include "drafting_test.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Runs KV::CreateLayer, KV::InsertBlock and KV::CreateSlide and compares the drawing, the system
// variables and the written files with what was asked for. The two interactive functions take
// their input from a queue that the case fills before the call, so the order of the queued strings
// has to follow the order of the prompts. Results are then read from the database itself, with
// this tolerance for points.
const AcGeTol kTol(1e-9, 1e-9);

class LayerSlideTest : public draftingtest::DraftingTest {
protected:
    // The T:\blocks and T:\out paths in the cases below lie under the t folder of the test's root,
    // so both folders must be there before anything is written.
    void SetUp() override {
        DraftingTest::SetUp();
        draftingtest::fs::create_directories(m_root / "t" / "blocks");
        draftingtest::fs::create_directories(m_root / "t" / "out");
    }

    // The call under test runs to its end without returning to the case, so all answers have to be
    // queued beforehand; they are used first in, first out.
    static void Script(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps)
            platform::Interaction::Instance().Push(s);
    }

    // Once appended, the line belongs to the database and is closed, not deleted. Both it and
    // model space are closed here so that the function under test can open them.
    AcDbObjectId AddLine(const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(a, b);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        ms->close();
        return id;
    }

    // The live entities of model space of a database, by class.
    static std::vector<std::wstring> Kinds(AcDbDatabase* db) {
        std::vector<std::wstring> kinds;
        suitetest::ForEachEntity<AcDbEntity>(db,
                                             [&](const AcDbEntity& e) { kinds.push_back(e.isA()->name()); });
        return kinds;
    }

    // A system variable arrives as a real or as an integer in the same union, so restype decides
    // which member is valid: VIEWSIZE is a real, REGENMODE an integer.
    double Number(const wchar_t* var) {
        resbuf rb;
        EXPECT_EQ(acedGetVar(var, &rb), RTNORM);
        return rb.restype == RTREAL ? rb.resval.rreal : rb.resval.rint;
    }

    bool Exists(const wchar_t* path) { return draftingtest::fs::exists(platform::MapPath(path)); }
};

TEST_F(LayerSlideTest, CreateLayerSetsLinetypeAndColour) {
    // An empty and a null name are both refused before the real layer is made.
    EXPECT_FALSE(KV::CreateLayer(L"", L"DASHED", 1, false));
    EXPECT_FALSE(KV::CreateLayer(nullptr, L"DASHED", 1, false));

    ASSERT_TRUE(KV::CreateLayer(L"PP-ROAD", L"DASHED", 3, true));
    {
        layerInfo layer(L"PP-ROAD");
        ASSERT_TRUE(layer.IsExist());
        EXPECT_EQ(layer.GetLineTypeName(), L"DASHED");
        EXPECT_EQ(layer.GetColorIndex(), 3);
    }
    // The last argument, true in the call above, makes the layer current.
    EXPECT_EQ(Eval(L"(getvar \"CLAYER\")"), L"\"PP-ROAD\"");

    const struct {
        const wchar_t* linetype;
        int colour;
        bool ok;
        int colourAfter;
    } rows[] = {
        {L"CONTINUOUS", -1, true, 3}, // -1 leaves the colour alone
        {L"NO-SUCH-LT", 5, false, 5}, // the colour is still set
        {L"DASHED", 300, false, 5},   // refused colour
        {L"", 2, false, 2},           // no linetype
    };
    // The rows work on one layer in turn, so each expected colour depends on the rows before: 3
    // stays, 5 is set despite the missing linetype, 300 is refused and leaves 5, then 2.
    for (const auto& row : rows) {
        EXPECT_EQ(KV::CreateLayer(L"PP-ROAD", row.linetype, row.colour, false), row.ok);
        EXPECT_EQ(layerInfo(L"PP-ROAD").GetColorIndex(), row.colourAfter);
    }
    // The first row gave the layer CONTINUOUS, so DASHED comes from the third: its linetype is
    // applied although its colour is refused. The empty name in the last row changes nothing.
    EXPECT_EQ(layerInfo(L"PP-ROAD").GetLineTypeName(), L"DASHED");
}

TEST_F(LayerSlideTest, InsertBlockAsksScalesWithTheLastAsDefault) {
    {
        // The block drawing is built in a database of its own, and the braces destroy it before
        // the insertion reads the file.
        AcDbDatabase file(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, file.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        ms->appendAcDbEntity(line);
        line->close();
        ms->close();
        ASSERT_EQ(acdbDxfOutDatabase(&file, L"T:\\blocks\\mark.dwg"), Acad::eOk);
    }
    // The user's own REGENMODE comes back, whatever it was.
    Eval(L"(setvar \"REGENMODE\" 0)");
    // Each insertion takes a point, a scale and a rotation. Enter at the scale accepts the
    // default, which is the last scale used, so the third block gets 2.5 after the cancelled try.
    // A refused value costs one more answer, hence the longer second row.
    Script({
        L"10,20", L"", L"30",                // default scale 1.00, rotation 30
        L"40,20", L"0", L"-2", L"2.5", L"0", // zero and negative refused
        L"50,50", L"<esc>", L"", L"90",      // a cancelled scale is asked again
        L"",                                 // Enter ends
    });
    // Discards earlier output so that the text read after the call holds its prompts alone.
    Printed();
    EXPECT_TRUE(KV::InsertBlock(L"T:\\blocks\\mark"));
    std::wstring printed = Printed();
    size_t first = printed.find(L"输入块比例<1.00>:");
    size_t later = printed.find(L"输入块比例<2.50>:");
    EXPECT_NE(first, std::wstring::npos);
    EXPECT_NE(later, std::wstring::npos);
    EXPECT_NE(printed.find(L"输入块旋转角度<0.0>:"), std::wstring::npos);
    EXPECT_EQ(Number(L"REGENMODE"), 0);

    // Rotations are typed in degrees but stored in radians: 30 becomes pi/6 and 90 becomes pi/2.
    const struct {
        AcGePoint3d at;
        double scale, rotation;
    } expected[] = {
        {{10, 20, 0}, 1.0, ge::kPi / 6},
        {{40, 20, 0}, 2.5, 0},
        {{50, 50, 0}, 2.5, ge::kPi / 2},
    };
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    // Has to stop the case on failure, because the loop indexes both ids and expected up to 2.
    ASSERT_EQ(ids.length(), 3);
    for (int i = 0; i < 3; ++i) {
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(ref->position().isEqualTo(expected[i].at, kTol)) << i;
        EXPECT_NEAR(ref->scaleFactors().sx, expected[i].scale, 1e-9) << i;
        EXPECT_NEAR(ref->scaleFactors().sy, expected[i].scale, 1e-9) << i;
        EXPECT_NEAR(ref->rotation(), expected[i].rotation, 1e-9) << i;
        ref->close();
    }
}

TEST_F(LayerSlideTest, CreateSlideWritesCopiesAndKeepsTheDrawing) {
    AddLine(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0));
    AddLine(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 8, 0));
    AddLine(AcGePoint3d(50, 50, 0), AcGePoint3d(60, 50, 0)); // outside the window
    // An older drawing of the same name is replaced.
    draftingtest::WriteText(L"T:\\out\\sign.dwg", L"old");
    // Taken before the slide is made, to show afterwards that the zoom was put back.
    double size = Number(L"VIEWSIZE");

    // The insertion point comes first, then the two corners of the window.
    Script({L"1,1", L"0,0", L"10,10"});
    ASSERT_TRUE(KV::CreateSlide(L"T:\\out\\sign"));
    EXPECT_TRUE(Exists(L"T:\\out\\sign.sld"));
    // The drawing and the view are as they were.
    EXPECT_EQ(Kinds(Db()).size(), 3u);
    EXPECT_NEAR(Number(L"VIEWSIZE"), size, 1e-9);

    // The first argument is false because readDwgFile needs a database without the default
    // contents.
    auto written = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(written->readDwgFile(L"T:\\out\\sign.dwg"), Acad::eOk);
    // Two of the three lines lie in the window from 0,0 to 10,10. That the file can be read at all
    // shows that the old text was replaced.
    EXPECT_EQ(Kinds(written.get()), (std::vector<std::wstring>{L"AcDbLine", L"AcDbLine"}));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, written->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    // The insertion point is the origin of the block drawing.
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(0, 0, 0), kTol));
    line->close();
}

TEST_F(LayerSlideTest, CreateSlideRefusals) {
    AddLine(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0));
    // Each script breaks off one prompt later than the one before, and the last answers everything
    // but encloses nothing.
    const struct {
        const char* what;
        std::vector<const wchar_t*> script;
    } rows[] = {
        {"no insertion point", {L""}},
        {"no first corner", {L"1,1", L""}},
        {"cancelled second corner", {L"1,1", L"0,0", L"<esc>"}},
        {"nothing inside", {L"1,1", L"100,100", L"200,200"}},
    };
    for (const auto& row : rows) {
        // Queued just before the call, so each refusal starts with its own answers.
        for (const wchar_t* s : row.script)
            platform::Interaction::Instance().Push(s);
        EXPECT_FALSE(KV::CreateSlide(L"T:\\out\\none")) << row.what;
        EXPECT_FALSE(Exists(L"T:\\out\\none.sld")) << row.what;
        EXPECT_FALSE(Exists(L"T:\\out\\none.dwg")) << row.what;
    }
    EXPECT_EQ(Kinds(Db()).size(), 1u);
}

} // namespace
