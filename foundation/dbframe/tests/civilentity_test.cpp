// The civil entity root: name, description and style, its DXF groups, its
// place in the relation graph, per-viewport drawing and explode; and every
// civil class through a DXF save and reopen.
#include "dbframe/assoc.h"
#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbentity.h"
#include "dbframe/filers.h"
#include "dbframe/listeners.h"
#include "dbframe/messages.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"
#include "dbframe/sysvars.h"

#include "base/guid.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

// A style class and a civil entity drawn as a line, styled by it (outside
// the unnamed namespace: their members are the class tree's).
class EntityTestStyle : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(EntityTestStyle);
    // Filed by the two overrides below and not by the base style, so a colour set on it reaches a
    // saved drawing through them alone.
    Tarvel::CDisplayComponent m_line;
    // The two arrays run in parallel: the name at an index belongs to the component at the same
    // index. The pointer handed out is to a member, so it is valid only while this style object
    // lives.
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int) override {
        names.Add(L"直线");
        components.append(&m_line);
    }
    // Base fields go first and the component last; dwgInFields must read in exactly this order,
    // since the filer carries no field names. A failure in the base part stops the write before
    // the component.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
        return m_line.DwgOutFields(filer);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
        return m_line.DwgInFields(filer);
    }
};
class EntityTestCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(EntityTestCivil);
    // Decides whether GetStyleClass answers a class or null. It is filed with the entity, so it
    // has a fixed place in the field order.
    bool m_styled = true;
    bool m_viewportDependent = false;
    // Reported as an owner reference by CollectReferences when it isn't null, which is how one
    // test entity comes to own another in the relation graph.
    AcDbObjectId m_owner;
    // The counter, m_takesStyleChanges and m_notified are not filed. They live with the object in
    // memory, so a copy made through a filer starts with their defaults.
    int m_updates = 0;
    bool m_takesStyleChanges = false;
    std::vector<std::pair<int, int>> m_notified; // type, kind

    AcRxClass* GetStyleClass() const override { return m_styled ? EntityTestStyle::desc() : nullptr; }
    bool IsViewportDependent() const override { return m_viewportDependent; }
    // Emits exactly one line whatever the entity's state, so the tests can count primitives or
    // exploded pieces and read the number as entities drawn.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        stream->Line(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000005, 0));
        return Acad::eOk;
    }
    int Update() override {
        ++m_updates;
        return 0;
    }
    // Logs each notification before answering. Setting handled to true claims the change for this
    // entity, and the style test then expects no call to Update; false leaves the update to the
    // caller.
    void OnRelationNotify(AcDbObject*, int type, int kind, bool& handled) override {
        m_notified.emplace_back(type, kind);
        handled = m_takesStyleChanges;
    }
    // The base class adds the style first and the owner follows, for the relations mode alone. The
    // base status is returned even when an owner was added, so an entity with an owner but no
    // style still reports the base's error.
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& map) const override {
        const Acad::ErrorStatus es = Tarvel::CCivilDbEntity::CollectReferences(map);
        if (!m_owner.isNull() && map.GetMode() == Tarvel::CObjReferenceMap::kRelations)
            map.AddOwnerReference(m_owner);
        return es;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writeBool(m_styled);
        filer->writeSoftPointerId(m_owner);
        // The status of the filer is sticky enough to stand for both writes above, so they are not
        // checked one by one.
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
        filer->readBool(&m_styled);
        // The filer reads into a soft pointer id, while the member is a plain object id, hence the
        // local and the assignment after it.
        AcDbSoftPointerId owner;
        filer->readSoftPointerId(&owner);
        m_owner = owner;
        return filer->filerStatus();
    }
};
// A constraint that files one number.
class EntityTestConstraint : public Tarvel::CObjectConstraint {
public:
    ACRX_DECLARE_MEMBERS(EntityTestConstraint);
    // The default differs from zero, so a constraint whose number was lost on the way would not
    // look like a freshly zeroed one.
    int m_value = 42;
    void Evaluate(AcDbObject*, Tarvel::CParamInfoList*, AcDbObject*, bool&) override {}
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override { return filer->writeInt32(m_value); }
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override { return filer->readInt32(&m_value); }
};
// The constraint gets a constructor callback but no DXF name, unlike the styles and entities
// defined after it, which appear in DXF as records of their own.
ACRX_CONS_DEFINE_MEMBERS(EntityTestConstraint, CObjectConstraint, 1)
ACRX_DXF_DEFINE_MEMBERS(EntityTestStyle, CCivilDbStyle, 23, 3, 0x481, ENTITY_TEST_STYLE, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(EntityTestCivil, CCivilDbEntity, 23, 3, 0xF7D, ENTITY_TEST_CIVIL, "dbframe tests")

// Classes that play a newer release of the civil roots: they write a
// class version above the roots' own while g_playNewer is set.
bool g_playNewer = false;
// Overrides the writing side and leaves reading to the inherited code. That reader therefore meets
// a version number above the one it knows, as it would with data from a later release.
class NewerTestStyle : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(NewerTestStyle);
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        // With the flag down the object files itself exactly as its base does, so adding it to the
        // drawing and other ordinary filing stay readable.
        if (!g_playNewer) return Tarvel::CCivilDbStyle::dwgOutFields(filer);
        // Calls past CCivilDbStyle to the class above it. Going through CCivilDbStyle's own writer
        // would put the current version number in the stream ahead of the raised one.
        Tarvel::CCivilDbObject::dwgOutFields(filer);
        filer->writeUInt32(Tarvel::CCivilDbStyle::kCurrentVersionNumber + 1);
        // A field that the current layout does not have at this place; a reader that ignored the
        // version would take it for something else.
        filer->writeString(L"未来的字段");
        return filer->filerStatus();
    }
};
class NewerTestCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(NewerTestCivil);
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (!g_playNewer) return Tarvel::CCivilDbEntity::dwgOutFields(filer);
        // Same step as in the style: the curve part is written normally, and the civil part is
        // replaced from its version number on.
        AcDbCurve::dwgOutFields(filer);
        filer->writeUInt32(Tarvel::CCivilDbEntity::kCurrentVersionNumber + 1);
        filer->writeString(L"未来的字段");
        // The value has an exact binary form (the fraction is a quarter), so writing it as text
        // and back adds no rounding of its own.
        filer->writeDouble(500000.25);
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(NewerTestStyle, CCivilDbStyle, 23, 3, 0x481, NEWER_TEST_STYLE, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(NewerTestCivil, CCivilDbEntity, 23, 3, 0xF7D, NEWER_TEST_CIVIL, "dbframe tests")

namespace {

// Editor services in the middle of a command.
class InCommand : public Tarvel::CAppEditorServices {
public:
    // Keeps the pointer and does not copy the text, so the string must outlive the object. The
    // tests pass literals.
    explicit InCommand(const wchar_t* names) : m_names(names) {}
    bool IsCommandActive() override { return true; }
    Acad::ErrorStatus GetCommandNames(CString& names) override {
        names = m_names;
        return Acad::eOk;
    }

private:
    const wchar_t* m_names;
};

// Gives each test a drawing in which the test classes are registered and EntityTestStyle has its
// default style. The helpers hand back ids rather than open objects, so a test reopens what it
// wants to look at.
class CivilEntityTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    // The order matters: the base set-up provides the database, the classes must be registered
    // before the hierarchy is built, and the hierarchy must stand before styles are created from a
    // class descriptor.
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        EntityTestStyle::rxInit();
        EntityTestCivil::rxInit();
        EntityTestConstraint::rxInit();
        NewerTestStyle::rxInit();
        NewerTestCivil::rxInit();
        acrxBuildClassHierarchy();
        AcArray<AcRxClass*> classes;
        // NewerTestStyle is left out of this list, so the test that uses it puts its style into a
        // dictionary itself.
        classes.append(EntityTestStyle::desc());
        ASSERT_EQ(Tarvel::InitCivilStyles(Db(), classes), Acad::eOk);
        m_default = Tarvel::getDefaultStyleId(EntityTestStyle::desc(), Db());
        // A null default would make the later comparisons with m_default pass for entities that
        // have no style at all. A fatal failure here keeps the test body from running.
        ASSERT_FALSE(m_default.isNull());
    }

    // Takes a new entity that is in no database yet and appends it to model space, after which the
    // database owns it. The entity is closed before returning, so callers must not go on using
    // their pointer and should reopen by id. Anything to be set without an open must be set before
    // this call.
    AcDbObjectId Add(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    // Like Add, this leaves the new object closed and owned by the database; the id is the way
    // back to it.
    AcDbObjectId AddStyle(const wchar_t* name) {
        auto* style = new EntityTestStyle;
        AcDbObjectId id;
        EXPECT_EQ(style->AddToDatabase(name, id, Db()), Acad::eOk);
        style->close();
        return id;
    }

    // Returns the sixteen digest bytes as a string so that they compare with EXPECT_EQ. The
    // explicit length is needed because a digest may contain zero bytes, where a plain conversion
    // would stop.
    static std::string Hash(const AcDbObjectId& id) {
        unsigned char digest[16] = {};
        EXPECT_EQ(Tarvel::getObjectHash(id, digest), Acad::eOk);
        return std::string(reinterpret_cast<const char*>(digest), 16);
    }

    AcDbObjectId m_default;
};

TEST_F(CivilEntityTest, ANewEntityIsDescribedAndABlankNameReadsAsClassAndHandle) {
    auto* entity = new EntityTestCivil;
    EXPECT_EQ(entity->GetDescription(), L"描述");
    const AcDbObjectId id = Add(entity);
    const CString handle = Tarvel::objIdToHandleStr(id);
    struct Row {
        const wchar_t* name;
        const wchar_t* display; // the class's display name, null: none
        CString expected;
    };
    // An empty or all-blank name falls back to the class's display name followed by the handle.
    // With the handle 2F, three blanks and the display name 测试实体 read as 测试实体2F, and without a
    // display name as 2F. The last row shows that a real name keeps its surrounding blanks when
    // read.
    const Row rows[] = {
        {L"", nullptr, handle},
        {L"   ", L"测试实体", CString(L"测试实体") + handle},
        {L" 路 1 ", L"测试实体", L" 路 1 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.GetString());
        Tarvel::setClassDisplayName(EntityTestCivil::desc(), row.display ? row.display : L"");
        EntityTestCivil* opened = nullptr;
        ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(opened->SetName(row.name), Acad::eOk);
        EXPECT_EQ(opened->GetName(), row.expected);
        opened->close();
    }
    // The display name belongs to the class and not to one entity, so it is cleared again for
    // whatever uses the class next.
    Tarvel::setClassDisplayName(EntityTestCivil::desc(), L"");
}

TEST_F(CivilEntityTest, EveryCivilEntityAnswersTheAutomationClassOfTheCivilWrapper) {
    const AcDbObjectId id = Add(new EntityTestCivil);
    AcDbEntity* entity = nullptr;
    // Opened as a plain AcDbEntity, so the answer comes through the virtual call that a host would
    // make.
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    CLSID clsid{};
    EXPECT_EQ(entity->getClassID(&clsid), Acad::eOk);
    EXPECT_EQ(platform::GuidToString(clsid), L"{0186C36C-8869-4EE5-8ECF-845E0A3CEA23}");
    // A null output pointer is answered with an error status and is not written through.
    EXPECT_EQ(entity->getClassID(nullptr), Acad::eInvalidInput);
    entity->close();
}

TEST_F(CivilEntityTest, ANewEntityTakesTheDefaultOfItsStyleClass) {
    struct Row {
        bool styled;
        bool expectDefault;
    };
    for (const Row& row : {Row{true, true}, Row{false, false}}) {
        SCOPED_TRACE(row.styled);
        auto* entity = new EntityTestCivil;
        // Must come before Add. The constructor leaves m_styled true, so the unstyled row can end
        // with a null style only if the default is chosen after this assignment and not during
        // construction.
        entity->m_styled = row.styled;
        const AcDbObjectId id = Add(entity);
        EntityTestCivil* opened = nullptr;
        ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(opened->GetStyleId(), row.expectDefault ? m_default : AcDbObjectId());
        opened->close();
    }
}

TEST_F(CivilEntityTest, NameDescriptionAndStyleChangesUndoAndRedo) {
    const AcDbObjectId other = AddStyle(L"设计地形");
    auto* made = new EntityTestCivil;
    // Set before the entity enters the database, so these values form the starting state and are
    // not steps that the undo below could take back.
    made->SetName(L"甲");
    made->SetDescription(L"旧");
    const AcDbObjectId id = Add(made);
    // What each change touches, read as text.
    auto read = [&](int what) {
        EntityTestCivil* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        // The fatal assertions of the test library need a function returning void, so the lambda
        // reports the failed open and gives back an empty text instead.
        if (entity == nullptr) return CString();
        // The style is compared by its handle text, which lets all three properties share one row
        // type.
        const CString text = what == 0   ? entity->GetName()
                             : what == 1 ? entity->GetDescription()
                                         : Tarvel::objIdToHandleStr(entity->GetStyleId());
        entity->close();
        return text;
    };
    struct Row {
        int what; // 0 name, 1 description, 2 style
        CString before, after;
    };
    const Row rows[] = {
        {0, L"甲", L"乙"},
        {1, L"旧", L"新"},
        {2, Tarvel::objIdToHandleStr(m_default), Tarvel::objIdToHandleStr(other)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh mark for each row limits the undo to that row's change. The redo leaves the new
        // value in place, which does no harm to later rows because each touches a different
        // property. For the name the sequence read is 乙, 甲, 乙.
        const int mark = Db()->setUndoMark();
        EntityTestCivil* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        const Acad::ErrorStatus es = row.what == 0   ? entity->SetName(L"乙")
                                     : row.what == 1 ? entity->SetDescription(L"新")
                                                     : entity->SetStyleId(other);
        EXPECT_EQ(es, Acad::eOk);
        entity->close();
        EXPECT_EQ(read(row.what), row.after);
        ASSERT_TRUE(Db()->undoBackTo(mark));
        EXPECT_EQ(read(row.what), row.before);
        ASSERT_TRUE(Db()->redo());
        EXPECT_EQ(read(row.what), row.after);
    }
    // Setting the value the entity has changes nothing and records nothing:
    // the entity is not even marked modified.
    EntityTestCivil* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    // A copy is passed, so the argument cannot be the entity's own string. The setters have to
    // find equality by comparing the text.
    EXPECT_EQ(entity->SetName(CString(entity->GetName())), Acad::eOk);
    EXPECT_EQ(entity->SetDescription(CString(entity->GetDescription())), Acad::eOk);
    EXPECT_EQ(entity->SetStyleId(entity->GetStyleId()), Acad::eOk);
    EXPECT_FALSE(entity->isModified());
    entity->close();
}

TEST_F(CivilEntityTest, SetStyleLooksTheNameUpInTheStyleClassesDictionary) {
    const AcDbObjectId other = AddStyle(L"设计地形");
    auto* entity = new EntityTestCivil;
    const AcDbObjectId id = Add(entity);
    EntityTestCivil* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
    // A failed lookup must leave the style as it was, which the next line checks against the
    // default.
    EXPECT_EQ(opened->SetStyle(L"没有"), Acad::eKeyNotFound);
    EXPECT_EQ(opened->GetStyleId(), m_default);
    EXPECT_EQ(opened->SetStyle(L"设计地形"), Acad::eOk);
    EXPECT_EQ(opened->GetStyleId(), other);
    opened->m_styled = false; // no style class: no dictionary to look in
    // The test pins that the call fails and changes nothing, but not which error it gives. The
    // style stays the one set above.
    EXPECT_NE(opened->SetStyle(L"标准"), Acad::eOk);
    EXPECT_EQ(opened->GetStyleId(), other);
    opened->close();
}

TEST_F(CivilEntityTest, ListPrintsTheNameAndDescriptionAfterTheHostsLines) {
    auto* entity = new EntityTestCivil;
    entity->SetName(L"路线1");
    entity->SetDescription(L"主线");
    const AcDbObjectId id = Add(entity);
    suitetest::CommandLineText();
    EntityTestCivil* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    opened->list();
    opened->close();
    const std::wstring text = suitetest::CommandLineText();
    // The search text starts with a line break and the padding, so a match means the label begins
    // a line of its own.
    const size_t name = text.find(L"\n              名称: 路线1");
    const size_t description = text.find(L"\n              描述: 主线");
    // Both finds must be checked before the order is compared: npos is the largest size_t, so a
    // missing description would otherwise count as coming after the name.
    ASSERT_NE(name, std::wstring::npos) << text;
    ASSERT_NE(description, std::wstring::npos) << text;
    EXPECT_LT(name, description);
}

TEST_F(CivilEntityTest, IsNameUsedComparesWithoutSurroundingBlanks) {
    auto* entity = new EntityTestCivil;
    entity->SetName(L"K1");
    Add(entity);
    struct Row {
        const wchar_t* name;
        bool used;
    };
    // Blanks are dropped from the name asked about, so "  K1 " matches K1. Case is kept, so k1
    // does not.
    for (const Row& row : {Row{L"K1", true}, Row{L"  K1 ", true}, Row{L"k1", false}, Row{L"K2", false}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Tarvel::CCivilDbEntity::IsNameUsed(EntityTestCivil::desc(), row.name, Db()), row.used);
    }
    AcDbObjectIdArray ids;
    CStringArray names;
    Tarvel::CCivilDbEntity::GetEntityList(EntityTestCivil::desc(), ids, names, Db());
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], L"K1");
}

// A false return from worldDraw asks the host to call viewportDraw for each viewport. The test
// calls both in turn and counts the primitives: one then still one for an ordinary entity, none
// then one for a dependent entity.
TEST_F(CivilEntityTest, AViewportDependentEntityDrawsOnlyPerViewport) {
    for (bool dependent : {false, true}) {
        SCOPED_TRACE(dependent);
        EntityTestCivil entity;
        entity.m_viewportDependent = dependent;
        AcGiRecordingDraw output(Db());
        EXPECT_EQ(entity.worldDraw(output.worldDraw()), !dependent);
        // Taken between the two calls, since the recorder adds up the output of both.
        const size_t fromWorld = output.primitives().size();
        entity.viewportDraw(output.viewportDraw());
        EXPECT_EQ(fromWorld, dependent ? 0u : 1u);
        EXPECT_EQ(output.primitives().size(), 1u);
        // The flag bit tested here must be set exactly when the entity is viewport dependent,
        // matching the result of worldDraw above.
        EXPECT_EQ((entity.setAttributes(&output.traits()) & 8u) != 0, dependent);
    }
}

TEST_F(CivilEntityTest, ExplodingUnderTheExplodeCommandIncludesWhatTheEntityOwns) {
    const AcDbObjectId owner = Add(new EntityTestCivil);
    auto* owned = new EntityTestCivil;
    // Set before Add, so the owner is already there when the entity joins the drawing and its
    // references are collected.
    owned->m_owner = owner;
    Add(owned);
    struct Row {
        const wchar_t* command;
        int pieces;
    };
    // Under move the owner yields its own line, one piece. Under explode the line of the entity it
    // owns comes along, two pieces.
    for (const Row& row : {Row{L"move", 1}, Row{L"explode", 2}}) {
        SCOPED_TRACE(row.command);
        InCommand editor(row.command);
        Tarvel::getApplicationServices()->SetEditorServices(&editor);
        EntityTestCivil* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, owner, AcDb::kForRead), Acad::eOk);
        AcDbVoidPtrArray pieces;
        EXPECT_EQ(entity->explode(pieces), Acad::eOk);
        entity->close();
        // The services hold a pointer to the local editor, so it is taken back before the editor
        // goes out of scope at the end of the pass.
        Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        EXPECT_EQ(pieces.length(), row.pieces);
        // Explode hands over new entities that are in no database, so the caller has to delete
        // them.
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
    }
}

