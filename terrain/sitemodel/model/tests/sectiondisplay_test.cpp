// Sections drawn in a section view at survey coordinates: the gradient and
// elevation labels of a design-surface section, none for another surface,
// and the vertex and label grips of a static section.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"

#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dxffile.h"
#include "base/codepage.h"
#include "base/format.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/driver.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sectiondisplay_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

// What a section drew.
struct Drawn {
    // Texts and polylines are kept in the order drawn. The profile itself is only counted, since
    // it arrives through another stream call than the arrows.
    std::vector<std::wstring> texts;
    std::vector<std::vector<AcGePoint3d>> plines;
    int profiles = 0;
};

class Recorder : public Tarvel::CStreamAcad {
public:
    explicit Recorder(AcDbDatabase* db, Drawn& drawn) : CStreamAcad(db), texts(drawn.texts), plines(drawn.plines),
                                                        profiles(drawn.profiles) {}
    // References into the Drawn passed to the constructor, so that object must outlive the
    // recorder and holds the results once the drawing is done.
    std::vector<std::wstring>& texts;
    std::vector<std::vector<AcGePoint3d>>& plines;
    int& profiles;
    void Polyline(const AcArray<AcGePoint3d>&, bool, int, double) override { ++profiles; }
    // Keeps copies of the text or points and never the entity, which stays the caller's. Kinds
    // other than text and polyline are passed over.
    void Entity(AcDbEntity* entity, bool) override {
        if (auto* text = AcDbText::cast(entity)) {
            // textString returns an allocated copy, which has to be released with acutDelString
            // after it is stored.
            wchar_t* string = text->textString();
            texts.push_back(string);
            acutDelString(string);
        } else if (auto* pline = AcDbPolyline::cast(entity)) {
            std::vector<AcGePoint3d> points;
            for (unsigned i = 0; i < pline->numVerts(); ++i) {
                AcGePoint3d p;
                pline->getPointAt(i, p);
                points.push_back(p);
            }
            plines.push_back(points);
        }
    }
};

