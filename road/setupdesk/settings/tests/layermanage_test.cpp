// The layer standard: line weights, the upgrade of old tables, saving and
// loading the groups, applying them to the drawing, moving rows between the
// pages and the line type chooser.
#include "setupdesk/settings/layermanage.h"
#include "testkit/dialogsteps.h"

#include "settingstest.h"

#include "roadstore/stkcd.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

namespace {

namespace step = suitetest::step;

constexpr const wchar_t* kWorking = L"T:\\Road\\Using\\setupdesk.mdb";
constexpr const wchar_t* kLinetypes = L"T:\\Road\\Sys\\acadiso.lin";

class LayerManageTest : public settingstest::InstalledTest {
protected:
    // The working copy made from the statements.
    void MakeDatabase(std::initializer_list<const wchar_t*> statements, const wchar_t* path = kWorking) {
        suitetest::WriteText(path, L"");
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(path), 1);
        for (const wchar_t* sql : statements)
            ASSERT_NE(db.ExecuteSQL(sql), 0) << sql;
    }
    static constexpr const wchar_t* kSixColumns = L"CREATE TABLE [KvVrTcGl] ([图层名] TEXT(255), [图层含义] "
                                                  L"TEXT(255), [颜色] TEXT(255), [线型] TEXT(255), "
                                                  L"[线宽] TEXT(255), [所属模块] INTEGER)";
    static constexpr const wchar_t* kFiveColumns = L"CREATE TABLE [KvVrTcGl] ([图层名] TEXT(255), [图层含义] "
                                                   L"TEXT(255), [颜色] TEXT(255), [线型] TEXT(255), "
                                                   L"[线宽] TEXT(255))";
    // Every row of the table, values flat.
    static std::vector<std::wstring> Table() {
        CAdoForDL db;
        CStringArray values;
        if (db.OpenAccess(kWorking) != 1 || db.GetRecordFromDB(L"select * from KvVrTcGl", values) < 0)
            return {};
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            out.emplace_back(values[i].GetString());
        return out;
    }
    static std::vector<std::wstring> Names(const setupdesk::LayerGroupRows& rows) {
        std::vector<std::wstring> names;
        for (const auto& row : rows)
            names.emplace_back(row.name.GetString());
        return names;
    }
    static AcDbObjectId Layer(const wchar_t* name, bool frozen = false) {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        acdbCurDwg()->getLayerTable(table, AcDb::kForWrite);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setIsFrozen(frozen);
        layer->setIsLocked(frozen);
        layer->setIsOff(frozen);
        table->add(id, layer);
        layer->close();
        table->close();
        return id;
    }
    static bool LayerExists(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        acdbCurDwg()->getLayerTable(table, AcDb::kForRead);
        const bool has = table->has(name);
        table->close();
        return has;
    }
};

TEST_F(LayerManageTest, LineWeightsShowAsTheHostsWeightsAndAreStoredAsShown) {
    const struct {
        double millimetres;
        int value;
        const wchar_t* shown;
    } cases[] = {{-3, -3, L"默认"},    {0, 0, L"0"},         {0.26, 25, L"0.25"}, {0.09, 9, L"0.09"},
                 {1.12, 106, L"1.06"}, {2.06, 211, L"2.11"}, {0.5, 50, L"0.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(setupdesk::LineWeightValue(c.millimetres), c.value) << c.millimetres;
        EXPECT_EQ(setupdesk::LineWeightText(c.value), CString(c.shown)) << c.millimetres;
    }
    EXPECT_EQ(setupdesk::StoredLineWeight(L"默认"), CString(L"-3"));
    EXPECT_EQ(setupdesk::StoredLineWeight(L"0.250"), CString(L"0.25"));
}

TEST_F(LayerManageTest, AFiveColumnTableWithAxisGainsTheGroupColumnAndEveryLayerIsOther) {
    MakeDatabase({kFiveColumns, L"INSERT INTO KvVrTcGl VALUES ('AXIS', '中线', '1', 'CENTER', '0.26')",
                  L"INSERT INTO KvVrTcGl VALUES ('EDGE', '边线', '2', 'CONTINUOUS', '-3')"});
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kWorking), 1);
    ASSERT_TRUE(setupdesk::UpgradeLayerTable(db));
    setupdesk::LayerGroupRows other, plan;
    ASSERT_TRUE(setupdesk::LoadLayerGroup(db, -1, other));
    ASSERT_TRUE(setupdesk::LoadLayerGroup(db, 0, plan));
    EXPECT_EQ(Names(other), (std::vector<std::wstring>{L"AXIS", L"EDGE"}));
    EXPECT_TRUE(plan.empty());
    EXPECT_EQ(other[0].weight, CString(L"0.25"));
    EXPECT_EQ(other[1].weight, CString(L"默认"));
    // Upgraded once: a second run leaves the six columns.
    ASSERT_TRUE(setupdesk::UpgradeLayerTable(db));
    EXPECT_EQ(Table().size(), 12u);
}

