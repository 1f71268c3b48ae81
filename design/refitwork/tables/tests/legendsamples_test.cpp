// The legend samples in table cells, on the catalogue of rebuildtest.h and
// a layer standard whose rows carry their group: the colours by layer, the
// line weight by layer, the mark scaled into its cell and centred there.
#include "areatest.h"

#include "refitwork/tables/legendsamples.h"

#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "drafting/cadvar.h"
#include "testkit/tracelines.h"
#include "testkit/shipped.h"

#include <cstdlib>

namespace {

using areatest::At;
using areatest::Saved;

constexpr const wchar_t* kDatabase = L"T:\\Home\\Settings\\setupdesk.mdb";
constexpr const wchar_t* kLibrary = L"T:\\Home\\Settings\\UnitMark.dwg";

class SampleTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        DL::ClearLayerMap();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", kDatabase));
        Sql({L"DROP TABLE [PELVALayer]",
             L"CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), "
             L"[线宽] DOUBLE, [所属模块] INTEGER)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-PAVE', 'x', 3, 'CONTINUOUS', 25, 3)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-KERB', 'x', 4, 'CONTINUOUS', 25, 4)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-KERB', 'y', 5, 'CONTINUOUS', 25, 4)",
             L"INSERT INTO [PELVALayer] VALUES ('STD-CUR', 'x', 6, 'CONTINUOUS', 25, 6)"});
        // The mark library: "默认标记" a 10 × 4 outline from its insertion
        // point, "横线" one line 5 long.
        AcDbDatabase library(true, false);
        auto* outline = new AcDbPolyline;
        const AcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        AddBlock(&library, L"默认标记", outline);
        AddBlock(&library, L"横线", new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(5, 0, 0)));
        ASSERT_EQ(library.saveAs(kLibrary), Acad::eOk);
    }
    void TearDown() override {
        DL::ClearLayerMap();
        AreaTest::TearDown();
    }
    void Sql(std::initializer_list<const wchar_t*> statements) {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(kDatabase), 1);
        for (const wchar_t* sql : statements)
            ASSERT_NE(db.ExecuteSQL(sql), 0) << platform::WideToUtf8(sql);
    }
    static void AddBlock(AcDbDatabase* db, const wchar_t* name, AcDbEntity* content) {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id, entity;
        table->add(id, record);
        record->appendAcDbEntity(entity, content);
        content->close();
        record->close();
        table->close();
    }
    void CatalogueWith(std::initializer_list<std::pair<std::wstring, std::wstring>> changes) {
        std::wstring text = rebuildtest::CatalogueXml();
        for (const auto& [from, to] : changes)
            text.replace(text.find(from), from.size(), to);
        WriteCatalogue(text);
    }
    // One sample in a 30 × 15 cell at (0, -60); the entities it added.
    std::vector<AcDbObjectId> Sample(const RRProjectCell& row) {
        const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
        refitwork::CRRLegendSamples samples;
        EXPECT_TRUE(samples.Prepare());
        samples.DrawSample(At(0, -60), 30, 15, &row);
        std::vector<AcDbObjectId> added;
        for (AcDbObjectId id : suitetest::Entities(Db()))
            if (std::find(before.begin(), before.end(), id) == before.end()) added.push_back(id);
        return added;
    }
    template <class T, class Fn> static void Open(AcDbObjectId id, Fn&& fn) {
        T* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        fn(*entity);
        entity->close();
    }
};

TEST_F(SampleTest, AnAreaSampleByLayerTakesTheColourOfItsLayerRow) {
    const std::vector<AcDbObjectId> added = Sample({0, rebuildtest::kPaveId, L"路面", 0, L"平方米", L""});
    ASSERT_EQ(added.size(), 2u) << "the outline and its hatch";
    Open<AcDbPolyline>(added[0], [](const AcDbPolyline& outline) {
        EXPECT_EQ(outline.colorIndex(), 3);
        double area = 0;
        outline.getArea(area);
        EXPECT_NEAR(area, 24 * 9, 1e-9) << "80% of 30 by 60% of 15";
    });
    Open<AcDbHatch>(added[1], [](const AcDbHatch& hatch) { EXPECT_EQ(hatch.colorIndex(), 3); });
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(ByHandle(saved, HandleOf(added[1]))->kind, L"AcDbHatch");
}