// Two surfaces of the same shape stand in the drawing, and only one is set as the design surface.
// Any difference in labels between their sections therefore comes from that setting and not from
// the geometry.
class SectionDisplayTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0));
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_alignment, Db()), Acad::eOk);
        auto* line = new CCivilDbSampleLine(1, m_alignment, AcDbObjectId(), 50.0, 10.0, 10.0);
        line->setDatabaseDefaults(Db());
        ASSERT_EQ(line->Update(), 0);
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, m_line, Db()), Acad::eOk);
        // The loop fills both ids through pointers, with the same four points level at 100 for
        // each. The profiles of the tests are not sampled from them but inserted vertex by vertex.
        for (AcDbObjectId* id : {&m_design, &m_natural}) {
            AcGePoint3dArray points;
            for (double dx : {0.0, 100.0})
                for (double dy : {-20.0, 20.0})
                    points.append(AcGePoint3d(kX + dx, kY + dy, 100.0));
            auto* surface = new CCivilDbSurfaceTin(points);
            surface->setDatabaseDefaults(Db());
            ASSERT_EQ(Tarvel::addToModelSpaceAndClose(surface, *id, Db()), Acad::eOk);
        }
        // Set before any section exists, so each section made by a test already finds the design
        // surface.
        CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForWrite, Db());
        ASSERT_NE(vars, nullptr);
        vars->SetDesignSurfaceId(m_design);
        vars->close();
    }
    void TearDown() override {
        corelib::GetCoreApplication()->Reset();
        DrawingTest::TearDown();
    }
    // A static section of the surface with the profile, shown in a view;
    // both flags on.
    AcDbObjectId Section(const AcDbObjectId& surface, std::initializer_list<std::pair<double, double>> profile,
                         AcDbObjectId& viewId) {
        auto* section = new CCivilDbSection(surface, m_line);
        section->setDatabaseDefaults(Db());
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(section, id, Db()), Acad::eOk);
        auto* view = new CCivilDbGraphCrossSection(m_line);
        view->setDatabaseDefaults(Db());
        view->SetOrigin(AcGePoint3d(kX, kY - 200, 0));
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(view, viewId, Db()), Acad::eOk);
        CCivilDbGraphCrossSection* open = nullptr;
        EXPECT_EQ(acdbOpenObject(open, viewId, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(open->AddSection(id), Acad::eOk);
        open->close();
        CCivilDbSection* s = nullptr;
        EXPECT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
        // Made static before the vertices are replaced: a dynamic section follows its surface, and
        // the profile given here has to stay as inserted.
        s->SetDynamic(false);
        EXPECT_EQ(s->Update(), 0);
        // Emptied first, or vertices already there would mix with the given ones. The offsets must
        // lie within the sample line's range of -10 to 10, because InsertVertex returns -1 for
        // others.
        s->ClearVertices();
        for (const auto& [o, e] : profile)
            EXPECT_GE(s->InsertVertex(o, e), 0);
        s->SetIsDimenstionGradient(true);
        s->SetIsDimenstionElevation(true);
        s->close();
        // The section was closed just before, since an object open for write cannot be opened by
        // anyone else, and the view works with the sections added to it.
        EXPECT_EQ(acdbOpenObject(open, viewId, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(open->Update(), 0);
        open->close();
        // The label data again, now that the view has its range.
        EXPECT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
        // Sets the first vertex to the values it already has: the profile stays the same and only
        // the label data is worked out anew. A profile must therefore have at least one point.
        s->SetVertex(0, profile.begin()->first, profile.begin()->second);
        s->close();
        return id;
    }
    // Opens the section itself, so the caller must not hold it open for write. The recorder is
    // bound to the fixture's database; a section of another database needs its own recorder.
    Drawn Draw(const AcDbObjectId& id) {
        Drawn drawn;
        Recorder stream(Db(), drawn);
        CCivilDbSection* s = nullptr;
        EXPECT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(s->Draw(&stream), Acad::eOk);
        s->close();
        return drawn;
    }
    AcDbObjectId m_alignment, m_line, m_design, m_natural;
};

// The section made the pickfirst selection the UI driver's grip steps work on.
void Select(const AcDbObjectId& id) {
    ads_name en, ss;
    ASSERT_EQ(acdbGetAdsName(en, id), Acad::eOk);
    // A null set name makes acedSSAdd create a new set holding the one entity. It can be freed
    // once acedSSSetFirst has taken it as the pickfirst selection.
    acedSSAdd(en, nullptr, ss);
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    // Clears the transcript, so that the counts from Recorded start at this selection.
    platform::Interaction::Instance().Reset();
}
bool Step(const std::wstring& step) {
    std::wstring error;
    const bool ok = ui::ApplyHostStep(step, &error);
    // A step that is refused without an error text does not fail here; it only returns false.
    // Callers that need the step done wrap it in ASSERT_TRUE.
    EXPECT_TRUE(ok || error.empty()) << platform::WideToUtf8(step) << ": " << platform::WideToUtf8(error);
    return ok;
}
// Counts the transcript lines that begin with the prefix since the last Reset of the interaction.
// rfind with position 0 tests the start of the line only.
int Recorded(const std::wstring& prefix) {
    const auto t = platform::Interaction::Instance().Transcript();
    return static_cast<int>(std::count_if(t.begin(), t.end(), [&](const std::wstring& line) {
        return line.rfind(prefix, 0) == 0;
    }));
}
AcGePoint3d VertexOf(const AcDbObjectId& id, int k) {
    CCivilDbSection* s = nullptr;
    EXPECT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
    // An index past the end, or a section that did not open, gives the point (0, 0, 0) instead of
    // reading outside the array. The copy stays valid after the close.
    const AcGePoint3d v = s && k < s->GetVertices().length() ? s->GetVertices()[k] : AcGePoint3d();
    if (s) s->close();
    return v;
}

TEST_F(SectionDisplayTest, ADesignSectionLabelsItsGradientsDownhillAndItsElevationsOncePerRun) {
    AcDbObjectId view;
    // Rising 0.5 over 20 (2.5 %); then level; then 1 over 2000 (0.05 %): no label.
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {-5, 100.125}, {0, 100.125}, {10, 100.13}}, view);
    const Drawn stream = Draw(id);
    EXPECT_EQ(stream.profiles, 1);
    // Gradient labels are told from elevations by their last character, so each text must be
    // non-empty.
    std::vector<std::wstring> gradients, elevations;
    for (const auto& t : stream.texts)
        (t.back() == L'%' ? gradients : elevations).push_back(t);
    // 0.125 over 5 is 2.5 %. The level piece gets no label, and neither does the last one, where
    // 0.005 over 10 is only 0.05 %.
    EXPECT_EQ(gradients, (std::vector<std::wstring>{L"2.500%"}));
    // Offsets -5 and 0 share the elevation 100.125, which is labelled once for the run.
    EXPECT_EQ(elevations, (std::vector<std::wstring>{L"100.000", L"100.125", L"100.130"}));
    // The arrow's tip (third point) toward the lower, left end.
    ASSERT_FALSE(stream.plines.empty());
    const std::vector<AcGePoint3d>& arrow = stream.plines.front();
    ASSERT_EQ(arrow.size(), 5u);
    // The profile rises to the right, so an arrow pointing downhill has its tip at a smaller x
    // than its start.
    EXPECT_LT(arrow[2].x, arrow[0].x);

    AcDbObjectId other;
    // A rise of 1 over 20 is 5 %, steeper than the piece labelled above, so the missing texts are
    // due to the surface and not to a slight gradient.
    const AcDbObjectId natural = Section(m_natural, {{-10, 100}, {10, 101}}, other);
    const Drawn plain = Draw(natural);
    EXPECT_EQ(plain.profiles, 1);
    EXPECT_TRUE(plain.texts.empty());
}

