// Association records and the association queue.
#include "dbframe/assoc.h"
#include "dbframe/dbentity.h"
#include "dbframe/filers.h"
#include "dbframe/listeners.h"
#include "dbframe/params.h"
#include "dbframe/services.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Every Evaluate call of the test constraint appends one "value:parameter count" string here, so a
// test can check which constraints ran and in what order. It outlives a single test, which is why
// SetUp clears it.
std::vector<std::string> g_evaluated;
} // namespace

// A constraint that files a number and, when its number is negative, asks
// to be removed (outside the unnamed namespace: its members are the class
// tree's).
class AssocTestConstraint : public Tarvel::CObjectConstraint {
public:
    ACRX_DECLARE_MEMBERS(AssocTestConstraint);
    // Reading a record creates the constraint from its class name alone and then lets DwgInFields
    // fill in the number, so a constructor without arguments has to exist.
    AssocTestConstraint() = default;
    explicit AssocTestConstraint(int value) : m_value(value) {}
    int m_value = 0;

    // A null list is logged as -1 and an empty one as 0, which keeps the two apart: value 7 with
    // an empty list gives "7:0", with no list "7:-1".
    void Evaluate(AcDbObject*, Tarvel::CParamInfoList* params, AcDbObject*, bool& remove) override {
        g_evaluated.push_back(std::to_string(m_value) + ":" +
                              std::to_string(params ? params->GetSize() : -1));
        // Removal is only requested through this flag. The constraint does not delete itself, so
        // the caller is still in charge of the list it is walking.
        remove = m_value < 0;
    }
    // The number is filed as one 32-bit integer. RecordBytes writes the same integer by hand after
    // the class name, so a change here has to be made there and in DwgInFields too.
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override { return filer->writeInt32(m_value); }
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override { return filer->readInt32(&m_value); }
};
// This supplies the class description behind desc() and rxInit(), and lets the class be created by
// name when a record is read.
ACRX_CONS_DEFINE_MEMBERS(AssocTestConstraint, CObjectConstraint, 1)

namespace {

// Editor services whose current drawing is the given one.
class CurrentDrawing : public Tarvel::CAppEditorServices {
public:
    explicit CurrentDrawing(AcDbDatabase* db) : m_db(db) {}
    AcDbDatabase* GetCurrentDatabase() override { return m_db; }

private:
    // Borrowed from the fixture or null; this class does not close or delete the drawing.
    AcDbDatabase* m_db;
};

// Records the parameter count of each modification it is told about, so both the number of calls
// and their contents can be compared with one vector.
class Modified : public Tarvel::CObjectListener {
public:
    explicit Modified(AcRxClass* cls) : CObjectListener(cls) {}
    void OnModified(AcDbObject*, Tarvel::CParamInfoList* params) override {
        sizes.push_back(params->GetSize());
    }
    std::vector<INT_PTR> sizes;
};

class AssocTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    // The base SetUp comes first because Db() is needed below. The class must be registered before
    // the hierarchy is built, or the runtime class tree would lack it. Reset follows once the test
    // drawing is the current one.
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        AssocTestConstraint::rxInit();
        acrxBuildClassHierarchy();
        g_evaluated.clear();
        m_editor = std::make_unique<CurrentDrawing>(Db());
        Tarvel::getApplicationServices()->SetEditorServices(m_editor.get());
        m_manager.Reset();
    }
    void TearDown() override {
        // The application services hold a plain pointer to m_editor, which is destroyed with the
        // fixture, so the pointer is withdrawn before the drawing is taken down.
        Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        suitetest::DrawingTest::TearDown();
    }

    // Adds a short line at height y and hands back only its id. Both the space and the line are
    // closed here, so callers can open them in whatever mode they need. EXPECT is used since a
    // fatal assertion cannot stand in a function that returns a value.
    AcDbObjectId AddLine(double y) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000 + y, 0), AcGePoint3d(500010, 3000000 + y, 0));
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        space->close();
        line->close();
        return id;
    }

    // Builds a list with one parameter per id, all for the line class. The caller owns the
    // returned list.
    static Tarvel::CParamInfoList* Params(std::initializer_list<int> ids) {
        auto* list = new Tarvel::CParamInfoList;
        for (int id : ids)
            list->Add(new Tarvel::CParamInfo(id, AcDbLine::desc()));
        return list;
    }

    // The list is deleted straight after the call, so later checks of queued parameters count on
    // the manager not holding on to this pointer.
    void QueueModified(const AcDbObjectId& id, std::initializer_list<int> params) {
        Tarvel::CParamInfoList* list = Params(params);
        m_manager.Queue(id, Tarvel::CAssocManager::kModified, list);
        delete list;
    }

    std::unique_ptr<CurrentDrawing> m_editor;
    Tarvel::CAssocManager m_manager;
};

