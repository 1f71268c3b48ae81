#include "workfixture.h"
#include "testkit/entities.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <cwchar>

namespace worktest {

namespace {
AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
    return id;
}
} // namespace

void WorkTest::SetUp() {
    DrawingTest::SetUp();
    for (const wchar_t* layer : {L"AXIS", L"XROAD", L"ROAD", L"ROAD-1", L"OTHER"})
        AddLayer(layer);
}

void WorkTest::AddLayer(const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    if (!layers->has(name)) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        EXPECT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
    }
    layers->close();
}

void WorkTest::SetScale(int scale, double textHeight) {
    ASSERT_TRUE(DL::SetDrawingScale(scale));
    ASSERT_TRUE(DL::SetTextHeight(textHeight));
}

AcDbObjectId WorkTest::Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    return Post(new AcDbLine(a, b), layer);
}

AcDbObjectId WorkTest::Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                           const wchar_t* layer) {
    return Post(new AcDbArc(centre, radius, startDeg * ge::kPi / 180, endDeg * ge::kPi / 180), layer);
}

AcDbObjectId WorkTest::Circle(const AcGePoint3d& centre, double radius, const wchar_t* layer) {
    return Post(new AcDbCircle(centre, AcGeVector3d::kZAxis, radius), layer);
}

AcDbObjectId WorkTest::Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices,
                                const wchar_t* layer) {
    auto* pl = new AcDbPolyline();
    unsigned i = 0;
    for (const auto& [p, bulge] : vertices)
        pl->addVertexAt(i++, AcGePoint2d(p.x, p.y), bulge);
    return Post(pl, layer);
}

AcDbObjectId WorkTest::Axis(const AcGePoint3d& a, const AcGePoint3d& b, double start, double end,
                            const wchar_t* code) {
    const AcDbObjectId id = Line(a, b, L"AXIS");
    EXPECT_TRUE(DL::WriteStakeDef(id, code, L"主线", start, end, 1, false));
    return id;
}

std::vector<AcDbObjectId> WorkTest::ModelSpace() const {
    return suitetest::Entities(Db());
}

std::vector<TextSeen> WorkTest::Texts() const {
    std::vector<TextSeen> texts;
    for (AcDbObjectId id : ModelSpace()) {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool baseLeft =
            text->horizontalMode() == AcDb::kTextLeft && text->verticalMode() == AcDb::kTextBase;
        texts.push_back({text->textStringConst(), baseLeft ? text->position() : text->alignmentPoint(),
                         text->height(), text->layer().kwszPtr()});
        text->close();
    }
    return texts;
}

std::vector<LineSeen> WorkTest::Lines() const {
    std::vector<LineSeen> lines;
    for (AcDbObjectId id : ModelSpace()) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        lines.push_back({line->startPoint(), line->endPoint(), line->layer().kwszPtr()});
        line->close();
    }
    return lines;
}

std::vector<std::wstring> WorkTest::Strings() const {
    std::vector<std::wstring> out;
    for (const TextSeen& t : Texts())
        out.push_back(t.text);
    return out;
}

std::wstring WorkTest::Handle(AcDbObjectId id) {
    AcDbHandle handle = id.handle();
    wchar_t text[32];
    handle.getIntoAsciiBuffer(text, 32);
    return text;
}

} // namespace worktest
