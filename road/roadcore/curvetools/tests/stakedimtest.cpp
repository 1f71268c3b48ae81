#include "stakedimtest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/stakedef.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "commonkit/regkey.h"
#include "drafting/oxdata.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <fstream>

namespace stakedimtest {

namespace {

AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
    return id;
}

int JustifyOf(const AcDbText* text) {
    const int h = static_cast<int>(text->horizontalMode());
    const int v = static_cast<int>(text->verticalMode());
    const int row = v == 3 ? 0 : v == 2 ? 1 : 2;
    return row * 3 + std::min(h, 2);
}

} // namespace

void StakeDimTest::SetUp() {
    RoadTest::SetUp();
    Install();
    OpenProject();
    if (g_pVorlAppInfo == nullptr) {
        StartAppInfo();
    } else {
        // The library read its installation before the case made it.
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        g_pVorlAppInfo->ReadAppInfo();
    }
    AddLayer(L"Axis");
    AddLayer(L"VR-ZH-DIM");
}

void StakeDimTest::AddLayer(const wchar_t* name) {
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

AcDbObjectId StakeDimTest::Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    return Post(new AcDbLine(a, b), layer);
}

AcDbObjectId StakeDimTest::Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                               const wchar_t* layer) {
    return Post(new AcDbArc(centre, radius, startDeg * ge::kPi / 180, endDeg * ge::kPi / 180), layer);
}

void StakeDimTest::Stake(AcDbObjectId element, double start, double end, const wchar_t* code) {
    ASSERT_TRUE(DL::WriteStakeDef(element, code, L"主线", start, end, 0, false));
}

void StakeDimTest::WriteXml(const std::wstring& path, const std::wstring& body) {
    std::filesystem::create_directories(suitetest::Native(path).parent_path());
    std::ofstream out(suitetest::Native(path), std::ios::binary);
    out << platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body);
}

void StakeDimTest::SystemTables() {
    WriteXml(
        L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml",
        L"<CharacterTables version=\"1\">"
        L"<Chinese 起点=\"QD\" 终点=\"ZD\" 公切点=\"GQ\" 直缓=\"ZH\" 缓直=\"HZ\" 直圆=\"ZY\" 圆直=\"YZ\" "
        L"圆缓=\"YH\" 缓圆=\"HY\"/>"
        L"<English 起点=\"BP\" 终点=\"EP\" 公切点=\"CP\" 直缓=\"TS\" 缓直=\"ST\" 直圆=\"BC\" 圆直=\"EC\" "
        L"圆缓=\"CS\" 缓圆=\"SC\"/>"
        L"</CharacterTables>");
}

std::vector<Drawn> StakeDimTest::Entities(const std::vector<std::wstring>& apps) const {
    std::vector<Drawn> out;
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, acdbCurDwg()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        OxData data(id);
        Drawn element;
        element.id = id;
        for (const std::wstring& app : apps) {
            int style = -1;
            if (data.GetxData(app.c_str(), 1070, style) < 0) continue;
            element.app = app;
            element.style = style;
            double stake = 0;
            if (data.GetxData(app.c_str(), 1040, stake) >= 0) element.stake = stake;
            CString name;
            if (data.GetxData(app.c_str(), 1000, name) >= 0) element.name = name.GetString();
        }
        if (element.app.empty()) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        element.layer = entity->layer();
        if (auto* text = AcDbText::cast(entity)) {
            element.kind = L"TEXT";
            element.text = text->textStringConst();
            element.justify = JustifyOf(text);
            element.rotation = text->rotation();
            element.height = text->height();
            element.at = text->alignmentPoint();
        } else if (auto* line = AcDbLine::cast(entity)) {
            element.kind = L"LINE";
            element.at = line->startPoint();
            element.to = line->endPoint();
        } else if (auto* circle = AcDbCircle::cast(entity)) {
            element.kind = L"CIRCLE";
            element.at = circle->center();
            element.radius = circle->radius();
        } else if (auto* pline = AcDbPolyline::cast(entity)) {
            element.kind = L"LWPOLYLINE";
            pline->getStartPoint(element.at);
            pline->getEndPoint(element.to);
            double width = 0;
            pline->getConstantWidth(width);
            element.width = width;
        }
        entity->close();
        out.push_back(element);
    }
    delete it;
    space->close();
    return out;
}

std::map<double, std::vector<std::wstring>>
StakeDimTest::TextsByStake(const std::vector<std::wstring>& apps) const {
    std::map<double, std::vector<std::wstring>> out;
    for (const Drawn& element : Entities(apps))
        if (element.kind == L"TEXT" && element.stake >= 0) out[element.stake].push_back(element.text);
    return out;
}

void StakeDimTest::Erase(const std::vector<Drawn>& elements) {
    for (const Drawn& element : elements) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, element.id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
}

bool StakeDimTest::Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

} // namespace stakedimtest