// Six calls end as four entries. The parameter sets {1, 2} and {2, 3} share the 2 and join to
// three, and the second erasure of b adds nothing.
TEST_F(AssocTest, TheQueueJoinsRepeatedEventsOfOneObject) {
    const AcDbObjectId a = AddLine(0), b = AddLine(1);
    QueueModified(a, {1, 2});
    QueueModified(a, {2, 3});   // joins: 1, 2, 3
    m_manager.QueueAppended(a); // before the modification
    m_manager.QueueErased(b);
    m_manager.QueueErased(b); // once
    QueueModified(b, {4});
    // Fatal on purpose, as the loop below reads entries 0 to 3 by index.
    ASSERT_EQ(m_manager.GetQueueCount(), 4);
    struct Row {
        AcDbObjectId id;
        int kind;
        INT_PTR params;
    };
    // The kinds follow from the calls above: 0 is appended, 1 modified, 2 erased. The appended row
    // of a stands first although it was queued last of a's events, while b keeps its order of
    // erased, then modified.
    const Row expected[] = {{a, 0, 0}, {a, 1, 3}, {b, 2, 0}, {b, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        AcDbObjectId id;
        int kind = -1;
        const Tarvel::CParamInfoList* params = nullptr;
        m_manager.GetQueueEntry(i, id, kind, params);
        EXPECT_EQ(id, expected[i].id);
        EXPECT_EQ(kind, expected[i].kind);
        // Entries queued without parameters must still give an empty list rather than null.
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->GetSize(), expected[i].params);
    }
}

TEST_F(AssocTest, NothingIsQueuedOutsideTheRememberedCurrentDrawing) {
    // Built with default contents so that it has a layer zero, whose id is valid but belongs to a
    // drawing that is not current.
    AcDbDatabase other(true, true);
    AcDbObjectId elsewhere = other.layerZero();
    m_manager.QueueModified(elsewhere);
    EXPECT_EQ(m_manager.GetQueueCount(), 0);
    CurrentDrawing none(nullptr);
    // With no current drawing even an object of the test drawing is refused. AddLine still works
    // because it uses Db() directly.
    Tarvel::getApplicationServices()->SetEditorServices(&none);
    m_manager.QueueModified(AddLine(0));
    // The local services object is about to go out of scope, and the disabled case below must fail
    // for being disabled, not for lack of a current drawing.
    Tarvel::getApplicationServices()->SetEditorServices(m_editor.get());
    EXPECT_EQ(m_manager.GetQueueCount(), 0);
    m_manager.SetEnabled(false);
    m_manager.QueueModified(AddLine(1));
    EXPECT_EQ(m_manager.GetQueueCount(), 0);
}

// The two lines take turns, a for even i and b for odd, so no two neighbouring events are for the
// same object and all 1500 stay separate entries.
TEST_F(AssocTest, ALongQueueIsProcessedInRunsOfAtMost1001) {
    const AcDbObjectId a = AddLine(0), b = AddLine(1);
    for (int i = 0; i < 1500; ++i)
        m_manager.QueueModified(i % 2 ? b : a);
    ASSERT_EQ(m_manager.GetQueueCount(), 1500);
    m_manager.SetCommandName(L"MOVE");
    m_manager.Process();
    // One run takes 1001 entries from the front: 1500 - 1001 = 499 remain for the second call.
    EXPECT_EQ(m_manager.GetQueueCount(), 499);
    // The command name is dropped after the first run, even though entries are still waiting.
    EXPECT_EQ(m_manager.GetCommandName(), CString(L""));
    m_manager.Process();
    EXPECT_EQ(m_manager.GetQueueCount(), 0);
}