TEST_F(CivilEntityTest, ModifyingAStyleUpdatesItsEntitiesUnlessTheyTakeTheChangeThemselves) {
    Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(Db());
    ASSERT_NE(graph, nullptr);
    struct Row {
        bool takes;
        int updates;
    };
    // An entity that leaves the change unhandled is updated once by its style; one that handles it
    // gets the notification but no update.
    for (const Row& row : {Row{false, 1}, Row{true, 0}}) {
        SCOPED_TRACE(row.takes);
        auto* made = new EntityTestCivil;
        made->m_takesStyleChanges = row.takes;
        const AcDbObjectId id = Add(made);
        EXPECT_TRUE(graph->IsTracked(id));
        EntityTestStyle* style = nullptr;
        ASSERT_EQ(acdbOpenObject(style, m_default, AcDb::kForWrite), Acad::eOk);
        // The text differs between the passes, so the second pass makes a real change to the style
        // and does not set the value it already has.
        style->SetDescription(row.takes ? L"taken" : L"changed");
        style->close();
        EntityTestCivil* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        // Reads counters that are not filed, which works because reopening by id gives the same
        // object in memory.
        EXPECT_EQ(entity->m_updates, row.updates);
        ASSERT_FALSE(entity->m_notified.empty());
        EXPECT_EQ(entity->m_notified.back(), std::make_pair(1, 0)); // modified, its display reference
        // Erased so that the next pass does not start with this entity still using the default
        // style.
        entity->erase();
        entity->close();
    }
}

