// Group marks on drawn entities at survey coordinates: the (key handle,
// value) pairs under tag 3000 of the group's application.
#include "curvefixture.h"

#include "roadcore/sectiondata/groupmark.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <string>
#include <vector>

namespace {

using framecurves::P;

// The member's items of the application, each as "code:value".
std::vector<std::wstring> ItemsOf(AcDbObjectId id, const wchar_t* app) {
    std::vector<std::wstring> items;
    // The third argument true opens an erased entity too; the erased member checked further down
    // could not be read without it.
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead, true);
    EXPECT_EQ(e.openStatus(), Acad::eOk);
    // A failed open has already been recorded as a failure, so the empty list returned here cannot
    // pass for an entity without marks.
    if (e.openStatus() != Acad::eOk) return items;
    // xData returns a chain that the caller has to release, or null when the entity holds nothing
    // under the application; the loop then does not run and the list stays empty.
    resbuf* data = e->xData(app);
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        const std::wstring code = std::to_wstring(rb->restype) + L":";
        // Only the application name, 1001, is left out. An item of a code not handled here becomes
        // "code:?", so an unexpected one still breaks the comparison.
        if (rb->restype == 1070)
            items.push_back(code + std::to_wstring(rb->resval.rint));
        else if (rb->restype == 1002 || rb->restype == 1005)
            items.push_back(code + rb->resval.rstring);
        else if (rb->restype != 1001)
            items.push_back(code + L"?");
    }
    acutRelRb(data);
    return items;
}

std::wstring HandleOf(AcDbObjectId id) {
    // Room for the 16 hex digits of a 64-bit handle and the terminator.
    wchar_t text[17] = {};
    id.handle().getIntoAsciiBuffer(text);
    return std::wstring(L"1005:") + text;
}

// Each test gets three new lines: key and other are the entities whose handles are recorded,
// member is the one that carries the marks.
class GroupMarkTest : public framecurves::CurveDrawingTest {
protected:
    void SetUp() override {
        framecurves::CurveDrawingTest::SetUp();
        key = Line(P(0, 0), P(10, 0));
        other = Line(P(0, 5), P(10, 5));
        member = Line(P(0, -2), P(10, -2));
    }
    AcDbObjectId key, other, member;
};

TEST_F(GroupMarkTest, MarkingTwiceAppendsASecondPairAndKeepsTheApplicationsOtherItems) {
    {
        // An item of the group's application written before: it stays.
        acdbRegApp(L"HDMGroupEnt_板宽", Db());
        // The block closes the member before MarkGroupGUID opens it; a member still open would be
        // refused.
        AcDbObjectPointer<AcDbEntity> e(member, AcDb::kForWrite);
        resbuf* before = acutBuildList(1001, L"HDMGroupEnt_板宽", 1070, 1, 1070, 42, 0);
        // setXData needs the application registered first and copies the chain, so the chain is
        // released here.
        ASSERT_EQ(e->setXData(before), Acad::eOk);
        acutRelRb(before);
    }
    ASSERT_TRUE(HDM::MarkGroupGUID(key, L"板宽", member, 0));
    ASSERT_TRUE(HDM::MarkGroupGUID(other, L"板宽", member, 7));
    // Both pairs share one tag 3000 and one pair of braces: the second mark goes in before the
    // closing brace, and the earlier 1 and 42 stay in front.
    const std::vector<std::wstring> expected = {L"1070:1",       L"1070:42",    L"1070:3000",
                                                L"1002:{",       HandleOf(key), L"1070:0",
                                                HandleOf(other), L"1070:7",     L"1002:}"};
    EXPECT_EQ(ItemsOf(member, L"HDMGroupEnt_板宽"), expected);
    // Another group's mark goes to its own application, registered on the way.
    ASSERT_TRUE(HDM::MarkGroupGUID(key, L"坡度", member, 3));
    EXPECT_EQ(ItemsOf(member, L"HDMGroupEnt_坡度"),
              (std::vector<std::wstring>{L"1070:3000", L"1002:{", HandleOf(key), L"1070:3", L"1002:}"}));
    EXPECT_EQ(ItemsOf(member, L"HDMGroupEnt_板宽").size(), expected.size());
}

TEST_F(GroupMarkTest, AnEntityThatDoesNotOpenMarksNothing) {
    const AcDbObjectId gone = Line(P(0, 9), P(10, 9));
    {
        AcDbObjectPointer<AcDbEntity> e(gone, AcDb::kForWrite);
        ASSERT_EQ(e->erase(), Acad::eOk);
    }
    struct Row {
        const char* what;
        AcDbObjectId key, member;
    };
    const Row rows[] = {
        {"null key", AcDbObjectId(), member},
        {"erased key", gone, member},
        {"null member", key, AcDbObjectId()},
        {"erased member", key, gone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(HDM::MarkGroupGUID(row.key, L"g", row.member, 1));
    }
    // The first two rows name a valid member, so a refused key must leave nothing on it.
    EXPECT_TRUE(ItemsOf(member, L"HDMGroupEnt_g").empty());
    EXPECT_TRUE(ItemsOf(gone, L"HDMGroupEnt_g").empty());
}

TEST_F(GroupMarkTest, AMemberOpenElsewhereIsRefusedUnchanged) {
    for (AcDb::OpenMode mode : {AcDb::kForWrite, AcDb::kForRead}) {
        SCOPED_TRACE(mode == AcDb::kForWrite ? "open for write" : "open for read");
        {
            // busy holds the member open until the block ends, so the mark is tried against an
            // open entity and ItemsOf below can open it again.
            AcDbObjectPointer<AcDbEntity> busy(member, mode);
            ASSERT_EQ(busy.openStatus(), Acad::eOk);
            EXPECT_FALSE(HDM::MarkGroupGUID(key, L"g", member, 1));
        }
        EXPECT_TRUE(ItemsOf(member, L"HDMGroupEnt_g").empty());
    }
}

} // namespace
