// Drawing variables objects: one per class and drawing, under
// "KV_DICTIONARY" → "KV_VARS".
#include "dbframe/dbobject.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

// Two variables classes and one that derives from the second (outside the
// unnamed namespace: their members are the class tree's).
class VarsTestA : public Tarvel::CDbVars {
public:
    ACRX_DECLARE_MEMBERS(VarsTestA);
    int m_defaultsFor = 0;
    void SetDefaults(AcDbDatabase* db) override { m_defaultsFor = db ? 1 : 0; }
};
class VarsTestB : public Tarvel::CDbVars {
public:
    ACRX_DECLARE_MEMBERS(VarsTestB);
};
class VarsTestC : public VarsTestB {
public:
    ACRX_DECLARE_MEMBERS(VarsTestC);
};
ACRX_DXF_DEFINE_MEMBERS(VarsTestA, CDbVars, 23, 3, 0x481, VARS_TEST_A, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(VarsTestB, CDbVars, 23, 3, 0x481, VARS_TEST_B, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(VarsTestC, VarsTestB, 23, 3, 0x481, VARS_TEST_C, "dbframe tests")

namespace {

class DbVarsTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        VarsTestA::rxInit();
        VarsTestB::rxInit();
        VarsTestC::rxInit();
        acrxBuildClassHierarchy();
    }
};

TEST_F(DbVarsTest, OneObjectPerClassLivesUnderItsDxfName) {
    EXPECT_TRUE(Tarvel::GetVarsId(VarsTestA::desc(), Db(), false).isNull());
    const AcDbObjectId a = Tarvel::GetVarsId(VarsTestA::desc(), Db());
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(Tarvel::GetVarsId(VarsTestA::desc(), Db()), a); // once
    const AcDbObjectId b = Tarvel::GetVarsId(VarsTestB::desc(), Db());
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(a, b);
    AcDbDictionary* framework = nullptr;
    ASSERT_EQ(acdbOpenObject(framework, Tarvel::GetDictionaryId(Db()), AcDb::kForRead), Acad::eOk);
    AcDbObjectId varsId;
    EXPECT_EQ(framework->getAt(L"KV_VARS", varsId), Acad::eOk);
    framework->close();
    AcDbDictionary* vars = nullptr;
    ASSERT_EQ(acdbOpenObject(vars, varsId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vars->getAt(L"VARS_TEST_A"), a);
    EXPECT_EQ(vars->getAt(L"VARS_TEST_B"), b);
    vars->close();
    VarsTestA* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, a, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(opened->m_defaultsFor, 1); // set up for the drawing before it joined
    opened->close();
}

TEST_F(DbVarsTest, ClassesThatAreNoProperVariablesClassGetNothing) {
    for (AcRxClass* cls : {Tarvel::CDbVars::desc(), Tarvel::CDbObject::desc(), AcDbDictionary::desc()}) {
        SCOPED_TRACE(cls->name());
        EXPECT_TRUE(Tarvel::GetVarsId(cls, Db()).isNull());
        EXPECT_EQ(Tarvel::OpenVars(cls, AcDb::kForRead, Db()), nullptr);
    }
}

TEST_F(DbVarsTest, OpenVarsWantsExactlyTheClass) {
    Tarvel::CDbVars* vars = Tarvel::OpenVars(VarsTestB::desc(), AcDb::kForWrite, Db());
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->isA(), VarsTestB::desc());
    vars->close();
    // An object of another class stored under a class's name is not it.
    AcDbObjectId varsDict;
    AcDbDictionary* framework = nullptr;
    ASSERT_EQ(acdbOpenObject(framework, Tarvel::GetDictionaryId(Db()), AcDb::kForRead), Acad::eOk);
    varsDict = framework->getAt(L"KV_VARS");
    framework->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, varsDict, AcDb::kForWrite), Acad::eOk);
    auto* wrong = new VarsTestB;
    AcDbObjectId wrongId;
    ASSERT_EQ(dict->setAt(L"VARS_TEST_C", wrong, wrongId), Acad::eOk);
    wrong->close();
    dict->close();
    EXPECT_EQ(Tarvel::GetVarsId(VarsTestC::desc(), Db()), wrongId);
    EXPECT_EQ(Tarvel::OpenVars(VarsTestC::desc(), AcDb::kForRead, Db()), nullptr);
}

TEST_F(DbVarsTest, ANewerStoredVersionAsksToStayAProxy) {
    for (Adesk::UInt32 version : {1u, 2u}) {
        SCOPED_TRACE(version);
        VarsTestA source;
        AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
        ASSERT_EQ(source.Tarvel::CDbObject::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        VarsTestA target;
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(out.buffer(), out.size());
        EXPECT_EQ(target.dwgInFields(&in), version == 1 ? Acad::eOk : Acad::eMakeMeProxy);
    }
}

} // namespace
