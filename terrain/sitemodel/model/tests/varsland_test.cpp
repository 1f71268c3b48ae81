// The land settings: made on first use, filed with their counters and
// surfaces, the older one-counter record, the counters' arithmetic and
// records whose counts promise more than they hold.
#include "sitemodel/model/varsland.h"

#include "sitemodel/model/alignment.h"
#include "sitemodel/model/site.h"

#include "dbframe/civildb.h"
#include "testkit/drawing.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Exercises the land settings through two routes: settings made inside a drawing with GetVars, and
// bare stack objects that read a memory filer. The filing tests write a record, rewind the filer
// with seek and read it into a fresh object, so nothing carries over from the writer. Record
// writes only the base class's part, and each hand-made test then appends the land part itself,
// starting with its class version. That lets a test file an older version, a newer one or a
// damaged count, none of which the current writer would produce.
class VarsLandTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }

    // A settings record as a file filer writes it (the civil settings'
    // fields first), for the reader.
    static void Record(AcDbMemoryDwgFiler& filer) {
        CCivilDbVarsLand blank;
        // The qualified call runs the base writer alone. The virtual one would also write the land
        // version, surfaces and counters, and the test's own fields would then land after a
        // complete record.
        EXPECT_EQ(blank.Tarvel::CCivilDbVars::dwgOutFields(&filer), Acad::eOk);
    }
    // Any id that exists and is not null will do: the tests only compare it after storing or
    // filing it.
    AcDbObjectId SomeId() { return Db()->layerTableId(); }
};

TEST_F(VarsLandTest, ADrawingGetsOneOnFirstUseWithNullSurfacesAndNoCounters) {
    // A database of its own, so the result does not depend on settings the fixture's drawing may
    // already hold.
    AcDbDatabase aside(true, true);
    AcDbObjectId id;
    // With create false the look-up must report the missing key and leave the id null. The same
    // call succeeds below, once GetVars has made the settings.
    EXPECT_EQ(CCivilDbVarsLand::GetVarsId(id, &aside, false), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForRead, &aside);
    ASSERT_NE(vars, nullptr);
    EXPECT_TRUE(vars->GetNaturalSurfaceId().isNull());
    EXPECT_TRUE(vars->GetDesignSurfaceId().isNull());
    EXPECT_TRUE(vars->GetObjectNumbers().empty());
    // Taken while the object is still open, because the pointer must not be used after close.
    const AcDbObjectId made = vars->objectId();
    vars->close();
    EXPECT_EQ(CCivilDbVarsLand::GetVarsId(id, &aside, false), Acad::eOk);
    EXPECT_EQ(id, made);
}

// The read-only look-up of a drawing without settings finds none and makes
// none, not even the civil dictionary they would stand in, and prints
// nothing; once they are made it finds them.
TEST_F(VarsLandTest, TheReadOnlyLookUpFindsTheSettingsAndMakesNone) {
    AcDbDatabase aside(true, true);
    Printed();
    EXPECT_EQ(CCivilDbVarsLand::FindVars(&aside), nullptr);
    EXPECT_EQ(Printed(), L"");
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(aside.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    // Making the settings would need this dictionary first, so its absence shows that the look-up
    // wrote nothing on the way.
    EXPECT_FALSE(nod->has(Tarvel::kCivilDictionaryName));
    nod->close();

    CCivilDbVarsLand* made = CCivilDbVarsLand::GetVars(AcDb::kForWrite, &aside);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->SetDesignSurfaceId(SomeId()), Acad::eOk);
    const AcDbObjectId id = made->objectId();
    made->close();
    CCivilDbVarsLand* found = CCivilDbVarsLand::FindVars(&aside);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->objectId(), id);
    EXPECT_EQ(found->GetDesignSurfaceId(), SomeId());
    found->close();
}