TEST_F(CivilEntityTest, CollectReferencesByMode) {
    EntityTestCivil styled;
    styled.SetStyleId(m_default);
    EntityTestCivil bare;
    struct Row {
        const EntityTestCivil* entity;
        int mode;
        Acad::ErrorStatus expected;
        int count;
    };
    // The expected status depends on the mode as well as the style. An entity without a style is
    // an error when relations are asked for. A mode outside the three named ones adds nothing and
    // comes back as the status itself, so 7 returns 7.
    const Row rows[] = {
        {&styled, Tarvel::CObjReferenceMap::kRelations, Acad::eOk, 1},
        {&bare, Tarvel::CObjReferenceMap::kRelations, Acad::eInvalidInput, 0},
        {&styled, Tarvel::CObjReferenceMap::kDeepClone, Acad::eOk, 1},
        {&styled, Tarvel::CObjReferenceMap::kWblockClone, Acad::eOk, 1},
        {&styled, 7, static_cast<Acad::ErrorStatus>(7), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Tarvel::CObjReferenceMap map(row.mode);
        // The qualified call goes straight to the base implementation and passes over the test
        // class's override.
        EXPECT_EQ(row.entity->Tarvel::CCivilDbEntity::CollectReferences(map), row.expected);
        // Fatal, because the checks below read entry 0 and may do so only when the count is right.
        ASSERT_EQ(map.GetCount(), row.count);
        if (row.count == 0) continue;
        EXPECT_EQ(map.GetAt(0)->GetId(), m_default);
        if (row.mode == Tarvel::CObjReferenceMap::kRelations) {
            EXPECT_EQ(map.GetAt(0)->GetRelationKind(), 1);
        } else {
            // Both clone marks are expected in either clone mode, so the entry does not depend on
            // which of the two was asked for.
            EXPECT_EQ(map.GetAt(0)->GetDeepCloneMark(), 1);
            EXPECT_EQ(map.GetAt(0)->GetWblockCloneMark(), 1);
        }
    }
}

TEST_F(CivilEntityTest, DxfGroupsReadBackWhatTheyWrite) {
    const AcDbObjectId other = AddStyle(L"设计地形");
    EntityTestCivil source;
    source.SetName(L"路线1");
    source.SetDescription(L"主线");
    source.SetStyleId(other);
    AcDbResBufDxfFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(source.dxfOutFields(&out), Acad::eOk);

    EntityTestCivil target;
    AcDbResBufDxfFiler in(Db(), AcDb::kFileFiler);
    // The groups written by one filer become the input of the other without passing through text,
    // so this covers the entity's own DXF code and not the file reader.
    in.setItems(out.items());
    ASSERT_EQ(target.dxfInFields(&in), Acad::eOk);
    EXPECT_EQ(target.GetName(), L"路线1");
    EXPECT_EQ(target.GetDescription(), L"主线");
    EXPECT_EQ(target.GetStyleId(), other);

    // A version above the class's own asks to stay a proxy.
    AcDbResBufDxfFiler newerOut(Db(), AcDb::kFileFiler);
    // The record is put together by hand. The curve part is written by its own class so that the
    // reader gets through it as usual, then come the civil subclass marker, the version and a
    // string.
    ASSERT_EQ(source.AcDbCurve::dxfOutFields(&newerOut), Acad::eOk);
    newerOut.writeItem(100, L"CCivilDbEntity");
    newerOut.writeInt32(90, 2);
    newerOut.writeItem(1, L"newer");
    EntityTestCivil newer;
    AcDbResBufDxfFiler newerIn(Db(), AcDb::kFileFiler);
    newerIn.setItems(newerOut.items());
    // This status tells the DXF loader to keep the record's raw data in a proxy. It has to be
    // returned on seeing the version, before later groups are given a meaning they may not have.
    EXPECT_EQ(newer.dxfInFields(&newerIn), Acad::eMakeMeProxy);
}

TEST_F(CivilEntityTest, EveryCivilClassKeepsItsDataThroughADxfSaveAndReopen) {
    // A style with a display component, both set-up classes with every
    // table filled, a civil and a plain framework entity, an association.
    const AcDbObjectId style = AddStyle(L"设计地形");
    EntityTestStyle* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, style, AcDb::kForWrite), Acad::eOk);
    opened->SetDescription(L"原始地面");
    // Changes the part that EntityTestStyle files itself, so the hash also covers the derived
    // class's data.
    opened->m_line.SetColorIndex(3);
    opened->close();

    Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(setup, nullptr);
    // Read while the object is open; the pointer is not used after the close below.
    const AcDbObjectId setupId = setup->objectId();
    setup->SetDrawingScale(500.0);
    setup->SetPrecision(2);
    setup->SetString(L"b", L"文字");
    setup->SetString(L"a", L"second");
    setup->SetInteger(L"n", -7);
    // The sum is 0.30000000000000004 and not 0.3. It survives as text only if enough digits are
    // written, and a shortened number would change the hash.
    setup->SetReal(L"r", 0.1 + 0.2);
    // An entry that refers to another object, so it must be resolved again to the style's
    // counterpart in the reopened drawing.
    setup->SetObjectId(L"style", style);
    setup->close();
    Tarvel::CCivilDbVarsObjectLayer* layers = Tarvel::CCivilDbVarsObjectLayer::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(layers, nullptr);
    const AcDbObjectId layersId = layers->objectId();
    ASSERT_EQ(layers->SetLayer(EntityTestCivil::desc(), L"0"), Acad::eOk);
    layers->close();

    auto* civil = new EntityTestCivil;
    civil->SetName(L"路线1");
    civil->setColorIndex(3);
    const AcDbObjectId civilId = Add(civil);
    const AcDbObjectId plainId = Add(new Tarvel::CDbEntity);
    auto* constraint = new EntityTestConstraint;
    ASSERT_EQ(Tarvel::getAssocManager()->AddAssociation(civilId, plainId, constraint), Acad::eOk);
    AcDbObjectId assocId;
    {
        // The association has no id at hand after AddAssociation. It is found through the first
        // entity's extension dictionary, under the key OBJECT_ASSOC.
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, civilId, AcDb::kForRead), Acad::eOk);
        AcDbDictionary* ext = nullptr;
        ASSERT_EQ(acdbOpenObject(ext, entity->extensionDictionary(), AcDb::kForRead), Acad::eOk);
        entity->close();
        ASSERT_EQ(ext->getAt(L"OBJECT_ASSOC", assocId), Acad::eOk);
        ext->close();
    }

    // Hashes are taken before the save, in this order, and compared by the same index after the
    // reopen.
    const AcDbObjectId ids[] = {style, m_default, setupId, layersId, civilId, plainId, assocId};
    std::vector<std::string> hashes;
    for (const AcDbObjectId& id : ids)
        hashes.push_back(Hash(id));

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Built without a default drawing and without a document, so its contents come from the DXF
    // text and no ready-made objects occupy the saved handles.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    for (size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(i);
        AcDbObjectId again;
        // Object ids belong to one session and database, while handles are stored in the file, so
        // the handle is the link between the two drawings. Passing false makes a missing object an
        // error and does not reserve an id for it.
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, ids[i].handle()), Acad::eOk);
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, again, AcDb::kForRead), Acad::eOk);
        // Checked apart from the hash: a class that could not read its record would come back as a
        // proxy holding the raw data.
        EXPECT_FALSE(object->isAProxy());
        object->close();
        EXPECT_EQ(Hash(again), hashes[i]);
    }
}

