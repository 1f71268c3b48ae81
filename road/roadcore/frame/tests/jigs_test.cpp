// Blocks placed by a drag and a reference's copy dragged, answered by
// scripted samples at survey coordinates.
#include "frame_test.h"
#include "testkit/entities.h"

#include "roadcore/frame/jigs.h"

#include "blockjig.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"

#include <string>
#include <vector>

namespace {

// Runs the placing and moving drags against a real drawing with scripted points and keywords.
// JigTest defines two small blocks; the placing cases drag them together and then count references
// and anonymous blocks, to show that nothing temporary outlives the drag. A jig whose second
// append fails checks that a partial placement is rolled back. The move case checks that the drag
// only reports an answer and leaves the reference where it was.
constexpr double kJigsE = 500000.0, kJigsN = 3000000.0;
const AcGeTol kJigsSame; // the host's default tolerance

class JigTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        m_blocks.append(Block(L"Mast", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0))));
        m_blocks.append(Block(L"Lamp", new AcDbCircle(AcGePoint3d(0, 10, 0), AcGeVector3d::kZAxis, 1)));
    }
    // Makes a block definition holding one entity. The record takes ownership of the entity on
    // append, so both are closed here and neither is deleted.
    AcDbObjectId Block(const wchar_t* name, AcDbEntity* entity) {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::createBlockRecord(name, record, id, Db()), Acad::eOk);
        record->appendAcDbEntity(entity);
        entity->close();
        record->close();
        return id;
    }
    // The block references of model space.
    std::vector<AcDbObjectId> References() { return suitetest::EntitiesOf<AcDbBlockReference>(Db()); }
    // The references of the placed blocks anywhere in the drawing.
    std::size_t ReferencesOfBlocks() {
        // Asks the block records themselves, so a reference inside another block is counted too.
        // Comparing this with the model space count shows up references left in a temporary block.
        std::size_t count = 0;
        for (const AcDbObjectId& block : m_blocks) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) continue;
            AcDbObjectIdArray references;
            record->getBlockReferenceIds(references);
            record->close();
            count += static_cast<std::size_t>(references.length());
        }
        return count;
    }
    // Anonymous blocks left in the drawing (not erased).
    int Anonymous() {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableIterator* it = nullptr;
        table->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) {
            AcDbBlockTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            // Adds 1 for an anonymous block that is not a layout, otherwise 0.
            count += record->isAnonymous() && !record->isLayout();
            record->close();
        }
        // The caller owns the iterator that newIterator hands out.
        delete it;
        table->close();
        return count;
    }
    AcDbObjectIdArray m_blocks;
};

