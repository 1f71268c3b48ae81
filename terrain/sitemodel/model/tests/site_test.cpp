// Sites on a 100 x 50 boundary at survey coordinates: stations along the
// axis, what the site draws, its edits and refusals (MOVE and COPY in the
// host), erasing with its grading group, its record and the style's.
#include "sitemodel/model/grading.h"
#include "sitemodel/model/site.h"

#include "dbframe/civildb.h"
#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace site_test {

// Exercises CCivilDbSite and CCivilDbSiteStyle through a fixture that fills the drawing's default
// site style with four components, each in its own colour. Helpers shift small local coordinates
// by (kX, kY), build the boundary polyline and then the site, which stays outside the database
// unless Added puts it there. A Recorder handed to Draw tags each polyline with the colour of the
// component last pushed, so a test can tell axis, arrow, boundary and name box apart. Records are
// checked by filing into memory, rewinding and reading back into a second object.
constexpr double kX = 500000.0, kY = 3000000.0;
// Doubles near 3,000,000 are about 5e-10 apart, so this is well above rounding noise, yet a
// hundred times finer than the 0.0001 by which the expected stations stop short of the boundary.
constexpr double kTol = 1e-6;

AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX + x, kY + y, 0.0);
}

// The plan polyline through the points (relative to the survey origin).
std::unique_ptr<AcDbPolyline> Boundary(const std::vector<AcGePoint2d>& points, bool closed = true) {
    // The vertices go in at index numVerts(), so they keep the order of the list. Closing is a
    // flag, not a repeated first vertex: four points give numVerts() == 4, which the record test
    // relies on.
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const AcGePoint2d& p : points)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(kX + p.x, kY + p.y));
    polyline->setClosed(closed);
    return polyline;
}

// Anticlockwise from the lower left corner. The order matters: the grip test addresses corners by
// index (2 is (100, 50)), and the drawing test expects the axis ends in the order the edges meet
// it.
const std::vector<AcGePoint2d> kRectangle = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

// What a site draws: each polyline with the colour of the component it
// was drawn with, and the texts.
class Recorder : public Tarvel::CStreamAcad {
public:
    using CStreamAcad::CStreamAcad;
    struct Drawn {
        int colour;
        std::vector<AcGePoint3d> points;
        bool closed;
    };
    std::vector<Drawn> drawn;
    std::vector<std::pair<AcGePoint3d, std::wstring>> texts;
    // The colour must be noted here because pline gets no component. It stays in force until the
    // next push, since nothing in this class resets it, and the call is then passed on so the base
    // class keeps its own state.
    void PushComponent(const Tarvel::CDisplayComponent* component, const AcDbEntity* entity) override {
        m_colour = component->GetColorIndex();
        CStreamAcad::PushComponent(component, entity);
    }
    // The vertices are copied out because the polyline is only lent for the call. The two integer
    // arguments are ignored.
    void pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) override {
        Drawn d{m_colour, {}, polyline.isClosed()};
        for (unsigned i = 0; i < polyline.numVerts(); ++i) {
            AcGePoint3d p;
            polyline.getPointAt(i, p);
            d.points.push_back(p);
        }
        drawn.push_back(d);
    }
    // Keeps the position and the string only; direction, normal and style are not checked by the
    // tests.
    void text(const AcGePoint3d& at, const AcGeVector3d&, const AcGeVector3d&, const wchar_t* s, Adesk::Int32,
              Adesk::Boolean, const AcGiTextStyle&) override {
        texts.emplace_back(at, s);
    }
    // Keeps the drawing order and returns an empty list for a component that drew nothing, which
    // is how a missing axis is recognised.
    std::vector<Drawn> Of(int colour) const {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.colour == colour) out.push_back(d);
        return out;
    }

private:
    // -1 matches none of the style's colours, so a polyline drawn before the first push shows up
    // in no component's list.
    int m_colour = -1;
};

// Component colours of the test style, one a component.
constexpr int kBoundaryColour = 1, kArrowColour = 2, kAxisColour = 3, kNumberColour = 4;

