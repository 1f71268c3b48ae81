// Grip glyphs on the recording viewport, grip points and their host
// callbacks, factories and the manager.
#include "dbframe/grips.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kX = 500000, kY = 3000000;
// Much tighter than the spacing of the glyph corners, and only about two steps of a double near
// 3000000. The whole and half units expected below are exactly representable, so it still holds.
const AcGeTol kTol(1e-9, 1e-9);

// A grip point that counts the live ones.
class CountedGrip : public Tarvel::CGripPoint {
public:
    // Shared by all tests in the process and compared with exact numbers, so a test that left a
    // grip alive would upset the counts in the next one.
    static inline int live = 0;
    CountedGrip(int index, const AcGePoint3d& at) : CGripPoint(index, 0, at, nullptr) { ++live; }
    ~CountedGrip() override { --live; }
};

// A factory making `count` counted grips numbered from `first`.
class Factory : public Tarvel::CGripFactory {
public:
    Factory(AcRxClass* cls, int first, int count) : CGripFactory(cls), m_first(first), m_count(count) {}
    // Appends to points without clearing it and hands over raw pointers. The factory keeps no copy
    // of them; they are freed later through the manager or when the factory ends.
    void CreateGripPoints(AcDbEntity*, double, int, const AcGeVector3d&,
                          std::vector<Tarvel::CGripPoint*>& points) override {
        for (int i = 0; i < m_count; ++i)
            points.push_back(new CountedGrip(m_first + i, AcGePoint3d(kX + i, kY, 0)));
    }

private:
    int m_first, m_count;
};

// A grip with a hot-grip menu of two items.
class MenuGrip : public Tarvel::CGripPoint {
public:
    // The callback receives an entity id and an item but no grip, so the choices are recorded in a
    // static. Nothing clears it, and the test's counts rely on it starting empty.
    static inline std::vector<std::pair<AcDbObjectId, unsigned>> chosen;
    static void Chosen(const AcDbObjectId& id, unsigned item) { chosen.emplace_back(id, item); }
    MenuGrip() : CGripPoint(0, 0, AcGePoint3d(kX, kY, 0), nullptr) {}
    // The grip keeps its menu for as long as it lives, because the caller uses the handle after
    // GetHotGripMenu has returned. If no menu was requested the handle is null and DestroyMenu
    // just fails.
    ~MenuGrip() override { ::DestroyMenu(m_menu); }
    int GetHotGripMenu(const AcDbObjectId&, CString&, HMENU& menu,
                       Tarvel::GripMenuItemCallback& callback) override {
        m_menu = ::CreatePopupMenu();
        CMenu wrapper;
        wrapper.Attach(m_menu);
        wrapper.AppendMenu(MF_STRING, 101, L"Flip");
        wrapper.AppendMenu(MF_STRING, 102, L"Reset");
        // Without this the CMenu destructor would destroy the menu on leaving the function, and
        // the caller would receive a dead handle.
        wrapper.Detach();
        menu = m_menu;
        callback = Chosen;
        return 0;
    }

private:
    HMENU m_menu = nullptr;
};

// A grip with one dynamic dimension whose value it keeps.
class DimensionGrip : public Tarvel::CGripPoint {
public:
    // Static, so that the setter below can write to it without capturing the grip.
    static inline double value = 0;
    DimensionGrip() : CGripPoint(0, 0, AcGePoint3d(kX, kY, 0), nullptr) {}
    void GetDimensions(AcDbEntity* entity, double, AcDbDimDataPtrArray& dims) override {
        AddDimData(dims, nullptr, entity->objectId(), AcDbDimData::kDimEditable,
                   [](AcDbEntity*, double v) { value = v; });
    }
};

