// The civil object model's styles and settings: the style dictionaries,
// style names and versions, the settings objects and their filing.
#include "dbframe/civildb.h"
#include "dbframe/civilobject.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <functional>

// Two style classes, the first with a display component (outside the
// unnamed namespace: their members are the class tree's).
class CivilTestStyle : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(CivilTestStyle);
    // Handed out by address in GetDisplayComponents and filed after the base style data, so it
    // lives exactly as long as the style.
    Tarvel::CDisplayComponent m_border;
    // Remembers which drawing SetDefaults was called for. Null means that it has not been called.
    AcDbDatabase* m_defaultsFor = nullptr;

    // Both arrays are appended to in step, so a name and its component share one index. The
    // component pointer is to a member and must not be deleted by the caller.
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int) override {
        names.Add(L"边界");
        components.append(&m_border);
    }
    void SetDefaults(AcDbDatabase* db) override {
        // The base defaults go first, so that a derived class can override them afterwards.
        Tarvel::CCivilDbStyle::SetDefaults(db);
        m_defaultsFor = db;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
        // The border follows the base data without a version of its own, so dwgInFields has to
        // read it at exactly this point.
        return m_border.DwgOutFields(filer);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
        return m_border.DwgInFields(filer);
    }
};
class CivilTestStyleB : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(CivilTestStyleB);
};
// A settings class derived from the drawing set-up.
class CivilTestSetup : public Tarvel::CCivilDbVarsDwgSetup {
public:
    // Adds no data. Only its class differs from the drawing set-up, which is what the exact class
    // test needs.
    ACRX_DECLARE_MEMBERS(CivilTestSetup);
};
ACRX_DXF_DEFINE_MEMBERS(CivilTestStyle, CCivilDbStyle, 23, 3, 0x481, CIVIL_TEST_STYLE, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(CivilTestStyleB, CCivilDbStyle, 23, 3, 0x481, CIVIL_TEST_STYLE_B, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(CivilTestSetup, CCivilDbVarsDwgSetup, 23, 3, 0x481, CIVIL_TEST_SETUP, "dbframe tests")

namespace {

using Tarvel::CCivilDbVarsDwgSetup;
using Tarvel::CCivilDbVarsObjectLayer;

class CivilDbTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    // No styles are initialised here, so that a test can look at a drawing which has no style
    // dictionaries for these classes yet.
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        CivilTestStyle::rxInit();
        CivilTestStyleB::rxInit();
        CivilTestSetup::rxInit();
        acrxBuildClassHierarchy();
    }

    // The styles of the class by name, in dictionary order.
    std::vector<std::wstring> Styles(AcRxClass* cls) {
        CStringArray names;
        AcDbObjectIdArray ids;
        // The status is not checked, so a class without a dictionary shows up as an empty list.
        Tarvel::getStyleList(cls, names, ids, Db());
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            out.emplace_back(names[i].GetString());
        return out;
    }

    AcArray<AcRxClass*> Classes(std::initializer_list<AcRxClass*> classes) {
        AcArray<AcRxClass*> out;
        for (AcRxClass* cls : classes)
            out.append(cls);
        return out;
    }
};

TEST_F(CivilDbTest, InitCivilStylesGivesEachStyleClassOneDefaultAndSkipsOtherClasses) {
    // Two of the four classes must be passed over: the style base class itself and AcDbLine, which
    // is no style at all. Neither may make the call fail.
    const AcArray<AcRxClass*> classes = Classes(
        {CivilTestStyle::desc(), Tarvel::CCivilDbStyle::desc(), AcDbLine::desc(), CivilTestStyleB::desc()});
    ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
    const AcDbObjectId a = Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db());
    const AcDbObjectId b = Tarvel::getDefaultStyleId(CivilTestStyleB::desc(), Db());
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(Styles(CivilTestStyle::desc()), std::vector<std::wstring>{L"标准"});
    EXPECT_EQ(Styles(CivilTestStyleB::desc()), std::vector<std::wstring>{L"标准"});
    // No dictionary may exist for the base class, as it was skipped and not merely left without a
    // default.
    EXPECT_TRUE(Tarvel::GetCivilStyleDictionary(Tarvel::CCivilDbStyle::desc(), Db()).isNull());
    CivilTestStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, a, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(style->m_defaultsFor, Db()); // set up for the drawing
    CString name;
    EXPECT_EQ(style->GetName(name), Acad::eOk);
    EXPECT_EQ(name, L"标准");
    style->close();

    // A second run changes nothing.
    ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
    // The id is compared and not only the name, since a default that was replaced by a new one
    // would carry the same name.
    EXPECT_EQ(Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db()), a);
    EXPECT_EQ(Styles(CivilTestStyle::desc()), std::vector<std::wstring>{L"标准"});

    // A deleted "标准" beside another style is not made again.
    auto* other = new CivilTestStyle;
    AcDbObjectId otherId;
    ASSERT_EQ(other->AddToDatabase(L"设计地形", otherId, Db()), Acad::eOk);
    // AddToDatabase sets the defaults as well, so styles added by hand are prepared like the ones
    // InitCivilStyles makes.
    EXPECT_EQ(other->m_defaultsFor, Db());
    other->close();
    ASSERT_EQ(acdbOpenObject(style, a, AcDb::kForWrite), Acad::eOk);
    // Erasing the default leaves "设计地形" as the only style. The next run finds the dictionary still
    // in use and must not put "标准" back.
    ASSERT_EQ(style->erase(), Acad::eOk);
    style->close();
    ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
    EXPECT_EQ(Styles(CivilTestStyle::desc()), std::vector<std::wstring>{L"设计地形"});
}

