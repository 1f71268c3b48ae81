// Interactive block placement and the block queries, on drawings made here.
#include "drafting/blockinfo.h"

#include "drafting_test.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ed/grdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const AcGeTol kTol(1e-9, 1e-9);

class BlockInfoTest : public draftingtest::DraftingTest {
protected:
    void SetUp() override {
        DraftingTest::SetUp();
        draftingtest::fs::create_directories(m_root / "t" / "blocks");
    }

    // A drawing file of two lines: (0,0)-(10,0) and (0,0)-(0,4).
    static void MakeDoorFile(const wchar_t* path) {
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        for (auto* line : {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                           new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0))}) {
            ASSERT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
            line->close();
        }
        ms->close();
        ASSERT_EQ(acdbDxfOutDatabase(&db, path), Acad::eOk);
    }

    // A block of the drawing with one line, and `refs` references of it
    // along x (the user's own references).
    AcDbObjectIdArray MakeBlock(const wchar_t* name, int refs, bool withLine = true) {
        AcDbObjectIdArray ids;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord();
        record->setName(name);
        AcDbObjectId blockId;
        EXPECT_EQ(table->add(blockId, record), Acad::eOk);
        table->close();
        if (withLine) {
            auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
            record->appendAcDbEntity(line);
            line->close();
        }
        record->close();
        for (int i = 0; i < refs; ++i)
            ids.append(AddRef(blockId, AcGePoint3d(100.0 * (i + 1), 0, 0)));
        return ids;
    }

    AcDbObjectId AddRef(AcDbObjectId blockId, const AcGePoint3d& at) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* ref = new AcDbBlockReference(at, blockId);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
        ref->close();
        ms->close();
        return id;
    }

    struct RefState {
        bool exists = false; // opened at all (erased or not)
        bool erased = false;
        bool visible = false;
        AcGePoint3d position;
    };
    static RefState State(AcDbObjectId id) {
        RefState s;
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead, true) != Acad::eOk) return s;
        s.exists = true;
        s.erased = ref->isErased();
        s.visible = ref->visibility() == AcDb::kVisible;
        s.position = ref->position();
        ref->close();
        return s;
    }

    // The live block references of model space.
    AcDbObjectIdArray LiveRefs() {
        AcDbObjectIdArray ids;
        CStringArray names;
        blockInfo::GetBlockIDsAndNames(ids, names, Db(), true);
        return ids;
    }

    static void Script(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps)
            platform::Interaction::Instance().Push(s);
    }
};

TEST_F(BlockInfoTest, InsertsAFileRepeatedlyAndErasesTheUnplacedCopy) {
    MakeDoorFile(L"T:\\blocks\\door.dwg");
    AcDbObjectId placed, waiting;
    {
        blockInfo info;
        ASSERT_TRUE(info.SetBlockFileName(L"T:\\blocks\\door.dwg", true));
        blockInfo::blockStruct block;
        ASSERT_TRUE(info.GetBlockParam(block));
        EXPECT_EQ(block.blockName, L"door");
        EXPECT_EQ(block.fileName, L"T:\\blocks\\door.dwg");
        EXPECT_EQ(block.entityIds.length(), 2);
        // The new reference waits hidden.
        EXPECT_FALSE(State(block.refId).visible);

        Printed();
        Script({L"drag 5,5", L"drag 7,8", L"point 20,30"});
        ASSERT_TRUE(info.InsertDrag(true));
        EXPECT_NE(
            Printed().find(L"这里是blockDrag::sPromptPrefix前缀|左键插入，右键及ESC键退出(Z放缩 W窗口放缩 "
                           L"P移屏 U回退:)"),
            std::wstring::npos);
        placed = block.refId;
        RefState p = State(placed);
        EXPECT_TRUE(p.visible);
        EXPECT_TRUE(p.position.isEqualTo(AcGePoint3d(20, 30, 0), kTol));

        // A fresh hidden copy of the same block at the same place is next.
        ASSERT_TRUE(info.GetBlockParam(block));
        waiting = block.refId;
        EXPECT_NE(waiting, placed);
        EXPECT_FALSE(State(waiting).visible);
        EXPECT_TRUE(State(waiting).position.isEqualTo(AcGePoint3d(20, 30, 0), kTol));

        // Esc: the drag ends with true, the copy stays where it was moved.
        Script({L"drag 1,1", L"<esc>"});
        EXPECT_TRUE(info.InsertDrag(false));
        EXPECT_TRUE(State(waiting).visible);
        EXPECT_TRUE(State(waiting).position.isEqualTo(AcGePoint3d(1, 1, 0), kTol));
    }
    // Destroyed: the unplaced copy is erased, the placed reference stays.
    EXPECT_TRUE(State(waiting).erased);
    EXPECT_FALSE(State(placed).erased);
    EXPECT_EQ(LiveRefs().length(), 1);
}