class GripTest : public suitetest::DrawingTest {
protected:
    // Gives the stream a full set of traits before a glyph is drawn. Two of them matter to the
    // checks: colour 3 is what the drag image must keep, and the fill is off so that a filled
    // glyph proves it set the fill itself.
    static void PushDefaults(Tarvel::CStreamAcad& stream, AcDbDatabase* db) {
        stream.PushSelectionMarker(0);
        stream.PushLayer(db->layerZero());
        stream.PushColorIndex(3);
        stream.PushLinetype(db->byLayerLinetype());
        stream.PushFillType(kAcGiFillNever);
        stream.PushLineWeight(AcDb::kLnWtByLayer);
        stream.PushLinetypeScale(1.0);
        stream.PushThickness(0.0);
        stream.PushPlotStyle(AcDb::kPlotStyleNameByLayer, AcDbObjectId());
    }
    // Once appended, the line belongs to the database, so it is closed rather than deleted. Both
    // objects are closed before the id is returned, so a test can open the line again in whichever
    // mode it needs.
    AcDbObjectId AddLine() {
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 10, kY, 0));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
    // The host lets go of the records it was given.
    static void FreeRecords(AcDbGripDataPtrArray& grips) {
        // Frees only the records. The grip points behind them are freed separately, by the manager
        // or the factory.
        for (int i = 0; i < grips.length(); ++i)
            delete grips[i];
        // Drops the dangling pointers, so the same array can be passed to another request.
        grips.setLogicalLength(0);
    }
};

