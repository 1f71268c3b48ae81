/*
 * Checks that a drawing database survives being written as DXF text and read again. Tests share
 * one path: build a database, turn it into text with dxfOf, load the text into a fresh database
 * with readBack, then compare objects found by handle and compare the text of a second save byte
 * for byte. Drawing supplies the populated source, append and Open wrap the open and close
 * protocol, and registerTestClasses has to run before the two custom classes are used. Other tests
 * cut, alter or hand-write DXF text and check the status, the read report and what was kept. Some
 * run ezdxf through Python as a second reader or writer.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Custom classes whose DXF filing writes less than their DWG filing.

class DxfTestWidget : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DxfTestWidget);
    DxfTestWidget() = default;

    // Of the five fields, this is the one dxfOutFields writes. The other four go through the DWG
    // pair of methods alone, so a test that finds them after a DXF round trip knows the file
    // carried the DWG data too.
    double length = 0;
    AcString label;
    Adesk::Int32 count = 0;
    AcGePoint3d at;
    // Points at another object. After a read it has to lead into the database that was read and
    // not back to the source.
    AcDbHardPointerId ref;

    // The sequence of writes is the format. A DWG stream carries no field names, so dwgInFields
    // must read the same types in the same order, and a change here needs the same change there.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbEntity::dwgOutFields(f);
        // Version of the layout that follows. It goes first so that a reader can decide before
        // touching the rest; a changed layout needs a higher number and a matching branch in
        // dwgInFields.
        f->writeUInt32(1);
        f->writeDouble(length);
        f->writeString(label);
        f->writeInt32(count);
        f->writePoint3d(at);
        f->writeHardPointerId(ref);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbEntity::dwgInFields(f);
        Adesk::UInt32 version = 0;
        f->readUInt32(&version);
        // A newer layout can't be interpreted, so this status asks for the object to be kept as a
        // proxy. For the version written above the test is 1 > 1, which is false, and reading goes
        // on.
        if (version > 1) return Acad::eMakeMeProxy;
        f->readDouble(&length);
        f->readString(label);
        f->readInt32(&count);
        f->readPoint3d(&at);
        f->readHardPointerId(&ref);
        return f->filerStatus();
    }
    // Only the length goes through DXF.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        AcDbEntity::dxfOutFields(f);
        // Group 100 marks where this class's data starts. dxfInFields looks for the same string,
        // so the two have to change together.
        f->writeItem(100, L"DxfTestWidget");
        f->writeItem(40, length);
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        AcDbEntity::dxfInFields(f);
        // Without the marker there is nothing of this class to read: length keeps its value and
        // the filer's own status is returned.
        if (!f->atSubclassData(L"DxfTestWidget")) return f->filerStatus();
        resbuf rb{};
        // Takes one group at a time until the filer returns something other than eOk; groups other
        // than 40 are passed over.
        while (f->readResBuf(&rb) == Acad::eOk)
            if (rb.restype == 40) length = rb.resval.rreal;
        return f->filerStatus();
    }
};
// Defines the class descriptor. DXFTESTWIDGET is the record name in the file, and the ezdxf query
// in the layout test searches for that exact name.
ACRX_DXF_DEFINE_MEMBERS(DxfTestWidget, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        AcDbProxyEntity::kAllAllowedBits, DXFTESTWIDGET, "DxfTestApp")

// Files its data only through the DWG filer.
class DxfTestNote : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(DxfTestNote);
    DxfTestNote() = default;

    AcString text;
    double value = 0;
    // A soft pointer refers to its target without owning it or protecting it from a purge.
    AcDbSoftPointerId link;

    // No version number goes first here, unlike in the widget, so dwgInFields has nothing to test
    // and must mirror these three writes exactly.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        f->writeString(text);
        f->writeDouble(value);
        f->writeSoftPointerId(link);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        f->readString(text);
        f->readDouble(&value);
        f->readSoftPointerId(&link);
        return f->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(DxfTestNote, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXFTESTNOTE,
                        "DxfTestApp")

namespace {

using ge::kPi;

// Owns a unique directory under /tmp and removes it with its contents at the end of the scope,
// also when an ASSERT leaves the test early.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/dxftestXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error_code, remove_all reports file system errors through ec. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Wide, because the calls that save and open drawings take wide paths.
    std::wstring file(const char* name) const { return (path / name).wstring(); }
};

// Binary mode keeps line ends as they are, so results can be compared byte for byte. A file that
// can't be opened gives an empty string; a comparison of two slurped files therefore needs a check
// that one of them isn't empty.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Adds ent to the given space, or to model space when space is null, and returns its new id. The
// database takes the entity over and both objects are closed here, so a caller who needs ent again
// has to open it by id.
template <class T> AcDbObjectId append(AcDbDatabase* db, T* ent, AcDbObjectId space = AcDbObjectId()) {
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
    // Appending leaves the entity open for write. It has to be closed, or a later open of the same
    // object would be refused.
    ent->close();
    btr->close();
    return id;
}

// Creates a layer with default properties and hands back its id. The record is already closed, so
// callers open it again to set colour, linetype or flags.
AcDbObjectId addLayer(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* t = nullptr;
    EXPECT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(t->add(id, rec), Acad::eOk);
    rec->close();
    t->close();
    return id;
}

// Callable from any test: the initialiser of the static runs once per process, and later calls
// find it done.
void registerTestClasses() {
    static bool once = [] {
        // Has to come before the two rxInit calls, since the custom classes derive from AcDbEntity
        // and AcDbObject.
        AcDbDatabase warmUp(false, true); // registers the database's classes
        DxfTestWidget::rxInit();
        DxfTestNote::rxInit();
        // Must follow the rxInit calls, because it links the newly registered classes into the
        // runtime class tree.
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)once;
}

// A small drawing with one of each thing the file must keep.
struct Drawing {
    // The first true asks for a drawing with its default tables and spaces. readBack passes false
    // there instead, because the file has to fill that database itself. The ids below are of use
    // only while this database lives.
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    // Ids in the source database. Tests use their handles to find the counterpart in the database
    // read back: a handle is stored in the file, an object id is not.
    AcDbObjectId line, arc, circle, poly, text, mtext, point, insert, widget, note, group, xrec, roads;

    // Builds in dependency order: table records come before the entities that name them, and
    // entities before the dictionary data and the group that point at them. Failures are reported
    // with EXPECT, since ASSERT returns from the function and can't be used in a constructor.
    Drawing() {
        registerTestClasses();
        AcDbDatabase* d = db.get();
        AcDbObjectId hidden;
        // The linetype has to exist in this drawing before the layer can refer to it by id.
        EXPECT_EQ(acdbLoadLinetype(d, L"HIDDEN", &hidden), Acad::eOk);
        AcDbObjectId roadLayer = addLayer(d, L"道路-中线");
        {
            AcDbLayerTableRecord* la = nullptr;
            EXPECT_EQ(acdbOpenObject(la, roadLayer, AcDb::kForWrite), Acad::eOk);
            AcCmColor c;
            // Red 10, green 200 and blue 30 are 0x0A, 0xC8 and 0x1E, which gives the 0x0AC81E that
            // the round-trip test expects from rgb().
            c.setRGB(10, 200, 30);
            la->setColor(c);
            la->setLinetypeObjectId(hidden);
            la->setLineWeight(AcDb::kLnWt035);
            la->close();
        }
        {
            AcDbTextStyleTable* st = nullptr;
            EXPECT_EQ(d->getTextStyleTable(st, AcDb::kForWrite), Acad::eOk);
            auto* song = new AcDbTextStyleTableRecord;
            song->setName(L"HZ");
            song->setFont(L"宋体", true, false, 134, 2);
            song->setTextSize(3.5);
            EXPECT_EQ(st->add(song), Acad::eOk);
            song->close();
            st->close();
        }
        AcDbObjectId offLayer = addLayer(d, L"OFF");
        {
            AcDbLayerTableRecord* la = nullptr;
            EXPECT_EQ(acdbOpenObject(la, offLayer, AcDb::kForWrite), Acad::eOk);
            la->setIsOff(true);
            la->setIsFrozen(true);
            la->close();
        }
        // Extended data is accepted only under a registered application name, so this comes before
        // the setXData call further down.
        EXPECT_TRUE(acdbRegApp(L"ROADAPP", d));

        // 1e6 / 3 has no finite decimal form and 1e-7 is very small, so their text depends on how
        // many digits the writer keeps.
        auto* l = new AcDbLine(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(1e6 / 3, -2.5, 1e-7));
        // Called before the other setters, because it resets layer, colour and linetype properties
        // to the drawing's current ones.
        l->setDatabaseDefaults(d);
        l->setLayer(roadLayer);
        AcCmColor red;
        red.setColorIndex(1);
        l->setColor(red);
        l->setLinetypeScale(2.5);
        l->setLineWeight(AcDb::kLnWt050);
        // append closes the line, so l isn't used after this; the extended data step opens it
        // again by id.
        line = append(d, l);

        arc = append(d, new AcDbArc(AcGePoint3d(5, 5, 0), 2.0, 0.1234567890123, 5.5));
        circle = append(d, new AcDbCircle(AcGePoint3d(-3, 4, 1), AcGeVector3d(0, 0, 1), 7.25));

        auto* pl = new AcDbPolyline;
        // The arguments are index, point, bulge, start width and end width. A bulge is the tangent
        // of a quarter of the arc's angle: 0.5 means 4 * atan(0.5), about 106.3 degrees, and the
        // -1.0 of vertex 2 is a half circle running clockwise.
        pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
        pl->addVertexAt(1, AcGePoint2d(10, 0), 0, 0.2, 0.3);
        pl->addVertexAt(2, AcGePoint2d(10, 10), -1.0, 0, 0);
        pl->addVertexAt(3, AcGePoint2d(0, 10), 0, 0, 0);
        pl->setClosed(true);
        pl->setElevation(12.5);
        poly = append(d, pl);

        // The string holds a caret and a tab. DXF writes control characters with a caret, so the
        // writer has to escape both and the reader has to undo exactly that, while the %% code
        // passes through as plain text.
        auto* t =
            new AcDbText(AcGePoint3d(1, 2, 0), L"K1+250 %%c100 ^ caret\ttab", AcDbObjectId(), 2.5, kPi / 6);
        // For a text that isn't plain left-aligned the alignment point decides the placement, so
        // it is set together with the mode and both are checked after reading.
        t->setHorizontalMode(AcDb::kTextCenter);
        t->setAlignmentPoint(AcGePoint3d(3, 2, 0));
        text = append(d, t);

        auto* mt = new AcDbMText;
        // The loop adds 15 or 16 characters per pass, which makes about 650 in all. DXF splits
        // MTEXT contents into pieces of 250 characters, so this value has to be cut up on writing
        // and joined again on reading.
        std::wstring contents = L"{\\fSimSun|b0;桥梁}\\P";
        for (int i = 0; i < 40; ++i)
            contents += L"第" + std::to_wstring(i) + L"段 line text; ";
        mt->setContents(contents.c_str());
        mt->setLocation(AcGePoint3d(20, 30, 0));
        mt->setTextHeight(3.5);
        mt->setWidth(40);
        mt->setAttachment(AcDbMText::kMiddleCenter);
        mtext = append(d, mt);

        point = append(d, new AcDbPoint(AcGePoint3d(7, 8, 9)));

        // A block with an attribute definition, and a reference with its attribute.
        AcDbObjectId blockId;
        {
            AcDbBlockTable* bt = nullptr;
            EXPECT_EQ(d->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
            auto* btr = new AcDbBlockTableRecord;
            btr->setName(L"MARK");
            btr->setOrigin(AcGePoint3d(1, 1, 0));
            btr->setComments(L"station mark");
            // The record joins the table before it gets its entities, so that they enter a record
            // that is already part of the database.
            EXPECT_EQ(bt->add(blockId, btr), Acad::eOk);
            bt->close();
            auto* bl = new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(3, 1, 0));
            btr->appendAcDbEntity(bl);
            bl->close();
            // Counts as the second entity of the block besides the line, and is what makes
            // hasAttributeDefinitions true.
            auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), L"K0+000", L"STATION", L"Station?");
            def->setHeight(0.5);
            btr->appendAcDbEntity(def);
            def->close();
            btr->close();
        }
        auto* ref = new AcDbBlockReference(AcGePoint3d(100, 200, 0), blockId);
        ref->setRotation(kPi / 3);
        ref->setScaleFactors(AcGeScale3d(2, 2, 1));
        insert = append(d, ref);
        {
            // append has closed the reference, so it is opened again; the attribute can be added
            // now that the reference is in the database.
            AcDbBlockReference* br = nullptr;
            EXPECT_EQ(acdbOpenObject(br, insert, AcDb::kForWrite), Acad::eOk);
            auto* att = new AcDbAttribute(AcGePoint3d(100, 202, 0), L"K3+500", L"STATION");
            att->setHeight(1.0);
            br->appendAttribute(att);
            att->close();
            br->close();
        }

        // Extended data with every kind of item.
        {
            AcDbEntity* e = nullptr;
            EXPECT_EQ(acdbOpenObject(e, line, AcDb::kForWrite), Acad::eOk);
            ads_point p = {1.5, 2.5, 3.5};
            // Three bytes with their count given separately, since binary data has no terminator.
            ads_binary bin{3, const_cast<char*>("\x01\xFF\x7F")};
            wchar_t h[20];
            // Group 1005 carries a handle as text, so the circle's handle is formatted into a
            // buffer first.
            circle.handle().getIntoAsciiBuffer(h, 20);
            // The final 0 ends the argument list and isn't an item. What remains is ten items
            // (1001, 1000, 1002, 1040, 1070, 1071, 1010, 1005, 1004, 1002), the count the
            // round-trip test expects. The two 1002 braces must balance.
            resbuf* xd = acutBuildList(1001, L"ROADAPP", 1000, L"中线 centre", 1002, L"{", 1040, 0.1, 1070,
                                       42, 1071, 123456789, 1010, p, 1005, h, 1004, &bin, 1002, L"}", 0);
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
            // The list was built here, so it is released here.
            acutRelRb(xd);
            EXPECT_EQ(e->createExtensionDictionary(), Acad::eOk);
            AcDbObjectId ext = e->extensionDictionary();
            e->close();
            AcDbDictionary* dict = nullptr;
            EXPECT_EQ(acdbOpenObject(dict, ext, AcDb::kForWrite), Acad::eOk);
            auto* x = new AcDbXrecord;
            ads_name n;
            // In a result buffer a 330 holds an ads_name and not an object id, hence the
            // conversion. The item is put last in the chain, where the round-trip test picks it up
            // with acutLastRb.
            acdbGetAdsName(n, arc);
            resbuf* chain = acutBuildList(1, L"station", 40, 1250.5, 70, 3, 90, 100000, 10, p, 330, n, 0);
            x->setFromRbChain(*chain);
            acutRelRb(chain);
            // Makes the dictionary the owner of the record and fills xrec with the new id.
            dict->setAt(L"ROAD_DATA", x, xrec);
            x->close();
            dict->close();
        }

        // The suite's own dictionary in the named-object dictionary.
        {
            AcDbDictionary* nod = nullptr;
            EXPECT_EQ(d->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
            auto* mine = new AcDbDictionary;
            // The new dictionary enters the database first and the note goes into it afterwards,
            // so the note's chain of owners reaches the named-object dictionary.
            nod->setAt(L"KV_VR_DATA_DICT", mine, roads);
            auto* n = new DxfTestNote;
            n->text = L"only in DWG filing";
            n->value = 3.25;
            n->link = line;
            mine->setAt(L"NOTE", n, note);
            n->close();
            mine->close();
            nod->close();
        }

        // A group of two entities (it becomes their persistent reactor).
        {
            AcDbDictionary* groups = nullptr;
            EXPECT_EQ(d->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
            auto* g = new AcDbGroup(L"road pieces");
            // The group is placed in its dictionary before it gets members, since it registers
            // itself by id as a reactor on them. That is the one reactor the round-trip test
            // counts on the line.
            groups->setAt(L"ROAD", g, group);
            g->append(line);
            g->append(arc);
            g->close();
            groups->close();
        }

        // Label, count, position and reference have no group of their own in the widget's DXF
        // output; CustomClassesKeepTheirDwgOnlyFields checks that they arrive all the same.
        auto* w = new DxfTestWidget;
        w->length = 12.75;
        w->label = L"widget 标签";
        w->count = -7;
        w->at = AcGePoint3d(4, 5, 6);
        w->ref = circle;
        widget = append(d, w);

        // Locked last: what stands on it opens for read only from now on.
        {
            AcDbLayerTableRecord* la = nullptr;
            EXPECT_EQ(acdbOpenObject(la, roadLayer, AcDb::kForWrite), Acad::eOk);
            la->setIsLocked(true);
            la->close();
        }
        // 0.5 differs from the 1.0 a database starts with, so a scale lost in the file would show
        // as the default.
        d->setLtscale(0.5);
        d->setClayer(roadLayer);
        d->setAngbase(kPi / 7);
        resbuf* pr = acutBuildList(1, L"project-7", 0);
        // Stored with the $ in front, while the round-trip test asks for the same variable without
        // it.
        d->setHeaderVariable(L"$ROADPROJECT", pr);
        acutRelRb(pr);
    }
};

// Saves to a string instead of a file. A failed save fails the calling test but doesn't stop it.
std::string dxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

// Reads the text into a new database made without default contents. The database is returned
// whatever the status was, so a test can still look at what a failed read left.
std::unique_ptr<AcDbDatabase> readBack(const std::string& text, Acad::ErrorStatus expect = Acad::eOk) {
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), expect);
    return db;
}

// Opens for read, for the length of a scope, the object of db that has the same handle as id. The
// id may come from another database, because nothing but its handle is used. If either step fails
// p stays null, so test it before using the arrow operator.
template <class T> struct Open {
    T* p = nullptr;
    Open(AcDbDatabase* db, AcDbObjectId id) {
        AcDbObjectId same;
        // With false, a handle that db doesn't know gives an error and not a new, empty id.
        EXPECT_EQ(db->getAcDbObjectId(same, false, id.handle()), Acad::eOk);
        EXPECT_EQ(acdbOpenObject(p, same, AcDb::kForRead), Acad::eOk);
    }
    ~Open() {
        if (p) p->close();
    }
    T* operator->() const { return p; }
};

// ---------------------------------------------------------------------------

TEST(DxfFile, RoundTripKeepsEveryObjectAndValue) {
    Drawing d;
    std::string first = dxfOf(d.db.get());
    // A separate database that has seen nothing but the text, so whatever is found in it came
    // through the file.
    auto back = readBack(first);
    AcDbDatabase* db = back.get();

    // Save, open, save gives the same bytes: nothing written was lost.
    EXPECT_EQ(dxfOf(db), first);
    // The seed is the next free handle. If it came back too low, objects added later could be
    // given handles already in use.
    EXPECT_EQ(db->handseed(), d.db->handseed());

    {
        Open<AcDbLine> l(db, d.line);
        // ASSERT and not EXPECT, because the lines below go through the pointer. The destructor of
        // Open still runs on the early return.
        ASSERT_TRUE(l.p);
        EXPECT_EQ(l->startPoint(), AcGePoint3d(0.1, 0.2, 0.3));
        EXPECT_EQ(l->endPoint(), AcGePoint3d(1e6 / 3, -2.5, 1e-7));
        EXPECT_STREQ(l->layer().GetString(), L"道路-中线");
        EXPECT_EQ(l->colorIndex(), 1);
        EXPECT_EQ(l->linetypeScale(), 2.5);
        EXPECT_EQ(l->lineWeight(), AcDb::kLnWt050);
        EXPECT_FALSE(l->extensionDictionary().isNull());
        // The one reactor is the group the line was appended to.
        EXPECT_EQ(l->getPersistentReactors().length(), 1);
        resbuf* xd = l->xData(L"ROADAPP");
        ASSERT_NE(xd, nullptr);
        int n = 0;
        for (resbuf* rb = xd; rb; rb = rb->rbnext)
            ++n;
        EXPECT_EQ(n, 10);
        EXPECT_STREQ(xd->rbnext->resval.rstring, L"中线 centre");
        acutRelRb(xd);
    }
    {
        Open<AcDbArc> a(db, d.arc);
        ASSERT_TRUE(a.p);
        // A plain comparison of doubles. DXF gives arc angles in degrees, 5.5 radians being about
        // 315.127, so the conversion there and back must not lose a single bit.
        EXPECT_EQ(a->startAngle(), 0.1234567890123);
        EXPECT_EQ(a->endAngle(), 5.5);
        EXPECT_EQ(a->radius(), 2.0);
    }
    {
        Open<AcDbPolyline> p(db, d.poly);
        ASSERT_TRUE(p.p);
        EXPECT_EQ(p->numVerts(), 4u);
        EXPECT_TRUE(p->isClosed());
        EXPECT_EQ(p->elevation(), 12.5);
        double b = 0, s = 0, e = 0;
        // Vertex 2 carries the negative bulge and vertex 1 two different widths, so a lost sign or
        // exchanged start and end widths would show.
        p->getBulgeAt(2, b);
        EXPECT_EQ(b, -1.0);
        p->getWidthsAt(1, s, e);
        EXPECT_EQ(s, 0.2);
        EXPECT_EQ(e, 0.3);
    }
    {
        Open<AcDbText> t(db, d.text);
        ASSERT_TRUE(t.p);
        EXPECT_STREQ(t->textStringConst(), L"K1+250 %%c100 ^ caret\ttab");
        EXPECT_EQ(t->rotation(), kPi / 6);
        EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
        EXPECT_EQ(t->alignmentPoint(), AcGePoint3d(3, 2, 0));
    }
    {
        Open<AcDbMText> t(db, d.mtext);
        // The contents were put together in a loop, so they are compared with the source object
        // instead of a literal.
        Open<AcDbMText> orig(d.db.get(), d.mtext);
        ASSERT_TRUE(t.p);
        EXPECT_STREQ(t->contentsConst(), orig->contentsConst());
        EXPECT_EQ(t->attachment(), AcDbMText::kMiddleCenter);
    }
    {
        Open<AcDbBlockReference> r(db, d.insert);
        ASSERT_TRUE(r.p);
        EXPECT_EQ(r->rotation(), kPi / 3);
        EXPECT_EQ(r->scaleFactors().sx, 2.0);
        // Attributes belong to the reference and not to the block record, so they are listed here
        // and not among the two entities counted below.
        AcDbObjectIdArray atts = r->attributeIds();
        ASSERT_EQ(atts.length(), 1);
        AcDbAttribute* att = nullptr;
        ASSERT_EQ(acdbOpenObject(att, atts[0], AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(att->tagConst(), L"STATION");
        EXPECT_STREQ(att->textStringConst(), L"K3+500");
        att->close();
        AcDbBlockTableRecord* btr = nullptr;
        // The record is reached through the reference's own id, which also shows that the
        // reference points at the MARK of the database read.
        ASSERT_EQ(acdbOpenObject(btr, r->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(btr->name(), L"MARK");
        EXPECT_STREQ(btr->comments(), L"station mark");
        EXPECT_EQ(btr->origin(), AcGePoint3d(1, 1, 0));
        EXPECT_EQ(btr->entityIds().length(), 2);
        EXPECT_TRUE(btr->hasAttributeDefinitions());
        btr->close();
    }
    {
        Open<AcDbXrecord> x(db, d.xrec);
        ASSERT_TRUE(x.p);
        resbuf* chain = nullptr;
        // Builds a list that the caller owns; it is freed at the end of the block.
        x->rbChain(&chain);
        ASSERT_NE(chain, nullptr);
        EXPECT_STREQ(chain->resval.rstring, L"station");
        resbuf* last = acutLastRb(chain);
        EXPECT_EQ(last->restype, 330);
        AcDbObjectId ref;
        // Turns the ads_name back into an id. Its handle has to be the arc's, and its database the
        // new one.
        acdbGetObjectId(ref, last->resval.rlname);
        EXPECT_EQ(ref.handle(), d.arc.handle());
        EXPECT_EQ(ref.database(), db);
        acutRelRb(chain);
    }
    {
        Open<AcDbGroup> g(db, d.group);
        ASSERT_TRUE(g.p);
        EXPECT_EQ(g->numEntities(), 2u);
        EXPECT_STREQ(g->description(), L"road pieces");
    }
    // Tables and header.
    {
        AcDbLayerTable* lt = nullptr;
        ASSERT_EQ(db->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* off = nullptr;
        ASSERT_EQ(lt->getAt(L"OFF", off, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(off->isOff());
        EXPECT_TRUE(off->isFrozen());
        off->close();
        AcDbLayerTableRecord* road = nullptr;
        ASSERT_EQ(lt->getAt(L"道路-中线", road, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(road->isLocked());
        EXPECT_EQ(road->color().rgb(), 0x0AC81Eu);
        EXPECT_EQ(road->lineWeight(), AcDb::kLnWt035);
        AcDbLinetypeTableRecord* hidden = nullptr;
        // Follows the layer's id instead of searching for the name, so the link is tested too.
        // More than 0 dashes shows that the pattern came along with the name.
        ASSERT_EQ(acdbOpenObject(hidden, road->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(hidden->name(), L"HIDDEN");
        EXPECT_GT(hidden->numDashes(), 0);
        hidden->close();
        road->close();
        lt->close();
    }
    {
        AcDbTextStyleTable* st = nullptr;
        ASSERT_EQ(db->getTextStyleTable(st, AcDb::kForRead), Acad::eOk);
        AcDbTextStyleTableRecord* hz = nullptr;
        ASSERT_EQ(st->getAt(L"HZ", hz, AcDb::kForRead), Acad::eOk);
        wchar_t* face = nullptr;
        // The start values all differ from the expected bold, upright, 134 and 2, so an argument
        // that font() left untouched can't pass.
        bool bold = false, italic = true;
        int charset = 0, pitch = 0;
        // Allocates the face name; the caller frees it with delete[] below.
        hz->font(face, bold, italic, charset, pitch);
        EXPECT_STREQ(face, L"宋体");
        EXPECT_TRUE(bold);
        EXPECT_FALSE(italic);
        EXPECT_EQ(charset, 134);
        EXPECT_EQ(pitch, 2);
        EXPECT_EQ(hz->textSize(), 3.5);
        // DXF carries the TrueType font of a style as extended data under ACAD. Once read it has
        // become the style's font, so no copy of it may remain on the record as ordinary extended
        // data.
        EXPECT_EQ(hz->xData(L"ACAD"), nullptr);
        delete[] face;
        hz->close();
        st->close();
    }
    EXPECT_EQ(db->ltscale(), 0.5);
    EXPECT_EQ(db->angbase(), kPi / 7);
    resbuf* pr = db->headerVariable(L"ROADPROJECT");
    ASSERT_NE(pr, nullptr);
    EXPECT_STREQ(pr->resval.rstring, L"project-7");
    acutRelRb(pr);
    AcDbLayerTableRecord* cl = nullptr;
    ASSERT_EQ(acdbOpenObject(cl, db->clayer(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(cl->name(), L"道路-中线");
    cl->close();
    EXPECT_FALSE(db->groupDictionaryId().isNull());
    EXPECT_FALSE(db->layoutDictionaryId().isNull());
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(nod->has(L"KV_VR_DATA_DICT"));
    nod->close();
}

// The widget writes just its length to DXF and the note overrides no DXF method at all. The text
// is the sole link between the two databases, so it has to hold the DWG fields of both classes as
// well.
TEST(DxfFile, CustomClassesKeepTheirDwgOnlyFields) {
    Drawing d;
    auto back = readBack(dxfOf(d.db.get()));
    AcDbDatabase* db = back.get();
    {
        Open<DxfTestWidget> w(db, d.widget);
        ASSERT_TRUE(w.p);
        EXPECT_EQ(w->length, 12.75);
        EXPECT_STREQ(w->label.GetString(), L"widget 标签");
        EXPECT_EQ(w->count, -7);
        EXPECT_EQ(w->at, AcGePoint3d(4, 5, 6));
        EXPECT_EQ(w->ref.handle(), d.circle.handle());
        // The handle alone would also match if the pointer still led to the source drawing;
        // comparing the database rules that out.
        EXPECT_EQ(w->ref.database(), db);
        EXPECT_EQ(w->ownerId(), db->modelSpaceId());
    }
    {
        Open<DxfTestNote> n(db, d.note);
        ASSERT_TRUE(n.p);
        EXPECT_STREQ(n->text.GetString(), L"only in DWG filing");
        EXPECT_EQ(n->value, 3.25);
        EXPECT_EQ(n->link.handle(), d.line.handle());
        AcDbDictionary* owner = nullptr;
        ASSERT_EQ(acdbOpenObject(owner, n->ownerId(), AcDb::kForRead), Acad::eOk);
        // Both directions have to agree: the note names this dictionary as its owner, and the
        // dictionary lists the note under NOTE.
        EXPECT_EQ(owner->getAt(L"NOTE"), n->objectId());
        owner->close();
    }
}

TEST(DxfFile, SavingTwiceGivesIdenticalFiles) {
    Drawing d;
    TempDir dir;
    std::wstring a = dir.file("a.dwg"), b = dir.file("b.dxf");
    // The extension doesn't select a format here: a.dwg and b.dxf are compared as equal bytes
    // further down.
    ASSERT_EQ(acdbDxfOutDatabase(d.db.get(), a.c_str()), Acad::eOk);
    ASSERT_EQ(acdbDxfOutDatabase(d.db.get(), b.c_str()), Acad::eOk);
    std::string sa = slurp(dir.path / "a.dwg");
    EXPECT_FALSE(sa.empty());
    EXPECT_EQ(sa, slurp(dir.path / "b.dxf"));
    // Reopened and saved again: the same bytes.
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, a.c_str()), Acad::eOk);
    // Overwrites a.dwg with what was just read from it; the comparison below uses the bytes kept
    // in sa from before.
    ASSERT_EQ(acdbDxfOutDatabase(&db, a.c_str()), Acad::eOk);
    EXPECT_EQ(slurp(dir.path / "a.dwg"), sa);
    // Only the two drawings are left: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}

// Oddities other programs write that the reader accepts: the drawing read
// saves to text that reads back into the same drawing (the same text again).
TEST(DxfFile, AcceptedOdditiesSaveToTextThatReadsBackTheSame) {
    Drawing d;
    const std::string good = dxfOf(d.db.get());
    // Works on a copy of the good text. The first ENDSEC in the file closes HEADER, so the groups
    // become the last ones of that section.
    auto inHeader = [&](const std::string& groups) {
        std::string t = good;
        t.insert(t.find("  0\nENDSEC"), groups);
        return t;
    };
    // Searches from the end, so the records land just before the last ENDSEC, which closes
    // OBJECTS.
    auto inObjects = [&](const std::string& records) {
        std::string t = good;
        t.insert(t.rfind("  0\nENDSEC"), records);
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        // Listed by a dictionary without a handle (made last, so saved last)
        // and by one before it, with its own owner naming the first: it was
        // owned by whichever of the two the file order filled last, and that
        // order changes with the save.
        {"entry of two dictionaries",
         inObjects("  0\nDICTIONARY\n  5\nB00\n330\n0\n100\nAcDbDictionary\n  3\nK\n350\nB01\n"
                   "  0\nDICTIONARY\n330\n0\n100\nAcDbDictionary\n  3\nK\n350\nB01\n"
                   "  0\nACDBDICTIONARYWDFLT\n  5\nB01\n330\nB00\n100\nAcDbDictionary\n"
                   "100\nAcDbDictionaryWithDefault\n340\n0\n")},
        // Read through the dictionary class's own filing, it kept entries
        // another dictionary already held, and read back as a DICTIONARY it
        // lost them.
        {"dictionary named in lower case",
         inObjects("  0\nDictionary\n  5\nB00\n330\n0\n100\nAcDbDictionary\n  3\nK\n350\n16\n")},
        // The layer 0 the reader makes named no linetype and was written
        // naming "Continuous"; read back, that was the file's record, whose
        // name the next save wrote.
        {"no layer 0, Continuous named in other case",
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n  0\nLTYPE\n  2\nConTinuous\n 70\n0\n"
         "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n"},
        // Its POINT looked the block up by the name's raw bytes, found no
        // record, and was saved owned by nothing.
        {"block named with a byte that is not UTF-8",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\xFFX\n  0\nPOINT\n 10\n1\n 20\n2\n  0\nENDBLK\n"
         "  0\nENDSEC\n  0\nEOF\n"},
        // It was kept as an unknown variable and written as a second $CLAYER,
        // which the next read took for the first.
        {"header variable named without its $", inHeader("  9\nCLAYER\n  8\n0\n")},
        {"unknown header variable", inHeader("  9\n$SUITEUNKNOWN\n 70\n3\n")},
        // Its z straight after its x was taken for the point's, and saved
        // after the point's own y and z.
        {"unknown point variable whose z follows its x", inHeader("  9\n$SUITEPOINT\n 10\n1\n 30\n5\n 30\n6\n")},
        // Normalised on the first read, and again (one digit off) on the next.
        {"UCS axis not of unit length", inHeader("  9\n$UCSYDIR\n 10\n1\n 20\n1\n 30\n0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first read may repair or normalise, so saved needn't equal c.text. The rule is that
        // one save settles it: from then on, reading and saving must give the same text.
        auto first = readBack(c.text);
        const std::string saved = dxfOf(first.get());
        auto second = readBack(saved);
        EXPECT_EQ(dxfOf(second.get()), saved);
    }
}

TEST(DxfFile, FailedSaveLeavesNoTraceAndOldFileIntact) {
    Drawing d;
    TempDir dir;
    // A directory with a file in it stands where the drawing should go, so this save can't
    // succeed.
    fs::create_directory(dir.path / "taken.dxf");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the save is tried.
    std::ofstream(dir.path / "taken.dxf" / "inside") << "keep";
    std::wstring taken = dir.file("taken.dxf");
    EXPECT_NE(acdbDxfOutDatabase(d.db.get(), taken.c_str()), Acad::eOk);
    EXPECT_TRUE(fs::is_directory(dir.path / "taken.dxf"));
    EXPECT_EQ(slurp(dir.path / "taken.dxf" / "inside"), "keep");
    std::wstring missing = dir.file("no/such/folder/x.dwg");
    EXPECT_NE(acdbDxfOutDatabase(d.db.get(), missing.c_str()), Acad::eOk);
    // The single entry is the directory taken.dxf. A temporary file left by either failed save
    // would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    AcDbDatabase empty(false, true);
    EXPECT_EQ(acdbDxfInDatabase(&empty, dir.file("absent.dwg").c_str()), Acad::eFileNotFound);
    AcDbDatabase full(true, true);
    EXPECT_EQ(acdbDxfInDatabase(&full, taken.c_str()), Acad::eInvalidInput);
}

TEST(DxfFile, WindowsPathsGoThroughThePathMapper) {
    Drawing d;
    TempDir dir;
    // Made by hand, because saving doesn't create folders: the previous test expects a save into
    // an absent folder to fail.
    fs::create_directory(dir.path / "Roads");
    // Maps drive Q: to the temporary directory for this process, so the path Q:\Roads\Plan.DWG
    // ends up as Roads/Plan.DWG inside it.
    setenv("SUITE_DRIVE_Q", dir.path.c_str(), 1);
    ASSERT_EQ(acdbDxfOutDatabase(d.db.get(), L"Q:\\Roads\\Plan.DWG"), Acad::eOk);
    EXPECT_TRUE(fs::exists(dir.path / "Roads" / "Plan.DWG"));
    AcDbDatabase db(false, true);
    // The case differs from the names on disk, so the mapper has to find the file without regard
    // to case even where the file system is case-sensitive.
    EXPECT_EQ(acdbDxfInDatabase(&db, L"q:\\roads\\plan.dwg"), Acad::eOk);
    // The database remembers the path as the caller gave it, not the one it was mapped to.
    EXPECT_STREQ(db.filename(), L"q:\\roads\\plan.dwg");
    unsetenv("SUITE_DRIVE_Q");
}

TEST(DxfFile, UnknownClassesComeBackAsRawRecordsWrittenUnchanged) {
    Drawing d;
    std::string text = dxfOf(d.db.get());
    // An entity of a class that isn't registered. The value with ^J is a test of its own: decoded
    // on reading, it would have to be encoded again, and it must come out in the same form.
    const std::string entity =
        "  0\nFOREIGNTHING\n  5\nF001\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nFgnThing\n"
        " 40\n1.5\n  1\nkeep me ^J as is\n310\n00FF\n";
    // The first 330 is a reactor inside the ACAD_REACTORS list, the second is the owner. Both are
    // changed below to the handle of the named-object dictionary.
    const std::string object = "  0\nFOREIGNDATA\n  5\nF002\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n"
                               "100\nFgnData\n 90\n77\n340\n1F\n";
    // Declares the entity's class: 90 holds the proxy flags, and 281 set to 1 says that it is an
    // entity. FOREIGNDATA gets no such entry, so the test covers records with and without a
    // declared class.
    const std::string cls =
        "  0\nCLASS\n  1\nFOREIGNTHING\n  2\nFgnThing\n  3\nForeignApp\n 90\n1023\n 91\n1\n"
        "280\n0\n281\n1\n";
    // Model space's handle is needed as the entity's owner.
    std::string ms;
    {
        wchar_t h[20];
        d.db->modelSpaceId().handle().getIntoAsciiBuffer(h, 20);
        // A handle is written in hexadecimal digits, so narrowing the characters one by one loses
        // nothing.
        for (wchar_t* p = h; *p; ++p)
            ms.push_back(static_cast<char>(*p));
    }
    std::string ent = entity;
    // The seven characters replaced are 330, a line end, 1F and a line end.
    ent.replace(ent.find("330\n1F\n"), 7, "330\n" + ms + "\n");
    std::string nodHandle;
    {
        wchar_t h[20];
        d.db->namedObjectsDictionaryId().handle().getIntoAsciiBuffer(h, 20);
        for (wchar_t* p = h; *p; ++p)
            nodHandle.push_back(static_cast<char>(*p));
    }
    std::string obj = object;
    // The 102 in the search text picks the reactor's 330 and not the owner's. Five characters are
    // replaced (330, a line end and C), so the line end behind them stays. The next line searches
    // from the back and gets the owner.
    obj.replace(obj.find("330\nC\n102"), 5, "330\n" + nodHandle);
    obj.replace(obj.rfind("330\nC\n"), 5, "330\n" + nodHandle);
    // Naming OBJECTS in the pattern selects the ENDSEC just before that section, which ends
    // ENTITIES. Each insertion shifts the text behind it, so the positions are searched afresh for
    // each of the three.
    text.insert(text.find("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS"), ent);
    text.insert(text.rfind("  0\nENDSEC\n  0\nEOF"), obj);
    // The search begins at the word CLASSES; from the start of the text it would stop at the end
    // of HEADER.
    text.insert(text.find("  0\nENDSEC", text.find("CLASSES")), cls);

    auto back = readBack(text);
    AcDbDatabase* db = back.get();
    AcDbObjectId eid, oid;
    // The handles were written into the text by hand, so the two records can be looked up
    // directly.
    ASSERT_EQ(db->getAcDbObjectId(eid, false, AcDbHandle(0xF001u)), Acad::eOk);
    ASSERT_EQ(db->getAcDbObjectId(oid, false, AcDbHandle(0xF002u)), Acad::eOk);
    {
        AcDbProxyEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, eid, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(e->originalDxfName(), L"FOREIGNTHING");
        EXPECT_STREQ(e->originalClassName(), L"FgnThing");
        // The value comes from group 90 of the CLASS entry, not from the record itself.
        EXPECT_EQ(e->proxyFlags(), 1023);
        EXPECT_EQ(e->ownerId(), db->modelSpaceId());
        e->close();
        AcDbProxyObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, oid, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(o->originalDxfName(), L"FOREIGNDATA");
        EXPECT_EQ(o->getPersistentReactors().length(), 1);
        o->close();
    }
    std::string again = dxfOf(db);
    // The complete record text has to be found in one piece, so the order of its groups and the
    // spacing of their codes must be unchanged too.
    EXPECT_NE(again.find(ent), std::string::npos);
    EXPECT_NE(again.find(obj), std::string::npos);
    EXPECT_NE(again.find("  1\nFOREIGNTHING\n  2\nFgnThing\n  3\nForeignApp\n 90\n1023\n"),
              std::string::npos);
    // And it stays stable from then on.
    EXPECT_EQ(dxfOf(readBack(again).get()), again);
}

TEST(DxfFile, DamagedAndHostileFilesAreRefusedCleanly) {
    Drawing d;
    const std::string good = dxfOf(d.db.get());
    // A fixed sequence, so the bytes are the same on every run. 7919 leaves 138 when divided by
    // 251, so they start 0, 138, 25, 163.
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 7919) % 251));
    std::string hugeCount = good;
    {
        // The drawing's light polyline has four vertices. Its count is raised to 2000000000 while
        // the four stay as they are, and the case expects eOk: what follows in the file decides,
        // not the number announced.
        std::size_t at = hugeCount.find(" 90\n4\n", hugeCount.find("LWPOLYLINE"));
        hugeCount.replace(at, 6, " 90\n2000000000\n");
    }
    std::string longValue = good;
    // 2u << 20 is 2097152 characters in one value. It stands in a comment group, 999, so it is the
    // length and not the content that gets the file refused.
    longValue.insert(longValue.find("  0\nENDSEC"), "999\n" + std::string(2u << 20, 'x') + "\n");
    std::string tinyRecords = "  0\nSECTION\n  2\nENTITIES\n";
    // 20000 records of six bytes each, about 120 KB in all. Their structure is regular, so this
    // case ends with a status of its own, eDxfReadAborted.
    for (int i = 0; i < 20000; ++i)
        tinyRecords += "  0\nX\n";
    tinyRecords += "  0\nENDSEC\n  0\nEOF\n";
    struct Case {
        const char* name;
        std::string text;
        Acad::ErrorStatus expect;
    } cases[] = {
        {"empty", "", Acad::eBadDxfSequence},
        {"only an empty section", "  0\nSECTION\n  0\nEOF\n", Acad::eBadDxfSequence},
        {"no section", "999\ncomment\n", Acad::eBadDxfSequence},
        // Damage inside the structure: the file is refused whole.
        {"truncated inside TABLES", good.substr(0, good.find("ENDTAB")), Acad::eBadDxfSequence},
        {"truncated inside BLOCKS", good.substr(0, good.find("LINE") + 2), Acad::eBadDxfSequence},
        {"truncated inside HEADER", good.substr(0, good.find("$LTSCALE") + 3), Acad::eBadDxfSequence},
        {"bad code", "  0\nSECTION\n  2\nENTITIES\nabc\nLINE\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eInvalidDxfCode},
        {"code out of range", "  0\nSECTION\n  2\nHEADER\n99999\nx\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eInvalidDxfCode},
        {"binary garbage", garbage, Acad::eInvalidDxfCode},
        {"section in section", "  0\nSECTION\n  2\nTABLES\n  0\nSECTION\n  2\nBLOCKS\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"ENDSEC alone", "  0\nENDSEC\n  0\nEOF\n", Acad::eBadDxfSequence},
        {"record outside a table", "  0\nSECTION\n  2\nTABLES\n  0\nLAYER\n  2\nX\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"value too long", longValue, Acad::eBadDxfSequence},
        {"bad number", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.5.5\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eInvalidDxfCode},
        {"huge vertex count", hugeCount, Acad::eOk},
        {"BLOCK inside ENTITIES owned by a block record",
         "  0\nSECTION\n  2\nENTITIES\n  0\nBLOCK\n  5\n90\n330\n1F\n  2\nMARK\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"ENDBLK inside ENTITIES",
         "  0\nSECTION\n  2\nENTITIES\n  0\nENDBLK\n  5\n91\n  0\nENDSEC\n  0\nEOF\n", Acad::eBadDxfSequence},
        {"records shorter than any real record", tinyRecords, Acad::eDxfReadAborted},
        {"BLOCK left open at the end of BLOCKS",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nLINE\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"TABLE inside a block",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nTABLE\n  2\nSTYLE\n  0\nENDBLK\n"
         "  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"BLOCK without a name",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  0\nLINE\n  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"two LTYPE tables",
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n  0\nENDTAB\n  0\nTABLE\n  2\nltype\n"
         "  0\nLTYPE\n  2\nByLayer\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"block records inside OBJECTS",
         "  0\nSECTION\n  2\nOBJECTS\n  0\nBLOCK_RECORD\n  5\n12\n  2\n*Model_Space\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"LAYER inside ENTITIES", "  0\nSECTION\n  2\nENTITIES\n  0\nLAYER\n  2\nX\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
        {"ENDTAB inside ENTITIES", "  0\nSECTION\n  2\nENTITIES\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n",
         Acad::eBadDxfSequence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made without default contents, so its object count starts at 0 and anything a refused
        // read left behind would show.
        std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
        EXPECT_EQ(acdbDxfReadBuffer(db.get(), c.text.data(), c.text.size()), c.expect);
        // A refused file leaves the database as it was.
        if (c.expect != Acad::eOk) {
            EXPECT_EQ(db->approxNumObjects(), 0);
        }
    }
}

// A number that is not finite leaves out the record that holds it; the rest
// of the file is read, the refusal is reported, and what was read saves to
// a file that opens again.
TEST(DxfFile, DrawingDamagedOnlyAtItsEndOpensWithAWarning) {
    AcDbDatabase db(true, true);
    const double x = 500000.0, y = 3000000.0;
    append(&db, new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10, y + 5, 0)));
    append(&db, new AcDbLine(AcGePoint3d(x + 10, y + 5, 0), AcGePoint3d(x + 30, y - 5, 0)));
    const std::string good = dxfOf(&db);
    // Searching from the word ENTITIES finds the end of that section. The last LINE is then
    // searched backwards from there, so text in later sections can't be taken for it.
    const std::size_t entitiesEnd = good.find("  0\nENDSEC", good.find("ENTITIES"));
    const std::size_t lastLine = good.rfind("  0\nLINE", entitiesEnd);
    std::string emptySection = good;
    // A section with neither name nor end. With the complete sections in front of it the file
    // opens with a warning, while the test above refuses a file that holds nothing else.
    emptySection.insert(emptySection.rfind("  0\nEOF"), "  0\nSECTION\n");
    // A record is complete once the 0 group of the next one has begun. Cut at entitiesEnd, the
    // second LINE has nothing behind it and 1 line is kept; four characters later the code line
    // with its 0 is there, and both lines count.
    struct Case {
        const char* name;
        std::string text;
        int lines; // complete in the file
    } cases[] = {
        {"EOF missing", good.substr(0, good.rfind("  0\nEOF")), 2},
        {"ENTITIES cut off right after its last entity's groups", good.substr(0, entitiesEnd), 1},
        {"ENTITIES cut off in the 0 group after its last entity", good.substr(0, entitiesEnd + 4), 2},
        {"the last entity cut off inside a group", good.substr(0, good.find(" 21\n", lastLine) + 2), 1},
        {"OBJECTS cut off", good.substr(0, good.rfind("  0\nENDSEC")), 2},
        {"an empty section before EOF", emptySection, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(first.get(), c.text.data(), c.text.size(), &report), Acad::eOk);
        EXPECT_NE(report.endDamage.find(L"damaged at its end"), std::wstring::npos);
        // Collects the end points of the lines in model space. An entity that isn't an AcDbLine
        // fails to open as one and is passed over; a space that can't be opened gives an empty
        // list.
        auto linesIn = [](AcDbDatabase* in) {
            std::vector<AcGePoint3d> ends;
            AcDbBlockTableRecord* ms = nullptr;
            if (acdbOpenObject(ms, in->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ends;
            for (const AcDbObjectId& id : ms->entityIds()) {
                AcDbLine* l = nullptr;
                if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
                ends.push_back(l->endPoint());
                l->close();
            }
            ms->close();
            return ends;
        };
        std::vector<AcGePoint3d> ends = linesIn(first.get());
        // Has to stop the test on a mismatch, because front() on an empty vector is undefined.
        ASSERT_EQ(static_cast<int>(ends.size()), c.lines);
        EXPECT_TRUE(ends.front().isEqualTo(AcGePoint3d(x + 10, y + 5, 0), ge::kCurveTol));
        // Saved, it is a complete file.
        const std::string saved = dxfOf(first.get());
        auto second = std::make_unique<AcDbDatabase>(false, true);
        // The same report object goes in again, so this read also has to clear the endDamage text
        // the first one stored.
        ASSERT_EQ(acdbDxfReadBuffer(second.get(), saved.data(), saved.size(), &report), Acad::eOk);
        EXPECT_TRUE(report.endDamage.empty());
        EXPECT_EQ(linesIn(second.get()).size(), ends.size());
    }
}

// A file cut anywhere in its last record (between two of its groups, in a
// value line, in a code line) keeps the records a 0 group ends and leaves
// out the one it ends in, saying so: none of its values is made up (a cut
// value line is no number, "5000" of "500020"). A cut in the 0 group after
// a record leaves that record whole.
TEST(DxfFile, ACutFileLeavesOutTheRecordItEndsIn) {
    AcDbDatabase db(true, true);
    const double x = 500000.0, y = 3000000.0;
    append(&db, new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10, y + 5, 0)));
    append(&db, new AcDbLine(AcGePoint3d(x + 20, y, 0), AcGePoint3d(x + 30, y - 5, 0)));
    const std::string good = dxfOf(&db);
    const std::size_t entitiesEnd = good.find("  0\nENDSEC", good.find("ENTITIES"));
    const std::size_t lastLine = good.rfind("  0\nLINE", entitiesEnd);
    // The wording as it appears in the report. It is searched for, not compared whole, so other
    // text may stand in front of it.
    const std::wstring leftOut = L"; its last record, LINE, is not whole and is left out";
    struct Cut {
        std::string name;
        std::string text;
        std::size_t lines;
        bool named; // the report names the LINE left out (its type was read)
    };
    // Cuts start right after the 0 of the last LINE. Up to lastLine + 8 its type line isn't
    // finished, so the report can't name it. From entitiesEnd + 4 the 0 group behind the record
    // has begun, so 2 lines are kept and nothing is left out. Between the two, 1 line is kept and
    // LINE is named.
    std::vector<Cut> cuts;
    // At every byte from the last line's type to the end of ENDSEC's value:
    // in its lines and between them.
    for (std::size_t at = lastLine + 4; at <= entitiesEnd + 11; ++at)
        cuts.push_back({"cut at byte " + std::to_string(at - lastLine) + " of the last LINE", good.substr(0, at),
                        at >= entitiesEnd + 4 ? 2u : 1u, at > lastLine + 8 && at < entitiesEnd + 4});
    // Without the variable the path starts from the current directory. If the sample can't be
    // opened the text is empty, which the reader refuses, so the case fails instead of passing
    // unnoticed.
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/text-cut-inside-start-x.dxf",
                     std::ios::binary);
    std::stringstream theirs;
    theirs << in.rdbuf();
    cuts.push_back({"another program's file cut inside its second line's start x", theirs.str(), 1, true});
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(first.get(), c.text.data(), c.text.size(), &report), Acad::eOk);
        EXPECT_NE(report.endDamage.find(L"damaged at its end"), std::wstring::npos);
        // Checked in both directions: the sentence must be there when the type was read, and must
        // be absent when it wasn't.
        EXPECT_EQ(report.endDamage.find(leftOut) != std::wstring::npos, c.named);
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, first->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        // The source drawing holds nothing but lines, so an entity that doesn't open as one ends
        // the test here, unlike in linesIn above.
        for (const AcDbObjectId& id : ms->entityIds()) {
            AcDbLine* l = nullptr;
            ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
            lines.emplace_back(l->startPoint(), l->endPoint());
            l->close();
        }
        ms->close();
        // Guards the indexing below, and also catches a LINE that was kept although the file ends
        // inside it.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_TRUE(lines[0].first.isEqualTo(AcGePoint3d(x, y, 0), ge::kCurveTol));
        EXPECT_TRUE(lines[0].second.isEqualTo(AcGePoint3d(x + 10, y + 5, 0), ge::kCurveTol));
        if (c.lines == 2) {
            EXPECT_TRUE(lines[1].first.isEqualTo(AcGePoint3d(x + 20, y, 0), ge::kCurveTol));
            EXPECT_TRUE(lines[1].second.isEqualTo(AcGePoint3d(x + 30, y - 5, 0), ge::kCurveTol));
        }
    }
}

TEST(DxfFile, SectionsTheReaderDoesNotKeepAreNamedInTheReport) {
    // A later release keeps a region's modeler data in a section of its own;
    // the drawing opens, and the loss on saving is reported, not silent.
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n500000\n 20\n3000000\n"
                                 " 11\n500010\n 21\n3000005\n  0\nENDSEC\n";
    const std::string other = "  0\nSECTION\n  2\nACDSDATA\n 70\n2\n  0\nACDSRECORD\n  0\nENDSEC\n";
    const std::string thumb = "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n0\n  0\nENDSEC\n";
    // In the second case ACDSDATA stands both before and after the entities, yet it is expected
    // once: the list names a section a single time, in the order of first appearance.
    const struct {
        std::string text;
        std::vector<std::wstring> named;
    } cases[] = {
        {entities + "  0\nEOF\n", {}},
        {other + entities + thumb + other + "  0\nEOF\n", {L"ACDSDATA", L"THUMBNAILIMAGE"}},
    };
    for (const auto& c : cases) {
        auto db = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), c.text.data(), c.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.sectionsNotKept, c.named);
        // A section that is passed over isn't damage, so the two parts of the report stay
        // separate.
        EXPECT_TRUE(report.endDamage.empty());
    }
}

TEST(DxfFile, NonFiniteNumbersLeaveTheirRecordOutAndAreReported) {
    const std::string head =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n";
    const std::string tail = "  0\nENDSEC\n  0\nEOF\n";
    struct Case {
        const char* name;
        std::string text;
        // In the polyline case the inf is in a VERTEX record, so that record is dropped while the
        // POLYLINE stays. With the LINE from head that makes 2.
        int entities;     // kept in model space
        std::size_t line; // of the first refused number
    } cases[] = {
        {"nan coordinate", head + "  0\nLINE\n 10\nnan\n 20\n2\n 11\n3\n 21\n4\n" + tail, 1, 20},
        {"inf radius", head + "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\ninf\n" + tail, 1, 24},
        {"-inf scale", head + "  0\nINSERT\n  2\nB\n 10\n0\n 20\n0\n 41\n-inf\n" + tail, 1, 26},
        {"nan width", head + "  0\nLWPOLYLINE\n 90\n2\n 43\nNaN\n 10\n0\n 20\n0\n 10\n1\n 20\n0\n" + tail, 1,
         22},
        {"nan in extended data", head + "  0\nPOINT\n 10\n0\n 20\n0\n1001\nACAD\n1040\nnan\n" + tail, 1, 26},
        {"inf vertex of a polyline",
         head +
             "  0\nPOLYLINE\n 66\n1\n 70\n0\n  0\nVERTEX\n 10\ninf\n 20\n0\n  0\nVERTEX\n 10\n1\n 20\n0\n"
             "  0\nVERTEX\n 10\n2\n 20\n1\n  0\nSEQEND\n" +
             tail,
         2, 26},
        {"inf in a header variable",
         "  0\nSECTION\n  2\nHEADER\n  9\n$LTSCALE\n 40\ninf\n  0\nENDSEC\n" + head + tail, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), c.text.data(), c.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.refused, 1u);
        EXPECT_EQ(report.firstRefusedLine, c.line);
        // 1.0 is the value a new database starts with. The refused inf of the header case must not
        // replace it, and the other cases don't set it.
        EXPECT_EQ(db->ltscale(), 1.0);
        // Gives -1 when model space can't be opened, which no expected count can equal.
        auto count = [](AcDbDatabase* d) {
            AcDbBlockTableRecord* ms = nullptr;
            EXPECT_EQ(acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForRead), Acad::eOk);
            int n = ms ? ms->entityIds().length() : -1;
            if (ms) ms->close();
            return n;
        };
        EXPECT_EQ(count(db.get()), c.entities);
        std::string saved = dxfOf(db.get());
        EXPECT_EQ(saved.find("nan"), std::string::npos);
        // The line end ties the search to the end of a value, so a longer word that merely
        // contains these letters doesn't count.
        EXPECT_EQ(saved.find("inf\n"), std::string::npos);
        std::unique_ptr<AcDbDatabase> again(new AcDbDatabase(false, true));
        // Leaving the bad record out must have removed the problem for good: the saved file has to
        // read with nothing refused and the same number of entities.
        AcDbDxfReadReport clean;
        ASSERT_EQ(acdbDxfReadBuffer(again.get(), saved.data(), saved.size(), &clean), Acad::eOk);
        EXPECT_EQ(clean.refused, 0u);
        EXPECT_EQ(count(again.get()), c.entities);
    }
}

// Damage of every kind at random places: the reader answers a status (and a
// drawing it accepts saves again), it never crashes or hangs.
TEST(DxfFile, RandomDamageIsSurvived) {
    Drawing d;
    const std::string good = dxfOf(d.db.get());
    // A fixed seed makes the same 300 texts on every run, so a round that fails can be repeated.
    std::uint32_t seed = 12345;
    // A linear congruential generator; unsigned arithmetic wraps at 32 bits by definition. The
    // lowest 8 bits are dropped because they repeat after short periods. The result lies in 0 to n
    // - 1, and an n of 0 gives 0 instead of a division by zero.
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return n ? (seed >> 8) % n : 0u;
    };
    // Among these are ends without a start, a reactor list and a 1002 brace left open, a negative
    // count and handles that may clash with existing ones. Such damage gets past the line format
    // and reaches the code that handles the structure.
    static const char* junk[] = {"  0\n",
                                 "330\nFFFFFFFFFFFFFFFF\n",
                                 " 90\n-5\n",
                                 "  0\nSEQEND\n",
                                 "  0\nENDBLK\n",
                                 "102\n{ACAD_REACTORS\n",
                                 "360\n1\n",
                                 "  5\n1\n",
                                 "\x01\x02",
                                 " 10\nnan\n",
                                 "  3\nKEY\n350\n14\n",
                                 "1001\nROADAPP\n1002\n{\n"};
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        switch (next(4)) {
        case 0: // truncated anywhere
            text.resize(next(static_cast<std::uint32_t>(text.size())));
            break;
        case 1: { // a line replaced by junk
            std::size_t at = text.find('\n', next(static_cast<std::uint32_t>(text.size())));
            // Inserted behind a line end, so the junk begins on a line of its own and the text
            // after it is still there. When no line end follows the chosen place, the round reads
            // the text unaltered.
            if (at != std::string::npos) text.insert(at + 1, junk[next(sizeof junk / sizeof junk[0])]);
            break;
        }
        case 2: { // a run of lines swapped with another place's
            std::size_t a = text.find('\n', next(static_cast<std::uint32_t>(text.size())));
            std::size_t b = text.find('\n', next(static_cast<std::uint32_t>(text.size())));
            if (a != std::string::npos && b != std::string::npos) {
                // Up to 399 characters are copied before the insertion, so the shift it causes
                // can't change them. The original run stays in place, which can leave records and
                // handles in the file twice.
                std::string piece = text.substr(a + 1, next(400));
                text.insert(b + 1, piece);
            }
            break;
        }
        default: // a byte changed
            text[next(static_cast<std::uint32_t>(text.size()))] = static_cast<char>(next(256));
            break;
        }
        std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
        // The status itself isn't checked, as some damage changes nothing that matters. An
        // accepted text brings one duty: the database made from it must save.
        Acad::ErrorStatus es = acdbDxfReadBuffer(db.get(), text.data(), text.size());
        if (es == Acad::eOk) {
            std::string again;
            EXPECT_EQ(acdbDxfWriteString(db.get(), again), Acad::eOk);
        }
    }
}

TEST(DxfFile, ReadsCrLfFilesWithoutHandles) {
    // An old-style file: CR LF lines, no handles, no tables, a block and a
    // polyline with vertices.
    std::string text =
        "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  2\r\nB1\r\n 10\r\n0\r\n 20\r\n0\r\n"
        "  0\r\nCIRCLE\r\n  8\r\nL1\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n1\r\n  0\r\nENDBLK\r\n"
        "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
        "  0\r\nPOLYLINE\r\n  8\r\nL2\r\n 66\r\n1\r\n 70\r\n1\r\n"
        "  0\r\nVERTEX\r\n 10\r\n0\r\n 20\r\n0\r\n 42\r\n0.5\r\n"
        "  0\r\nVERTEX\r\n 10\r\n5\r\n 20\r\n0\r\n"
        "  0\r\nVERTEX\r\n 10\r\n5\r\n 20\r\n5\r\n  0\r\nSEQEND\r\n"
        "  0\r\nINSERT\r\n  2\r\nB1\r\n 10\r\n3\r\n 20\r\n4\r\n"
        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    auto db = readBack(text);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    // The section has six records, but the three VERTEX records and the SEQEND belong to the
    // polyline, which leaves the POLYLINE and the INSERT, in file order.
    ASSERT_EQ(ids.length(), 2);
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pl->numVertices(), 3);
    EXPECT_TRUE(pl->isClosed());
    EXPECT_STREQ(pl->layer().GetString(), L"L2");
    double dist = 0;
    EXPECT_EQ(pl->getDistAtParam(1, dist), Acad::eOk); // the first segment is a bulged arc
    // The chord is 5 long and the bulge 0.5, so the radius is 5 * 1.25 / 2 = 3.125 and the angle 4
    // * atan(0.5), about 1.855. The arc is therefore about 5.80 long; with the bulge lost the
    // distance would be 5 and miss the limit.
    EXPECT_GT(dist, 5.1);
    pl->close();
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, ids[1], AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* b1 = nullptr;
    ASSERT_EQ(acdbOpenObject(b1, br->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    // The INSERT names its block by text, since the file has no handles; the reader has to turn
    // that name into the id followed here.
    EXPECT_STREQ(b1->name(), L"B1");
    EXPECT_EQ(b1->entityIds().length(), 1);
    b1->close();
    br->close();
    // What was read saves and reads back the same.
    std::string once = dxfOf(db.get());
    EXPECT_EQ(dxfOf(readBack(once).get()), once);
}

// An empty interpreter path counts as ezdxf not being available.
bool haveEzdxf() {
    return !platform::test::EzdxfPython().empty();
}

// Runs the independent reader's audit on a file: 0 when it is clean.
int ezdxfAudit(const fs::path& file, std::string& output) {
    // The script and its output go next to the audited file, so they disappear with the caller's
    // temporary directory.
    fs::path script = file.parent_path() / "audit.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "a = doc.audit()\n"
                             "for e in a.errors: print('ERROR', e.message)\n"
                             "sys.exit(1 if a.has_errors else 0)\n";
    fs::path out = file.parent_path() / "audit.txt";
    // Error output goes into the same file, so a Python traceback also reaches output and can be
    // printed with the failed check.
    std::string cmd = platform::test::EzdxfPython() + " " + script.string() + " " + file.string() + " >" +
                      out.string() + " 2>&1";
    // The result is a wait status and not the bare exit code (an exit code of 1 comes back as 256
    // on Linux), so compare it with 0 and nothing else.
    int rc = std::system(cmd.c_str());
    output = slurp(out);
    return rc;
}

TEST(DxfFile, EntitiesWithSubEntitiesKeepThemInOrder) {
    registerTestClasses();
    AcDbDatabase db(true, true);
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(5, 0, 0));
    pts.append(AcGePoint3d(5, 5, 0));
    // The last two arguments are the elevation, 2.5, and the closed flag.
    AcDbObjectId poly = append(&db, new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 2.5, true));
    // The major axis is 3 long and the ratio 0.5, so the minor one is 1.5; angles from 0 to 2 pi
    // cover the whole ellipse.
    AcDbObjectId ell = append(&db, new AcDbEllipse(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1),
                                                   AcGeVector3d(3, 0, 0), 0.5, 0, 2 * kPi));
    std::string text = dxfOf(&db);
    auto back = readBack(text);
    EXPECT_EQ(dxfOf(back.get()), text);
    {
        Open<AcDb2dPolyline> p(back.get(), poly);
        ASSERT_TRUE(p.p);
        EXPECT_EQ(p->elevation(), 2.5);
        int n = 0;
        // The iterator is allocated for the caller, hence the delete after the loop.
        AcDbObjectIterator* it = p->vertexIterator();
        for (; !it->done(); it->step())
            ++n;
        delete it;
        EXPECT_EQ(n, 3);
    }
    Open<AcDbEllipse> e(back.get(), ell);
    ASSERT_TRUE(e.p);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds().length(), 2); // the vertices belong to their polyline
    ms->close();
    // Placed after the checks that need no Python, so those run whether ezdxf is there or not.
    if (!haveEzdxf()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    ASSERT_EQ(acdbDxfOutDatabase(back.get(), dir.file("sub.dxf").c_str()), Acad::eOk);
    std::string out;
    EXPECT_EQ(ezdxfAudit(dir.path / "sub.dxf", out), 0) << out;
}

TEST(DxfFile, IndependentReaderAuditsTheFileClean) {
    if (!haveEzdxf()) SUITE_ORACLE_MISSING("python3-ezdxf");
    Drawing d;
    TempDir dir;
    ASSERT_EQ(acdbDxfOutDatabase(d.db.get(), dir.file("audit.dxf").c_str()), Acad::eOk);
    std::string out;
    EXPECT_EQ(ezdxfAudit(dir.path / "audit.dxf", out), 0) << out;
}

// An entity of a registered class stands in the space it was in after a
// drawing saved on a sheet: the sheet is written as the active paper space,
// the first layout as a paper block of its own, and each widget reads back
// into its own layout, here and in ezdxf, with the space group (67) of
// where it is written.
TEST(DxfFile, CustomEntitiesStayOnTheirLayoutsInADrawingSavedOnASheet) {
    registerTestClasses();
    AcDbDatabase db(true, true);
    AcDbLayoutManager* layouts = acdbLayoutManager();
    AcDbObjectId sheetLayout, sheetBlock;
    // Yields two ids, the layout and the paper space block that holds its entities. The database
    // is passed along because the layout manager isn't tied to this one.
    ASSERT_EQ(layouts->createLayout(L"Sheet", sheetLayout, sheetBlock, &db), Acad::eOk);
    // Finds the block of a layout by name in the given database, and gives a null id when the
    // layout can't be opened. append takes a null id for model space, so a widget placed after
    // such a failure would be absent from its sheet in the checks below.
    const auto blockOf = [&](AcDbDatabase& in, const wchar_t* layout) {
        AcDbObjectPointer<AcDbLayout> l(layouts->findLayoutNamed(layout, &in), AcDb::kForRead);
        return l.openStatus() == Acad::eOk ? l->getBlockTableRecordId() : AcDbObjectId();
    };
    // The two lengths differ, so a widget that lands on the wrong sheet is recognised by its
    // value.
    const struct {
        const wchar_t* layout;
        double length;
    } rows[] = {{L"Layout1", 1.5}, {L"Sheet", 2.5}};
    for (const auto& row : rows) {
        auto* w = new DxfTestWidget;
        w->length = row.length;
        append(&db, w, blockOf(db, row.layout));
    }
    // This is what makes Sheet the active paper space in the file. The widgets went in by block
    // id, so the change doesn't move them.
    ASSERT_EQ(layouts->setCurrentLayout(L"Sheet", &db), Acad::eOk);
    const std::string text = dxfOf(&db);
    auto back = readBack(text);
    for (const auto& row : rows) {
        // The trace needs narrow text; these layout names are plain ASCII, so converting them
        // character by character is exact.
        SCOPED_TRACE(std::string(row.layout, row.layout + std::wcslen(row.layout)));
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockOf(*back, row.layout), AcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        // Collecting all lengths lets one comparison catch a widget that is absent, doubled or on
        // the other sheet.
        std::vector<double> lengths;
        for (const AcDbObjectId& id : block->entityIds())
            if (AcDbObjectPointer<DxfTestWidget> w(id, AcDb::kForRead); w.openStatus() == Acad::eOk)
                lengths.push_back(w->length);
        EXPECT_EQ(lengths, std::vector<double>{row.length});
    }
    if (!haveEzdxf()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    // Writes the very text that was read back above, so both readers judge the same file.
    std::ofstream(dir.path / "saved.dxf", std::ios::binary) << text;
    std::ofstream(dir.path / "widgets.py") << "import sys, ezdxf\n"
                                              "doc = ezdxf.readfile(sys.argv[1])\n"
                                              "for name in ('Model', 'Layout1', 'Sheet'):\n"
                                              "    print(name, [e.dxf.paperspace for e in\n"
                                              "                 doc.layouts.get(name).query('DXFTESTWIDGET')])\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(platform::test::EzdxfPython(), dir.path / "widgets.py",
                                        (dir.path / "saved.dxf").string(), out),
              0)
        << out;
    // (A paper block but the active one writes its entities as in no space,
    // as it writes the host's own entities.)
    EXPECT_EQ(out, "Model []\nLayout1 [0]\nSheet [1]\n");
}

TEST(DxfFile, ReadsEntitiesOtherProgramsWrite) {
    if (!haveEzdxf()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    std::string script = dir.path / "make.py";
    // In the add_mtext line, four backslashes in the C++ literal leave two in the script and one
    // in the Python string, so the text holds \P, the paragraph break of MTEXT.
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.new('R2010')\n"
                             "msp = doc.modelspace()\n"
                             "doc.layers.add('ROAD', color=3)\n"
                             "msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'ROAD'})\n"
                             "msp.add_arc((0, 0), 5, 0, 90)\n"
                             "msp.add_circle((1, 1), 2)\n"
                             "msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], close=True)\n"
                             "msp.add_polyline2d([(0, 0), (3, 0), (3, 3)])\n"
                             "msp.add_text('K0+100', dxfattribs={'height': 2.5})\n"
                             "msp.add_mtext('two\\\\Plines')\n"
                             "b = doc.blocks.new('MARK')\n"
                             "b.add_line((0, 0), (1, 1))\n"
                             "b.add_attdef('TAG', (0, 0))\n"
                             "ref = msp.add_blockref('MARK', (5, 5))\n"
                             "ref.add_attrib('TAG', 'value', (5, 5))\n"
                             "msp.add_point((3, 3))\n"
                             "msp.add_solid([(0, 0), (1, 0), (0, 1)])\n"
                             "msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)])\n"
                             "msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5)\n"
                             "msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])\n"
                             "h = msp.add_hatch(color=2)\n"
                             "h.paths.add_polyline_path([(0, 0), (2, 0), (2, 2)], is_closed=True)\n"
                             "msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(3, 0)).render()\n"
                             "doc.saveas(sys.argv[1])\n";
    std::string path = (dir.path / "other.dxf").string();
    // Confirms that ezdxf made the file before it is read; otherwise a failed script would look
    // like a failure of the reader.
    ASSERT_EQ(
        std::system((platform::test::EzdxfPython() + " " + script + " " + path + " >/dev/null 2>&1").c_str()),
        0);
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, dir.file("other.dxf").c_str()), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    // Each kind comes back as an entity of its class, or as a raw record
    // while the database has no class for it.
    std::map<std::wstring, int> kinds;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        // Raw records of different kinds share the proxy class, so they are counted under the DXF
        // name they had in the file.
        if (auto* raw = AcDbProxyEntity::cast(e))
            kinds[raw->originalDxfName()]++;
        else
            kinds[e->isA()->dxfName()]++;
        // Sees the one line added to model space. The line in MARK belongs to the block record, so
        // it isn't in this list and doesn't add to the count of LINE either.
        if (AcDbLine::cast(e)) {
            EXPECT_STREQ(e->layer().GetString(), L"ROAD");
        }
        e->close();
    }
    // Counted together, so that the check holds whichever of the two names each polyline has after
    // reading.
    EXPECT_EQ(kinds[L"LWPOLYLINE"] + kinds[L"POLYLINE"], 2);
    for (const wchar_t* kind : {L"LINE", L"ARC", L"CIRCLE", L"TEXT", L"MTEXT", L"INSERT", L"POINT", L"SOLID",
                                L"3DFACE", L"ELLIPSE", L"SPLINE", L"HATCH", L"DIMENSION"})
        EXPECT_EQ(kinds[kind], 1) << kind;
    // What was read writes a file the other program reads and audits clean.
    ASSERT_EQ(acdbDxfOutDatabase(&db, dir.file("again.dxf").c_str()), Acad::eOk);
    std::string out;
    EXPECT_EQ(ezdxfAudit(dir.path / "again.dxf", out), 0) << out;
}

} // namespace

// Binary items of a chain: a DXF line holds 127 bytes, so a longer item
// spans lines and comes back whole, and items that follow one another stay
// apart whatever their sizes.
namespace {

TEST(DxfChunks, ItemsOfAnySizeComeBackWholeAndApart) {
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    space->close();
    // Sizes round the line's 127 bytes, one after the other, and round the
    // most an item holds (32767 bytes; 32766 is 258 whole lines).
    const std::vector<std::size_t> sizes = {32, 127, 128, 1, 254, 300, 16, 32766, 1, 32767, 32766, 130};
    resbuf* chain = nullptr;
    // Points at the link to be filled next: first chain itself, then the rbnext of the item just
    // added. The items stay in order and the first one needs no special case.
    resbuf** tail = &chain;
    std::vector<std::string> items;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        // n shifts the byte pattern, so items of equal size differ: the 1-byte items at positions
        // 3 and 8 hold 3 and 8. Exchanged items would be noticed.
        std::string bytes(sizes[n], '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7 + n) & 0xFF);
        items.push_back(bytes);
        // The length is a short, so 32767 is the largest value it can hold; a larger size would
        // not survive the cast.
        ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
        *tail = acutBuildList(310, &chunk, 0);
        tail = &(*tail)->rbnext;
    }
    // The line is still open for write from being appended, so the dictionary can be created
    // before it is closed.
    ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId dictId = line->extensionDictionary();
    line->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord();
    AcDbObjectId recordId;
    ASSERT_EQ(dict->setAt(L"CHUNKS", record, recordId), Acad::eOk);
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    record->close();
    dict->close();
    acutRelRb(chain);

    std::string text;
    // The 127-byte item fills one line exactly, and the 128-byte item after it takes lines of 127
    // and 1. A full line alone therefore doesn't tell whether its item goes on, and the file has
    // to keep neighbours apart in some other way.
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    ASSERT_EQ(back->getAcDbObjectId(again, false, recordId.handle()), Acad::eOk);
    AcDbXrecord* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, again, AcDb::kForRead), Acad::eOk);
    resbuf* data = nullptr;
    read->rbChain(&data);
    read->close();
    std::size_t n = 0;
    for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext, ++n) {
        // Stops at a surplus item before items[n] would be read past its end. Too few items show
        // in the count after the loop.
        ASSERT_LT(n, items.size());
        ASSERT_EQ(rb->restype, 310);
        ASSERT_EQ(static_cast<std::size_t>(rb->resval.rbinary.clen), items[n].size()) << n;
        // The buffer holds zero bytes, so the string is built with an explicit length; built from
        // the pointer alone it would end at the first zero.
        EXPECT_EQ(std::string(rb->resval.rbinary.buf, items[n].size()), items[n]) << n;
    }
    EXPECT_EQ(n, items.size());
    acutRelRb(data);
    // Saved again, the text is the same.
    std::string twice;
    ASSERT_EQ(acdbDxfWriteString(back.get(), twice), Acad::eOk);
    EXPECT_EQ(twice, text);
}

} // namespace
