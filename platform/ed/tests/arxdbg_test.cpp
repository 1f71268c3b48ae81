// The vendor's utility classes: a result-buffer list that owns its chain,
// selection sets by the user, the filter, a window and a fence, and the
// prompts' four outcomes.
#include "edfixture.h"

#include "ed/arxdbg.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

// Runs the selection sets and prompts against a small drawing: a line from (0,0) to (10,0) and a
// circle of radius 2 centred on (20,0), and the picks, windows and fence are placed to hit or miss
// that geometry. Scripted answers are queued before the select or go() call that consumes them.
// Results are then read back as a status, a length or the ids that Ids() copies out. The polygon
// test adds a second pair of entities far from the first.
class ArxDbgTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        m_line = Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        m_circle = Add(new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), 2));
    }
    // Takes a newly allocated entity that is in no database yet. Once appended it belongs to the
    // drawing and is closed here, so callers keep the id and not the pointer.
    static AcDbObjectId Add(AcDbEntity* entity) {
        AcDbDatabase* db = acdbCurDwg();
        entity->setDatabaseDefaults(db);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        // The space was opened for write; left open, the next Add would fail to open it.
        space->close();
        entity->close();
        return id;
    }
    // A vector lets EXPECT_EQ compare whole results, but order counts, so selections of two
    // entities are checked by length instead.
    static std::vector<AcDbObjectId> Ids(const ArxDbgSelSet& set) {
        AcDbObjectIdArray ids;
        set.asArray(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    AcDbObjectId m_line, m_circle;
};

TEST_F(ArxDbgTest, AResultBufferListOwnsItsChainAndCopiesIt) {
    // A bare 0 type code ends the argument list, so the entity type goes in as RTDXF0. The end
    // marker adds no node: two pairs give length 2.
    ArxDbgRbList list(acutBuildList(RTDXF0, L"CIRCLE", 8, L"0", 0));
    EXPECT_EQ(list.length(), 2);
    ArxDbgRbList copy = list;
    ASSERT_NE(copy.data(), list.data()) << "a copy has a chain of its own";
    EXPECT_EQ(std::wstring(copy.data()->resval.rstring), L"CIRCLE");
    // The list takes over the added chain, so the test doesn't release it. The copy grows to 3
    // while the source stays at 2, so they share no nodes.
    copy.addTail(acutBuildList(62, 1, 0));
    EXPECT_EQ(copy.length(), 3);
    EXPECT_EQ(list.length(), 2);
    // Ownership passes to the caller, which must release the chain itself.
    resbuf* orphan = copy.orphanData();
    EXPECT_TRUE(copy.isEmpty());
    acutRelRb(orphan);
}

TEST_F(ArxDbgTest, SelectionsAnswerWhetherSomethingWasSelected) {
    // The point 5,0 lies on the line. In the last row that pick comes before Esc and is still
    // dropped, hence length 0.
    const struct {
        const char* what;
        std::vector<const wchar_t*> steps;
        ArxDbgSelSet::SelSetStatus status;
        int length;
    } rows[] = {
        {"a pick and Enter", {L"5,0", L""}, ArxDbgSelSet::kSelected, 1},
        {"all", {L"all", L""}, ArxDbgSelSet::kSelected, 2},
        {"nothing", {L""}, ArxDbgSelSet::kNone, 0},
        {"Esc", {L"5,0", L"<esc>"}, ArxDbgSelSet::kCanceled, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Interaction::Instance().Reset();
        for (const wchar_t* step : row.steps)
            platform::Interaction::Instance().Push(step);
        ArxDbgSelSet set;
        EXPECT_EQ(set.userSelect(L"\n选择道路中线:"), row.status);
        EXPECT_EQ(set.length(), row.length);
    }
    EXPECT_TRUE(output(L"选择道路中线:")) << "the prompt to add";

    ArxDbgRbList circles(acutBuildList(RTDXF0, L"CIRCLE", 0));
    ArxDbgSelSet set;
    // 20,2 is on the circle's rim: centre (20,0) plus the radius 2.
    answers({L"5,0", L"20,2", L""});
    ASSERT_EQ(set.userSelect(circles.data()), ArxDbgSelSet::kSelected);
    EXPECT_EQ(Ids(set), std::vector<AcDbObjectId>{m_circle}) << "the filter refuses the line";

    // The set still holds the circle here; the next selection replaces it and doesn't add to it.
    set.setAllowSingleOnly(true);
    answers({L"5,0"});
    ASSERT_EQ(set.userSelect(), ArxDbgSelSet::kSelected) << "one pick ends the selection";
    EXPECT_EQ(Ids(set), std::vector<AcDbObjectId>{m_line});
    ads_name name;
    set.asAdsName(name);
    std::int32_t n = 0;
    EXPECT_EQ(acedSSLength(name, &n), RTNORM);
    EXPECT_EQ(n, 1);
}

TEST_F(ArxDbgTest, SelectionsWithoutPickingTakeTheFilterAWindowOrAFence) {
    ArxDbgRbList circles(acutBuildList(RTDXF0, L"CIRCLE", 0));
    ArxDbgSelSet set;
    ASSERT_EQ(set.allSelect(circles.data()), ArxDbgSelSet::kSelected);
    EXPECT_EQ(Ids(set), std::vector<AcDbObjectId>{m_circle});
    // A null filter lets everything through, so both entities come back.
    ASSERT_EQ(set.filterOnlySelect(nullptr), ArxDbgSelSet::kSelected);
    EXPECT_EQ(set.length(), 2);

    // This box spans x 4 to 6, and both ends of the line lie outside it, so it is selected by
    // crossing alone.
    ASSERT_EQ(set.crossingSelect(AcGePoint3d(4, -1, 0), AcGePoint3d(6, 1, 0)), ArxDbgSelSet::kSelected);
    EXPECT_EQ(Ids(set), std::vector<AcDbObjectId>{m_line});
    // Nothing lies between y 5 and 6, and the empty result also clears the line found before.
    EXPECT_EQ(set.crossingSelect(AcGePoint3d(4, 5, 0), AcGePoint3d(6, 6, 0)), ArxDbgSelSet::kNone);
    EXPECT_EQ(set.length(), 0);

    // The first leg cuts the line at (5,0). The second runs along y = 1 and enters the circle near
    // x = 18.27.
    AcGePoint3dArray fence;
    fence.append(AcGePoint3d(5, -1, 0));
    fence.append(AcGePoint3d(5, 1, 0));
    fence.append(AcGePoint3d(20, 1, 0));
    ASSERT_EQ(set.fenceSelect(fence), ArxDbgSelSet::kSelected);
    EXPECT_EQ(set.length(), 2);
}

// The polygon selections take the polygon itself, not its box: an L-shaped
// polygon whose box covers a circle neither holds nor crosses it.
TEST_F(ArxDbgTest, PolygonSelectionsTakeWhatLiesWithinOrCrossesThePolygon) {
    // Corners below are offsets from this base, which keeps the fixture's own line and circle out
    // of reach.
    const double x = 500000, y = 3000000;
    const AcDbObjectId road = Add(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10, y, 0)));
    const AcDbObjectId well = Add(new AcDbCircle(AcGePoint3d(x + 20, y, 0), AcGeVector3d(0, 0, 1), 2));
    auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
        AcGePoint3dArray points;
        for (const auto& [dx, dy] : corners)
            points.append(AcGePoint3d(x + dx, y + dy, 0));
        return points;
    };
    const AcGePoint3dArray aroundWell = polygon({{17, -3}, {23, -3}, {23, 3}, {17, 3}});
    // A diamond covering the road only from x + 4 to x + 6, so it crosses the road without
    // containing it.
    const AcGePoint3dArray acrossRoad = polygon({{5, -1}, {6, 0}, {5, 1}, {4, 0}});
    // The arms cover offsets x 12 to 13 and y 4 to 5, while the circle spans x 18 to 22 and
    // reaches only y 2. The road stops at 10.
    const AcGePoint3dArray ell = polygon({{12, -5}, {13, -5}, {13, 4}, {28, 4}, {28, 5}, {12, 5}});
    // Holds road and well alike, so only the filter can keep the road out.
    const AcGePoint3dArray aroundBoth = polygon({{-1, -3}, {23, -3}, {23, 3}, {-1, 3}});
    ArxDbgRbList circles(acutBuildList(RTDXF0, L"CIRCLE", 0));
    const struct {
        const char* what;
        bool crossing;
        // Refers to the arrays above, which must outlive the rows; the filter pointer likewise
        // borrows from circles.
        const AcGePoint3dArray& points;
        const resbuf* filter;
        std::vector<AcDbObjectId> selected;
    } rows[] = {
        {"a window polygon round the well", false, aroundWell, nullptr, {well}},
        {"a window polygon across the road holds nothing", false, acrossRoad, nullptr, {}},
        {"a crossing polygon across the road", true, acrossRoad, nullptr, {road}},
        {"a crossing L whose box covers the well", true, ell, nullptr, {}},
        {"a window polygon round both, circles only", false, aroundBoth, circles.data(), {well}},
    };
    for (const auto& row : rows) {
        ArxDbgSelSet set;
        const ArxDbgSelSet::SelSetStatus status = row.crossing ? set.crossingPolygonSelect(row.points, row.filter)
                                                               : set.windowPolygonSelect(row.points, row.filter);
        EXPECT_EQ(status, row.selected.empty() ? ArxDbgSelSet::kNone : ArxDbgSelSet::kSelected) << row.what;
        EXPECT_EQ(Ids(set), row.selected) << row.what;
    }
}