TEST_F(GripTest, SquareGlyphByState) {
    struct Row {
        const char* what;
        int state;
        // In the drag image row the 3 is the colour pushed by PushDefaults, not the state number,
        // which happens to be equal.
        int fill; // colour index of the polygon
        bool outlined;
    };
    const Row rows[] = {
        {"normal", 0, 140, true},
        {"hover", 1, 11, false},
        {"hot", 2, 12, false},
        {"drag image: the stream's colour", 3, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcGiRecordingDraw output(Db());
        // At 10 pixels per unit a grip size of 5 pixels becomes 0.5 units, measured from the
        // centre to each side. The corners are therefore expected at -0.5 and +0.5.
        output.setPixelsPerUnit(10);
        Tarvel::CStreamAcGi stream(Db(), output.viewportDraw());
        PushDefaults(stream, Db());
        Tarvel::CGripPoint grip(0, 0, AcGePoint3d(kX, kY, 0), nullptr);
        grip.Draw(&stream, row.state, 5);
        const auto& drawn = output.primitives();
        ASSERT_EQ(drawn.size(), row.outlined ? 2u : 1u);
        EXPECT_EQ(drawn[0].kind, AcGiPrimitive::kPolygon);
        // The stream came in with its fill turned off, so the glyph has to switch it on for its
        // own polygon.
        EXPECT_EQ(drawn[0].traits.fillType, kAcGiFillAlways);
        EXPECT_EQ(drawn[0].traits.color.colorIndex(), row.fill);
        ASSERT_EQ(drawn[0].points.size(), 4u);
        EXPECT_TRUE(drawn[0].points[0].isEqualTo(AcGePoint3d(kX - 0.5, kY - 0.5, 0), kTol));
        // Points 0 and 2 are opposite corners, so these two checks fix both the size and the
        // centring of the square.
        EXPECT_TRUE(drawn[0].points[2].isEqualTo(AcGePoint3d(kX + 0.5, kY + 0.5, 0), kTol));
        if (row.outlined) {
            EXPECT_EQ(drawn[1].kind, AcGiPrimitive::kPolyline);
            EXPECT_EQ(drawn[1].traits.color.colorIndex(), 251);
        }
        // The grip is a local object and does not free its record. The test deletes it in place of
        // the host.
        delete grip.GetGripData();
    }
}

TEST_F(GripTest, ArrowAndPlusFollowTheGripsAxes) {
    AcGiRecordingDraw output(Db());
    output.setPixelsPerUnit(10);
    Tarvel::CStreamAcGi stream(Db(), output.viewportDraw());
    PushDefaults(stream, Db());
    Tarvel::CGripPoint arrow(0, 0, AcGePoint3d(kX, kY, 0), nullptr);
    arrow.SetGlyph(new Tarvel::CGripGlyphArrow(&arrow));
    // The direction has length 2 and comes back as a unit X axis. The Y axis is that axis turned a
    // quarter turn counter-clockwise, so (0, 1, 0) gives (-1, 0, 0).
    arrow.SetDirection(AcGeVector3d(0, 2, 0));
    EXPECT_TRUE(arrow.GetXAxis().isEqualTo(AcGeVector3d(0, 1, 0), kTol));
    EXPECT_TRUE(arrow.GetYAxis().isEqualTo(AcGeVector3d(-1, 0, 0), kTol));
    // The hot state draws no outline, which leaves one primitive. The tip lies along the grip's X
    // axis, here upwards, at 1 unit: twice the 0.5 that size 5 gives at this scale.
    arrow.Draw(&stream, 2, 5);
    ASSERT_EQ(output.primitives().size(), 1u);
    EXPECT_TRUE(output.primitives()[0].points[2].isEqualTo(AcGePoint3d(kX, kY + 1, 0), kTol)); // the tip

    Tarvel::CGripPoint plus(0, 0, AcGePoint3d(kX, kY, 0), nullptr);
    plus.SetGlyph(new Tarvel::CGripGlyphPlus(&plus));
    plus.Draw(&stream, 2, 3);
    // Both grips draw into the same recording, so this counts the arrow and the plus together. The
    // plus is a single polygon with twelve corners.
    ASSERT_EQ(output.primitives().size(), 2u);
    EXPECT_EQ(output.primitives()[1].points.size(), 12u);

    // Without a glyph the host draws its own figure.
    plus.SetGlyph(nullptr);
    // Taking the glyph away also clears the draw callback in the record, and a direct Draw then
    // adds nothing to the two primitives already recorded.
    EXPECT_EQ(plus.GetGripData()->viewportDraw(), nullptr);
    plus.Draw(&stream, 0, 5);
    EXPECT_EQ(output.primitives().size(), 2u);
    delete arrow.GetGripData();
    delete plus.GetGripData();
}

TEST_F(GripTest, TheHostDrawsTheGripThroughItsRecord) {
    const AcDbObjectId line = AddLine();
    Tarvel::CGripPoint grip(0, 0, AcGePoint3d(kX, kY, 0), nullptr);
    AcDbGripData* record = grip.GetGripData();
    AcGiRecordingDraw output(Db());
    output.setPixelsPerUnit(10);
    // The world draw returns false, which by the drawing convention asks for the viewport draw.
    // The glyph needs the viewport, since its size is given in pixels.
    EXPECT_FALSE(
        record->worldDraw()(record, output.worldDraw(), line, AcDbGripOperations::kWarmGrip, nullptr, 5));
    record->viewportDraw()(record, output.viewportDraw(), line, AcDbGripOperations::kWarmGrip, nullptr, 5);
    // A warm grip is drawn in the normal state, so the square comes with its outline: two
    // primitives.
    ASSERT_EQ(output.primitives().size(), 2u);
    EXPECT_EQ(output.primitives()[0].kind, AcGiPrimitive::kPolygon);
    delete record;
}

TEST_F(GripTest, FactoriesServeTheirExactClassInTheOrderAdded) {
    const AcDbObjectId id = AddLine();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    {
        Tarvel::CGripManager manager;
        // Declared after the manager, so the factories are destroyed before it. The one for curves
        // is still registered at that point.
        Factory first(AcDbLine::desc(), 0, 2), second(AcDbLine::desc(), 10, 1),
            curves(AcDbCurve::desc(), 20, 1);
        AcDbGripDataPtrArray grips;
        // A result of 1 means that no factory served the entity, and 0 that grips were supplied.
        EXPECT_EQ(manager.GetGripPoints(line, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), 1); // no factory
        manager.AddFactory(&curves);
        // A line is also a curve, but a factory registered for the base class is not used for it:
        // the match is on the exact class.
        EXPECT_EQ(manager.GetGripPoints(line, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), 1); // base class only
        manager.AddFactory(&first);
        manager.AddFactory(&second);
        // Adding a factory twice has no effect. A second entry would give five grips instead of
        // three, with 0 and 1 repeated after 10.
        manager.AddFactory(&first);
        EXPECT_EQ(manager.GetGripPoints(line, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), 0);
        ASSERT_EQ(grips.length(), 3);
        std::vector<int> indices;
        // The record's application data holds the address of a pointer to the grip, not the grip
        // itself, hence the double indirection.
        for (int i = 0; i < grips.length(); ++i)
            indices.push_back((*static_cast<Tarvel::CGripPoint**>(grips[i]->appData()))->GetIndex());
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 10}));
        EXPECT_EQ(CountedGrip::live, 3);

        // Asked again before the host let go: the earlier points stay.
        AcDbGripDataPtrArray again;
        manager.GetGripPoints(line, again, 1.0, 5, AcGeVector3d::kZAxis, 0);
        EXPECT_EQ(CountedGrip::live, 6);
        // The end of a grip session frees nothing, because the host may still hold records that
        // lead to these points. They go when the host says the grips are to be deleted, and that
        // frees the points of both requests at once.
        manager.GripStatus(line, AcDb::kGripsDone);
        EXPECT_EQ(CountedGrip::live, 6);
        manager.GripStatus(line, AcDb::kGripsToBeDeleted);
        EXPECT_EQ(CountedGrip::live, 0);
        // The records are still there after their grip points have been freed, so they must be
        // deleted here, once each.
        FreeRecords(grips);
        FreeRecords(again);

        EXPECT_TRUE(manager.RemoveFactory(&first));
        // The second removal finds nothing, which also confirms that adding the factory twice left
        // a single entry.
        EXPECT_FALSE(manager.RemoveFactory(&first));
        EXPECT_TRUE(manager.RemoveFactory(&second));
        EXPECT_EQ(manager.GetGripPoints(line, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), 1);
    }
    line->close();
}

