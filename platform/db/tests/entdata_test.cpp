#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct EntData : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
    static const resbuf* find(const resbuf* rb, int code) {
        for (; rb; rb = rb->rbnext)
            if (rb->restype == code) return rb;
        return nullptr;
    }
};

// As a new entity's list, a changed one makes the layer it names when the
// drawing has none; a layer that exists is taken as it is.
TEST_F(EntData, EntModMakesTheLayerItNames) {
    ads_point a = {500000, 3000000, 0}, b = {500010, 3000000, 0};
    resbuf* list = acutBuildList(0, L"LINE", 10, a, 11, b, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    for (const wchar_t* layer : {L"Road-1", L"ROAD-1", L"0"}) {
        resbuf* mod = acutBuildList(-1, last, 8, layer, 0);
        ASSERT_EQ(acdbEntMod(mod), RTNORM) << acdbErrorStatus();
        acutRelRb(mod);
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(std::wstring(line->layer().kwszPtr()), layer == std::wstring(L"0") ? L"0" : L"Road-1");
        line->close();
    }
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"Road-1"));
    table->close();
    resbuf* empty = acutBuildList(-1, last, 8, L"", 0);
    EXPECT_EQ(acdbEntMod(empty), RTERROR) << "no layer without a name";
    acutRelRb(empty);
}

// A list naming only what changes leaves the rest of a polyline as it was:
// its vertices, bulges and widths.
TEST_F(EntData, EntModOfSomeGroupsKeepsAPolylinesVertices) {
    ads_point a = {500000, 3000000, 0}, b = {500010, 3000000, 0}, c = {500010, 3000010, 0};
    resbuf* list = acutBuildList(0, L"LWPOLYLINE", 100, L"AcDbEntity", 100, L"AcDbPolyline", 90, 3, 70, 0, 43,
                                 0.5, 10, a, 42, 0.25, 10, b, 10, c, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM) << acdbErrorStatus();
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    resbuf* mod = acutBuildList(-1, last, 8, L"ROAD", 62, 3, 0);
    ASSERT_EQ(acdbEntMod(mod), RTNORM) << acdbErrorStatus();
    acutRelRb(mod);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    AcDbPolyline* pline = nullptr;
    ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(pline->layer().kwszPtr()), L"ROAD");
    EXPECT_EQ(pline->colorIndex(), 3);
    ASSERT_EQ(pline->numVerts(), 3u);
    AcGePoint2d at;
    pline->getPointAt(2, at);
    EXPECT_EQ(at, AcGePoint2d(500010, 3000010));
    double bulge = 0, width = 0;
    pline->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.25);
    EXPECT_EQ(pline->getConstantWidth(width), Acad::eOk);
    EXPECT_EQ(width, 0.5);
    pline->close();
}

// An arc's or a circle's centre stays where it is when the list changes
// other groups only (the layer, colour and line type of a drawn edge).
TEST_F(EntData, EntModOfSomeGroupsKeepsTheCentreOfArcsAndCircles) {
    ads_point centre = {500135.645, 3001473.41, 0};
    for (const wchar_t* type : {L"ARC", L"CIRCLE"}) {
        resbuf* list = std::wstring(type) == L"ARC"
                           ? acutBuildList(0, type, 10, centre, 40, 200.0, 50, 0.5, 51, 1.0, 0)
                           : acutBuildList(0, type, 10, centre, 40, 200.0, 0);
        ASSERT_EQ(acdbEntMake(list), RTNORM) << acdbErrorStatus();
        acutRelRb(list);
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        resbuf* mod = acutBuildList(-1, last, 8, L"ROAD", 62, 256, 6, L"BYLAYER", 0);
        ASSERT_EQ(acdbEntMod(mod), RTNORM) << acdbErrorStatus();
        acutRelRb(mod);
        resbuf* got = acdbEntGet(last);
        const resbuf* at = find(got, 10);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->resval.rpoint[0], centre[0]) << type;
        EXPECT_EQ(at->resval.rpoint[1], centre[1]) << type;
        const resbuf* radius = find(got, 40);
        ASSERT_NE(radius, nullptr);
        EXPECT_EQ(radius->resval.rreal, 200.0) << type;
        acutRelRb(got);
    }
}