TEST_F(ArxDbgTest, PromptsAnswerAValueAnEmptyAnswerAKeywordOrACancel) {
    ArxDbgUiPrPoint point(L"\n请点取插入点:", L"Undo");
    answers({L"3,4"});
    ASSERT_EQ(point.go(), ArxDbgUiPrBase::kOk);
    EXPECT_EQ(point.value(), AcGePoint3d(3, 4, 0));
    // The abbreviation is matched to its keyword, which is then asked for by its full name.
    answers({L"u"});
    ASSERT_EQ(point.go(), ArxDbgUiPrBase::kKeyWord);
    EXPECT_TRUE(point.isKeyWordPicked(L"Undo"));
    answers({L"", L"5,6"});
    ASSERT_EQ(point.go(), ArxDbgUiPrBase::kOk) << "Enter is asked again unless allowed";
    point.setAllowNone(true);
    answers({L""});
    EXPECT_EQ(point.go(), ArxDbgUiPrBase::kNone);
    answers({L"<esc>"});
    EXPECT_EQ(point.go(), ArxDbgUiPrBase::kCancel);

    // Typed in degrees, returned in radians and wrapped into one positive turn: -90 becomes 270,
    // which is 1.5 pi.
    ArxDbgUiPrAngle angle(L"\n方向:", nullptr, ArxDbgUiPrAngle::kRestrict360);
    answers({L"-90"});
    ASSERT_EQ(angle.go(), ArxDbgUiPrBase::kOk);
    EXPECT_DOUBLE_EQ(angle.value(), 1.5 * std::numbers::pi);

    ArxDbgUiPrDoubleDef width(L"\n宽度", nullptr, ArxDbgUiPrDoubleDef::kNoNegNoZero, 1.5);
    // Shapes the default shown in the prompt: 1.5 appears as <1.50>.
    width.setPrecision(2);
    answers({L""});
    ASSERT_EQ(width.go(), ArxDbgUiPrBase::kOk);
    EXPECT_DOUBLE_EQ(width.value(), 1.5) << "Enter takes the default";
    EXPECT_TRUE(output(L"宽度<1.50>: "));
    // One go() call reads all three: -2 and 0 are refused and asked again, then 2.5 is accepted.
    answers({L"-2", L"0", L"2.5"});
    ASSERT_EQ(width.go(), ArxDbgUiPrBase::kOk);
    EXPECT_DOUBLE_EQ(width.value(), 2.5);

    // Here a keyword is the value itself, so go() answers kOk and not kKeyWord, and value() gives
    // the full word for "r".
    ArxDbgUiPrKeyWordDef side(L"\n左侧 L / 右侧 R ", L"Left Right", L"Left");
    answers({L""});
    ASSERT_EQ(side.go(), ArxDbgUiPrBase::kOk);
    EXPECT_EQ(side.value(), L"Left");
    answers({L"r"});
    ASSERT_EQ(side.go(), ArxDbgUiPrBase::kOk);
    EXPECT_EQ(side.value(), L"Right");
    answers({L"<esc>"});
    EXPECT_EQ(side.go(), ArxDbgUiPrBase::kCancel);
}

TEST_F(ArxDbgTest, AnEntityPromptTakesOnlyItsAllowedClasses) {
    ArxDbgUiPrEntity entity(L"\n选择圆:", nullptr);
    entity.addAllowedClass(AcDbCircle::desc());
    // Both picks serve a single go(): the refused line leads to another request, not to a failure.
    answers({L"5,0", L"20,2"});
    ASSERT_EQ(entity.go(), ArxDbgUiPrBase::kOk);
    EXPECT_EQ(entity.objectId(), m_circle);
    EXPECT_TRUE(output(L"所选实体的类型不符")) << "the line is refused";

    answers({L"", L"8,0"});
    // With no allowed class added, the line is accepted.
    ArxDbgUiPrEntity any(L"\n选择对象:", nullptr);
    ASSERT_EQ(any.go(), ArxDbgUiPrBase::kOk) << "Enter asks again unless allowed";
    EXPECT_EQ(any.objectId(), m_line);
    any.setAllowNone(true);
    answers({L""});
    EXPECT_EQ(any.go(), ArxDbgUiPrBase::kNone);
    answers({L"<esc>"});
    EXPECT_EQ(any.go(), ArxDbgUiPrBase::kCancel);
}

} // namespace
