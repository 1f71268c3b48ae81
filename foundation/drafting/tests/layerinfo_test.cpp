// The layer wrapper on small drawings.
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "drafting_test.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace {

// Checks layerInfo by its own answers and, separately, by the layer table, CLAYER and selection
// sets of the drawing, so a wrapper that merely remembers a value would not pass. One case wraps a
// layer that is not there, one builds up state on a single layer, where each step relies on those
// before it, and one deletes entities by layer name and by pattern.
class LayerInfoTest : public draftingtest::DraftingTest {
protected:
    bool HasLayer(const wchar_t* name) {
        AcDbLayerTable* t = nullptr;
        if (Db()->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return false;
        // The answer is taken before the close, since the table pointer must not be used after it;
        // a table left open for read would block later opens for write.
        bool has = t->has(name);
        t->close();
        return has;
    }
};

TEST_F(LayerInfoTest, MissingLayerRefusesEverything) {
    layerInfo layer(L"NOPE", false);
    EXPECT_FALSE(layer.IsExist());
    EXPECT_FALSE(layer.SetIsOff(true));
    EXPECT_FALSE(layer.SetIsLocked(true));
    EXPECT_FALSE(layer.SetColorIndex(3));
    EXPECT_EQ(layer.GetColorIndex(), -1);
    EXPECT_EQ(layer.SetColor(0x0000FF), 0);
    EXPECT_FALSE(layer.Rename(L"X"));
    EXPECT_FALSE(layer.SetCurLayer());
    EXPECT_FALSE(HasLayer(L"NOPE"));
    // An empty name cannot be looked up, and the wrapper reports this through its error status.
    layerInfo empty(L"", false);
    EXPECT_EQ(empty.GetErrorStatus(), Acad::eKeyNotFound);
}

TEST_F(LayerInfoTest, CreatesAndChanges) {
    layerInfo layer(L"PP-TEST", true);
    ASSERT_TRUE(layer.IsExist());
    EXPECT_TRUE(HasLayer(L"PP-TEST"));
    struct {
        int index;
        bool ok;
    } colours[] = {{257, false}, {-1, false}, {0, true}, {256, true}, {3, true}};
    // Both ends of the accepted range, 0 and 256, are tried with a neighbour outside each. The
    // valid 3 stands last because the checks below expect the colour the loop leaves.
    for (auto& c : colours)
        EXPECT_EQ(layer.SetColorIndex(c.index), c.ok) << c.index;
    EXPECT_EQ(layer.GetColorIndex(), 3);
    EXPECT_TRUE(layer.SetIsOff(true));
    EXPECT_TRUE(layer.IsOff());
    EXPECT_FALSE(layer.IsFrozen());
    // Asking to create a layer that exists must not reset it: off and colour 3 survive.
    layerInfo again(L"PP-TEST", true);
    EXPECT_TRUE(again.IsOff());
    EXPECT_EQ(again.GetColorIndex(), 3);
    // The linetype is loaded and given to the layer; no record is renamed.
    EXPECT_TRUE(layer.SetLineTypeName(L"DASHED"));
    EXPECT_FALSE(layer.SetLineTypeName(L"NO-SUCH-LINETYPE"));
    // A new wrapper reads the drawing again, which also shows that the refused linetype left
    // DASHED in place.
    layerInfo reread(L"PP-TEST", false);
    EXPECT_EQ(reread.GetLineTypeName(), L"DASHED");
    // Giving a second layer the same linetype leaves the record's name alone.
    layerInfo other(L"0", false);
    EXPECT_TRUE(other.SetLineTypeName(L"DASHED"));
    EXPECT_EQ(layerInfo(L"PP-TEST").GetLineTypeName(), L"DASHED");
    // Made current from off, frozen and locked.
    ASSERT_TRUE(layer.SetIsLocked(true));
    ASSERT_TRUE(layer.SetIsFrozen(false));
    EXPECT_TRUE(layer.SetCurLayer());
    EXPECT_FALSE(layer.IsOff());
    EXPECT_FALSE(layer.IsLocked());
    EXPECT_EQ(Eval(L"(getvar \"CLAYER\")"), L"\"PP-TEST\"");
    // Renamed: later operations follow the new name.
    EXPECT_TRUE(layer.Rename(L"PP-NEW"));
    EXPECT_EQ(layer.Name(), L"PP-NEW");
    EXPECT_TRUE(layer.SetColorIndex(5));
    EXPECT_EQ(layerInfo(L"PP-NEW").GetColorIndex(), 5);
}

TEST_F(LayerInfoTest, DeletingEntitiesAndLayers) {
    layerInfo a(L"A-1", true), b(L"A-2", true), c(L"B-1", true);
    for (const wchar_t* name : {L"A-1", L"A-2", L"B-1"}) {
        std::wstring expr = std::wstring(L"(entmake '((0 . \"LINE\") (8 . \"") + name +
                            L"\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))";
        Eval(expr);
    }
    // Answers presence, not a number of entities: "1" for one or more on the layer, "0" for none.
    auto count = [this](const wchar_t* layer) {
        std::wstring n = Eval(std::wstring(L"(if (ssget \"X\" '((8 . \"") + layer + L"\"))) 1 0)");
        return n;
    };
    EXPECT_TRUE(layerInfo::DeleteAllEntity(L"A-1"));
    EXPECT_EQ(count(L"A-1"), L"0");
    EXPECT_EQ(count(L"A-2"), L"1");
    // The name is matched as a wildcard pattern, so A-2 is emptied while B-1 keeps its line.
    EXPECT_TRUE(layerInfo::DeleteAllEntity(L"A-*"));
    EXPECT_EQ(count(L"A-2"), L"0");
    EXPECT_EQ(count(L"B-1"), L"1");
    EXPECT_FALSE(layerInfo::DeleteAllEntity(L""));
    EXPECT_TRUE(c.Erase(true));
    EXPECT_EQ(count(L"B-1"), L"0");
    EXPECT_FALSE(HasLayer(L"B-1"));
}

} // namespace