TEST_F(CivilDbTest, AStyleDictionaryOpenElsewhereIsNotReplaced) {
    const AcArray<AcRxClass*> classes = Classes({CivilTestStyle::desc()});
    ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
    const AcDbObjectId dictId = Tarvel::GetCivilStyleDictionary(CivilTestStyle::desc(), Db());
    const AcDbObjectId standard = Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db());
    AcDbDictionary* held = nullptr;
    // Held open for write, the dictionary cannot be opened a second time. The run below must not
    // take that refusal for a missing dictionary, or it would put a new one in its place and lose
    // the styles.
    ASSERT_EQ(acdbOpenObject(held, dictId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
    // Closed before the checks, since the lookups need to open the dictionary themselves.
    held->close();
    EXPECT_EQ(Tarvel::GetCivilStyleDictionary(CivilTestStyle::desc(), Db()), dictId);
    EXPECT_FALSE(dictId.isErased());
    EXPECT_EQ(Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db()), standard);
}

TEST_F(CivilDbTest, LookupsCreateNothing) {
    EXPECT_TRUE(Tarvel::GetCivilStyleDictionary(CivilTestStyle::desc(), Db()).isNull());
    EXPECT_TRUE(Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db()).isNull());
    AcDbObjectId id;
    EXPECT_NE(Tarvel::CCivilDbStyle::GetStyleId(CivilTestStyle::desc(), L"标准", id, Db()), Acad::eOk);
    // Asked again at the end, because the two lookups in between could have made the dictionary as
    // a side effect.
    EXPECT_TRUE(Tarvel::GetCivilStyleDictionary(CivilTestStyle::desc(), Db()).isNull());
}

