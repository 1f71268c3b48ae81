// The module: its classes, its service and its text style come and go with
// it.
#include "fixture.h"

#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"
#include "roadobjects/module.h"

#include "db/dbsymtb.h"
#include "gi/textstyle.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kNames[] = {L"KvYxsDtqLiMianEntity", L"KvHzsDtqLiMianEntity", L"KvDtqLiMianCaoTuEntity"};

// A drawing without the module; the cases load it themselves.
class ModuleTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"roadobjects"))
            acrxDynamicLinker->unloadModule(L"roadobjects");
        roadobjects::ModuleTextStyle() = AcGiTextStyle();
        suitetest::DrawingTest::TearDown();
    }
};

TEST_F(ModuleTest, LoadDefinesTheClassesAndTheServiceUnloadRemovesThemReloadDefinesThemAnew) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
        const struct {
            const wchar_t* name;
            const wchar_t* parent;
            const wchar_t* dxfName;
        } rows[] = {{kNames[0], L"AcDbEntity", L"KVYXSDTQLIMIANENTITY"},
                    {kNames[1], L"KvYxsDtqLiMianEntity", L"KVHZSDTQLIMIANENTITY"},
                    {kNames[2], L"AcDbEntity", L"KVDTQLIMIANCAOTUENTITY"}};
        for (const auto& row : rows) {
            const AcRxClass* cls = acrxFindAcRxClass(row.name);
            ASSERT_NE(cls, nullptr) << row.name;
            ASSERT_NE(cls->myParent(), nullptr);
            EXPECT_STREQ(cls->myParent()->name(), row.parent);
            EXPECT_STREQ(cls->dxfName(), row.dxfName);
            EXPECT_STREQ(cls->appName(), L"roadobjects");
            EXPECT_EQ(cls->dwgVersion(), 27);
            EXPECT_EQ(cls->maintenanceVersion(), 1);
            EXPECT_EQ(cls->proxyFlags(), 0);
            AcRxObject* made = cls->create();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->isA(), cls);
            delete made;
        }
        EXPECT_TRUE(acrxServiceDictionary()->has(roadobjects::kServiceName));
        KvHzsDtqLiMianEntity hzs;
        EXPECT_EQ(KvYxsDtqLiMianEntity::cast(&hzs), &hzs);
        KvDtqLiMianCaoTuEntity sketch;
        EXPECT_EQ(KvYxsDtqLiMianEntity::cast(&sketch), nullptr);

        ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"roadobjects")) << acrxDynamicLinker->lastError();
        for (const wchar_t* name : kNames)
            EXPECT_EQ(acrxFindAcRxClass(name), nullptr) << name;
        EXPECT_FALSE(acrxServiceDictionary()->has(roadobjects::kServiceName));
    }
}

TEST_F(ModuleTest, AClassNameHeldByAnotherClassFailsTheLoadNotTheHost) {
    // Another module's class under the sketch's name.
    AcRxClass* other = newAcRxClass(L"KvDtqLiMianCaoTuEntity", L"AcDbEntity");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(acrxDynamicLinker->loadModule(L"roadobjects", false));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"roadobjects"));
    EXPECT_EQ(acrxFindAcRxClass(kNames[0]), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(kNames[1]), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(kNames[2]), other);
    deleteAcRxClass(other);
    // With the name free again the module loads.
    EXPECT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
}

TEST_F(ModuleTest, TheTextStyleComesFromZulhzWhenTheDrawingHasIt) {
    // Without "zulhz" the module loads with the host's defaults.
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
    EXPECT_EQ(roadobjects::ModuleTextStyle().textSize(), AcGiTextStyle().textSize());
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"roadobjects"));

    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(Db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(L"zulhz");
    record->setFileName(L"hztxt.shx");
    record->setBigFontFileName(L"hzbig.shx");
    record->setTextSize(3.5);
    record->setXScale(0.8);
    record->setObliquingAngle(0.25);
    ASSERT_EQ(table->add(record), Acad::eOk);
    record->close();
    table->close();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"roadobjects", false)) << acrxDynamicLinker->lastError();
    const AcGiTextStyle& style = roadobjects::ModuleTextStyle();
    EXPECT_STREQ(style.fileName(), L"hztxt.shx");
    EXPECT_STREQ(style.bigFontFileName(), L"hzbig.shx");
    EXPECT_EQ(style.textSize(), 3.5);
    EXPECT_EQ(style.xScale(), 0.8);
    EXPECT_EQ(style.obliquingAngle(), 0.25);
}

TEST_F(ModuleTest, TheLinetypeLookupAnswersTheTablesStatus) {
    AcDbObjectId id;
    EXPECT_EQ(roadobjects::GetLinetypeId(L"NOSUCH", id), Acad::eKeyNotFound);
    const AcDbObjectId dashed = rotest::AddLinetype(Db(), L"DASHED");
    EXPECT_EQ(roadobjects::GetLinetypeId(L"dashed", id), Acad::eOk);
    EXPECT_EQ(id, dashed);
}

} // namespace