TEST_F(EntData, EntMakeWithoutMarkersThenEntGetAndEntMod) {
    ads_point a = {1, 2, 0}, b = {4, 6, 0};
    resbuf* list = acutBuildList(0, L"LINE", 10, a, 11, b, 8, L"0", 62, 3, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    resbuf* got = acdbEntGet(last);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->restype, -1);
    EXPECT_TRUE(ads_name_equal(got->resval.rlname, last));
    EXPECT_STREQ(find(got, 0)->resval.rstring, L"LINE");
    EXPECT_STREQ(find(got, 8)->resval.rstring, L"0");
    EXPECT_EQ(find(got, 62)->resval.rint, 3);
    EXPECT_EQ(find(got, 11)->resval.rpoint[1], 6.0);
    EXPECT_NE(find(got, 5), nullptr);

    // Change the end point in the list and write it back.
    resbuf* end = const_cast<resbuf*>(find(got, 11));
    end->resval.rpoint[0] = 40;
    ASSERT_EQ(acdbEntMod(got), RTNORM);
    acutRelRb(got);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(40, 6, 0));
    EXPECT_EQ(line->colorIndex(), 3);
    line->close();

    EXPECT_EQ(acdbEntDel(last), RTNORM);
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbEntGet(last), nullptr);
    EXPECT_EQ(acdbEntDel(last), RTNORM); // brought back
    EXPECT_FALSE(id.isErased());
}

// An entity's list names the layout it is drawn on (group 410): "Model" in
// model space, the layout's name in paper space, its polyline's for a
// vertex; entities of a block definition have none. A list read back writes
// back unchanged.
TEST_F(EntData, EntGetNamesTheLayoutOfTheEntity) {
    ads_point a = {500000, 3000000, 0}, b = {500010, 3000005, 0};
    struct Row {
        const char* what;
        resbuf* list;
        const wchar_t* layout; // null: no 410
    };
    Row rows[] = {
        {"model space", acutBuildList(0, L"LINE", 10, a, 11, b, 0), L"Model"},
        {"model space by 67", acutBuildList(0, L"CIRCLE", 67, 0, 10, a, 40, 3.0, 0), L"Model"},
        {"paper space", acutBuildList(0, L"LINE", 67, 1, 10, a, 11, b, 0), L"Layout1"},
    };
    for (auto& r : rows) {
        ASSERT_EQ(acdbEntMake(r.list), RTNORM) << r.what;
        acutRelRb(r.list);
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        resbuf* got = acdbEntGet(last);
        const resbuf* layout = find(got, 410);
        ASSERT_NE(layout, nullptr) << r.what;
        EXPECT_STREQ(layout->resval.rstring, r.layout) << r.what;
        EXPECT_EQ(acdbEntMod(got), RTNORM) << r.what;
        acutRelRb(got);
        got = acdbEntGet(last);
        EXPECT_STREQ(find(got, 410)->resval.rstring, r.layout) << r.what;
        acutRelRb(got);
    }
    // A vertex of a model-space polyline.
    auto make = [](resbuf* list) {
        const int rc = acdbEntMake(list);
        acutRelRb(list);
        return rc;
    };
    ASSERT_EQ(make(acutBuildList(0, L"POLYLINE", 66, 1, 70, 0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, a, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, b, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"SEQEND", 0)), RTNORM);
    ads_name pline, vertex;
    ASSERT_EQ(acdbEntLast(pline), RTNORM);
    ASSERT_EQ(acdbEntNext(pline, vertex), RTNORM);
    resbuf* got = acdbEntGet(vertex);
    ASSERT_NE(find(got, 410), nullptr);
    EXPECT_STREQ(find(got, 410)->resval.rstring, L"Model");
    acutRelRb(got);
    // A member of a block definition.
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* def = new AcDbBlockTableRecord();
    def->setName(L"KERB");
    ASSERT_EQ(table->add(def), Acad::eOk);
    table->close();
    AcDbObjectId memberId;
    auto* member = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(def->appendAcDbEntity(memberId, member), Acad::eOk);
    member->close();
    def->close();
    ads_name memberName;
    ASSERT_EQ(acdbGetAdsName(memberName, memberId), Acad::eOk);
    got = acdbEntGet(memberName);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(find(got, 410), nullptr);
    acutRelRb(got);
}

