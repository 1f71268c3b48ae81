// The give-way marking on a junction the case draws: the junction ahead of
// the picked point, the dashed line clipped to the road edge or to the width
// asked, the optional triangle, and the tool's refusals.
#include "shelftest.h"

#include "symbolshelf/markings/giveway.h"

#include "roadcore/frame/dbbasics.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbdict.h"
#include "db/dbspfilt.h"
#include "drafting/entcreate.h"
#include "ge/getol.h"

#include <fstream>
#include <iterator>
#include <numbers>

namespace {

using namespace shelftest;

// Runs the give-way tool on queued answers and reads the result back from the drawing database.
// The fixture writes the two block drawings and supplies the road lines. A case queues its answers
// with Steps, starts the LISP function with Eval, then finds the inserted references by block name
// and compares position, rotation and stored clip. The answers have to be queued before Eval,
// because the tool consumes them while it runs.
constexpr const wchar_t* kDashed = L"T:\\Road\\Commres\\Block\\JSRXX_XuXian.DWG";
constexpr const wchar_t* kTriangle = L"T:\\Road\\Commres\\Block\\JSRXX_SanJiaoXing.dwg";

class GiveWayTest : public ShelfTest {
protected:
    void SetUp() override {
        ShelfTest::SetUp();
        WriteBlock(kDashed, 50.0);
        WriteBlock(kTriangle, 1.0);
        // The layers have to exist before Line assigns them by name.
        AddLayer(L"Axis");
        AddLayer(L"Road");
    }
    AcDbObjectId Line(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) {
        auto* line = new AcDbLine(from, to);
        line->setLayer(layer);
        AcDbObjectId id;
        // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function
        // returning void.
        EXPECT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        return id;
    }
    // The axes cross at (60, 0), 20 ahead of the pick at (40, 0) used by the cases. The edges run
    // along the horizontal road only, 7.5 to either side of its axis; without them the tool finds
    // nothing to clip to and has to ask for a width.
    void Junction(bool edges) {
        Line(P(0, 0), P(100, 0), L"Axis");
        Line(P(60, -50), P(60, 50), L"Axis");
        if (edges) {
            Line(P(0, 7.5), P(100, 7.5), L"Road");
            Line(P(0, -7.5), P(100, -7.5), L"Road");
        }
    }
    // The references of the drawing file's block, by its name.
    std::vector<AcDbObjectId> ReferencesOf(const wchar_t* blockName) {
        std::vector<AcDbObjectId> found;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            AcDbBlockReference* reference = nullptr;
            if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const wchar_t* name = nullptr;
                record->getName(name);
                // The name points into the record, so it is compared before the record is closed.
                if (name != nullptr && std::wstring(name) == blockName) found.push_back(id);
                record->close();
            }
            reference->close();
        }
        return found;
    }
    // The clip of the reference in drawing coordinates.
    std::vector<AcGePoint3d> Clip(AcDbObjectId id) {
        // Walks from the reference through its extension dictionary and ACAD_FILTER to the SPATIAL
        // filter. An object that can't be opened on the way gives an empty list, which
        // ExpectCorners then reports as a wrong number of corners.
        std::vector<AcGePoint3d> corners;
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return corners;
        // The transform and the dictionary's id are copied out here, so the reference can be
        // closed before the next object is opened.
        const AcGeMatrix3d toDrawing = reference->blockTransform();
        const AcDbObjectId extension = reference->extensionDictionary();
        reference->close();
        AcDbDictionary* dictionary = nullptr;
        AcDbObjectId filters, filterId;
        if (acdbOpenObject(dictionary, extension, AcDb::kForRead) != Acad::eOk) return corners;
        // The result isn't checked: a missing key leaves the id null, and the open that follows
        // fails on it.
        dictionary->getAt(L"ACAD_FILTER", filters);
        dictionary->close();
        if (acdbOpenObject(dictionary, filters, AcDb::kForRead) != Acad::eOk) return corners;
        dictionary->getAt(L"SPATIAL", filterId);
        dictionary->close();
        AcDbSpatialFilter* filter = nullptr;
        if (acdbOpenObject(filter, filterId, AcDb::kForRead) != Acad::eOk) return corners;
        AcGePoint2dArray points;
        AcGeVector3d normal;
        double elevation = 0, front = 0, back = 0;
        Adesk::Boolean enabled = false;
        filter->getDefinition(points, normal, elevation, front, back, enabled);
        filter->close();
        // The filter's points are in the block's coordinates; blockTransform brings them to the
        // drawing's, with the height taken as 0.
        for (const AcGePoint2d& p : points)
            corners.push_back(AcGePoint3d(p.x, p.y, 0).transformBy(toDrawing));
        return corners;
    }
    static void ExpectCorners(const std::vector<AcGePoint3d>& corners, const std::vector<AcGePoint3d>& expected,
                              const char* what) {
        // Sizes first, since the loop indexes both lists. A failure here leaves only this helper,
        // and the calling test goes on. Corners are compared index by index, so the starting
        // corner and the direction round the outline count too.
        ASSERT_EQ(corners.size(), expected.size()) << what;
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_TRUE(corners[i].isEqualTo(expected[i], AcGeTol(kNear, kNear)))
                << what << " corner " << i << ": " << corners[i].x - kEast << "," << corners[i].y - kNorth;
    }
};

