// The generators' base: paging of rows into tables and pages, the frame's
// room for rows, the kilometre test, and the pages placed in model space and
// on layouts.
#include "gentest.h"
#include "pagetest.h"

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/ctrlpnttable.h"
#include "schedules/kinds/hcurvetable.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"
#include "testkit/install.h"

#include "base/interaction.h"
#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbents3.h"
#include "dbframe/wrapperstore.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include "db/dbents.h"
#include "ed/aced.h"

#include <string>
#include <vector>

namespace schedulestest {
namespace {

// A point in the working drawing's model space standing for a page: a run
// fails on a page that makes no entity.
AcDbObjectId PagePlaceholder(const AcGePoint3d& at) {
    AcDbBlockTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbBlockTableRecord* space = nullptr;
    const bool opened = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk;
    table->close();
    if (!opened) return AcDbObjectId();
    auto* point = new AcDbPoint(at);
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, point) == Acad::eOk)
        point->close();
    else
        delete point;
    space->close();
    return id;
}

// A kind with a given number of rows that records where its pages go.
class CountingGenerator : public CDrawTable {
public:
    explicit CountingGenerator(TableType type, int rows) : m_rows(rows) { m_nTableType = type; }
    ErrorCode GetDataArr() override { return m_result; }
    int GetDataCount() override { return m_rows; }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override {
        if (page == m_throwAt) throw std::runtime_error("page failed");
        pages.push_back(page);
        if (page == m_emptyAt) return AcDbObjectId();
        corners.push_back(point);
        owners.push_back(std::wstring(m_strOwnerName.GetString()));
        return PagePlaceholder(point);
    }
    int m_rows;
    int m_throwAt = -1;
    int m_emptyAt = -1; // the page that makes no entity
    ErrorCode m_result = Success;
    std::vector<int> pages;
    std::vector<AcGePoint3d> corners;
    std::vector<std::wstring> owners;
};

// A kind drawn per side: its pages record the side they were drawn for.
class SidedGenerator : public CDrawSepLeftRightTable {
public:
    explicit SidedGenerator(int rows) : m_rows(rows) { m_nTableType = kSlopeAreaTable; }
    ErrorCode GetDataArr() override { return Success; }
    int GetDataCount() override { return m_rows; }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override {
        drawn.push_back({page, m_bIsLeft, point, std::wstring(m_strOwnerName.GetString()), PageId()});
        return PagePlaceholder(point);
    }
    struct Drawn {
        int page;
        bool left;
        AcGePoint3d corner;
        std::wstring owner;
        GUID id;
    };
    int m_rows;
    std::vector<Drawn> drawn;
};

// Real page entities: horizontal curve pages (keeping a style id and the
// road's files) or control point pages (neither).
class PageGenerator : public CDrawTable {
public:
    PageGenerator(TableType type, int rows) : CDrawTable(L"K"), m_count(rows) {
        m_nTableType = type;
        for (int i = 0; i < rows; ++i) {
            PQX_STRUCT curve;
            curve.m_text[0].Format(L"JD%d", i + 1);
            m_curves.Add(curve);
            CTRLPTB_STRUCT point;
            point.m_text[0].Format(L"%d", i + 1);
            m_points.Add(point);
        }
    }
    ErrorCode GetDataArr() override { return Success; }
    int GetDataCount() override { return m_count; }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override {
        AcDbObjectId id;
        if (m_nTableType == kCtrlPntTable)
            id = MakePageEntity<CRDCtrlPntTblEnt, CCtrlPntTableStyle>(
                page, point, [&](CRDCtrlPntTblEnt& entity) { entity.SetData(m_points); }, true, false);
        else
            id = MakePageEntity<CRDHCurveTblEnt, CHCurveTableStyle>(
                page, point, [&](CRDHCurveTblEnt& entity) { entity.SetData(m_curves); });
        ids.append(id);
        return id;
    }
    int m_count;
    PQXArray m_curves;
    CtrlPntArray m_points;
    AcDbObjectIdArray ids;
};

