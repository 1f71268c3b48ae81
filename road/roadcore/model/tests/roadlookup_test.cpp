// Road lookups: the main road from the stake-code database (also through
// LISP), a piece's stake code, name and speed, and stake-label removal.
#include "modeltest.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "roadstore/stkcd.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <memory>
#include <vector>

namespace {

using framecurves::P;

// Checks road lookups from two sides: rows in a stake-code database, and extended data attached to
// lines and labels in a drawing. The first fixture writes a small database into the open project
// with Roads, queries it by direct calls, and then loads the library into a drawing so that Eval
// can ask the same through LISP. The second fixture draws and tags its own entities, then reads or
// erases them by code. Tests that query the database must call Roads first, and the connection the
// lookups use is global state, which TearDown drops.
class MainRoadTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
    }
    // Undoes the set-up in reverse: the drawing goes first, then the global connection, and the
    // base fixture last, because both depend on the project. A test that never loaded the library
    // passes through too, since resetting an empty pointer does nothing.
    void TearDown() override {
        m_drawing.reset();
        DL::DisConnectkv_stkcd();
        RoadTest::TearDown();
    }
    // Builds the database in one go, with the table created ahead of the inserts. The code column
    // is the primary key, so two inserts with one code would fail here. A failed ASSERT leaves
    // just this helper; the calling test is marked as failed but runs on.
    static void Roads(std::initializer_list<const wchar_t*> inserts) {
        std::vector<const wchar_t*> statements = {
            L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))"};
        statements.insert(statements.end(), inserts.begin(), inserts.end());
        modeltest::MakeDatabase(L"T:\\Prj\\kv_stkcd.mdb", {});
        // A connection of its own, apart from g_stkcdAdo, that ends with this function before the
        // lookups open theirs.
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(L"T:\\Prj\\kv_stkcd.mdb"), 1);
        for (const wchar_t* sql : statements)
            ASSERT_NE(db.ExecuteSQL(sql), 0);
    }
    // The library in a drawing of the open project (whose settings file it
    // copies from the installation).
    void LoadLibrary() {
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[全局出图设置]\r\n绘图比例=1000\r\n");
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    }
    // Empty until LoadLibrary runs. The fixture holds it so that the library stays loaded for the
    // Eval calls made after the helper returns.
    std::unique_ptr<suitetest::Drawing> m_drawing;
};

TEST_F(MainRoadTest, TheFirstRowIsTheMainRoad) {
    // K goes in before A although A sorts first, so the answer K shows that the order of the rows
    // decides and not the order of the codes.
    Roads({L"INSERT INTO [kv_stkcd] VALUES ('K', '主线')", L"INSERT INTO [kv_stkcd] VALUES ('A', '匝道A')"});
    CString code, name, ramp;
    ASSERT_TRUE(DL::GetMainStake(code));
    EXPECT_EQ(code, L"K");
    ASSERT_TRUE(DL::GetMainRoad(name));
    EXPECT_EQ(name, L"主线");
    ASSERT_TRUE(DL::GetRoadName(L"a", ramp)) << "codes compare ignoring case";
    EXPECT_EQ(ramp, L"匝道A");
    // The text put in beforehand shows that a failed lookup leaves the caller's string as it was.
    CString none = L"kept";
    EXPECT_FALSE(DL::GetRoadName(L"B", none));
    EXPECT_EQ(none, L"kept");
    EXPECT_EQ(g_stkcdAdo, nullptr) << "each call disconnects";

    LoadLibrary();
    // Eval gives the printed form of a LISP value, so a string comes back with its quotes and a
    // failed lookup as nil.
    EXPECT_EQ(Eval(L"(dl_getmainstake)"), L"\"K\"");
    EXPECT_EQ(Eval(L"(dl_getmainroad)"), L"\"主线\"");
}

TEST_F(MainRoadTest, AnEmptyDatabaseHasNoMainRoad) {
    // The table exists but holds no row, so the failures below come from there being no road and
    // not from a table that cannot be read.
    Roads({});
    CString code = L"kept", name = L"kept";
    EXPECT_FALSE(DL::GetMainStake(code));
    EXPECT_FALSE(DL::GetMainRoad(name));
    EXPECT_EQ(code, L"kept");
    EXPECT_FALSE(DL::GetRoadName(L"K", name));
    LoadLibrary();
    EXPECT_EQ(Eval(L"(dl_getmainstake)"), L"nil");
    EXPECT_EQ(Eval(L"(dl_getmainroad)"), L"nil");
}