TEST_F(EntData, EntGetXAddsTheRequestedApplications) {
    ASSERT_TRUE(acdbRegApp(L"ROAD"));
    ASSERT_TRUE(acdbRegApp(L"OTHER"));
    ads_point p = {5, 5, 2};
    resbuf* list =
        acutBuildList(0, L"POINT", 10, p, -3, 1001, L"ROAD", 1040, 2.5, 1001, L"OTHER", 1070, 1, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    ads_name last;
    acdbEntLast(last);
    resbuf* apps = acutBuildList(RTSTR, L"road", 0);
    resbuf* got = acdbEntGetX(last, apps);
    acutRelRb(apps);
    const resbuf* marker = find(got, -3);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->rbnext, nullptr);
    EXPECT_STREQ(marker->rbnext->resval.rstring, L"ROAD");
    EXPECT_EQ(find(marker, 1070), nullptr); // OTHER was not asked for
    acutRelRb(got);
    resbuf* plain = acdbEntGet(last);
    EXPECT_EQ(find(plain, -3), nullptr);
    acutRelRb(plain);
}

TEST_F(EntData, PolylineVertexSeqendAndEntNext) {
    ads_point origin = {0, 0, 0}, v1 = {0, 0, 0}, v2 = {10, 0, 0}, v3 = {10, 10, 0};
    resbuf* head = acutBuildList(0, L"POLYLINE", 66, 1, 10, origin, 70, 0, 0);
    ASSERT_EQ(acdbEntMake(head), RTNORM);
    for (double* v : {v1, v2, v3}) {
        resbuf* vx = acutBuildList(0, L"VERTEX", 10, v, 42, v == v2 ? 1.0 : 0.0, 0);
        ASSERT_EQ(acdbEntMake(vx), RTNORM);
        acutRelRb(vx);
    }
    resbuf* seqend = acutBuildList(0, L"SEQEND", 0);
    ASSERT_EQ(acdbEntMake(seqend), RTNORM);
    acutRelRb(seqend);
    acutRelRb(head);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pl->vertexIds().length(), 3);
    double len, e;
    pl->getEndParam(e);
    pl->getDistAtParam(e, len);
    EXPECT_NEAR(len, 10 + 3.14159265358979 * 5, 1e-9);
    pl->close();
    // entnext walks the polyline and then its vertices.
    ads_name first, next;
    ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
    EXPECT_TRUE(ads_name_equal(first, last));
    ASSERT_EQ(acdbEntNext(first, next), RTNORM);
    resbuf* vx = acdbEntGet(next);
    EXPECT_STREQ(find(vx, 0)->resval.rstring, L"VERTEX");
    acutRelRb(vx);
    resbuf* orphan = acutBuildList(0, L"VERTEX", 10, v1, 0);
    EXPECT_EQ(acdbEntMake(orphan), RTERROR);
    EXPECT_EQ(acdbErrorStatus(), Acad::eBadDxfSequence);
    acutRelRb(orphan);
}

// A walk that names its input and its result with the same array, as
// (entnext e) loops do: it goes on from the entity given, through each of
// the drawing's entities once, and stops after the last.
TEST_F(EntData, EntNextWithOneNameForInputAndResultGoesOnFromIt) {
    std::vector<AcDbObjectId> made;
    for (const double x : {500000.0, 500010.0, 500020.0}) {
        ads_point centre = {x, 3000000, 0};
        resbuf* list = acutBuildList(0, L"CIRCLE", 10, centre, 40, 1.0, 0);
        ASSERT_EQ(acdbEntMake(list), RTNORM);
        acutRelRb(list);
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
        made.push_back(id);
    }
    std::vector<AcDbObjectId> walked;
    ads_name e;
    ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
    // Bounded: a walk that starts again would never end.
    for (int more = RTNORM; more == RTNORM && walked.size() <= made.size(); more = acdbEntNext(e, e)) {
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, e), Acad::eOk);
        walked.push_back(id);
    }
    EXPECT_EQ(walked, made);
    EXPECT_TRUE(ads_name_nil(e)) << "cleared after the last";
}