TEST_F(LayerManageTest, ATableWithoutAxisIsNotUpgraded) {
    MakeDatabase({kFiveColumns, L"INSERT INTO KvVrTcGl VALUES ('EDGE', '边线', '2', 'CONTINUOUS', '-3')"});
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kWorking), 1);
    EXPECT_TRUE(setupdesk::UpgradeLayerTable(db));
    EXPECT_EQ(Table().size(), 5u);
}

TEST_F(LayerManageTest, SavingWritesTheGroupsInPageOrderAndAQuoteRoundTrips) {
    MakeDatabase({kSixColumns, L"INSERT INTO KvVrTcGl VALUES ('OLD', 'x', '1', 'continuous', '0.3', 0)"});
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kWorking), 1);
    setupdesk::LayerGroupRows groups[4];
    groups[0] = {{L"P1", L"平面's 线", L"3", L"dashed", L"0.250"}};
    groups[1] = {{L"Z1", L"纵断面", L"4", L"continuous", L"默认"}};
    groups[3] = {{L"O1", L"其他", L"5", L"center", L"0.3"}};
    ASSERT_TRUE(setupdesk::SaveLayerStandard(db, groups));
    EXPECT_EQ(Table(), (std::vector<std::wstring>{L"P1", L"平面's 线", L"3", L"dashed", L"0.25", L"0", L"Z1",
                                                  L"纵断面", L"4", L"continuous", L"-3", L"1", L"O1", L"其他",
                                                  L"5", L"center", L"0.3", L"-1"}));
    setupdesk::LayerGroupRows plan;
    ASSERT_TRUE(setupdesk::LoadLayerGroup(db, 0, plan));
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].meaning, CString(L"平面's 线"));
}

TEST_F(LayerManageTest, AFailingInsertKeepsTheOldTable) {
    // Without the group column every insert fails.
    MakeDatabase({kFiveColumns, L"INSERT INTO KvVrTcGl VALUES ('OLD', 'x', '1', 'continuous', '0.3')"});
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kWorking), 1);
    setupdesk::LayerGroupRows groups[4];
    groups[0] = {{L"P1", L"平面", L"3", L"dashed", L"0.25"}};
    Script(L"OK"); // the connection tells the provider's error
    EXPECT_FALSE(setupdesk::SaveLayerStandard(db, groups));
    EXPECT_EQ(Table(), (std::vector<std::wstring>{L"OLD", L"x", L"1", L"continuous", L"0.3"}));
}

TEST_F(LayerManageTest, OnlyExistingLayersFollowTheStandardAndFrozenOnesThaw) {
    suitetest::WriteText(kLinetypes, L";; lines\r\n*DASHED,Dashed __ __ __\r\nA,.5,-.25\r\n");
    const AcDbObjectId frozen = Layer(L"P1", true);
    const AcDbObjectId plain = Layer(L"O1");
    setupdesk::LayerGroupRows groups[4];
    groups[0] = {{L"P1", L"平面", L"3", L"dashed", L"0.25"},
                 {L"MISSING", L"-", L"2", L"continuous", L"默认"}};
    groups[3] = {{L"O1", L"其他", L"5", L"continuous", L"默认"}};
    EXPECT_EQ(setupdesk::ApplyLayerStandard(groups, kLinetypes), 2);
    EXPECT_FALSE(LayerExists(L"MISSING"));
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(frozen, AcDb::kForRead);
        EXPECT_FALSE(layer->isFrozen());
        EXPECT_FALSE(layer->isLocked());
        EXPECT_FALSE(layer->isOff());
        EXPECT_EQ(layer->color().colorIndex(), 3);
        EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt025);
        AcDbObjectPointer<AcDbLinetypeTableRecord> linetype(layer->linetypeObjectId(), AcDb::kForRead);
        const wchar_t* name = nullptr;
        ASSERT_EQ(linetype.openStatus(), Acad::eOk);
        linetype->getName(name);
        EXPECT_EQ(CString(name).CompareNoCase(L"dashed"), 0);
    }
    AcDbObjectPointer<AcDbLayerTableRecord> other(plain, AcDb::kForRead);
    EXPECT_EQ(other->lineWeight(), AcDb::kLnWtByLwDefault);
    EXPECT_EQ(acdbCurDwg()->clayer(), plain); // the last one handled
}