TEST_F(GripTest, AFactoryEndingFreesItsGripPoints) {
    const AcDbObjectId id = AddLine();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    // Declared outside the inner block, so the records outlive both the manager and the factory
    // and can be freed afterwards.
    AcDbGripDataPtrArray grips;
    {
        Tarvel::CGripManager manager;
        // Declared after the manager, so it ends first, while the manager still exists. No grip
        // status is sent in this test, so the points have to be freed by the destructors.
        Factory factory(AcDbLine::desc(), 0, 2);
        manager.AddFactory(&factory);
        manager.GetGripPoints(line, grips, 1.0, 5, AcGeVector3d::kZAxis, 0);
        EXPECT_EQ(CountedGrip::live, 2);
        EXPECT_EQ(factory.RemoveGrips(AcDbObjectId()), 0);
    }
    EXPECT_EQ(CountedGrip::live, 0);
    FreeRecords(grips);
    line->close();
}

TEST_F(GripTest, TheEntityPositionGripMovesTheEntity) {
    const AcDbObjectId id = AddLine();
    Tarvel::CGripPointEntityPosition grip(0, 0, AcGePoint3d(kX, kY, 0));
    EXPECT_TRUE(grip.GetPosition().isEqualTo(AcGePoint3d(kX, kY, 0)));
    // Through a factory, as the host's move reaches it.
    class One : public Tarvel::CGripFactory {
    public:
        using CGripFactory::CGripFactory;
        // Makes no grips of its own. The test needs the factory only for its move entry point and
        // supplies the grip through the application data.
        void CreateGripPoints(AcDbEntity*, double, int, const AcGeVector3d&,
                              std::vector<Tarvel::CGripPoint*>&) override {}
    } factory(AcDbLine::desc());
    AcDbLine* line = nullptr;
    // Open for write, because the move changes the line itself.
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    AcDbVoidPtrArray appData;
    // The same application data that the record carries is what the host passes back, and the
    // factory finds the grip to move from it.
    appData.append(grip.GetGripData()->appData());
    EXPECT_EQ(factory.MoveGripPointsAt(line, appData, AcGeVector3d(1, 2, 0)), 0);
    // The grip sits at the start point, but both ends must shift by (1, 2): the line is moved as a
    // whole and not stretched.
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(kX + 1, kY + 2, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(kX + 11, kY + 2, 0)));
    line->close();
    delete grip.GetGripData();
}