// The size check ends this helper before an index could run past the shorter list, but the calling
// test goes on. Only x and y are compared; a failure prints the index of the point.
void ExpectPoints(const std::vector<AcGePoint3d>& got, const std::vector<AcGePoint3d>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, kTol) << i;
        EXPECT_NEAR(got[i].y, want[i].y, kTol) << i;
    }
}

class SiteTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        // The base class goes first because the steps below work on Db(). A failed ASSERT in SetUp
        // keeps the test body from running.
        DrawingTest::SetUp();
        // The site style dictionary with its "标准" style, coloured one
        // colour a component.
        AcArray<AcRxClass*> classes;
        // The styles are set up for this class before its default style is looked up and opened;
        // without that order there would be no default style to rely on.
        classes.append(CCivilDbSiteStyle::desc());
        ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
        CCivilDbSiteStyle* style = nullptr;
        ASSERT_EQ(acdbOpenObject(style, Tarvel::getDefaultStyleId(CCivilDbSiteStyle::desc(), Db()), AcDb::kForWrite),
                  Acad::eOk);
        // Pairs each setter with its colour as a pointer to member, so one loop fills the four
        // components and a Recorder can look them up by the same constants.
        const struct {
            Acad::ErrorStatus (CCivilDbSiteStyle::*set)(const Tarvel::CDisplayComponent&);
            int colour;
        } rows[] = {{&CCivilDbSiteStyle::SetBoundaryComponent, kBoundaryColour},
                    {&CCivilDbSiteStyle::SetArrowComponent, kArrowColour},
                    {&CCivilDbSiteStyle::SetAxisComponent, kAxisColour},
                    {&CCivilDbSiteStyle::SetNumberComponent, kNumberColour}};
        for (const auto& row : rows) {
            Tarvel::CDisplayComponent component;
            // The defaults come first so that the colour and the visibility set after them are the
            // ones that remain.
            component.SetDefaults(Db());
            component.SetColorIndex(static_cast<Adesk::UInt16>(row.colour));
            component.SetVisible(1);
            (style->*row.set)(component);
        }
        // An object left open for write cannot be opened again for reading, so the style has to be
        // closed before a site draws with it.
        style->close();
    }
    // Callers often pass a temporary boundary that is destroyed once the calling statement ends,
    // so the tests need a site that does not depend on that polyline afterwards. The direction is
    // handed over at whatever length it has.
    std::unique_ptr<CCivilDbSite> Site(const std::unique_ptr<AcDbPolyline>& boundary, const AcGePoint3d& base,
                                       const AcGeVector3d& direction) {
        auto site = std::make_unique<CCivilDbSite>(boundary.get());
        site->setDatabaseDefaults(Db());
        site->SetBasePoint(base);
        site->SetDirection(direction);
        return site;
    }
    // Puts the site in model space and returns its id; the caller reaches it from then on by
    // opening that id.
    AcDbObjectId Added(std::unique_ptr<CCivilDbSite> site) {
        AcDbObjectId id;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(site.get(), id, Db()), Acad::eOk);
        // The database owns the object once it is added, so the pointer has to let go or the site
        // would be deleted twice.
        site.release();
        return id;
    }
};

