// One undo group around an edit of several entities: kept, or taken back
// whole when the guard goes without keeping it.
#include "modelfixture.h"

#include "editgroup.h"

#include "roadcore/model/modelspace.h"

#include "db/dbents.h"
#include "db/dbmain.h"

namespace {

using namespace modeltest;

class EditGroupTest : public ModelTest {
protected:
    // Any failure to open counts as erased, since an erased entity does not open in the ordinary
    // way. One that does open has to be closed again, or a later open for writing would be
    // refused.
    static bool Erased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
        e->close();
        return false;
    }
    static AcGePoint3d End(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line.openStatus() == Acad::eOk ? line->endPoint() : AcGePoint3d();
    }
    // The inner block closes the line before the other entity is erased, so nothing is left open
    // when the undo group ends.
    static void Edit(AcDbObjectId moved, AcDbObjectId erased) {
        {
            AcDbObjectPointer<AcDbLine> line(moved, AcDb::kForWrite);
            line->setEndPoint(P(50, 0));
        }
        RoadPub::RemoveObject(erased);
    }
};

TEST_F(EditGroupTest, AnEditNotKeptIsTakenBackWhole) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0));
    const AcDbObjectId b = Line(P(0, 5), P(10, 5));
    {
        roadmodel::EditGroup group;
        // Moves the end of a from 10 to 50 and erases b. Both changes must be undone, not just the
        // last one.
        Edit(a, b);
    }
    EXPECT_TRUE(End(a).isEqualTo(P(10, 0)));
    EXPECT_FALSE(Erased(b));

    {
        roadmodel::EditGroup group;
        {
            roadmodel::EditGroup inner; // joins the outer group
            Edit(a, b);
            // Keeping the inner group only hands its edit on to the outer one, whose end then
            // decides.
            inner.Keep();
        }
    }
    EXPECT_TRUE(End(a).isEqualTo(P(10, 0))) << "the outer group takes the inner edit back";
    EXPECT_FALSE(Erased(b));

    {
        roadmodel::EditGroup group;
        Edit(a, b);
        group.Keep();
    }
    EXPECT_TRUE(End(a).isEqualTo(P(50, 0)));
    EXPECT_TRUE(Erased(b));
}

} // namespace
