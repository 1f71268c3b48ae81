// Standard layers from the settings database, entity and group helpers,
// extended records and applications, GUID texts and the numeric helpers.
#include "frame_test.h"

#include "roadcore/frame/layers.h"

#include "drafting/layerinfo.h"
#include "drafting/layerslide.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadstore/stkcd.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Checks the standard-layer lookup and the entity, group, record and numeric helpers on real
// databases and drawings. LayerStandardTest installs the product, starts the application
// information and copies the shipped settings database with extra rows, which the lookups search
// and the layer makers then use. The lookup cache is cleared before and after each of its cases,
// so a row found in one database cannot answer for another. EntityHelpersTest needs only a
// drawing, while the GUID and numeric tests use no fixture.
constexpr double kLayersE = 500000.0, kLayersN = 3000000.0;
// Rounding left by the interpolation at survey abscissae.
constexpr double kRoundOff = 1e-9;

// The cases hold three answers of FindLayer apart: 1 for a row found, -1 when there is no such row
// or no database, and 0 when the database cannot be read.
class LayerStandardTest : public frametest::RoadTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    // The order matters: Install writes the product key that StartAppInfo reads, and the folders
    // it makes are where the cases put their databases.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
        DL::ClearLayerMap();
    }
    void TearDown() override {
        DL::ClearLayerMap();
        RoadTest::TearDown();
    }
    // The shipped standard with the rows these cases read: a name looked up
    // in either case, weights below a hundredth and of none, a quote in a
    // name, and a name in both later tables (the interchange one first, its
    // weights in hundredths of a millimetre as the old-road one's).
    static void Standard(const wchar_t* path) {
        // The first table gives weights in millimetres. The other two give hundredths, so RAMP is
        // 25 in one and 50 in the other, and the weight returned tells which row was used.
        ASSERT_TRUE(suitetest::CopyShippedDatabase(
            L"Sys\\setupdesk.mdb", path,
            {L"INSERT INTO [kvvrtcgl] VALUES ('T-ROAD', '道路中线', 1, 'CONTINUOUS', 0.25, 0)",
             L"INSERT INTO [kvvrtcgl] VALUES ('THIN', '细线', 2, 'CONTINUOUS', 0.009, 0)",
             L"INSERT INTO [kvvrtcgl] VALUES ('PLAIN', '默认线宽', 3, 'CONTINUOUS', 0, 0)",
             L"INSERT INTO [kvvrtcgl] VALUES ('VR''Q', '引号', 4, 'CONTINUOUS', 0.5, 0)",
             L"INSERT INTO [YUXLayer] VALUES ('RAMP', '匝道', 5, 'CONTINUOUS', 25, 7)",
             L"INSERT INTO [PELVALayer] VALUES ('OLDROAD', '旧路', 6, 'CONTINUOUS', 30, 6)",
             L"INSERT INTO [PELVALayer] VALUES ('RAMP', '旧路匝道', 1, 'CONTINUOUS', 50, 6)"}));
    }
    void UserDatabase() { Standard(L"T:\\Home\\setupdesk.mdb"); }
    // Runs statements on the user copy.
    void Reshape(std::initializer_list<const wchar_t*> statements) {
        // The database is opened for this call only. Cases run it before their first lookup, as a
        // cached row would hide the change.
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(L"T:\\Home\\setupdesk.mdb"), 1);
        for (const wchar_t* sql : statements)
            ASSERT_NE(db.ExecuteSQL(sql), 0) << sql;
    }
    static AcDb::LineWeight LayerWeight(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        acdbCurDwg()->getLayerTable(table);
        AcDbLayerTableRecord* layer = nullptr;
        const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForRead);
        table->close();
        // A missing layer is reported as kLnWtByLayer, a value no case expects of a layer that
        // exists.
        if (es != Acad::eOk) return AcDb::kLnWtByLayer;
        const AcDb::LineWeight w = layer->lineWeight();
        layer->close();
        return w;
    }
};