// Stations are signed distances from the base point. With the base at x = 20 the rectangle reaches
// 20 back and 80 ahead, which gives -19.9999 and 79.9999 after 0.0001 is taken off at each end;
// turning the direction round swaps the two and their signs. The direction (0, 2, 0) would give
// wrong distances if its length of 2 were not divided out.
TEST_F(SiteTest, StationsRunAlongTheAxisJustInsideTheBoundary) {
    const struct {
        const char* what;
        AcGePoint3d base;
        AcGeVector3d direction;
        double start, end;
    } rows[] = {
        {"base x = 20 along +X", At(20, 25), AcGeVector3d(1, 0, 0), -19.9999, 79.9999},
        {"base y = 10 along +Y", At(50, 10), AcGeVector3d(0, 2, 0), -9.9999, 39.9999},
        {"base x = 20 along -X", At(20, 25), AcGeVector3d(-1, 0, 0), -79.9999, 19.9999},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto site = Site(Boundary(kRectangle), row.base, row.direction);
        EXPECT_NEAR(site->GetStartStation(), row.start, kTol);
        EXPECT_NEAR(site->GetEndStation(), row.end, kTol);
        AcGePoint3d p;
        // The end station itself must still be accepted. In the first row it leads to x = 20 +
        // 79.9999 = 99.9999, and the expected point is built from the unit vector for the same
        // reason as the stations.
        ASSERT_TRUE(site->GetPointAtStation(row.end, p));
        const AcGeVector3d unit = row.direction.normal();
        EXPECT_NEAR(p.x, row.base.x + unit.x * row.end, kTol);
        EXPECT_NEAR(p.y, row.base.y + unit.y * row.end, kTol);
    }
}

// Offsets are positive to the right of the direction. Facing +X from (20, 25), the point (40, 15)
// is 20 ahead and 10 to the right. The last point lies outside the boundary and before the start
// station, yet it still gets a station and an offset.
TEST_F(SiteTest, StationAndOffsetOfAPointAreSignedByTheAxis) {
    auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0));
    const struct {
        AcGePoint3d point;
        double station, offset;
    } rows[] = {
        {At(50, 25), 30.0, 0.0},   // on the axis
        {At(5, 25), -15.0, 0.0},   // behind the base point
        {At(40, 15), 20.0, 10.0},  // right of the direction
        {At(-10, 30), -30.0, -5.0}, // behind and left
    };
    for (const auto& row : rows) {
        double station = 0.0, offset = 0.0;
        ASSERT_TRUE(site->GetStationOffset(row.point, station, offset));
        // The local x is different in each row, so it tells which one failed.
        EXPECT_NEAR(station, row.station, kTol) << row.point.x - kX;
        EXPECT_NEAR(offset, row.offset, kTol) << row.point.x - kX;
    }
}

