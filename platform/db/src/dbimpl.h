// Internal state of the database shared by its source files; not part of the
// interface other folders use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "spatialindex.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AcDbPolylineBase;
class AcDbText;
class AcDbPolyFaceMesh;
class AcDbPolygonMesh;
class AcDbXrecord;
class AcDbMemoryDwgFiler;

class AcDbStub {
public:
    AcDbDatabase* db = nullptr;
    AcDbHandle handle;
    AcDbObject* obj = nullptr;
    bool erased = false;
    std::int32_t adsName = 0;
};

// One change of a container's member list (the entities of a block): `id`
// was put in at position `at`, or taken out from there.
struct MemberChange {
    AcDbObjectId id;
    int at = 0;
    bool added = false;
};

struct AcDbObject::Impl {
    AcDbStub* stub = nullptr;
    AcDbObjectId owner;
    int readers = 0;
    bool writing = false;
    int notifying = 0;
    bool modifiedFlag = false; // assertWriteEnabled was called during this open
    bool xdataModified = false;
    bool newObject = false; // added to the database during the current write open
    bool undoing = false;
    bool cancelling = false;
    int transactionHolds = 0;
    resbuf* xdata = nullptr;
    AcDbObjectId extDict;
    AcDbObjectIdArray persistentReactors;
    std::vector<AcDbObjectReactor*> reactors;
    // State when opened for write (for cancel and the undo journal).
    std::vector<unsigned char> snapshot;
    bool snapshotErased = false;
    bool hasSnapshot = false;
    // Partial undo of this write open: whether a change asked for automatic
    // undo (assertWriteEnabled(true, ...)), the records the object wrote
    // into its undo filer and where each starts (a record starts at the
    // first undoFiler() after an assertWriteEnabled).
    bool autoUndo = false;
    AcDbMemoryDwgFiler* partial = nullptr;
    std::vector<std::size_t> partialStarts;
    bool partialRecordOpen = false;
    // What this write open changed in the object's member list, in order
    // (for cancel and the journal: the list itself is not in the snapshot).
    std::vector<MemberChange> members;
    // This write open holds the database's change open (dbimpl::beginChange).
    bool inChange = false;
};

struct AcDbHeaderVars {
    AcDbObjectId clayer, textstyle, celtype, dimstyle;
    AcCmColor cecolor;
    double celtscale = 1.0, ltscale = 1.0;
    AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
    AcDb::UnitsValue insunits = AcDb::kUnitsMillimeters;
    bool tilemode = true, angdir = false, orthomode = false, fillmode = true, lwdisplay = false;
    AcGePoint3d extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};
    AcGePoint2d limmin{0, 0}, limmax{420, 297};
    Adesk::Int16 pdmode = 0, lunits = 2, luprec = 4, aunits = 0, auprec = 0, measurement = 1;
    double pdsize = 0, elevation = 0, thickness = 0, textsize = 2.5, angbase = 0, dimscale = 1, plinewid = 0;
    AcGePoint3d ucsorg;
    AcGeVector3d ucsxdir{1, 0, 0}, ucsydir{0, 1, 0};
    AcGePoint3d insbase;
    std::map<std::wstring, std::shared_ptr<resbuf>> others;
};

// One change of the undo journal, or of a redo step: what one write open of
// an object changed. Taking a change back gives the change that redoes it
// (and the other way round): kModified restores the object's fields from
// `before`; kPartial hands the object's own records (`before`, each starting
// at an offset of `starts`) to its applyPartialUndo, last first; kErased
// only sets the erased flag back; kMembers changes nothing but the member
// list; kAppended takes an object out of the database (kept in a redo step
// as kUnappended, `held`, until it is appended again or the redo step is
// dropped). With any of the first four, `members` lists what the open put
// into or took out of the object's member list (a block's entities), which
// is taken back last first; `wasErased` is the flag before the change.
// kDropped holds nothing: a change (or mark) dropped from under the undo
// floor (AcDbDatabase::Impl::dropChangesOf). kVariables is a change of the
// drawing's variables (no object's): `swapVariables` exchanges the values it
// holds with the drawing's, so that taking it back puts the old ones in and
// keeps the new ones for a redo.
struct JournalEntry {
    enum Kind { kModified, kAppended, kMark, kPartial, kUnappended, kErased, kMembers, kDropped, kVariables };
    Kind kind = kModified;
    AcDbStub* stub = nullptr;
    std::function<void(AcDbDatabase::Impl&)> swapVariables;
    std::vector<unsigned char> before;
    std::vector<std::size_t> starts;
    std::vector<MemberChange> members;
    bool wasErased = false;
    int mark = 0;
    AcDbObject* held = nullptr;
    // In a redo step: where the change stood, counted from the first entry
    // the undo took back.
    std::size_t at = 0;
};

