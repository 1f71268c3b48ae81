/*
 * Prepares a whole road project for tests and gives them ways to fill it and look at the outcome.
 * Set-up writes the configuration, opens the project, starts the application information if nobody
 * has done so, and adds the layers, in that order. Road rows are written straight into the
 * project's database but read back through the library's own connection, so the tests see what the
 * library sees. The remaining helpers draw entities, name one as pick input, search the messages
 * shown and read a colour.
 */
#include "projectroad.h"

#include "modeltest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"

#include "roadstore/stkcd.h"

#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

namespace modeltest {

namespace {
AcDbObjectId ProjectRoadPost(AcDbEntity* entity, const wchar_t* layer) {
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
    return id;
}
} // namespace

void ProjectRoadTest::SetUp() {
    RoadTest::SetUp();
    Install();
    // Written before the project is opened and the application information starts, so the settings
    // are in place for whatever reads them from then on.
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini",
                         L"[全局出图设置]\r\n绘图比例=1000\r\n[桩号]\r\n桩号代号支持汉字=0\r\n");
    OpenProject();
    // The installation as the library's start-up reads it (cases that load
    // the library have its own).
    if (g_pVorlAppInfo == nullptr) StartAppInfo();
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* name : {L"Axis", L"RRoad", L"VR-ZH-DIM"}) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        EXPECT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
    }
    // The table is open for writing until here. It has to be closed before entities are put on the
    // new layers, which need to look it up.
    layers->close();
}

void ProjectRoadTest::TearDown() {
    // Drops a connection that a test may have left open before the base class clears up what lies
    // beneath it.
    DL::DisConnectkv_stkcd();
    RoadTest::TearDown();
}

void ProjectRoadTest::Roads(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rows) {
    // The file is made anew on each call, so the rows given replace earlier ones. The code is the
    // primary key, so a code given twice makes its insert fail and ends the filling.
    MakeDatabase(L"T:\\Prj\\kv_stkcd.mdb",
                 {L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))"});
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(L"T:\\Prj\\kv_stkcd.mdb"), 1);
    for (const auto& [code, name] : rows) {
        CStringArray values;
        values.Add(code);
        values.Add(name);
        // The values are bound to the question marks, so a quote in a road name needs no escaping.
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO [kv_stkcd] VALUES (?, ?)", values), 0);
    }
}

// Opens the connection only for the reading and closes it again, so the file is not held between
// calls. The library returns one flat list, code then name, and each pair becomes "code=name". A
// last entry without a partner is skipped.
std::vector<std::wstring> ProjectRoadTest::StoredRoads() {
    DL::ConnectTokv_stkcd();
    CStringArray pairs;
    DL::ReadStake_Mdb(pairs);
    DL::DisConnectkv_stkcd();
    std::vector<std::wstring> rows;
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2)
        rows.push_back(std::wstring(pairs[i].GetString()) + L"=" + pairs[i + 1].GetString());
    return rows;
}

AcDbObjectId ProjectRoadTest::Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    return ProjectRoadPost(new AcDbLine(a, b), layer);
}

AcDbObjectId ProjectRoadTest::Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                                  const wchar_t* layer) {
    return ProjectRoadPost(new AcDbArc(centre, radius, startDeg * ge::kPi / 180, endDeg * ge::kPi / 180), layer);
}

std::wstring ProjectRoadTest::Pick(AcDbObjectId id) {
    AcDbHandle handle = id.handle();
    wchar_t text[32] = {};
    handle.getIntoAsciiBuffer(text);
    return std::wstring(L"handle ") + text;
}

bool ProjectRoadTest::Shown(const std::wstring& text) {
    // One matching part of any line is enough, so tests need not know the full wording of a
    // message.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

int ProjectRoadTest::Colour(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // An entity that cannot be opened, for example an erased one, gives -1, which is no colour
    // index.
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return -1;
    const int colour = entity->colorIndex();
    entity->close();
    return colour;
}

} // namespace modeltest
