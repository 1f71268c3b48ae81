// The module shell: loading the table module in the host registers its
// database classes (with dbframe loaded first), unloading removes them, and
// a load that cannot have its foundation or its class names fails whole.
#include "shell.h"

#include "schedules/tableentity/tableentity.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SchedulesShell : public suitetest::KitTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"schedules")) acedArxUnload(L"schedules");
        KitTest::TearDown();
    }
    static bool NoClassOfTheModule() {
        bool none = true;
        for (int i = 0; i < schedules::shell::ClassCount(); ++i) {
            if (acrxFindAcRxClass(schedules::shell::ClassName(i)) != nullptr) {
                ADD_FAILURE() << "left: " << platform::WideToUtf8(schedules::shell::ClassName(i));
                none = false;
            }
        }
        return none;
    }
};

TEST_F(SchedulesShell, LoadingRegistersTheClassesAndUnloadingTakesThemBackAgainAndAgain) {
    struct Row {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxf;
        int proxyFlags;
    };
    const Row classes[] = {
        {L"CTableEntity", L"CDbEntity", L"VORLTABLE", 3965},
        {L"CTblDataObject", L"AcDbObject", L"TBLDATA", 0},
        {L"CRDHCurveTblData", L"CTblDataObject", L"RDHCURVETBLDATA", 0},
        {L"CInterCurveTblData", L"CTblDataObject", L"INTERCURVETBLDATA", 0},
        {L"CRDVCurveTblData", L"CTblDataObject", L"RDVCURVETBLDATA", 0},
        {L"CRDWidenTblData", L"CTblDataObject", L"RDWIDENTBDATA", 0},
        {L"CRDLandStkTblData", L"CTblDataObject", L"RDLANDSTKTBLDATA", 0},
        {L"CBCStakeTblData", L"CTblDataObject", L"BCSTAKETBLDATA", 0},
        {L"CRDStkCoordTblData", L"CTblDataObject", L"RDSTKCOORDTBLDATA", 0},
    };
    ASSERT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        {
            suitetest::Drawing drawing({L"schedules"});
            ASSERT_TRUE(drawing.Ok()) << drawing.Error();
            EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
            for (const Row& row : classes) {
                const AcRxClass* cls = acrxFindAcRxClass(row.name);
                ASSERT_NE(cls, nullptr) << platform::WideToUtf8(row.name);
                ASSERT_NE(cls->myParent(), nullptr);
                EXPECT_STREQ(cls->myParent()->name(), row.parent);
                EXPECT_STREQ(cls->dxfName(), row.dxf);
                EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
            }
            // The factory's table is 10 by 10.
            AcRxObject* made = acrxFindAcRxClass(L"CTableEntity")->create();
            auto* table = CTableEntity::cast(made);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->numRows(), 10);
            EXPECT_EQ(table->numColumns(), 10);
            delete made;
        }
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"schedules"));
        EXPECT_TRUE(NoClassOfTheModule());
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe")); // loaded by the module, unloaded with it
    }
}

TEST_F(SchedulesShell, TheConsoleHostLoadsAndUnloadsTheModule) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"(princ)\nQUIT\n", {L"schedules"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.failures.empty());
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"schedules"));
    EXPECT_TRUE(NoClassOfTheModule());
}

TEST_F(SchedulesShell, WithoutItsFoundationTheLoadFailsAndAddsNoClass) {
    EXPECT_THROW(schedules::shell::InitSchedules(L"nodbframe.dbx"), std::runtime_error);
    EXPECT_TRUE(NoClassOfTheModule());
    schedules::shell::UnloadSchedules();
}

TEST_F(SchedulesShell, AClassNameHeldByAnotherClassFailsTheLoadWithAMessage) {
    suitetest::Drawing host({L"dbframe"});
    ASSERT_TRUE(host.Ok()) << host.Error();
    AcRxClass* foreign = newAcRxClass(L"CTblDataObject", L"AcDbObject");
    ASSERT_NE(foreign, nullptr);
    suitetest::CommandLineText();
    EXPECT_NE(acedArxLoad(L"schedules"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"schedules"));
    EXPECT_NE(suitetest::CommandLineText().find(L"Class mismatch: CTblDataObject"), std::wstring::npos);
    EXPECT_EQ(acrxFindAcRxClass(L"CTableEntity"), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(L"CTblDataObject"), foreign);
    deleteAcRxClass(foreign);
}

} // namespace