// A drawing reads its sections before its land settings, so a section
// cannot tell while it is read whether it labels the design surface: after
// a save and reopen the design section still draws its gradient labels,
// arrows and elevations where it drew them, the other surface's none.
TEST_F(SectionDisplayTest, ASectionDrawsTheSameLabelsAfterADrawingIsSavedAndOpened) {
    AcDbObjectId designView, naturalView;
    // Rising 2.5 %, then falling 10 %.
    const AcDbObjectId design = Section(m_design, {{-10, 100}, {5, 100.375}, {10, 99.875}}, designView);
    const AcDbObjectId natural = Section(m_natural, {{-10, 100}, {10, 101}}, naturalView);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Built without a default drawing and without a document, as DXF input expects an empty
    // database to fill.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    // The design section has two gradients, 0.375 over 15 and 0.5 over 5, and three different
    // elevations, which makes 5 texts. The other surface's section must draw none, before or
    // after.
    const struct {
        const char* what;
        AcDbObjectId id;
        size_t texts;
    } rows[] = {{"the design surface's section", design, 5}, {"another surface's", natural, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Drawn before = Draw(row.id);
        AcDbObjectId again;
        // Handles survive the DXF round trip while object ids belong to one database, so the
        // counterpart is looked up by handle. The false keeps the lookup from creating a missing
        // entry.
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, row.id.handle()), Acad::eOk);
        Drawn after;
        // Draw is tied to the fixture's database, so the reopened section is drawn through a
        // recorder on its own one.
        Recorder stream(&reopened, after);
        CCivilDbSection* s = nullptr;
        ASSERT_EQ(acdbOpenObject(s, again, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(s->Draw(&stream), Acad::eOk);
        s->close();
        EXPECT_EQ(before.texts.size(), row.texts);
        EXPECT_EQ(after.texts, before.texts);
        // The sizes are asserted before the loops index both lists in step; a shorter second list
        // would otherwise be read past its end.
        ASSERT_EQ(after.plines.size(), before.plines.size());
        for (size_t i = 0; i < before.plines.size(); ++i) {
            ASSERT_EQ(after.plines[i].size(), before.plines[i].size()) << i;
            for (size_t k = 0; k < before.plines[i].size(); ++k)
                EXPECT_TRUE(after.plines[i][k].isEqualTo(before.plines[i][k])) << i << " " << k;
        }
        EXPECT_EQ(after.profiles, 1);
    }
}

TEST_F(SectionDisplayTest, ElevationsAreLabelledWhereTheyChangeAndAVerticalStepGetsNoGradient) {
    AcDbObjectId view;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {-5, 100}, {0, 101}, {5, 100}}, view);
    std::vector<std::wstring> elevations;
    // The loop runs over a member of the temporary that Draw returns; binding to that member keeps
    // the whole temporary alive until the loop ends.
    for (const auto& t : Draw(id).texts)
        if (t.back() != L'%') elevations.push_back(t);
    // A label depends on the elevation before it and not on those already used: the second 100 in
    // a row is left out, but 100 is labelled again after 101.
    EXPECT_EQ(elevations, (std::vector<std::wstring>{L"100.000", L"101.000", L"100.000"}));

    AcDbObjectId stepView;
    // The rise of 1 over 1e-10 would come out as 1e12 %. The pieces on either side are level, so
    // no text at all may end in a percent sign.
    const AcDbObjectId step = Section(m_design, {{-10, 100}, {0, 100}, {0.0000000001, 101}, {10, 101}}, stepView);
    for (const auto& t : Draw(step).texts)
        EXPECT_NE(t.back(), L'%') << std::string(t.begin(), t.end());
}