TEST_F(AssocTest, ProcessingTellsTheListenersOfABaseClass) {
    // AcDbLine derives from AcDbCurve, so a listener registered for the curve class must hear of a
    // modified line.
    Modified listener(AcDbCurve::desc());
    Tarvel::CListenerManager* listeners = Tarvel::getListenerManager();
    listeners->AddListener(&listener);
    QueueModified(AddLine(0), {1, 2});
    m_manager.Process();
    // The listener is a local object and the manager was given its address, so it is taken out
    // before the test can end.
    listeners->RemoveListener(&listener);
    // One element with the value 2 means exactly one notification, carrying both parameters.
    EXPECT_EQ(listener.sizes, (std::vector<INT_PTR>{2}));
}

// The first constraint has a negative number and asks to be removed during the walk. If removal
// shifted the list without adjusting the position, the second one would be skipped and "7:0" would
// be missing.
TEST_F(AssocTest, AConstraintAskingToGoIsRemovedAndTheNextStillEvaluated) {
    const AcDbObjectId first = AddLine(0), second = AddLine(1), third = AddLine(2);
    ASSERT_EQ(m_manager.AddAssociation(first, second, new AssocTestConstraint(-1)), Acad::eOk);
    ASSERT_EQ(m_manager.AddAssociation(first, third, new AssocTestConstraint(7)), Acad::eOk);
    AcDbObject* object = nullptr;
    // The object is open for read only, and the removal must still succeed.
    ASSERT_EQ(acdbOpenAcDbObject(object, first, AcDb::kForRead), Acad::eOk);
    Tarvel::CParamInfoList params;
    EXPECT_EQ(m_manager.EvaluateAssociations(object, &params), Acad::eOk);
    EXPECT_EQ(g_evaluated, (std::vector<std::string>{"-1:0", "7:0"}));
    AcArray<AcRxClass*> classes;
    // A pair with no constraint left is no error: the call succeeds and adds no class.
    EXPECT_EQ(m_manager.GetAssociationClasses(object, second, classes), Acad::eOk);
    EXPECT_EQ(classes.length(), 0);
    EXPECT_EQ(m_manager.GetAssociationClasses(object, third, classes), Acad::eOk);
    EXPECT_EQ(classes.length(), 1);
    object->close();
}

TEST_F(AssocTest, TheRecordIsFoundOrMadeInTheExtensionDictionary) {
    const AcDbObjectId line = AddLine(0);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, line, AcDb::kForRead), Acad::eOk);
    AcDbObjectId record;
    // This lookup has to come before the creating one, as it shows that asking without the create
    // flag makes no record.
    EXPECT_EQ(Tarvel::CAssocManager::GetAssocRecordId(object, record, false), Acad::eKeyNotFound);
    EXPECT_EQ(Tarvel::CAssocManager::GetAssocRecordId(object, record, true), Acad::eOk);
    AcDbObjectId again;
    EXPECT_EQ(Tarvel::CAssocManager::GetAssocRecordId(object, again, false), Acad::eOk);
    // The same id proves that the creating call stored the record where the plain lookup finds it.
    EXPECT_EQ(again, record);
    object->close();
}

// A record's bytes with its entries, for the reader's table.
std::vector<char> RecordBytes(AcDbDatabase* db, Adesk::UInt32 version,
                              const std::vector<std::pair<const wchar_t*, int>>& entries, AcDbObjectId id) {
    Tarvel::CDbObjectAssoc base;
    AcDbMemoryDwgFiler out(db, AcDb::kFileFiler);
    // The qualified call files only the AcDbObject part. The virtual one would also write the
    // record's own version and count, which are written by hand below to allow invalid values.
    base.AcDbObject::dwgOutFields(&out);
    out.writeUInt32(version);
    // Layout after the base data: 32-bit version, 16-bit entry count, then for each entry a soft
    // pointer, the class name and the constraint's own data.
    out.writeInt16(static_cast<Adesk::Int16>(entries.size()));
    for (const auto& [cls, value] : entries) {
        out.writeSoftPointerId(AcDbSoftPointerId(id));
        out.writeString(cls);
        out.writeInt32(value);
    }
    // The buffer belongs to the local filer, so the bytes are copied out before it is destroyed.
    const char* data = reinterpret_cast<const char*>(out.buffer());
    return std::vector<char>(data, data + out.size());
}