TEST_F(BlockInfoTest, TheUsersReferenceIsMovedButNeverHiddenOrErased) {
    AcDbObjectIdArray refs = MakeBlock(L"SIGN", 1);
    const AcGePoint3d home(100, 0, 0);
    // By name (case ignored), by file whose block already exists, by id.
    MakeDoorFile(L"T:\\blocks\\sign.dwg");
    const struct {
        const char* how;
        int kind;
    } rows[] = {{"name", 0}, {"file", 1}, {"id", 2}};
    for (const auto& row : rows) {
        {
            blockInfo info;
            bool chosen = row.kind == 0   ? info.SetBlockName(L"sign", false)
                          : row.kind == 1 ? info.SetBlockFileName(L"T:\\blocks\\sign.dwg", false)
                                          : info.SetBlockID(refs[0], false);
            ASSERT_TRUE(chosen) << row.how;
            blockInfo::blockStruct block;
            ASSERT_TRUE(info.GetBlockParam(block));
            EXPECT_EQ(block.refId, refs[0]) << row.how;
            EXPECT_TRUE(State(refs[0]).visible) << row.how;
            // Cancelled: back where the drag found it.
            Script({L"drag 5,5", L"<esc>"});
            EXPECT_TRUE(info.InsertDrag(false));
            EXPECT_TRUE(State(refs[0]).position.isEqualTo(home, kTol)) << row.how;
        }
        RefState s = State(refs[0]);
        EXPECT_FALSE(s.erased) << row.how;
        EXPECT_TRUE(s.visible) << row.how;
    }
    // Placed by a click, it stays at the new place after the object ends.
    {
        blockInfo info;
        ASSERT_TRUE(info.SetBlockID(refs[0], false));
        Script({L"point 50,60"});
        EXPECT_TRUE(info.InsertDrag(false));
    }
    EXPECT_TRUE(State(refs[0]).position.isEqualTo(AcGePoint3d(50, 60, 0), kTol));
    EXPECT_FALSE(State(refs[0]).erased);
    EXPECT_EQ(LiveRefs().length(), 1);
}

TEST_F(BlockInfoTest, RefusedChoices) {
    MakeBlock(L"EMPTYREFS", 0);
    MakeDoorFile(L"T:\\blocks\\EMPTYREFS.dwg");
    blockInfo info;
    // A block without references taken from a file: the internal error box.
    Script({L"ok"});
    EXPECT_FALSE(info.SetBlockFileName(L"T:\\blocks\\EMPTYREFS.dwg", false));
    bool shown = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"blockInfo::SetBlockFileName 内部错误") != std::wstring::npos;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(info.SetBlockFileName(L"T:\\blocks\\missing.dwg", true));
    EXPECT_FALSE(info.SetBlockFileName(L"", true));
    EXPECT_FALSE(info.SetBlockFileName(L"T:\\blocks\\EMPTYREFS.dwg", true, CString(L'B', 260)));
    EXPECT_FALSE(info.SetBlockName(L"NOSUCH", true));
    // Not ready: nothing to drag or read.
    EXPECT_FALSE(info.InsertDrag(false));
    EXPECT_FALSE(info.Insert(false));
    AcGePoint3d p;
    EXPECT_FALSE(info.GetInsertPoint(p));
    EXPECT_FALSE(info.SetInsertPoint(p));
    EXPECT_EQ(LiveRefs().length(), 0);
}

