// The drawing file writer: walks the database and writes each object through
// its class's public members; objects of other classes go through their own
// DXF filing plus their DWG record.
#include "db/dbblockunits.h"
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbimage.h"
#include "db/dbfiler.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbproxypicture.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "modcount.h"
#include "dxfchain.h"
#include "dxfinternal.h"
#include "dxfio.h"
#include "mtextfiling.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <map>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The handle as a number, for the groups that hold references. A null id gives 0, which DXF reads
// as no object, so callers need no test of their own for a missing owner or layout.
std::uint64_t hv(AcDbObjectId id) {
    return id.isNull() ? 0 : id.handle().value();
}

// An exact comparison on purpose: DXF takes (0,0,1) for a missing 210 group, so just that value
// may be left out. A normal off by a rounding error, such as (0,0,0.9999999), fails the test and
// is written in full.
bool isZ(const AcGeVector3d& n) {
    return n.x == 0 && n.y == 0 && n.z == 1;
}

// An object open for read for the length of a scope.
template <class T> struct ReadOpen {
    T* p = nullptr;
    // A failed open, whether from a null id, an erased object or one of another class than T,
    // leaves p null. Users of this type must test p before the first use.
    explicit ReadOpen(AcDbObjectId id) {
        if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) p = nullptr;
    }
    ~ReadOpen() {
        if (p) p->close();
    }
    // A copy would close the same object a second time when it went out of scope, so copying is
    // ruled out.
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;
};

// A point of the plane (planar) is written without its z group.
void writeRbTo(dxf::Writer& w, const resbuf* rb, bool planar = false);

// Output goes through w, which appends to the caller's string mBody. When a file descriptor is
// set, flush moves that string to the file from time to time; otherwise the whole drawing stays in
// it. run must call prepass before anything is written, because the header, the classes and the
// synthetic handles depend on its counts.
class DbWriter {
public:
    DbWriter(AcDbDatabase* db, std::string& body, const AcDbAbstractViewTableRecord* view = nullptr)
        : mDb(db), mView(view), mBody(body), w(body) {}

    // Writes the drawing to fd when it is not -1, else into the string the
    // writer was made with.
    Acad::ErrorStatus run(int fd);
    // One object of a registered class as a save writes it.
    void classRecord(const AcDbObject* o) { custom(o); }

private:
    // Names of symbol table records by id (UTF-8).
    const std::string& nameOf(AcDbObjectId id);

    void prefix(const AcDbObject* o, const char* type, AcDbObjectId owner);
    void prefixHandle(const AcDbObject* o, int handleCode, const char* type, AcDbObjectId owner);
    void xdata(const AcDbObject* o);
    // Texts of the object being written (see Spelling) in the form a
    // drawing file wrote them, where they still read so.
    void writeRb(const resbuf* rb, bool planar = false);
    // A text value of an object in UTF-8: as a drawing file wrote it, with
    // its escapes, while it still reads as then; else as it reads.
    static std::string spelled(const AcDbObject* o, int code, const wchar_t* s, int nth = 0);
    // The object whose values writeRb writes, and how many of each group
    // it wrote, for the length of a scope.
    struct Spelling {
        DbWriter& writer;
        const AcDbObject* was;
        std::map<int, int> nth;
        // Scopes nest: an INSERT is still being written while its ATTRIBs are. The swap parks the
        // outer object's counts here and starts the inner one with an empty map, so the first
        // group 1 of an attribute is number 0 whatever the outer object has written. The
        // destructor puts both back.
        Spelling(DbWriter& wr, const AcDbObject* o) : writer(wr), was(wr.mSpelling) {
            nth.swap(wr.mNth);
            wr.mSpelling = o;
        }
        ~Spelling() {
            writer.mSpelling = was;
            writer.mNth.swap(nth);
        }
        Spelling(const Spelling&) = delete;
        Spelling& operator=(const Spelling&) = delete;
    };
    void color(const AcCmColor& c, bool layerOff = false);

    // The paper space written as *Paper_Space, the layout a reader opens
    // on: the one last shown (the current one, or the last before the model
    // was shown). The block of that name takes its name in its stead.
    void choosePaper();
    void tables();
    void table(AcDbObjectId tableId, const char* name);
    void record(const AcDbSymbolTableRecord* r, AcDbObjectId tableId);
    void blocks();
    void entities();
    void objects();

    void entity(AcDbObjectId id, AcDbObjectId owner, bool paper);
    void entityCommon(const AcDbEntity* e, const char* type, AcDbObjectId owner, bool paper);
    void textBody(const AcDbText* t);
    void custom(const AcDbObject* o, bool paper = false);
    void attributes(const AcDbBlockReference* br, bool paper);
    static std::vector<AcDbObjectId> childOrder(const AcDbEntity* e,
                                                const std::vector<AcDbObjectId>& children);
    void dimensionXdata(const AcDbDimension* dim);
    // An entity's space (67) is the one it is written in (`paper`).
    void raw(const AcDbObject* o, const AcDbProxyObject::Record& rec, bool paper = false);
    // An embedded object kept as read (none when empty).
    void embeddedObject(const dbimpl::KeptGroups& groups);
    void keptGroups(const dbimpl::KeptGroups& groups);
    void object(AcDbObjectId id);

    std::string header();
    std::string classes();

    AcDbDatabase* mDb;
    AcDbObjectId mPaper; // the paper space written as *Paper_Space
    // The view written as the active viewport's (null: the record's own).
    const AcDbAbstractViewTableRecord* mView;
    std::string& mBody;
    dxf::Writer w;
    // Names are cached under the id's stub. choosePaper also plants two entries here that differ
    // from the names in the database, so block names must be taken from nameOf and not from the
    // record.
    std::unordered_map<const AcDbStub*, std::string> mNames;
    std::string mEmpty;
    const AcDbObject* mSpelling = nullptr;
    std::map<int, int> mNth;
    std::uint64_t mSynth = 0;   // next synthetic handle (BLOCK, ENDBLK, SEQEND)
    std::uint64_t mSeedOut = 0; // $HANDSEED: above every synthetic handle
    // Both are filled by prepass: entities whose owner is neither a block nor an entity, and the
    // non-graphical objects outside the symbol tables. entities and objects write them later in
    // that order.
    std::vector<AcDbObjectId> mOrphans, mObjects;
    // Entities owned by other entities (vertices of a polyline...), written
    // right after their owner.
    struct Children {
        std::vector<AcDbObjectId> ids;
        bool seqend = false; // one of them ends the sequence itself
    };
    // An entry with an empty list has a meaning of its own: the entity has no sub-entities but is
    // still followed by a SEQEND.
    std::unordered_map<const AcDbStub*, Children> mChildren;
    int mFd = -1;
    // How many levels of owned entities are being written now; entity uses it to stop on ownership
    // cycles.
    int mDepth = 0;
    // The first write error, kept until run returns it. Once it is set, flush drops its buffer
    // without writing, so the rest of the walk runs through without output.
    Acad::ErrorStatus mIo = Acad::eOk;
    void prepass();
    void flush(bool all = false);
    bool known(const AcRxClass* c) const;
    static bool plainDxf(const AcRxClass* c);
    void account(const AcDbObject* o);
    struct ClassInfo {
        std::wstring cpp, app;
        int flags = 0, count = 0;
        bool entity = false, wasProxy = false;
    };
    std::map<std::wstring, ClassInfo> mClasses;
};

// The reference stays valid while more names are added, since an unordered_map does not move its
// elements when it grows. A null id gives the empty name, and so does a record that can't be
// opened; that empty name is cached too. Callers put a default such as "0" or "Continuous" in its
// place where a group needs a name.
const std::string& DbWriter::nameOf(AcDbObjectId id) {
    if (id.isNull()) return mEmpty;
    auto it = mNames.find(id.stub());
    if (it != mNames.end()) return it->second;
    std::string name;
    {
        ReadOpen<AcDbSymbolTableRecord> r(id);
        if (r.p) name = spelled(r.p, 2, r.p->name());
    }
    return mNames.emplace(id.stub(), std::move(name)).first->second;
}

std::string DbWriter::spelled(const AcDbObject* o, int code, const wchar_t* s, int nth) {
    if (const std::string* written = dbimpl::escapedForm(o, code, nth, s)) return *written;
    return dxf::toUtf8(s);
}

void DbWriter::writeRb(const resbuf* rb, bool planar) {
    // Texts of an object go through spelled so that their escapes survive. Numbers, handles and
    // 999 comments take the plain path, as does anything written while no object is set.
    if (mSpelling == nullptr || acdbGroupCodeToType(rb->restype) != AcDb::kDwgText || rb->restype == 999) {
        writeRbTo(w, rb, planar);
        return;
    }
    // The count goes up for each text group, also for one with no kept form, because the number is
    // the group's position among those of its code. With three 1000 groups the last is asked for
    // as number 2; skipping a count would pair it with the text of another group.
    const int nth = mNth[rb->restype]++;
    w.str(rb->restype, spelled(mSpelling, rb->restype, rb->resval.rstring ? rb->resval.rstring : L"", nth));
}

// The opening groups of a record in the order DXF wants them: type, handle, reactors, extension
// dictionary, owner. The handle's code is a parameter because DIMSTYLE records carry theirs in 105
// while the other records use 5.
void DbWriter::prefixHandle(const AcDbObject* o, int handleCode, const char* type, AcDbObjectId owner) {
    w.str(0, type);
    w.hex(handleCode, hv(o->objectId()));
    AcDbObjectIdArray reactors = o->getPersistentReactors();
    if (!reactors.isEmpty()) {
        w.str(102, "{ACAD_REACTORS");
        for (const AcDbObjectId& id : reactors)
            w.hex(330, hv(id));
        w.str(102, "}");
    }
    AcDbObjectId xd = o->extensionDictionary();
    // An erased dictionary is not saved, so a reference to it would point at nothing in the new
    // file. The braces are left out with it, as they are for an empty reactor list.
    if (!xd.isNull() && !xd.isErased()) {
        w.str(102, "{ACAD_XDICTIONARY");
        w.hex(360, hv(xd));
        w.str(102, "}");
    }
    w.hex(330, hv(owner));
}

void DbWriter::prefix(const AcDbObject* o, const char* type, AcDbObjectId owner) {
    prefixHandle(o, 5, type, owner);
}