TEST_F(AssocTest, ARecordReadsOnlyConstraintClassesAndNoNewerVersion) {
    const AcDbObjectId line = AddLine(0);
    struct Row {
        const char* what;
        Adesk::UInt32 version;
        std::vector<std::pair<const wchar_t*, int>> entries;
        Acad::ErrorStatus expected;
        int count;
    };
    // The last row names a class that does exist at run time, so finding the class is not enough;
    // it must derive from the constraint class. The refused rows expect a count of 0, so no entry
    // remains after a failure.
    const Row rows[] = {
        {"constraints", 1, {{L"AssocTestConstraint", 4}, {L"AssocTestConstraint", 5}}, Acad::eOk, 2},
        {"newer version", 2, {{L"AssocTestConstraint", 4}}, Acad::eMakeMeProxy, 0},
        {"unknown class", 1, {{L"NoSuchConstraint", 4}}, Acad::eMakeMeProxy, 0},
        {"a class that is no constraint", 1, {{L"AcDbLine", 4}}, Acad::eMakeMeProxy, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<char> bytes = RecordBytes(Db(), row.version, row.entries, line);
        // A new record for each row, so that entries read for one row cannot be counted in the
        // next.
        Tarvel::CDbObjectAssoc record;
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(bytes.data(), bytes.size());
        EXPECT_EQ(record.dwgInFields(&in), row.expected);
        EXPECT_EQ(record.GetCount(), row.count);
    }
    Tarvel::CDbObjectAssoc record;
    const std::vector<char> bytes = RecordBytes(Db(), 1, {{L"AssocTestConstraint", 9}}, line);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(bytes.data(), bytes.size());
    ASSERT_EQ(record.dwgInFields(&in), Acad::eOk);
    // The cast holds because the only entry was written under this class name. The 9 shows that
    // the constraint's own data was read from the right position.
    EXPECT_EQ(static_cast<AssocTestConstraint*>(record.GetConstraintAt(0))->m_value, 9);
    EXPECT_EQ(record.GetIdAt(0), line);
}

TEST_F(AssocTest, ARecordTooLongToCountIsRefusedNotCut) {
    Tarvel::CDbObjectAssoc record;
    const AcDbObjectId line = AddLine(0);
    // The loop includes the limit itself and so adds kMaxEntries + 1 entries, one more than may be
    // filed.
    for (int i = 0; i <= Tarvel::CDbObjectAssoc::kMaxEntries; ++i)
        record.Add(line, new AssocTestConstraint(i));
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    EXPECT_EQ(record.dwgOutFields(&out), Acad::eInvalidInput);
}

TEST_F(AssocTest, AnAssociationRecordKeepsItsHashThroughDxf) {
    const AcDbObjectId first = AddLine(0), second = AddLine(1);
    ASSERT_EQ(m_manager.AddAssociation(first, second, new AssocTestConstraint(42)), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, first, AcDb::kForRead), Acad::eOk);
    AcDbObjectId recordId;
    // Called without the create flag: AddAssociation must already have made the record on the
    // first object.
    ASSERT_EQ(Tarvel::CAssocManager::GetAssocRecordId(object, recordId, false), Acad::eOk);
    object->close();
    unsigned char before[16] = {}, after[16] = {};
    ASSERT_EQ(Tarvel::getObjectHash(recordId, before), Acad::eOk);

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Built without default contents, as the DXF text brings in its own tables and dictionaries.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    // Object ids differ between databases but handles survive the DXF text, so the handle leads to
    // the same record in the reopened drawing.
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, recordId.handle()), Acad::eOk);
    Tarvel::CDbObjectAssoc* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, again, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(record->GetCount(), 1);
    // Closed before hashing, as the record was closed before the first hash, so both are taken
    // under the same conditions.
    record->close();
    ASSERT_EQ(Tarvel::getObjectHash(again, after), Acad::eOk);
    // Comparing the arrays directly would compare addresses. Strings built from a range keep zero
    // bytes, so all 16 take part.
    EXPECT_EQ(std::string(before, before + 16), std::string(after, after + 16));
}

} // namespace