// The edge at x = 100 comes before the one at x = 0 in the vertex order, so the axis is expected
// from (100, 25) to (0, 25) although the direction is +X. Its ends lie on the boundary itself,
// without the 0.0001 taken off the stations. In the second row the base at y = 80 puts the axis
// above the top edge at y = 50.
TEST_F(SiteTest, TheSiteDrawsItsBoundaryTheAxisInsideTheArrowAndItsNamedBox) {
    const struct {
        const char* what;
        AcGePoint3d base;
        std::vector<AcGePoint3d> axis; // in the order the boundary meets the axis
        AcGePoint3d arrowAt;
    } rows[] = {
        {"the axis crosses the boundary", At(20, 25), {At(100, 25), At(0, 25)}, At(50, 25)},
        // A boundary the axis misses: no axis, the arrow at the centre of
        // the boundary's extents.
        {"the axis misses the boundary", At(20, 80), {}, At(50, 25)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto site = Site(Boundary(kRectangle), row.base, AcGeVector3d(1, 0, 0));
        site->SetName(L"一号场地");
        Recorder stream(Db());
        ASSERT_EQ(site->Draw(&stream), Acad::eOk);
        const auto boundary = stream.Of(kBoundaryColour);
        // A fatal check, since the next lines index element 0.
        ASSERT_EQ(boundary.size(), 1u);
        EXPECT_TRUE(boundary[0].closed);
        ExpectPoints(boundary[0].points, {At(0, 0), At(100, 0), At(100, 50), At(0, 50)});
        const auto axis = stream.Of(kAxisColour);
        if (row.axis.empty()) {
            EXPECT_TRUE(axis.empty());
        } else {
            ASSERT_EQ(axis.size(), 1u);
            EXPECT_FALSE(axis[0].closed);
            ExpectPoints(axis[0].points, row.axis);
        }
        // 10 long and 10 wide, pointing along the direction.
        const auto arrow = stream.Of(kArrowColour);
        // One arrow in both rows. The middle of the axis and the centre of the extents are both
        // (50, 25) here, so the expected place is the same.
        ASSERT_EQ(arrow.size(), 1u);
        EXPECT_TRUE(arrow[0].closed);
        const AcGePoint3d& p = row.arrowAt;
        // Tip first, then the two back corners: around (50, 25) that is (55, 25), (45, 30) and
        // (45, 20).
        ExpectPoints(arrow[0].points, {AcGePoint3d(p.x + 5, p.y, 0), AcGePoint3d(p.x - 5, p.y + 5, 0),
                                       AcGePoint3d(p.x - 5, p.y - 5, 0)});
        // The name in a closed box at the centre.
        const auto box = stream.Of(kNumberColour);
        ASSERT_EQ(box.size(), 1u);
        EXPECT_TRUE(box[0].closed);
        // Half the text's height round it (a style without a fixed height
        // writes at the drawing's text size).
        ASSERT_EQ(box[0].points.size(), 4u);
        // With h = 2, for example, the box starts at (49, 24) and its top is expected near y = 28,
        // give or take 1. The width depends on the font, so the right side only has to lie beyond
        // x = 51.
        const double h = Db()->textsize();
        ASSERT_GT(h, 0.0);
        EXPECT_NEAR(box[0].points[0].x, kX + 50 - h / 2, kTol);
        EXPECT_NEAR(box[0].points[0].y, kY + 25 - h / 2, kTol);
        EXPECT_GT(box[0].points[1].x, kX + 50 + h / 2);
        EXPECT_NEAR(box[0].points[2].y, kY + 25 + h + h / 2, 0.5 * h);
        ASSERT_EQ(stream.texts.size(), 1u);
        EXPECT_EQ(stream.texts[0].second, L"一号场地");
        // The text is placed with its insertion point at the centre and runs on from there; it is
        // not centred on it. That is why the box starts only half a text height to the left.
        EXPECT_NEAR(stream.texts[0].first.x, kX + 50, kTol);
        EXPECT_NEAR(stream.texts[0].first.y, kY + 25, kTol);
    }
}

TEST_F(SiteTest, AMissingStyleIsTheDrawingsResult) {
    auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0));
    // A null id takes the place of the style the site would otherwise draw with.
    site->SetStyleId(AcDbObjectId());
    Recorder stream(Db());
    EXPECT_NE(site->Draw(&stream), Acad::eOk);
    // The failure has to come before the first polyline, so that no half-drawn site is left
    // behind.
    EXPECT_TRUE(stream.drawn.empty());
}

// A single moved vertex is taken while the boundary stays simple; one that
// makes it cross itself, or a move of several grips, changes nothing.
TEST_F(SiteTest, AVertexMoveThatMakesTheBoundaryCrossItselfLeavesTheSiteUnchanged) {
    // In the first row the expected 99.9999 is 120 - 20 - 0.0001, measured to the farthest vertex,
    // while the slanted edge meets y = 25 at x = 110. In the second, the vertex lands on (150, 25)
    // and its edge to (0, 50) cuts the edge x = 100 at about y = 33.3. In the third the moved
    // shape would still be simple, so it is the number of grips that is refused.
    const struct {
        const char* what;
        std::vector<int> indices;
        AcGeVector3d offset;
        double end; // the end station afterwards
        AcGePoint3d vertex;
        int index;
    } rows[] = {
        {"the far side widened", {2}, AcGeVector3d(20, 0, 0), 99.9999, At(120, 50), 2},
        {"the first vertex beyond the far side", {0}, AcGeVector3d(150, 25, 0), 79.9999, At(0, 0), 0},
        {"two grips", {1, 2}, AcGeVector3d(20, 0, 0), 79.9999, At(100, 0), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0));
        AcDbIntArray indices;
        for (int i : row.indices)
            indices.append(i);
        // Returns nothing that is checked here; the outcome is read from the boundary and the
        // stations instead.
        site->moveGripPointsAt(indices, row.offset);
        AcGePoint3d vertex;
        site->GetBoundary()->getPointAt(static_cast<unsigned>(row.index), vertex);
        EXPECT_NEAR(vertex.x, row.vertex.x, kTol);
        EXPECT_NEAR(vertex.y, row.vertex.y, kTol);
        EXPECT_NEAR(site->GetEndStation(), row.end, kTol);
        // The base point stays where it was in all three rows, also when the vertex move is
        // accepted.
        EXPECT_NEAR(site->GetBasePoint().x, kX + 20, kTol);
    }
}