// The weights come back in one unit: RAMP's 25 and OLDROAD's 30 become 0.25 and 0.3, while THIN's
// 0.009 is passed on unchanged. RAMP is in two tables and the first one searched wins, with colour
// 5 and not 1.
TEST_F(LayerStandardTest, RowsComeFromTheTablesInOrderInMillimetres) {
    UserDatabase();
    const struct {
        const wchar_t* name;
        int colour;
        double weight;
    } rows[] = {
        {L"T-ROAD", 1, 0.25}, {L"t-road", 1, 0.25}, {L"THIN", 2, 0.009},
        {L"VR'Q", 4, 0.5},    {L"RAMP", 5, 0.25}, // the interchange table before the old-road one, hundredths
                                                  // read as mm
        {L"OLDROAD", 6, 0.3},
    };
    for (const auto& r : rows) {
        CString linetype;
        int colour = 0;
        double weight = -1;
        ASSERT_EQ(DL::FindLayer(r.name, linetype, colour, weight), 1) << r.name;
        EXPECT_EQ(linetype, CString(L"CONTINUOUS")) << r.name;
        EXPECT_EQ(colour, r.colour) << r.name;
        EXPECT_DOUBLE_EQ(weight, r.weight) << r.name;
    }
    // The preset text shows that a failed lookup leaves the caller's line type alone.
    CString linetype = L"kept";
    int colour = 256;
    double weight = 0;
    EXPECT_EQ(DL::FindLayer(L"NOT-THERE", linetype, colour, weight), -1);
    EXPECT_EQ(linetype, CString(L"kept"));
}

TEST_F(LayerStandardTest, AFoundNameIsAnsweredFromTheCacheInAnyCase) {
    UserDatabase();
    CString linetype;
    int colour = 0;
    double weight = 0;
    ASSERT_EQ(DL::FindLayer(L"T-ROAD", linetype, colour, weight), 1);
    // With the file gone, the next answer can come only from the cache, and in the other case of
    // the name.
    fs::remove(Native(L"T:\\Home\\setupdesk.mdb"));
    // Reset so that the 1 checked below must have been written by the second lookup.
    colour = 0;
    EXPECT_EQ(DL::FindLayer(L"t-road", linetype, colour, weight), 1);
    EXPECT_EQ(colour, 1);
    DL::ClearLayerMap();
    EXPECT_EQ(DL::FindLayer(L"t-road", linetype, colour, weight), -1) << "no database left";
}

// RAMP now stands in all three tables, but the first has four columns and the second seven. Both
// are passed over, and the third gives colour 1 and 50 hundredths, which is 0.5 mm.
TEST_F(LayerStandardTest, RowsOfFourOrSevenColumnsAreSkipped) {
    UserDatabase();
    Reshape({L"DROP TABLE [kvvrtcgl]",
             L"CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] "
             L"TEXT(255))",
             L"INSERT INTO [kvvrtcgl] VALUES ('RAMP', 'x', 2, 'DASHED')", L"DROP TABLE [YUXLayer]",
             L"CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [b] TEXT(255), [c] INTEGER, [d] TEXT(255), [e] "
             L"DOUBLE, "
             L"[f] TEXT(255), [g] TEXT(255))",
             L"INSERT INTO [YUXLayer] VALUES ('RAMP', 'x', 3, 'DASHED', 1, 'm', 'n')"});
    CString linetype;
    int colour = 0;
    double weight = 0;
    ASSERT_EQ(DL::FindLayer(L"RAMP", linetype, colour, weight), 1);
    EXPECT_EQ(colour, 1) << "the old-road table's row";
    EXPECT_DOUBLE_EQ(weight, 0.5);
}

TEST_F(LayerStandardTest, TheSystemCopyIsTakenWhenTheUserHasNone) {
    // Only the installation's Sys folder gets a database here. The lookup must find the row and
    // also leave a copy in the user folder.
    Standard(L"T:\\Road\\Sys\\setupdesk.mdb");
    CString linetype;
    int colour = 0;
    double weight = 0;
    EXPECT_EQ(DL::FindLayer(L"T-ROAD", linetype, colour, weight), 1);
    EXPECT_TRUE(fs::exists(Native(L"T:\\Home\\setupdesk.mdb")));
}