TEST_F(GripTest, AScriptedMenuChoiceCallsBackOnceWithTheEntityAndTheItem) {
    const AcDbObjectId id = AddLine();
    Tarvel::CGripManager manager; // ends the menu window with the test
    MenuGrip grip;
    AcDbGripData* record = grip.GetGripData();
    // The answer has to be queued before the hot grip function runs, since the menu is shown and
    // answered inside that call.
    Script(L"menu 102");
    EXPECT_EQ(record->hotGripFunc()(record, id, 0), AcDbGripOperations::eGripHotToWarm);
    ASSERT_EQ(MenuGrip::chosen.size(), 1u);
    EXPECT_EQ(MenuGrip::chosen[0].first, id);
    // The callback receives the command id given to AppendMenu, not the position in the menu,
    // which for this item would be 1.
    EXPECT_EQ(MenuGrip::chosen[0].second, 102u);

    // A grip without a menu shows nothing; one whose entity cannot be
    // opened fails.
    Tarvel::CGripPoint plain;
    AcDbGripData* plainRecord = plain.GetGripData();
    // The same grip is asked twice with different ids. With a valid entity the lack of a menu
    // counts as success; with a null id the call fails before a menu matters.
    EXPECT_EQ(plainRecord->hotGripFunc()(plainRecord, id, 0), AcDbGripOperations::eOk);
    EXPECT_EQ(plainRecord->hotGripFunc()(plainRecord, AcDbObjectId(), 0), AcDbGripOperations::eFailure);
    EXPECT_EQ(MenuGrip::chosen.size(), 1u);
    delete plainRecord;
    delete record;
}

TEST_F(GripTest, DynamicDimensionsReachTheirHandler) {
    const AcDbObjectId id = AddLine();
    DimensionGrip grip;
    AcDbGripData* record = grip.GetGripData();
    AcDbDimDataPtrArray dims;
    // The failure is silent here: with a null id the array simply stays empty, and GetDimensions
    // has no entity to take an id from.
    record->hoverDimensionFunc()(record, AcDbObjectId(), 1.0, dims);
    EXPECT_TRUE(dims.isEmpty()); // the entity could not be opened
    record->hoverDimensionFunc()(record, id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(dims[0]->ownerId(), id);
    AcDbLine* line = nullptr;
    // Read access is enough, because this grip's setter only stores the number and leaves the
    // entity alone.
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    // The call passes the typed value 12.5 on to the setter and returns the offset it was given,
    // unchanged.
    const AcGeVector3d offset = dims[0]->dimValueFunc()(dims[0], line, 12.5, AcGeVector3d(1, 0, 0));
    line->close();
    EXPECT_EQ(DimensionGrip::value, 12.5);
    EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(1, 0, 0)));
    // The dimension data is freed by the caller, separately from the grip's own record.
    delete dims[0];
    delete record;
}

TEST_F(GripTest, GlyphsTakeTheirColoursAndCopies) {
    Tarvel::CGripGlyphAcad glyph;
    // These defaults are the colours seen in the drawn squares above: 140 normal, 12 hot, 11 hover
    // and 251 for the outline.
    EXPECT_EQ(glyph.GetColor().colorIndex(), 140);
    EXPECT_EQ(glyph.GetHotColor().colorIndex(), 12);
    EXPECT_EQ(glyph.GetHoverColor().colorIndex(), 11);
    EXPECT_EQ(glyph.GetContourColor().colorIndex(), 251);
    // Changed before copying, so that the copy's 5 shows a copied value and not the default of
    // 140.
    glyph.SetColorIndex(5);
    const Tarvel::CGripGlyphAcad copy(glyph);
    // The copy refers to the same grip as the source and does not create one of its own.
    EXPECT_EQ(copy.GetGrip(), glyph.GetGrip());
    EXPECT_EQ(const_cast<Tarvel::CGripGlyphAcad&>(copy).GetColor().colorIndex(), 5);
}

} // namespace