// MOVE and COPY report that the site refuses and change nothing; a copy
// under a matrix that is not uniformly scaled still answers 136.
TEST_F(SiteTest, MoveAndCopyOfASiteReportTheRefusalAndChangeNothing) {
    // The commands work on database objects, so this site is added. It is then the newest entity,
    // which is what entlast selects.
    const AcDbObjectId id = Added(Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0)));
    // Counts the entities in model space, so that a copy made in spite of the message would be
    // noticed.
    auto count = [&] {
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        const int n = model->entityIds().length();
        model->close();
        return n;
    };
    const int before = count();
    const struct {
        const wchar_t* command;
        const wchar_t* said;
    } rows[] = {{L"MOVE", L"1 object could not be moved."}, {L"COPY", L"1 object could not be copied."}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.command));
        // Takes what was printed earlier, so the search after the command sees only that command's
        // output.
        Printed();
        // The empty string ends the selection, and the two points ask for a displacement of (30,
        // 40). A site that had moved would show its base at x = 50 and its first corner at x = 30.
        Eval(std::wstring(L"(command \"") + row.command + L"\" (entlast) \"\" \"0,0\" \"30,40\")");
        EXPECT_NE(Printed().find(row.said), std::wstring::npos);
        EXPECT_EQ(count(), before);
        CCivilDbSite* site = nullptr;
        ASSERT_EQ(acdbOpenObject(site, id, AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(site->GetBasePoint().x, kX + 20, kTol);
        AcGePoint3d corner;
        site->GetBoundary()->getPointAt(0, corner);
        EXPECT_NEAR(corner.x, kX, kTol);
        // Closed within the loop, since a site left open would get in the way of the next command.
        site->close();
    }
    auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0));
    AcDbEntity* copy = nullptr;
    // Even a uniform scale is refused, but with a different result from the stretch below, which
    // doubles x only in a matrix that starts as the identity.
    EXPECT_EQ(site->getTransformedCopy(AcGeMatrix3d::scaling(2.0, At(0, 0)), copy), Acad::eNotApplicable);
    AcGeMatrix3d stretch;
    stretch.entry[0][0] = 2.0;
    EXPECT_EQ(site->getTransformedCopy(stretch, copy), Acad::eCannotScaleNonUniformly);
    // Checked after both calls: neither refusal may leave a pointer that a caller would take for a
    // new entity.
    EXPECT_EQ(copy, nullptr);
    AcDbObject* clone = nullptr;
    AcDbIdMapping map;
    // The site is in no database and the owner is null, so the refusal must not depend on either.
    EXPECT_EQ(site->deepClone(nullptr, clone, map), Acad::eNotApplicable);
    EXPECT_EQ(clone, nullptr);
}