TEST_F(LayerStandardTest, AnUnreadableDatabaseSetsNothingAndMakesNoLayer) {
    suitetest::WriteText(L"T:\\Home\\setupdesk.mdb", L"not a database");
    CString linetype = L"kept";
    int colour = 9;
    double weight = 9;
    // An unreadable file gives 0, not the -1 of a missing name, and the preset colour stays 9.
    EXPECT_EQ(DL::FindLayer(L"T-ROAD", linetype, colour, weight), 0);
    EXPECT_EQ(colour, 9);
    frametest::TraceLines trace;
    EXPECT_FALSE(DL::MakeLayer(L"T-ROAD", false));
    EXPECT_TRUE(trace.Has(L"Unexpect find layer failed...:T-ROAD"));
    EXPECT_EQ(LayerWeight(L"T-ROAD"), AcDb::kLnWtByLayer) << "no layer made";
}

// The second argument makes the layer current: T-ROAD is passed true and becomes the drawing's
// clayer. A name the standard lacks gives false.
TEST_F(LayerStandardTest, MakeLayerGivesColourLineTypeWeightAndCurrency) {
    UserDatabase();
    ASSERT_TRUE(DL::MakeLayer(L"T-ROAD", true));
    EXPECT_EQ(LayerWeight(L"T-ROAD"), AcDb::kLnWt025);
    AcDbLayerTableRecord* current = nullptr;
    ASSERT_EQ(acdbOpenObject(current, Db()->clayer(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CString(current->name()), CString(L"T-ROAD"));
    EXPECT_EQ(current->color().colorIndex(), 1);
    current->close();
    ASSERT_TRUE(DL::MakeLayer(L"RAMP", false));
    EXPECT_EQ(LayerWeight(L"RAMP"), AcDb::kLnWt025) << "a hundredths table gives 0.25 mm, not 25 mm";
    EXPECT_FALSE(DL::MakeLayer(L"NOT-THERE", false));
}

// A drawing step's layer: the standard's, else the drawing's own, else none
// (told on the command line), and then the current layer stays.
TEST_F(LayerStandardTest, ADrawingLayerComesFromTheStandardOrTheDrawingOrIsRefusedAloud) {
    UserDatabase();
    // OWN exists in the drawing and not in the standard, so its row tests the fallback; it keeps
    // its own colour 5.
    ASSERT_TRUE(KV::CreateLayer(L"OWN", L"CONTINUOUS", 5, false));
    const struct {
        const wchar_t* name;
        bool made;
        int colour; // of the layer afterwards; 0 none
    } rows[] = {{L"T-ROAD", true, 1}, {L"OWN", true, 5}, {L"NOWHERE", false, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(platform::WideToUtf8(r.name));
        // Layer 0 is made current before each row, so a refused row can be seen to leave it so.
        layerInfo(L"0").SetCurLayer();
        // Cleared so that only text printed by the call below is searched.
        acedClearCommandLineText();
        EXPECT_EQ(DL::MakeDrawingLayer(r.name, true), r.made);
        layerInfo layer(r.name);
        EXPECT_EQ(layer.IsExist(), r.colour != 0);
        if (r.colour != 0) EXPECT_EQ(layer.GetColorIndex(), r.colour);
        AcDbLayerTableRecord* current = nullptr;
        ASSERT_EQ(acdbOpenObject(current, Db()->clayer(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(CString(current->name()), CString(r.made ? r.name : L"0"));
        current->close();
        const std::wstring said = acedCommandLineText();
        // Compares two truth values: the message must appear exactly when no layer was made.
        EXPECT_EQ(said.find(L"图层标准中没有图层NOWHERE或不能读取,未绘制!") != std::wstring::npos, !r.made) << platform::WideToUtf8(said);
    }
}

TEST_F(LayerStandardTest, LineWeightsBelowOneHundredthAreTheDefault) {
    UserDatabase();
    // The row's weight of 0 makes PLAIN a layer with no width of its own; the loop then sets
    // weights on it directly.
    ASSERT_TRUE(DL::MakeLayer(L"PLAIN", false));
    const struct {
        double mm;
        AcDb::LineWeight expected;
    } rows[] = {{0.0, AcDb::kLnWtByLwDefault},
                {-1.0, AcDb::kLnWtByLwDefault},
                {0.009, AcDb::kLnWtByLwDefault},
                {0.25, AcDb::kLnWt025},
                {0.3, AcDb::kLnWt030}};
    // Too small a weight is not an error: 0.009 is under 0.01, so the layer gets the default
    // weight and the call still returns true. 0.25 maps to the 25 hundredths value.
    for (const auto& r : rows) {
        EXPECT_TRUE(DL::SetLayerLineWeight(L"PLAIN", r.mm)) << r.mm;
        EXPECT_EQ(LayerWeight(L"PLAIN"), r.expected) << r.mm;
    }
    EXPECT_FALSE(DL::SetLayerLineWeight(L"NO-SUCH-LAYER", 0.25));
}

class EntityHelpersTest : public frametest::BlankDrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    // Makes a two-point polyline; dx shifts it east so that a case can have several apart from
    // each other.
    AcDbObjectId Line(double dx = 0) {
        AcDbObjectId id;
        DL::CreatePline(AcGePoint3d(kLayersE + dx, kLayersN, 0), AcGePoint3d(kLayersE + dx + 10, kLayersN + 5, 0), m_width, nullptr,
                        id);
        return id;
    }
    double m_width = 0.5;
};

TEST_F(EntityHelpersTest, SetToLayerChangesTheColourOnlyForOneTo255) {
    const AcDbObjectId id = Line();
    AcDbObjectId ref = id;
    // Sets the colour to 3 first, giving the loop a known value to find unchanged.
    EXPECT_EQ(DL::SetToLayer(ref, L"0", 3), Acad::eOk);
    // 0 and 256 are the host's by-block and by-layer indices and 300 is outside the range. The
    // call succeeds for each, but the colour stays 3.
    for (unsigned short colour : {0, 256, 300}) {
        EXPECT_EQ(DL::SetToLayer(ref, L"0", colour), Acad::eOk);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->colorIndex(), 3) << colour;
        e->close();
    }
    AcDbObjectId none;
    // A null id has no entity to open, so this must be an error.
    EXPECT_NE(DL::SetToLayer(none, L"0", 3), Acad::eOk);
}

TEST_F(EntityHelpersTest, CreatePlineMakesAnOpenConstantWidthPolylineFromTwoPointsUp) {
    AcDbObjectId id;
    AcGePoint3dArray one;
    one.append(AcGePoint3d(kLayersE, kLayersN, 5));
    DL::CreatePline(one, m_width, nullptr, id);
    // The id is untouched when nothing is made, so callers can test it for null.
    EXPECT_TRUE(id.isNull()) << "one point makes nothing";
    AcGePoint3dArray three;
    three.append(AcGePoint3d(kLayersE, kLayersN, 5));
    three.append(AcGePoint3d(kLayersE + 10, kLayersN, 5));
    three.append(AcGePoint3d(kLayersE + 10, kLayersN + 10, 5));
    DL::CreatePline(three, m_width, L"0", id);
    AcDbPolyline* pline = nullptr;
    ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pline->numVerts(), 3u);
    EXPECT_FALSE(pline->isClosed());
    double width = 0;
    EXPECT_EQ(pline->getConstantWidth(width), Acad::eOk);
    EXPECT_DOUBLE_EQ(width, 0.5);
    // The points were given at height 5, but the polyline lies at elevation 0: only their plan
    // position is kept.
    EXPECT_DOUBLE_EQ(pline->elevation(), 0.0);
    AcGePoint2d p;
    pline->getPointAt(2, p);
    EXPECT_EQ(p, AcGePoint2d(kLayersE + 10, kLayersN + 10));
    pline->close();
}

TEST_F(EntityHelpersTest, AddToModelSpaceSkipsNullEntries) {
    AcArray<AcDbEntity*> entities;
    entities.append(new AcDbLine(AcGePoint3d(kLayersE, kLayersN, 0), AcGePoint3d(kLayersE + 1, kLayersN, 0)));
    // The null sits between two lines, so the ids are packed: the second line's id is at index 1,
    // not 2.
    entities.append(nullptr);
    entities.append(new AcDbLine(AcGePoint3d(kLayersE, kLayersN + 1, 0), AcGePoint3d(kLayersE + 1, kLayersN + 1, 0)));
    AcDbObjectIdArray ids;
    EXPECT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_FALSE(ids[0].isNull());
    EXPECT_FALSE(ids[1].isNull());
}

TEST_F(EntityHelpersTest, GroupsAnonymousOrNamedAndTheGroupsOfAnEntity) {
    AcDbObjectIdArray none;
    AcDbObjectId group;
    // An empty set makes no group.
    EXPECT_FALSE(DL::CreateGroup(none, nullptr, group));
    AcDbObjectIdArray ids;
    ids.append(Line());
    ids.append(Line(20));
    AcDbObjectId anonymous, named;
    ASSERT_TRUE(DL::CreateGroup(ids, nullptr, anonymous));
    ASSERT_TRUE(DL::CreateGroup(ids, L"ROADS", named));
    AcDbGroup* g = nullptr;
    ASSERT_EQ(acdbOpenObject(g, anonymous, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(g->isAnonymous());
    EXPECT_EQ(g->numEntities(), 2u);
    g->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids[1], AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray groups;
    // The second line is in the anonymous group and in ROADS, so two groups are expected.
    EXPECT_TRUE(DL::GroupBelongTo(e, groups));
    e->close();
    EXPECT_EQ(groups.length(), 2);
}

TEST_F(EntityHelpersTest, ExtendedRecordsWriteReadAndRemoveByExactKey) {
    AcDbObjectId id = Line();
    modulekit::RbChain data(acutBuildList(1, L"K1", 40, 2.5, 0));
    // A null chain is refused on writing; removing a record has its own call.
    EXPECT_FALSE(DL::WriteXRecord(nullptr, id, L"K"));
    ASSERT_TRUE(DL::WriteXRecord(data.get(), id, L"Road"));
    modulekit::RbChain again(acutBuildList(1, L"K2", 0));
    ASSERT_TRUE(DL::WriteXRecord(again.get(), id, L"Road")) << "replaced";
    {
        // The chain read back belongs to the caller, so it goes into an RbChain that frees it.
        modulekit::RbChain read(DL::ReadXRecord(id, L"Road"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(CString(read->resval.rstring), CString(L"K2"));
        // The first record had a text and a number. A single item left shows that the second write
        // replaced it and did not append.
        EXPECT_EQ(read->rbnext, nullptr);
    }
    EXPECT_EQ(DL::ReadXRecord(id, L"Other"), nullptr);
    // Success means that no record with this exact key remains, not that one was removed, so the
    // read after it must still find "Road".
    EXPECT_TRUE(DL::RemoveXRecord(id, L"ROAD")) << "no match is still done";
    modulekit::RbChain kept(DL::ReadXRecord(id, L"Road"));
    EXPECT_NE(kept, nullptr) << "keys differing in case are not removed";
    EXPECT_TRUE(DL::RemoveXRecord(id, L"Road"));
    EXPECT_EQ(DL::ReadXRecord(id, L"Road"), nullptr);
}

TEST_F(EntityHelpersTest, ApplicationsAreFoundReadAndDeleted) {
    const AcDbObjectId id = Line();
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    // The host accepts extended data only under a registered application name, so this comes
    // before the entity is modified.
    acdbRegApp(L"ZRBG");
    // Extended data hangs under a -3 item: first the application name as 1001, then its values,
    // here one real as 1040.
    modulekit::RbChain xdata(acutNewRb(-3));
    xdata->rbnext = acutBuildList(1001, L"ZRBG", 1040, 12.5, 0);
    modulekit::RbChain ent(acdbEntGet(name));
    resbuf* tail = ent.get();
    while (tail->rbnext != nullptr)
        tail = tail->rbnext;
    // The tail takes over the new items, so ent frees the whole list; without release they would
    // be freed twice.
    tail->rbnext = xdata.release();
    ASSERT_EQ(acdbEntMod(ent.get()), RTNORM);

    // The name is a pattern here: "ZR*" matches ZRBG.
    EXPECT_TRUE(DL::IsHaveApp(id, L"ZR*"));
    EXPECT_FALSE(DL::IsHaveApp(id, L"SJBG"));
    double value = 0;
    EXPECT_TRUE(KV::EntGetData(id, 1040, value, L"ZRBG"));
    EXPECT_DOUBLE_EQ(value, 12.5);
    // The string goes in as the pattern to match and comes back as the name found.
    CString app = L"Z*";
    EXPECT_TRUE(KV::GetEntAppName(id, app));
    EXPECT_EQ(app, CString(L"ZRBG"));
    EXPECT_TRUE(DL::DelXApp(id, L"SJBG")) << "nothing to remove is done too";
    EXPECT_TRUE(DL::DelXApp(id, L"ZRBG"));
    EXPECT_FALSE(DL::IsHaveApp(id, L"ZRBG"));
    // Removing nothing from a real entity succeeds, but a null id is a failure.
    EXPECT_FALSE(DL::DelXApp(AcDbObjectId::kNull, L"ZRBG"));
}

TEST(GuidText, RoundTripsAndAnUnreadableTextIsNull) {
    const CString text = DL::NewGUIDStr();
    // 32 hexadecimal digits, four hyphens and two braces make 38 characters.
    ASSERT_EQ(text.GetLength(), 38);
    EXPECT_EQ(text[0], L'{');
    EXPECT_EQ(text[37], L'}');
    // Left gives a copy to upper-case, so text itself stays as it was made.
    EXPECT_EQ(text, text.Left(38).MakeUpper());
    EXPECT_EQ(DL::GUIDToStr(DL::StrToGUID(text)), text);
    // Unreadable text gives the null GUID, which callers can test for.
    EXPECT_EQ(DL::StrToGUID(L"not a guid"), GUID_NULL);
    EXPECT_NE(DL::NewGUIDStr(), text);
}

TEST(NumericHelpers, InterpolationAndArea) {
    // The first row's abscissae lie only 0.000001 apart; the plain formula would give about
    // 8,000,005 at 3, but the first ordinate, 5, is expected. The last row goes 8/20 of the way
    // from 10 to 11, giving 10.4.
    const struct {
        double x1, y1, x2, y2, x, expected;
    } rows[] = {{1, 5, 1.000001, 9, 3, 5}, {0, 0, 10, 20, 2.5, 5}, {kLayersE, 10, kLayersE + 20, 11, kLayersE + 8, 10.4}};
    for (const auto& r : rows)
        EXPECT_NEAR(KV::Interpolation(r.x1, r.y1, r.x2, r.y2, r.x), r.expected, kRoundOff) << r.x;

    AcGePoint3dArray square;
    square.append(AcGePoint3d(kLayersE, kLayersN, 0));
    // The height of 3 must not count: the area is that of the plan, so the unit square still gives
    // 1.
    square.append(AcGePoint3d(kLayersE + 1, kLayersN, 3));
    square.append(AcGePoint3d(kLayersE + 1, kLayersN + 1, 0));
    square.append(AcGePoint3d(kLayersE, kLayersN + 1, 0));
    EXPECT_DOUBLE_EQ(DL::CalcArea(square), 1.0);
    // Reversing the points turns the direction round, and the area must stay positive.
    square.reverse();
    EXPECT_DOUBLE_EQ(DL::CalcArea(square), 1.0);
    // Two points enclose nothing, so the answer is exactly 0.
    square.setLogicalLength(2);
    EXPECT_EQ(DL::CalcArea(square), 0.0);
}

} // namespace
