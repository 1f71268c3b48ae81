// Objects of a module's classes across the module's unload and load: proxies
// under the same ids while it is away (in every open drawing and in a file
// saved then), objects of the classes again when it comes back, and the
// drawings' reactors told once per drawing.
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbundostop.h"
#include "db/dxffile.h"
#include "rx/dynlinker.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace proxyreload {

// The same string loads and unloads the module and is expected back as the application name in the
// reactor's calls.
constexpr const wchar_t* kModule = L"dbproxymod.arx";

// Records the calls instead of checking them, so a test can ask afterwards how many came and with
// which ids. The id array is lent by reference for the call, so a copy is kept.
struct Told : AcDbDatabaseReactor {
    struct Call {
        std::wstring app;
        AcDbObjectIdArray ids;
    };
    std::vector<Call> calls;
    void proxyResurrectionCompleted(const AcDbDatabase*, const wchar_t* appname,
                                    AcDbObjectIdArray& objects) override {
        calls.push_back({appname ? appname : L"", objects});
    }
};

struct Watch : AcDbObjectReactor {
    int changes = 0;
    void modified(const AcDbObject*) override { ++changes; }
};

// One open drawing: a mark in model space with extended data, an extension
// dictionary and a persistent reactor (the data object), and a data object
// in the named objects dictionary.
struct Drawing {
    // Members are destroyed in reverse order, so the reactor goes before the database. The
    // destructor therefore detaches it first, while both are alive; otherwise the closing database
    // would still hold a pointer to a dead reactor.
    std::unique_ptr<AcDbDatabase> db;
    AcDbObjectId mark, data, extDict;
    Told told;

    ~Drawing() {
        // The pointer is null when a drawing was declared but not built.
        if (db) db->removeReactor(&told);
    }
};

// Gives a new object of a module class its data through its DXF filing.
template <class Fill> AcDbObject* made(const wchar_t* className, AcDbDatabase* db, Fill fill) {
    // The class is found by its name at run time, so the test needs no header of the module, but
    // the module must be loaded.
    AcRxClass* cls = acrxFindAcRxClass(className);
    EXPECT_NE(cls, nullptr);
    if (cls == nullptr) return nullptr;
    auto* o = AcDbObject::cast(cls->create());
    AcDbResBufDxfFiler f(db);
    fill(f);
    // Filling leaves the filer at its end; without the rewind the object would find no groups to
    // read.
    f.rewind();
    EXPECT_EQ(o->dxfInFields(&f), Acad::eOk);
    return o;
}

// The order matters: the application name is registered before the extended data uses it, and the
// data object gets its id before the mark names it as a reactor. The drawing's own reactor is
// attached last, once everything is in place.
void build(Drawing& d, double x, const wchar_t* name) {
    d.db = std::make_unique<AcDbDatabase>(true, true);
    AcDbDatabase* db = d.db.get();
    ASSERT_TRUE(acdbRegApp(L"PROXYTEST", db));
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    AcDbObject* data = made(L"ProxyTestData", db, [&](AcDbResBufDxfFiler& f) {
        f.writeItem(100, L"ProxyTestData");
        f.writeInt32(90, 7);
        f.writeItem(1, name);
    });
    ASSERT_NE(data, nullptr);
    // The dictionary becomes the owner and the new id comes back in the drawing's record, so the
    // object is closed from here on, not deleted.
    ASSERT_EQ(nod->setAt(L"PROXYTEST", data, d.data), Acad::eOk);
    data->close();
    nod->close();
    // The groups go from base class to derived class, each part under its own marker 100, as the
    // object reads them back in that order.
    auto* mark = AcDbEntity::cast(made(L"ProxyTestMark", db, [&](AcDbResBufDxfFiler& f) {
        f.writeItem(100, L"AcDbEntity");
        f.writeItem(8, L"0");
        f.writeItem(100, L"ProxyTestMark");
        f.writeItem(10, AcGePoint3d(x, 3000000.5, 0));
        f.writeItem(40, 2.5);
    }));
    ASSERT_NE(mark, nullptr);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(d.mark, mark), Acad::eOk);
    ms->close();
    resbuf* xd = acutNewRb(1001);
    // Releasing the list frees its strings too, so the name has to be an allocated copy and not
    // the literal.
    xd->resval.rstring = acutNewString(L"PROXYTEST");
    xd->rbnext = acutNewRb(1070);
    xd->rbnext->resval.rint = 42;
    EXPECT_EQ(mark->setXData(xd), Acad::eOk);
    // The list given to the mark stays the caller's to release.
    acutRelRb(xd);
    EXPECT_EQ(mark->createExtensionDictionary(), Acad::eOk);
    // The id is kept so that the tests can tell the same dictionary from one made anew.
    d.extDict = mark->extensionDictionary();
    mark->addPersistentReactor(d.data);
    mark->close();
    db->addReactor(&d.told);
}