// An undo step: the journal entries from `start` up to `end` go back
// together (AcDbDatabase::beginUndoStep).
struct UndoStepSpan {
    std::size_t start = 0, end = 0;
};

// What one undo call took back: the changes, last first, and the steps they
// made up (counted from the first of them), so a redo stands them again.
struct RedoStep {
    std::vector<JournalEntry> entries;
    std::vector<UndoStepSpan> steps;
};

namespace dbimpl {
// A transparency as DXF group 440 holds it: 0x01000000 ByBlock, 0x02000000
// with the alpha in the low byte, anything else ByLayer.
inline AcCmTransparency transparencyFromDxf(long long v) {
    AcCmTransparency t;
    if ((v & 0x02000000) != 0)
        t.setAlpha(static_cast<Adesk::UInt8>(v & 0xFF));
    else if ((v & 0x01000000) != 0)
        t.setMethod(AcCmTransparency::kByBlock);
    return t;
}
// The value of group 440 for a transparency.
inline long long transparencyToDxf(const AcCmTransparency& t) {
    if (t.isByBlock()) return 0x01000000;
    if (t.isByAlpha()) return 0x02000000 | t.alpha();
    return 0;
}

// Memory for nodes that live as long as their container (a database's
// handle map never drops entries): carved from large blocks, given back all
// at once. Saves a heap call and its overhead per object.
class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    void* take(std::size_t bytes, std::size_t align) {
        std::size_t at = (mUsed + align - 1) & ~(align - 1);
        if (mBlocks.empty() || at + bytes > kBlock) {
            if (bytes > kBlock) return ::operator new(bytes); // never in practice
            mBlocks.emplace_back(new unsigned char[kBlock]);
            at = 0;
        }
        mUsed = at + bytes;
        return mBlocks.back().get() + at;
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    std::vector<std::unique_ptr<unsigned char[]>> mBlocks;
    std::size_t mUsed = 0;
};

template <class T> struct ArenaAllocator {
    using value_type = T;
    NodeArena* arena;
    explicit ArenaAllocator(NodeArena* a) : arena(a) {}
    template <class U> ArenaAllocator(const ArenaAllocator<U>& o) : arena(o.arena) {}
    T* allocate(std::size_t n) { return static_cast<T*>(arena->take(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) {} // freed with the arena
    template <class U> bool operator==(const ArenaAllocator<U>& o) const { return arena == o.arena; }
    template <class U> bool operator!=(const ArenaAllocator<U>& o) const { return arena != o.arena; }
};
} // namespace dbimpl

namespace dbimpl {
// A group of an object as a drawing file wrote it, where the object keeps
// its value in another form (an angle past a whole turn, a flag its state
// does not give, a point a text's alignment does not use): the value as
// written and what the object held of it once read.
struct AsWritten {
    int code = 0;
    std::string value;
    double held = 0;
};
// A text value of an object as a drawing file wrote it with escapes
// ("\U+00E4", "\M+1...."): its group and which of the object's values of
// that group it is (0 for the first), what it reads as, and the form
// written (in UTF-8).
struct Escaped {
    int code = 0;
    int nth = 0;
    std::wstring read;
    std::string written;
};
} // namespace dbimpl

struct AcDbDatabase::Impl {
    // The arena is declared first: it outlives the map that uses it.
    dbimpl::NodeArena handleNodes;
    std::map<std::uint64_t, AcDbStub*, std::less<std::uint64_t>,
             dbimpl::ArenaAllocator<std::pair<const std::uint64_t, AcDbStub*>>>
        byHandle{dbimpl::ArenaAllocator<std::pair<const std::uint64_t, AcDbStub*>>(&handleNodes)};
    // Stubs are made in blocks and live as long as the database.
    std::vector<std::unique_ptr<AcDbStub[]>> stubBlocks;
    std::size_t stubsUsed = 0; // in the last block
    AcDbStub* newStub();
    std::uint64_t nextHandle = 1;
    AcDbObjectId blockTable, layerTable, styleTable, linetypeTable, dimStyleTable, regAppTable, viewTable,
        ucsTable, vportTable, nod, groupDict, layoutDict, modelSpace, paperSpace, currentSpace, layerZero,
        byLayer, byBlock, continuous;
    // The paper-space block last made current (TILEMODE 0 goes back to it).
    AcDbObjectId lastPaperSpace;
    AcDbHeaderVars vars;
    std::wstring filename;
    std::vector<AcDbDatabaseReactor*> reactors;
    // Undo journal.
    bool undoDisabled = false;
    int undoing = 0;
    int nextMark = 1;
    std::deque<JournalEntry> journal;
    // What undoing took back, one step per undo call, newest last; dropped
    // when a new change is recorded.
    std::vector<RedoStep> redoSteps;
    // Undo steps: the open ones (by token, with where each began; a step
    // opened inside another is taken into it) and the closed ones still in
    // the journal, in order, none inside another.
    struct OpenStep {
        int token = 0;
        std::size_t start = 0;
    };
    std::vector<OpenStep> openSteps;
    std::vector<UndoStepSpan> steps;
    int nextStepToken = 1;
    // Undo goes no further back than this entry of the journal: what lies
    // below was dropped (dropChangesOf), for the reason given.
    std::size_t undoFloor = 0;
    std::wstring undoFloorReason;
    // Objects open for write, and the undo step they hold open.
    int changeOpens = 0;
    int changeStep = 0;
    int redoing = 0;
    int transactionsActive = 0;
    AcDbTransactionManager* tm = nullptr;
    bool destroying = false;
    // The extents index of its blocks (spatialindex.h), made when first asked.
    std::unique_ptr<dbimpl::SpatialIndex, dbimpl::SpatialIndexDeleter> spatial;
    // What a drawing file wrote in a form the objects' values do not keep
    // (keepAsWritten, keepEscaped).
    std::unordered_map<const AcDbStub*, std::vector<dbimpl::AsWritten>> asWritten;
    std::unordered_map<const AcDbStub*, std::vector<dbimpl::Escaped>> escaped;

    bool recording() const {
        return (!undoDisabled || transactionsActive > 0) && undoing == 0 && !destroying;
    }
    AcDbStub* stubFor(std::uint64_t handle, bool create, AcDbDatabase* db);
    // Records a change (a new change drops what could be redone).
    void record(JournalEntry&& e);
    // Records a change of the drawing's variables made outside undo and
    // redo (kVariables, `swap` exchanging the values it replaced with the
    // drawing's); a change while recording is off still drops the redo.
    void recordVariables(std::function<void(Impl&)> swap);
    // Reverts journal entries above index `to`; with keepRedo what was taken
    // back becomes a redo step.
    void revertTo(AcDbDatabase* db, size_t to, bool keepRedo = true);
    // The journal was cut to `size` entries: the steps keep what is left.
    void cutSteps(std::size_t size);
    // Closes a step that began at `start`, taking in the steps inside it;
    // a step without a change is none.
    void closeStep(std::size_t start);
    // Takes one change back and answers the change that takes it back again.
    JournalEntry takeBack(AcDbDatabase* db, JournalEntry&& e);
    void clearRedo();
    // Drops what undo and redo hold of changes that `touches` picks (the
    // changes of objects whose stub now holds another object, whose records
    // would be read into the wrong class): the journal up to the last such
    // change, with the whole step it is part of and the marks among them,
    // goes under the undo floor; every redo step goes when one of them holds
    // such a change. False when nothing was dropped.
    bool dropChangesOf(const std::function<bool(const JournalEntry&)>& touches, const std::wstring& reason);
};

namespace dbimpl {
// Direct access to a resident object without the open protocol (for the
// database's own bookkeeping).
AcDbObject* peek(AcDbObjectId id);
// Whether an open for write of the object is refused: an entity on a locked
// layer outside a db::LockedLayerWrites scope (lockedlayer.cpp).
bool writeRefusedOnLockedLayer(const AcDbObject* obj);
// Called as a text opened for write is closed (text.cpp).
void textClosing(AcDbText* text);
// A text as a drawing file gave it: it keeps the file's position until
// something changes it.
void textAsRead(AcDbText* text);
// Whether the text is still as the drawing file gave it.
bool textAsReadNow(const AcDbText* text);
// A group of an object as the drawing file wrote it (see AsWritten), kept
// for the save: `held` is what the object holds of it now it is read.
void keepAsWritten(AcDbObjectId id, int code, std::string value, double held);
// That group as written, while the object still holds `now` of it; else
// null (the object's own value is written).
const std::string* asWritten(const AcDbObject* o, int code, double now);
// A text value of the object `id` that a drawing file wrote with escapes,
// the `nth` value of group `code` (0 for the first), reading as `read`: a
// save writes that value as written while it still reads so. The form
// belongs to that value alone: another value reading the same (of another
// object, group or place) is written as it reads.
void keepEscaped(AcDbObjectId id, int code, int nth, const std::wstring& read, std::string written);
// Forgets that written form (a later value of the group took its place).
void dropEscaped(AcDbObjectId id, int code, int nth);
// The written form of the object's `nth` text value of group `code` while
// it reads `now`, in UTF-8, or null.
const std::string* escapedForm(const AcDbObject* o, int code, int nth, const wchar_t* now);
// The paper-space block last made current while it is still a block of the
// drawing, else the drawing's paper space.
AcDbObjectId lastPaperSpace(const AcDbDatabase* db);
// A write open is part of a change: while objects are open for write what
// is recorded is one undo step (the first open begins it, the last close
// ends it), so an append (the entity and its block) goes back at once.
void beginChange(AcDbObject* obj);
void endChange(AcDbObject* obj);
// Opens notifications: called by close() and erase().
void notifyModified(AcDbObject* obj);
void notifyErased(AcDbObject* obj, bool erasing);
void notifyAppended(AcDbDatabase* db, AcDbObject* obj);
// Partial undo records of the current write open: dropped, or taken out
// (false when there are none); applyPartial hands records to the object's
// applyPartialUndo, last first.
void dropPartial(AcDbObject* obj);
bool takePartial(AcDbObject* obj, std::vector<unsigned char>& bytes, std::vector<std::size_t>& starts);
void applyPartial(AcDbObject* obj, const std::vector<unsigned char>& bytes,
                  const std::vector<std::size_t>& starts);
// Snapshot of an object through an undo filer (a block's entities are not
// in it: their changes are journalled one by one, MemberAccess).
std::vector<unsigned char> snapshot(const AcDbObject* obj);
void restore(AcDbObject* obj, const std::vector<unsigned char>& bytes);
// Puts `now` (not in a database) in the place of the resident `old`: the same
// id and open state; `old` leaves the database and belongs to the caller.
void replaceResident(AcDbObject* old, AcDbObject* now);
// Sets the extension dictionary an object names (the file reader's: the
// dictionary itself is read on its own).
void setExtensionDictionary(AcDbObject* obj, AcDbObjectId dict);
// The live databases (a database notes itself while it is constructed and
// destroyed): the objects of a module's classes become proxies in all of
// them at the module's unload and come back at its load (proxyswap.cpp).
void noteDatabase(AcDbDatabase* db, bool live);
// Tells the database's reactors that the objects `ids` came back from
// proxies when the application `appName` registered their classes.
void proxiesResurrected(AcDbDatabase* db, const wchar_t* appName, const AcDbObjectIdArray& ids);
// The drawing file reader's: vertices already in the database become the
// vertex list of an old-style polyline or a mesh, in the order given (a
// file's order, which their handles need not follow).
struct VertexAccess {
    static void setVertexIds(AcDbPolylineBase* owner, const AcDbObjectIdArray& ids);
    static void setVertexIds(AcDbPolyFaceMesh* owner, const AcDbObjectIdArray& ids);
    static void setVertexIds(AcDbPolygonMesh* owner, const AcDbObjectIdArray& ids);
    // A mesh's surface type (75) as its file gave it where the class takes
    // no such type: written back while the mesh's type is the one it had
    // when read.
    static void setSurfaceTypeAsRead(AcDbPolygonMesh* mesh, int type);
};
// An XRECORD's cloning value (280) as its drawing file gave it: a value
// that names no cloning style is kept and written back until the record's
// style is set (values outside 16 bits are not kept).
struct XrecordAccess {
    static void setMergeAsRead(AcDbXrecord& x, long long value);
    static Adesk::Int16 mergeToWrite(const AcDbXrecord& x);
};

// The member list of a container (the entities of a block) as the undo
// journal changes it: noted puts a change of the current write open on
// record (nothing outside one); takeBack undoes changes last first and
// answers the changes that do them again.
struct MemberAccess {
    // A block record's insert units (db/dbblockunits.h).
    static AcDb::UnitsValue insertUnits(const AcDbBlockTableRecord* block);
    static Acad::ErrorStatus setInsertUnits(AcDbBlockTableRecord* block, AcDb::UnitsValue units);
    // A block record's preview image as a drawing file gave it: its binary
    // groups (310, and any other of 310-319 the file wrote), each its code
    // and line (hexadecimal), written back line for line.
    using PreviewLines = std::vector<std::pair<int, std::string>>;
    static const PreviewLines& preview(const AcDbBlockTableRecord* block);
    static void setPreview(AcDbBlockTableRecord* block, PreviewLines lines);
    static void noted(AcDbObject* container, const MemberChange& change);
    static std::vector<MemberChange> takeBack(AcDbObject* container,
                                              const std::vector<MemberChange>& changes);
};
// One undo step for as long as it lives: what one call of the entity-data
// functions or of the cloning functions changes goes back at once.
class CallStep {
public:
    explicit CallStep(AcDbDatabase* db) : mDb(db), mToken(db ? db->beginUndoStep() : 0) {}
    ~CallStep() {
        if (mDb) mDb->endUndoStep(mToken);
    }
    CallStep(const CallStep&) = delete;
    CallStep& operator=(const CallStep&) = delete;

private:
    AcDbDatabase* mDb;
    int mToken;
};
// ASCII upper-case copy for case-insensitive names.
std::wstring fold(const wchar_t* s);
// The naming rule for the names users and programs give records (not
// empty, at most 255 characters, none of <>/\":;?,=`| or a control
// character). Blanks are characters like any other: "RD " and "RD" are two
// names.
bool validSymbolName(const wchar_t* s);
// Names as a drawing gives them: while one of these lives on a thread, a
// record added or renamed there may have any name that is not empty, as the
// drawing named it (other programs write names outside the rule). The file
// reader holds one while it reads, and so does the copying of records from
// one drawing into another.
class NamesAsGiven {
public:
    NamesAsGiven();
    ~NamesAsGiven();
    NamesAsGiven(const NamesAsGiven&) = delete;
    NamesAsGiven& operator=(const NamesAsGiven&) = delete;
};
// validSymbolName, or any name that is not empty while NamesAsGiven holds.
bool acceptedSymbolName(const wchar_t* s);
// The material an entity names (347), as a drawing file gave it: written
// back, copied with the entity; nothing draws by it.
struct EntityAccess {
    static AcDbObjectId material(const AcDbEntity* e);
    static void setMaterial(AcDbEntity* e, AcDbObjectId material);
};
// A true colour and the colour index its drawing file gave beside it (62
// with 420): both are kept as read and written back; an index is computed
// from the colour only when the file gives none (db/cmcolor.h).
struct ColorAccess {
    // The index given beside an RGB colour: 1..255, or 0 when none was.
    static Adesk::UInt16 indexBeside(const AcCmColor& c);
    // The colour 0x00RRGGBB with that index beside it (none unless 1..255).
    static void setTrueColor(AcCmColor& c, Adesk::UInt32 rgb, int indexBeside);
};
} // namespace dbimpl

#pragma GCC visibility pop