TEST_F(VarsLandTest, CountersAndSurfacesSurviveFiling) {
    CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(vars, nullptr);
    // Two different ids, so that a reader or writer that swaps the surfaces is caught.
    const AcDbObjectId natural = Db()->layerTableId(), design = Db()->textStyleTableId();
    vars->SetNaturalSurfaceId(natural);
    vars->SetDesignSurfaceId(design);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(vars->IncrementObjectNumber(CCivilDbSite::desc()), Acad::eOk);
    ASSERT_EQ(vars->IncrementObjectNumber(CCivilDbAlignment::desc()), Acad::eOk);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(vars->dwgOutFields(&filer), Acad::eOk);
    vars->close();

    CCivilDbVarsLand copy;
    // Writing leaves the position at the end of the record, so reading has to start again from the
    // front.
    filer.seek(0, 0);
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.GetNaturalSurfaceId(), natural);
    EXPECT_EQ(copy.GetDesignSurfaceId(), design);
    // A class starts at 1 before its first increment, so three increments give 1 + 3 = 4 for the
    // site and one gives 1 + 1 = 2 for the alignment. Comparing whole maps also catches an extra
    // counter.
    const std::map<std::wstring, Adesk::UInt16> expected{{L"CCivilDbSite", 4}, {L"CCivilDbAlignment", 2}};
    EXPECT_EQ(copy.GetObjectNumbers(), expected);
}

TEST_F(VarsLandTest, AVersionOneRecordHoldsTheSiteCounter) {
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    Record(filer);
    filer.writeUInt32(1);
    filer.writeSoftPointerId(AcDbSoftPointerId(SomeId()));
    // The design surface is filed as a null id, which must come back null while the natural one
    // beside it keeps its value.
    filer.writeSoftPointerId(AcDbSoftPointerId());
    // Version 1 has neither count nor name here: the bare 7 is the counter itself. Read as a
    // version-2 count, it would promise seven pairs.
    filer.writeUInt16(7);
    filer.seek(0, 0);
    CCivilDbVarsLand vars;
    ASSERT_EQ(vars.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(vars.GetNaturalSurfaceId(), SomeId());
    EXPECT_TRUE(vars.GetDesignSurfaceId().isNull());
    const std::map<std::wstring, Adesk::UInt16> expected{{L"CCivilDbSite", 7}};
    EXPECT_EQ(vars.GetObjectNumbers(), expected);
}

TEST_F(VarsLandTest, AnUncountedClassIsOneAndEachIncrementAddsOne) {
    CCivilDbVarsLand vars;
    // Asking for a number gives 1 although no counter is stored.
    EXPECT_EQ(vars.GetObjectNumber(CCivilDbSite::desc()), 1);
    // The first increment gives 2, not 1, since the missing counter starts at 1 before the
    // addition.
    for (int expected : {2, 3}) {
        ASSERT_EQ(vars.IncrementObjectNumber(CCivilDbSite::desc()), Acad::eOk);
        EXPECT_EQ(vars.GetObjectNumber(CCivilDbSite::desc()), expected);
    }
    EXPECT_EQ(vars.GetObjectNumber(CCivilDbAlignment::desc()), 1);
}

// Each record fails with a filer error and reads nothing past it.
TEST_F(VarsLandTest, RecordsThatPromiseMoreThanTheyHoldFailCleanly) {
    const struct {
        const char* what;
        // The count the record claims, filed in 16 bits; 60000 still fits below the limit of
        // 65535. It is kept apart from pairsWritten so that the two can disagree.
        int count;
        int pairsWritten;
        bool cutName;
    } rows[] = {
        {"a count far above the bytes", 60000, 0, false},
        {"one pair short", 3, 2, false},
        {"a name cut short", 1, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
        Record(filer);
        filer.writeUInt32(2);
        filer.writeSoftPointerId(AcDbSoftPointerId());
        filer.writeSoftPointerId(AcDbSoftPointerId());
        filer.writeUInt16(static_cast<Adesk::UInt16>(row.count));
        // For the second row this writes two whole pairs after a count of 3, so the reader meets
        // good data before it runs out.
        for (int i = 0; i < row.pairsWritten; ++i) {
            filer.writeString(L"CCivilDbSite");
            filer.writeUInt16(5);
        }
        if (row.cutName) filer.writeUInt32(1000); // a name's length and nothing after it
        filer.seek(0, 0);
        CCivilDbVarsLand vars;
        EXPECT_NE(vars.dwgInFields(&filer), Acad::eOk);
        // The filer has to carry the error as well as the return value, so code that checks only
        // its status also learns that the record is bad.
        EXPECT_NE(filer.filerStatus(), Acad::eOk);
    }
}

TEST_F(VarsLandTest, ANewerRecordAsksToStayAProxy) {
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    Record(filer);
    // One above the class version of 2. Nothing follows it, so the reader has to decide from the
    // version alone, before it reaches for the surfaces.
    filer.writeUInt32(3);
    filer.seek(0, 0);
    CCivilDbVarsLand vars;
    EXPECT_EQ(vars.dwgInFields(&filer), Acad::eMakeMeProxy);
}

} // namespace