TEST_F(CivilDbTest, AStyleIsNamedByItsKeyAndARefusedRenameSaysWhy) {
    ASSERT_EQ(Tarvel::InitCivilStyles(Db(), Classes({CivilTestStyle::desc()})), Acad::eOk);
    // Not yet in a drawing, so there is no dictionary key to serve as its name. Reading and
    // setting the name both fail, and the caller's string keeps "kept".
    auto* loose = new CivilTestStyle;
    CString name = L"kept";
    EXPECT_EQ(loose->GetName(name), static_cast<Acad::ErrorStatus>(222)); // in no dictionary
    EXPECT_EQ(loose->SetName(L"x"), static_cast<Acad::ErrorStatus>(222));
    EXPECT_EQ(name, L"kept");
    AcDbObjectId id;
    ASSERT_EQ(loose->AddToDatabase(L"设计地形", id, Db()), Acad::eOk);
    struct Row {
        const wchar_t* to;
        Acad::ErrorStatus expected;
        const wchar_t* after;
    };
    // The rows build on each other: the first rename succeeds, and the two refused ones must leave
    // that name in place. "标准" is taken by the default style that InitCivilStyles made.
    const Row rows[] = {
        {L"原地面", Acad::eOk, L"原地面"},
        {L"标准", Acad::eDuplicateKey, L"原地面"},
        {L"", Acad::eInvalidKey, L"原地面"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.to);
        // The style is still open from AddToDatabase, so it is renamed while open and closed only
        // after the loop.
        EXPECT_EQ(loose->SetName(row.to), row.expected);
        EXPECT_EQ(loose->GetName(name), Acad::eOk);
        EXPECT_EQ(name, row.after);
    }
    // The functions below work from the id and open the style themselves, so it is closed first.
    loose->close();
    EXPECT_EQ(Tarvel::getStyleName(id, name), Acad::eOk);
    EXPECT_EQ(name, L"原地面");
    AcDbObjectId found;
    EXPECT_EQ(Tarvel::CCivilDbStyle::GetStyleId(CivilTestStyle::desc(), L"原地面", found, Db()), Acad::eOk);
    EXPECT_EQ(found, id);
    // The list appends to what the arrays hold.
    CStringArray names;
    names.Add(L"before");
    AcDbObjectIdArray ids;
    ASSERT_EQ(Tarvel::getStyleList(CivilTestStyle::desc(), names, ids, Db()), Acad::eOk);
    // One name was there before and two styles are added, so 1 + 2 = 3 names stand against 2 ids.
    // The two arrays match by index only if both start out empty.
    EXPECT_EQ(names.GetSize(), 3);
    EXPECT_EQ(ids.length(), 2);
    // Any style of the class can become the default; it need not be the one named "标准".
    ASSERT_EQ(Tarvel::setDefaultStyleId(CivilTestStyle::desc(), id, Db()), Acad::eOk);
    EXPECT_EQ(Tarvel::getDefaultStyleId(CivilTestStyle::desc(), Db()), id);
}

// A record of the base classes' data, then the class version and `tail`.
template <class T>
Acad::ErrorStatus ReadRecord(AcDbDatabase* db, T& target, Adesk::UInt32 version,
                             const std::function<void(AcDbDwgFiler&)>& base,
                             const std::function<void(AcDbDwgFiler&)>& tail) {
    // Writes a record in three parts, where base files what the parent classes expect, so the
    // version lands exactly where the target class reads it. Versions the class itself would not
    // write can be tested this way.
    AcDbMemoryDwgFiler out(db, AcDb::kFileFiler);
    base(out);
    out.writeUInt32(version);
    tail(out);
    AcDbMemoryDwgFiler in(db, AcDb::kFileFiler);
    // The reader works on the first filer's bytes, so that filer has to stay alive until
    // dwgInFields returns.
    in.setBuffer(out.buffer(), out.size());
    return target.dwgInFields(&in);
}