TEST_F(SectionDisplayTest, AStaticSectionOffersVertexAndLabelGripsAndRefusesAVertexOntoItsNeighbour) {
    AcDbObjectId view;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {0, 101}, {10, 100}}, view);
    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // Vertex grips come first, in vertex order, and the label grips after them. Here indices 0 to
    // 2 are vertices, and 3 and 4 are labels.
    AcGePoint3dArray grips;
    AcDbIntArray modes, geometry;
    ASSERT_EQ(s->getGripPoints(grips, modes, geometry), Acad::eOk);
    EXPECT_EQ(grips.length(), 3 + 2); // three vertices, two labels
    // Dragging the middle vertex to within 0.001 of its left neighbour.
    AcDbIntArray middle;
    middle.append(1);
    // The target is 0.0005 from the neighbour at -10. The call still returns eOk, so a refusal
    // shows only in the vertex staying at 0.
    ASSERT_EQ(s->moveGripPointsAt(middle, AcGeVector3d(-9.9995, 0, 0)), Acad::eOk);
    EXPECT_NEAR(s->GetVertices()[1].x, 0.0, kTol);
    ASSERT_EQ(s->moveGripPointsAt(middle, AcGeVector3d(2, 0, 0)), Acad::eOk);
    EXPECT_NEAR(s->GetVertices()[1].x, 2.0, kTol);
    // Dragging a label freezes the label data until a vertex grip moves.
    AcDbIntArray label;
    label.append(3);
    ASSERT_EQ(s->moveGripPointsAt(label, AcGeVector3d(0, 5, 0)), Acad::eOk);
    EXPECT_TRUE(s->AreLabelsFrozen());
    AcGeDoubleArray gradients;
    AcGePoint3dArray frozen;
    // Read while frozen, to compare after the last vertex drops from 100 to 99. SetVertex changes
    // the profile, yet neither refreshes the label data nor ends the freeze.
    s->GetLabelData(0, gradients, frozen);
    s->SetVertex(2, 10, 99);
    AcGeDoubleArray after;
    AcGePoint3dArray kept;
    s->GetLabelData(0, after, kept);
    ASSERT_EQ(kept.length(), frozen.length());
    EXPECT_TRUE(kept[0].isEqualTo(frozen[0]));
    // Moves the vertex from 2 to 1. A vertex moved by its grip releases the labels, which
    // SetVertex above did not.
    ASSERT_EQ(s->moveGripPointsAt(middle, AcGeVector3d(-1, 0, 0)), Acad::eOk);
    EXPECT_FALSE(s->AreLabelsFrozen());
    s->SetDynamic(true);
    // A dynamic section gives a status other than eOk and offers no grips, since its vertices come
    // from the surface.
    EXPECT_EQ(static_cast<int>(s->getGripPoints(grips, modes, geometry)), 2);
    s->close();
}

TEST_F(SectionDisplayTest, AVertexGripsDimensionsTakeATypedElevationAndRefuseAnOffsetOntoANeighbour) {
    AcDbObjectId view;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {0, 101}, {10, 100}}, view);
    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(s->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 5);
    // Only the three vertex grips carry a dimension function; the two label grips have none.
    for (int i = 0; i < grips.length(); ++i)
        EXPECT_EQ(grips[i]->hotGripDimensionFunc() != nullptr, i < 3) << i;
    // Closed before GripDimensions, which is handed the id and not the open section.
    s->close();

    AcDbDimDataPtrArray dimensions;
    CCivilDbSection::GripDimensions(grips[1], id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 2);
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // The vector is handed back unchanged when the typed value is accepted and as zero when it is
    // refused. The vertex goes to the typed value, not by the vector: typing 3 with a move of 1
    // gives offset 3.
    const AcGeVector3d move(1, 0, 0);
    // An offset within 0.001 of the left neighbour's: refused.
    EXPECT_TRUE(CCivilDbSection::DimensionValueChanged(dimensions[0], s, -9.9995, move).isZeroLength());
    EXPECT_NEAR(s->GetVertices()[1].x, 0.0, kTol);
    EXPECT_TRUE(CCivilDbSection::DimensionValueChanged(dimensions[0], s, 3.0, move).isEqualTo(move));
    EXPECT_NEAR(s->GetVertices()[1].x, 3.0, kTol);
    // The second dimension is the elevation, so only y of the vertex changes.
    EXPECT_TRUE(CCivilDbSection::DimensionValueChanged(dimensions[1], s, 104.5, move).isEqualTo(move));
    EXPECT_NEAR(s->GetVertices()[1].y, 104.5, kTol);
    // The section is told that the dimensions and the grips are going before either is deleted, so
    // it has the chance to let go of them.
    s->gripStatus(AcDb::kDimDataToBeDeleted);
    s->gripStatus(AcDb::kGripsToBeDeleted);
    s->close();
    // The dimension entity is deleted before the data that points to it. Both belong to the test
    // here, as no editor is there to free them.
    for (AcDbDimData* d : dimensions) {
        delete d->dimension();
        delete d;
    }
    for (AcDbGripData* g : grips)
        delete g;
}