// The groups an object's DXF filing writes, as text.
std::wstring dataOf(AcDbDatabase* db, AcDbObjectId id) {
    // The text starts with the class name and then has one piece per group, such as " 8=0" or "
    // 40=2.500000". An object and its proxy thus differ even where their groups agree, and
    // comparing two texts checks class, data and order at once.
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    if (o == nullptr) return L"";
    AcDbResBufDxfFiler f(db);
    o->dxfOutFields(&f);
    std::wstring s = o->isA()->name();
    for (const resbuf* rb = f.items(); rb; rb = rb->rbnext) {
        s += L" " + std::to_wstring(rb->restype) + L"=";
        switch (acdbGroupCodeToType(rb->restype)) {
        case AcDb::kDwgText:
            s += rb->resval.rstring ? rb->resval.rstring : L"";
            break;
        case AcDb::kDwgReal:
            s += std::to_wstring(rb->resval.rreal);
            break;
        case AcDb::kDwg3Real:
            for (double v : rb->resval.rpoint)
                s += std::to_wstring(v) + L",";
            break;
        case AcDb::kDwgInt16:
            s += std::to_wstring(rb->resval.rint);
            break;
        case AcDb::kDwgInt32:
            s += std::to_wstring(rb->resval.rlong);
            break;
        default: {
            // Ids by handle: ads names are the drawing's own.
            AcDbObjectId id;
            // A null id, or one that can't be resolved, is shown as handle 0.
            wchar_t h[20] = L"0";
            if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) id.handle().getIntoAsciiBuffer(h, 20);
            s += h;
            break;
        }
        }
    }
    o->close();
    return s;
}

std::string dxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

std::unique_ptr<AcDbDatabase> readBack(const std::string& text) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    return db;
}

AcDbObjectId idOf(AcDbDatabase* db, AcDbObjectId in) {
    AcDbObjectId id;
    // The second argument is false, so a handle the database doesn't know is an error and no empty
    // id is made for it. Handles survive a save while ids belong to one database, which is how an
    // object is found again in its copy.
    EXPECT_EQ(db->getAcDbObjectId(id, false, in.handle()), Acad::eOk);
    return id;
}

std::wstring classOf(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    // An object that can't be opened gives an empty name, which then fails the comparison with an
    // expected class.
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return L"";
    std::wstring name = o->isA()->name();
    o->close();
    return name;
}

bool holds(const AcDbObjectIdArray& ids, AcDbObjectId id) {
    return ids.contains(id);
}