TEST_F(MainRoadTest, TheLispFunctionErasesTheLabelsOfTheCodeGiven) {
    LoadLibrary();
    KV::CreateLayer(L"VR-ZH-DIM", L"CONTINUOUS", 7, false);
    const auto label = [](const wchar_t* app) {
        auto* text = new AcDbText(P(0, 0), app);
        text->setLayer(L"VR-ZH-DIM");
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(text, id), Acad::eOk);
        // Closed before the tag is written, because OxData reaches the text by its id and an
        // entity still open for write cannot be opened a second time.
        text->close();
        EXPECT_TRUE(OxData(id).SetxData(app, 1000, L"label"));
        return id;
    };
    // This tag is the bare prefix, the name an empty code would lead to. A call that took a
    // missing code for an empty one would erase this label.
    const AcDbObjectId bare = label(L"AUTO_STK_");
    const AcDbObjectId k = label(L"MANU_STK_K");
    // Opening an erased entity fails unless erased ones are asked for, so a failed open counts as
    // gone.
    const auto exists = [](AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
        e->close();
        return true;
    };
    // The function returns nil with and without a code, so the result tells nothing and the labels
    // themselves have to be checked.
    EXPECT_EQ(Eval(L"(dl_delzhdim)"), L"nil");
    EXPECT_TRUE(exists(bare)) << "without a code nothing is erased";
    EXPECT_EQ(Eval(L"(dl_delzhdim \"K\")"), L"nil");
    EXPECT_FALSE(exists(k));
    EXPECT_TRUE(exists(bare));
}

class PieceLookupTest : public framecurves::CurveDrawingTest {
protected:
    // A stake label on the layer, in model or paper space, tagged with the
    // application.
    AcDbObjectId Label(const wchar_t* app, bool paper = false, const wchar_t* layer = L"VR-ZH-DIM") {
        auto* text = new AcDbText(P(0, 0), app, AcDbObjectId::kNull, 2.5, 0);
        text->setLayer(layer);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, space, AcDb::kForWrite),
                  Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, text), Acad::eOk);
        space->close();
        text->close();
        EXPECT_TRUE(OxData(id).SetxData(app, 1000, L"label"));
        return id;
    }
    // An entity that does open is closed at once; left open for read, it could not be opened for
    // write by a later erasing call.
    static bool Exists(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
        e->close();
        return true;
    }
};

TEST_F(PieceLookupTest, StakeCodeNameAndSpeedOfAPiece) {
    const AcDbObjectId road = Line(P(0, 0), P(100, 0));
    ASSERT_TRUE(OxData(road).SetxData(L"DOZI_K1", 1000, L"K1"));
    ASSERT_TRUE(OxData(road).SetxData(L"VORLZYXX", 1000, L"主线"));
    // Name and speed share one application, as string group 1000 and real group 1040. The lookups
    // below need this second write to leave the name in place.
    ASSERT_TRUE(OxData(road).SetxData(L"VORLZYXX", 1040, 60.0));
    const AcDbObjectId junction = Line(P(0, 10), P(100, 10));
    ASSERT_TRUE(OxData(junction).SetxData(L"JCKZH_J2", 1000, L"J2"));

    CString code, name;
    ASSERT_TRUE(DL::GetRoadStakeCode(road, code));
    EXPECT_EQ(code, L"K1");
    ASSERT_TRUE(DL::GetRoadName(road, name));
    EXPECT_EQ(name, L"主线");
    // The speed is stored as the real 60.0 and compared as the whole number 60; -1 stands for no
    // speed, also for a null id.
    EXPECT_EQ(DL::GetRoadSpeed(road), 60);

    code = L"kept";
    EXPECT_FALSE(DL::GetRoadStakeCode(junction, code)) << "junction records are not looked at";
    EXPECT_EQ(code, L"kept");
    EXPECT_FALSE(DL::GetRoadName(junction, name));
    EXPECT_EQ(DL::GetRoadSpeed(junction), -1) << "no road information";
    EXPECT_EQ(DL::GetRoadSpeed(AcDbObjectId::kNull), -1);
}

TEST_F(PieceLookupTest, StakeLabelsOfOneRoadGoInEverySpace) {
    AddLayer(L"VR-ZH-DIM");
    AddLayer(L"OTHER");
    const AcDbObjectId autoK = Label(L"AUTO_STK_K");
    const AcDbObjectId manuK = Label(L"MANU_STK_K", true);
    // K is a prefix of K1, so these two labels would go as well if codes were matched by their
    // beginning.
    const AcDbObjectId autoK1 = Label(L"AUTO_STK_K1");
    const AcDbObjectId manuK1 = Label(L"MANU_STK_K1", true);
    const AcDbObjectId otherLayer = Label(L"AUTO_STK_K", false, L"OTHER");
    const AcDbObjectId star = Label(L"AUTO_STK_K*");
    EXPECT_TRUE(CRoadStake::DelZhDim(L"K"));
    EXPECT_FALSE(Exists(autoK));
    EXPECT_FALSE(Exists(manuK)) << "paper space too";
    EXPECT_TRUE(Exists(autoK1));
    EXPECT_TRUE(Exists(manuK1));
    EXPECT_TRUE(Exists(otherLayer));
    EXPECT_TRUE(Exists(star));

    // A code with wildcard characters is taken literally.
    EXPECT_EQ(DL::StakeLabelApps(L"K*"), L"AUTO_STK_K`*,MANU_STK_K`*");
    // In the platform's wildcard patterns a plain K* would also take AUTO_STK_K1. The backquote
    // makes the asterisk an ordinary character, so the label tagged AUTO_STK_K* goes and the one
    // of K1 stays.
    EXPECT_TRUE(DL::DelZhDim(L"K*"));
    EXPECT_TRUE(Exists(autoK1));
    EXPECT_FALSE(Exists(star));
    EXPECT_TRUE(DL::DelZhDim(L"")) << "nothing to erase is no failure";
    EXPECT_TRUE(Exists(manuK1));
}

} // namespace