// A moved vertex grip carries its two dimensions to the new vertex; a move
// onto a neighbour's offset hides them and keeps the vertex.
TEST_F(SectionDisplayTest, AMovedVertexGripUpdatesItsDimensionsOrHidesThemWhenRefused) {
    AcDbObjectId viewId;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {0, 101}, {10, 100}}, viewId);
    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(s->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    s->close();
    AcDbDimDataPtrArray dimensions;
    CCivilDbSection::GripDimensions(grips[1], id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 2);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, viewId, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d origin = view->GetOrigin();
    // The view converts offset and elevation to drawing points, so the test relies on no scale or
    // origin of its own.
    const AcGePoint3d moved = view->ToDrawingPoint(4.0, 102.0);
    const AcGePoint3d start = view->ToDrawingPoint(0.0, 101.0);
    const AcGePoint3d ontoLeft = view->ToDrawingPoint(-9.9995, 101.0);
    view->close();
    // Reads the dimension anew at each call, so the checks below see its present state after every
    // move.
    auto rotated = [&](int i) { return AcDbRotatedDimension::cast(dimensions[i]->dimension()); };
    ASSERT_NE(rotated(0), nullptr);
    ASSERT_NE(rotated(1), nullptr);
    EXPECT_EQ(rotated(0)->dimensionText(), AcString(L"0.000"));
    EXPECT_EQ(rotated(1)->dimensionText(), AcString(L"101.000"));

    // This overload of moveGripPointsAt finds the grip by its application data and not by an
    // index.
    AcDbVoidPtrArray data;
    data.append(grips[1]->appData());
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // The move is a displacement in drawing coordinates, measured from the place where the vertex
    // stands now.
    ASSERT_EQ(s->moveGripPointsAt(data, moved - start, 0), Acad::eOk);
    s->close();
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(4, 102, 0), AcGeContext::gTol));
    const struct {
        int dimension;
        AcGePoint3d from, to, line;
        const wchar_t* text;
    } placed[] = {
        {0, origin, moved, AcGePoint3d((origin.x + moved.x) / 2, std::max(origin.y, moved.y) + 5, 0), L"4.000"},
        {1, moved, AcGePoint3d(moved.x, origin.y, 0), AcGePoint3d(moved.x + 5, (moved.y + origin.y) / 2, 0),
         L"102.000"},
    };
    for (const auto& row : placed) {
        AcDbRotatedDimension* d = rotated(row.dimension);
        EXPECT_TRUE(d->xLine1Point().isEqualTo(row.from)) << row.dimension;
        EXPECT_TRUE(d->xLine2Point().isEqualTo(row.to)) << row.dimension;
        EXPECT_TRUE(d->dimLinePoint().isEqualTo(row.line)) << row.dimension;
        EXPECT_EQ(d->dimensionText(), AcString(row.text)) << row.dimension;
        EXPECT_EQ(dimensions[row.dimension]->bitFlags() & AcDbDimData::kDimInvisible, 0u) << row.dimension;
    }
    // Onto the left neighbour: refused, both hidden, the vertex kept.
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // Measured from moved, because the vertex has been at (4, 102) since the first move.
    ASSERT_EQ(s->moveGripPointsAt(data, ontoLeft - moved, 0), Acad::eOk);
    s->close();
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(4, 102, 0), AcGeContext::gTol));
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(dimensions[i]->bitFlags() & AcDbDimData::kDimInvisible, 0u) << i;
    // Moved again to a valid place, they show.
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // The refused move left the vertex at moved, so the displacement still starts there. It takes
    // the vertex back to (0, 101) and must clear the hidden bit.
    ASSERT_EQ(s->moveGripPointsAt(data, start - moved, 0), Acad::eOk);
    s->gripStatus(AcDb::kDimDataToBeDeleted);
    s->gripStatus(AcDb::kGripsToBeDeleted);
    s->close();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dimensions[i]->bitFlags() & AcDbDimData::kDimInvisible, 0u) << i;
    for (AcDbDimData* d : dimensions) {
        delete d->dimension();
        delete d;
    }
    for (AcDbGripData* g : grips)
        delete g;
}

