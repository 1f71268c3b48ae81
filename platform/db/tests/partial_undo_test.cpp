// Partial undo: an object that writes its own undo records gets them back in
// applyPartialUndo (instead of a restore of the whole object), while
// isUndoing() is true; what it records then redoes the change.
#include "db/dbdict.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
int gWholeRestores = 0;   // dwgInFields through an undo filer
int gPartialApplied = 0;  // records handed to applyPartialUndo
bool gSawUndoing = false; // isUndoing() while one was applied
} // namespace

// A name changed with a partial undo record of its own, and a width changed
// with the host's automatic undo.
class PartialNamed : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(PartialNamed);
    enum Code : Adesk::Int16 { kName = 1 };

    const wchar_t* name() const {
        assertReadEnabled();
        return mName.GetString();
    }
    double width() const {
        assertReadEnabled();
        return mWidth;
    }
    Acad::ErrorStatus setName(const wchar_t* name) {
        if (mName == name) return Acad::eOk;
        assertWriteEnabled(false, true);
        if (AcDbDwgFiler* f = undoFiler()) {
            f->writeAddress(desc());
            f->writeInt16(kName);
            f->writeString(mName);
        }
        mName = name;
        return Acad::eOk;
    }
    void setWidth(double w) {
        assertWriteEnabled();
        mWidth = w;
    }

    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* f, AcRxClass* cls) override {
        if (cls != desc()) return AcDbObject::applyPartialUndo(f, cls);
        ++gPartialApplied;
        gSawUndoing = isUndoing();
        Adesk::Int16 code = 0;
        f->readInt16(&code);
        if (code != kName) return Acad::eOk;
        AcString old;
        f->readString(old);
        return setName(old.GetString());
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        f->writeString(mName);
        f->writeDouble(mWidth);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        if (f->filerType() == AcDb::kUndoFiler && !isCancelling()) ++gWholeRestores;
        f->readString(mName);
        f->readDouble(&mWidth);
        return f->filerStatus();
    }

private:
    AcString mName = L"K0+000";
    double mWidth = 3.5;
};
ACRX_DXF_DEFINE_MEMBERS(PartialNamed, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, PARTIALNAMED,
                        "PartialUndoTestApp")

namespace {

class PartialUndo : public ::testing::Test {
protected:
    void SetUp() override {
        static bool once = [] {
            AcDbDatabase warmUp(false, true);
            PartialNamed::rxInit();
            acrxBuildClassHierarchy();
            return true;
        }();
        (void)once;
        db = std::make_unique<AcDbDatabase>(true, true);
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* obj = new PartialNamed;
        ASSERT_EQ(nod->setAt(L"STATION", obj, id), Acad::eOk);
        obj->close();
        nod->close();
        db->disableUndoRecording(false); // from here on, as in a document
        gWholeRestores = gPartialApplied = 0;
        gSawUndoing = false;
    }

    // Changes the object in one write open.
    template <class F> void change(F&& f) {
        PartialNamed* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        f(obj);
        obj->close();
    }
    std::pair<std::wstring, double> state() {
        PartialNamed* obj = nullptr;
        EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
        if (obj == nullptr) return {};
        std::pair<std::wstring, double> s{obj->name(), obj->width()};
        obj->close();
        return s;
    }

    std::unique_ptr<AcDbDatabase> db;
    AcDbObjectId id;
};

} // namespace