TEST_F(BlockInfoTest, KeysDuringTheDrag) {
    AcDbObjectIdArray refs = MakeBlock(L"MARK", 1);
    const struct {
        const char* what;
        std::vector<const wchar_t*> script;
        AcGePoint3d placedAt;
        bool ends; // ended by U without a placement
        const wchar_t* printed;
    } rows[] = {
        // Right click and Backspace change nothing; the drag goes on.
        {"right click, backspace",
         {L"rclick 3,3", L"key 8", L"drag 4,4", L"point 9,9"},
         {9, 9, 0},
         false,
         L""},
        // Z: real-time zoom; keys outside 8..122 are ignored.
        {"zoom, other keys", {L"key 90", L"key 200", L"key 7", L"point 8,8"}, {8, 8, 0}, false, L""},
        // W: a window zoom from two corners; P: a pan between two points.
        {"window, pan",
         {L"key 119", L"0,0", L"400,300", L"key 80", L"0,0", L"10,0", L"point 7,7"},
         {7, 7, 0},
         false,
         L""},
        // U: back to the mark of this drag, the prompt again, and the end.
        {"undo", {L"drag 30,30", L"key 85"}, {100, 0, 0}, true, L"\n UNDO成功！"},
    };
    for (const auto& row : rows) {
        blockInfo info;
        ASSERT_TRUE(info.SetBlockID(refs[0], true)) << row.what;
        blockInfo::blockStruct block;
        ASSERT_TRUE(info.GetBlockParam(block));
        for (const wchar_t* s : row.script)
            platform::Interaction::Instance().Push(s);
        Printed();
        ASSERT_TRUE(info.InsertDrag(false)) << row.what;
        std::wstring printed = Printed();
        EXPECT_NE(printed.find(row.printed), std::wstring::npos) << row.what;
        EXPECT_TRUE(State(block.refId).position.isEqualTo(row.placedAt, kTol)) << row.what;
        if (row.ends) {
            // The prompt was shown again after the undo message.
            EXPECT_GT(printed.rfind(L"sPromptPrefix"), printed.find(L"UNDO成功")) << row.what;
            // No mark left of this object's: U cannot step back further.
            Printed();
            EXPECT_TRUE(info.OnUndo(false));
            EXPECT_NE(Printed().find(L"\n你不能UNDO了！"), std::wstring::npos);
        }
        if (std::string(row.what) == "window, pan") {
            resbuf centre;
            ASSERT_EQ(acedGetVar(L"VIEWCTR", &centre), RTNORM);
            EXPECT_NEAR(centre.resval.rpoint[0], 190, 1e-9);
            EXPECT_NEAR(centre.resval.rpoint[1], 150, 1e-9);
        }
    }
}

TEST_F(BlockInfoTest, ACopyNeverErasesWhatTheOriginalPlaced) {
    AcDbObjectIdArray refs = MakeBlock(L"POST", 1);
    AcDbObjectId fresh;
    {
        blockInfo original;
        ASSERT_TRUE(original.SetBlockID(refs[0], true));
        original.Insert(true); // places the copy made above, prepares another
        blockInfo::blockStruct block;
        ASSERT_TRUE(original.GetBlockParam(block));
        fresh = block.refId;
        blockInfo copy(original);
        ASSERT_TRUE(original.Insert(false)); // the fresh one is placed too
        // The copy still lists it as temporary; destroying the copy must not
        // erase it.
    }
    EXPECT_FALSE(State(fresh).erased);
    EXPECT_TRUE(State(fresh).visible);
    EXPECT_EQ(LiveRefs().length(), 3);
}