// The grips edited as a user does, through the UI driver's grip steps over
// the pickfirst selection: listed, made hot with their dimensions, dragged,
// typed into and taken back with UNDO.
TEST_F(SectionDisplayTest, TheUiDriversGripStepsEditAStaticSectionAndUndoTakesAMoveBack) {
    AcDbObjectId viewId;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {0, 101}, {10, 100}}, viewId);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, viewId, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d middle = view->ToDrawingPoint(0.0, 101.0);
    const AcGePoint3d ontoLeft = view->ToDrawingPoint(-9.9995, 101.0);
    const AcGePoint3d right = view->ToDrawingPoint(3.0, 101.5);
    const AcGePoint3d valid = view->ToDrawingPoint(4.0, 102.0);
    view->close();

    // A dynamic section offers none.
    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    s->SetDynamic(true);
    s->close();
    Select(id);
    // The result is left unchecked, because a section without grips may make the step return
    // false; the count of recorded grips decides.
    Step(L"grips");
    EXPECT_EQ(Recorded(L"[grip] "), 0);
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    s->SetDynamic(false);
    s->close();

    // Static: three vertices and two labels; a vertex grip's two dimensions,
    // none for a label grip.
    Select(id);
    ASSERT_TRUE(Step(L"grips"));
    EXPECT_EQ(Recorded(L"[grip] "), 5);
    // Grips are numbered from 0, so 1 is the middle vertex. The driver writes six decimals, and
    // the expected text must be formatted the same way.
    EXPECT_EQ(Recorded(L"[grip] 1 " + platform::Format(L"%.6f,%.6f,%.6f", middle.x, middle.y, middle.z)), 1);
    ASSERT_TRUE(Step(L"grip hot 3"));
    EXPECT_EQ(Recorded(L"[grip hot dimension]"), 0);
    // The hot label grip is given up before another is made hot.
    ASSERT_TRUE(Step(L"grip esc"));
    ASSERT_TRUE(Step(L"grip hot 1"));
    EXPECT_EQ(Recorded(L"[grip hot dimension]"), 2);

    // While it is dragged the host draws the dimensions as the section leaves
    // them: following a valid place, hidden over the left neighbour's offset;
    // the section itself waits for the end of the move.
    const struct {
        AcGePoint3d to;
        const wchar_t* offset;    // the dimensions drawn, or hidden (null)
        const wchar_t* elevation;
    } drags[] = {{valid, L"4.000", L"102.000"}, {ontoLeft, nullptr, nullptr}, {valid, L"4.000", L"102.000"}};
    for (const auto& drag : drags) {
        // Cleared before each drag, so exactly one line per dimension is counted for this position
        // and none from the one before.
        platform::Interaction::Instance().Reset();
        ASSERT_TRUE(Step(L"grip to " + platform::Format(L"%.6f,%.6f", drag.to.x, drag.to.y)));
        EXPECT_EQ(Recorded(drag.offset ? std::wstring(L"[grip dimension] 0 shown ") + drag.offset
                                       : std::wstring(L"[grip dimension] 0 hidden")),
                  1);
        EXPECT_EQ(Recorded(drag.elevation ? std::wstring(L"[grip dimension] 1 shown ") + drag.elevation
                                          : std::wstring(L"[grip dimension] 1 hidden")),
                  1);
        // VertexOf reads the section in the drawing, which must still hold the vertex from before
        // the drag.
        EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(0, 101, 0), AcGeContext::gTol));
    }
    // Dragged onto its left neighbour: refused.
    ASSERT_TRUE(Step(L"grip to " + platform::Format(L"%.6f,%.6f", ontoLeft.x, ontoLeft.y)));
    ASSERT_TRUE(Step(L"grip enter"));
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(0, 101, 0), AcGeContext::gTol));
    // Typing the neighbour's offset changes nothing; typing an elevation moves it.
    ASSERT_TRUE(Step(L"grip hot 1"));
    ASSERT_TRUE(Step(L"grip dim 0 -9.9995"));
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(0, 101, 0), AcGeContext::gTol));
    // The typed value ended the grip edit even though it was refused, so the grip has to be made
    // hot again.
    ASSERT_TRUE(Step(L"grip hot 1"));
    ASSERT_TRUE(Step(L"grip dim 1 104.5"));
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(0, 104.5, 0), AcGeContext::gTol));

    // A drag to a valid place moves it, and UNDO puts it back.
    ASSERT_TRUE(Step(L"grip hot 1"));
    // The vertex has stood at elevation 104.5 since the typed value, so the start of the relative
    // drag is worked out anew; the point called middle no longer applies.
    const AcGePoint3d now = [&] {
        CCivilDbGraphCrossSection* v = nullptr;
        EXPECT_EQ(acdbOpenObject(v, viewId, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = v->ToDrawingPoint(0.0, 104.5);
        v->close();
        return p;
    }();
    ASSERT_TRUE(Step(L"grip drag " + platform::Format(L"%.6f,%.6f", right.x - now.x, right.y - now.y)));
    ASSERT_TRUE(Step(L"grip pick"));
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(3, 101.5, 0), AcGeContext::gTol));
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    // One step goes back exactly one edit: the drag is undone while the elevation typed before it
    // stays at 104.5.
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(AcGePoint3d(0, 104.5, 0), AcGeContext::gTol));

    // A label dragged freezes the label data until a vertex grip moves.
    Select(id);
    ASSERT_TRUE(Step(L"grip hot 3"));
    ASSERT_TRUE(Step(L"grip drag 0,5"));
    ASSERT_TRUE(Step(L"grip enter"));
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(s->AreLabelsFrozen());
    s->close();
    // Moves the vertex by 1 to the right, which ends the freeze that the label drag began.
    ASSERT_TRUE(Step(L"grip hot 1"));
    ASSERT_TRUE(Step(L"grip drag 1,0"));
    ASSERT_TRUE(Step(L"grip enter"));
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(s->AreLabelsFrozen());
    s->close();
    // A typed elevation is one undo step too.
    const AcGePoint3d before = VertexOf(id, 1);
    ASSERT_TRUE(Step(L"grip hot 1"));
    ASSERT_TRUE(Step(L"grip dim 1 99.5"));
    EXPECT_NEAR(VertexOf(id, 1).y, 99.5, kTol);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    EXPECT_TRUE(VertexOf(id, 1).isEqualTo(before, AcGeContext::gTol));
    // Clears the pickfirst selection, so it does not reach past this test with an entity of its
    // drawing.
    acedSSSetFirst(nullptr, nullptr);
}