TEST_F(GiveWayTest, TheJunctionAheadGivesTheDirections) {
    Junction(true);
    Steps({At(40, 0)});
    CRangXingBiaoXian marking;
    ASSERT_TRUE(marking.PickJunction());
    EXPECT_TRUE(marking.Point().isEqualTo(P(40, 0), AcGeTol(kNear, kNear)));
    // Along points from the pick at x = 40 towards the crossing at x = 60. Across is its
    // right-hand perpendicular, and the rotation is the angle of Across: (0, -1) lies at 270
    // degrees, or 3 * pi / 2.
    EXPECT_TRUE(marking.Along().isEqualTo(AcGeVector3d(1, 0, 0), AcGeTol(kNear, kNear)));
    EXPECT_TRUE(marking.Across().isEqualTo(AcGeVector3d(0, -1, 0), AcGeTol(kNear, kNear)));
    EXPECT_NEAR(marking.Rotation(), 3 * std::numbers::pi / 2, kNear);
}

TEST_F(GiveWayTest, TheDashedLineIsClippedToTheEdgeOrTheWidthAsked) {
    struct Case {
        const char* what;
        bool edges;
        std::vector<std::wstring> steps; // after the pick, before the triangle
        // With an edge the clip runs from the axis to y = -7.5 and is 0.6 wide, from 39.4 to 40.
        // With a width asked it reaches 0.1 further on both sides and 0.1 past the axis, so it is
        // 0.8 wide, from 39.3 to 40.1, and ends at -15 or -4.
        std::vector<AcGePoint3d> clip;
    } cases[] = {
        {"to the road edge", true, {}, {P(40, 0), P(40, -7.5), P(39.4, -7.5), P(39.4, 0)}},
        {"no edge: Enter takes 15", false, {L""}, {P(40.1, 0.1), P(40.1, -15), P(39.3, -15), P(39.3, 0.1)}},
        {"no edge: 0 is refused", false, {L"0", L"4"}, {P(40.1, 0.1), P(40.1, -4), P(39.3, -4), P(39.3, 0.1)}},
    };
    for (const Case& c : cases) {
        // The cases share one drawing, so the previous road and marking go first; otherwise the
        // count of references below would add up.
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Fresh();
        Junction(c.edges);
        // The three calls queue one sequence: the pick, the case's own answers, then Enter at the
        // triangle.
        Steps({At(40, 0)});
        Steps(c.steps);
        Steps({L""});
        Eval(L"(Traffic_RangXingBiaoXian)");
        const std::vector<AcDbObjectId> dashed = ReferencesOf(L"JSRXX_XuXian");
        // ASSERT, because dashed[0] is read next.
        ASSERT_EQ(dashed.size(), 1u) << c.what;
        AcDbBlockReference* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, dashed[0], AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(reference->position().isEqualTo(P(40, 0), AcGeTol(kNear, kNear))) << c.what;
        EXPECT_NEAR(reference->rotation(), 3 * std::numbers::pi / 2, kNear) << c.what;
        reference->close();
        ExpectCorners(Clip(dashed[0]), c.clip, c.what);
        EXPECT_TRUE(ReferencesOf(L"JSRXX_SanJiaoXing").empty()) << c.what << ": Enter draws no triangle";
        // The width is asked for exactly when there is no road edge to clip to.
        EXPECT_EQ(Said(L"请输入绘制范围"), !c.edges) << c.what;
        EXPECT_FALSE(platform::Interaction::Instance().RanDry()) << c.what;
    }
}