struct ProxyReload : ::testing::Test {
    void SetUp() override {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        // Without the build directory the module can't be located, so the tests are skipped, not
        // failed.
        if (build == nullptr) GTEST_SKIP() << "SUITE_BUILD_DIR not set";
        const char* old = std::getenv("SUITE_MODULE_PATH");
        // The text is copied because the pointer from getenv may not outlive the setenv below.
        if (old) saved = old, hadOld = true;
        // The path is set before the load, as the module is asked for by its bare file name.
        setenv("SUITE_MODULE_PATH", (std::string(build) + "/tests/dbmodules").c_str(), 1);
        ASSERT_TRUE(acrxLoadModule(kModule, false)) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        // The result isn't checked, since a test that stops early may have left the module
        // unloaded already.
        acrxUnloadModule(kModule);
        if (hadOld)
            setenv("SUITE_MODULE_PATH", saved.c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
    }
    std::string saved;
    // Tells a variable that was not set from one set to an empty string; the saved text is empty
    // in both cases.
    bool hadOld = false;
};

TEST_F(ProxyReload, UnloadLeavesProxiesThatAReloadResurrects) {
    // Both drawings stay open through the unload and the reload, so each step is checked on two
    // databases at once.
    Drawing d[2];
    build(d[0], 500010.25, L"甲");
    build(d[1], 500020.75, L"second");
    // First index is the drawing; second is 0 for the mark and 1 for the data object.
    std::wstring before[2][2];
    for (int k = 0; k < 2; ++k) {
        before[k][0] = dataOf(d[k].db.get(), d[k].mark);
        before[k][1] = dataOf(d[k].db.get(), d[k].data);
        EXPECT_EQ(classOf(d[k].mark), L"ProxyTestMark");
    }

    // Someone watching the mark keeps watching it under its id.
    Watch watch;
    {
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, d[0].mark, AcDb::kForRead), Acad::eOk);
        o->addReactor(&watch);
        o->close();
    }

    ASSERT_TRUE(acrxUnloadModule(kModule));
    // The class itself is gone from the registry, so from here the drawings can hold its objects
    // only as proxies.
    EXPECT_EQ(acrxFindAcRxClass(L"ProxyTestMark"), nullptr);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        AcDbProxyEntity* p = nullptr;
        // Opening through a proxy pointer is itself a check: the typed open fails for an object of
        // another class.
        ASSERT_EQ(acdbOpenObject(p, d[k].mark, AcDb::kForWrite), Acad::eOk);
        EXPECT_STREQ(p->originalClassName(), L"ProxyTestMark");
        EXPECT_STREQ(p->originalDxfName(), L"PROXYTESTMARK");
        EXPECT_STREQ(p->applicationDescription(), L"ProxyTestApp");
        EXPECT_EQ(p->proxyFlags(), 0xF7D);
        EXPECT_EQ(p->ownerId(), d[k].db->modelSpaceId());
        EXPECT_EQ(p->extensionDictionary(), d[k].extDict);
        EXPECT_TRUE(p->getPersistentReactors().contains(d[k].data));
        // The first node is the application name (1001), and the integer 42 follows it. The list
        // returned is the caller's to release.
        resbuf* xd = p->xData(L"PROXYTEST");
        ASSERT_NE(xd, nullptr);
        ASSERT_NE(xd->rbnext, nullptr);
        EXPECT_EQ(xd->rbnext->resval.rint, 42);
        acutRelRb(xd);
        // 0xF7D: erasing and property changes, no move.
        EXPECT_EQ(p->erase(), Acad::eOk);
        // Erasing is taken back at once, as the reload checks below need the object alive under
        // the same id.
        EXPECT_EQ(p->erase(false), Acad::eOk);
        // Only the first drawing's proxy is recoloured. The second is left alone and shows that a
        // reload without changes gives back the data exactly.
        if (k == 0) {
            EXPECT_EQ(p->setColorIndex(3), Acad::eOk);
        }
        EXPECT_EQ(p->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))),
                  Acad::eNotAllowedForThisProxy);
        EXPECT_EQ(p->setTransparency(AcCmTransparency(static_cast<Adesk::UInt8>(10))),
                  Acad::eNotAllowedForThisProxy);
        p->close();
        AcDbProxyObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, d[k].data, AcDb::kForWrite), Acad::eOk);
        EXPECT_STREQ(o->originalClassName(), L"ProxyTestData");
        EXPECT_EQ(o->proxyFlags(), 0x481);
        EXPECT_EQ(o->ownerId(), d[k].db->namedObjectsDictionaryId());
        EXPECT_EQ(o->erase(), Acad::eOk);
        EXPECT_EQ(o->erase(false), Acad::eOk);
        o->close();
    }

    // Saved and opened again while the module is away: still proxies with
    // their handles, flags and the colour given to the proxy.
    const std::string saved = dxfOf(d[0].db.get());
    auto reopened = readBack(saved);
    Told reopenedTold;
    reopened->addReactor(&reopenedTold);
    // The ids are taken while the objects are proxies and used again after the reload, which shows
    // that resurrection keeps them.
    const AcDbObjectId reMark = idOf(reopened.get(), d[0].mark), reData = idOf(reopened.get(), d[0].data);
    {
        AcDbProxyEntity* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, reMark, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(p->proxyFlags(), 0xF7D);
        EXPECT_EQ(p->colorIndex(), 3);
        p->close();
        AcDbProxyObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, reData, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(o->proxyFlags(), 0x481);
        o->close();
    }
    // Reading proxies and writing them again must lose and reorder nothing, so the two texts are
    // compared whole.
    EXPECT_EQ(dxfOf(reopened.get()), saved);

    ASSERT_TRUE(acrxLoadModule(kModule, false));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(classOf(d[k].mark), L"ProxyTestMark");
        EXPECT_EQ(classOf(d[k].data), L"ProxyTestData");
        // One call for the drawing with both ids in it, not one call per object.
        ASSERT_EQ(d[k].told.calls.size(), 1u);
        EXPECT_EQ(d[k].told.calls[0].app, kModule);
        EXPECT_EQ(d[k].told.calls[0].ids.length(), 2);
        EXPECT_TRUE(holds(d[k].told.calls[0].ids, d[k].mark));
        EXPECT_TRUE(holds(d[k].told.calls[0].ids, d[k].data));
        EXPECT_EQ(dataOf(d[k].db.get(), d[k].data), before[k][1]);
    }
    // The colour given to the proxy stays; the rest is as it was.
    EXPECT_EQ(dataOf(d[1].db.get(), d[1].mark), before[1][0]);
    std::wstring want = before[0][0];
    // The colour group is written right after the layer, so " 8=0" becomes " 8=0 62=3". The
    // leading blank keeps the search from matching the end of a longer code such as 48.
    want.replace(want.find(L" 8=0"), 4, L" 8=0 62=3");
    EXPECT_EQ(dataOf(d[0].db.get(), d[0].mark), want);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, d[0].mark, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->extensionDictionary(), d[0].extDict);
        EXPECT_TRUE(e->getPersistentReactors().contains(d[0].data));
        resbuf* xd = e->xData(L"PROXYTEST");
        EXPECT_NE(xd, nullptr);
        acutRelRb(xd);
        e->close();
        // The count is taken after the reload, so notices from the swapping of objects don't
        // count; what follows shows that the resurrected object itself still tells the watcher.
        const int seen = watch.changes;
        ASSERT_EQ(acdbOpenObject(e, d[0].mark, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(e->setColorIndex(4), Acad::eOk);
        e->close();
        // Only growth is asked for, because one change may be told more than once.
        EXPECT_GT(watch.changes, seen);
        e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, d[0].mark, AcDb::kForRead), Acad::eOk);
        e->removeReactor(&watch);
        e->close();
    }
    // The drawing opened while the module was away comes back too, and a
    // save made then opens as objects of the classes.
    EXPECT_EQ(classOf(reMark), L"ProxyTestMark");
    EXPECT_EQ(classOf(reData), L"ProxyTestData");
    ASSERT_EQ(reopenedTold.calls.size(), 1u);
    EXPECT_EQ(reopenedTold.calls[0].ids.length(), 2);
    // The texts come from two databases and still compare, as ids are shown by handle.
    EXPECT_EQ(dataOf(reopened.get(), reData), dataOf(d[0].db.get(), d[0].data));
    // With the module present the reader makes objects of the classes directly, with no proxy to
    // resurrect.
    auto loaded = readBack(saved);
    EXPECT_EQ(classOf(idOf(loaded.get(), d[0].mark)), L"ProxyTestMark");
    EXPECT_EQ(dataOf(loaded.get(), idOf(loaded.get(), d[0].data)), dataOf(d[0].db.get(), d[0].data));
    // The reactor was declared after the database and dies first, so it is detached here.
    reopened->removeReactor(&reopenedTold);
}