TEST_F(SectionDisplayTest, AProfileDrawnInTheViewBecomesTheStaticVerticesOverTheGrid) {
    AcDbObjectId viewId;
    const AcDbObjectId id = Section(m_design, {{-10, 100}, {10, 100}}, viewId);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, viewId, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d corner = view->GetGridCorner();
    const double width = view->GetGridWidth();
    ASSERT_NEAR(width, 20.0, kTol);
    // Grid from offset -10 to 10; the elevation of a drawn y from the view.
    auto polyline = [&](std::initializer_list<std::pair<double, double>> points, double bulge) {
        // Points are given relative to the grid corner, and the bulge applies to each vertex. The
        // polyline never enters a database, so the unique_ptr owns it.
        auto* pline = new AcDbPolyline;
        unsigned i = 0;
        for (const auto& [dx, dy] : points)
            pline->addVertexAt(i++, AcGePoint2d(corner.x + dx, corner.y + dy), bulge);
        return std::unique_ptr<AcDbPolyline>(pline);
    };
    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
    // From 5 left of the grid to 5 right of it, rising 1 per 10 units.
    auto across = polyline({{-5, 0}, {10, 15}, {25, 30}}, 0.0);
    ASSERT_TRUE(s->SetFromPolyline(across.get(), view));
    // The ends at -5 and 25 lie outside the grid of width 20 and are cut to its edges. With the
    // middle point, three vertices remain.
    ASSERT_EQ(s->GetVertices().length(), 3);
    double o = 0.0, e = 0.0;
    // The line rises 1 per unit from (-5, 0), so it crosses the left edge 5 above the corner. The
    // view turns that height into the elevation expected.
    view->FromDrawingPoint(AcGePoint3d(corner.x, corner.y + 5, 0), o, e);
    EXPECT_NEAR(s->GetVertices()[0].x, -10.0, kTol);
    EXPECT_NEAR(s->GetVertices()[0].y, e, kTol);
    EXPECT_NEAR(s->GetVertices()[2].x, 10.0, kTol);
    EXPECT_FALSE(s->IsDynamic());
    const struct {
        const char* what;
        std::unique_ptr<AcDbPolyline> pline;
    } refused[] = {{"an arc segment", polyline({{0, 0}, {10, 5}}, 0.5)},
                   {"back and forth", polyline({{0, 0}, {10, 5}, {5, 10}}, 0.0)},
                   {"wholly beside the grid", polyline({{30, 0}, {40, 5}}, 0.0)}};
    // Each refusal must leave the three vertices of the accepted polyline as they were. The cases
    // are an arc, an offset going back from 10 to 5, and a line starting 10 beyond the right edge.
    for (const auto& row : refused) {
        EXPECT_FALSE(s->SetFromPolyline(row.pline.get(), view)) << row.what;
        EXPECT_EQ(s->GetVertices().length(), 3) << row.what;
    }
    s->close();
    view->close();
}