// The record of the object with the handle in DXF text: from its type to
// the next record.
std::string RecordOf(const std::string& text, const AcDbHandle& handle) {
    wchar_t hex[20] = L"";
    handle.getIntoAsciiBuffer(hex, 20);
    // Group 5 carries the handle. The line breaks on both sides make the match whole, so looking
    // for 1A does not stop at 1AF. Hexadecimal digits are plain ASCII, so narrowing them character
    // by character loses nothing.
    const std::string key = "\n  5\n" + std::string(hex, hex + std::wcslen(hex)) + "\n";
    const size_t at = text.find(key);
    if (at == std::string::npos) return "";
    // Searches backwards from the handle for the group 0 that opens the record, so the type name
    // is included. The end is the line break before the next group 0, and that break is left out.
    // With no further record, find gives npos and substr runs to the end of the text.
    const size_t start = text.rfind("  0\n", at);
    const size_t end = text.find("\n  0\n", at);
    return text.substr(start, end - start);
}

TEST_F(CivilEntityTest, ARecordOfANewerVersionStaysAProxyAndIsSavedBackUnchanged) {
    auto* style = new NewerTestStyle;
    AcDbObjectId styleId;
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, Tarvel::GetCivilDictionary(Db()), AcDb::kForWrite), Acad::eOk);
    // The dictionary takes ownership and gives the style its id, but the style stays open until it
    // is closed below.
    ASSERT_EQ(dict->setAt(L"NEWER", style, styleId), Acad::eOk);
    dict->close();
    style->close();
    auto* civil = new NewerTestCivil;
    civil->SetName(L"路线2");
    const AcDbObjectId civilId = Add(civil);

    std::string first;
    g_playNewer = true;
    // The status is kept and asserted after the flag is lowered. A fatal assertion returns from
    // the test at once and would otherwise leave the flag set for the tests that follow.
    const Acad::ErrorStatus written = acdbDxfWriteString(Db(), first);
    g_playNewer = false;
    ASSERT_EQ(written, Acad::eOk);
    AcDbDatabase reopened(false, true);
    // Read with the flag down by the current classes, which meet version numbers one above their
    // own.
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, first.data(), first.size()), Acad::eOk);
    for (const AcDbObjectId& id : {styleId, civilId}) {
        AcDbObjectId again;
        ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, again, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(object->isAProxy());
        object->close();
    }
    std::string second;
    // The flag is still down, so a live object would write the current version here. Equal records
    // therefore show that the proxies gave back the data they had kept.
    ASSERT_EQ(acdbDxfWriteString(&reopened, second), Acad::eOk);
    for (const AcDbObjectId& id : {styleId, civilId}) {
        const std::string record = RecordOf(first, id.handle());
        // RecordOf gives an empty text when the handle is not found, and two empty texts would
        // compare equal below.
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(RecordOf(second, id.handle()), record);
    }
}

} // namespace
