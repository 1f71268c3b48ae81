// Creation by stored class name: only names allowed for the expected base
// are built; the record reader fails with a filer error for anything else.
#include "sitemodel/base/createbyname.h"
#include "sitemodel/base/filing.h"

#include "dbframe/civilobject.h"

#include "db/dbfiler.h"
#include "mfc/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tarvel::CCivilObject;
using Tarvel::CDisplayComponent;

// A creatable class outside the civil objects.
class CSitemodelForeignThing : public CObject {
    // Creatable on purpose: its refusal below then comes from its base class and not from a
    // missing create function.
    DECLARE_DYNCREATE(CSitemodelForeignThing)
};
IMPLEMENT_DYNCREATE(CSitemodelForeignThing, CObject)

class CreateByNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sitemodel::AllowClass(RUNTIME_CLASS(CCivilObject), L"CDisplayComponent"));
    }
    // The registry is one static for the whole process, so what SetUp allowed would otherwise
    // carry over into later tests.
    void TearDown() override { sitemodel::ForgetAllowedClasses(); }
};

// Each refused row fails for its own reason. The fourth uses a name that SetUp did allow, but for
// the civil base, which shows that permission belongs to the pair of base and name.
TEST_F(CreateByNameTest, OnlyAnAllowedNameOfTheExpectedBaseIsBuilt) {
    const CRuntimeClass* civil = RUNTIME_CLASS(CCivilObject);
    const struct {
        const char* what;
        const wchar_t* name;
        const CRuntimeClass* base;
        bool built;
    } rows[] = {
        {"allowed", L"CDisplayComponent", civil, true},
        {"unknown", L"CNoSuchLandClass", civil, false},
        {"creatable but of another base", L"CSitemodelForeignThing", civil, false},
        {"allowed for another base only", L"CDisplayComponent", RUNTIME_CLASS(CSitemodelForeignThing), false},
        {"empty", L"", civil, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Takes ownership at once, so an object built against expectation is still freed.
        std::unique_ptr<CObject> made(sitemodel::CreateObjectByName(row.name, row.base));
        EXPECT_EQ(made != nullptr, row.built);
        if (made) {
            EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDisplayComponent)));
        }
    }
    // A class that does not derive from the base cannot be allowed for it.
    EXPECT_FALSE(sitemodel::AllowClass(civil, L"CSitemodelForeignThing"));
    // Fails already at the lookup of the name, whereas the foreign class above is found and fails
    // on its descent.
    EXPECT_FALSE(sitemodel::AllowClass(civil, L"CNoSuchLandClass"));
}

// Checks the three results that must agree for each stored name: the returned status, the object
// pointer and the filer's own status.
TEST_F(CreateByNameTest, TheReaderBuildsTheAllowedClassAndFailsTheFilerOtherwise) {
    const struct {
        const wchar_t* stored;
        bool built;
    } rows[] = {{L"CDisplayComponent", true}, {L"CNoSuchLandClass", false}, {L"CSitemodelForeignThing", false}};
    for (const auto& row : rows) {
        // A new filer for each row, so that neither the error status nor the bytes of one row
        // reach the next.
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        filer.writeString(row.stored);
        // Writing leaves the position behind the name; the reader has to start from the front.
        filer.seek(0, 0);
        CObject* made = nullptr;
        const Acad::ErrorStatus es =
            sitemodel::ReadObjectByName(&filer, RUNTIME_CLASS(CCivilObject), made);
        std::unique_ptr<CObject> owned(made);
        EXPECT_EQ(es == Acad::eOk, row.built);
        EXPECT_EQ(made != nullptr, row.built);
        EXPECT_EQ(filer.filerStatus() == Acad::eOk, row.built);
    }
}

// Writer and reader must agree on the form of the name: the class name is widened on writing, and
// the text read back must match the name SetUp allowed.
TEST_F(CreateByNameTest, TheWrittenNameReadsBackAsTheSameClass) {
    Tarvel::CDisplayComponent component;
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(sitemodel::WriteClassName(&filer, &component), Acad::eOk);
    filer.seek(0, 0);
    CObject* made = nullptr;
    // Asserted, not merely expected, because `made` is dereferenced below and would be null after
    // a failure.
    ASSERT_EQ(sitemodel::ReadObjectByName(&filer, RUNTIME_CLASS(CCivilObject), made), Acad::eOk);
    std::unique_ptr<CObject> owned(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDisplayComponent)));
}

// Three 16-bit values make 6 bytes, and starting at byte 2 leaves 4. So two items of 2 bytes fit
// exactly, three would need 6, one item of 5 is too long, and a count of 0 fits whatever the item
// size.
TEST(SitemodelFiling, ACountFitsOnlyWhenTheRecordCanStillHoldIt) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    for (int i = 0; i < 3; ++i)
        filer.writeUInt16(1);
    filer.seek(2, 0); // four bytes left
    const struct {
        unsigned long long count;
        unsigned itemBytes;
        bool fits;
    } rows[] = {{2, 2, true}, {3, 2, false}, {1, 4, true}, {1, 5, false}, {0, 8, true}};
    for (const auto& row : rows) {
        // Puts both numbers of the row into one: count 3 with 2-byte items shows as 302.
        SCOPED_TRACE(row.count * 100 + row.itemBytes);
        // A refused count leaves its error on the filer, which all rows share; without the reset
        // the row {1, 4} would fail after {3, 2}.
        filer.resetFilerStatus();
        EXPECT_EQ(sitemodel::BytesLeft(&filer), 4);
        EXPECT_EQ(sitemodel::CountFits(&filer, row.count, row.itemBytes), row.fits);
        EXPECT_EQ(filer.filerStatus() == Acad::eOk, row.fits);
        EXPECT_EQ(filer.tell(), 2); // the position is kept
    }
}

} // namespace