void writeRbTo(dxf::Writer& w, const resbuf* rb, bool planar) {
    int code = rb->restype;
    switch (acdbGroupCodeToType(code)) {
    case AcDb::kDwgText:
    case AcDb::kDwgHandle:
        w.wstr(code, rb->resval.rstring ? rb->resval.rstring : L"");
        break;
    case AcDb::kDwg3Real:
        // (A group of a y or z code alone, an elevation or a thickness, is
        // one value: its y and z would be groups of other codes.)
        if (!dxf::isPointX(code))
            w.real(code, rb->resval.rpoint[0]);
        else if (planar)
            w.pt2(code, rb->resval.rpoint[0], rb->resval.rpoint[1]);
        else
            w.pt3(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
    case AcDb::kDwgReal:
        w.real(code, rb->resval.rreal);
        break;
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt8:
        w.i16(code, rb->resval.rint);
        break;
    case AcDb::kDwgInt32:
        w.i32(code, rb->resval.rlong);
        break;
    case AcDb::kDwgInt64:
        w.i32(code, rb->resval.mnInt64);
        break;
    case AcDb::kDwgBChunk: {
        // A negative length counts as 0, so it can't turn into a huge size_t in the conversion.
        auto size = [](const resbuf* b) -> std::size_t { return b->resval.rbinary.clen > 0 ? b->resval.rbinary.clen : 0; };
        const resbuf* next = rb->rbnext;
        // binItem also learns the size of the chunk that follows, as long as that one has the same
        // code. A chunk at the end of such a run, or of the chain, passes nullopt.
        w.binItem(code, rb->resval.rbinary.buf, size(rb),
                  next && next->restype == code ? std::optional<std::size_t>(size(next)) : std::nullopt);
        break;
    }
    case AcDb::kDwgSoftPointerId:
    case AcDb::kDwgHardPointerId:
    case AcDb::kDwgSoftOwnershipId:
    case AcDb::kDwgHardOwnershipId: {
        // The id stays null when the name's first half is 0, and the group is then written with
        // handle 0 instead of being dropped, which keeps the number and order of the groups.
        AcDbObjectId id;
        if (rb->resval.rlname[0] != 0) acdbGetObjectId(id, rb->resval.rlname);
        w.hex(code, hv(id));
        break;
    }
    default:
        break;
    }
}

void DbWriter::xdata(const AcDbObject* o) {
    // A null application name asks for the extended data of all applications in one chain. The
    // chain belongs to the caller and is released after writing. Extended data closes a record, so
    // callers write it after the object's own groups.
    resbuf* xd = o->xData(nullptr);
    for (const resbuf* rb = xd; rb; rb = rb->rbnext)
        writeRb(rb);
    acutRelRb(xd);
}

void DbWriter::color(const AcCmColor& c, bool layerOff) {
    // A reader takes ByLayer for a missing 62 group, so nothing is written for it. An RGB colour
    // writes its index in 62 and the full value in 420 after it.
    if (c.isByLayer() && !layerOff) return;
    int index = c.colorIndex();
    if (layerOff) index = -(index == 0 ? 7 : index);
    w.i16(62, index);
    if (c.isByColor()) w.i32(420, static_cast<long long>(c.rgb()));
}

// ---------------------------------------------------------------------------
// Tables

void DbWriter::table(AcDbObjectId tableId, const char* name) {
    ReadOpen<AcDbSymbolTable> t(tableId);
    if (t.p == nullptr) return;
    // The table object can have extended data of its own, written below, and its texts are looked
    // up under the table and not under a record. Each record then opens its own scope in record().
    Spelling spelling(*this, t.p);
    AcDbObjectIdArray ids = t.p->recordIds();
    w.str(0, "TABLE");
    w.str(2, name);
    w.hex(5, hv(tableId));
    AcDbObjectId xd = t.p->extensionDictionary();
    if (!xd.isNull() && !xd.isErased()) {
        w.str(102, "{ACAD_XDICTIONARY");
        w.hex(360, hv(xd));
        w.str(102, "}");
    }
    // A symbol table belongs to the database itself, which has no handle, so its owner is 0.
    w.hex(330, 0);
    w.str(100, "AcDbSymbolTable");
    w.i16(70, ids.length());
    if (std::strcmp(name, "DIMSTYLE") == 0) {
        w.str(100, "AcDbDimStyleTable");
        w.i16(71, 0);
    }
    xdata(t.p);
    for (const AcDbObjectId& id : ids) {
        ReadOpen<AcDbSymbolTableRecord> r(id);
        if (r.p == nullptr) continue;
        record(r.p, tableId);
    }
    w.str(0, "ENDTAB");
}

// One branch per record class, each writing the prefix first and then its subclass groups; the
// extended data at the end is common to them. A record of a class not covered here returns before
// that, with nothing written at all.
void DbWriter::record(const AcDbSymbolTableRecord* r, AcDbObjectId tableId) {
    Spelling spelling(*this, r);
    std::string name = spelled(r, 2, r->name());
    if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
        prefix(r, "LTYPE", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbLinetypeTableRecord");
        w.str(2, name);
        w.i16(70, 0);
        w.wstr(3, lt->comments() ? lt->comments() : L"");
        w.i16(72, 65);
        int n = lt->numDashes();
        w.i16(73, n);
        w.real(40, lt->patternLength());
        for (int i = 0; i < n; ++i) {
            w.real(49, lt->dashLengthAt(i));
            w.i16(74, 0);
        }
    } else if (auto* la = AcDbLayerTableRecord::cast(r)) {
        prefix(r, "LAYER", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbLayerTableRecord");
        w.str(2, name);
        // Bits that add up: a layer both frozen and locked writes 5. Being off is not among them;
        // the sign of the colour below carries it.
        w.i16(70, (la->isFrozen() ? 1 : 0) | (la->isLocked() ? 4 : 0));
        AcCmColor c = la->color();
        // A layer has no other layer to take its colour from, so ByLayer and ByBlock become 7. The
        // sign needs this as well: ByBlock has index 0, and -0 could not say that the layer is
        // off. With index 3 a layer writes 3 when on and -3 when off.
        if (c.isByLayer() || c.isByBlock()) c.setColorIndex(7);
        w.i16(62, la->isOff() ? -static_cast<int>(c.colorIndex()) : static_cast<int>(c.colorIndex()));
        if (c.isByColor()) w.i32(420, static_cast<long long>(c.rgb()));
        const std::string& lt = nameOf(la->linetypeObjectId());
        w.str(6, lt.empty() ? std::string("Continuous") : lt);
        // Written just for a layer that does not plot; without the group a reader takes the layer
        // as plottable.
        if (!la->isPlottable()) w.i16(290, 0);
        w.i16(370, la->lineWeight());
    } else if (auto* st = AcDbTextStyleTableRecord::cast(r)) {
        prefix(r, "STYLE", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbTextStyleTableRecord");
        w.str(2, name);
        // Bit 1 marks a shape file and bit 4 vertical text. A shape file's record is found by its
        // file name and has no style name to show, so losing the bit would turn it into an
        // ordinary style.
        w.i16(70, (st->isShapeFile() ? 1 : 0) | (st->isVertical() ? 4 : 0));
        w.real(40, st->textSize());
        w.real(41, st->xScale());
        w.angle(50, st->obliquingAngle());
        w.i16(71, st->flagBits());
        w.real(42, st->priorSize());
        w.wstr(3, st->fileName() ? st->fileName() : L"");
        w.wstr(4, st->bigFontFileName() ? st->bigFontFileName() : L"");
        // A TrueType typeface goes, as usual in DXF, in the ACAD application's
        // extended data of the style (unless that is taken).
        wchar_t* face = nullptr;
        bool bold = false, italic = false;
        int charset = 0, pitch = 0;
        st->font(face, bold, italic, charset, pitch);
        // When the style already has ACAD data, xdata at the end of this method writes that data,
        // and a second 1001 "ACAD" list in one record would clash with it. The chain is fetched
        // just for this test and released below.
        resbuf* acad = r->xData(L"ACAD");
        if (face && *face && acad == nullptr) {
            w.str(1001, "ACAD");
            w.wstr(1000, face);
            // Style bits, character set and pitch packed into one number. A bold face with
            // character set 0 and pitch 34 gives 0x02000022; the masks keep character set and
            // pitch to one byte each, so that neither spills into its neighbour.
            w.i32(1071, (italic ? 0x01000000 : 0) | (bold ? 0x02000000 : 0) | ((charset & 0xFF) << 8) |
                            (pitch & 0xFF));
        }
        acutRelRb(acad);
        delete[] face;
    } else if (auto* ds = AcDbDimStyleTableRecord::cast(r)) {
        // The variables the style holds, as its class files them (a style
        // saved and opened again holds the same ones).
        prefixHandle(r, 105, "DIMSTYLE", tableId);
        AcDbResBufDxfFiler f(mDb, AcDb::kFileFiler);
        ds->dxfOutFields(&f);
        // The class files a whole record. What comes before its first subclass marker is the
        // handle and owner part, which prefixHandle has already written, and groups from 1000 up
        // are extended data, which xdata writes at the end. Skipping both keeps them from
        // appearing twice.
        bool classData = false;
        for (const resbuf* rb = f.items(); rb; rb = rb->rbnext) {
            classData = classData || rb->restype == 100;
            if (classData && rb->restype < 1000) writeRb(rb, f.isPlanar(rb));
        }
    } else if (AcDbRegAppTableRecord::cast(r)) {
        prefix(r, "APPID", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbRegAppTableRecord");
        w.str(2, name);
        w.i16(70, 0);
    } else if (auto* vp = AcDbViewportTableRecord::cast(r)) {
        prefix(r, "VPORT", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbViewportTableRecord");
        w.str(2, name);
        w.i16(70, 0);
        w.pt2(10, vp->lowerLeftCorner().x, vp->lowerLeftCorner().y);
        w.pt2(11, vp->upperRightCorner().x, vp->upperRightCorner().y);
        // The active viewport shows the view the save was given, if any.
        const AcDbAbstractViewTableRecord* v = vp;
        // Just the view groups below come from mView; name, handle and corners stay the record's
        // own. The record in the database is not changed, so saving does not move the stored view.
        if (mView && dbimpl::fold(r->name()) == L"*ACTIVE") v = mView;
        w.pt2(12, v->centerPoint().x, v->centerPoint().y);
        w.pt2(13, 0, 0);
        w.pt2(14, 1, 1);
        w.pt2(15, 1, 1);
        AcGeVector3d d = v->viewDirection();
        w.pt3(16, d.x, d.y, d.z);
        AcGePoint3d t = v->target();
        w.pt3(17, t.x, t.y, t.z);
        w.real(40, v->height());
        // The aspect ratio; 1 for a height so small that the ratio passes
        // the largest number (the file's next reading refuses one that is
        // not finite).
        const double aspect = v->height() != 0 ? v->width() / v->height() : 1.0;
        w.real(41, std::isfinite(aspect) ? aspect : 1.0);
        w.real(42, v->lensLength());
        w.real(43, v->frontClipDistance());
        w.real(44, v->backClipDistance());
        w.angle(50, 0);
        w.angle(51, v->viewTwist());
        w.i16(71, v->viewMode());
        w.i16(72, 100);
        w.i16(73, 1);
        w.i16(74, 3);
        w.i16(75, 0);
        w.i16(76, 0);
        w.i16(77, 0);
        w.i16(78, 0);
    } else if (auto* vw = AcDbViewTableRecord::cast(r)) {
        prefix(r, "VIEW", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbViewTableRecord");
        w.str(2, name);
        w.i16(70, vw->isPaperspaceView() ? 1 : 0);
        w.real(40, vw->height());
        w.pt2(10, vw->centerPoint().x, vw->centerPoint().y);
        w.real(41, vw->width());
        AcGeVector3d d = vw->viewDirection();
        w.pt3(11, d.x, d.y, d.z);
        AcGePoint3d t = vw->target();
        w.pt3(12, t.x, t.y, t.z);
        w.real(42, vw->lensLength());
        w.real(43, vw->frontClipDistance());
        w.real(44, vw->backClipDistance());
        w.angle(50, vw->viewTwist());
        w.i16(71, vw->viewMode());
    } else if (auto* ucs = AcDbUCSTableRecord::cast(r)) {
        prefix(r, "UCS", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbUCSTableRecord");
        w.str(2, name);
        w.i16(70, 0);
        w.pt3(10, ucs->origin().x, ucs->origin().y, ucs->origin().z);
        w.pt3(11, ucs->xAxis().x, ucs->xAxis().y, ucs->xAxis().z);
        w.pt3(12, ucs->yAxis().x, ucs->yAxis().y, ucs->yAxis().z);
        w.i16(79, 0);
        w.real(146, 0);
    } else if (auto* btr = AcDbBlockTableRecord::cast(r)) {
        prefix(r, "BLOCK_RECORD", tableId);
        w.str(100, "AcDbSymbolTableRecord");
        w.str(100, "AcDbBlockTableRecord");
        // From nameOf and not from the local name, because choosePaper may have exchanged the
        // names of two paper spaces. BLOCK and INSERT records use nameOf too, and the three must
        // agree for a reader to match them.
        w.str(2, nameOf(r->objectId()));
        if (!btr->getLayoutId().isNull()) w.hex(340, hv(btr->getLayoutId()));
        w.i16(70, static_cast<int>(acdbGetBlockInsertUnits(btr)));
        w.i16(280, 1);
        w.i16(281, 0);
        for (const auto& [code, line] : dbimpl::MemberAccess::preview(btr))
            w.str(code, line);
    } else {
        return;
    }
    xdata(r);
}

// A table that can't be opened is left out whole, without an empty TABLE and ENDTAB pair.
// choosePaper must have run before this, since BLOCK_RECORD writes the block names.
void DbWriter::tables() {
    w.str(0, "SECTION");
    w.str(2, "TABLES");
    table(mDb->viewportTableId(), "VPORT");
    table(mDb->linetypeTableId(), "LTYPE");
    table(mDb->layerTableId(), "LAYER");
    table(mDb->textStyleTableId(), "STYLE");
    table(mDb->viewTableId(), "VIEW");
    table(mDb->UCSTableId(), "UCS");
    table(mDb->regAppTableId(), "APPID");
    table(mDb->dimStyleTableId(), "DIMSTYLE");
    table(mDb->blockTableId(), "BLOCK_RECORD");
    w.str(0, "ENDSEC");
}

// ---------------------------------------------------------------------------
// Entities

void DbWriter::entityCommon(const AcDbEntity* e, const char* type, AcDbObjectId owner, bool paper) {
    prefix(e, type, owner);
    w.str(100, "AcDbEntity");
    // Group 67 belongs inside the AcDbEntity part, after the marker. Model space entities have
    // none, because a missing 67 means model space.
    if (paper) w.i16(67, 1);
    const std::string& layer = nameOf(e->layerId());
    w.str(8, layer.empty() ? std::string("0") : layer);
    AcDbObjectId lt = e->linetypeId();
    if (!lt.isNull() && lt != mDb->byLayerLinetype()) w.str(6, nameOf(lt));
    if (AcDbObjectId m = dbimpl::EntityAccess::material(e); !m.isNull()) w.hex(347, hv(m));
    color(e->color());
    if (e->lineWeight() != AcDb::kLnWtByLayer) w.i16(370, e->lineWeight());
    if (e->linetypeScale() != 1.0) w.real(48, e->linetypeScale());
    if (e->visibility() != AcDb::kVisible) w.i16(60, 1);
    AcCmTransparency tr = e->transparency();
    // The high byte says what kind of value follows: 1 for ByBlock, 2 for an alpha in the low
    // byte. An alpha of 127 is written as 0x0200007F, that is 33554559. ByLayer is the default and
    // writes nothing.
    if (tr.isByBlock())
        w.i32(440, 0x01000000);
    else if (!tr.isByLayer())
        w.i32(440, 0x02000000 | tr.alpha());
}

// The groups that TEXT, ATTDEF and ATTRIB have in common. The vertical mode is left to the
// callers, since TEXT writes it as 73 in a second AcDbText part and the two attribute types write
// it as 74 in theirs.
void DbWriter::textBody(const AcDbText* t) {
    w.str(100, "AcDbText");
    if (t->thickness() != 0) w.real(39, t->thickness());
    AcGePoint3d p = t->position();
    w.pt3(10, p.x, p.y, p.z);
    w.real(40, t->height());
    w.str(1, spelled(t, 1, t->textStringConst()));
    if (t->rotation() != 0) w.angle(50, t->rotation());
    if (t->widthFactor() != 1) w.real(41, t->widthFactor());
    if (t->oblique() != 0) w.angle(51, t->oblique());
    if (!t->textStyle().isNull()) w.str(7, nameOf(t->textStyle()));
    // Bit 2 is mirrored in x and bit 4 mirrored in y, so text mirrored both ways writes 6.
    int mirror = (t->isMirroredInX() ? 2 : 0) | (t->isMirroredInY() ? 4 : 0);
    if (mirror) w.i16(71, mirror);
    if (t->horizontalMode() != AcDb::kTextLeft) w.i16(72, t->horizontalMode());
    // A text with the default alignment is placed by its position alone, so the alignment point
    // carries no information and group 11 is left out unless the file it was read from had one.
    if (!t->isDefaultAlignment()) {
        AcGePoint3d a = t->alignmentPoint();
        w.pt3(11, a.x, a.y, a.z);
    } else if (dbimpl::asWritten(t, 11, 0) && dbimpl::textAsReadNow(t)) {
        // The alignment point a left-aligned text carried, as written.
        for (int code : {11, 21, 31})
            if (const std::string* written = dbimpl::asWritten(t, code, 0)) w.str(code, *written);
    }
    AcGeVector3d n = t->normal();
    if (!isZ(n)) w.pt3(210, n.x, n.y, n.z);
}

void DbWriter::entity(AcDbObjectId id, AcDbObjectId owner, bool paper) {
    ReadOpen<AcDbEntity> open(id);
    const AcDbEntity* e = open.p;
    if (e == nullptr) return;
    Spelling spelling(*this, e);
    // The branches compare the exact class and do not cast. AcDbAttribute derives from AcDbText,
    // and a cast would write it as a TEXT; likewise a class derived from AcDbLine would lose its
    // own data. Derived classes without a branch reach custom, which files them whole.
    AcRxClass* cls = e->isA();
    if (cls == AcDbLine::desc()) {
        auto* l = static_cast<const AcDbLine*>(e);
        entityCommon(e, "LINE", owner, paper);
        w.str(100, "AcDbLine");
        if (l->thickness() != 0) w.real(39, l->thickness());
        AcGePoint3d a = l->startPoint(), b = l->endPoint();
        w.pt3(10, a.x, a.y, a.z);
        w.pt3(11, b.x, b.y, b.z);
        if (!isZ(l->normal())) w.pt3(210, l->normal().x, l->normal().y, l->normal().z);
    } else if (cls == AcDbCircle::desc() || cls == AcDbArc::desc()) {
        bool arc = cls == AcDbArc::desc();
        AcGePoint3d c;
        double r, th;
        AcGeVector3d n;
        if (arc) {
            auto* a = static_cast<const AcDbArc*>(e);
            c = a->center(), r = a->radius(), th = a->thickness(), n = a->normal();
        } else {
            auto* a = static_cast<const AcDbCircle*>(e);
            c = a->center(), r = a->radius(), th = a->thickness(), n = a->normal();
        }
        entityCommon(e, arc ? "ARC" : "CIRCLE", owner, paper);
        w.str(100, "AcDbCircle");
        if (th != 0) w.real(39, th);
        w.pt3(10, c.x, c.y, c.z);
        w.real(40, r);
        if (!isZ(n)) w.pt3(210, n.x, n.y, n.z);
        if (arc) {
            auto* a = static_cast<const AcDbArc*>(e);
            w.str(100, "AcDbArc");
            // An angle read from a file goes out in the same digits while they still stand for the
            // present value. This keeps repeated saves from changing the last digits through
            // conversion.
            for (int code : {50, 51}) {
                const double angle = code == 50 ? a->startAngle() : a->endAngle();
                if (const std::string* written = dbimpl::asWritten(a, code, angle))
                    w.str(code, *written);
                else
                    w.angle(code, angle);
            }
        }
    } else if (cls == AcDbPolyline::desc()) {
        auto* pl = static_cast<const AcDbPolyline*>(e);
        entityCommon(e, "LWPOLYLINE", owner, paper);
        w.str(100, "AcDbPolyline");
        unsigned n = pl->numVerts();
        w.i32(90, n);
        // Bit 1 is closed and bit 128 the linetype generation along the whole polyline; both
        // together write 129.
        w.i16(70, (pl->isClosed() ? 1 : 0) | (pl->hasPlinegen() ? 128 : 0));
        double cw = 0;
        // One width for all vertices is written once as 43, and the 40 and 41 pairs are then left
        // out. Only when the widths differ, and some are not zero, does each vertex carry its
        // start and end width.
        bool constant = pl->getConstantWidth(cw) == Acad::eOk;
        if (constant && cw != 0) w.real(43, cw);
        bool widths = !constant && pl->hasWidth();
        if (pl->elevation() != 0) w.real(38, pl->elevation());
        if (pl->thickness() != 0) w.real(39, pl->thickness());
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint2d p;
            pl->getPointAt(i, p);
            // Group 10 starts a new vertex for the reader, so widths and bulge must come after it
            // and before the next 10. A bulge of 0 is a straight segment and needs no group.
            w.pt2(10, p.x, p.y);
            if (widths) {
                double s = 0, en = 0;
                pl->getWidthsAt(i, s, en);
                w.real(40, s);
                w.real(41, en);
            }
            double b = 0;
            pl->getBulgeAt(i, b);
            if (b != 0) w.real(42, b);
        }
        if (!isZ(pl->normal())) w.pt3(210, pl->normal().x, pl->normal().y, pl->normal().z);
    } else if (cls == AcDbPoint::desc()) {
        auto* pt = static_cast<const AcDbPoint*>(e);
        entityCommon(e, "POINT", owner, paper);
        w.str(100, "AcDbPoint");
        w.pt3(10, pt->position().x, pt->position().y, pt->position().z);
        if (pt->thickness() != 0) w.real(39, pt->thickness());
        if (!isZ(pt->normal())) w.pt3(210, pt->normal().x, pt->normal().y, pt->normal().z);
        if (pt->ecsRotation() != 0) w.angle(50, pt->ecsRotation());
    } else if (cls == AcDbText::desc()) {
        auto* t = static_cast<const AcDbText*>(e);
        entityCommon(e, "TEXT", owner, paper);
        textBody(t);
        // DXF splits a TEXT into two parts with the same marker, and the vertical mode belongs in
        // the second. The marker is written even when there is no 73 to follow.
        w.str(100, "AcDbText");
        if (t->verticalMode() != AcDb::kTextBase) w.i16(73, t->verticalMode());
    } else if (cls == AcDbAttributeDefinition::desc()) {
        auto* t = static_cast<const AcDbAttributeDefinition*>(e);
        entityCommon(e, "ATTDEF", owner, paper);
        textBody(t);
        w.str(100, "AcDbAttributeDefinition");
        // Code 280 can occur twice in this part: this 0 directly after the marker, and a 1 further
        // down for a locked position. Nothing but the order tells them apart, so the first must
        // stay even though it is constant.
        w.i16(280, 0);
        w.str(3, spelled(t, 3, t->promptConst()));
        w.str(2, spelled(t, 2, t->tagConst()));
        // The four properties are bits of one number: an attribute both invisible and preset
        // writes 1 + 8 = 9. ATTRIB records below use the same values.
        w.i16(70, (t->isInvisible() ? 1 : 0) | (t->isConstant() ? 2 : 0) | (t->isVerifiable() ? 4 : 0) |
                      (t->isPreset() ? 8 : 0));
        if (t->verticalMode() != AcDb::kTextBase) w.i16(74, t->verticalMode());
        if (t->lockPositionInBlock()) w.i16(280, 1);
        keptGroups(dbimpl::attributePartGroups(*t));
        // The embedded object goes last, since the groups behind its 101 line count as its own. An
        // attribute group placed after it would be taken for part of the embedded text.
        embeddedObject(dbimpl::attributeEmbeddedObject(*t));
    } else if (cls == AcDbAttribute::desc()) {
        auto* t = static_cast<const AcDbAttribute*>(e);
        entityCommon(e, "ATTRIB", owner, paper);
        textBody(t);
        w.str(100, "AcDbAttribute");
        w.i16(280, 0);
        w.str(2, spelled(t, 2, t->tagConst()));
        w.i16(70, (t->isInvisible() ? 1 : 0) | (t->isConstant() ? 2 : 0) | (t->isVerifiable() ? 4 : 0) |
                      (t->isPreset() ? 8 : 0));
        if (t->verticalMode() != AcDb::kTextBase) w.i16(74, t->verticalMode());
        if (t->lockPositionInBlock()) w.i16(280, 1);
        keptGroups(dbimpl::attributePartGroups(*t));
        embeddedObject(dbimpl::attributeEmbeddedObject(*t));
    } else if (cls == AcDbMText::desc()) {
        auto* t = static_cast<const AcDbMText*>(e);
        entityCommon(e, "MTEXT", owner, paper);
        w.str(100, "AcDbMText");
        AcGePoint3d p = t->location();
        w.pt3(10, p.x, p.y, p.z);
        w.real(40, t->textHeight());
        w.real(41, t->width());
        if (t->height() != 0 || dbimpl::MTextAccess::definedHeightRead(*t)) w.real(46, t->height());
        w.i16(71, t->attachment());
        w.i16(72, t->flowDirection());
        std::string s = spelled(t, 1, t->contentsConst());
        // Text longer than 250 bytes goes in 3-groups first, cut between
        // UTF-8 sequences and between escapes (\U+XXXX, \M+NXXXX), which
        // readers decode group by group: no \U+ or \M+ reaches over a cut
        // by the length of its escape, a damaged one (\U+0 before another
        // escape) neither.
        const auto escapeAt = [&s](std::size_t k) -> std::size_t {
            // Gives the full length of an escape starting at byte k, or 0 when none starts there.
            // \U+XXXX has 7 bytes and \M+NXXXX has 8; both letters are accepted in either case.
            // The length is the nominal one, without a check of the digits.
            if (s[k] != '\\' || k + 2 >= s.size() || s[k + 2] != '+') return 0;
            if (s[k + 1] == 'U' || s[k + 1] == 'u') return 7;
            return s[k + 1] == 'M' || s[k + 1] == 'm' ? 8 : 0;
        };
        const auto cutsNoEscape = [&](std::size_t at, std::size_t n) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so a piece must not begin
            // with one. The index is in range because the loop below runs only while more than 250
            // bytes are left.
            if ((static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) return false;
            // Looking back 7 bytes is enough: the longest escape has 8, so one that starts earlier
            // has ended by the cut. Example: \U+00B0 starting at byte 247 ends at 254, so cuts at
            // 250, 249 and 248 are refused and the piece ends at 247, just before the escape.
            for (std::size_t k = n > 7 ? n - 7 : 0; k < n; ++k)
                if (const std::size_t length = escapeAt(at + k); length != 0 && k + length > n) return false;
            return true;
        };
        std::size_t at = 0;
        // Plain text of 600 bytes gives two 3-groups of 250 and a last group 1 of 100; a text of
        // exactly 250 bytes gives a single group 1. Each pass takes at least one byte, so the loop
        // ends for any content.
        while (s.size() - at > 250) {
            std::size_t n = 250;
            while (n > 0 && !cutsNoEscape(at, n))
                --n;
            // Reached when damaged escapes follow each other so closely that each possible cut
            // falls within the reach of one, as in a long run of \U+\U+\U+. Keeping characters
            // whole is then the one rule left.
            if (n == 0) { // no such cut: between UTF-8 sequences only
                n = 250;
                while (n > 1 && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80)
                    --n;
            }
            w.str(3, std::string_view(s).substr(at, n));
            at += n;
        }
        // The rest goes in group 1, which ends the text for the reader. It is written for an empty
        // text too.
        w.str(1, std::string_view(s).substr(at));
        if (!t->textStyle().isNull()) w.str(7, nameOf(t->textStyle()));
        AcGeVector3d n = t->normal();
        if (!isZ(n)) w.pt3(210, n.x, n.y, n.z);
        AcGeVector3d d = t->direction();
        w.pt3(11, d.x, d.y, d.z);
        w.i16(73, t->lineSpacingStyle());
        w.real(44, t->lineSpacingFactor());
        // The accessor hands over a chain made for the caller, so it is released here after
        // writing.
        resbuf* background = dbimpl::MTextAccess::backgroundGroups(*t);
        for (const resbuf* rb = background; rb; rb = rb->rbnext)
            writeRb(rb);
        acutRelRb(background);
        embeddedObject(dbimpl::MTextAccess::embeddedObject(*t));
    } else if (cls == AcDbBlockReference::desc()) {
        auto* br = static_cast<const AcDbBlockReference*>(e);
        AcDbObjectIdArray atts = br->attributeIds();
        entityCommon(e, "INSERT", owner, paper);
        w.str(100, "AcDbBlockReference");
        // Tells the reader that ATTRIB records and a SEQEND follow this one. It has to agree with
        // attributes(), which writes them under the same test.
        if (!atts.isEmpty()) w.i16(66, 1);
        // With no block to refer to, the name the file gave is still written when it was kept, so
        // a reference to an undefined block survives a save instead of turning into one with an
        // empty name.
        const std::string* named = br->blockTableRecord().isNull() ? dbimpl::asWritten(br, 2, 0) : nullptr;
        w.str(2, named ? *named : nameOf(br->blockTableRecord()));
        AcGePoint3d p = br->position();
        w.pt3(10, p.x, p.y, p.z);
        AcGeScale3d s = br->scaleFactors();
        if (s.sx != 1) w.real(41, s.sx);
        if (s.sy != 1) w.real(42, s.sy);
        if (s.sz != 1) w.real(43, s.sz);
        if (const std::string* written = dbimpl::asWritten(br, 50, br->rotation()))
            w.str(50, *written);
        else if (br->rotation() != 0)
            w.angle(50, br->rotation());
        AcGeVector3d n = br->normal();
        if (!isZ(n)) w.pt3(210, n.x, n.y, n.z);
        // Extended data belongs to the INSERT and must come before the first ATTRIB, which starts
        // a new record. The early return keeps the end of this method from writing it again after
        // the SEQEND.
        xdata(e);
        attributes(br, paper);
        return;
    } else if (cls == AcDbProxyEntity::desc()) {
        raw(e, *static_cast<const AcDbProxyEntity*>(e)->record(), paper);
    } else {
        custom(e, paper);
        // A minsert's attributes follow it as an insert's do.
        if (auto* br = AcDbBlockReference::cast(e)) {
            attributes(br, paper);
            return;
        }
    }
    // raw and custom have already written the extended data of what they handle, so for those
    // classes just the owned entities remain. The classes with a branch above reach the xdata call
    // at the end instead.
    if (!known(cls)) {
        auto it = mChildren.find(id.stub());
        // Sub-entities nest one level (attributes, vertices); a damaged
        // drawing whose entities own each other stops here.
        if (it != mChildren.end() && mDepth < 4) {
            ++mDepth;
            for (const AcDbObjectId& child : childOrder(e, it->second.ids))
                if (child != id) entity(child, id, paper);
            --mDepth;
            // The sequence needs an end, so a SEQEND is made up when the database holds none. Its
            // handle comes from the range prepass set aside, and prepass counted one for it under
            // the same condition.
            if (!it->second.seqend) {
                w.str(0, "SEQEND");
                w.hex(5, mSynth++);
                w.hex(330, hv(id));
                w.str(100, "AcDbEntity");
                if (paper) w.i16(67, 1);
                const std::string& layer = nameOf(e->layerId());
                w.str(8, layer.empty() ? std::string("0") : layer);
            }
        }
        return;
    }
    xdata(e);
}

// The entities an entity owns in the order they are written: a polyline's or
// a mesh's vertices in their order (the file keeps it), then the others.
std::vector<AcDbObjectId> DbWriter::childOrder(const AcDbEntity* e,
                                               const std::vector<AcDbObjectId>& children) {
    // The class knows its vertex order, while the children come in database order, which can
    // differ. With vertices B, A and children A, B, S the result is B, A, S.
    AcDbObjectIdArray first;
    if (auto* pl = AcDbPolylineBase::cast(e))
        first = pl->vertexIds();
    else if (auto* faces = AcDbPolyFaceMesh::cast(e))
        first = faces->vertexIds();
    else if (auto* grid = AcDbPolygonMesh::cast(e))
        first = grid->vertexIds();
    std::unordered_set<const AcDbStub*> owned, placed;
    for (const AcDbObjectId& c : children)
        owned.insert(c.stub());
    std::vector<AcDbObjectId> out;
    out.reserve(children.size());
    // A vertex is taken only when prepass listed it as a child of this entity, and only once even
    // if the class names it twice. The second loop adds the remaining children, so none is lost
    // when the class does not name it.
    for (const AcDbObjectId& v : first)
        if (owned.count(v.stub()) && placed.insert(v.stub()).second) out.push_back(v);
    for (const AcDbObjectId& c : children)
        if (placed.insert(c.stub()).second) out.push_back(c);
    return out;
}

// The attributes of a block reference and the SEQEND after them.
void DbWriter::attributes(const AcDbBlockReference* br, bool paper) {
    AcDbObjectIdArray atts = br->attributeIds();
    if (atts.isEmpty()) return;
    AcDbObjectId id = br->objectId();
    for (const AcDbObjectId& a : atts)
        entity(a, id, paper);
    w.str(0, "SEQEND");
    // One synthetic handle per reference that has attributes. prepass counts with the same test,
    // and the two must be changed together or $HANDSEED may end up too low.
    w.hex(5, mSynth++);
    w.hex(330, hv(id));
    w.str(100, "AcDbEntity");
    if (paper) w.i16(67, 1);
    const std::string& layer = nameOf(br->layerId());
    w.str(8, layer.empty() ? std::string("0") : layer);
}

// A kept group's value: a number as the reader took it (the blanks and tabs
// around it are none of it, and a tab in the caret form, "500^I", would be
// no number), any other value as read, a control character the file held
// as it is in the caret form (a value line can hold no line end).
void appendKeptValue(std::string& out, int code, std::string_view value) {
    switch (acdbGroupCodeToType(code)) {
    case AcDb::kDwgReal:
    case AcDb::kDwg3Real:
    case AcDb::kDwgInt8:
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt32:
    case AcDb::kDwgInt64:
        value = dxf::trim(value);
        break;
    default:
        break;
    }
    dxf::appendCaretForm(out, value, false);
}

void DbWriter::embeddedObject(const dbimpl::KeptGroups& groups) {
    if (groups.empty()) return;
    w.str(101, "Embedded Object");
    keptGroups(groups);
}

void DbWriter::keptGroups(const dbimpl::KeptGroups& groups) {
    // Writes straight into the output string instead of through str, so that the kept values are
    // not escaped a second time. The line end after each value has to be added here for that
    // reason.
    std::string& out = w.out();
    for (const auto& [code, value] : groups) {
        w.code(code);
        appendKeptValue(out, code, value);
        out.push_back('\n');
    }
}

void DbWriter::raw(const AcDbObject* o, const AcDbProxyObject::Record& rec, bool paper) {
    std::string type = dxf::toUtf8(rec.type.c_str());
    prefix(o, type.c_str(), o->ownerId());
    std::string& out = w.out();
    // Common properties changed on the proxy replace those of its groups.
    resbuf* common = nullptr;
    if (const AcDbEntity* e = AcDbEntity::cast(o); e != nullptr && rec.propertiesChanged) {
        AcDbResBufDxfFiler f(mDb, AcDb::kFileFiler);
        // The qualified call files the AcDbEntity part alone and bypasses the override of the
        // proxy class. The result is a list with the present layer, colour and so on, and nothing
        // of the proxy's kept data.
        e->AcDbEntity::dxfOutFields(&f);
        // Takes the chain away from the filer, which goes out of scope here. It is released after
        // the loop below.
        common = f.detachItems();
    }
    // The codes of the common properties that give way to the present values. They are dropped
    // only inside the AcDbEntity part, since the same codes mean other things in later parts: a
    // 40, 60 or 70 there is the class's own data.
    static constexpr int kCommon[] = {6, 8, 48, 60, 62, 370, 420, 440};
    const bool entity = AcDbEntity::cast(o) != nullptr;
    bool inEntity = false;
    for (const auto& [code, value] : rec.groups) {
        if (entity && code == 100) {
            // (The marker as the reader takes it: blanks around it are
            // none of its name.)
            inEntity = dxf::trim(value) == "AcDbEntity";
            if (inEntity) {
                // The space it is written in, as an entity of the suite's
                // says it, after the marker as read.
                w.code(code);
                dxf::appendCaretForm(out, value, false);
                out.push_back('\n');
                if (paper) w.i16(67, 1);
                bool past = false;
                for (const resbuf* rb = common; rb; rb = rb->rbnext) {
                    // The filed list opens with groups that come before its marker, such as the
                    // handle, and prefix has already written those. Copying starts after the
                    // marker, and 67 is left out because the argument paper decides it.
                    if (rb->restype == 100)
                        past = true;
                    else if (past && rb->restype != 67)
                        writeRb(rb);
                }
                continue;
            }
        }
        // The space noted in the record may no longer hold, for instance when another layout is
        // now written as *Paper_Space. The 67 after the marker replaces it.
        if (inEntity && code == 67) continue;
        if (inEntity && common != nullptr &&
            std::find(std::begin(kCommon), std::end(kCommon), code) != std::end(kCommon))
            continue;
        w.code(code);
        // As read, escapes included.
        appendKeptValue(out, code, value);
        out.push_back('\n');
    }
    acutRelRb(common);
    xdata(o);
}

void DbWriter::custom(const AcDbObject* o, bool paper) {
    Spelling spelling(*this, o);
    AcRxClass* cls = o->isA();
    // The record's type is the DXF name, or the class name when there is none, with ASCII letters
    // in upper case. account builds the key of the CLASSES entry in the same way; if one changes
    // without the other, the reader can't match a record to its class.
    std::wstring dxfName = cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name();
    for (auto& c : dxfName)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    w.wstr(0, dxfName.c_str());
    AcDbResBufDxfFiler f(mDb, AcDb::kFileFiler);
    o->dxfOutFields(&f);
    const resbuf* items = f.items();
    // Some classes file their handle themselves and others do not. The list is searched first so
    // that handle and owner are added exactly when the filing left them out, and a record never
    // gets two handles.
    bool hasHandle = false;
    for (const resbuf* rb = items; rb; rb = rb->rbnext)
        if (rb->restype == 5) hasHandle = true;
    if (!hasHandle) {
        w.hex(5, hv(o->objectId()));
        w.hex(330, hv(o->ownerId()));
    }
    // An entity of the suite's own classes keeps what it draws as proxy
    // graphics at the end of its entity data, for programs that do not know
    // its class (the reader passes them over).
    std::string graphics;
    if (auto* e = AcDbEntity::cast(o); e != nullptr && !plainDxf(cls))
        acdbProxyGraphics(const_cast<AcDbEntity*>(e), graphics);
    bool inEntity = false;
    // Called when the part after AcDbEntity begins, or after the loop if there is no such part.
    // The graphics must sit inside the entity part, with their size in 92 ahead of the bytes.
    // Clearing the string makes a second call do nothing.
    const auto putGraphics = [&] {
        if (graphics.empty()) return;
        w.i32(92, static_cast<long long>(graphics.size()));
        w.bin(310, graphics.data(), graphics.size());
        graphics.clear();
    };
    for (const resbuf* rb = items; rb; rb = rb->rbnext) {
        const bool marker = rb->restype == 100;
        if (marker) {
            if (inEntity) putGraphics();
            inEntity = rb->resval.rstring != nullptr && std::wcscmp(rb->resval.rstring, L"AcDbEntity") == 0;
        }
        // Its space (67) is the one it is written in.
        if (inEntity && rb->restype == 67) continue;
        // Groups from 1000 up are extended data; xdata or dimensionXdata writes them at the end,
        // so here they would come out twice.
        if (rb->restype < 1000) writeRb(rb, f.isPlanar(rb));
        if (marker && inEntity && paper) w.i16(67, 1);
    }
    if (inEntity) putGraphics();
    // Objects of the classes DXF defines are plain DXF, which other
    // programs edit and the reader takes back from the groups; the suite's
    // own classes add their DWG record, which carries what their DXF
    // filing leaves out.
    if (!plainDxf(cls)) {
        AcDbMemoryDwgFiler dwg(mDb, AcDb::kFileFiler);
        o->dwgOutFields(&dwg);
        w.str(100, kDxfDwgDataMarkerUtf8);
        // The class name goes with the record so that a reader can tell which class the bytes
        // belong to. The size comes before the data, and an empty record writes a 90 with 0 and no
        // 310.
        w.wstr(1, cls->name()); // several classes may share a DXF name
        w.i32(90, static_cast<long long>(dwg.size()));
        if (dwg.size() > 0) w.bin(310, dwg.buffer(), dwg.size());
    }
    if (auto* dim = AcDbDimension::cast(o)) {
        dimensionXdata(dim);
        return;
    }
    xdata(o);
}

// A dimension's extended data with its overrides as the "DSTYLE" list of
// the ACAD application (first in that application's data).
void DbWriter::dimensionXdata(const AcDbDimension* dim) {
    resbuf* overrides = dim->dimStyleOverrides();
    resbuf* xd = dim->xData(nullptr);
    // Without overrides the extended data goes out as it is, and there is only the one chain to
    // release.
    if (overrides == nullptr) {
        for (const resbuf* rb = xd; rb; rb = rb->rbnext)
            writeRb(rb);
        acutRelRb(xd);
        return;
    }
    bool written = false;
    for (const resbuf* rb = xd; rb; rb = rb->rbnext) {
        writeRb(rb);
        if (!written && rb->restype == 1001 && rb->resval.rstring &&
            std::wcscmp(rb->resval.rstring, L"ACAD") == 0) {
            // The override chain starts with its own 1001 "ACAD" item. When the dimension has ACAD
            // data already, that head is skipped and the rest goes in directly behind the existing
            // one; otherwise the loop at the end writes the chain whole, as a new application
            // list.
            for (const resbuf* o = overrides->rbnext; o; o = o->rbnext)
                writeRb(o);
            written = true;
        }
    }
    if (!written)
        for (const resbuf* o = overrides; o; o = o->rbnext)
            writeRb(o);
    acutRelRb(overrides);
    acutRelRb(xd);
}

void DbWriter::choosePaper() {
    mPaper = mDb->paperSpaceId();
    const AcDbObjectId shown = dbimpl::lastPaperSpace(mDb);
    // Nothing to exchange when no other paper space was shown. The name cache is then left alone
    // and the usual block is written under its own name.
    if (shown.isNull() || shown == mPaper) return;
    std::string first, last;
    {
        ReadOpen<AcDbBlockTableRecord> named(mPaper), other(shown);
        if (named.p == nullptr || other.p == nullptr || other.p->getLayoutId().isNull()) return;
        first = spelled(named.p, 2, named.p->name());
        last = spelled(other.p, 2, other.p->name());
    }
    // Just the names written are exchanged; the records in the database keep theirs. If
    // *Paper_Space0 was shown last, it is written as *Paper_Space and the former holder of that
    // name as *Paper_Space0. Both names are read before either entry is set, so the exchange can't
    // overwrite one with the other.
    mPaper = shown;
    mNames[shown.stub()] = std::move(first);
    mNames[mDb->paperSpaceId().stub()] = std::move(last);
}

// Each block record gets a BLOCK and ENDBLK pair, and each of the two takes a synthetic handle;
// prepass reserves two per record for this. Their owner is the block record, written earlier by
// tables.
void DbWriter::blocks() {
    w.str(0, "SECTION");
    w.str(2, "BLOCKS");
    ReadOpen<AcDbBlockTable> bt(mDb->blockTableId());
    AcDbObjectIdArray ids = bt.p ? bt.p->recordIds() : AcDbObjectIdArray();
    for (const AcDbObjectId& id : ids) {
        ReadOpen<AcDbBlockTableRecord> b(id);
        if (b.p == nullptr) continue;
        bool paper = id == mPaper;
        // Model space and the chosen paper space have their entities in the ENTITIES section, so
        // their definitions here stay empty. The other paper spaces are written like ordinary
        // blocks, contents included and without 67, since 67 can name one paper space only.
        bool layoutBlock = id == mDb->modelSpaceId() || paper;
        Spelling spelling(*this, b.p);
        const std::string name = nameOf(id);
        w.str(0, "BLOCK");
        w.hex(5, mSynth++);
        w.hex(330, hv(id));
        w.str(100, "AcDbEntity");
        if (paper) w.i16(67, 1);
        w.str(8, "0");
        w.str(100, "AcDbBlockBegin");
        w.str(2, name);
        // Bit 1 is an anonymous block and bit 2 one with attribute definitions, so an anonymous
        // block with attributes writes 3.
        w.i16(70, (b.p->isAnonymous() ? 1 : 0) | (b.p->hasAttributeDefinitions() ? 2 : 0));
        AcGePoint3d o = b.p->origin();
        w.pt3(10, o.x, o.y, o.z);
        w.str(3, name);
        wchar_t* path = nullptr;
        // pathName hands back a string the caller must free with delete[]; it may stay null, which
        // is written as an empty path.
        b.p->pathName(path);
        w.wstr(1, path ? path : L"");
        delete[] path;
        if (b.p->comments() && *b.p->comments()) w.wstr(4, b.p->comments());
        if (!layoutBlock) {
            AcDbObjectIdArray ents = b.p->entityIds();
            for (const AcDbObjectId& e : ents) {
                entity(e, id, false);
                flush();
            }
        }
        w.str(0, "ENDBLK");
        w.hex(5, mSynth++);
        w.hex(330, hv(id));
        w.str(100, "AcDbEntity");
        if (paper) w.i16(67, 1);
        w.str(8, "0");
        w.str(100, "AcDbBlockEnd");
    }
    w.str(0, "ENDSEC");
}

void DbWriter::entities() {
    w.str(0, "SECTION");
    w.str(2, "ENTITIES");
    for (AcDbObjectId space : {mDb->modelSpaceId(), mPaper}) {
        AcDbObjectIdArray ents;
        {
            ReadOpen<AcDbBlockTableRecord> b(space);
            if (b.p == nullptr) continue;
            // The ids are copied and the block closed before its entities are written, so it is
            // not held open during a long walk.
            ents = b.p->entityIds();
        }
        bool paper = space == mPaper;
        for (const AcDbObjectId& e : ents) {
            entity(e, space, paper);
            flush();
        }
    }
    // Entities no block lists (owned by other objects) keep their owner.
    for (const AcDbObjectId& id : mOrphans) {
        AcDbObjectId owner;
        {
            ReadOpen<AcDbObject> o(id);
            if (o.p == nullptr) continue;
            owner = o.p->ownerId();
        }
        entity(id, owner, false);
    }
    w.str(0, "ENDSEC");
}

// ---------------------------------------------------------------------------
// Objects

void DbWriter::object(AcDbObjectId id) {
    ReadOpen<AcDbObject> open(id);
    const AcDbObject* o = open.p;
    if (o == nullptr) return;
    Spelling spelling(*this, o);
    AcRxClass* cls = o->isA();
    if (cls == AcDbDictionary::desc() || cls == AcDbDictionaryWithDefault::desc()) {
        auto* d = static_cast<const AcDbDictionary*>(o);
        bool wd = cls == AcDbDictionaryWithDefault::desc();
        prefix(o, wd ? "ACDBDICTIONARYWDFLT" : "DICTIONARY", o->ownerId());
        w.str(100, "AcDbDictionary");
        if (d->isTreatElementsAsHard()) w.i16(280, 1);
        w.i16(281, d->mergeStyle());
        AcDbDictionaryIterator* it = d->newIterator();
        for (; it && !it->done(); it->next()) {
            w.wstr(3, it->name());
            // The code states the kind of ownership: 360 for a hard owner and 350 for a soft one.
            // It must agree with the 280 flag above, which is written only for hard ownership.
            w.hex(d->isTreatElementsAsHard() ? 360 : 350, hv(it->objectId()));
        }
        delete it;
        if (wd) {
            w.str(100, "AcDbDictionaryWithDefault");
            w.hex(340, hv(static_cast<const AcDbDictionaryWithDefault*>(o)->defaultId()));
        }
    } else if (cls == AcDbXrecord::desc()) {
        auto* x = static_cast<const AcDbXrecord*>(o);
        prefix(o, "XRECORD", o->ownerId());
        w.str(100, "AcDbXrecord");
        w.i16(280, dbimpl::XrecordAccess::mergeToWrite(*x));
        resbuf* chain = nullptr;
        x->rbChain(&chain);
        for (const resbuf* rb = chain; rb; rb = rb->rbnext)
            writeRb(rb);
        acutRelRb(chain);
    } else if (cls == AcDbGroup::desc()) {
        auto* g = static_cast<const AcDbGroup*>(o);
        prefix(o, "GROUP", o->ownerId());
        w.str(100, "AcDbGroup");
        w.wstr(300, g->description() ? g->description() : L"");
        w.i16(70, g->isAnonymous() ? 1 : 0);
        w.i16(71, g->isSelectable() ? 1 : 0);
        AcDbObjectIdArray ids;
        g->allEntityIds(ids);
        for (const AcDbObjectId& e : ids)
            w.hex(340, hv(e));
    } else if (cls == AcDbLayout::desc()) {
        auto* l = static_cast<const AcDbLayout*>(o);
        prefix(o, "LAYOUT", o->ownerId());
        // The plot settings part comes first and the layout part second, following the class
        // hierarchy. Device, media, name, tab order and block come from the layout; the other
        // groups are fixed values that fill up the record.
        w.str(100, "AcDbPlotSettings");
        w.str(1, "");
        const wchar_t* device = L"";
        l->getPlotCfgName(device);
        if (*device != 0)
            w.wstr(2, device);
        else
            w.str(2, "none_device");
        const wchar_t* media = L"";
        l->getCanonicalMediaName(media);
        w.wstr(4, media);
        w.str(6, "");
        for (int c = 40; c <= 47; ++c)
            w.real(c, 0);
        w.real(48, 0);
        w.real(49, 0);
        w.real(140, 0);
        w.real(141, 0);
        w.real(142, 1);
        w.real(143, 1);
        w.i16(70, 688);
        w.i16(72, 1);
        w.i16(73, 0);
        w.i16(74, 5);
        w.str(7, "");
        w.i16(75, 16);
        w.i16(76, 0);
        w.i16(77, 2);
        w.i16(78, 300);
        w.real(147, 1);
        w.real(148, 0);
        w.real(149, 0);
        w.str(100, "AcDbLayout");
        w.wstr(1, l->layoutName() ? l->layoutName() : L"");
        w.i16(70, 1);
        w.i16(71, l->getTabOrder());
        w.pt2(10, 0, 0);
        w.pt2(11, 420, 297);
        w.pt3(12, 0, 0, 0);
        w.pt3(14, 0, 0, 0);
        w.pt3(15, 0, 0, 0);
        w.real(146, 0);
        w.pt3(13, 0, 0, 0);
        w.pt3(16, 1, 0, 0);
        w.pt3(17, 0, 1, 0);
        w.i16(76, 0);
        // A second 330 in the record: the first, in the prefix, is the owner, and this one after
        // the AcDbLayout marker is the block the layout shows.
        w.hex(330, hv(l->getBlockTableRecordId()));
    } else if (cls == AcDbProxyObject::desc()) {
        raw(o, *static_cast<const AcDbProxyObject*>(o)->record());
        // raw and custom write the extended data themselves, so these branches return before the
        // call at the end.
        return;
    } else {
        custom(o);
        return;
    }
    xdata(o);
}

void DbWriter::objects() {
    w.str(0, "SECTION");
    w.str(2, "OBJECTS");
    // DXF readers expect the named objects dictionary as the first object, since the others are
    // reached from it. The loop passes over it so that it is not written twice.
    object(mDb->namedObjectsDictionaryId());
    flush();
    for (const AcDbObjectId& id : mObjects) {
        if (id == mDb->namedObjectsDictionaryId()) continue;
        object(id);
        flush();
    }
    w.str(0, "ENDSEC");
}

// ---------------------------------------------------------------------------
// Header and classes

std::string DbWriter::header() {
    std::string out;
    // Written to a string of its own, which run adds to the output. $HANDSEED must be known by
    // then, so prepass has to come first.
    dxf::Writer h(out);
    const AcDbHeaderVars& v = mDb->headerVars();
    auto var = [&](const char* name) { h.str(9, name); };
    h.str(0, "SECTION");
    h.str(2, "HEADER");
    var("$ACADVER");
    // In this format version the text of a DXF file is UTF-8, which is the form toUtf8 gives.
    // Going back to an earlier version would need the texts encoded by the code page instead.
    h.str(1, "AC1021");
    var("$DWGCODEPAGE");
    h.str(3, "ANSI_1252");
    var("$HANDSEED");
    // The first handle free for new objects in the file. It lies above the synthetic handles as
    // well, so a program that adds objects after reading does not reuse one of them.
    h.hex(5, mSeedOut);
    var("$INSBASE");
    h.pt3(10, v.insbase.x, v.insbase.y, v.insbase.z);
    var("$EXTMIN");
    h.pt3(10, v.extmin.x, v.extmin.y, v.extmin.z);
    var("$EXTMAX");
    h.pt3(10, v.extmax.x, v.extmax.y, v.extmax.z);
    var("$LIMMIN");
    h.pt2(10, v.limmin.x, v.limmin.y);
    var("$LIMMAX");
    h.pt2(10, v.limmax.x, v.limmax.y);
    var("$ORTHOMODE");
    h.i16(70, v.orthomode);
    var("$FILLMODE");
    h.i16(70, v.fillmode);
    var("$LTSCALE");
    h.real(40, v.ltscale);
    var("$TEXTSIZE");
    h.real(40, v.textsize);
    var("$TEXTSTYLE");
    h.str(7, nameOf(v.textstyle));
    var("$CLAYER");
    // A current layer, linetype or dimension style that is missing gets the name each drawing has,
    // because an empty name here would refer to no record.
    h.str(8, nameOf(v.clayer).empty() ? std::string("0") : nameOf(v.clayer));
    var("$CELTYPE");
    h.str(6, nameOf(v.celtype).empty() ? std::string("ByLayer") : nameOf(v.celtype));
    var("$CECOLOR");
    h.i16(62, v.cecolor.colorIndex());
    if (v.cecolor.isByColor()) {
        var("$CECOLOR_RGB");
        h.i32(90, static_cast<long long>(v.cecolor.rgb()));
    }
    var("$CELTSCALE");
    h.real(40, v.celtscale);
    var("$CELWEIGHT");
    h.i16(370, v.celweight);
    var("$DIMSTYLE");
    h.str(2, nameOf(v.dimstyle).empty() ? std::string("Standard") : nameOf(v.dimstyle));
    var("$DIMSCALE");
    h.real(40, v.dimscale);
    var("$INSUNITS");
    h.i16(70, v.insunits);
    var("$TILEMODE");
    h.i16(70, v.tilemode);
    var("$PDMODE");
    h.i16(70, v.pdmode);
    var("$PDSIZE");
    h.real(40, v.pdsize);
    var("$ELEVATION");
    h.real(40, v.elevation);
    var("$THICKNESS");
    h.real(40, v.thickness);
    var("$ANGBASE");
    h.angle(50, v.angbase);
    var("$ANGDIR");
    h.i16(70, v.angdir);
    var("$LUNITS");
    h.i16(70, v.lunits);
    var("$LUPREC");
    h.i16(70, v.luprec);
    var("$AUNITS");
    h.i16(70, v.aunits);
    var("$AUPREC");
    h.i16(70, v.auprec);
    var("$PLINEWID");
    h.real(40, v.plinewid);
    var("$LWDISPLAY");
    h.i16(290, v.lwdisplay);
    var("$MEASUREMENT");
    h.i16(70, v.measurement);
    var("$UCSORG");
    h.pt3(10, v.ucsorg.x, v.ucsorg.y, v.ucsorg.z);
    var("$UCSXDIR");
    h.pt3(10, v.ucsxdir.x, v.ucsxdir.y, v.ucsxdir.z);
    var("$UCSYDIR");
    h.pt3(10, v.ucsydir.x, v.ucsydir.y, v.ucsydir.z);
    // Variables without a field of their own, kept as group chains under their name without the
    // "$". A chain may hold several groups. They go through writeRbTo because they belong in this
    // header string and to no object.
    for (const auto& [name, chain] : v.others) {
        std::string n = "$" + dxf::toUtf8(name.c_str());
        var(n.c_str());
        for (const resbuf* rb = chain.get(); rb; rb = rb->rbnext)
            writeRbTo(h, rb);
    }
    h.str(0, "ENDSEC");
    return out;
}

std::string DbWriter::classes() {
    std::string out;
    dxf::Writer c(out);
    c.str(0, "SECTION");
    c.str(2, "CLASSES");
    // The map is ordered by name, so the entries come out in the same order from one save to the
    // next, independent of the order of the objects.
    for (const auto& [dxfName, ci] : mClasses) {
        c.str(0, "CLASS");
        c.wstr(1, dxfName.c_str());
        c.wstr(2, ci.cpp.c_str());
        c.wstr(3, ci.app.c_str());
        c.i32(90, ci.flags);
        c.i32(91, ci.count);
        c.i16(280, ci.wasProxy ? 1 : 0);
        c.i16(281, ci.entity ? 1 : 0);
    }
    c.str(0, "ENDSEC");
    return out;
}

// The database's own classes are those DXF defines: plain DXF.
bool DbWriter::plainDxf(const AcRxClass* c) {
    // The application names are looked up once and compared by content. A class without an
    // application name does not count as plain and gets its DWG record.
    static const std::wstring host = AcDbLine::desc()->appName(), wipeout = AcDbWipeout::desc()->appName(),
                              images = AcDbRasterImageDef::desc()->appName();
    return c->appName() && (host == c->appName() || wipeout == c->appName() || images == c->appName());
}

// The classes that have a branch of their own in entity or object, compared by identity. The list
// must match those branches: one listed without a branch would go through custom and get its
// extended data twice, and an entity with a branch but not listed would lose its extended data and
// be declared in CLASSES.
bool DbWriter::known(const AcRxClass* c) const {
    static const AcRxClass* const list[] = {AcDbLine::desc(),
                                            AcDbCircle::desc(),
                                            AcDbArc::desc(),
                                            AcDbPolyline::desc(),
                                            AcDbPoint::desc(),
                                            AcDbText::desc(),
                                            AcDbAttributeDefinition::desc(),
                                            AcDbAttribute::desc(),
                                            AcDbMText::desc(),
                                            AcDbBlockReference::desc(),
                                            AcDbDictionary::desc(),
                                            AcDbDictionaryWithDefault::desc(),
                                            AcDbXrecord::desc(),
                                            AcDbGroup::desc(),
                                            AcDbLayout::desc()};
    for (const AcRxClass* k : list)
        if (k == c) return true;
    return false;
}

// The CLASSES record of an object's class.
void DbWriter::account(const AcDbObject* o) {
    AcRxClass* cls = o->isA();
    const AcDbProxyObject::Record* rec = nullptr;
    if (cls == AcDbProxyObject::desc()) rec = static_cast<const AcDbProxyObject*>(o)->record();
    if (cls == AcDbProxyEntity::desc()) rec = static_cast<const AcDbProxyEntity*>(o)->record();
    if (rec) {
        // A proxy is declared as the file it came from declared it, with that class's name,
        // application and flags and not those of the proxy class. If it had no class entry when
        // read, none is made up.
        if (!rec->hasClass) return;
        ClassInfo& ci = mClasses[rec->type];
        ci.cpp = rec->className;
        ci.app = rec->appName;
        ci.flags = rec->proxyFlags;
        ci.entity = AcDbEntity::cast(o) != nullptr;
        ci.wasProxy = true;
        ++ci.count;
        return;
    }
    if (known(cls)) return;
    std::wstring dxfName = cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name();
    for (auto& c : dxfName)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    // The entity types DXF itself defines have no CLASSES record: a
    // declared DIMENSION or POLYLINE would make another program's records of
    // that type (kept as read) count as proxies of the class once read back.
    static const std::set<std::wstring> fixedTypes = {
        L"3DFACE", L"3DSOLID", L"ARC",     L"ATTDEF", L"ATTRIB", L"BODY",   L"CIRCLE",    L"DIMENSION",
        L"ELLIPSE", L"INSERT", L"LEADER",  L"LINE",   L"MLINE",  L"MTEXT",  L"OLEFRAME",  L"POINT",
        L"POLYLINE", L"RAY",   L"REGION",  L"SEQEND", L"SHAPE",  L"SOLID",  L"SPLINE",    L"TEXT",
        L"TOLERANCE", L"TRACE", L"VERTEX", L"VIEWPORT", L"XLINE"};
    if (fixedTypes.count(dxfName)) return;
    ClassInfo& ci = mClasses[dxfName];
    ci.cpp = cls->name();
    ci.app = cls->appName() ? cls->appName() : L"";
    ci.flags = cls->proxyFlags();
    ci.entity = AcDbEntity::cast(o) != nullptr;
    ++ci.count;
}

// One look at every object before writing: the classes to declare, the
// number of synthetic handles, entities outside blocks and the objects of
// the OBJECTS section.
void DbWriter::prepass() {
    // kGone: an erased owner (a block erased with entities still in it),
    // whose entities are gone with it and not saved.
    enum OwnerKind { kBlock, kEntity, kOther, kGone };
    std::unordered_map<const AcDbStub*, OwnerKind> ownerKind;
    AcDbObjectIdArray all;
    mDb->getAllIds(all);
    // Some classes add objects they own to the database only when they are
    // first filed (a polyline's pending vertices): file those once first so
    // that everything to write exists now.
    std::uint64_t seed = mDb->handseed().value();
    std::vector<AcDbObjectId> staleDims;
    for (const AcDbObjectId& id : all) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
        AcRxClass* c = o->isA();
        if (!known(c) && c != AcDbProxyObject::desc() && c != AcDbProxyEntity::desc() &&
            !AcDbSymbolTable::cast(o) && !AcDbSymbolTableRecord::cast(o)) {
            // The filer's content is thrown away; the call is made for what the classes do while
            // filing. Classes with a branch of their own, proxies and table records are left out.
            AcDbMemoryDwgFiler scratch(mDb, AcDb::kFileFiler);
            o->dwgOutFields(&scratch);
            // Only noted here, because the dimension is open for read and making its block needs
            // it open for write. That happens in the loop after this one.
            if (auto* dim = AcDbDimension::cast(o); dim && !dim->isDimBlockCurrent()) staleDims.push_back(id);
        }
        o->close();
    }
    // Dimensions whose picture block is missing or out of date get it now
    // (also on locked layers: the save changes no drawn geometry).
    db::LockedLayerWrites pictures;
    for (const AcDbObjectId& id : staleDims) {
        AcDbDimension* dim = nullptr;
        if (acdbOpenObject(dim, id, AcDb::kForWrite) != Acad::eOk) continue;
        dim->recomputeDimBlock();
        dim->close();
    }
    // Synthetic handles start above everything made until now.
    mSynth = mDb->handseed().value();
    std::uint64_t synth = 0;
    {
        ReadOpen<AcDbBlockTable> bt(mDb->blockTableId());
        if (bt.p) synth += 2 * static_cast<std::uint64_t>(bt.p->recordIds().length());
    }
    // The list is fetched again only if the seed moved; it then includes the new vertices and the
    // blocks and entities made for dimensions.
    if (mDb->handseed().value() != seed) mDb->getAllIds(all);
    for (const AcDbObjectId& id : all) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbEntity::cast(o)) {
            AcDbObjectId owner = o->ownerId();
            auto it = ownerKind.find(owner.stub());
            if (it == ownerKind.end()) {
                AcDbObject* ow = nullptr;
                OwnerKind kind = kOther;
                // Opened with erased objects allowed, otherwise an erased owner would fail to open
                // and its entities would be taken for orphans and saved. A block reference counts
                // as a block here, because attributes() writes its attributes and they need no
                // entry among the children.
                if (!owner.isNull() && acdbOpenAcDbObject(ow, owner, AcDb::kForRead, true) == Acad::eOk) {
                    kind = ow->isErased()                                                 ? kGone
                           : AcDbBlockTableRecord::cast(ow) || AcDbBlockReference::cast(ow) ? kBlock
                           : AcDbEntity::cast(ow)                                         ? kEntity
                                                                                          : kOther;
                    ow->close();
                }
                // The kind is kept per owner, so a block with thousands of entities is opened once
                // for this test.
                it = ownerKind.emplace(owner.stub(), kind).first;
            }
            if (it->second == kGone) {
                o->close();
                continue;
            }
            account(o);
            if (auto* br = AcDbBlockReference::cast(o); br && !br->attributeIds().isEmpty()) ++synth;
            // A polyline or mesh says it is followed by vertices (66): its
            // SEQEND follows it also when it has none.
            if (AcDbPolylineBase::cast(o) || AcDbPolyFaceMesh::cast(o) || AcDbPolygonMesh::cast(o))
                mChildren[id.stub()];
            // So does a POLYLINE kept as read (a mesh of a size the class
            // does not take).
            if (auto* p = AcDbProxyEntity::cast(o); p && p->record() && p->record()->type == L"POLYLINE")
                mChildren[id.stub()];
            if (it->second == kEntity) {
                Children& ch = mChildren[owner.stub()];
                ch.ids.push_back(id);
                if (o->isA()->dxfName() && std::wcscmp(o->isA()->dxfName(), L"SEQEND") == 0) ch.seqend = true;
            } else if (it->second == kOther)
                mOrphans.push_back(id);
        } else if (!AcDbSymbolTable::cast(o) && !AcDbSymbolTableRecord::cast(o)) {
            account(o);
            mObjects.push_back(id);
        }
        o->close();
    }
    for (const auto& [owner, ch] : mChildren)
        if (!ch.seqend) ++synth;
    // Example: with the seed at 0x200, three blocks, one insert with attributes and one polyline
    // without a SEQEND, synth is 6 + 1 + 1 = 8. The handles 0x200 to 0x207 are then given out and
    // $HANDSEED is 0x208.
    mSeedOut = mDb->handseed().value() + synth;
}

void DbWriter::flush(bool all) {
    // Without a descriptor this does nothing and the text stays in the string. With one it waits
    // until a mebibyte has gathered, unless all is set, so that small entities do not cost a
    // system call each.
    if (mFd < 0 || (!all && mBody.size() < (std::size_t(1) << 20))) return;
    const char* p = mBody.data();
    std::size_t left = mBody.size();
    while (left > 0 && mIo == Acad::eOk) {
        ssize_t n = ::write(mFd, p, left);
        if (n < 0) {
            // write may take fewer bytes than asked, so the loop goes on from where it stopped,
            // and a call interrupted by a signal is simply repeated. Other errors end it and are
            // kept in mIo.
            if (errno == EINTR) continue;
            mIo = errno == ENOSPC || errno == EDQUOT ? Acad::eOutOfDisk : Acad::eFileAccessErr;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Emptied after a failure too, so memory stays bounded while the walk runs to its end.
    mBody.clear();
}

Acad::ErrorStatus DbWriter::run(int fd) {
    dxfimpl::registerRawClasses();
    mFd = fd;
    prepass();
    mBody += header();
    mBody += classes();
    // Twice the flush limit, so that the buffer seldom has to grow: it is emptied once it passes
    // one mebibyte, and one entity rarely adds another.
    if (mFd >= 0) mBody.reserve(std::size_t(2) << 20);
    flush();
    // Must come after prepass and before tables, the first to write block names. The names header
    // looks up are of styles, layers and linetypes, so the exchange of block names does not affect
    // it.
    choosePaper();
    tables();
    blocks();
    entities();
    objects();
    w.str(0, "EOF");
    flush(true);
    return mIo;
}

} // namespace

Acad::ErrorStatus acdbDxfWriteString(AcDbDatabase* db, std::string& out) {
    // Cleared before the test, so a caller that passes no database gets an empty string and not
    // its old content.
    out.clear();
    if (db == nullptr) return Acad::eNullObjectPointer;
    DbWriter writer(db, out);
    return writer.run(-1);
}

namespace {
std::atomic<AcDbShownViewHook> gShownViewHook{nullptr};
} // namespace

void acdbSetShownViewHook(AcDbShownViewHook hook) {
    gShownViewHook.store(hook);
}

Acad::ErrorStatus acdbDxfOutDatabase(AcDbDatabase* db, const wchar_t* path) {
    if (db == nullptr) return Acad::eNullObjectPointer;
    if (path == nullptr || *path == 0) return Acad::eInvalidFileName;
    // Declared here because the writer keeps a pointer to it through the whole save. The hook
    // fills it and returns whether there is a view to use; otherwise the stored viewport is
    // written.
    AcDbViewportTableRecord shown;
    // Loaded once into a local, so that another thread setting the hook to null can't come between
    // the test and the call.
    const AcDbShownViewHook hook = gShownViewHook.load();
    const AcDbViewportTableRecord* view = hook != nullptr && hook(db, shown) ? &shown : nullptr;
    std::string target = platform::MapPath(path);
    if (target.empty() || target.back() == '/') return Acad::eInvalidFileName;
    platform::AtomicFile file(target);
    // A missing folder, or a file where a folder should be, is reported as a bad name; other
    // failures to create the file count as access errors.
    if (!file.ok())
        return file.error() == ENOENT || file.error() == ENOTDIR ? Acad::eInvalidFileName
                                                                 : Acad::eFileAccessErr;
    std::string buffer;
    DbWriter writer(db, buffer, view);
    // An object's filing that throws leaves no half-written file: the
    // uncommitted temporary goes with `file`.
    Acad::ErrorStatus es = writer.run(file.fd());
    // The target is replaced only by Commit, and only after a run without write errors, so a full
    // disk leaves the earlier file as it was. The modification marks are reset after that, and a
    // drawing whose save failed still counts as changed.
    if (es == Acad::eOk && !file.Commit()) es = Acad::eFileAccessErr;
    if (es == Acad::eOk) dbimpl::ResetModifications(db);
    return es;
}

void dxfimpl::classGroups(const AcDbObject* o, std::vector<std::pair<int, std::string>>& groups) {
    groups.clear();
    std::string text;
    // Writes one record into a string without run, so there is no header, no prepass and no file.
    // custom uses no synthetic handles, which is why this works without them.
    DbWriter writer(o->database(), text);
    writer.classRecord(o);
    // Code and value lines; the object's own part starts after the owner.
    std::vector<std::pair<int, std::string>> all;
    std::size_t at = 0;
    // Reads the text back as pairs of lines, code and value. Blanks in front of a code are
    // skipped, as DXF files may pad them. A line that is no number, or a code without a value
    // line, ends the reading.
    while (at < text.size()) {
        std::size_t codeEnd = text.find('\n', at);
        if (codeEnd == std::string::npos) break;
        std::size_t valueEnd = text.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos) valueEnd = text.size();
        long long code = 0;
        std::string_view c(text.data() + at, codeEnd - at);
        while (!c.empty() && c.front() == ' ')
            c.remove_prefix(1);
        if (!dxf::parseInt(c, code)) break;
        all.emplace_back(static_cast<int>(code), text.substr(codeEnd + 1, valueEnd - codeEnd - 1));
        at = valueEnd + 1;
    }
    // Passes over the groups that open the record: type, handle, the two braced lists and the
    // owner. With 0, 5, 330, 100 it stops at the 100. Only the first 330 is the owner; a second
    // one is the object's own reference and is kept.
    std::size_t i = 0;
    bool owner = false;
    while (i < all.size()) {
        int code = all[i].first;
        if (code == 0 || code == 5) {
            ++i;
        } else if (code == 102 && (all[i].second == "{ACAD_REACTORS" || all[i].second == "{ACAD_XDICTIONARY")) {
            // Skips to the closing brace, and the step after the loop passes the brace itself. If
            // the brace is missing, i ends beyond the last group and nothing is returned.
            while (i < all.size() && !(all[i].first == 102 && all[i].second == "}"))
                ++i;
            ++i;
        } else if (code == 330 && !owner) {
            owner = true;
            ++i;
        } else {
            break;
        }
    }
    // Extended data starts at the first 1001 and is left out, so the result is the class's own
    // groups alone.
    for (; i < all.size() && all[i].first != 1001; ++i)
        groups.push_back(std::move(all[i]));
}