TEST_F(ProxyReload, DataTheClassRefusesStaysAProxy) {
    Drawing d;
    build(d, 500030.5, L"newer");
    // Saved after the unload, so the text is what the proxies kept of the objects' data.
    ASSERT_TRUE(acrxUnloadModule(kModule));
    // A newer version of the class wrote the object (version group 2).
    std::string text = dxfOf(d.db.get());
    // The leading 100 makes this the marker in the object's own data; the class record also holds
    // the name, but not after that code.
    const std::size_t at = text.find("100\nProxyTestData\n 70\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = at + std::string("100\nProxyTestData\n 70\n").size();
    // Only the value up to its line end is replaced, whatever its length, so the group pairs after
    // it stay aligned.
    text.replace(value, text.find('\n', value) - value, "2");
    auto db = readBack(text);
    Told told;
    db->addReactor(&told);
    // Clears the transcript, so a line found further down was written by the load that follows.
    platform::Interaction::Instance().Reset();

    ASSERT_TRUE(acrxLoadModule(kModule, false));
    const AcDbObjectId mark = idOf(db.get(), d.mark), data = idOf(db.get(), d.data);
    EXPECT_EQ(classOf(mark), L"ProxyTestMark");
    EXPECT_EQ(classOf(data), L"AcDbProxyObject");
    ASSERT_EQ(told.calls.size(), 1u);
    // The refused object isn't reported: the list holds the mark alone.
    EXPECT_EQ(told.calls[0].ids.length(), 1);
    EXPECT_TRUE(holds(told.calls[0].ids, mark));
    bool traced = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"ProxyTestData") != std::wstring::npos && line.find(L"stays a proxy") != std::wstring::npos)
            traced = true;
    EXPECT_TRUE(traced);
    db->removeReactor(&told);
}