TEST_F(PartialUndo, UndoAndRedoThroughTheObjectsOwnRecords) {
    struct Case {
        const char* what;
        void (*edit)(PartialNamed*);
        std::pair<std::wstring, double> after;
        int partialRecords; // applied on undo; 0: the whole object is restored
    };
    const Case cases[] = {
        {"one rename", [](PartialNamed* o) { o->setName(L"K0+020"); }, {L"K0+020", 3.5}, 1},
        {"two renames in one open, taken back last first",
         [](PartialNamed* o) {
             o->setName(L"K0+020");
             o->setName(L"K0+040");
         },
         {L"K0+040", 3.5},
         2},
        {"a rename beside a change with automatic undo",
         [](PartialNamed* o) {
             o->setName(L"K0+020");
             o->setWidth(7.25);
         },
         {L"K0+020", 7.25},
         0},
        {"the same name again: nothing recorded",
         [](PartialNamed* o) { o->setName(L"K0+000"); },
         {L"K0+000", 3.5},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int mark = db->setUndoMark();
        change(c.edit);
        EXPECT_EQ(state(), c.after);
        ASSERT_TRUE(db->undoBackTo(mark));
        EXPECT_EQ(state(), std::make_pair(std::wstring(L"K0+000"), 3.5));
        if (c.partialRecords < 0) {
            EXPECT_EQ(db->redoStepCount(), 0);
            continue;
        }
        EXPECT_EQ(gPartialApplied, c.partialRecords);
        EXPECT_EQ(gWholeRestores, c.partialRecords == 0 ? 1 : 0);
        EXPECT_EQ(gSawUndoing, c.partialRecords > 0);
        // Redo, and undo the redo again.
        ASSERT_TRUE(db->redo());
        EXPECT_EQ(state(), c.after);
        EXPECT_FALSE(db->redo());
        ASSERT_TRUE(db->undoOneStep());
        EXPECT_EQ(state(), std::make_pair(std::wstring(L"K0+000"), 3.5));
    }
    // isUndoing is over once the undo is.
    PartialNamed* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(obj->isUndoing());
    obj->close();
}

TEST_F(PartialUndo, NoUndoFilerWhileNothingIsRecorded) {
    // Not open for write, undo recording off, a new object not yet closed.
    PartialNamed* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->undoFiler(), nullptr);
    obj->close();
    db->disableUndoRecording(true);
    change([](PartialNamed* o) {
        EXPECT_EQ(o->undoFiler(), nullptr);
        o->setName(L"K0+100");
    });
    db->disableUndoRecording(false);
    EXPECT_FALSE(db->undoOneStep());
    EXPECT_EQ(state().first, L"K0+100");
    auto* fresh = new PartialNamed;
    AcDbObjectId freshId;
    ASSERT_EQ(db->addAcDbObject(freshId, fresh), Acad::eOk);
    EXPECT_EQ(fresh->undoFiler(), nullptr);
    fresh->close();
}

// A new change drops what could be redone; an append undone is redone with
// the object as it was.
TEST_F(PartialUndo, RedoOfAppendsAndAfterANewChange) {
    struct Heard : AcDbDatabaseReactor {
        int unappended = 0, reappended = 0;
        void objectUnAppended(const AcDbDatabase*, const AcDbObject*) override { ++unappended; }
        void objectReAppended(const AcDbDatabase*, const AcDbObject*) override { ++reappended; }
    } heard;
    db->addReactor(&heard);
    int mark = db->setUndoMark();
    AcDbObjectId second;
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* obj = new PartialNamed;
        obj->setName(L"K1+500");
        ASSERT_EQ(nod->setAt(L"SECOND", obj, second), Acad::eOk);
        obj->close();
        nod->close();
    }
    ASSERT_TRUE(db->undoBackTo(mark));
    AcDbObject* gone = nullptr;
    EXPECT_EQ(acdbOpenObject(gone, second, AcDb::kForRead), Acad::ePermanentlyErased);
    EXPECT_EQ(heard.unappended, 1);
    ASSERT_TRUE(db->redo());
    EXPECT_EQ(heard.reappended, 1);
    PartialNamed* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, second, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(back->name(), L"K1+500");
    back->close();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(nod->getAt(L"SECOND"), second);
    nod->close();

    // Undone again (the object and the dictionary it went into are one
    // change), then a new change: nothing is left to redo (and the object
    // held for it goes).
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_FALSE(db->undoOneStep());
    EXPECT_EQ(db->redoStepCount(), 1);
    change([](PartialNamed* o) { o->setName(L"K0+060"); });
    EXPECT_EQ(db->redoStepCount(), 0);
    EXPECT_FALSE(db->redo());
    db->removeReactor(&heard);
}