// With rotation 0 the pick ends the drag; with rotation 1 an angle prompt follows, where 90 is
// read as degrees and comes back as pi/2. In the first row the drag sample at 500010,3000010 is
// only passed through, and the blocks land on the pick at 500020,3000030. After P the first point
// is the reference and the second the position.
TEST_F(JigTest, BlocksArePlacedByThePickOrTheAngleAsTheStagesSay) {
    const struct {
        const char* what;
        const wchar_t* script;
        int rotation;
        int placed;
        AcGePoint3d at;
        double angle;
    } cases[] = {
        {"no rotation: the pick places", L"drag 500010,3000010\n500020,3000030", 0, 1,
         AcGePoint3d(kJigsE + 20, kJigsN + 30, 0), 0},
        {"rotation: Enter at the angle places at 0", L"500020,3000030\n\n", 1, 1,
         AcGePoint3d(kJigsE + 20, kJigsN + 30, 0), 0},
        {"rotation: an angle typed", L"500020,3000030\n90", 1, 1, AcGePoint3d(kJigsE + 20, kJigsN + 30, 0),
         ge::kPi / 2},
        {"a reference point, then the relative position", L"P\n500000,3000000\n500005,3000005", 0, 1,
         AcGePoint3d(kJigsE + 5, kJigsN + 5, 0), 0},
        {"P, then the reference point cancelled", L"P\n<esc>", 1, 0, AcGePoint3d(), 0},
        {"exit", L"Exit", 1, 0, AcGePoint3d(), 0},
        {"Esc at the insertion point", L"<esc>", 0, 0, AcGePoint3d(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each row, because blocks placed by earlier rows stay in the drawing.
        const std::size_t before = References().size();
        Script(c.script);
        AcArray<AcDbIdPair> placed;
        AcGePoint3d point;
        // Starts at a value no row expects, so a placing call that failed to set the angle would
        // show.
        double angle = -1;
        const int result =
            InsertRotateBlocksAt(m_blocks, angle, point, L"\n放置灯杆", placed, c.rotation, 2, 2, 2);
        EXPECT_EQ(result, c.placed);
        EXPECT_EQ(Anonymous(), 0); // the dragged block is gone either way
        EXPECT_EQ(ReferencesOfBlocks(), References().size()) << "what showed the blocks is gone with it";
        if (!c.placed) {
            EXPECT_EQ(References().size(), before);
            EXPECT_EQ(placed.length(), 0);
            continue;
        }
        // The checks below index the pairs, so a wrong count has to stop the test here.
        ASSERT_EQ(placed.length(), 2);
        EXPECT_EQ(References().size(), before + 2);
        EXPECT_TRUE(point.isEqualTo(c.at, kJigsSame));
        EXPECT_NEAR(angle, c.angle, ge::kParamTol);
        for (int i = 0; i < 2; ++i) {
            // Each pair maps a block definition to the reference made from it, in the order the
            // blocks were passed.
            EXPECT_EQ(placed[i].key(), m_blocks[i]);
            AcDbBlockReference* reference = nullptr;
            ASSERT_EQ(acdbOpenObject(reference, placed[i].value(), AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(reference->blockTableRecord(), m_blocks[i]);
            EXPECT_TRUE(reference->position().isEqualTo(c.at, kJigsSame));
            EXPECT_NEAR(reference->rotation(), c.angle, ge::kParamTol);
            EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2);
            reference->close();
        }
    }
}

TEST_F(JigTest, TheAnglePromptOffersNoneAndThePromptTheChoices) {
    // The empty second answer accepts the offered angle, which the prompt must show as 0.00.
    Script(L"500020,3000030\n\n");
    AcArray<AcDbIdPair> placed;
    ASSERT_EQ(InsertRotateBlocks(m_blocks, nullptr, placed, 1, 1, 1, 1), 1);
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"输入插入点或[参考点定位(P)/退出(E)]:"), std::wstring::npos);
    EXPECT_NE(shown.find(L"请输入旋转角度<0.00>:"), std::wstring::npos);
}

// Places blocks but fails to add the second.
class FailingJig : public BlockJig {
public:
    using BlockJig::BlockJig;

protected:
    Acad::ErrorStatus Append(AcDbBlockReference* reference, AcDbObjectId& id) override {
        // The first block goes in normally and the second reports an error, so the jig has one
        // reference to take back.
        if (++m_calls == 2) return Acad::eOutOfMemory;
        return BlockJig::Append(reference, id);
    }

private:
    int m_calls = 0;
};

TEST_F(JigTest, OneBlockThatCannotBeAddedLeavesNoneOfThem) {
    // With a third block the failure falls in the middle of the list: one block is added before it
    // and one is still to come.
    m_blocks.append(Block(L"Sign", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0))));
    const std::size_t before = References().size();
    Script(L"500020,3000030");
    {
        // The inner scope destroys the jig before the drawing is counted, so whatever its
        // destructor cleans up is gone by then.
        FailingJig jig(L"\n放置", 0, 1, 1, 1, m_blocks);
        EXPECT_EQ(jig.Run(), 0);
        EXPECT_EQ(jig.Placed().length(), 0);
    }
    EXPECT_EQ(References().size(), before);
    EXPECT_EQ(Anonymous(), 0);
}

// A keyword or a pick both count as an answer and return true. An empty script or Esc returns
// false.
TEST_F(JigTest, AMoveDragAnswersAPointOrAKeywordAndLeavesTheDrawing) {
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new AcDbBlockReference(AcGePoint3d(kJigsE, kJigsN, 0), m_blocks[0]), id,
                                              Db()),
              Acad::eOk);
    const struct {
        const wchar_t* script;
        bool done;
        AcGePoint3d point;
        const wchar_t* keyword;
    } cases[] = {
        {L"drag 500003,3000004\nRight", true, AcGePoint3d(1, 1, 1), L"Right"},
        {L"drag 500003,3000004\n500030,3000040", true, AcGePoint3d(kJigsE + 30, kJigsN + 40, 0), L""},
        {L"", false, AcGePoint3d(1, 1, 1), L""},
        {L"<esc>", false, AcGePoint3d(1, 1, 1), L""},
    };
    for (const auto& c : cases) {
        Script(c.script);
        roadframe::CMoveJig jig;
        // A marker value far from any scripted point: it must survive a keyword, an empty answer
        // and Esc, and be replaced only by a pick.
        AcGePoint3d point(1, 1, 1);
        CString keyword;
        EXPECT_EQ(jig.doIt(id, L"Left Right", L"\n新位置或[Left/Right]:", point, keyword), c.done)
            << c.script;
        EXPECT_TRUE(point.isEqualTo(c.point, kJigsSame)) << c.script;
        EXPECT_EQ(keyword, c.keyword) << c.script;
    }
    // Two of the drags above ended in an answer, yet the reference still stands at its first
    // position; moving it is left to the caller.
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(kJigsE, kJigsN, 0), kJigsSame));
    reference->close();
    roadframe::CMoveJig jig;
    AcGePoint3d point;
    CString keyword;
    // A block definition's id is refused at once, with no script queued for it.
    EXPECT_FALSE(jig.doIt(m_blocks[0], L"", L"", point, keyword)); // a block, no reference
}

} // namespace
