#include "dbframe/dynprops.h"

#include "db/dbdict.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarvel::CDynBlockPropFiler;

// A dynamic block "SIGN" with one property of each type (the point "Anchor"
// read-only), a plain block, and a reference to each.
class DynPropFilerTest : public ::testing::Test {
protected:
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId dynRef, plainRef;

    AcDbObjectId AddBlock(const wchar_t* name) {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        btr->close();
        return id;
    }
    AcDbObjectId AddRef(AcDbObjectId block) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        auto* ref = new AcDbBlockReference(AcGePoint3d(500100, 3000200, 0), block);
        EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
        ref->close();
        ms->close();
        return id;
    }
    void SetUp() override {
        AcDbObjectId sign = AddBlock(L"SIGN");
        ASSERT_EQ(acdbDeclareDynBlockProperty(sign, L"Count", AcDbEvalVariant(short(2))), Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(sign, L"Code", AcDbEvalVariant(Adesk::Int32(70000))),
                  Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(sign, L"Distance", AcDbEvalVariant(12.5)), Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(sign, L"Visibility", AcDbEvalVariant(L"Day")), Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(sign, L"Offset", AcDbEvalVariant(AcGePoint2d(1.5, -2))),
                  Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(
                      sign, L"Anchor", AcDbEvalVariant(AcGePoint3d(500123.456, 3000456.789, 9.5)), true),
                  Acad::eOk);
        dynRef = AddRef(sign);
        plainRef = AddRef(AddBlock(L"BOX"));
    }
    bool RefHasExtensionDictionary() const {
        AcDbBlockReference* ref = nullptr;
        EXPECT_EQ(acdbOpenObject(ref, dynRef, AcDb::kForRead), Acad::eOk);
        bool has = !ref->extensionDictionary().isNull();
        ref->close();
        return has;
    }
};

TEST_F(DynPropFilerTest, PlainReferencesGiveNoFiler) {
    EXPECT_EQ(CDynBlockPropFiler::create(plainRef), nullptr);
    EXPECT_EQ(CDynBlockPropFiler::create(AcDbObjectId()), nullptr);
    EXPECT_EQ(CDynBlockPropFiler::create(static_cast<AcDbBlockReference*>(nullptr)), nullptr);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, plainRef, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CDynBlockPropFiler::create(ref), nullptr);
    ref->close();
}

TEST_F(DynPropFilerTest, ReadsEachTypeByNameInAnyLetterCase) {
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(dynRef));
    ASSERT_NE(f, nullptr);
    short count = 0;
    long code = 0;
    double distance = 0;
    CString visibility;
    AcGePoint2d offset;
    AcGePoint3d anchor;
    EXPECT_EQ(f->readShort(L"COUNT", count), Acad::eOk);
    EXPECT_EQ(f->readLong(L"code", code), Acad::eOk);
    EXPECT_EQ(f->readDouble(L"Distance", distance), Acad::eOk);
    EXPECT_EQ(f->readString(L"visibility", visibility), Acad::eOk);
    EXPECT_EQ(f->readPoint2d(L"OffSet", offset), Acad::eOk);
    EXPECT_EQ(f->readPoint3d(L"anchor", anchor), Acad::eOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(code, 70000);
    EXPECT_EQ(distance, 12.5);
    EXPECT_EQ(std::wstring(visibility.GetString()), L"Day");
    EXPECT_EQ(offset, AcGePoint2d(1.5, -2));
    EXPECT_EQ(anchor, AcGePoint3d(500123.456, 3000456.789, 9.5));
}