TEST_F(LayerManageTest, MovedRowsArriveReversedAndTheMenuLacksTheOwnGroup) {
    CLayerManagePage plan, profile;
    plan.m_group = 0;
    profile.m_group = 1;
    ASSERT_TRUE(plan.Create(CLayerManagePage::IDD, nullptr));
    ASSERT_TRUE(profile.Create(CLayerManagePage::IDD, nullptr));
    plan.SetRows({{L"A", L"", L"1", L"c", L"默认"},
                  {L"B", L"", L"1", L"c", L"默认"},
                  {L"C", L"", L"1", L"c", L"默认"},
                  {L"D", L"", L"1", L"c", L"默认"}});
    profile.SetRows({{L"Z", L"", L"1", L"c", L"默认"}});
    for (int row : {0, 1, 3})
        plan.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    plan.MoveSelectedTo(profile);
    EXPECT_EQ(Names(plan.Rows()), (std::vector<std::wstring>{L"C"}));
    EXPECT_EQ(Names(profile.Rows()), (std::vector<std::wstring>{L"Z", L"D", L"B", L"A"}));
    EXPECT_EQ(plan.MenuCommands(),
              (std::vector<UINT>{CLayerManagePage::ID_MOVE_PROFILE, CLayerManagePage::ID_MOVE_SECTION,
                                 CLayerManagePage::ID_MOVE_OTHER}));
    plan.DestroyWindow();
    profile.DestroyWindow();
}

TEST_F(LayerManageTest, ACellEditWritesTheChosenColourAndLineType) {
    suitetest::WriteText(kLinetypes, L"*DASHED,Dashed __ __\r\nA,.5,-.25\r\n");
    CLayerManagePage page;
    ASSERT_TRUE(page.Create(CLayerManagePage::IDD, nullptr));
    page.SetRows({{L"A", L"", L"1", L"continuous", L"默认"}});
    Script(step::Lines({L"color 5", step::Choose(CLinetypeDlg::IDC_LIST, 1), L"ok"}));
    page.EditCell(0, 2); // colour
    page.EditCell(0, 3); // line type
    page.EditCell(0, 0); // the name opens nothing
    EXPECT_EQ(page.m_list.GetItemText(0, 2), CString(L"5"));
    EXPECT_EQ(page.m_list.GetItemText(0, 3), CString(L"dashed"));
    page.DestroyWindow();
}

TEST_F(LayerManageTest, TheChooserListsTheFileAndAnswersInLowerCase) {
    suitetest::WriteText(kLinetypes,
                         L";; lines\r\n  *DASHED , Dashed __ __\r\nA,.5,-.25\r\n*CENTER,Center ____ _\r\n");
    CLinetypeDlg chooser(nullptr, Resources());
    chooser.m_linetype = L" center ";
    Script(L"ok");
    ASSERT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.m_linetype, CString(L"center"));
    const auto definitions = setupdesk::ParseLinetypeText(L"*DASHED , Dashed __\nA,.5,-.25\n*X\n[A,bad\n");
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions[0].name, CString(L"DASHED"));
    EXPECT_EQ(definitions[0].description, CString(L"Dashed __"));
    EXPECT_EQ(definitions[0].dashes, (std::vector<double>{0.5, -0.25}));
    EXPECT_TRUE(definitions[1].dashes.empty());
}

TEST_F(LayerManageTest, AMissingLineTypeFileIsToldAndOnlyContinuousIsListed) {
    CLinetypeDlg chooser(nullptr, Resources());
    chooser.m_linetype = L"dashed";
    Script(L"OK\nok");
    ASSERT_EQ(chooser.DoModal(), IDOK);
    EXPECT_TRUE(Said(L"文件T:\\Road\\sys\\acadiso.lin不存在！"));
    EXPECT_EQ(chooser.m_linetype, CString(L"dashed")); // nothing selected: the incoming name stays
}

TEST_F(LayerManageTest, ConfirmingTheDialogUpgradesSavesAndApplies) {
    MakeDatabase({kFiveColumns, L"INSERT INTO KvVrTcGl VALUES ('AXIS', '中线', '1', 'continuous', '0.26')"});
    const AcDbObjectId axis = Layer(L"AXIS", true);
    CLayerManageDlg dialog(nullptr, Resources());
    Script(step::Click(CLayerManageDlg::IDC_CONFIRM));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Table(), (std::vector<std::wstring>{L"AXIS", L"中线", L"1", L"continuous", L"0.25", L"-1"}));
    AcDbObjectPointer<AcDbLayerTableRecord> layer(axis, AcDb::kForRead);
    EXPECT_FALSE(layer->isFrozen());
}

TEST_F(LayerManageTest, ATableThatCannotBeReadIsNotOverwritten) {
    // No table at all: the dialog cannot set up its groups; confirming saves nothing.
    MakeDatabase({L"CREATE TABLE [Other] ([a] TEXT(10))"});
    CLayerManageDlg dialog(nullptr, Resources());
    m_checkMessageBoxes = false;
    Script(step::Lines({L"OK", step::Click(CLayerManageDlg::IDC_CONFIRM)}));
    dialog.DoModal();
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kWorking), 1);
    EXPECT_FALSE(db.IsTableExist(L"KvVrTcGl"));
}

TEST_F(LayerManageTest, WithoutAnyDatabaseTheDialogTellsAndCloses) {
    CLayerManageDlg dialog(nullptr, Resources());
    Script(L"OK");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"图层数据库被破坏,请重新安装软件."));
}

} // namespace