TEST_F(SiteTest, ErasingASiteErasesItsGradingGroupWhenItHoldsNoValidGrading) {
    ASSERT_EQ(CCivilDbGradingGroup::EnsureGroupDictionary(Db()), Acad::eOk);
    // A grading that exists and one that was erased.
    AcDbObjectId kept, erased;
    // Looping over pointers to the ids lets addToModelSpaceAndClose fill in each variable
    // directly.
    for (AcDbObjectId* id : {&kept, &erased}) {
        auto* grading = new CCivilDbGrading();
        grading->setDatabaseDefaults(Db());
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading, *id, Db()), Acad::eOk);
    }
    // The id remains usable as a list entry after the erase, so a group can hold it without
    // holding a live grading.
    ASSERT_EQ(Tarvel::eraseEntity(erased), Acad::eOk);
    const struct {
        const wchar_t* name;
        std::vector<AcDbObjectId> gradings;
        bool groupErased;
    } rows[] = {{L"空", {}, true}, {L"已删除", {erased}, true}, {L"有效", {erased, kept}, false}};
    // Each row makes a group and a site of its own. The last group lists the erased grading before
    // the live one, so looking at the first entry alone would wrongly erase the group.
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.name));
        AcDbObjectId groupId;
        ASSERT_EQ(CCivilDbGradingGroup::Create(row.name, L"", AcDbObjectId(), groupId, Db()), Acad::eOk);
        CCivilDbGradingGroup* group = nullptr;
        ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
        for (const AcDbObjectId& g : row.gradings)
            group->AddGrading(g);
        // Closed before the site is erased, because erasing the site has to be able to open the
        // group.
        group->close();
        auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(1, 0, 0));
        // Set while the site is still in hand; Added closes it.
        site->SetGradingGroupId(groupId);
        const AcDbObjectId siteId = Added(std::move(site));
        ASSERT_EQ(Tarvel::eraseEntity(siteId), Acad::eOk);
        // The id itself tells whether its object is erased, so the group need not be opened.
        EXPECT_EQ(groupId.isErased(), row.groupErased);
    }
}

TEST_F(SiteTest, TheRecordKeepsEverythingAndADeepCloneFilerTakesNoSampleLineGroups) {
    auto site = Site(Boundary(kRectangle), At(20, 25), AcGeVector3d(0, 1, 0));
    // Two groups and a grading group (ids of objects of the drawing).
    AcDbObjectId a, b, group;
    // Gradings stand behind all three ids: the site only files ids here. One id serves both as a
    // sample line group and as the alignment, so the second row shows it dropped from the list and
    // kept as the alignment.
    for (AcDbObjectId* id : {&a, &b, &group}) {
        auto* grading = new CCivilDbGrading();
        grading->setDatabaseDefaults(Db());
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(grading, *id, Db()), Acad::eOk);
    }
    site->AddSampleLineGroup(a);
    site->AddSampleLineGroup(b);
    site->SetAlignmentId(a);
    site->SetGradingGroupId(group);
    const struct {
        AcDb::FilerType type;
        int groups;
    } rows[] = {{AcDb::kCopyFiler, 2}, {AcDb::kDeepCloneFiler, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // The filer's type is the only thing that differs between the rows, so it decides whether
        // the groups are written.
        AcDbMemoryDwgFiler filer(Db(), row.type);
        ASSERT_EQ(site->dwgOutFields(&filer), Acad::eOk);
        // Writing leaves the position at the end; reading has to start at the beginning again.
        filer.seek(0, 0);
        CCivilDbSite back;
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(back.GetSampleLineGroups().length(), row.groups);
        // Checked for both types, so that leaving out the groups cannot shift the fields that are
        // read with them.
        EXPECT_EQ(back.GetAlignmentId(), a);
        EXPECT_EQ(back.GetGradingGroupId(), group);
        EXPECT_EQ(back.GetBoundary()->numVerts(), 4u);
        EXPECT_TRUE(back.GetBoundary()->isClosed());
        EXPECT_NEAR(back.GetBasePoint().y, kY + 25, kTol);
        EXPECT_NEAR(back.GetDirection().y, 1.0, kTol);
        // The base is 25 above the lower edge and the direction is +Y, hence -25 + 0.0001.
        EXPECT_NEAR(back.GetStartStation(), -24.9999, kTol);
    }
}