TEST_F(DynPropFilerTest, UnknownNamesAndOtherTypesAreRefused) {
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(dynRef));
    ASSERT_NE(f, nullptr);
    short s = 7;
    double d = 7;
    AcGePoint3d p3(1, 2, 3);
    EXPECT_EQ(f->readShort(L"Missing", s), Acad::eKeyNotFound);
    EXPECT_EQ(f->writeDouble(L"Missing", 1.0), Acad::eKeyNotFound);
    EXPECT_EQ(f->readPoint3d(L"Offset", p3), Acad::eWrongObjectType);
    EXPECT_EQ(f->readDouble(L"Count", d), Acad::eWrongObjectType);
    EXPECT_EQ(f->writeShort(L"Distance", 3), Acad::eWrongObjectType);
    EXPECT_EQ(f->writeString(L"Code", L"x"), Acad::eWrongObjectType);
    // Refused reads leave the caller's values alone.
    EXPECT_EQ(s, 7);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(p3, AcGePoint3d(1, 2, 3));
    EXPECT_FALSE(RefHasExtensionDictionary());
}

TEST_F(DynPropFilerTest, WritesReachTheReference) {
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(dynRef));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->writeShort(L"count", 5), Acad::eOk);
    EXPECT_EQ(f->writeLong(L"Code", -3), Acad::eOk);
    EXPECT_EQ(f->writeDouble(L"DISTANCE", 40.25), Acad::eOk);
    EXPECT_EQ(f->writeString(L"Visibility", L"Night"), Acad::eOk);
    EXPECT_EQ(f->writePoint2d(L"Offset", AcGePoint2d(-4, 8)), Acad::eOk);
    // A filer made afterwards sees the drawing's values.
    std::unique_ptr<CDynBlockPropFiler> g(CDynBlockPropFiler::create(dynRef));
    short count = 0;
    long code = 0;
    double distance = 0;
    CString visibility;
    AcGePoint2d offset;
    g->readShort(L"Count", count);
    g->readLong(L"Code", code);
    g->readDouble(L"Distance", distance);
    g->readString(L"Visibility", visibility);
    g->readPoint2d(L"Offset", offset);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(distance, 40.25);
    EXPECT_EQ(std::wstring(visibility.GetString()), L"Night");
    EXPECT_EQ(offset, AcGePoint2d(-4, 8));
}

// The host refuses the read-only point: its status comes back, not success.
TEST_F(DynPropFilerTest, ReadOnlyWriteAnswersTheHostsStatus) {
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(dynRef));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->writePoint3d(L"Anchor", AcGePoint3d(500000, 3000000, 0)), Acad::eIsWriteProtected);
    AcGePoint3d anchor;
    EXPECT_EQ(f->readPoint3d(L"Anchor", anchor), Acad::eOk);
    EXPECT_EQ(anchor, AcGePoint3d(500123.456, 3000456.789, 9.5));
}

// An equal value (the read-only point included) never reaches the host: the
// reference gets no record of set values.
TEST_F(DynPropFilerTest, EqualValuesAreNotWritten) {
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(dynRef));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->writeShort(L"Count", 2), Acad::eOk);
    EXPECT_EQ(f->writeString(L"Visibility", L"Day"), Acad::eOk);
    EXPECT_EQ(f->writePoint3d(L"Anchor", AcGePoint3d(500123.456, 3000456.789, 9.5)), Acad::eOk);
    EXPECT_FALSE(RefHasExtensionDictionary());
    // Text compares with its letter case.
    EXPECT_EQ(f->writeString(L"Visibility", L"DAY"), Acad::eOk);
    EXPECT_TRUE(RefHasExtensionDictionary());
}

TEST_F(DynPropFilerTest, AReferenceHeldOpenForWriteTakesTheWrite) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, dynRef, AcDb::kForWrite), Acad::eOk);
    std::unique_ptr<CDynBlockPropFiler> f(CDynBlockPropFiler::create(ref));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->writeDouble(L"Distance", 3.0), Acad::eOk);
    f.reset();
    ref->close();
    std::unique_ptr<CDynBlockPropFiler> g(CDynBlockPropFiler::create(dynRef));
    double distance = 0;
    EXPECT_EQ(g->readDouble(L"Distance", distance), Acad::eOk);
    EXPECT_EQ(distance, 3.0);
}

} // namespace
