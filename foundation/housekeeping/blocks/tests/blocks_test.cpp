// BlockRename and the mirror commands as the console host runs them, checked
// in the saved drawing.
#include "scriptfixture.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hktest {
namespace {

// Picks through the block filter go by point: each reference's line starts
// at its insertion point.
const std::wstring kAtR1 = L"500000,3000000";
// These literals have to agree with kX + 10 and kX + 20 in SetUp; a change to the base point or
// the spacing there must be made here too.
const std::wstring kAtR2 = L"500010,3000000";
const std::wstring kAtLocked = L"500020,3000000";

class BlockCommandsTest : public ScriptTest {
protected:
    // r1 and r2 share the block OLD, so a rename has to show through both. The third reference
    // sits on L, the locked layer, and uses another block, whose name doubles as the one already
    // taken in the rename test.
    void SetUp() override {
        ScriptTest::SetUp();
        Layer(L"L", false, false, true);
        Block(L"OLD");
        Block(L"OTHER");
        r1 = Insert(L"OLD", L"0", kX, kY);
        r2 = Insert(L"OLD", L"0", kX + 10, kY);
        locked = Insert(L"OTHER", L"L", kX + 20, kY);
        // A rotation other than zero, so that a mirror command which reset or negated the angle
        // would be noticed.
        SetRotation(r1, kRotation);
    }
    // Finds the reference by handle in the fixture's own drawing. It is closed at the end because
    // a reference left open for write could not be opened again by later code.
    void SetRotation(const std::wstring& handle, double rotation) {
        AcDbObjectId id;
        Db()->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
        AcDbBlockReference* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, id, AcDb::kForWrite), Acad::eOk);
        reference->setRotation(rotation);
        reference->close();
    }
    struct Reference {
        std::wstring block;
        AcGeScale3d scale;
        AcGePoint3d position;
        double rotation = 0;
    };
    // Reads one reference from a saved database into plain values, so nothing stays open while the
    // checks run. If the reference does not open, block stays empty and the comparison with a real
    // block name fails.
    static Reference Read(AcDbDatabase* db, const std::wstring& handle) {
        Reference out;
        AcDbObjectId id;
        db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return out;
        out.scale = reference->scaleFactors();
        out.position = reference->position();
        out.rotation = reference->rotation();
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const wchar_t* name = nullptr;
            // getName hands out a pointer to the record's own text, so it is copied into out.block
            // before the record closes.
            block->getName(name);
            out.block = name != nullptr ? name : L"";
            block->close();
        }
        reference->close();
        return out;
    }
    // Takes the row's name because the tests here run several scripts in a loop, and a failure has
    // to tell which one it belongs to.
    static void NoFailures(const Result& result, const char* what) {
        EXPECT_EQ(result.run.status, 0) << what;
        for (const auto& failure : result.run.failures)
            ADD_FAILURE() << what << ": " << platform::WideToUtf8(failure);
    }
    static constexpr double kRotation = 0.5;
    std::wstring r1, r2, locked;
};

// In the first row the empty line accepts the default OLD, which is refused as already present;
// NEW then renames the block, the command asks for another reference, and Esc ends it, so picks is
// 2. In the other two rows a refused name is followed by Esc at the name prompt, which ends the
// command without a second pick.
TEST_F(BlockCommandsTest, BlockRenameAsksUntilANewValidNameIsGiven) {
    const struct {
        const char* what;
        std::wstring script;
        std::vector<std::wstring> printed;
        const wchar_t* block; // the references' block afterwards
        int picks;            // how often a reference was asked for
    } rows[] = {
        {"Enter gives the old name, then NEW",
         L"BlockRename\n" + kAtR1 + L"\n\nNEW\n<esc>",
         {L"\n图块名称: OLD", L"\n输入图块的新名称<OLD>: ", L"\n当前图中已经存在名称为\"OLD\"的图块。",
          L"\n图块\"OLD\"已经改名为\"NEW\"。"},
         L"NEW",
         2},
        {"an invalid name, then Esc ends the command",
         L"BlockRename\n" + kAtR1 + L"\na<b\n<esc>",
         {L"\n图块名称\"a<b\"无效。"},
         L"OLD",
         1},
        {"the name of another block",
         L"BlockRename\n" + kAtR2 + L"\nOTHER\n<esc>",
         {L"\n当前图中已经存在名称为\"OTHER\"的图块。"},
         L"OLD",
         1},
    };
    for (const auto& row : rows) {
        // A run starts from the drawing built in SetUp, not from the previous result: the first
        // row leaves NEW, yet the second expects OLD.
        const Result result = Run(row.script);
        NoFailures(result, row.what);
        ASSERT_NE(result.saved, nullptr) << row.what;
        for (const std::wstring& text : row.printed)
            EXPECT_NE(result.printed.find(text), std::wstring::npos)
                << row.what << ": " << platform::WideToUtf8(text) << "\n" << platform::WideToUtf8(result.printed);
        // The count tells "asked for the name again" from "asked for a reference again", which the
        // printed texts alone would not.
        EXPECT_EQ(Occurrences(result.printed, L"选择要改名的图块: "), row.picks) << row.what;
        // The name belongs to the block, not to the reference, so r2 must show it even where r1
        // was the one picked.
        EXPECT_EQ(Read(result.saved.get(), r1).block, row.block) << row.what;
        EXPECT_EQ(Read(result.saved.get(), r2).block, row.block) << row.what;
    }
}

// Mirroring twice has to give back the scale of 1, which shows the command flips the present sign
// and does not just set -1. In the last row the locked pick must end the first command: only then
// is the next line taken as a command name, and r1 ends with the vertical mirror alone.
TEST_F(BlockCommandsTest, TheMirrorCommandsNegateOneScaleInPlace) {
    const struct {
        const char* what;
        std::wstring script;
        AcGeScale3d scale; // of r1 afterwards
    } rows[] = {
        {"horizontal", L"BlkHorzMirrorRotate\n" + kAtR1 + L"\n<esc>", {-1, 1, 1}},
        {"vertical", L"BlkVertMirrorRotate\n" + kAtR1 + L"\n<esc>", {1, -1, 1}},
        {"horizontal twice", L"KvBlkHorzMirrorRotate\n" + kAtR1 + L"\n" + kAtR1 + L"\n<esc>", {1, 1, 1}},
        {"a locked reference ends the command",
         L"BlkHorzMirrorRotate\n" + kAtLocked + L"\nBlkVertMirrorRotate\n" + kAtR1 + L"\n<esc>",
         {1, -1, 1}},
    };
    for (const auto& row : rows) {
        const Result result = Run(row.script);
        NoFailures(result, row.what);
        ASSERT_NE(result.saved, nullptr) << row.what;
        const Reference r = Read(result.saved.get(), r1);
        // Exact comparison is fine here, as negating 1 involves no rounding, and position and
        // rotation should come back untouched.
        EXPECT_EQ(r.scale.sx, row.scale.sx) << row.what;
        EXPECT_EQ(r.scale.sy, row.scale.sy) << row.what;
        EXPECT_EQ(r.scale.sz, row.scale.sz) << row.what;
        EXPECT_EQ(r.position, AcGePoint3d(kX, kY, 0)) << row.what;
        EXPECT_EQ(r.rotation, kRotation) << row.what;
        // Checked in all rows, so it also covers the row where the locked reference was picked.
        const Reference l = Read(result.saved.get(), locked);
        EXPECT_EQ(l.scale.sx, 1.0) << row.what << ": the locked reference stays";
    }
}

} // namespace
} // namespace hktest