// A DXF save and reopen keeps the styles, the view with its bands, the
// section with its label data and a table, record for record.
TEST_F(SectionDisplayTest, ADxfSaveAndReopenKeepsViewsBandsStylesSectionLabelsAndTables) {
    AcDbObjectId viewId;
    const AcDbObjectId sectionId = Section(m_design, {{-10, 100}, {0, 101}, {10, 100}}, viewId);
    auto* bandStyle = new CCivilDbGraphStyleSectionDataBands(1);
    bandStyle->SetDefaults(Db());
    AcDbObjectId bandStyleId;
    ASSERT_EQ(bandStyle->AddToDatabase(L"高程带", bandStyleId, Db()), Acad::eOk);
    // AddToDatabase leaves the style open, unlike addToModelSpaceAndClose, so it is closed here;
    // the id is enough from now on.
    bandStyle->close();
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, viewId, AcDb::kForWrite), Acad::eOk);
    auto* band = new CCivilBandSectionData(bandStyleId, sectionId, sectionId);
    band->SetTitle(L"设计标高");
    // From here on the view holds the band, and the test neither deletes nor touches it again. The
    // title is set before the hand-over.
    view->AddBand(band);
    view->AddBand(new CCivilBand(bandStyleId));
    const AcDbObjectId viewStyleId = view->GetStyleId();
    view->close();
    auto* tableStyle = new CCivilDbScheduleTableStyle;
    tableStyle->SetDefaults(Db());
    tableStyle->AddColumn(12.5, L"桩号", L"Station");
    AcDbObjectId tableStyleId;
    ASSERT_EQ(tableStyle->AddToDatabase(L"断面表", tableStyleId, Db()), Acad::eOk);
    tableStyle->close();
    auto* table = new CCivilDbScheduleTable;
    table->setDatabaseDefaults(Db());
    table->SetStyleId(tableStyleId);
    table->SetPosition(AcGePoint3d(kX, kY + 50, 0));
    AcDbObjectId tableId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(table, tableId, Db()), Acad::eOk);

    // Turns an object's fields into bytes, so two objects can be compared whole without listing
    // their members. The size is passed on because the bytes may contain zeros.
    auto record = [](const AcDbObjectId& id) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        // The EXPECT above has already failed the test by then, so two empty strings cannot pass
        // unnoticed as equal records.
        if (object == nullptr) return std::string();
        AcDbMemoryDwgFiler filer(object->database(), AcDb::kFileFiler);
        object->dwgOutFields(&filer);
        object->close();
        return std::string(reinterpret_cast<const char*>(filer.buffer()), filer.size());
    };
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    // Looks up each object by its handle in the reopened database. The section's record includes
    // its label data, so that is compared too.
    for (const AcDbObjectId& id : {viewId, sectionId, bandStyleId, viewStyleId, tableStyleId, tableId}) {
        AcDbObjectId again;
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        EXPECT_EQ(record(again), record(id)) << id.handle().value();
    }
    // Read as the land classes, not kept as proxies.
    AcDbObjectId again;
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, viewId.handle()), Acad::eOk);
    CCivilDbGraphCrossSection* read = nullptr;
    // Opening through the class pointer succeeds only for an object of that class, so a proxy
    // would fail here even if it held the same data.
    ASSERT_EQ(acdbOpenObject(read, again, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->GetBandCount(), 2);
    EXPECT_EQ(read->GetSectionIds().length(), 1);
    read->close();
}

} // namespace sectiondisplay_test