TEST_F(CivilDbTest, StoredVersionsReadAsFarAsTheyGo) {
    struct Row {
        Adesk::UInt32 version;
        Acad::ErrorStatus expected;
        const wchar_t* description; // of a new style
        int precision;              // of a new set-up object
    };
    // The same tail is written for every version, and the version decides how much of it is read.
    // Version 1 leaves out the description and the precision, version 2 takes both, and version 3
    // is refused, so the objects keep their initial values.
    const Row rows[] = {
        {1, Acad::eOk, L"", 3},
        {2, Acad::eOk, L"filed", 7},
        {3, Acad::eMakeMeProxy, L"", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Tarvel::CCivilDbStyle style;
        EXPECT_EQ(
            ReadRecord(
                Db(), style, row.version,
                [](AcDbDwgFiler& f) { Tarvel::CCivilDbStyle().Tarvel::CCivilDbObject::dwgOutFields(&f); },
                [](AcDbDwgFiler& f) { f.writeString(L"filed"); }),
            row.expected);
        EXPECT_EQ(style.GetDescription(), row.description);

        CCivilDbVarsDwgSetup setup;
        EXPECT_EQ(ReadRecord(
                      Db(), setup, row.version,
                      [](AcDbDwgFiler& f) { CCivilDbVarsDwgSetup().Tarvel::CCivilDbVars::dwgOutFields(&f); },
                      [](AcDbDwgFiler& f) {
                          // The order is fixed by the reader: the drawing scale, another real, an
                          // object id, the precision in one byte, then four counts. The counts are
                          // 0, so no table entries need to follow.
                          f.writeDouble(500.0);
                          f.writeDouble(2.5);
                          f.writeHardPointerId(AcDbObjectId());
                          f.writeUInt8(7);
                          for (int table = 0; table < 4; ++table)
                              f.writeUInt32(0);
                      }),
                  row.expected);
        // Version 1 stops before the precision and keeps the initial 3, although the 7 is in the
        // buffer.
        EXPECT_EQ(setup.GetPrecision(), row.precision);
        // Unlike the precision, the scale belongs to version 1 already, so versions 1 and 2 both
        // give 500. The refused version 3 leaves the initial 1000.
        EXPECT_DOUBLE_EQ(setup.GetDrawingScale(), row.expected == Acad::eOk ? 500.0 : 1000.0);
    }
    // The roots answer 301 for a version above their own too.
    Tarvel::CCivilDbObject object;
    EXPECT_EQ(ReadRecord(
                  Db(), object, 2, [](AcDbDwgFiler& f) { AcDbObject().AcDbObject::dwgOutFields(&f); },
                  [](AcDbDwgFiler&) {}),
              Acad::eMakeMeProxy);
}

TEST_F(CivilDbTest, TheSetUpObjectIsMadeOnceWithTheDefaultsAndTheDrawingsTextStyle) {
    // The drawing opened with the module already has one (the template's).
    const AcDbObjectId id = CCivilDbVarsDwgSetup::GetVarsId(Db(), false);
    ASSERT_FALSE(id.isNull());
    // The call without a flag and the one that allows creation must both return the existing
    // object, not add a second one.
    EXPECT_EQ(CCivilDbVarsDwgSetup::GetVarsId(Db()), id);
    EXPECT_EQ(CCivilDbVarsDwgSetup::GetVarsId(Db(), true), id);

    // A new drawing: none until asked, though the civil dictionary is made.
    AcDbDatabase other(true, true);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(other.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId civil;
    // The dictionary may already be there in a new drawing. It is taken out so that the next calls
    // start from nothing.
    if (nod->getAt(L"KV_CIVIL_DICTIONARY", civil) == Acad::eOk) nod->remove(L"KV_CIVIL_DICTIONARY");
    nod->close();
    EXPECT_TRUE(CCivilDbVarsObjectLayer::GetVarsId(&other, false).isNull());
    // The lookup returned no settings object but did make the dictionary that holds them. Only the
    // object itself depends on the create flag.
    EXPECT_FALSE(Tarvel::getNamedDictionaryId(L"KV_CIVIL_DICTIONARY", false, &other).isNull());
    CCivilDbVarsObjectLayer* layers = CCivilDbVarsObjectLayer::GetVars(AcDb::kForRead, &other);
    ASSERT_NE(layers, nullptr);
    // The object has just been made by this call, yet it must come back open in the mode that was
    // asked for.
    EXPECT_TRUE(layers->isReadEnabled());
    const AcDbObjectId layersId = layers->objectId();
    layers->close();
    EXPECT_EQ(CCivilDbVarsObjectLayer::GetVarsId(&other, false), layersId);

    CCivilDbVarsDwgSetup fresh;
    // This object is not in any drawing, so the text style must come from the database passed in.
    fresh.SetDefaults(&other);
    EXPECT_DOUBLE_EQ(fresh.GetDrawingScale(), 1000.0);
    EXPECT_DOUBLE_EQ(fresh.GetTextHeight(), 3.0);
    EXPECT_EQ(fresh.GetPrecision(), 3);
    EXPECT_EQ(fresh.GetTextStyleId(), other.textstyle());
}

TEST_F(CivilDbTest, GetVarsObjectWantsExactlyTheClass) {
    // A derived set-up object stored under a base class's key is not it.
    AcDbObjectId derived =
        Tarvel::CCivilDbVars::GetVarsObjectId(CivilTestSetup::desc(), L"CIVIL_TEST_KEY", Db());
    // A valid id for a key that was not set before shows that this call creates the object when
    // there is none.
    ASSERT_FALSE(derived.isNull());
    EXPECT_EQ(Tarvel::CCivilDbVars::GetVarsObject(CCivilDbVarsDwgSetup::desc(), L"CIVIL_TEST_KEY",
                                                  AcDb::kForRead, Db()),
              nullptr);
    // The same key and the object's own class give the object back, so the null result above is
    // due to the class and not to the key.
    Tarvel::CCivilDbVars* same =
        Tarvel::CCivilDbVars::GetVarsObject(CivilTestSetup::desc(), L"CIVIL_TEST_KEY", AcDb::kForRead, Db());
    ASSERT_NE(same, nullptr);
    same->close();
    // None of these can be made into a settings object: the abstract-level base of the settings,
    // its own parent, and a class from outside the settings tree. A null id is the answer, not an
    // object of the wrong kind.
    for (AcRxClass* cls :
         {Tarvel::CCivilDbVars::desc(), Tarvel::CCivilDbObject::desc(), AcDbDictionary::desc()})
        EXPECT_TRUE(Tarvel::CCivilDbVars::GetVarsObjectId(cls, L"CIVIL_TEST_OTHER", Db()).isNull())
            << cls->name();
}

TEST_F(CivilDbTest, KeyedValuesAndTheCurrentDrawingsShortcuts) {
    CCivilDbVarsDwgSetup setup;
    // The variables start with recognisable values, so a getter that writes to its output before
    // finding the key would be noticed.
    CString text = L"unchanged";
    long integer = -1;
    double real = -1;
    AcDbObjectId id = Db()->layerZero();
    EXPECT_EQ(setup.GetString(L"a", text), Acad::eKeyNotFound);
    EXPECT_EQ(setup.GetInteger(L"a", integer), Acad::eKeyNotFound);
    EXPECT_EQ(setup.GetReal(L"a", real), Acad::eKeyNotFound);
    EXPECT_EQ(setup.GetObjectId(L"a", id), Acad::eKeyNotFound);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(id, Db()->layerZero());
    setup.SetString(L"a", L"one");
    // Setting a key again replaces its value, so "two" is read back.
    setup.SetString(L"a", L"two");
    EXPECT_EQ(setup.GetString(L"A", text), Acad::eKeyNotFound); // letter case counts
    EXPECT_EQ(setup.GetString(L"a", text), Acad::eOk);
    EXPECT_EQ(text, L"two");

    // The getters only read: they work while another reader holds it.
    CCivilDbVarsDwgSetup* held = CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, Db());
    ASSERT_NE(held, nullptr);
    double scale = 0, height = 0;
    EXPECT_EQ(CCivilDbVarsDwgSetup::GetCurrentDrawingScale(scale), Acad::eOk);
    EXPECT_EQ(CCivilDbVarsDwgSetup::GetCurrentTextHeight(height), Acad::eOk);
    EXPECT_DOUBLE_EQ(scale, 1000.0);
    EXPECT_DOUBLE_EQ(height, 3.0);
    // Writing needs the object for itself, and the open reader above prevents that. The setter
    // reports the failure, and succeeds once the reader is closed.
    EXPECT_NE(CCivilDbVarsDwgSetup::SetCurrentDrawingScale(500.0), Acad::eOk);
    held->close();
    EXPECT_EQ(CCivilDbVarsDwgSetup::SetCurrentDrawingScale(500.0), Acad::eOk);
    EXPECT_EQ(CCivilDbVarsDwgSetup::SetCurrentTextHeight(2.5), Acad::eOk);
    // Read back through a new open, which shows that the scale was stored in the drawing's own
    // object.
    EXPECT_EQ(CCivilDbVarsDwgSetup::GetCurrentDrawingScale(scale), Acad::eOk);
    EXPECT_DOUBLE_EQ(scale, 500.0);
}

TEST_F(CivilDbTest, ObjectLayersByClassName) {
    // Outside a drawing there is no layer table in which to look up a name, so even layer "0" is
    // refused.
    CCivilDbVarsObjectLayer loose;
    EXPECT_EQ(loose.SetLayer(CivilTestStyle::desc(), L"0"), static_cast<Acad::ErrorStatus>(124));

    CCivilDbVarsObjectLayer* layers = CCivilDbVarsObjectLayer::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(layers, nullptr);
    AcDbObjectId layer;
    EXPECT_EQ(layers->SetLayer(CivilTestStyle::desc(), L"没有的图层"), Acad::eKeyNotFound);
    // The refused layer name must not leave an entry behind for the class.
    EXPECT_EQ(layers->GetLayerId(CivilTestStyle::desc(), layer), Acad::eKeyNotFound);
    EXPECT_EQ(layers->SetLayer(CivilTestStyle::desc(), L"0"), Acad::eOk);
    EXPECT_EQ(layers->GetLayerId(CivilTestStyle::desc(), layer), Acad::eOk);
    EXPECT_EQ(layer, Db()->layerZero());

    // Reading replaces the table: the filed one has only the B class.
    CCivilDbVarsObjectLayer filed;
    // An id needs no lookup by name, so this works on an object that is in no drawing.
    filed.SetLayerId(CivilTestStyleB::desc(), Db()->layerZero());
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(filed.dwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    // Read into the object that already has layer "0" for the first style class. A reader that
    // merged instead of replacing would keep that entry, and the next check would fail.
    ASSERT_EQ(layers->dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(layers->GetLayerId(CivilTestStyle::desc(), layer), Acad::eKeyNotFound);
    EXPECT_EQ(layers->GetLayerId(CivilTestStyleB::desc(), layer), Acad::eOk);
    layers->close();
}

TEST_F(CivilDbTest, AnObjectLayerTableTooLargeForItsCountIsRefused) {
    // Class descriptions of their own, never registered.
    CCivilDbVarsObjectLayer big;
    // Runs up to and including the limit, which gives kMaxEntries + 1 entries, provided that every
    // class name is different: C0, C1, C2 and so on.
    for (INT_PTR i = 0; i <= CCivilDbVarsObjectLayer::kMaxEntries; ++i) {
        CString name;
        name.Format(L"C%d", static_cast<int>(i));
        // The description is destroyed at the end of each pass, so the table must keep its entries
        // by class name and not by pointer.
        AcRxClass named(name, nullptr, 0, 0, 0, nullptr, L"", L"");
        big.SetLayerId(&named, Db()->layerZero());
    }
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    EXPECT_EQ(big.dwgOutFields(&out), Acad::eInvalidInput);
    // An empty buffer also means that the base class data was not filed, so the count has to be
    // checked before the first write.
    EXPECT_EQ(out.size(), 0u); // nothing written with a count cut short
}

} // namespace