TEST_F(SiteTest, TheListingShowsBasePointDirectionAndArea) {
    // Boundary shifts its points to the survey origin, while the base point is passed as it
    // stands. The area, 10 x 10 = 100, depends on neither.
    auto site = Site(Boundary({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), AcGePoint3d(2, 3, 0), AcGeVector3d(0, 1, 0));
    Printed();
    site->list();
    const std::wstring printed = Printed();
    // For the base point and the direction only the label is looked for; for the area the value as
    // well.
    for (const wchar_t* line : {L"基点,   X=", L"方向=  在XY平面中的角度", L"面积=  100"})
        EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(line);
}

TEST_F(SiteTest, TheStyleFilesBoundaryArrowNumberAxisAndNamesItsComponents) {
    CCivilDbSiteStyle style;
    style.SetDefaults(Db());
    EXPECT_EQ(style.GetArrowComponent().GetColorIndex(), 2);
    EXPECT_EQ(style.GetNumberComponent().GetColorIndex(), 2);
    EXPECT_EQ(style.GetAxisComponent().GetColorIndex(), 3);
    for (const Tarvel::CDisplayComponent* c :
         {&style.GetArrowComponent(), &style.GetNumberComponent(), &style.GetAxisComponent()})
        EXPECT_TRUE(c->IsVisible());
    CStringArray names;
    AcArray<Tarvel::CCivilObject*> components;
    style.GetDisplayComponents(names, components, 0);
    ASSERT_EQ(names.GetSize(), 4);
    // The names run boundary, arrow, axis, number, whereas the record further down holds the
    // number before the axis. The two orders are separate and must not be aligned with each other.
    const wchar_t* expected[] = {L"边界", L"方向箭头", L"轴线", L"编号"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::wstring(names[i].GetString()), expected[i]);

    // Distinct components show the order of the record.
    Tarvel::CDisplayComponent boundary = style.GetBoundaryComponent(), arrow = boundary, number = boundary,
                              axis = boundary;
    // The four components are copies of one another apart from these colours, so any two written
    // in the wrong order change the bytes.
    boundary.SetColorIndex(11);
    arrow.SetColorIndex(12);
    number.SetColorIndex(13);
    axis.SetColorIndex(14);
    style.SetBoundaryComponent(boundary);
    style.SetArrowComponent(arrow);
    style.SetNumberComponent(number);
    style.SetAxisComponent(axis);
    AcDbMemoryDwgFiler record(nullptr, AcDb::kFileFiler), expectedRecord(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(style.dwgOutFields(&record), Acad::eOk);
    // The qualified call skips the site style's override and writes only the base class part; the
    // version and the components are then added by hand to form the expected record.
    style.Tarvel::CCivilDbStyle::dwgOutFields(&expectedRecord);
    expectedRecord.writeUInt32(2);
    for (const Tarvel::CDisplayComponent* c : {&boundary, &arrow, &number, &axis})
        c->DwgOutFields(&expectedRecord);
    // Fatal, because memcmp over different sizes would read past the shorter buffer.
    ASSERT_EQ(record.size(), expectedRecord.size());
    EXPECT_EQ(std::memcmp(record.buffer(), expectedRecord.buffer(), record.size()), 0);

    // Version 1: the components unversioned, in the same order.
    AcDbMemoryDwgFiler old(nullptr, AcDb::kFileFiler), versioned(nullptr, AcDb::kFileFiler);
    style.Tarvel::CCivilDbStyle::dwgOutFields(&old);
    old.writeUInt32(1);
    for (const Tarvel::CDisplayComponent* c : {&boundary, &arrow, &number, &axis}) {
        // A component's record is two version words and then its fields.
        AcDbMemoryDwgFiler one(nullptr, AcDb::kFileFiler);
        // Each component is filed on its own first, so that its leading 8 bytes, two 32-bit words,
        // can be cut off before the rest is appended.
        c->DwgOutFields(&one);
        old.writeBytes(reinterpret_cast<const char*>(one.buffer()) + 8, one.size() - 8);
    }
    old.seek(0, 0);
    CCivilDbSiteStyle back;
    ASSERT_EQ(back.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(back.GetBoundaryComponent().GetColorIndex(), 11);
    EXPECT_EQ(back.GetArrowComponent().GetColorIndex(), 12);
    // 13 must come back as the number and 14 as the axis; reading in the order of the displayed
    // names would swap them.
    EXPECT_EQ(back.GetNumberComponent().GetColorIndex(), 13);
    EXPECT_EQ(back.GetAxisComponent().GetColorIndex(), 14);
}

} // namespace site_test