TEST_F(BlockInfoTest, SaveParksTheCurrentBlockAndRestoreBringsItBack) {
    AcDbObjectIdArray refs = MakeBlock(L"LAMP", 1);
    AcDbObjectId copy;
    {
        blockInfo info;
        ASSERT_TRUE(info.SetBlockID(refs[0], true));
        blockInfo::blockStruct block;
        ASSERT_TRUE(info.GetBlockParam(block));
        copy = block.refId;
        info.Save();
        AcGePoint3d p;
        EXPECT_FALSE(info.GetInsertPoint(p));
        info.Restore();
        ASSERT_TRUE(info.GetInsertPoint(p));
        EXPECT_TRUE(p.isEqualTo(AcGePoint3d(100, 0, 0), kTol));
    }
    // The copy made here was never placed: it goes; the user's stays.
    EXPECT_TRUE(State(copy).erased);
    EXPECT_FALSE(State(refs[0]).erased);
}

TEST_F(BlockInfoTest, QueriesOfModelSpace) {
    // Without references the lists stay as given and their size comes back.
    AcDbObjectIdArray ids;
    CStringArray names;
    names.Add(L"keep1");
    names.Add(L"keep2");
    EXPECT_EQ(blockInfo::GetBlockIDsAndNames(ids, names, nullptr, true), 2);
    EXPECT_EQ(names[0], L"keep1");

    AcDbObjectIdArray a = MakeBlock(L"ALPHA", 2);
    AcDbObjectIdArray b = MakeBlock(L"BETA", 1);
    ASSERT_EQ(blockInfo::GetBlockIDsAndNames(ids, names, nullptr, true), 3);
    EXPECT_EQ(names[0], L"ALPHA");
    EXPECT_EQ(names[2], L"BETA");
    EXPECT_EQ(ids[2], b[0]);

    // Case ignored; ids untouched when nothing matches.
    AcDbObjectIdArray found;
    EXPECT_EQ(blockInfo::GetBlockID(L"alpha", found, nullptr), 2);
    EXPECT_EQ(found[1], a[1]);
    EXPECT_EQ(blockInfo::GetBlockID(L"gamma", found, nullptr), 0);
    EXPECT_EQ(found.length(), 2);

    // Erased references: skipped or listed as asked; the block's data
    // tells live and erased references apart.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, a[0], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    EXPECT_EQ(blockInfo::GetBlockIDsAndNames(ids, names, nullptr, true), 2);
    EXPECT_EQ(blockInfo::GetBlockIDsAndNames(ids, names, nullptr, false), 3);
    blockInfo::blockStruct data;
    EXPECT_FALSE(blockInfo::GetBlockData(a[1], nullptr));
    ASSERT_TRUE(blockInfo::GetBlockData(a[1], &data));
    EXPECT_EQ(data.blockName, L"ALPHA");
    EXPECT_EQ(data.refIds.length(), 1);
    EXPECT_EQ(data.erasedRefIds.length(), 1);
    EXPECT_EQ(data.entityIds.length(), 1);
    EXPECT_TRUE(data.insertPoint.isEqualTo(AcGePoint3d(200, 0, 0), kTol));
    EXPECT_TRUE(data.extents.maxPoint().isEqualTo(AcGePoint3d(210, 0, 0), kTol));
    AcDbExtents rect;
    ASSERT_TRUE(blockInfo::GetBlockRect(a[1], rect));
    EXPECT_TRUE(rect.minPoint().isEqualTo(AcGePoint3d(200, 0, 0), kTol));
}

TEST_F(BlockInfoTest, MirrorIsKeptByLaterChanges) {
    AcDbObjectIdArray refs = MakeBlock(L"ARROW", 1);
    blockInfo info;
    ASSERT_TRUE(info.SetBlockID(refs[0], false));
    info.mirror(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
    AcDbExtents rect;
    ASSERT_TRUE(blockInfo::GetBlockRect(refs[0], rect));
    EXPECT_TRUE(rect.minPoint().isEqualTo(AcGePoint3d(-110, 0, 0), kTol));
    // Moving it afterwards keeps it mirrored.
    ASSERT_TRUE(info.SetInsertPoint(AcGePoint3d(-50, 0, 0)));
    ASSERT_TRUE(blockInfo::GetBlockRect(refs[0], rect));
    EXPECT_TRUE(rect.minPoint().isEqualTo(AcGePoint3d(-60, 0, 0), kTol));
    EXPECT_TRUE(rect.maxPoint().isEqualTo(AcGePoint3d(-50, 0, 0), kTol));
}

} // namespace
