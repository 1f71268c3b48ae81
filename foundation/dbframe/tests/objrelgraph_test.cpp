// The relation graph: recorded relations and their inverses, notification
// of owned and displayed entities, message objects, the closure of one
// relation kind.
#include "dbframe/dbentity.h"
#include "dbframe/dbobject.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"

#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "mfc/cstring.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_log;
} // namespace

// An entity referring to other objects by kind; it logs what it is told.
class GraphTestEntity : public Tarvel::CDbEntity {
public:
    ACRX_DECLARE_MEMBERS(GraphTestEntity);
    std::string m_name;
    std::vector<std::pair<AcDbObjectId, int>> m_refs;
    bool m_handles = false;

    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& map) const override {
        Tarvel::CDbEntity::CollectReferences(map);
        for (const auto& [id, kind] : m_refs)
            kind == 5 ? map.AddOwnerReference(id) : map.AddDisplayReference(id);
        return Acad::eOk;
    }
    void OnRelationNotify(AcDbObject*, int type, int kind, bool& handled) override {
        g_log.push_back(m_name + " told " + std::to_string(type) + "/" + std::to_string(kind));
        handled = m_handles;
    }
    int Update() override {
        g_log.push_back(m_name + " updated");
        return 0;
    }
};
ACRX_DXF_DEFINE_MEMBERS(GraphTestEntity, CDbEntity, 23, 3, 0xF7D, GRAPH_TEST_ENTITY, "dbframe tests")

namespace {

class Recorder : public Tarvel::CObjRelMsgObject {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}
    void OnMessage(AcDbObject*, int type) override {
        g_log.push_back(m_name + " message " + std::to_string(type));
    }

private:
    std::string m_name;
};

// Editor services in the middle of a command.
class InCommand : public Tarvel::CAppEditorServices {
public:
    explicit InCommand(const wchar_t* names) : m_names(names) {}
    bool IsCommandActive() override { return true; }
    Acad::ErrorStatus GetCommandNames(CString& names) override {
        names = m_names;
        return Acad::eOk;
    }

private:
    const wchar_t* m_names;
};

class ObjRelGraphTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        GraphTestEntity::rxInit();
        acrxBuildClassHierarchy();
        g_log.clear();
        // The drawing's own graph, made with its data when the module loaded.
        m_graph = Tarvel::getObjRelGraph(Db());
        ASSERT_NE(m_graph, nullptr);
    }
    void TearDown() override {
        m_graph = nullptr;
        suitetest::DrawingTest::TearDown();
    }

    AcDbObjectId AddStyle() {
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, Tarvel::GetDictionaryId(Db()), AcDb::kForWrite), Acad::eOk);
        auto* style = new Tarvel::CDbObject;
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(L"STYLE", style, id), Acad::eOk);
        dict->close();
        style->close();
        return id;
    }

    AcDbObjectId AddEntity(const std::string& name, std::vector<std::pair<AcDbObjectId, int>> refs = {}) {
        auto* entity = new GraphTestEntity;
        entity->m_name = name;
        entity->m_refs = std::move(refs);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    void Touch(const AcDbObjectId& id) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
        object->assertWriteEnabled();
        object->close();
    }

    Tarvel::CObjRelGraph* m_graph = nullptr;
};

TEST_F(ObjRelGraphTest, AppendedEntitiesRecordTheirReferencesAndTheInverses) {
    const AcDbObjectId style = AddStyle(), owner = AddEntity("owner");
    const AcDbObjectId entity = AddEntity("entity", {{style, 1}, {owner, 5}, {style, 1}});
    EXPECT_TRUE(m_graph->IsTracked(entity));
    EXPECT_TRUE(m_graph->IsTracked(owner));
    AcDbObjectIdArray ids;
    AcArray<int> kinds;
    m_graph->GetRelations(entity, ids, kinds);
    ASSERT_EQ(ids.length(), 2); // the repeated reference once
    EXPECT_EQ(ids[0], style);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 5);
    struct Row {
        AcDbObjectId of;
        int inverse;
    };
    for (const Row& row : {Row{style, 0}, Row{owner, 4}}) {
        AcDbObjectIdArray back;
        AcArray<int> backKinds;
        m_graph->GetRelations(row.of, back, backKinds);
        ASSERT_EQ(back.length(), 1);
        EXPECT_EQ(back[0], entity);
        EXPECT_EQ(backKinds[0], row.inverse);
    }
    // The same id with another kind is another relation.
    Tarvel::CObjReferenceMap more(Tarvel::CObjReferenceMap::kRelations);
    more.AddOwnerReference(style);
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(opened, entity, AcDb::kForRead), Acad::eOk);
    m_graph->AddReferences(opened, more);
    opened->close();
    ids.setLogicalLength(0);
    kinds.setLogicalLength(0);
    m_graph->GetRelations(entity, ids, kinds);
    EXPECT_EQ(ids.length(), 3);
}

TEST_F(ObjRelGraphTest, ModifyingAStyleUpdatesItsEntities) {
    const AcDbObjectId style = AddStyle();
    AddEntity("a", {{style, 1}});
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(opened, style, AcDb::kForRead), Acad::eOk);
    m_graph->AddObject(opened, true);
    opened->close();
    g_log.clear();
    Touch(style);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a updated"}));
}

