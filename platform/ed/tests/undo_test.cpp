// Undo and redo of the host's commands and of changes made outside them.
#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "editkit.h"

#include <vector>

namespace {

class UndoTest : public EdTest {
protected:
    static AcDbDatabase* db() { return acdbCurDwg(); }
    // Model space in order, erased entities left out.
    static std::vector<AcDbObjectId> drawn() {
        std::vector<AcDbObjectId> ids;
        for (const AcDbObjectId& id : ed::detail::CurrentSpaceEntities())
            ids.push_back(id);
        return ids;
    }
};

// One ERASE of everything in a drawing of thousands of entities, U and
// REDO: every entity comes back in its place, and goes again.
TEST_F(UndoTest, EraseOfAWholeBigDrawingIsUndoneAndRedoneInOrder) {
    for (int i = 0; i < 3000; ++i) {
        AcGePoint3d a(500000 + 2.0 * i, 3000000, 0);
        ASSERT_FALSE(ed::detail::AppendEntity(new AcDbLine(a, a + AcGeVector3d(1, 1, 0))).isNull());
    }
    const std::vector<AcDbObjectId> all = drawn();
    ASSERT_EQ(all.size(), 3000u);
    EXPECT_EQ(eval(L"(command \"_.erase\" (ssget \"X\") \"\")"), L"nil");
    EXPECT_TRUE(drawn().empty());
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(drawn(), all);
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_TRUE(drawn().empty());
}

} // namespace