TEST_F(SampleTest, ALengthSampleTakesColourAndWeightByLayerFromTheStandard) {
    CatalogueWith({{L"<LayerName>RR-KERB</LayerName><Color>1</Color>", L"<LayerName>RR-KERB</LayerName><Color>ByLayer</Color>"},
                   {L"<LineWeight>25</LineWeight>", L"<LineWeight>-1</LineWeight>"}});
    AddLayer(L"STD-CUR");
    AddLayer(L"OUTSIDE");
    const struct {
        const wchar_t* current;
        AcDb::LineWeight weight;
    } kCases[] = {{L"OUTSIDE", AcDb::kLnWt000}, {L"STD-CUR", AcDb::kLnWt025}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.current));
        KV::SetCADVar(L"CLAYER", c.current);
        const std::vector<AcDbObjectId> added = Sample({1, rebuildtest::kKerbId, L"Kerb", 0, L"米", L""});
        ASSERT_EQ(added.size(), 1u);
        Open<AcDbPolyline>(added[0], [&](const AcDbPolyline& line) {
            EXPECT_EQ(line.colorIndex(), 0) << "two rows of that name: by block";
            EXPECT_EQ(line.lineWeight(), c.weight);
            AcGePoint3d start, end;
            line.getStartPoint(start);
            line.getEndPoint(end);
            EXPECT_NEAR(start.x, areatest::kX0 + 3, 1e-9);
            EXPECT_NEAR(end.x, areatest::kX0 + 27, 1e-9);
            EXPECT_NEAR(start.y, areatest::kY0 - 60 + 7.5, 1e-9);
        });
    }
}

TEST_F(SampleTest, AMarkIsScaledIntoItsCellAndCentredThere) {
    const struct {
        const wchar_t* mark;
        double scale;
    } kCases[] = {{L"默认标记", 2.4}, {L"横线", 4.8}}; // min(0.8·15/4, 0.8·30/10); a flat mark by its width
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.mark));
        CatalogueWith({{L"<Mark>默认标记</Mark>", std::wstring(L"<Mark>") + c.mark + L"</Mark>"}});
        const std::vector<AcDbObjectId> added = Sample({2, rebuildtest::kWellId, L"检查井", 1, L"个", L""});
        ASSERT_EQ(added.size(), 1u);
        Open<AcDbBlockReference>(added[0], [&](const AcDbBlockReference& insert) {
            EXPECT_NEAR(insert.scaleFactors().sx, c.scale, 1e-12);
            EXPECT_EQ(insert.colorIndex(), 0) << "ByBlock";
            AcDbExtents extents;
            ASSERT_EQ(insert.getGeomExtents(extents), Acad::eOk);
            const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
            EXPECT_NEAR(centre.x, areatest::kX0 + 15, 1e-3);
            EXPECT_NEAR(centre.y, areatest::kY0 - 60 + 7.5, 1e-3);
        });
    }
}

TEST_F(SampleTest, AMissingMarkIsShownAndAMissingTypeOnlyTraced) {
    CatalogueWith({{L"<Mark>默认标记</Mark>", L"<Mark>无此标记</Mark>"}});
    m_checkMessageBoxes = false;
    Script(L"ok");
    EXPECT_TRUE(Sample({2, rebuildtest::kWellId, L"检查井", 1, L"个", L""}).empty());
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 标记 \"无此标记\" 不存在!"));
    suitetest::TraceLines trace;
    EXPECT_TRUE(Sample({0, L"{GONE}", L"旧类", 0, L"平方米", L""}).empty());
    EXPECT_TRUE(trace.Has(L"面积类型:旧类不存在"));
}

} // namespace
