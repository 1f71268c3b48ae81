// The entity lists of a drawing by kind, layer and tag, at survey
// coordinates.
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/adsdef.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

namespace {

constexpr double kE = 500000.25, kN = 3000000.75;

class EntitiesTest : public suitetest::DrawingTest {
protected:
    AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer, const wchar_t* tag = nullptr,
                     const wchar_t* block = ACDB_MODEL_SPACE) {
        entity->setLayer(layer);
        if (tag != nullptr) {
            acdbRegApp(tag, Db());
            resbuf* data = acutBuildList(1001, tag, 1000, L"x", 0);
            EXPECT_EQ(entity->setXData(data), Acad::eOk);
            acutRelRb(data);
        }
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbBlockTableRecord* record = nullptr;
        if (table->getAt(block, record, AcDb::kForWrite) != Acad::eOk) {
            record = new AcDbBlockTableRecord;
            record->setName(block);
            table->add(record);
        }
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        record->close();
        return id;
    }
    static AcDbLine* Line(double dx) {
        return new AcDbLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + dx, kN + 1, 0));
    }
};

TEST_F(EntitiesTest, ListsByKindLayerTagAndBlockInTheSpacesOrder) {
    for (const wchar_t* layer : {L"A", L"b"}) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(layer);
        layers->add(record);
        record->close();
        layers->close();
    }
    const AcDbObjectId a = Add(Line(1), L"A");
    const AcDbObjectId b = Add(Line(2), L"b", L"ROADTAG");
    const AcDbObjectId c =
        Add(new AcDbCircle(AcGePoint3d(kE, kN, 0), AcGeVector3d::kZAxis, 3), L"A", L"ROADTAG");
    const AcDbObjectId inBlock = Add(Line(3), L"A", nullptr, L"PART");
    using Ids = std::vector<AcDbObjectId>;
    using Filter = suitetest::EntityFilter;
    struct Row {
        const char* name;
        suitetest::EntityFilter filter;
        Ids ids;
    } rows[] = {
        {"all of model space", Filter(), {a, b, c}},
        {"a kind", Filter().Kind(AcDbLine::desc()), {a, b}},
        {"a base kind", Filter().Kind(AcDbCurve::desc()), {a, b, c}},
        {"a layer, case ignored", Filter().Layer(L"a"), {a, c}},
        {"a tag", Filter().Tag(L"ROADTAG"), {b, c}},
        {"all three", Filter().Kind(AcDbLine::desc()).Layer(L"B").Tag(L"ROADTAG"), {b}},
        {"a tag's pattern", Filter().Tag(L"ROAD*"), {b, c}},
        {"an unknown tag", Filter().Tag(L"NOSUCH"), {}},
        {"a block", Filter().Block(L"PART"), {inBlock}},
        {"a missing block", Filter().Block(L"NOSUCH"), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(suitetest::Entities(Db(), row.filter), row.ids);
    }
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"A"), Ids{a});
    EXPECT_TRUE(suitetest::Entities(nullptr).empty());

    std::vector<double> lengths;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { lengths.push_back(line.endPoint().x - line.startPoint().x); });
    EXPECT_EQ(lengths, (std::vector<double>{1, 2}));
}

} // namespace