TEST_F(ObjRelGraphTest, ErasingAnOwnerErasesWhatItOwnsAndUnerasingTellsThem) {
    const AcDbObjectId owner = AddEntity("owner");
    const AcDbObjectId owned = AddEntity("owned", {{owner, 5}});
    g_log.clear();
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(opened, owner, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(opened->erase(), Acad::eOk);
    opened->close();
    EXPECT_TRUE(owned.isErased());
    ASSERT_EQ(acdbOpenAcDbObject(opened, owner, AcDb::kForWrite, true), Acad::eOk);
    ASSERT_EQ(opened->erase(false), Acad::eOk);
    opened->close();
    EXPECT_EQ(g_log, (std::vector<std::string>{"owned told 2/4", "owned told 3/4"}));
}

TEST_F(ObjRelGraphTest, AnOwnedEntityThatHandlesTheErasureStays) {
    const AcDbObjectId owner = AddEntity("owner");
    const AcDbObjectId owned = AddEntity("owned", {{owner, 5}});
    GraphTestEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, owned, AcDb::kForWrite), Acad::eOk);
    entity->m_handles = true;
    entity->close();
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(opened, owner, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(opened->erase(), Acad::eOk);
    opened->close();
    EXPECT_FALSE(owned.isErased());
}

TEST_F(ObjRelGraphTest, NothingIsPassedOnWhilePasting) {
    const AcDbObjectId style = AddStyle();
    Recorder recorder("style");
    m_graph->SetObjectMsgObject(style, &recorder);
    struct Row {
        const wchar_t* command;
        size_t messages;
    };
    for (const Row& row : {Row{L"move", 1}, Row{L"PASTEORIG", 0}, Row{L"pasteclip", 0}}) {
        SCOPED_TRACE(std::string(row.command, row.command + wcslen(row.command)));
        InCommand editor(row.command);
        Tarvel::getApplicationServices()->SetEditorServices(&editor);
        g_log.clear();
        Touch(style);
        Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        EXPECT_EQ(g_log.size(), row.messages);
    }
}

TEST_F(ObjRelGraphTest, RemovingAMessageObjectRemovesEveryEntryOfIt) {
    const AcDbObjectId a = AddStyle(), b = AddEntity("b");
    Recorder recorder("r");
    m_graph->SetObjectMsgObject(a, &recorder);
    m_graph->SetObjectMsgObject(a, &recorder); // once
    m_graph->SetObjectMsgObject(b, &recorder);
    g_log.clear();
    Touch(a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r message 1"}));
    m_graph->RemoveObjectMsgObject(&recorder);
    g_log.clear();
    Touch(a);
    Touch(b);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ObjRelGraphTest, CollectingOneKindEndsOnACycle) {
    const AcDbObjectId a = AddEntity("a"), b = AddEntity("b", {{a, 5}});
    Tarvel::CObjReferenceMap back(Tarvel::CObjReferenceMap::kRelations);
    back.AddOwnerReference(b);
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(opened, a, AcDb::kForRead), Acad::eOk);
    m_graph->AddReferences(opened, back); // a owned by b, b owned by a
    opened->close();
    AcDbObjectIdArray ids;
    AcArray<int> kinds;
    m_graph->CollectRelated(a, 5, false, ids, kinds);
    EXPECT_EQ(ids.length(), 0);
    m_graph->CollectRelated(a, 5, true, ids, kinds);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
}

TEST_F(ObjRelGraphTest, ExplodingUnderTheExplodeCommandIncludesWhatTheEntityOwns) {
    const AcDbObjectId owner = AddEntity("owner");
    AddEntity("owned", {{owner, 5}});
    struct Row {
        const wchar_t* command;
        int pieces;
    };
    for (const Row& row : {Row{L"move", 1}, Row{L"EXPLODE", 2}}) {
        InCommand editor(row.command);
        Tarvel::getApplicationServices()->SetEditorServices(&editor);
        GraphTestEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, owner, AcDb::kForRead), Acad::eOk);
        AcDbVoidPtrArray pieces;
        EXPECT_EQ(entity->explode(pieces), Acad::eOk);
        entity->close();
        Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        EXPECT_EQ(pieces.length(), row.pieces);
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
    }
}

TEST(RelationTypeName, NamesTheKnownKindsAndCallsTheRestUnknown) {
    struct Row {
        int kind;
        const wchar_t* text;
    };
    for (const Row& row :
         {Row{-1, L"NotApplicable"}, Row{0, L"DisplayRefOf"}, Row{1, L"DisplayRefFor"}, Row{2, L"Unknown"},
          Row{3, L"Unknown"}, Row{4, L"OwnerOf"}, Row{5, L"OwnedBy"}, Row{6, L"Unknown"}}) {
        CString text;
        EXPECT_STREQ(Tarvel::RelationTypeName(row.kind, text), row.text);
        EXPECT_STREQ(text.GetString(), row.text);
    }
}

} // namespace