TEST_F(EntData, HandEntAndTableSearch) {
    ads_point p = {0, 0, 0};
    resbuf* list = acutBuildList(0, L"CIRCLE", 10, p, 40, 2.0, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    ads_name last, byHandle;
    acdbEntLast(last);
    resbuf* got = acdbEntGet(last);
    const wchar_t* handle = find(got, 5)->resval.rstring;
    ASSERT_EQ(acdbHandEnt(handle, byHandle), RTNORM);
    EXPECT_TRUE(ads_name_equal(byHandle, last));
    acutRelRb(got);
    EXPECT_EQ(acdbHandEnt(L"FFFFFF", byHandle), RTERROR);

    resbuf* layer = acdbTblSearch(L"layer", L"0");
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(find(layer, 0)->resval.rstring, L"LAYER");
    EXPECT_STREQ(find(layer, 2)->resval.rstring, L"0");
    EXPECT_EQ(find(layer, 62)->resval.rint, 7);
    acutRelRb(layer);
    EXPECT_EQ(acdbTblSearch(L"LAYER", L"NOPE"), nullptr);
    resbuf* app = acdbTblSearch(L"APPID", L"acad");
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(find(app, 2)->resval.rstring, L"ACAD");
    acutRelRb(app);
    int n = 0;
    for (resbuf* rb = acdbTblNext(L"LTYPE", 1); rb; rb = acdbTblNext(L"LTYPE")) {
        ++n;
        acutRelRb(rb);
    }
    EXPECT_EQ(n, 3);
}

// Entities of a block definition, in order, as their DXF type names.
std::wstring blockContents(const wchar_t* blockName, AcGePoint3d* origin = nullptr) {
    AcDbBlockTable* bt = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(bt, AcDb::kForRead);
    AcDbBlockTableRecord* btr = nullptr;
    Acad::ErrorStatus es = bt->getAt(blockName, btr, AcDb::kForRead);
    bt->close();
    if (es != Acad::eOk) return L"<none>";
    if (origin) *origin = btr->origin();
    std::wstring out;
    for (const AcDbObjectId& id : btr->entityIds()) {
        AcDbEntity* e = nullptr;
        acdbOpenObject(e, id, AcDb::kForRead);
        out += std::wstring(e->isA()->dxfName()) + L";";
        e->close();
    }
    btr->close();
    return out;
}

int blockCount() {
    AcDbBlockTable* bt = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(bt, AcDb::kForRead);
    int n = bt->recordIds().length();
    bt->close();
    return n;
}

TEST_F(EntData, BlockDefinitionFromLists) {
    ads_point base = {5, 6, 0}, p0 = {0, 0, 0}, p1 = {1, 0, 0};
    auto make = [](resbuf* list, ads_name out = nullptr) {
        ads_name ignored;
        int rc = acdbEntMakeX(list, out ? out : ignored);
        acutRelRb(list);
        return rc;
    };
    int before = blockCount();
    ASSERT_EQ(make(acutBuildList(0, L"BLOCK", 2, L"KERB", 70, 0, 10, base, 0)), RTNORM);
    ads_name member;
    ASSERT_EQ(make(acutBuildList(0, L"LINE", 10, p0, 11, p1, 0), member), RTNORM);
    EXPECT_TRUE(ads_name_nil(member)); // not in the drawing yet
    // A polyline inside the definition is completed by its SEQEND.
    ASSERT_EQ(make(acutBuildList(0, L"POLYLINE", 66, 1, 70, 0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, p0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, p1, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"CIRCLE", 10, p1, 40, 2.0, 0)), RTNORM);
    ads_name block;
    ASSERT_EQ(make(acutBuildList(0, L"ENDBLK", 0), block), RTNORM);
    AcGePoint3d origin;
    EXPECT_EQ(blockContents(L"KERB", &origin), L"LINE;POLYLINE;CIRCLE;");
    EXPECT_EQ(origin, AcGePoint3d(5, 6, 0));
    AcDbObjectId blockId;
    ASSERT_EQ(acdbGetObjectId(blockId, block), Acad::eOk);
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(acdbOpenObject(btr, blockId, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(btr->name(), L"KERB");
    btr->close();
    ads_name last;
    EXPECT_EQ(acdbEntLast(last), RTERROR); // model space got nothing
    EXPECT_EQ(blockCount(), before + 1);

    // Anonymous blocks get fresh names, one after the other.
    for (const wchar_t* expected : {L"*U1", L"*U2"}) {
        ASSERT_EQ(make(acutBuildList(0, L"BLOCK", 2, L"*U", 8, L"0", 10, base, 70, 1, 0)), RTNORM);
        ASSERT_EQ(make(acutBuildList(0, L"LINE", 10, p0, 11, p1, 0)), RTNORM);
        ASSERT_EQ(make(acutBuildList(0, L"ENDBLK", 0), block), RTNORM);
        acdbGetObjectId(blockId, block);
        ASSERT_EQ(acdbOpenObject(btr, blockId, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(btr->name(), expected);
        EXPECT_TRUE(btr->isAnonymous());
        btr->close();
        EXPECT_EQ(blockContents(expected), L"LINE;");
    }
}

TEST_F(EntData, BadBlockDefinitionsLeaveNothing) {
    ads_point p0 = {0, 0, 0}, p1 = {1, 0, 0};
    auto make = [](resbuf* list) {
        int rc = acdbEntMake(list);
        acutRelRb(list);
        return rc;
    };
    ASSERT_EQ(make(acutBuildList(0, L"BLOCK", 2, L"TAKEN", 10, p0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"ENDBLK", 0)), RTNORM);
    int before = blockCount();
    struct Case {
        const char* what;
        std::vector<resbuf*> lists; // the last one fails
        int status;
    } cases[] = {
        {"end without begin", {acutBuildList(0, L"ENDBLK", 0)}, Acad::eBadDxfSequence},
        {"no name", {acutBuildList(0, L"BLOCK", 10, p0, 0)}, Acad::eMissingDxfField},
        {"bad name", {acutBuildList(0, L"BLOCK", 2, L"A<B", 10, p0, 0)}, Acad::eInvalidSymbolTableName},
        {"existing name", {acutBuildList(0, L"BLOCK", 2, L"taken", 10, p0, 0)}, Acad::eDuplicateRecordName},
        {"bad entity inside",
         {acutBuildList(0, L"BLOCK", 2, L"NEW1", 10, p0, 0), acutBuildList(0, L"LINE", 10, p0, 11, p1, 0),
          acutBuildList(0, L"NOSUCHTHING", 10, p0, 0)},
         Acad::eInvalidDxfCode},
        {"insert of a missing block",
         {acutBuildList(0, L"BLOCK", 2, L"NEW5", 10, p0, 0),
          acutBuildList(0, L"INSERT", 2, L"NOSUCH", 10, p0, 0)},
         Acad::eKeyNotFound},
        {"block inside block",
         {acutBuildList(0, L"BLOCK", 2, L"NEW2", 10, p0, 0),
          acutBuildList(0, L"BLOCK", 2, L"NEW3", 10, p0, 0)},
         Acad::eBadDxfSequence},
        {"unfinished polyline",
         {acutBuildList(0, L"BLOCK", 2, L"NEW4", 10, p0, 0), acutBuildList(0, L"POLYLINE", 66, 1, 70, 0, 0),
          acutBuildList(0, L"VERTEX", 10, p0, 0), acutBuildList(0, L"ENDBLK", 0)},
         Acad::eBadDxfSequence},
    };
    for (auto& c : cases) {
        for (size_t i = 0; i < c.lists.size(); ++i) {
            int rc = make(c.lists[i]);
            if (i + 1 < c.lists.size()) {
                EXPECT_EQ(rc, RTNORM) << c.what << " step " << i;
            } else {
                EXPECT_EQ(rc, RTERROR) << c.what;
                EXPECT_EQ(acdbErrorStatus(), c.status) << c.what;
            }
        }
        // The definition is gone: an ENDBLK now has nothing to end.
        EXPECT_EQ(make(acutBuildList(0, L"ENDBLK", 0)), RTERROR) << c.what;
        EXPECT_EQ(blockCount(), before) << c.what;
    }
    ads_name last;
    EXPECT_EQ(acdbEntLast(last), RTERROR); // nothing leaked into model space
    // After the errors a new definition works.
    ASSERT_EQ(make(acutBuildList(0, L"BLOCK", 2, L"NEW1", 10, p0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"LINE", 10, p0, 11, p1, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"ENDBLK", 0)), RTNORM);
    EXPECT_EQ(blockContents(L"NEW1"), L"LINE;");
}

} // namespace