class DrawTableTest : public GeneratorTest {
protected:
    // The suite's frames installed and the application information read.
    void InstallFrames() {
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    // The anonymous groups tagged "KVVORL" / "VORLTableEntity" holding all
    // the entities.
    static int TableGroupsHolding(AcDbDatabase* db, const AcDbObjectIdArray& ids) {
        AcDbDictionary* groups = nullptr;
        if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return -1;
        std::unique_ptr<AcDbDictionaryIterator> it(groups->newIterator());
        int holding = 0;
        for (; !it->done(); it->next()) {
            AcDbObject* object = nullptr;
            if (it->getObject(object) != Acad::eOk) continue;
            const AcDbGroup* group = AcDbGroup::cast(object);
            resbuf* tag = object->xData(L"KVVORL");
            bool all = group != nullptr && group->isAnonymous() && tag != nullptr && tag->rbnext != nullptr &&
                       tag->rbnext->restype == 1000 && std::wstring(tag->rbnext->resval.rstring) == L"VORLTableEntity";
            for (const AcDbObjectId& id : ids) all = all && group->has(id);
            if (all) ++holding;
            acutRelRb(tag);
            object->close();
        }
        groups->close();
        return holding;
    }
    static void Answer(const std::wstring& step) { platform::Interaction::Instance().Push(step); }
    static std::wstring Corner() {
        wchar_t text[64];
        swprintf(text, 64, L"%.3f,%.3f", kX, kY);
        return text;
    }
};

TEST_F(DrawTableTest, TablesOfSharedAndPlainRows) {
    struct Case {
        const char* what;
        TableType type;
        int rows, perTable, tables;
    } const cases[] = {
        {"shared rows 0-3, 3-6, 6-9", kLandStkTable, 10, 4, 3},
        {"shared rows that fit one table", kLandStkTable, 4, 4, 1},
        {"shared rows: none gives no table", kLandStkTable, 0, 4, 0},
        {"plain rows 4, 4, 2", kHCurveTable, 10, 4, 3},
        {"plain rows: none gives no table", kHCurveTable, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingGenerator generator(c.type, c.rows);
        generator.m_pDefStyle = ColumnStyle(60.0, c.perTable);
        EXPECT_TRUE(generator.CalcTblCount());
        EXPECT_EQ(generator.m_nUnitDataCount, c.perTable);
        EXPECT_EQ(generator.m_nTblCount, c.tables);
    }
}

TEST_F(DrawTableTest, AStyleOfOneRowFailsWithoutDrawing) {
    CountingGenerator generator(kHCurveTable, 5);
    generator.m_pDefStyle = ColumnStyle(60.0, 1);
    Answer(Corner());
    EXPECT_FALSE(generator.DrawTable());
    EXPECT_TRUE(generator.pages.empty());
    platform::Interaction::Instance().Reset();
}

TEST_F(DrawTableTest, NoStyleOrNoRowsDrawsNothing) {
    CountingGenerator noStyle(kHCurveTable, 5);
    EXPECT_FALSE(noStyle.DrawTable());
    CountingGenerator noData(kHCurveTable, 5);
    noData.m_pDefStyle = ColumnStyle(60.0, 4);
    noData.m_result = CDrawTable::NoData;
    EXPECT_FALSE(noData.DrawTable());
    EXPECT_TRUE(noData.pages.empty());
    CountingGenerator badMode(kHCurveTable, 5);
    badMode.m_pDefStyle = ColumnStyle(60.0, 4);
    badMode.m_nDrawType = 7;
    EXPECT_FALSE(badMode.DrawTable());
}

TEST_F(DrawTableTest, WholeKilometreWithinThePrecisionStep) {
    CountingGenerator generator(kHCurveTable, 0);
    ASSERT_DOUBLE_EQ(DL::GetDoublePrec(-1), 0.001);
    const struct {
        double stake;
        bool km;
    } cases[] = {{2000.0, true}, {2000.0004, true}, {1999.9996, true}, {2000.5, false}, {1999.99, false}};
    for (const auto& c : cases) EXPECT_EQ(generator.JustifyStakeIsKm(c.stake), c.km) << c.stake;
}

// The stake column of the tables on this base (slope areas, slope works,
// subgrade earthwork, subgrade design): every station with its kilometre,
// between whole kilometres too, in its broken chain's numbering.
TEST_F(DrawTableTest, StationsAreWrittenWithTheirKilometreInTheirChainsNumbering) {
    CountingGenerator generator(kSlopeAreaTable, 0);
    generator.m_BrokenChain.AddOneBC(1000, 1100); // written 1000, then 1100 on
    const struct {
        double station;
        const wchar_t* text;
    } cases[] = {{870.0, L"K0+870"},
                 {999.9995, L"K1+000"},
                 {1000.0, L"K1+100"}, // on the break: the stake ahead
                 {1050.0, L"K1+150"},
                 {1060.466, L"K1+160.466"},
                 {1900.25, L"K2+000.25"},
                 {2345.678, L"K2+445.678"}};
    for (const auto& c : cases) EXPECT_EQ(generator.WrittenStakeText(c.station), c.text) << c.station;
}

TEST_F(DrawTableTest, StakeTextsInKilometreNotationReadAsTheirStation) {
    CountingGenerator generator(kHCurveTable, 0);
    const struct {
        const wchar_t* text;
        double station;
    } cases[] = {{L"K1+200", 1200.0}, {L"K1+200.5", 1200.5}, {L"1200", 1200.0}, {L"K1200", 1200.0},
                 {L"K0+050", 50.0},   {L"JD", 0.0},          {L"K+200", 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(generator.RealStake(c.text), c.station) << c.station;
}

TEST_F(DrawTableTest, PagesWithoutFramesStepByTheTableAndItsSpacing) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CountingGenerator generator(kHCurveTable, 7 * 4);
    generator.m_pDefStyle = ColumnStyle(80.0, 4);
    generator.m_pDefStyle->SetTableDist(20.0);
    ASSERT_DOUBLE_EQ(generator.m_dScale, 0.5);
    const double t = generator.GetTblEntWidth();
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_EQ(generator.m_nTblCount, 7);
    EXPECT_EQ(generator.m_nPageCount, 7);
    ASSERT_EQ(generator.corners.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(generator.pages[i], i);
        EXPECT_NEAR(generator.corners[i].x, kX + i * (t + 10.0), ge::pointTol(AcGeContext::gTol, kY));
        EXPECT_NEAR(generator.corners[i].y, kY, ge::pointTol(AcGeContext::gTol, kY));
        EXPECT_EQ(generator.owners[i], L"Model");
    }
}

TEST_F(DrawTableTest, FramesHoldTablesSideBySideAndStepByTheirWidth) {
    // Tables a third of the drawing area wide (less the gaps): three to a
    // frame, so 7 tables make 3 pages, the frames one gap apart.
    InstallFrames();
    CountingGenerator probe(kHCurveTable, 0);
    ASSERT_TRUE(probe.m_BorderManager.SetBorderType(A3, false, L""));
    const AcDbExtents area = probe.m_BorderManager.GetDrawArea(AcGePoint3d::kOrigin);
    const double w = probe.m_BorderManager.GetWidth();
    const double table = (area.maxPoint().x - area.minPoint().x - 2 * 20.0) / 3.0 - 1.0;
    CountingGenerator sizing(kHCurveTable, 0);
    sizing.m_pDefStyle = ColumnStyle(table, 2);
    sizing.m_pDefStyle->SetRowHeight(10.0);
    sizing.m_bDrawBorder = 1;
    sizing.m_nBorderType = A3;
    sizing.m_BorderManager = probe.m_BorderManager;
    ASSERT_TRUE(sizing.CalcUnitDataCount());
    const int perTable = sizing.m_nUnitDataCount;

    CountingGenerator generator(kHCurveTable, 7 * perTable);
    generator.m_pDefStyle = ColumnStyle(table, 2);
    generator.m_pDefStyle->SetRowHeight(10.0);
    generator.m_bDrawBorder = 1;
    generator.m_nBorderType = A3;
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_EQ(generator.GetTblCountInBorder(), 3);
    EXPECT_EQ(generator.m_nTblCount, 7);
    EXPECT_EQ(generator.m_nPageCount, 3);
    ASSERT_EQ(generator.corners.size(), 3u);
    const double tol = ge::pointTol(AcGeContext::gTol, kY);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(generator.corners[i].x, kX + i * (w + 20.0), tol) << i;
    const CBorderData frame = generator.GetBorderData(generator.corners[1]);
    EXPECT_EQ(frame.borderType, A3);
    EXPECT_NEAR(frame.insertPt.y, kY - generator.m_BorderManager.GetHight(), tol);
    EXPECT_NEAR(frame.width, w, tol);

    // A frame narrower than two tables holds one, even one wider than it.
    CountingGenerator wide(kHCurveTable, 0);
    wide.m_pDefStyle = ColumnStyle(w * 2, 2);
    wide.m_bDrawBorder = 1;
    wide.m_BorderManager = probe.m_BorderManager;
    EXPECT_EQ(wide.GetTblCountInBorder(), 1);
}

TEST_F(DrawTableTest, AFrameTooLowForOneRowTakesTheStyleRowsAndSaysSoOnce) {
    InstallFrames();
    CountingGenerator generator(kHCurveTable, 9);
    generator.m_pDefStyle = ColumnStyle(60.0, 3);
    generator.m_pDefStyle->SetRowHeight(100000.0);
    generator.m_bDrawBorder = 1;
    acedClearCommandLineText();
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_TRUE(generator.CalcUnitDataCount());
    EXPECT_EQ(generator.m_nUnitDataCount, 3);
    EXPECT_EQ(generator.m_nTblCount, 3);
    const std::wstring shown = acedCommandLineText();
    const std::wstring message = L"\n图框绘图区域太小,将采用表样式中设置的每个表 3 行数据出表！";
    const auto first = shown.find(message);
    ASSERT_NE(first, std::wstring::npos) << shown;
    EXPECT_EQ(shown.find(message, first + 1), std::wstring::npos) << "said twice in one run";
}

TEST_F(DrawTableTest, OneLayoutNamedAfterTheKind) {
    CountingGenerator generator(kHCurveTable, 8);
    generator.m_pDefStyle = ColumnStyle(60.0, 4);
    generator.m_nDrawType = 1;
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    CStringArray names;
    ASSERT_TRUE(TablePub::GetLayoutNames(names));
    int index = -1;
    EXPECT_TRUE(TablePub::FindPosition(names, CString(L"平曲线表"), index));
    ASSERT_EQ(generator.owners.size(), 2u);
    EXPECT_EQ(generator.owners[0], L"平曲线表");

    // No point given: nothing drawn, and the run says so.
    CountingGenerator again(kHCurveTable, 8);
    again.m_pDefStyle = ColumnStyle(60.0, 4);
    again.m_nDrawType = 1;
    Answer(L"<esc>");
    EXPECT_FALSE(again.DrawTable());
    EXPECT_TRUE(again.pages.empty());
}

TEST_F(DrawTableTest, ALayoutPerPageContinuesTheLargestNumber) {
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表2", false));
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表abc", false));
    CountingGenerator generator(kHCurveTable, 8);
    generator.m_pDefStyle = ColumnStyle(60.0, 4);
    generator.m_nDrawType = 2;
    ASSERT_TRUE(generator.DrawTable());
    ASSERT_EQ(generator.owners.size(), 2u);
    EXPECT_EQ(generator.owners[0], L"平曲线表3");
    EXPECT_EQ(generator.owners[1], L"平曲线表4");
    for (const AcGePoint3d& corner : generator.corners) EXPECT_TRUE(corner.isEqualTo(AcGePoint3d::kOrigin));
}

// A page that throws, or that makes no entity (a page showing no table):
// the run stops there and fails, the page named.
TEST_F(DrawTableTest, AFailingPageStopsTheRunWhichThenFails) {
    const struct {
        const char* what;
        int throwAt, emptyAt;
        std::vector<int> pages;
        const wchar_t* said;
    } cases[] = {
        {"a page that throws", 1, -1, {0}, L"未知错误！"},
        {"a page that makes no entity", -1, 1, {0, 1}, L"第2页（共3页）不能绘制，表格未绘制完整。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingGenerator generator(kHCurveTable, 12);
        generator.m_pDefStyle = ColumnStyle(60.0, 4);
        generator.m_throwAt = c.throwAt;
        generator.m_emptyAt = c.emptyAt;
        acedClearCommandLineText();
        Answer(Corner());
        EXPECT_FALSE(generator.DrawTable());
        EXPECT_EQ(generator.pages, c.pages);
        EXPECT_NE(std::wstring(acedCommandLineText()).find(c.said), std::wstring::npos) << acedCommandLineText();
    }
}

TEST_F(DrawTableTest, PerSideTablesDrawTheRightRowUnderTheFirstLeftPage) {
    SidedGenerator generator(7);
    generator.m_pDefStyle = ColumnStyle(60.0, 4);
    generator.m_pDefStyle->SetTableDist(20.0);
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    ASSERT_EQ(generator.m_nPageCount, 2);
    ASSERT_EQ(generator.drawn.size(), 4u);
    const double tol = ge::pointTol(AcGeContext::gTol, kY);
    const double step = generator.GetTblEntWidth() + 20.0;
    const struct {
        int page;
        bool left;
        double dx, dy;
    } expected[] = {{0, true, 0, 0}, {1, true, step, 0}, {0, false, 0, -150.0}, {1, false, step, -150.0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SidedGenerator::Drawn& d = generator.drawn[i];
        EXPECT_EQ(d.page, expected[i].page);
        EXPECT_EQ(d.left, expected[i].left);
        EXPECT_NEAR(d.corner.x, kX + expected[i].dx, tol);
        // The first page's extents cannot be read (no entity): 100 high.
        EXPECT_NEAR(d.corner.y, kY + expected[i].dy, tol);
        EXPECT_TRUE(IsEqualGUID(d.id, expected[i].left ? generator.m_leftId : generator.m_rightId));
    }
    EXPECT_FALSE(IsEqualGUID(generator.m_leftId, generator.m_rightId));

    SidedGenerator layouts(7);
    layouts.m_pDefStyle = ColumnStyle(60.0, 4);
    layouts.m_nDrawType = 2;
    ASSERT_TRUE(layouts.DrawTable());
    std::vector<std::wstring> owners;
    for (const SidedGenerator::Drawn& d : layouts.drawn) owners.push_back(d.owner);
    EXPECT_EQ(owners, (std::vector<std::wstring>{L"左侧边坡面积表1", L"左侧边坡面积表2", L"右侧边坡面积表1",
                                                 L"右侧边坡面积表2"}));
}

TEST_F(DrawTableTest, PagesCarryTheRunsSettingsAndFormOneGroup) {
    struct Case {
        const char* what;
        TableType type;
        int mode;
        bool roadFiles, oneSpace;
        const wchar_t* owners[2];
    } const cases[] = {
        {"curves in model space", kHCurveTable, 0, true, true, {L"Model", L"Model"}},
        {"curves a layout each", kHCurveTable, 2, true, false, {L"平曲线表1", L"平曲线表2"}},
        {"control points on one layout", kCtrlPntTable, 1, false, true, {L"道路控制点坐标表", L"道路控制点坐标表"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageGenerator generator(c.type, 7);
        generator.m_pDefStyle = ColumnStyle(60.0, 4);
        generator.m_nDrawType = c.mode;
        CoCreateGuid(&generator.m_id);
        CoCreateGuid(&generator.m_styleId);
        generator.m_strPrjName = L"工程";
        generator.m_strFilePath = L"K.jd";
        if (c.mode != 2) Answer(Corner());
        ASSERT_TRUE(generator.DrawTable());
        ASSERT_EQ(generator.ids.length(), 2);
        for (int page = 0; page < 2; ++page) {
            Tarvel::CCivilEntity* opened = nullptr;
            ASSERT_EQ(Tarvel::openCivilEntity(opened, generator.ids[page], AcDb::kForRead), Acad::eOk);
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            auto* entity = dynamic_cast<CBaseTableEntity*>(opened);
            ASSERT_NE(entity, nullptr);
            EXPECT_EQ(entity->GetCurPage(), page);
            EXPECT_EQ(entity->GetTotalPage(), 2);
            EXPECT_TRUE(IsEqualGUID(entity->GetId(), generator.m_id));
            EXPECT_TRUE(IsEqualGUID(entity->GetStyleId(), generator.m_styleId));
            EXPECT_EQ(entity->GetInOneSpace(), c.oneSpace);
            EXPECT_EQ(entity->StakeCode() == L"K", c.roadFiles);
            EXPECT_EQ(entity->PrjName() == L"工程", c.roadFiles);
            EXPECT_EQ(std::wstring(entity->GetOwnerName().GetString()), std::wstring(c.owners[page]));
            opened->Close();
        }
        // One anonymous group tagged as the table's, holding both pages.
        EXPECT_EQ(TableGroupsHolding(Db(), generator.ids), 1);
    }
}

// What a DXF round trip of the drawing keeps of the run's placement.
class DrawTableDxfTest : public DrawTableTest {
protected:
    // The drawing saved as DXF and read back.
    std::unique_ptr<AcDbDatabase> SavedAndReopened() {
        EXPECT_EQ(Db()->saveAs(L"T:\\placed.dxf"), Acad::eOk);
        auto saved = std::make_unique<AcDbDatabase>(false, true);
        EXPECT_EQ(saved->readDwgFile(L"T:\\placed.dxf"), Acad::eOk);
        return saved;
    }
    // Each entity of the list that is a table page (the page's own entity),
    // open for read.
    template <class Visit> static void ForEachPageOf(const std::vector<AcDbObjectId>& ids, const Visit& visit) {
        for (const AcDbObjectId& id : ids) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            if (auto* page = dynamic_cast<CBaseTableEntity*>(opened); page != nullptr && opened->GetObjectId() == id)
                visit(id, *page);
            opened->Close();
        }
    }
    // The pages of model space: their upper left corners, in page order.
    static std::vector<AcGePoint3d> PageCorners(AcDbDatabase* db, AcDbObjectIdArray* ids = nullptr) {
        std::vector<std::pair<int, AcGePoint3d>> pages;
        ForEachPageOf(suitetest::Entities(db, suitetest::EntityFilter().Block(ACDB_MODEL_SPACE)),
                      [&](const AcDbObjectId& id, CBaseTableEntity& page) {
                          pages.emplace_back(page.GetCurPage(), page.GetPosPt());
                          if (ids != nullptr) ids->append(id);
                      });
        std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<AcGePoint3d> corners;
        for (const auto& page : pages) corners.push_back(page.second);
        return corners;
    }
    // What each layout but "Model" holds: its viewports, and its pages
    // that name it as their owner.
    struct LayoutSeen {
        int viewports = 0;
        int ownPages = 0;
    };
    static std::map<std::wstring, LayoutSeen> Layouts(AcDbDatabase* db) {
        std::map<std::wstring, LayoutSeen> layouts;
        AcDbDictionary* dictionary = nullptr;
        if (db->getLayoutDictionary(dictionary, AcDb::kForRead) != Acad::eOk) return layouts;
        std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
        for (; !it->done(); it->next()) {
            AcDbLayout* layout = nullptr;
            if (acdbOpenObject(layout, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            const AcDbObjectId blockId = layout->getBlockTableRecordId();
            const wchar_t* name = nullptr;
            layout->getLayoutName(name);
            const std::wstring layoutName = name != nullptr ? name : L"";
            layout->close();
            if (layoutName == L"Model") continue;
            LayoutSeen& seen = layouts[layoutName];
            AcDbBlockTableRecord* block = nullptr;
            if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) continue;
            std::vector<AcDbObjectId> entities;
            for (const AcDbObjectId& id : block->entityIds()) {
                entities.push_back(id);
                AcDbEntity* entity = nullptr;
                if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
                if (AcDbViewport::cast(entity) != nullptr) ++seen.viewports;
                entity->close();
            }
            block->close();
            ForEachPageOf(entities, [&](const AcDbObjectId&, CBaseTableEntity& page) {
                if (page.GetOwnerName() == layoutName.c_str()) ++seen.ownPages;
            });
        }
        dictionary->close();
        return layouts;
    }
};

TEST_F(DrawTableDxfTest, FramesSideBySideAndTheirGroupSurviveADxfRoundTrip) {
    // One table a frame: three frames one gap apart at 1:1000.
    InstallFrames();
    PageGenerator probe(kHCurveTable, 0);
    ASSERT_TRUE(probe.m_BorderManager.SetBorderType(A3, false, L""));
    const double w = probe.m_BorderManager.GetWidth();
    probe.m_pDefStyle = ColumnStyle(w * 0.6, 2);
    probe.m_pDefStyle->SetRowHeight(10.0);
    probe.m_bDrawBorder = 1;
    ASSERT_TRUE(probe.CalcUnitDataCount());
    PageGenerator generator(kHCurveTable, 3 * probe.m_nUnitDataCount);
    generator.m_pDefStyle = ColumnStyle(w * 0.6, 2);
    generator.m_pDefStyle->SetRowHeight(10.0);
    generator.m_bDrawBorder = 1;
    generator.m_nBorderType = A3;
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    ASSERT_EQ(generator.m_nPageCount, 3);

    const std::unique_ptr<AcDbDatabase> saved = SavedAndReopened();
    AcDbObjectIdArray ids;
    const std::vector<AcGePoint3d> corners = PageCorners(saved.get(), &ids);
    ASSERT_EQ(corners.size(), 3u);
    const double tol = ge::pointTol(AcGeContext::gTol, kY);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(corners[i].x, kX + i * (w + 20.0), tol) << i;
        EXPECT_NEAR(corners[i].y, kY, tol) << i;
    }
    EXPECT_EQ(TableGroupsHolding(saved.get(), ids), 1);
}

TEST_F(DrawTableDxfTest, PagesWithoutFramesAtHalfScaleSurviveADxfRoundTrip) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    PageGenerator generator(kHCurveTable, 3 * 4);
    generator.m_pDefStyle = ColumnStyle(80.0, 4);
    generator.m_pDefStyle->SetTableDist(20.0);
    const double t = generator.GetTblEntWidth();
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    const std::vector<AcGePoint3d> corners = PageCorners(SavedAndReopened().get());
    ASSERT_EQ(corners.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corners[i].x, kX + i * (t + 10.0), ge::pointTol(AcGeContext::gTol, kY));
}

TEST_F(DrawTableDxfTest, TheLayoutsOfARunAndTheirPagesSurviveADxfRoundTrip) {
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表2", false));
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表abc", false));
    PageGenerator perPage(kHCurveTable, 8);
    perPage.m_pDefStyle = ColumnStyle(60.0, 4);
    perPage.m_nDrawType = 2;
    ASSERT_TRUE(perPage.DrawTable());
    PageGenerator single(kHCurveTable, 8);
    single.m_pDefStyle = ColumnStyle(60.0, 4);
    single.m_nDrawType = 1;
    Answer(Corner());
    ASSERT_TRUE(single.DrawTable());
    const std::map<std::wstring, LayoutSeen> layouts = Layouts(SavedAndReopened().get());
    const struct {
        const wchar_t* name;
        int pages;
    } expected[] = {{L"平曲线表3", 1}, {L"平曲线表4", 1}, {L"平曲线表", 2}, {L"平曲线表2", 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(platform::WideToUtf8(e.name));
        const auto found = layouts.find(e.name);
        ASSERT_NE(found, layouts.end());
        EXPECT_EQ(found->second.ownPages, e.pages);
        // The host's model viewport is trimmed; its paper-space one stays.
        EXPECT_EQ(found->second.viewports, 1);
    }
    EXPECT_EQ(layouts.count(L"平曲线表5"), 0u);
}

} // namespace
} // namespace schedulestest