TEST_F(GiveWayTest, TheTriangleGoesWhereTheUserPointsAndTheClipIsSaved) {
    Junction(true);
    Steps({At(40, 0), At(30, -3)});
    Eval(L"(Traffic_RangXingBiaoXian)");
    const std::vector<AcDbObjectId> triangles = ReferencesOf(L"JSRXX_SanJiaoXing");
    ASSERT_EQ(triangles.size(), 1u);
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, triangles[0], AcDb::kForRead), Acad::eOk);
    // The triangle sits at the picked point itself, not moved to the axis or an edge, and takes
    // the same rotation as the dashed line.
    EXPECT_TRUE(reference->position().isEqualTo(P(30, -3), AcGeTol(kNear, kNear)));
    EXPECT_NEAR(reference->rotation(), 3 * std::numbers::pi / 2, kNear);
    reference->close();

    ASSERT_EQ(Db()->saveAs(L"T:\\Prj\\giveway.dwg"), Acad::eOk);
    // The saved file is searched as plain text for the two dictionary keys that Clip follows; this
    // shows that the filter's entries were written, not that the corners are right.
    std::ifstream saved(Native(L"T:\\Prj\\giveway.dwg"));
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SPATIAL"), std::string::npos);
    EXPECT_NE(text.find("ACAD_FILTER"), std::string::npos);
}

TEST_F(GiveWayTest, RefusalsEndOrAskAgain) {
    struct Case {
        const char* what;
        std::vector<std::wstring> steps;
        const wchar_t* drawingRemoved; // null: both there
        const wchar_t* said;           // null: nothing said
        // Counts dashed line and triangle together. The line is inserted before the triangle is
        // asked for, so a missing triangle drawing or Esc at that prompt still leaves 1.
        size_t references;
    } cases[] = {
        {"a pick on a road edge asks again", {At(40, -7.5), L""}, nullptr, L"没有选中中心线，请重新选择。", 0},
        {"Enter at the pick ends", {L""}, nullptr, nullptr, 0},
        {"Esc at the pick ends", {L"<esc>"}, nullptr, nullptr, 0},
        {"the dashed line's drawing missing", {At(40, 0)}, kDashed, L"无法找到文件:T:\\Road\\Commres\\Block\\JSRXX_XuXian.DWG,请重新安装软件。", 0},
        {"the triangle's drawing missing", {At(40, 0), At(30, -3)}, kTriangle,
         L"无法找到文件:T:\\Road\\Commres\\Block\\JSRXX_SanJiaoXing.dwg,请重新安装软件。", 1},
        {"Esc at the triangle keeps the line", {At(40, 0), L"<esc>"}, nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Fresh();
        // Both drawings are written again in each round, because an earlier case may have removed
        // one: the triangle case needs the dashed line's drawing that the case before it deleted.
        WriteBlock(kDashed, 50.0);
        WriteBlock(kTriangle, 1.0);
        if (c.drawingRemoved != nullptr) std::filesystem::remove(Native(c.drawingRemoved));
        Junction(true);
        Steps(c.steps);
        Eval(L"(Traffic_RangXingBiaoXian)");
        EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db()).size(), c.references) << c.what;
        if (c.said != nullptr) {
            EXPECT_TRUE(Said(c.said)) << c.what;
        }
        // A junction lies ahead in each case, so the refusal must never be the one about a missing
        // junction.
        EXPECT_FALSE(Said(L"没有找到交叉口")) << c.what;
    }
}

TEST_F(GiveWayTest, AContinuationOfTheSameRoadIsNoJunction) {
    Line(P(0, 0), P(100, 0), L"Axis");
    // This axis starts where the first one ends, at (100, 0), and only bends away. A shared end
    // point without a crossing must not count as a junction.
    Line(P(100, 0), P(200, 30), L"Axis");
    Steps({At(40, 0)});
    Eval(L"(Traffic_RangXingBiaoXian)");
    EXPECT_TRUE(Said(L"没有找到交叉口,不能绘制让行标线。"));
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
}

TEST_F(GiveWayTest, UndoBackToTheMarkRemovesTheMarking) {
    Junction(true);
    Steps({At(40, 0), At(30, -3)});
    Eval(L"(Traffic_RangXingBiaoXian)");
    ASSERT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db()).size(), 2u);
    // UNDO with B goes back to the last mark, so the tool has to set its mark before it inserts
    // anything. Both references then go in one step, while the two axes and two edges drawn
    // earlier stay.
    Eval(L"(command \"UNDO\" \"B\")");
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 4u) << "the junction drawn before stays";
}

} // namespace