// Moves the mark by dx as one change.
void moveMark(AcDbObjectId mark, double dx) {
    // The database takes what happens between this open and the close as one undo step, which the
    // counts in the next test rely on.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, mark, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(dx, 0, 0))), Acad::eOk);
    e->close();
}

// The undo journal holds the class's records of an object that became a
// proxy (and the proxy's of one that came back): undo and redo stop before
// them and say why, and what is undone afterwards still goes back.
TEST_F(ProxyReload, UndoDoesNotCrossAnUnloadOrAReload) {
    const struct {
        const char* what;
        bool changeTheProxyAndReload; // else undo while the module is away
    } rows[] = {{"undo while unloaded", false}, {"undo after the reload", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Building needs the module's classes, so a row loads them if they are away.
        if (acrxFindAcRxClass(L"ProxyTestMark") == nullptr) {
            ASSERT_TRUE(acrxLoadModule(kModule, false));
        }
        Drawing d;
        build(d, 500040.5, L"undo");
        AcDbDatabase* db = d.db.get();
        // Passing false turns recording on. It comes after the build, so the journal starts with
        // the moves.
        db->disableUndoRecording(false);
        moveMark(d.mark, 5);
        // Taken between the moves, at x = 500040.5 + 5 = 500045.5. Undoing the second move must
        // lead back here, leaving one step to undo (the 5) and one to redo (the 1).
        std::wstring expected = dataOf(db, d.mark);
        moveMark(d.mark, 1);
        ASSERT_TRUE(db->undoOneStep());
        EXPECT_EQ(dataOf(db, d.mark), expected);
        ASSERT_EQ(db->redoStepCount(), 1);

        ASSERT_TRUE(acrxUnloadModule(kModule));
        const std::wstring proxy = dataOf(db, d.mark);
        // A refused step has to give a reason as well as false, so the text is checked along with
        // the result.
        EXPECT_FALSE(db->redo()) << "the redo step held the class's record";
        EXPECT_STRNE(acdbUndoStopReason(db), L"");
        if (row.changeTheProxyAndReload) {
            AcDbEntity* p = nullptr;
            ASSERT_EQ(acdbOpenObject(p, d.mark, AcDb::kForWrite), Acad::eOk);
            // This change is recorded for the proxy. After the reload it is the newest step, and
            // it no longer fits the object of the class.
            EXPECT_EQ(p->setColorIndex(3), Acad::eOk);
            p->close();
            ASSERT_TRUE(acrxLoadModule(kModule, false));
            expected.replace(expected.find(L" 8=0"), 4, L" 8=0 62=3");
            EXPECT_EQ(classOf(d.mark), L"ProxyTestMark");
        }
        // Refused in both rows: in the first the next step is the class's move by 5, in the second
        // the proxy's colour change.
        EXPECT_FALSE(db->undoOneStep());
        EXPECT_STRNE(acdbUndoStopReason(db), L"");
        if (!row.changeTheProxyAndReload) {
            EXPECT_EQ(dataOf(db, d.mark), proxy) << "the proxy keeps its own data";
            ASSERT_TRUE(acrxLoadModule(kModule, false));
        }
        // The drawing is whole: the objects came back with the data they
        // had, and a later change goes back as ever.
        EXPECT_EQ(classOf(d.mark), L"ProxyTestMark");
        EXPECT_EQ(classOf(d.data), L"ProxyTestData");
        EXPECT_EQ(dataOf(db, d.mark), expected);
        // A new step recorded on top of the old ones goes back normally; the undo after it meets
        // the older records and is refused again, leaving the mark as expected.
        moveMark(d.mark, 2);
        EXPECT_TRUE(db->undoOneStep());
        EXPECT_EQ(dataOf(db, d.mark), expected);
        EXPECT_FALSE(db->undoOneStep());
        // The refused steps must leave nothing behind in a save either, so the mark is compared
        // once more after a round trip.
        auto reopened = readBack(dxfOf(db));
        EXPECT_EQ(dataOf(reopened.get(), idOf(reopened.get(), d.mark)), expected);
    }
}

} // namespace proxyreload
