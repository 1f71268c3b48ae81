// The drawing file reader.
//
// Pass 1 checks the whole file's structure (sections, tables, blocks, group
// codes, EOF) and indexes its records without touching the database. Then
// every object is made and added in ascending handle order so that it gets
// its handle back, every object is filled from its groups (references
// resolve because every object exists by then), and all are closed. Groups
// and the header's references to names are applied last.
#include "db/dbblockunits.h"
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbsymtb.h"
#include "db/rxevent.h"
#include "dbimpl.h"
#include "modcount.h"
#include "dxfinternal.h"
#include "dxfbinary.h"
#include "dxfchain.h"
#include "dxfio.h"
#include "mtextfiling.h"
#include "listfiler.h"
#include "rx/rxdict.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr std::size_t kMaxFileSize = std::size_t(1) << 31;
constexpr std::size_t kMaxRecords = std::size_t(1) << 26;
// No real record is shorter ("  0\nPOINT\n 10\n0\n"): a file holds at most
// its size over this many records, which bounds the record list's memory.
constexpr std::size_t kMinRecordBytes = 16;
constexpr std::size_t kMaxGroupsPerRecord = std::size_t(1) << 24;
constexpr std::size_t kMaxHeaderGroups = 1 << 16;
constexpr std::size_t kMaxVertices = std::size_t(1) << 22;
constexpr std::size_t kMaxDwgRecord = std::size_t(1) << 26;

void viewFromMview(AcDbViewport* vp, const resbuf* xd);

enum class Sec { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

enum Kind {
    kNone,
    kTable,
    kRecLtype,
    kRecLayer,
    kRecStyle,
    kRecView,
    kRecUcs,
    kRecAppid,
    kRecDimstyle,
    kRecVport,
    kRecBlock,
    kBlockBegin,
    kBlockEnd,
    kSeqEnd,
    kVertex,
    kLine,
    kCircle,
    kArc,
    kLwPolyline,
    kPolyline,
    kPoint,
    kText,
    kMText,
    kInsert,
    kAttrib,
    kAttdef,
    kDictionary,
    kDictWithDefault,
    kXrecord,
    kGroup,
    kLayout,
    kCustom,
    kRawEntity,
    kRawObject,
};

bool isRecordKind(int k) {
    return k >= kRecLtype && k <= kRecBlock;
}

struct Rec {
    std::string_view type;
    std::uint32_t firstGroup = 0, groupCount = 0; // its groups in Reader::mPacked
    std::uint64_t handle = 0, owner = 0;
    std::string_view name;
    Sec sec = Sec::None;
    int table = -1;  // the TABLE record of a table record
    int block = -1;  // the BLOCK record of an entity in BLOCKS
    int parent = -1; // the INSERT or POLYLINE of an ATTRIB, VERTEX or SEQEND
    bool paper = false;
    bool dwgData = false;      // carries a DWG filer record
    bool minsert = false;      // an INSERT with more than one column or row
    bool nonFinite = false;    // a number in it is nan or inf: not read
    bool degenerate = false;   // geometry its class cannot take (a radius of 0 or less) or a text
                               // whose groups a misplaced 101 marker cuts off: not read
    bool axisGrouped = false;  // a y or z group of a point does not follow its x
    bool entityPart = false;   // its first subclass marker is AcDbEntity
    std::uint64_t refusedHandle = 0; // its handle, when past the ones the reader keeps
    std::string_view dwgClass; // the class named in it
    int kind = kNone;
    AcRxClass* cls = nullptr;
    AcDbObject* obj = nullptr;
    AcDbObjectId id;
};

// A group of a record as pass 1 found it: where its value lies in the file,
// its length and its code (the file is at most 2 GiB, a value at most 1 MiB
// long, a code between -5 and 1071).
struct PackedGroup {
    std::uint32_t pos = 0;
    std::uint32_t lengthAndCode = 0; // length << 11 | (code + 5)

    static PackedGroup of(const dxf::Group& g, const char* data) {
        return {static_cast<std::uint32_t>(g.value.data() - data),
                static_cast<std::uint32_t>(g.value.size() << 11 | static_cast<std::uint32_t>(g.code + 5))};
    }
    dxf::Group group(const char* data) const {
        return {static_cast<int>(lengthAndCode & 2047) - 5, std::string_view(data + pos, lengthAndCode >> 11)};
    }
};
static_assert(dxf::kMaxValueLength < (std::size_t(1) << 21) && 1071 + 5 < 2048);

struct HeaderVar {
    std::string_view name;
    std::vector<dxf::Group> groups;
    bool nonFinite = false; // a number in it is nan or inf: not applied
};

struct ClassRec {
    std::wstring cpp, app;
    int flags = 0;
    bool entity = false;
};

using dxf::trim;

std::wstring fold(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

std::string foldUtf8(std::string_view s) {
    std::string out(trim(s));
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A record's name as the tables compare it: in any ASCII case, its blanks
// kept ("RD " and "RD" are two records).
std::string foldName(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

class Reader {
public:
    // `binary`: the data is the text a binary file's groups make (its
    // strings in the caret form of their bytes).
    Reader(AcDbDatabase* db, const char* data, std::size_t size, bool binary)
        : mDb(db), mData(data), mSize(size), mBinary(binary) {}
    Acad::ErrorStatus run();
    // What an accepted file left out.
    AcDbDxfReadReport report() const;
    // The kind of a record by its DXF name within a section, or kNone.
    static int kindByName(Sec sec, std::string_view name);

private:
    Acad::ErrorStatus scan();
    void takeCodePage();
    Acad::ErrorStatus checkVersion() const;
    void classify();
    void create();
    void ensureEssentials();
    void setRoots();
    Acad::ErrorStatus fill(std::size_t index);
    void mendLayouts();
    void finish();
    // Text of the file as wide text: see takeCodePage. Formatted text
    // (MTEXT contents) keeps its escaped backslashes.
    std::wstring text(std::string_view s, bool formatted = false) const;
    // The same for the `nth` value of group `code` of the record being
    // filled: written with escapes, it keeps its written form for the save.
    std::wstring keptText(int code, std::string_view s, bool formatted = false, int nth = 0) const;
    // A record's name written with escapes keeps its written form.
    void keepName(AcDbObjectId id, std::string_view name) const;
    // Text of the file as wide text with its \U+ and \M+ escapes as
    // written.
    std::wstring wide(std::string_view s) const;
    // A text value as written (its escapes, caret ones included, as they
    // are), in UTF-8.
    std::string writtenUtf8(std::string_view s) const;
    // The bytes of a value: a binary file's without the caret form its text
    // gave them.
    std::string_view bytesOf(std::string_view s, std::string& buf) const;
    // Whether a value's bytes are read as UTF-8.
    bool readAsUtf8(std::string_view bytes) const;
    unsigned pageOf(std::string_view s) const;
    // A handle reference of a group kept as text: the handle the object it
    // names has now (the file's, unless the reader had to give another).
    std::string handleNow(std::string_view hex) const;

    // One fill function per kind of record the reader knows (see kKinds).
    struct Fill;
    using FillFn = Acad::ErrorStatus (Reader::*)(Fill&);
    struct KindEntry;
    static const KindEntry kKinds[];
    static FillFn fillFor(int kind);
    Acad::ErrorStatus fillTableHead(Fill& f);
    Acad::ErrorStatus fillBlockBegin(Fill& f);
    Acad::ErrorStatus fillLinetype(Fill& f);
    Acad::ErrorStatus fillLayer(Fill& f);
    Acad::ErrorStatus fillTextStyle(Fill& f);
    Acad::ErrorStatus fillView(Fill& f);
    Acad::ErrorStatus fillUcs(Fill& f);
    Acad::ErrorStatus fillDimStyle(Fill& f);
    Acad::ErrorStatus fillBlockRecord(Fill& f);
    Acad::ErrorStatus fillLine(Fill& f);
    Acad::ErrorStatus fillCircle(Fill& f);
    Acad::ErrorStatus fillLwPolyline(Fill& f);
    Acad::ErrorStatus fillPoint(Fill& f);
    Acad::ErrorStatus fillText(Fill& f);
    Acad::ErrorStatus fillMText(Fill& f);
    Acad::ErrorStatus fillInsert(Fill& f);
    Acad::ErrorStatus fillDictionary(Fill& f);
    Acad::ErrorStatus fillXrecord(Fill& f);
    Acad::ErrorStatus fillGroup(Fill& f);
    Acad::ErrorStatus fillLayout(Fill& f);
    Acad::ErrorStatus fillCustom(Fill& f);
    Acad::ErrorStatus fillVertex(Fill& f);
    Acad::ErrorStatus fillRaw(Fill& f);

    // Helpers for filling.
    Acad::ErrorStatus groupsOf(const Rec& r, std::vector<dxf::Group>& gs);
    std::size_t prefix(const std::vector<dxf::Group>& gs, Rec& r, AcDbObject* o, bool applyOwner);
    std::size_t xdataStart(const std::vector<dxf::Group>& gs, std::size_t from);
    Acad::ErrorStatus toResBuf(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to,
                               resbuf*& out);
    AcDbObjectId idOf(std::uint64_t fileHandle) const;
    AcDbObjectId idOfText(std::string_view hex) const;
    AcDbObject* objOf(AcDbObjectId id) const;
    AcDbObjectId symbol(int kind, std::string_view name);
    AcDbObjectId layerFor(std::string_view name);
    void takeDimStyle(AcDbDimension* dim, resbuf*& xd);
    Acad::ErrorStatus foreignChain(Fill& f, resbuf*& out);
    Acad::ErrorStatus markedChain(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to,
                                  std::initializer_list<const char*> markers, resbuf*& out);
    void dropUnread(AcRxClass* cls, resbuf*& chain, bool lenient);
    void dropNotTaken(AcRxClass* cls, resbuf*& chain);
    Acad::ErrorStatus adoptVertices(std::size_t index, AcDbEntity* owner);
    void keepAsProxy(Rec& r, bool entity);
    // Groups kept as read (an embedded object's), in UTF-8.
    dbimpl::KeptGroups keptGroups(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to) const;
    void addOpen(AcDbObject* o) { mOpen.push_back(o); }

    AcDbDatabase* mDb;
    const char* mData;
    std::size_t mSize;
    bool mBinary = false;
    // The record being filled, whose values written with escapes keep
    // their written form (see keptText).
    AcDbObjectId mFilling;
    std::vector<Rec> mRecs;
    std::vector<PackedGroup> mPacked; // the records' groups, comments left out
    std::vector<HeaderVar> mHeader;
    std::map<std::wstring, ClassRec> mClassRecs;
    std::unordered_map<std::wstring, AcRxClass*> mRegistry;
    // Records that kept their file handle, sorted by it; the few others
    // (duplicates, records without handles, objects the reader made) in maps.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> mByHandle;
    std::unordered_map<std::uint64_t, AcDbObjectId> mIds;
    std::unordered_map<const AcDbStub*, AcDbObject*> mObjs;
    const Rec* recOf(std::uint64_t handle) const;
    std::vector<AcDbObject*> mOpen;
    std::vector<std::pair<AcDbObjectId, std::vector<AcDbObjectId>>> mGroups;
    // The dictionary each object is an entry of: one at most, the one with
    // the lowest handle (the order the saved file keeps); it owns the entry
    // whatever the entry's own owner group says.
    std::unordered_map<const AcDbStub*, AcDbObjectId> mEntryOf;
    // Symbol tables and names.
    AcDbObjectId mTables[9];
    std::unordered_map<std::string, AcDbObjectId> mNames[9];
    AcDbObjectId mNod, mModel, mPaper;
    struct SymbolCache {
        std::string name;
        AcDbObjectId id;
        bool valid = false;
    };
    SymbolCache mSymbolCache[9];
    std::uint64_t mLastOwnerHandle = 0;
    AcDbObject* mLastOwner = nullptr;
    unsigned mCodePage = 0; // the one the file names for text that is not UTF-8; 0: none
    bool mUtf8First = true; // text valid UTF-8 is read as UTF-8, before the page (see takeCodePage)
    // Records and header variables refused for a number that is not finite.
    std::size_t mRefused = 0;
    std::size_t mFirstRefusedPos = 0;
    // Entities left out for geometry their class cannot take.
    std::size_t mLeftOut = 0;
    std::size_t mFirstLeftOutPos = 0;
    // Damage at the file's end that was read past (empty when none), and
    // the record it cut off (left out): its type and handle.
    const wchar_t* mEndDamage = L"";
    bool mEndCutRecord = false;
    std::wstring mEndLeftOut;
    std::uint64_t mEndLeftOutHandle = 0; // which names nothing either
    // Sections of kinds this reader does not keep, by name, once each.
    std::vector<std::wstring> mSkippedSections;
    // Table records read as an earlier record of the same name.
    std::vector<std::wstring> mMerged;
    // Blocks that references name and the drawing does not define, and the
    // references that name them.
    std::vector<std::wstring> mUndefinedBlocks;
    std::size_t mUndefinedBlockReferences = 0;
    void noteNonFinite(std::size_t pos) {
        if (mFirstRefusedPos == 0) mFirstRefusedPos = pos;
    }
    // Counts a record (or value) left out at the group whose value starts
    // at `value`: the report names the first one's line.
    void leftOutAt(const char* value) {
        ++mLeftOut;
        if (value > mData && value < mData + mSize) {
            // (on the line of the group's code: the report adds one)
            const auto pos = static_cast<std::size_t>(value - mData) - 1;
            if (mFirstLeftOutPos == 0 || pos < mFirstLeftOutPos) mFirstLeftOutPos = pos;
        }
    }
};

int tableSlot(int kind) {
    switch (kind) {
    case kRecVport:
        return 0;
    case kRecLtype:
        return 1;
    case kRecLayer:
        return 2;
    case kRecStyle:
        return 3;
    case kRecView:
        return 4;
    case kRecUcs:
        return 5;
    case kRecAppid:
        return 6;
    case kRecDimstyle:
        return 7;
    case kRecBlock:
        return 8;
    default:
        return -1;
    }
}

// The kinds of record the reader fills itself: by DXF name within a section
// (Sec::Tables for the records of the symbol tables, Sec::Entities for the
// BLOCKS and ENTITIES sections), and the function that fills each. Kinds
// without a section are found by other means (a table's TABLE record, an
// ATTRIB by its INSERT, a class of the CLASSES section or the DWG record).
struct Reader::KindEntry {
    const char* name;
    Sec sec;
    int kind;
    FillFn fill;
};

const Reader::KindEntry Reader::kKinds[] = {
    {"TABLE", Sec::None, kTable, &Reader::fillTableHead},
    {"VPORT", Sec::Tables, kRecVport, &Reader::fillView},
    {"LTYPE", Sec::Tables, kRecLtype, &Reader::fillLinetype},
    {"LAYER", Sec::Tables, kRecLayer, &Reader::fillLayer},
    {"STYLE", Sec::Tables, kRecStyle, &Reader::fillTextStyle},
    {"VIEW", Sec::Tables, kRecView, &Reader::fillView},
    {"UCS", Sec::Tables, kRecUcs, &Reader::fillUcs},
    {"APPID", Sec::Tables, kRecAppid, nullptr},
    {"DIMSTYLE", Sec::Tables, kRecDimstyle, &Reader::fillDimStyle},
    {"BLOCK_RECORD", Sec::Tables, kRecBlock, &Reader::fillBlockRecord},
    {"BLOCK", Sec::None, kBlockBegin, &Reader::fillBlockBegin},
    {"LINE", Sec::Entities, kLine, &Reader::fillLine},
    {"CIRCLE", Sec::Entities, kCircle, &Reader::fillCircle},
    {"ARC", Sec::Entities, kArc, &Reader::fillCircle},
    {"LWPOLYLINE", Sec::Entities, kLwPolyline, &Reader::fillLwPolyline},
    {"POLYLINE", Sec::Entities, kPolyline, nullptr}, // made a class or a raw record by its flags
    {"POINT", Sec::Entities, kPoint, &Reader::fillPoint},
    {"TEXT", Sec::Entities, kText, &Reader::fillText},
    {"MTEXT", Sec::Entities, kMText, &Reader::fillMText},
    {"INSERT", Sec::Entities, kInsert, &Reader::fillInsert},
    {"ATTRIB", Sec::None, kAttrib, &Reader::fillText},
    {"ATTDEF", Sec::Entities, kAttdef, &Reader::fillText},
    {"DICTIONARY", Sec::Objects, kDictionary, &Reader::fillDictionary},
    {"ACDBDICTIONARYWDFLT", Sec::Objects, kDictWithDefault, &Reader::fillDictionary},
    {"XRECORD", Sec::Objects, kXrecord, &Reader::fillXrecord},
    {"GROUP", Sec::Objects, kGroup, &Reader::fillGroup},
    {"LAYOUT", Sec::Objects, kLayout, &Reader::fillLayout},
    {nullptr, Sec::None, kCustom, &Reader::fillCustom},
    {nullptr, Sec::None, kVertex, &Reader::fillVertex},
    {nullptr, Sec::None, kRawEntity, &Reader::fillRaw},
    {nullptr, Sec::None, kRawObject, &Reader::fillRaw},
};

Reader::FillFn Reader::fillFor(int kind) {
    static const auto byKind = [] {
        std::vector<FillFn> fns(kRawObject + 1, nullptr);
        for (const KindEntry& e : kKinds)
            fns[static_cast<std::size_t>(e.kind)] = e.fill;
        return fns;
    }();
    return kind >= 0 && kind <= kRawObject ? byKind[static_cast<std::size_t>(kind)] : nullptr;
}

int Reader::kindByName(Sec sec, std::string_view name) {
    static const auto bySection = [] {
        std::vector<std::unordered_map<std::string_view, int>> maps(static_cast<std::size_t>(Sec::Other) + 1);
        for (const KindEntry& e : kKinds)
            if (e.name) maps[static_cast<std::size_t>(e.sec)].emplace(e.name, e.kind);
        return maps;
    }();
    const auto& names = bySection[static_cast<std::size_t>(sec)];
    auto it = names.find(name);
    return it == names.end() ? kNone : it->second;
}

int tableKind(std::string_view name) {
    return Reader::kindByName(Sec::Tables, name);
}

// The entity types and the object types DXF defines, beside those the
// reader fills itself: other readers take a record of one as that kind in
// whichever section it stands (and leave out an entity in OBJECTS, an
// object in BLOCKS or ENTITIES); the structure's records of other sections
// too.
constexpr std::string_view kDxfEntityTypes[] = {
    "3DFACE",       "3DSOLID",         "ACAD_PROXY_ENTITY", "ACAD_TABLE",      "ARC",         "ARC_DIMENSION",
    "ATTDEF",       "ATTRIB",          "BODY",              "CIRCLE",          "DGNUNDERLAY", "DIMENSION",
    "DWFUNDERLAY",  "ELLIPSE",         "EXTRUDEDSURFACE",   "HATCH",           "HELIX",       "IMAGE",
    "INSERT",       "LARGE_RADIAL_DIMENSION", "LEADER",     "LIGHT",           "LINE",        "LOFTEDSURFACE",
    "LWPOLYLINE",   "MESH",            "MLEADER",           "MLINE",           "MPOLYGON",    "MTEXT",
    "MULTILEADER",  "NURBSURFACE",     "OLE2FRAME",         "OLEFRAME",        "PDFUNDERLAY", "PLANESURFACE",
    "POINT",        "POLYLINE",        "RAY",               "REGION",          "REVOLVEDSURFACE", "SEQEND",
    "SHAPE",        "SOLID",           "SPLINE",            "SURFACE",         "SWEPTSURFACE", "TEXT",
    "TOLERANCE",    "TRACE",           "VERTEX",            "VIEWPORT",        "WIPEOUT",     "XLINE",
    "BLOCK",        "ENDBLK",          "CLASS",
};
constexpr std::string_view kDxfObjectTypes[] = {
    "ACAD_PROXY_OBJECT", "ACDBDETAILVIEWSTYLE", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "ACDBSECTIONVIEWSTYLE",
    "CELLSTYLEMAP",      "DATATABLE",           "DGNDEFINITION",       "DICTIONARY",      "DICTIONARYVAR",
    "DIMASSOC",          "DWFDEFINITION",       "FIELD",               "FIELDLIST",       "GEODATA",
    "GROUP",             "IDBUFFER",            "IMAGEDEF",            "IMAGEDEF_REACTOR", "LAYER_FILTER",
    "LAYER_INDEX",       "LAYOUT",              "LIGHTLIST",           "MATERIAL",        "MENTALRAYRENDERSETTINGS",
    "MLEADERSTYLE",      "MLINESTYLE",          "OBJECT_PTR",          "PDFDEFINITION",   "PLOTSETTINGS",
    "RASTERVARIABLES",   "RENDERENVIRONMENT",   "RENDERGLOBAL",        "SCALE",           "SECTIONMANAGER",
    "SECTIONSETTINGS",   "SORTENTSTABLE",       "SPATIAL_FILTER",      "SPATIAL_INDEX",   "SUN",
    "SUNSTUDY",          "TABLESTYLE",          "VBA_PROJECT",         "VISUALSTYLE",     "WIPEOUTVARIABLES",
    "XRECORD",           "CLASS",
};
bool isAmong(std::string_view folded, const std::string_view* begin, const std::string_view* end) {
    return std::find(begin, end, folded) != end;
}

enum class Value { kValid, kBad, kNonFinite };

// A number group's value must read as its type; a real that reads as nan or
// inf is told apart.
Value checkValue(const dxf::Group& g) {
    static const auto kinds = [] {
        std::vector<unsigned char> k(1077);
        for (int c = -5; c <= 1071; ++c) {
            AcDb::DwgDataType t = acdbGroupCodeToType(c);
            bool real = t == AcDb::kDwgReal || t == AcDb::kDwg3Real;
            bool integer =
                t == AcDb::kDwgInt16 || t == AcDb::kDwgInt8 || t == AcDb::kDwgInt32 || t == AcDb::kDwgInt64;
            k[static_cast<std::size_t>(c + 5)] = real ? 1 : integer ? 2 : 0;
        }
        return k;
    }();
    unsigned char k = kinds[static_cast<std::size_t>(g.code + 5)];
    if (k == 1) {
        // Most reals are plain decimals ("-12.5"), which are finite and
        // read as doubles; the others are read to tell.
        std::string_view v = g.value;
        std::size_t i = !v.empty() && v.front() == '-' ? 1 : 0, digits = 0, points = 0;
        if (v.size() <= 24) {
            for (; i < v.size(); ++i) {
                if (v[i] >= '0' && v[i] <= '9')
                    ++digits;
                else if (v[i] == '.' && points == 0)
                    ++points;
                else
                    break;
            }
            if (i == v.size() && digits > 0) return Value::kValid;
        }
        double d;
        if (!dxf::parseDouble(g.value, d)) return Value::kBad;
        return std::isfinite(d) ? Value::kValid : Value::kNonFinite;
    }
    if (k == 2) {
        long long v;
        return dxf::parseInt(g.value, v) ? Value::kValid : Value::kBad;
    }
    return Value::kValid;
}

// The y and z groups of points (20 after 10, 30 after 20 ...).
bool isYOrZ(int code) {
    return (code >= 20 && code <= 37) || (code >= 120 && code <= 122) || (code >= 130 && code <= 132) ||
           code == 220 || code == 230 || (code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033);
}

using dxf::isPointX;

// Whether a subclass marker names the record's class or one it derives
// from; false for every marker of a record of no class.
bool marksClassOf(const AcRxClass* cls, std::string_view marker) {
    const std::wstring name = dxf::toWide(trim(marker));
    for (const AcRxClass* c = cls; c != nullptr; c = c->myParent())
        if (name == c->name()) return true;
    return false;
}

// Writers of early releases may group an entity's coordinates by axis (10,
// 11, 20, 21, 30, 31): each y and z group is moved after its x, found
// before the next x of the same code or the next subclass marker, embedded
// object or extended data. A marker of a record of a class that names none
// of its classes is damaged: the class's reading leaves it out and reads
// the groups after it in the part before, so a y or z there is its x's.
void orderCoordinates(std::vector<dxf::Group>& gs, const AcRxClass* cls) {
    std::vector<bool> taken(gs.size(), false);
    std::vector<dxf::Group> out;
    out.reserve(gs.size());
    auto take = [&](std::size_t from, int x, int want) {
        for (std::size_t j = from; j < gs.size(); ++j) {
            int c = gs[j].code;
            if (c == 100 && cls != nullptr && !marksClassOf(cls, gs[j].value)) continue;
            if (c == x || c == 0 || c == 100 || c == 101 || (c >= 1000 && x < 1000)) return;
            if (c == want && !taken[j]) {
                taken[j] = true;
                out.push_back(gs[j]);
                return;
            }
        }
    };
    for (std::size_t i = 0; i < gs.size(); ++i) {
        if (taken[i]) continue;
        out.push_back(gs[i]);
        int c = gs[i].code;
        if (!isPointX(c)) continue;
        take(i + 1, c, c + 10);
        if (c != 18) take(i + 1, c, c + 20); // 38 is an elevation
    }
    gs = std::move(out);
}

// Enumerations take only their own values from a file.
bool validWeight(long long v) {
    static const int weights[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                  70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
    for (int w : weights)
        if (v == w) return true;
    return false;
}
bool inRange(long long v, long long lo, long long hi) {
    return v >= lo && v <= hi;
}

// ---------------------------------------------------------------------------
// Pass 1

Acad::ErrorStatus Reader::scan() {
    dxf::Tokenizer tk(mData, mSize);
    dxf::Group g;
    Sec sec = Sec::None;
    bool inSection = false, sawEof = false, sawSection = false;
    int cur = -1, curTable = -1, curBlock = -1, lastSeq = -1;
    int in102 = 0;
    bool ownerSeen = false;
    // The record's head (see case 5 below): done, a handle or an owner in it.
    bool headDone = false, headHandle = false, headOwner = false, handle105 = false;
    bool sawMarker = false; // a subclass marker in the record
    bool sawXdata = false;  // the record's extended data began (its first 1001)
    int prevCode = 0;
    std::size_t groupsInRec = 0;
    HeaderVar* var = nullptr;
    std::size_t headerGroups = 0;
    std::size_t pos = 0, recPos = 0;
    while (true) {
        pos = tk.pos();
        Acad::ErrorStatus es = tk.next(g);
        if (es == Acad::eEndOfFile) break;
        if (es != Acad::eOk) {
            // A group cut off by the end of the file ends the file there;
            // damage anywhere else refuses it.
            if (tk.pos() < mSize) return es;
            mEndDamage = L"its last group is cut off";
            // A 0 group, even cut off, ends the record before it.
            if (g.code == 0) cur = -1;
            break;
        }
        if (g.code == 999) continue; // comment
        if (g.code == 0) {
            cur = -1;
            var = nullptr;
            std::string_view v = trim(g.value);
            if (v == "EOF") {
                if (inSection) return Acad::eBadDxfSequence;
                sawEof = true;
                break;
            }
            if (v == "SECTION") {
                if (inSection) return Acad::eBadDxfSequence;
                Acad::ErrorStatus named = tk.next(g);
                // An empty section as the file's last record is left out.
                if (named == Acad::eEndOfFile ||
                    (named == Acad::eOk && g.code == 0 && trim(g.value) == "EOF")) {
                    if (!sawSection) return Acad::eBadDxfSequence;
                    mEndDamage = L"it ends with an empty section";
                    sawEof = true;
                    break;
                }
                if (named != Acad::eOk || g.code != 2) return Acad::eBadDxfSequence;
                sawSection = true;
                std::string_view n = trim(g.value);
                sec = n == "HEADER"     ? Sec::Header
                      : n == "CLASSES"  ? Sec::Classes
                      : n == "TABLES"   ? Sec::Tables
                      : n == "BLOCKS"   ? Sec::Blocks
                      : n == "ENTITIES" ? Sec::Entities
                      : n == "OBJECTS"  ? Sec::Objects
                                        : Sec::Other;
                if (sec == Sec::Other) {
                    std::wstring name(n.begin(), n.end());
                    if (std::find(mSkippedSections.begin(), mSkippedSections.end(), name) ==
                        mSkippedSections.end())
                        mSkippedSections.push_back(std::move(name));
                }
                inSection = true;
                curTable = curBlock = lastSeq = -1;
                continue;
            }
            if (v == "ENDSEC") {
                if (!inSection) return Acad::eBadDxfSequence;
                if (curBlock >= 0) return Acad::eBadDxfSequence; // a block left open
                inSection = false;
                sec = Sec::None;
                continue;
            }
            if (!inSection || sec == Sec::Header) return Acad::eBadDxfSequence;
            if (sec == Sec::Other) continue;
            recPos = pos;
            if (mRecs.size() >= kMaxRecords) return Acad::eDxfReadAborted;
            if (mRecs.size() >= mSize / kMinRecordBytes + 1) return Acad::eDxfReadAborted;
            // A table, its ends or its records outside TABLES would be saved
            // as other records (a block record's handle then named twice).
            if (sec != Sec::Tables && (v == "TABLE" || v == "ENDTAB" || kindByName(Sec::Tables, v) != kNone))
                return Acad::eBadDxfSequence;
            Rec r;
            r.type = v;
            r.sec = sec;
            r.firstGroup = static_cast<std::uint32_t>(mPacked.size());
            if (sec == Sec::Tables) {
                if (v == "TABLE") {
                    r.kind = kTable;
                    curTable = static_cast<int>(mRecs.size());
                } else if (v == "ENDTAB") {
                    if (curTable < 0) return Acad::eBadDxfSequence;
                    curTable = -1;
                    continue;
                } else {
                    if (curTable < 0) return Acad::eBadDxfSequence;
                    r.table = curTable;
                    // A record of another kind left inside a table (a damaged
                    // file's object) is not read: left out and reported.
                    if (v != mRecs[static_cast<std::size_t>(curTable)].name) {
                        ++mLeftOut;
                        if (mFirstLeftOutPos == 0) mFirstLeftOutPos = pos;
                    }
                }
            } else if (sec == Sec::Blocks || sec == Sec::Entities) {
                // A block's ends outside BLOCKS would be kept as an entity
                // and saved as a block nested in another.
                if (sec == Sec::Entities && (v == "BLOCK" || v == "ENDBLK")) return Acad::eBadDxfSequence;
                if (sec == Sec::Blocks && v == "BLOCK") {
                    if (curBlock >= 0) return Acad::eBadDxfSequence;
                    r.kind = kBlockBegin;
                    curBlock = static_cast<int>(mRecs.size());
                    lastSeq = -1;
                } else if (sec == Sec::Blocks && v == "ENDBLK") {
                    if (curBlock < 0) return Acad::eBadDxfSequence;
                    r.kind = kBlockEnd;
                    r.block = curBlock;
                    curBlock = -1;
                    lastSeq = -1;
                } else {
                    if (sec == Sec::Blocks && curBlock < 0) return Acad::eBadDxfSequence;
                    r.block = curBlock;
                    // (Types in any case: a record is read as its type in
                    // upper case, see classify.)
                    if (const std::string folded = foldUtf8(v);
                        folded == "ATTRIB" || folded == "VERTEX" || folded == "SEQEND") {
                        r.parent = lastSeq;
                        if (folded == "SEQEND") lastSeq = -1;
                    } else if (folded == "INSERT" || folded == "POLYLINE") {
                        lastSeq = static_cast<int>(mRecs.size());
                    } else {
                        lastSeq = -1;
                    }
                }
            } else if (sec == Sec::Classes) {
                if (v != "CLASS") return Acad::eBadDxfSequence;
            }
            // Grown by doubling, never beyond the limit above.
            if (mRecs.size() == mRecs.capacity())
                mRecs.reserve(std::min(mRecs.capacity() * 2 + 16, mSize / kMinRecordBytes + 1));
            mRecs.push_back(r);
            cur = static_cast<int>(mRecs.size()) - 1;
            in102 = 0;
            ownerSeen = false;
            headDone = headHandle = headOwner = handle105 = sawMarker = sawXdata = false;
            prevCode = 0;
            groupsInRec = 0;
            continue;
        }
        if (!inSection) return Acad::eBadDxfSequence;
        if (sec == Sec::Header) {
            if (++headerGroups > kMaxHeaderGroups) return Acad::eDxfReadAborted;
            Value value = checkValue(g);
            if (value == Value::kBad) return Acad::eInvalidDxfCode;
            if (g.code == 9) {
                mHeader.push_back(HeaderVar{trim(g.value), {}});
                var = &mHeader.back();
            } else if (var) {
                var->groups.push_back(g);
                if (value == Value::kNonFinite && !var->nonFinite) {
                    var->nonFinite = true;
                    ++mRefused;
                    noteNonFinite(pos);
                }
            } else {
                return Acad::eBadDxfSequence;
            }
            continue;
        }
        if (cur < 0) {
            if (sec == Sec::Other) continue;
            return Acad::eBadDxfSequence;
        }
        if (++groupsInRec > kMaxGroupsPerRecord) return Acad::eDxfReadAborted;
        Rec& r = mRecs[static_cast<std::size_t>(cur)];
        mPacked.push_back(PackedGroup::of(g, mData));
        ++r.groupCount;
        if ((sec == Sec::Entities || sec == Sec::Blocks) && prevCode != g.code - 10 && isYOrZ(g.code))
            r.axisGrouped = true;
        prevCode = g.code;
        sawXdata = sawXdata || g.code == 1001;
        switch (g.code) {
        case 5:
        case 105:
            // A record's handle is the last handle group of its head, as
            // other readers take it: the head ends at its first subclass
            // marker, and at an owner group after a handle or a handle after
            // an owner ("5 0", "5 1B", "330 1F" is 1B). A DIMSTYLE's handle
            // is its 105 (its 5 of release 12 names a block), or a 5 before
            // any 105. Handles beyond 2^60 are not kept (the seed must stay
            // above them): the record gets another, and references to it
            // follow.
            if (std::uint64_t h = 0; !headDone && !(g.code == 5 && handle105 && r.type == "DIMSTYLE") &&
                                     dxf::parseHex(g.value, h)) {
                r.handle = r.refusedHandle = 0;
                (h > (std::uint64_t(1) << 60) ? r.refusedHandle : r.handle) = h;
                headHandle = true;
                handle105 = handle105 || g.code == 105;
                headDone = headOwner;
            }
            break;
        case 102:
            in102 = !g.value.empty() && trim(g.value).front() == '{' ? 1 : 0;
            break;
        case 330:
            if (!in102 && !headDone) {
                headOwner = true;
                headDone = headHandle;
            }
            if (!in102 && !ownerSeen) {
                dxf::parseHex(g.value, r.owner);
                ownerSeen = true;
            }
            break;
        case 2:
            // A record's name as written, its blanks included; a table's
            // names the kind of its records.
            if (r.name.empty()) r.name = r.kind == kTable ? trim(g.value) : g.value;
            break;
        case 100:
            headDone = true;
            if (trim(g.value) == kDxfDwgDataMarkerUtf8) r.dwgData = true;
            // (An entity's first subclass is AcDbEntity.)
            if (!sawMarker && trim(g.value) == "AcDbEntity") r.entityPart = true;
            sawMarker = true;
            break;
        case 101:
            // In a text only an embedded object starts with 101; another
            // value (a subclass marker given as 101) cuts the text's groups
            // off: the text is left out (and reported).
            // (Types in any case: the reader takes a text's in another case
            // for a text.)
            if (const std::string folded = foldUtf8(r.type);
                (folded == "TEXT" || folded == "ATTRIB" || folded == "ATTDEF" || folded == "MTEXT") &&
                trim(g.value) != "Embedded Object" && !r.degenerate) {
                r.degenerate = true;
                if (mFirstLeftOutPos == 0) mFirstLeftOutPos = pos;
            }
            break;
        case 1:
            if (r.dwgData && r.dwgClass.empty()) r.dwgClass = trim(g.value);
            break;
        case 67: {
            // (A group after the extended data is never the record's.)
            long long p = 0;
            if (!sawXdata && dxf::parseInt(g.value, p)) r.paper = p == 1;
            break;
        }
        case 40:
            // A circle or an arc without a positive radius is left out (and
            // reported).
            if (double v = 0; dxf::parseDouble(g.value, v) && std::isfinite(v) && v <= 0 && !r.degenerate &&
                              (foldUtf8(r.type) == "CIRCLE" || foldUtf8(r.type) == "ARC")) {
                r.degenerate = true;
                if (mFirstLeftOutPos == 0) mFirstLeftOutPos = pos;
            }
            [[fallthrough]];
        default:
            // Numbers are checked here so that a damaged value refuses the
            // file before anything is read into the database; a record with
            // a number that is not finite is left out (and reported).
            switch (checkValue(g)) {
            case Value::kBad:
                return Acad::eInvalidDxfCode;
            case Value::kNonFinite:
                if (!r.nonFinite) noteNonFinite(pos);
                r.nonFinite = true;
                break;
            case Value::kValid:
                break;
            }
            break;
        }
    }
    if (!sawEof) {
        // A file cut off after the structure it needs: ENTITIES or OBJECTS
        // left open, or the EOF missing. The records complete in it are
        // kept. A record is complete when the next 0 group (or its
        // section's end) follows it: the record the file ends in may have
        // lost groups, wherever it was cut, and is left out.
        if (!sawSection) return Acad::eBadDxfSequence;
        if (inSection && sec != Sec::Entities && sec != Sec::Objects) return Acad::eBadDxfSequence;
        if (!*mEndDamage) mEndDamage = inSection ? L"it ends inside a section" : L"it ends without its EOF";
        if (cur >= 0) {
            mEndCutRecord = true;
            mEndLeftOut = dxf::toWide(mRecs.back().type);
            mEndLeftOutHandle = mRecs.back().handle;
            mRecs.pop_back();
            // Nothing of it is reported.
            if (mFirstLeftOutPos >= recPos) mFirstLeftOutPos = 0;
            if (mFirstRefusedPos >= recPos) mFirstRefusedPos = 0;
        }
    }
    // A second table of one kind would be dropped on saving, with its records.
    std::map<std::string, int> tables;
    for (const Rec& r : mRecs)
        if (r.kind == kTable && ++tables[foldUtf8(r.name)] > 1) return Acad::eBadDxfSequence;
    // A block without a name has no record to hold its entities.
    for (const Rec& r : mRecs)
        if (r.kind == kBlockBegin && trim(r.name).empty()) return Acad::eBadDxfSequence;
    return Acad::eOk;
}

// Text in files of releases before 2007 is in the code page their
// $DWGCODEPAGE names, later files are UTF-8. A file that names a page is
// read as UTF-8 only when every value of it that is not ASCII is valid
// UTF-8 and some value is not valid in the page (a writer that names a page
// and writes UTF-8): so text whose bytes happen to be valid both ways
// (GBK's "路" is UTF-8's "·") is read as the rest of the file is. Otherwise
// every value is read in the page, and only a value not valid there but
// valid UTF-8 is read as UTF-8; one value of another kind decides nothing
// for the others. A file naming no page, or "UNDEFINED", reads each value
// as UTF-8 where it is valid UTF-8. A value in no code page the file names
// (see pageOf) loses no byte.
void Reader::takeCodePage() {
    std::string version, page;
    for (const HeaderVar& v : mHeader) {
        if (v.groups.empty()) continue;
        std::string name = foldUtf8(v.name);
        if (name == "$ACADVER" || name == "ACADVER") version = foldUtf8(v.groups.front().value);
        if (name == "$DWGCODEPAGE" || name == "DWGCODEPAGE") page = std::string(trim(v.groups.front().value));
    }
    mUtf8First = true;
    if (!version.empty() && version >= "AC1021") return;
    unsigned cp = dxf::codePageNamed(page);
    mCodePage = cp == 65001 ? 0 : cp;
    if (mCodePage == 0) return;
    bool outsidePage = false, allUtf8 = true;
    std::string buf;
    auto look = [&](const dxf::Group& g) {
        if (!allUtf8 || acdbGroupCodeToType(g.code) != AcDb::kDwgText) return;
        const std::string_view b = bytesOf(g.value, buf);
        if (std::none_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return;
        allUtf8 = platform::IsValidUtf8(b);
        if (!outsidePage && platform::ToWide(b, mCodePage).find(L'\xFFFD') != std::wstring::npos)
            outsidePage = true;
    };
    for (const HeaderVar& v : mHeader)
        for (const dxf::Group& g : v.groups)
            look(g);
    for (const PackedGroup& p : mPacked)
        look(p.group(mData));
    mUtf8First = outsidePage && allUtf8;
}

// A file of a release newer than the newest this host reads ($ACADVER
// "AC1032") is refused as the host refuses it: eInvalidDwgVersion. A
// version text of another form is read as before.
Acad::ErrorStatus Reader::checkVersion() const {
    constexpr int kNewestRelease = 1032;
    for (const HeaderVar& v : mHeader) {
        if (v.groups.empty()) continue;
        const std::string name = foldUtf8(v.name);
        if (name != "$ACADVER" && name != "ACADVER") continue;
        const std::string version(trim(v.groups.front().value));
        if (version.size() != 6 || (version[0] != 'A' && version[0] != 'a') || (version[1] != 'C' && version[1] != 'c'))
            return Acad::eOk;
        int release = 0;
        for (std::size_t i = 2; i < version.size(); ++i) {
            if (version[i] < '0' || version[i] > '9') return Acad::eOk;
            release = release * 10 + (version[i] - '0');
        }
        return release > kNewestRelease ? Acad::eInvalidDwgVersion : Acad::eOk;
    }
    return Acad::eOk;
}

// The code page of a value that is not valid UTF-8: the file's, where every
// byte of it is valid there; else the session's where every byte is valid
// there; else Windows-1252, which has a character for every byte (as other
// readers take files that name no code page or "UNDEFINED").
unsigned Reader::pageOf(std::string_view s) const {
    for (unsigned page : {mCodePage, static_cast<unsigned>(platform::AnsiCodePage())})
        if (page != 0 && page != 65001 && platform::ToWide(s, page).find(L'\xFFFD') == std::wstring::npos)
            return page;
    return 1252;
}

std::string_view Reader::bytesOf(std::string_view s, std::string& buf) const {
    if (!mBinary || s.find('^') == std::string_view::npos) return s;
    // The exact inverse of the caret form the binary file's text was
    // written in: "^ " a caret, "^@" to "^_" a control character.
    buf.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '^' && i + 1 < s.size()) {
            const char d = s[++i];
            buf.push_back(d == ' ' ? '^' : static_cast<char>(d - 64));
        } else {
            buf.push_back(s[i]);
        }
    }
    return buf;
}

bool Reader::readAsUtf8(std::string_view b) const {
    if (!platform::IsValidUtf8(b)) return false;
    if (mCodePage == 0 || mUtf8First) return true;
    // Read in the page it names; UTF-8 only where the page has it not.
    return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           platform::ToWide(b, mCodePage).find(L'\xFFFD') != std::wstring::npos;
}

std::wstring Reader::wide(std::string_view s) const {
    if (mBinary) {
        std::string buf;
        const std::string_view b = bytesOf(s, buf);
        return readAsUtf8(b) ? platform::Utf8ToWide(b) : platform::ToWide(b, pageOf(b));
    }
    return readAsUtf8(s) ? dxf::toWide(s) : dxf::toWide(s, pageOf(s));
}

std::string Reader::writtenUtf8(std::string_view s) const {
    if (std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::string(s);
    std::string buf;
    const std::string_view b = bytesOf(s, buf);
    if (readAsUtf8(b)) return std::string(s);
    const std::string utf8 = platform::WideToUtf8(platform::ToWide(b, pageOf(b)));
    if (!mBinary) return utf8;
    // A binary file's value in the caret form its text has.
    std::string out;
    dxf::appendCaretForm(out, utf8);
    return out;
}

std::wstring Reader::text(std::string_view s, bool formatted) const {
    std::wstring w = wide(s);
    dxf::decodeCharEscapes(w, formatted);
    return w;
}

std::wstring Reader::keptText(int code, std::string_view s, bool formatted, int nth) const {
    std::wstring w = wide(s);
    std::wstring read = w;
    if (w.find(L'\\') != std::wstring::npos) dxf::decodeCharEscapes(read, formatted);
    // Written with escapes: the save writes it so while it reads the same.
    // (A value given again takes the place of the one before, and of its
    // written form.)
    if (!mFilling.isNull()) {
        if (read != w)
            dbimpl::keepEscaped(mFilling, code, nth, read, platform::WideToUtf8(w));
        else
            dbimpl::dropEscaped(mFilling, code, nth);
    }
    return read;
}

void Reader::keepName(AcDbObjectId id, std::string_view name) const {
    std::wstring w = wide(name);
    if (w.find(L'\\') == std::wstring::npos) return;
    std::wstring read = w;
    dxf::decodeCharEscapes(read);
    if (read != w) dbimpl::keepEscaped(id, 2, 0, read, platform::WideToUtf8(w));
}

std::string Reader::handleNow(std::string_view hex) const {
    std::uint64_t h = 0;
    if (!dxf::parseHex(hex, h)) return std::string(hex);
    AcDbObjectId id = idOf(h);
    if (id.isNull() || id.handle().value() == h) return std::string(hex);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, id.handle().value(), 16);
    for (char* c = buf; c < r.ptr; ++c)
        if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    return std::string(buf, static_cast<std::size_t>(r.ptr - buf));
}

// ---------------------------------------------------------------------------
// Making the objects

void Reader::classify() {
    AcRxDictionaryIterator it(acrxClassDictionary);
    for (; !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        if (c && c->dxfName() && *c->dxfName()) mRegistry.emplace(fold(c->dxfName()), c);
    }
    std::vector<dxf::Group> gs;
    // A record left out (and reported), counted at the line of its 0 group.
    auto leaveOut = [this](Rec& r) {
        leftOutAt(r.type.data());
        r.kind = kNone;
        r.cls = nullptr;
    };
    for (Rec& r : mRecs) {
        std::string_view t = r.type;
        if (r.degenerate && !r.nonFinite) {
            ++mLeftOut;
            r.kind = kNone;
            continue;
        }
        if (r.nonFinite) {
            ++mRefused;
            // A block keeps its place (its header is not read); any other
            // record is not made, nor are the records it would own.
            if (r.kind != kBlockBegin && r.kind != kBlockEnd) {
                r.kind = kNone;
                continue;
            }
        }
        if (r.sec == Sec::Classes) {
            groupsOf(r, gs);
            ClassRec c;
            std::wstring dxfName;
            for (const dxf::Group& g : gs) {
                long long v = 0;
                if (g.code == 1) dxfName = fold(text(trim(g.value)));
                if (g.code == 2) c.cpp = text(trim(g.value));
                if (g.code == 3) c.app = text(trim(g.value));
                if (g.code == 90 && dxf::parseInt(g.value, v)) c.flags = static_cast<int>(v);
                if (g.code == 281 && dxf::parseInt(g.value, v)) c.entity = v != 0;
            }
            if (!dxfName.empty()) mClassRecs[dxfName] = c;
            continue;
        }
        if (r.sec == Sec::Tables) {
            if (r.kind == kTable) continue;
            const Rec& table = mRecs[static_cast<std::size_t>(r.table)];
            int k = tableKind(trim(table.name));
            if (k != kNone && t == table.name) r.kind = k;
            continue;
        }
        if (r.dwgData && !r.dwgClass.empty() &&
            (r.sec == Sec::Blocks || r.sec == Sec::Entities || r.sec == Sec::Objects)) {
            // Written from a class of this program: that very class, when it
            // is registered.
            AcRxClass* c = acrxFindAcRxClass(dxf::toWide(r.dwgClass).c_str());
            bool entity = r.sec != Sec::Objects;
            if (c && c->constructor() && c->isDerivedFrom(AcDbObject::desc()) &&
                c->isDerivedFrom(AcDbEntity::desc()) == entity) {
                r.kind = kCustom;
                r.cls = c;
                continue;
            }
        }
        if (r.sec == Sec::Blocks || r.sec == Sec::Entities) {
            if (r.kind == kBlockBegin || r.kind == kBlockEnd) continue;
            // A record is read as its type in upper case ("tEXT", "insert",
            // "vertex": the class registry matches names in any case), by
            // the rules of that type (a text's parts by their places, its
            // position as the file gives it; a polyline's class by its
            // flags, and the vertices that follow it its own; an insert's
            // block by its name and the attributes that follow it).
            const std::string upper = foldUtf8(t);
            r.kind = kindByName(Sec::Entities, upper);
            // INSERT and DIMENSION name more than one class: without a DWG
            // record (files of other programs) the groups decide. An INSERT
            // with a column or row count (70, 71) above one is a minsert;
            // a DIMENSION is rotated, aligned or radial by its type (70 & 7),
            // other types are kept as raw records.
            if (r.kind == kInsert || upper == "DIMENSION") {
                groupsOf(r, gs);
                long long type = 0;
                bool minsert = false;
                for (const dxf::Group& g : gs) {
                    long long v = 0;
                    if (g.code == 0 && &g != &gs.front()) break;
                    if (g.code == 100 && trim(g.value) == "AcDbMInsertBlock") minsert = true;
                    if (g.code != 70 && g.code != 71) continue;
                    if (!dxf::parseInt(trim(g.value), v)) continue;
                    if (g.code == 70) type = v;
                    if (v > 1) minsert = true;
                }
                if (r.kind == kInsert) {
                    r.minsert = minsert;
                } else {
                    AcRxClass* c = nullptr;
                    if ((type & 7) == 0) c = AcDbRotatedDimension::desc();
                    if ((type & 7) == 1) c = AcDbAlignedDimension::desc();
                    if ((type & 7) == 4) c = AcDbRadialDimension::desc();
                    if ((type & 7) == 5) c = AcDb3PointAngularDimension::desc();
                    r.kind = c ? kCustom : kRawEntity;
                    r.cls = c;
                }
                continue;
            }
            // A POLYLINE is a 2d or 3d polyline, a polygon mesh (16) or a
            // polyface mesh (64) by its flags (70); a polygon mesh of a grid
            // size the class does not take is kept as a raw record with its
            // vertices.
            if (r.kind == kPolyline) {
                groupsOf(r, gs);
                long long flags = 0, m = 0, n = 0;
                for (const dxf::Group& g : gs) {
                    if (g.code == 0 && &g != &gs.front()) break;
                    if (g.code == 70) dxf::parseInt(trim(g.value), flags);
                    if (g.code == 71) dxf::parseInt(trim(g.value), m);
                    if (g.code == 72) dxf::parseInt(trim(g.value), n);
                }
                if (flags & 16) {
                    AcDbPolygonMesh probe;
                    bool grid = inRange(m, 0, 32767) && inRange(n, 0, 32767) &&
                                probe.setMSize(static_cast<Adesk::Int16>(m)) == Acad::eOk &&
                                probe.setNSize(static_cast<Adesk::Int16>(n)) == Acad::eOk;
                    r.kind = grid ? kCustom : kRawEntity;
                    r.cls = grid ? AcDbPolygonMesh::desc() : nullptr;
                } else if (flags & 64) {
                    r.kind = kCustom;
                    r.cls = AcDbPolyFaceMesh::desc();
                } else {
                    r.kind = kCustom;
                    r.cls = (flags & 8) ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc();
                }
                continue;
            }
            // A VERTEX or an ATTRIB that follows no POLYLINE or INSERT (and
            // its vertices or attributes) belongs to nothing: it is left
            // out (and reported).
            if ((upper == "VERTEX" || upper == "ATTRIB") &&
                (r.parent < 0 || foldUtf8(mRecs[static_cast<std::size_t>(r.parent)].type) !=
                                     (upper == "VERTEX" ? "POLYLINE" : "INSERT"))) {
                leaveOut(r);
                continue;
            }
            if (upper == "ATTRIB") r.kind = kAttrib;
            if (upper == "VERTEX") {
                // A vertex of a polyline read from its groups is its
                // polyline's class of vertex (a polyface mesh's by its
                // flags: 64 a position, else a face record); one of a raw
                // record is raw.
                const Rec* p = r.parent >= 0 ? &mRecs[static_cast<std::size_t>(r.parent)] : nullptr;
                r.kind = p && p->kind == kRawEntity ? kRawEntity : kVertex;
                if (p && p->kind == kCustom && !p->dwgData && p->cls) {
                    groupsOf(r, gs);
                    long long flags = 0;
                    for (const dxf::Group& g : gs)
                        if (g.code == 70) dxf::parseInt(trim(g.value), flags);
                    // The flags that name a kind of polyline's vertex (32 a
                    // 3-D polyline's, 64 a mesh's, 128 a polyface's) that
                    // this polyline's vertices do not have: the vertex of
                    // another polyline, whose header a damaged file lacks,
                    // is left out (and reported).
                    long long foreign = 0;
                    if (p->cls == AcDb2dPolyline::desc()) {
                        r.cls = AcDb2dVertex::desc();
                        foreign = 32 | 64 | 128;
                    }
                    if (p->cls == AcDb3dPolyline::desc()) {
                        r.cls = AcDb3dPolylineVertex::desc();
                        foreign = 64 | 128;
                    }
                    if (p->cls == AcDbPolygonMesh::desc()) {
                        r.cls = AcDbPolygonMeshVertex::desc();
                        foreign = 32 | 128;
                    }
                    if (p->cls == AcDbPolyFaceMesh::desc()) {
                        r.cls = (flags & 64) ? AcDbPolyFaceMeshVertex::desc() : AcDbFaceRecord::desc();
                        foreign = 32;
                    }
                    if ((flags & foreign) != 0) {
                        leaveOut(r);
                        continue;
                    }
                }
            }
            if (upper == "SEQEND") r.kind = kSeqEnd;
            if (r.kind == kNone && upper != "ATTRIB") {
                // An object (a DXF object type, a class of objects) in an
                // entity section is no entity: left out (and reported). A
                // class of a sequence's records under another DXF name is
                // kept as read: no such record stands alone.
                auto c = mRegistry.find(fold(dxf::toWide(t)));
                if (c != mRegistry.end() && (c->second->isDerivedFrom(AcDbVertex::desc()) ||
                                             c->second->isDerivedFrom(AcDbSequenceEnd::desc()) ||
                                             c->second->isDerivedFrom(AcDbAttribute::desc())))
                    c = mRegistry.end();
                if (isAmong(upper, std::begin(kDxfObjectTypes), std::end(kDxfObjectTypes)) ||
                    (c != mRegistry.end() && !c->second->isDerivedFrom(AcDbEntity::desc()))) {
                    leaveOut(r);
                    continue;
                }
                // A proxy record of another program (ACAD_PROXY_ENTITY) is
                // kept as it is: the proxy class reads nothing of it.
                if (c != mRegistry.end() && c->second == AcDbProxyEntity::desc()) c = mRegistry.end();
                if (c != mRegistry.end() && c->second->constructor() &&
                    c->second->isDerivedFrom(AcDbEntity::desc())) {
                    r.kind = kCustom;
                    r.cls = c->second;
                } else {
                    r.kind = kRawEntity;
                }
            }
            continue;
        }
        if (r.sec == Sec::Objects) {
            // An entity (a DXF entity type, a class of entities, a record
            // whose first subclass is AcDbEntity) in OBJECTS is no object:
            // left out (and reported).
            {
                auto c = mRegistry.find(fold(dxf::toWide(t)));
                if (r.entityPart || isAmong(foldUtf8(t), std::begin(kDxfEntityTypes), std::end(kDxfEntityTypes)) ||
                    (c != mRegistry.end() && c->second->isDerivedFrom(AcDbEntity::desc()))) {
                    leaveOut(r);
                    continue;
                }
            }
            // By its name in any case, as the class registry matches it (a
            // "Dictionary" was filled through the class's own filing, past
            // what the reader checks, and saved as a DICTIONARY).
            r.kind = kindByName(Sec::Objects, foldUtf8(t));
            if (r.kind == kNone) {
                auto c = mRegistry.find(fold(dxf::toWide(t)));
                if (c != mRegistry.end() && c->second == AcDbProxyObject::desc()) c = mRegistry.end();
                if (c != mRegistry.end() && c->second->constructor() &&
                    c->second->isDerivedFrom(AcDbObject::desc()) &&
                    !c->second->isDerivedFrom(AcDbEntity::desc())) {
                    r.kind = kCustom;
                    r.cls = c->second;
                } else {
                    r.kind = kRawObject;
                }
            }
        }
    }
    // A record kept as read whose point has no y (an x group that no y of
    // its code follows, its axes in any order) is damaged: other readers
    // refuse the file it is in, and the suite's save would hold it as read.
    // It is left out (and reported), and so are the vertices of a polyline
    // left out.
    // (Its groups as the save writes them: those after its extended data
    // before it.)
    auto pointWithoutY = [](const std::vector<dxf::Group>& gs) {
        int x = 0; // the x code of the group before, if it was a point's x
        for (const dxf::Group& g : gs) {
            if (g.code >= 1000) continue;
            if (x != 0 && g.code != x + 10) return true;
            x = isPointX(g.code) ? g.code : 0;
        }
        return x != 0;
    };
    for (Rec& r : mRecs) {
        if (r.kind != kRawEntity && r.kind != kRawObject) continue;
        if (r.parent >= 0 && mRecs[static_cast<std::size_t>(r.parent)].kind == kNone && foldUtf8(r.type) == "VERTEX") {
            leaveOut(r);
            continue;
        }
        groupsOf(r, gs);
        if (pointWithoutY(gs)) leaveOut(r);
    }
}

AcDbObject* newObjectFor(const Rec& r, const Rec* table) {
    switch (r.kind) {
    case kTable: {
        switch (tableKind(r.name)) {
        case kRecVport:
            return new AcDbViewportTable;
        case kRecLtype:
            return new AcDbLinetypeTable;
        case kRecLayer:
            return new AcDbLayerTable;
        case kRecStyle:
            return new AcDbTextStyleTable;
        case kRecView:
            return new AcDbViewTable;
        case kRecUcs:
            return new AcDbUCSTable;
        case kRecAppid:
            return new AcDbRegAppTable;
        case kRecDimstyle:
            return new AcDbDimStyleTable;
        case kRecBlock:
            return new AcDbBlockTable;
        default:
            return nullptr;
        }
    }
    case kRecLtype:
        return new AcDbLinetypeTableRecord;
    case kRecLayer:
        return new AcDbLayerTableRecord;
    case kRecStyle:
        return new AcDbTextStyleTableRecord;
    case kRecView:
        return new AcDbViewTableRecord;
    case kRecUcs:
        return new AcDbUCSTableRecord;
    case kRecAppid:
        return new AcDbRegAppTableRecord;
    case kRecDimstyle:
        return new AcDbDimStyleTableRecord;
    case kRecVport:
        return new AcDbViewportTableRecord;
    case kRecBlock:
        return new AcDbBlockTableRecord;
    case kLine:
        return new AcDbLine;
    case kCircle:
        return new AcDbCircle;
    case kArc:
        return new AcDbArc;
    case kLwPolyline:
        return new AcDbPolyline;
    case kPoint:
        return new AcDbPoint;
    case kText:
        return new AcDbText;
    case kMText:
        return new AcDbMText;
    case kInsert:
        if (r.minsert) return new AcDbMInsertBlock;
        return new AcDbBlockReference;
    case kAttrib:
        return new AcDbAttribute;
    case kAttdef:
        return new AcDbAttributeDefinition;
    case kDictionary:
        return new AcDbDictionary;
    case kDictWithDefault:
        return new AcDbDictionaryWithDefault;
    case kXrecord:
        return new AcDbXrecord;
    case kGroup:
        return new AcDbGroup;
    case kLayout:
        return new AcDbLayout;
    case kCustom:
        return AcDbObject::cast(r.cls->create());
    case kVertex:
        return r.cls ? AcDbObject::cast(r.cls->create()) : nullptr;
    case kRawEntity:
        return new AcDbProxyEntity;
    case kRawObject:
        return new AcDbProxyObject;
    default:
        return nullptr;
    }
}

void Reader::create() {
    // Ascending handles, records without one last, file order among equals.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    keys.reserve(mRecs.size());
    for (std::size_t i = 0; i < mRecs.size(); ++i) {
        int k = mRecs[i].kind;
        if (k != kNone && k != kBlockBegin && k != kBlockEnd && k != kSeqEnd &&
            (k != kVertex || mRecs[i].cls)) {
            std::uint64_t h = mRecs[i].handle;
            keys.emplace_back(h == 0 ? ~std::uint64_t(0) : h, static_cast<std::uint32_t>(i));
        }
    }
    // Files list their records in a few runs of ascending handles (tables,
    // entities, objects): the runs are merged.
    std::vector<std::size_t> runs{0};
    for (std::size_t k = 1; k < keys.size() && runs.size() <= 64; ++k)
        if (keys[k] < keys[k - 1]) runs.push_back(k);
    if (runs.size() > 64) {
        std::sort(keys.begin(), keys.end());
    } else {
        runs.push_back(keys.size());
        while (runs.size() > 2) {
            std::vector<std::size_t> merged{0};
            for (std::size_t r = 2; r < runs.size(); r += 2) {
                std::inplace_merge(keys.begin() + static_cast<std::ptrdiff_t>(runs[r - 2]),
                                   keys.begin() + static_cast<std::ptrdiff_t>(runs[r - 1]),
                                   keys.begin() + static_cast<std::ptrdiff_t>(runs[r]));
                merged.push_back(runs[r]);
            }
            if (runs.size() % 2 == 0) merged.push_back(runs.back());
            runs = std::move(merged);
        }
    }
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& k : keys)
        order.push_back(k.second);
    keys = {};
    std::vector<std::size_t> deferred;
    auto make = [&](std::size_t i, bool keepHandle) -> bool {
        Rec& r = mRecs[i];
        AcDbObject* parent = nullptr;
        if (isRecordKind(r.kind)) {
            parent = mRecs[static_cast<std::size_t>(r.table)].obj;
            if (parent == nullptr) return false;
        } else if (r.kind == kAttrib) {
            parent = mRecs[static_cast<std::size_t>(r.parent)].obj;
            if (AcDbBlockReference::cast(parent) == nullptr) return false;
        } else if (r.kind == kVertex) {
            // Made once its polyline is (which then takes it).
            if (mRecs[static_cast<std::size_t>(r.parent)].obj == nullptr) return false;
        }
        AcDbObject* o = newObjectFor(r, nullptr);
        if (o == nullptr) {
            r.kind = kNone;
            return true;
        }
        if (r.handle != 0 && r.handle >= mDb->handseed().value()) mDb->setHandseed(AcDbHandle(r.handle));
        Acad::ErrorStatus es;
        AcDbObjectId id;
        if (isRecordKind(r.kind)) {
            auto* rec = static_cast<AcDbSymbolTableRecord*>(o);
            std::wstring name = text(r.name);
            rec->setName(name.c_str());
            if (name.empty() && r.kind == kRecStyle) {
                // A shape file's style has no name; its flags tell it (its
                // last before its extended data, as the style reads them).
                std::vector<dxf::Group> gs;
                groupsOf(r, gs);
                long long flags = 0;
                for (const dxf::Group& g : gs) {
                    if (g.code == 1001) break;
                    if (long long v = 0; g.code == 70 && dxf::parseInt(g.value, v)) flags = v;
                }
                static_cast<AcDbTextStyleTableRecord*>(rec)->setIsShapeFile((flags & 1) != 0);
            }
            auto* table = static_cast<AcDbSymbolTable*>(parent);
            es = table->add(id, rec);
            if (es != Acad::eOk) {
                delete o;
                r.kind = kNone;
                AcDbObjectId existing;
                if (table->getAt(name.c_str(), existing) == Acad::eOk) {
                    // Named as an earlier record is (but for the case of
                    // its letters): read as that one, and named in the
                    // report.
                    if (r.handle != 0) mIds.emplace(r.handle, existing);
                    if (r.refusedHandle != 0) mIds.emplace(r.refusedHandle, existing);
                    const auto* kept = AcDbSymbolTableRecord::cast(objOf(existing));
                    mMerged.push_back(dxf::toWide(r.type) + L" \"" + name + L"\" as \"" +
                                      (kept ? kept->name() : name.c_str()) + L"\"");
                } else {
                    // A name no record may have (empty, or with a character
                    // names may not hold): left out and reported.
                    ++mLeftOut;
                    const char* type = r.type.data();
                    if (type > mData && type < mData + mSize) {
                        // (on the line of its 0 group, as the report counts)
                        const auto pos = static_cast<std::size_t>(type - mData) - 1;
                        if (mFirstLeftOutPos == 0 || pos < mFirstLeftOutPos) mFirstLeftOutPos = pos;
                    }
                }
                return true;
            }
        } else if (r.kind == kAttrib) {
            es =
                static_cast<AcDbBlockReference*>(parent)->appendAttribute(id, static_cast<AcDbAttribute*>(o));
        } else {
            es = mDb->addAcDbObject(id, o);
        }
        if (es != Acad::eOk) {
            delete o;
            r.kind = kNone;
            return true;
        }
        r.obj = o;
        r.id = id;
        if (isRecordKind(r.kind)) keepName(id, r.name);
        addOpen(o);
        if (r.handle == 0 || id.handle().value() != r.handle || !keepHandle) {
            mObjs[id.stub()] = o;
            if (r.handle != 0) mIds.emplace(r.handle, id);
        }
        if (r.refusedHandle != 0) mIds.emplace(r.refusedHandle, id);
        return true;
    };
    // A record whose handle an earlier one holds, and one without a handle,
    // gets one above every handle of the file, so that it takes no handle a
    // later record holds (one made after its owner, one kept outside the
    // drawing).
    //
    // Once a record of a table waits for its table (one of a higher handle),
    // the table's later records wait too: the waiting records are made in
    // file order, so the table lists its records as the file does, and as
    // it does again when its save is read.
    std::vector<std::size_t> repeated;
    std::vector<bool> tableWaits(mRecs.size(), false);
    auto makeOrDefer = [&](std::size_t i, bool keepHandle) {
        const Rec& r = mRecs[i];
        const bool ofTable = isRecordKind(r.kind) && r.table >= 0;
        // An insert takes its attributes in the file's order, whatever
        // their handles: they are made after the rest, in that order.
        if ((ofTable && tableWaits[static_cast<std::size_t>(r.table)]) || r.kind == kAttrib) {
            deferred.push_back(i);
        } else if (!make(i, keepHandle)) {
            deferred.push_back(i);
            if (ofTable) tableWaits[static_cast<std::size_t>(r.table)] = true;
        }
    };
    std::uint64_t previous = 0, highest = mEndLeftOutHandle;
    for (const Rec& r : mRecs)
        highest = std::max(highest, r.handle);
    for (std::size_t i : order) {
        const std::uint64_t h = mRecs[i].handle;
        if (h == 0 || h == previous) {
            repeated.push_back(i);
            continue;
        }
        previous = h;
        makeOrDefer(i, true);
    }
    if (!repeated.empty() && mDb->handseed().value() <= highest) mDb->setHandseed(AcDbHandle(highest + 1));
    for (std::size_t i : repeated)
        makeOrDefer(i, false);
    mByHandle.reserve(order.size());
    for (std::size_t i : order) {
        const Rec& r = mRecs[i];
        if (r.obj && r.handle != 0 && r.id.handle().value() == r.handle)
            mByHandle.emplace_back(r.handle, static_cast<std::uint32_t>(i));
    }
    // Records made after the record they belong to (a table record whose
    // table has a higher handle, an attribute of an insert, a vertex of a
    // polyline) keep their handles where no other object has them.
    std::sort(deferred.begin(), deferred.end());
    AcDbDatabase::Impl* im = mDb->impl();
    for (std::size_t i : deferred) {
        const std::uint64_t seed = im->nextHandle, h = mRecs[i].handle;
        if (h != 0 && h < seed && !im->byHandle.count(h)) im->nextHandle = h;
        if (!make(i, false)) mRecs[i].kind = kNone;
        im->nextHandle = std::max(seed, im->nextHandle);
    }
}

void Reader::setRoots() {
    AcDbDatabase::Impl* im = mDb->impl();
    AcDbObjectId* slots[9] = {&im->vportTable,  &im->linetypeTable, &im->layerTable,
                              &im->styleTable,  &im->viewTable,     &im->ucsTable,
                              &im->regAppTable, &im->dimStyleTable, &im->blockTable};
    for (int i = 0; i < 9; ++i)
        *slots[i] = mTables[i];
    im->nod = mNod;
    im->modelSpace = mModel;
    im->paperSpace = mPaper;
    im->currentSpace = mModel;
    auto byName = [&](int slot, const char* n) {
        auto it = mNames[slot].find(n);
        return it == mNames[slot].end() ? AcDbObjectId() : it->second;
    };
    im->layerZero = byName(2, "0");
    im->byLayer = byName(1, "BYLAYER");
    im->byBlock = byName(1, "BYBLOCK");
    im->continuous = byName(1, "CONTINUOUS");
    AcDbHeaderVars& v = im->vars;
    v.clayer = im->layerZero;
    v.celtype = im->byLayer;
    v.textstyle = byName(3, "STANDARD");
    v.dimstyle = byName(7, "STANDARD");
}

// Tables, the two layout blocks, layer 0, the three linetypes and the
// named-object dictionary are made when the file lacks them.
void Reader::ensureEssentials() {
    static const char* tableNames[9] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                        "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};
    // One walk over the records: the tables, the names of the records read,
    // the blocks and the first object.
    std::vector<std::size_t> blockBegins;
    const Rec* firstObject = nullptr;
    for (std::size_t i = 0; i < mRecs.size(); ++i) {
        Rec& r = mRecs[i];
        if (r.kind == kTable && r.obj) {
            int slot = tableSlot(tableKind(r.name));
            if (slot >= 0 && mTables[slot].isNull()) mTables[slot] = r.id;
        } else if (int slot = tableSlot(r.kind); slot >= 0 && r.obj) {
            // A shape file's style has no name and is named by no entity.
            auto* rec = static_cast<AcDbSymbolTableRecord*>(r.obj);
            if (*rec->name() != 0) mNames[slot].emplace(foldName(dxf::toUtf8(rec->name())), r.id);
        } else if (r.kind == kBlockBegin && !r.name.empty()) {
            blockBegins.push_back(i);
        }
        if (firstObject == nullptr && r.sec == Sec::Objects && r.obj) firstObject = &r;
    }
    for (int i = 0; i < 9; ++i) {
        if (!mTables[i].isNull()) continue;
        Rec fake;
        fake.kind = kTable;
        fake.name = tableNames[i];
        AcDbObject* t = newObjectFor(fake, nullptr);
        AcDbObjectId id;
        if (mDb->addAcDbObject(id, t) != Acad::eOk) {
            delete t;
            continue;
        }
        addOpen(t);
        mObjs[id.stub()] = t;
        mTables[i] = id;
    }
    auto addRecord = [&](int slot, AcDbSymbolTableRecord* rec) -> AcDbObjectId {
        auto* table = AcDbSymbolTable::cast(objOf(mTables[slot]));
        AcDbObjectId id;
        if (table == nullptr || table->add(id, rec) != Acad::eOk) {
            delete rec;
            return id;
        }
        addOpen(rec);
        mObjs[id.stub()] = rec;
        mNames[slot].emplace(foldName(dxf::toUtf8(rec->name())), id);
        return id;
    };
    for (const char* lt : {"ByBlock", "ByLayer", "Continuous"})
        if (!mNames[1].count(foldUtf8(lt))) {
            auto* rec = new AcDbLinetypeTableRecord;
            rec->setName(dxf::toWide(lt).c_str());
            addRecord(1, rec);
        }
    if (!mNames[2].count("0")) {
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(L"0");
        AcCmColor white;
        white.setColorIndex(7);
        rec->setColor(white);
        // The file's own Continuous (by whatever case it is named): without
        // it the layer was written naming "Continuous", read back as the
        // file's record and written again under that record's name.
        rec->setLinetypeObjectId(mNames[1][foldUtf8("Continuous")]);
        addRecord(2, rec);
    }
    if (!mNames[3].count("STANDARD")) {
        auto* rec = new AcDbTextStyleTableRecord;
        rec->setName(L"Standard");
        addRecord(3, rec);
    }
    if (!mNames[6].count("ACAD")) {
        auto* rec = new AcDbRegAppTableRecord;
        rec->setName(L"ACAD");
        addRecord(6, rec);
    }
    // A drawing without a *Model_Space record whose model-space record
    // carries another name (an anonymous one, the name *MODEL_SPACE only in
    // its extended data, as one program writes R14): that record is the
    // model space, under its own name again; its old name still names it.
    if (!mNames[8].count(foldUtf8("*Model_Space"))) {
        std::vector<dxf::Group> gs;
        for (Rec& r : mRecs) {
            if (r.kind != kRecBlock || r.obj == nullptr || trim(r.name).substr(0, 1) != "*") continue;
            groupsOf(r, gs);
            bool named = false, inXdata = false;
            for (const dxf::Group& g : gs) {
                inXdata = inXdata || g.code == 1001;
                named = named || (inXdata && g.code == 1000 && foldUtf8(trim(g.value)) == "*MODEL_SPACE");
            }
            if (!named) continue;
            static_cast<AcDbSymbolTableRecord*>(r.obj)->setName(L"*Model_Space");
            mNames[8][foldUtf8("*Model_Space")] = r.id;
            mNames[8][foldName(dxf::toUtf8(text(r.name).c_str()))] = r.id;
            break;
        }
    }
    // Blocks defined in BLOCKS without a BLOCK_RECORD entry (older files).
    for (std::size_t i : blockBegins) {
        const std::wstring name = text(mRecs[i].name);
        if (mNames[8].count(foldName(dxf::toUtf8(name.c_str())))) continue;
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(name.c_str());
        keepName(addRecord(8, rec), mRecs[i].name);
    }
    for (const char* n : {"*Model_Space", "*Paper_Space"})
        if (!mNames[8].count(foldUtf8(n))) {
            auto* rec = new AcDbBlockTableRecord;
            rec->setName(dxf::toWide(n).c_str());
            addRecord(8, rec);
        }
    mModel = mNames[8][foldUtf8("*Model_Space")];
    mPaper = mNames[8][foldUtf8("*Paper_Space")];
    if (!mNames[7].count("STANDARD")) {
        auto* rec = new AcDbDimStyleTableRecord;
        rec->setName(L"Standard");
        addRecord(7, rec);
    }
    if (!mNames[0].count("*ACTIVE")) {
        auto* rec = new AcDbViewportTableRecord;
        rec->setName(L"*Active");
        addRecord(0, rec);
    }
    // The named-object dictionary: the first dictionary of OBJECTS.
    if (firstObject && firstObject->kind == kDictionary) mNod = firstObject->id;
    if (mNod.isNull()) {
        auto* nod = new AcDbDictionary;
        if (mDb->addAcDbObject(mNod, nod) == Acad::eOk) {
            addOpen(nod);
            mObjs[mNod.stub()] = nod;
        } else {
            delete nod;
        }
    }
}

// ---------------------------------------------------------------------------
// Filling

Acad::ErrorStatus Reader::groupsOf(const Rec& r, std::vector<dxf::Group>& gs) {
    gs.resize(r.groupCount);
    const PackedGroup* p = mPacked.data() + r.firstGroup;
    for (std::uint32_t k = 0; k < r.groupCount; ++k)
        gs[k] = p[k].group(mData);
    if (r.axisGrouped) orderCoordinates(gs, r.cls);
    return Acad::eOk;
}

AcDbObjectId Reader::idOf(std::uint64_t h) const {
    if (h == 0) return AcDbObjectId();
    if (const Rec* r = recOf(h)) return r->id;
    auto it = mIds.find(h);
    return it == mIds.end() ? AcDbObjectId() : it->second;
}

const Rec* Reader::recOf(std::uint64_t h) const {
    auto it = std::lower_bound(mByHandle.begin(), mByHandle.end(), std::make_pair(h, std::uint32_t(0)));
    if (it == mByHandle.end() || it->first != h) return nullptr;
    return &mRecs[it->second];
}

AcDbObjectId Reader::idOfText(std::string_view hex) const {
    std::uint64_t h = 0;
    if (!dxf::parseHex(hex, h)) return AcDbObjectId();
    return idOf(h);
}

AcDbObject* Reader::objOf(AcDbObjectId id) const {
    if (id.isNull()) return nullptr;
    if (const Rec* r = recOf(id.handle().value()); r && r->id == id) return r->obj;
    auto it = mObjs.find(id.stub());
    return it == mObjs.end() ? nullptr : it->second;
}

AcDbObjectId Reader::symbol(int kind, std::string_view name) {
    int slot = tableSlot(kind);
    if (slot < 0) return AcDbObjectId();
    // Entities in a row mostly name the same layer and linetype.
    SymbolCache& c = mSymbolCache[slot];
    if (c.valid && c.name == name) return c.id;
    auto& names = mNames[slot];
    std::string key = foldName(name);
    auto it = names.find(key);
    // Records hold their names decoded (bytes of a code page, escapes): a
    // block's entities named it by its raw bytes and were left unowned.
    if (it == names.end()) it = names.find(foldName(dxf::toUtf8(text(name).c_str())));
    AcDbObjectId id = it == names.end() ? AcDbObjectId() : it->second;
    if (!id.isNull()) c = SymbolCache{std::string(name), id, true};
    return id;
}

// The layer of that name, made when the layer table lacks it.
AcDbObjectId Reader::layerFor(std::string_view name) {
    AcDbObjectId id = symbol(kRecLayer, name);
    if (!id.isNull()) return id;
    std::wstring w = text(name);
    auto* table = AcDbSymbolTable::cast(objOf(mTables[2]));
    auto* rec = new AcDbLayerTableRecord;
    if (table == nullptr || rec->setName(w.c_str()) != Acad::eOk || table->add(id, rec) != Acad::eOk) {
        delete rec;
        return symbol(kRecLayer, "0");
    }
    AcCmColor white;
    white.setColorIndex(7);
    rec->setColor(white);
    rec->setLinetypeObjectId(symbol(kRecLtype, "Continuous"));
    addOpen(rec);
    mObjs[id.stub()] = rec;
    mNames[2].emplace(foldName(dxf::toUtf8(w.c_str())), id);
    keepName(id, name);
    return id;
}

// Reads the object's leading groups (handle, reactors, extension
// dictionary, owner) and answers where its class data starts.
std::size_t Reader::prefix(const std::vector<dxf::Group>& gs, Rec& r, AcDbObject* o, bool applyOwner) {
    std::size_t i = 0;
    bool owner = false;
    while (i < gs.size()) {
        const dxf::Group& g = gs[i];
        if (g.code == 5 || g.code == 105) {
            ++i;
        } else if (g.code == 102 && !trim(g.value).empty() && trim(g.value).front() == '{') {
            bool reactors = trim(g.value) == "{ACAD_REACTORS";
            bool xdict = trim(g.value) == "{ACAD_XDICTIONARY";
            if (!reactors && !xdict) break; // an application's group: class data
            ++i;
            for (; i < gs.size() && gs[i].code != 102; ++i) {
                AcDbObjectId id = idOfText(gs[i].value);
                if (id.isNull() || o == nullptr) continue;
                if (reactors && gs[i].code == 330) {
                    o->addPersistentReactor(id);
                } else if (xdict && gs[i].code == 360) {
                    dbimpl::setExtensionDictionary(o, id);
                }
            }
            if (i < gs.size()) ++i;
        } else if (g.code == 330 && !owner) {
            owner = true;
            if (applyOwner && o) {
                AcDbObjectId id = idOfText(g.value);
                if (!id.isNull()) o->setOwnerId(id);
            }
            ++i;
        } else {
            break;
        }
    }
    return i;
}

std::size_t Reader::xdataStart(const std::vector<dxf::Group>& gs, std::size_t from) {
    for (std::size_t i = from; i < gs.size(); ++i)
        if (gs[i].code == 1001) return i;
    return gs.size();
}

Acad::ErrorStatus Reader::toResBuf(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to,
                                   resbuf*& out) {
    // Texts in the file's code page; handles and ids as the objects they
    // name stand in this drawing now.
    const dxf::ChainRules rules{
        [this](std::string_view v) { return text(v); },
        // (A handle group's value that is no handle is text in the file's
        // code page, as any text: no byte of it is lost.)
        [this](int code, std::string_view v) {
            return wide(code == 5 || code == 105 ? std::string(v) : handleNow(trim(v)));
        },
        [this](std::string_view v) { return idOfText(v); },
    };
    if (!dxf::groupsToChain(gs, from, to, rules, out)) return Acad::eInvalidDxfCode;
    // Texts of the record being filled written with escapes keep their
    // written form, each in its place among the values of its group.
    if (!mFilling.isNull()) {
        std::map<int, int> seen;
        for (std::size_t i = from; i < to; ++i)
            if (acdbGroupCodeToType(gs[i].code) == AcDb::kDwgText && gs[i].code != 999) {
                const int nth = seen[gs[i].code]++;
                if (gs[i].value.find('\\') != std::string_view::npos)
                    keptText(gs[i].code, gs[i].value, false, nth);
            }
    }
    return Acad::eOk;
}

struct Num {
    Acad::ErrorStatus& es;
    double d(std::string_view s) {
        double v = 0;
        if (!dxf::parseDouble(s, v)) es = Acad::eInvalidDxfCode;
        return v;
    }
    long long i(std::string_view s) {
        long long v = 0;
        if (!dxf::parseInt(s, v)) es = Acad::eInvalidDxfCode;
        return v;
    }
    double a(std::string_view s) {
        double v = 0;
        if (!dxf::parseAngle(s, v)) es = Acad::eInvalidDxfCode;
        return v;
    }
};

// The common properties of an entity.
struct EntProps {
    // Whether take() takes groups of the code.
    static bool takes(int code) {
        static constexpr int kCodes[] = {8, 6, 62, 420, 347, 370, 48, 60, 440, 67, 410};
        return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
    }

    std::string_view layer, linetype, material;
    bool hasLayer = false, hasLinetype = false, hasColor = false, hasRgb = false;
    int color = 256;
    std::uint32_t rgb = 0;
    int weight = AcDb::kLnWtByLayer;
    double ltscale = 1;
    bool invisible = false;
    long long transparency = -1;

    bool take(const dxf::Group& g, Num& n) {
        switch (g.code) {
        case 8:
            layer = g.value, hasLayer = true;
            return true;
        case 6:
            linetype = g.value, hasLinetype = true;
            return true;
        case 62:
            if (long long v = n.i(g.value); inRange(v, -256, 256))
                color = static_cast<int>(v), hasColor = true;
            return true;
        case 420:
            rgb = static_cast<std::uint32_t>(n.i(g.value)), hasRgb = true;
            return true;
        case 347:
            material = g.value;
            return true;
        case 370:
            weight = static_cast<int>(n.i(g.value));
            return true;
        case 48:
            ltscale = n.d(g.value);
            return true;
        case 60:
            invisible = n.i(g.value) != 0;
            return true;
        case 440:
            transparency = n.i(g.value);
            return true;
        case 67:
        case 410:
            return true;
        default:
            return false;
        }
    }
};

AcGePoint3d pointAt(const std::vector<dxf::Group>& gs, std::size_t& i, std::size_t to, Num& n) {
    int code = gs[i].code;
    AcGePoint3d p;
    p.x = n.d(gs[i].value);
    if (i + 1 < to && gs[i + 1].code == code + 10) {
        p.y = n.d(gs[++i].value);
        if (i + 1 < to && gs[i + 1].code == code + 20) p.z = n.d(gs[++i].value);
    }
    return p;
}

// The TrueType typeface of a text style, kept in its ACAD extended data as
// a face name (1000) and flags (1071); taken out of the chain.
void takeTypeface(AcDbTextStyleTableRecord* st, resbuf*& xd) {
    resbuf** link = &xd;
    for (resbuf* rb = xd; rb; link = &rb->rbnext, rb = rb->rbnext) {
        if (rb->restype != 1001 || rb->resval.rstring == nullptr ||
            std::wcscmp(rb->resval.rstring, L"ACAD") != 0)
            continue;
        resbuf* face = rb->rbnext;
        resbuf* flags = face ? face->rbnext : nullptr;
        if (!face || face->restype != 1000 || !flags || flags->restype != 1071) return;
        if (flags->rbnext && flags->rbnext->restype != 1001) return;
        std::int32_t f = flags->resval.rlong;
        st->setFont(face->resval.rstring, (f & 0x02000000) != 0, (f & 0x01000000) != 0, (f >> 8) & 0xFF,
                    f & 0xFF);
        *link = flags->rbnext;
        flags->rbnext = nullptr;
        acutRelRb(rb);
        return;
    }
}

// What filling one record works with: its groups and where its class data
// starts and ends; the fill functions leave in it what the common part
// after them needs.
struct Reader::Fill {
    Rec& r;
    AcDbObject* o;
    const std::vector<dxf::Group>& gs;
    std::size_t index, from, to;
    bool isEntity;
    Acad::ErrorStatus es = Acad::eOk; // set by the first bad number
    Num n{es};
    EntProps props;
    bool skipXdata = false, foreignEntity = false, foreignPolyline = false;
    bool refused = false;      // the class's own reading refused its record
    std::string_view dimBlock; // a dimension's picture block, linked last
    std::string_view subclass; // the subclass marker last passed
    const char* leftOut = nullptr; // the first group the fill left out, reported once

    Fill(Rec& rec, AcDbObject* obj, const std::vector<dxf::Group>& groups, std::size_t at, std::size_t begin,
         std::size_t end, bool entity)
        : r(rec), o(obj), gs(groups), index(at), from(begin), to(end), isEntity(entity) {}
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;
    // Leaves the group out of the record (reported with the first).
    void leaveOut(const dxf::Group& g) {
        if (leftOut == nullptr) leftOut = g.value.data();
    }
    // Takes a subclass marker.
    bool sub(const dxf::Group& g) {
        if (g.code != 100) return false;
        subclass = trim(g.value);
        return true;
    }
    // Whether the part the subclass marker just passed opens (the `parts`th)
    // is the entity's: one named so, or the first whatever its marker unless
    // it is named as the class's own part `own`, as other readers take the
    // parts by their places.
    bool entityPartAt(int parts, std::string_view own) const {
        return subclass == "AcDbEntity" || (parts == 1 && subclass != own);
    }
};

// A table's head holds its name, handle, owner, extension dictionary and
// reactors (after its name, where the writers put them), count (70; a
// dimension style table's 71 and 340 too) and subclass markers
// (AcDbSymbolTable, AcDbDimStyleTable). Other groups (a damaged file's
// record whose 0 group was lost: a layer's markers, name, colour ...)
// belong to no table head and to no record of the table: other readers
// leave them out, and so does this one, reporting them at the first.
Acad::ErrorStatus Reader::fillTableHead(Fill& f) {
    bool named = false, counted = false, dimCounted = false, braces = false, reactors = false, xdict = false;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (braces && g.code != 102) {
            // An application's groups, or the extension dictionary's or
            // reactors' handles.
            AcDbObjectId id = idOfText(g.value);
            if (reactors && g.code == 330 && !id.isNull()) f.o->addPersistentReactor(id);
            if (xdict && g.code == 360 && !id.isNull()) dbimpl::setExtensionDictionary(f.o, id);
            continue;
        }
        bool own = false;
        switch (g.code) {
        case 2:
            own = !named;
            named = true;
            break;
        case 70:
            own = !counted;
            counted = true;
            break;
        case 71:
            own = !dimCounted;
            dimCounted = true;
            break;
        case 5:
        case 105:
        case 330:
        case 340:
        case 360:
            own = true;
            break;
        case 100:
            own = trim(g.value) == "AcDbSymbolTable" || trim(g.value) == "AcDbDimStyleTable";
            break;
        case 102:
            braces = !trim(g.value).empty() && trim(g.value).front() == '{';
            reactors = trim(g.value) == "{ACAD_REACTORS";
            xdict = trim(g.value) == "{ACAD_XDICTIONARY";
            own = true;
            break;
        default:
            break;
        }
        if (!own) {
            leftOutAt(g.value.data());
            break;
        }
    }
    return Acad::eOk;
}

// A block's header: the origin, path and comments of its block table record.
Acad::ErrorStatus Reader::fillBlockBegin(Fill& f) {
    AcDbObjectId btrId = symbol(kRecBlock, f.r.name);
    auto* btr = AcDbBlockTableRecord::cast(objOf(btrId));
    if (btr == nullptr) return Acad::eOk;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (g.code == 10) btr->setOrigin(pointAt(f.gs, i, f.to, f.n));
        if (g.code == 1 && !trim(g.value).empty()) btr->setPathName(text(g.value).c_str());
        if (g.code == 4) btr->setComments(text(g.value).c_str());
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillLinetype(Fill& f) {
    auto* lt = static_cast<AcDbLinetypeTableRecord*>(f.o);
    std::vector<double> dashes;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (g.code == 3) lt->setComments(text(g.value).c_str());
        if (g.code == 40) lt->setPatternLength(f.n.d(g.value));
        if (g.code == 49 && dashes.size() < 4096) dashes.push_back(f.n.d(g.value));
    }
    lt->setNumDashes(static_cast<int>(dashes.size()));
    for (std::size_t k = 0; k < dashes.size(); ++k)
        lt->setDashLengthAt(static_cast<int>(k), dashes[k]);
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillLayer(Fill& f) {
    auto* la = static_cast<AcDbLayerTableRecord*>(f.o);
    int color = 7;
    bool rgb = false;
    std::uint32_t rgbv = 0;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (g.code == 70) {
            long long flags = f.n.i(g.value);
            la->setIsFrozen((flags & 1) != 0);
            la->setIsLocked((flags & 4) != 0);
        }
        if (long long v = g.code == 62 ? f.n.i(g.value) : 0; g.code == 62 && inRange(v, -256, 256))
            color = static_cast<int>(v);
        if (g.code == 420) rgb = true, rgbv = static_cast<std::uint32_t>(f.n.i(g.value));
        if (g.code == 6) {
            AcDbObjectId lt = symbol(kRecLtype, g.value);
            if (!lt.isNull()) la->setLinetypeObjectId(lt);
        }
        if (g.code == 290) la->setIsPlottable(f.n.i(g.value) != 0);
        if (g.code == 370) {
            long long v = f.n.i(g.value);
            if (validWeight(v)) la->setLineWeight(static_cast<AcDb::LineWeight>(v));
        }
    }
    la->setIsOff(color < 0);
    AcCmColor c;
    int idx = color < 0 ? -color : color;
    if (rgb)
        dbimpl::ColorAccess::setTrueColor(c, rgbv & 0xFFFFFF, idx);
    else if (c.setColorIndex(static_cast<Adesk::UInt16>(idx >= 1 && idx <= 255 ? idx : 7)) != Acad::eOk)
        c.setColorIndex(7);
    la->setColor(c);
    if (la->linetypeObjectId().isNull()) la->setLinetypeObjectId(symbol(kRecLtype, "Continuous"));
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillTextStyle(Fill& f) {
    auto* st = static_cast<AcDbTextStyleTableRecord*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        switch (g.code) {
        case 70: {
            long long flags = f.n.i(g.value);
            st->setIsShapeFile((flags & 1) != 0);
            st->setIsVertical((flags & 4) != 0);
            break;
        }
        case 40:
            st->setTextSize(f.n.d(g.value));
            break;
        case 41:
            st->setXScale(f.n.d(g.value));
            break;
        case 50:
            st->setObliquingAngle(f.n.a(g.value));
            break;
        case 71:
            st->setFlagBits(static_cast<Adesk::UInt8>(f.n.i(g.value)));
            break;
        case 42:
            st->setPriorSize(f.n.d(g.value));
            break;
        case 3:
            st->setFileName(text(g.value).c_str());
            break;
        case 4:
            st->setBigFontFileName(text(g.value).c_str());
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillView(Fill& f) {
    auto* v = static_cast<AcDbAbstractViewTableRecord*>(f.o);
    auto* vp = AcDbViewportTableRecord::cast(f.o);
    auto* vw = AcDbViewTableRecord::cast(f.o);
    double aspect = -1;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        switch (g.code) {
        case 70:
            if (vw) vw->setIsPaperspaceView((f.n.i(g.value) & 1) != 0);
            break;
        case 10: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            if (vp)
                vp->setLowerLeftCorner(AcGePoint2d(p.x, p.y));
            else
                v->setCenterPoint(AcGePoint2d(p.x, p.y));
            break;
        }
        case 11: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            if (vp)
                vp->setUpperRightCorner(AcGePoint2d(p.x, p.y));
            else
                v->setViewDirection(AcGeVector3d(p.x, p.y, p.z));
            break;
        }
        case 12: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            if (vp)
                v->setCenterPoint(AcGePoint2d(p.x, p.y));
            else
                v->setTarget(p);
            break;
        }
        case 16: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            if (vp) v->setViewDirection(AcGeVector3d(p.x, p.y, p.z));
            break;
        }
        case 17: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            if (vp) v->setTarget(p);
            break;
        }
        case 40:
            v->setHeight(f.n.d(g.value));
            break;
        case 41:
            if (vp)
                aspect = f.n.d(g.value);
            else
                v->setWidth(f.n.d(g.value));
            break;
        case 42:
            v->setLensLength(f.n.d(g.value));
            break;
        case 43:
            v->setFrontClipDistance(f.n.d(g.value));
            break;
        case 44:
            v->setBackClipDistance(f.n.d(g.value));
            break;
        case 50:
            if (!vp) v->setViewTwist(f.n.a(g.value));
            break;
        case 51:
            if (vp) v->setViewTwist(f.n.a(g.value));
            break;
        case 71:
            v->setViewMode(static_cast<Adesk::Int16>(f.n.i(g.value)));
            break;
        default:
            break;
        }
    }
    if (vp && aspect >= 0) v->setWidth(aspect * v->height());
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillUcs(Fill& f) {
    auto* u = static_cast<AcDbUCSTableRecord*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        int c = f.gs[i].code;
        if (c == 10) u->setOrigin(pointAt(f.gs, i, f.to, f.n));
        if (c == 11) u->setXAxis(pointAt(f.gs, i, f.to, f.n).asVector());
        if (c == 12) u->setYAxis(pointAt(f.gs, i, f.to, f.n).asVector());
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillDimStyle(Fill& f) {
    auto* d = static_cast<AcDbDimStyleTableRecord*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        int c = g.code;
        if (c == 2 || c == 70 || c == 100 || c == 105) continue;
        AcCmColor col;
        switch (c) {
        case 176:
        case 177:
        case 178: {
            long long idx = f.n.i(g.value);
            if (idx < 0 || idx > 256 || col.setColorIndex(static_cast<Adesk::UInt16>(idx)) != Acad::eOk)
                break;
            if (c == 176) d->setDimclrd(col);
            if (c == 177) d->setDimclre(col);
            if (c == 178) d->setDimclrt(col);
            break;
        }
        case 340:
            d->setDimtxsty(idOfText(g.value));
            break;
        case 342:
            d->setDimblk(idOfText(g.value));
            break;
        case 343:
            d->setDimblk1(idOfText(g.value));
            break;
        case 344:
            d->setDimblk2(idOfText(g.value));
            break;
        default: {
            AcDb::DwgDataType t = acdbGroupCodeToType(c);
            if (t == AcDb::kDwgReal)
                d->setRealVar(c, f.n.d(g.value));
            else if (t == AcDb::kDwgInt16 || t == AcDb::kDwgInt8 || t == AcDb::kDwgInt32)
                d->setIntVar(c, static_cast<int>(f.n.i(g.value)));
            break;
        }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillBlockRecord(Fill& f) {
    auto* b = static_cast<AcDbBlockTableRecord*>(f.o);
    dbimpl::MemberAccess::PreviewLines preview;
    // Codes of binary groups with a line that is no hexadecimal: damaged,
    // every line of that code is left out (a part of an image is none).
    std::vector<int> damaged;
    std::string bytes;
    for (std::size_t i = f.from; i < f.to; ++i)
        if (f.gs[i].code >= 310 && f.gs[i].code <= 319) {
            // The preview image (and any other binary groups), line for line.
            bytes.clear();
            if (!dxf::appendHexBytes(f.gs[i].value, bytes)) {
                if (std::find(damaged.begin(), damaged.end(), f.gs[i].code) == damaged.end()) {
                    damaged.push_back(f.gs[i].code);
                    leftOutAt(f.gs[i].value.data());
                }
                continue;
            }
            preview.emplace_back(f.gs[i].code, trim(f.gs[i].value));
        } else if (f.gs[i].code == 340) {
            AcDbObjectId l = idOfText(f.gs[i].value);
            if (!l.isNull()) b->setLayoutId(l);
        } else if (f.gs[i].code == 70) {
            // The insert units; a code the host does not know is left out.
            long long units = 0;
            if (dxf::parseInt(trim(f.gs[i].value), units) && units >= 0 && units <= 24)
                acdbSetBlockInsertUnits(b, static_cast<AcDb::UnitsValue>(units));
        }
    std::erase_if(preview, [&damaged](const auto& line) {
        return std::find(damaged.begin(), damaged.end(), line.first) != damaged.end();
    });
    if (!preview.empty()) dbimpl::MemberAccess::setPreview(b, std::move(preview));
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillLine(Fill& f) {
    auto* l = static_cast<AcDbLine*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g) || f.props.take(g, f.n)) continue;
        switch (g.code) {
        case 10:
            l->setStartPoint(pointAt(f.gs, i, f.to, f.n));
            break;
        case 11:
            l->setEndPoint(pointAt(f.gs, i, f.to, f.n));
            break;
        case 39:
            l->setThickness(f.n.d(g.value));
            break;
        case 210:
            l->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillCircle(Fill& f) {
    auto* c = static_cast<AcDbCircle*>(f.r.kind == kCircle ? f.o : nullptr);
    auto* a = static_cast<AcDbArc*>(f.r.kind == kArc ? f.o : nullptr);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g) || f.props.take(g, f.n)) continue;
        switch (g.code) {
        case 10: {
            AcGePoint3d p = pointAt(f.gs, i, f.to, f.n);
            c ? c->setCenter(p) : a->setCenter(p);
            break;
        }
        case 40: {
            double rad = f.n.d(g.value);
            c ? c->setRadius(rad) : a->setRadius(rad);
            break;
        }
        case 39: {
            double t = f.n.d(g.value);
            c ? c->setThickness(t) : a->setThickness(t);
            break;
        }
        case 210: {
            AcGeVector3d v = pointAt(f.gs, i, f.to, f.n).asVector();
            c ? c->setNormal(v) : a->setNormal(v);
            break;
        }
        case 50:
        case 51:
            if (a) {
                const double angle = f.n.a(g.value);
                g.code == 50 ? a->setStartAngle(angle) : a->setEndAngle(angle);
                // An angle written past a whole turn (-11.97 for 348.03) is
                // saved as written.
                const double held = g.code == 50 ? a->startAngle() : a->endAngle();
                if (held != angle) dbimpl::keepAsWritten(f.r.id, g.code, std::string(trim(g.value)), held);
            }
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillLwPolyline(Fill& f) {
    auto* pl = static_cast<AcDbPolyline*>(f.o);
    struct V {
        double x = 0, y = 0, sw = 0, ew = 0, b = 0;
    };
    std::vector<V> vs;
    double constWidth = -1;
    long long flags = 0;
    // The common groups are the entity part's: an 8 or 62 in the
    // polyline's part is none of them, and is left out (and reported).
    int parts = 0;
    bool entityPart = true;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g)) {
            ++parts;
            entityPart = f.entityPartAt(parts, "AcDbPolyline");
            continue;
        }
        if (entityPart && f.props.take(g, f.n)) continue;
        if (!entityPart && EntProps::takes(g.code)) {
            f.leaveOut(g);
            continue;
        }
        switch (g.code) {
        case 10: {
            if (vs.size() >= kMaxVertices) return Acad::eDxfReadAborted;
            V v;
            v.x = f.n.d(g.value);
            if (i + 1 < f.to && f.gs[i + 1].code == 20) v.y = f.n.d(f.gs[++i].value);
            vs.push_back(v);
            break;
        }
        case 40:
            if (!vs.empty()) vs.back().sw = f.n.d(g.value);
            break;
        case 41:
            if (!vs.empty()) vs.back().ew = f.n.d(g.value);
            break;
        case 42:
            if (!vs.empty()) vs.back().b = f.n.d(g.value);
            break;
        case 43:
            constWidth = f.n.d(g.value);
            break;
        case 38:
            pl->setElevation(f.n.d(g.value));
            break;
        case 39:
            pl->setThickness(f.n.d(g.value));
            break;
        case 70:
            flags = f.n.i(g.value);
            break;
        case 210:
            pl->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
            break;
        default:
            break;
        }
    }
    for (std::size_t k = 0; k < vs.size(); ++k)
        pl->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(vs[k].x, vs[k].y), vs[k].b, vs[k].sw, vs[k].ew);
    pl->setClosed((flags & 1) != 0);
    pl->setPlinegen((flags & 128) != 0);
    if (constWidth >= 0) pl->setConstantWidth(constWidth);
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillPoint(Fill& f) {
    auto* p = static_cast<AcDbPoint*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g) || f.props.take(g, f.n)) continue;
        if (g.code == 10) p->setPosition(pointAt(f.gs, i, f.to, f.n));
        if (g.code == 39) p->setThickness(f.n.d(g.value));
        if (g.code == 210) p->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
        if (g.code == 50) p->setEcsRotation(f.n.a(g.value));
    }
    return Acad::eOk;
}

// The groups of a text's own part (AcDbText), which an attribute's part
// may repeat: the text part's win.
int textPartBit(int code) {
    static const int codes[] = {10, 11, 40, 1, 50, 41, 51, 7, 71, 72, 39, 210};
    for (int k = 0; k < 12; ++k)
        if (codes[k] == code) return 1 << k;
    return 0;
}

dbimpl::KeptGroups Reader::keptGroups(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to) const {
    dbimpl::KeptGroups kept;
    for (std::size_t k = from; k < to; ++k) {
        const dxf::Group& e = gs[k];
        AcDb::DwgDataType type = acdbGroupCodeToType(e.code);
        // Texts as written (in UTF-8), their \U+ and caret escapes as they
        // are: the groups are written back so.
        kept.emplace_back(e.code, type == AcDb::kDwgText ? writtenUtf8(e.value) : std::string(trim(e.value)));
    }
    return kept;
}

Acad::ErrorStatus Reader::fillText(Fill& f) {
    auto* t = static_cast<AcDbText*>(f.o);
    auto* att = AcDbAttribute::cast(f.o);
    auto* def = AcDbAttributeDefinition::cast(f.o);
    bool tagSeen = false, attributePart = false, otherPart = false;
    bool textFirst = false; // the first part is named as the text's
    int parts = 0;          // the subclass markers passed
    bool textPartSeen = false;
    int textGroups = 0; // textPartBit of those the text part gave
    std::size_t alignAt = 0; // the text part's alignment point (11)
    bool aligned = false;    // whether the text part gives one
    dbimpl::KeptGroups ownGroups;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        // A multiline attribute's text follows as an embedded object: not
        // the entity's own groups; kept as it is.
        if (g.code == 101) {
            if (att || def) dbimpl::setAttributeEmbeddedObject(*t, keptGroups(f.gs, i + 1, f.to));
            break;
        }
        if (f.sub(g)) {
            // The first two parts are the entity's and the text's, whatever
            // their markers say (damaged ones too, as other readers take
            // them by their places), unless the text's came first; a plain
            // text's third part is its second text part (its alignment and
            // vertical alignment) by its place too, and an attribute's its
            // attribute part (its tag, prompt and flags). A later part of
            // another name is not the text's: left out (and reported).
            ++parts;
            textFirst = textFirst || (parts == 1 && f.subclass == "AcDbText");
            attributePart = f.subclass == "AcDbAttribute" || f.subclass == "AcDbAttributeDefinition";
            // (A part named as a multiline text's is a text's too: a text
            // that runs on into an MTEXT whose 0 group was lost reads its
            // groups, as ezdxf reads them.)
            const bool named = attributePart || f.subclass == "AcDbText" || f.subclass == "AcDbEntity" ||
                               f.subclass == "AcDbMText";
            if ((att || def) && !named && parts == 3 && !textFirst) attributePart = true;
            otherPart = !named && !attributePart && (att || def ? parts > 2 || textPartSeen : parts > 3);
            textPartSeen = textPartSeen || f.subclass == "AcDbText";
            if (otherPart) f.leaveOut(g);
            continue;
        }
        if (f.props.take(g, f.n)) continue;
        // Each part's groups are its own: those of another part (an
        // attribute's AcDbXrecord) are not the text's.
        if (otherPart) continue;
        // The attribute part's own 71 (single or multiline), 72 and 11 are
        // not the text's generation flags, justification and alignment
        // point: kept as read.
        if (attributePart && (g.code == 71 || g.code == 72 || g.code == 11 || g.code == 21 || g.code == 31)) {
            ownGroups.push_back(keptGroups(f.gs, i, i + 1).front());
            continue;
        }
        if (int bit = textPartBit(g.code)) {
            if (attributePart && (textGroups & bit)) continue;
            if (!attributePart) textGroups |= bit;
        }
        switch (g.code) {
        case 10:
            t->setPosition(pointAt(f.gs, i, f.to, f.n));
            break;
        case 11:
            alignAt = i;
            aligned = true;
            t->setAlignmentPoint(pointAt(f.gs, i, f.to, f.n));
            break;
        case 40:
            t->setHeight(f.n.d(g.value));
            break;
        case 1:
            t->setTextString(keptText(1, g.value).c_str());
            break;
        case 50:
            t->setRotation(f.n.a(g.value));
            break;
        case 41:
            t->setWidthFactor(f.n.d(g.value));
            break;
        case 51:
            t->setOblique(f.n.a(g.value));
            break;
        case 7: {
            AcDbObjectId s = symbol(kRecStyle, g.value);
            if (!s.isNull()) t->setTextStyle(s);
            break;
        }
        case 71: {
            long long m = f.n.i(g.value);
            t->mirrorInX((m & 2) != 0);
            t->mirrorInY((m & 4) != 0);
            break;
        }
        case 72:
            if (long long v = f.n.i(g.value); inRange(v, 0, 5))
                t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(v));
            break;
        case 73:
            if (long long v = f.n.i(g.value); f.r.kind == kText && inRange(v, 0, 3))
                t->setVerticalMode(static_cast<AcDb::TextVertMode>(v));
            break;
        case 74:
            if (long long v = f.n.i(g.value); f.r.kind != kText && inRange(v, 0, 3))
                t->setVerticalMode(static_cast<AcDb::TextVertMode>(v));
            break;
        case 39:
            t->setThickness(f.n.d(g.value));
            break;
        case 210:
            t->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
            break;
        case 2: {
            // (A tag an attribute cannot hold, one with a blank, is left
            // out and reported.)
            const std::wstring tag = keptText(2, trim(g.value));
            if ((att && att->setTag(tag.c_str()) != Acad::eOk) || (def && def->setTag(tag.c_str()) != Acad::eOk))
                if (!tag.empty()) f.leaveOut(g);
            tagSeen = true;
            break;
        }
        case 3:
            if (def) def->setPrompt(keptText(3, g.value).c_str());
            break;
        case 70: {
            long long flags = f.n.i(g.value);
            if (att) {
                att->setInvisible((flags & 1) != 0);
                att->setConstant((flags & 2) != 0);
                att->setVerifiable((flags & 4) != 0);
                att->setPreset((flags & 8) != 0);
            }
            if (def) {
                def->setInvisible((flags & 1) != 0);
                def->setConstant((flags & 2) != 0);
                def->setVerifiable((flags & 4) != 0);
                def->setPreset((flags & 8) != 0);
            }
            break;
        }
        case 280:
            // The first 280 of the attribute is its version; one after
            // the tag locks its position in the block.
            if (tagSeen && att) att->setLockPositionInBlock(f.n.i(g.value) != 0);
            if (tagSeen && def) def->setLockPositionInBlock(f.n.i(g.value) != 0);
            break;
        default:
            break;
        }
    }
    if (!ownGroups.empty()) dbimpl::setAttributePartGroups(*t, std::move(ownGroups));
    // A text aligned otherwise whose file gives no alignment point (other
    // writers leave it out where it is the insertion point; one behind a
    // damaged marker was left out) stands at its insertion point, and takes
    // that as its alignment point.
    if (!aligned && !t->isDefaultAlignment()) t->setAlignmentPoint(t->position());
    // An alignment point a left-aligned text carries (the text stands at
    // its position) is saved as written while the text is as read.
    if (aligned && t->isDefaultAlignment())
        for (std::size_t i = alignAt; i < f.to && i < alignAt + 3; ++i)
            if (f.gs[i].code == 11 + 10 * static_cast<int>(i - alignAt))
                dbimpl::keepAsWritten(f.r.id, f.gs[i].code, std::string(trim(f.gs[i].value)), 0);
    // The file's position stands until something changes the text.
    dbimpl::textAsRead(t);
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillMText(Fill& f) {
    auto* t = static_cast<AcDbMText*>(f.o);
    std::string contents;
    bool hasDirection = false;
    double rotation = 0;
    bool hasRotation = false;
    dbimpl::MTextBackground background;
    // The first two parts are the entity's and the text's whatever their
    // markers say, as other readers take them by their places; a later part
    // of another name is not the text's (a damaged file's next record whose
    // 0 group was lost: left out and reported), nor are the common groups
    // after the entity's part.
    int parts = 0;
    bool otherPart = false, entityPart = true, reported = false;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (g.code == 101) {
            // The embedded object (the layout of the columns; its 10, 11,
            // 40, 46, 71, 72 are not the text's): kept as it is.
            dbimpl::MTextAccess::setEmbeddedObject(*t, keptGroups(f.gs, i + 1, f.to));
            break;
        }
        if (f.sub(g)) {
            ++parts;
            const bool named = f.subclass == "AcDbEntity" || f.subclass == "AcDbMText";
            otherPart = !named && parts > 2;
            entityPart = f.entityPartAt(parts, "AcDbMText");
            if (otherPart && !reported) {
                reported = true;
                leftOutAt(g.value.data());
            }
            continue;
        }
        if (otherPart || (entityPart && f.props.take(g, f.n))) continue;
        if ((g.code == 90 || g.code == 63 || g.code == 421 || g.code == 441) && background.take(g.code, static_cast<double>(f.n.i(g.value))))
            continue;
        if (g.code == 45 && background.take(g.code, f.n.d(g.value))) continue;
        switch (g.code) {
        case 10:
            t->setLocation(pointAt(f.gs, i, f.to, f.n));
            break;
        case 40:
            t->setTextHeight(f.n.d(g.value));
            break;
        case 41:
            t->setWidth(f.n.d(g.value));
            break;
        case 46:
            if (t->setHeight(f.n.d(g.value)) == Acad::eOk) dbimpl::MTextAccess::setDefinedHeightRead(*t);
            break;
        case 71:
            if (long long v = f.n.i(g.value); inRange(v, 1, 9))
                t->setAttachment(static_cast<AcDbMText::AttachmentPoint>(v));
            break;
        case 72:
            if (long long v = f.n.i(g.value); inRange(v, 1, 5))
                t->setFlowDirection(static_cast<AcDbMText::FlowDirection>(v));
            break;
        case 1:
        case 3:
            if (contents.size() + g.value.size() > dxf::kMaxValueLength * 16) return Acad::eDxfReadAborted;
            contents.append(g.value);
            break;
        case 7: {
            AcDbObjectId s = symbol(kRecStyle, g.value);
            if (!s.isNull()) t->setTextStyle(s);
            break;
        }
        case 210:
            t->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
            break;
        case 11:
            t->setDirection(pointAt(f.gs, i, f.to, f.n).asVector());
            hasDirection = true;
            break;
        case 50:
            rotation = f.n.d(g.value), hasRotation = true;
            break;
        case 44:
            t->setLineSpacingFactor(f.n.d(g.value));
            break;
        case 73:
            if (long long v = f.n.i(g.value); v == AcDb::kAtLeast || v == AcDb::kExactly)
                t->setLineSpacingStyle(static_cast<AcDb::LineSpacingStyle>(v));
            break;
        default:
            break;
        }
    }
    background.applyTo(*t);
    t->setContents(keptText(1, contents, true).c_str());
    if (!hasDirection && hasRotation) t->setRotation(rotation);
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillInsert(Fill& f) {
    auto* b = static_cast<AcDbBlockReference*>(f.o);
    AcGeScale3d s(1, 1, 1);
    std::string_view named; // the block the reference names, as written
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g) || f.props.take(g, f.n)) continue;
        switch (g.code) {
        case 2: {
            AcDbObjectId btr = symbol(kRecBlock, g.value);
            if (!btr.isNull()) b->setBlockTableRecord(btr);
            named = g.value;
            break;
        }
        case 10:
            b->setPosition(pointAt(f.gs, i, f.to, f.n));
            break;
        case 41:
            s.sx = f.n.d(g.value);
            break;
        case 42:
            s.sy = f.n.d(g.value);
            break;
        case 43:
            s.sz = f.n.d(g.value);
            break;
        case 50: {
            const double angle = f.n.a(g.value);
            b->setRotation(angle);
            // A rotation written past a whole turn (360 for 0) is saved as
            // written.
            if (b->rotation() != angle) dbimpl::keepAsWritten(f.r.id, 50, std::string(trim(g.value)), b->rotation());
            break;
        }
        case 210:
            b->setNormal(pointAt(f.gs, i, f.to, f.n).asVector());
            break;
        case 70:
        case 71:
            if (auto* m = AcDbMInsertBlock::cast(b)) {
                long long v = f.n.i(g.value);
                auto count = static_cast<Adesk::UInt16>(inRange(v, 1, 32767) ? v : 1);
                if (g.code == 70)
                    m->setColumns(count);
                else
                    m->setRows(count);
            }
            break;
        case 44:
            if (auto* m = AcDbMInsertBlock::cast(b)) m->setColumnSpacing(f.n.d(g.value));
            break;
        case 45:
            if (auto* m = AcDbMInsertBlock::cast(b)) m->setRowSpacing(f.n.d(g.value));
            break;
        default:
            break;
        }
    }
    // As read, also where a factor is 0 (which setScaleFactors refuses).
    dbimpl::setScaleFactorsAsRead(*b, s);
    // A block the drawing does not define: the reference draws nothing,
    // keeps the name for its list and the save while it names no block,
    // and the report names the block.
    if (b->blockTableRecord().isNull() && !trim(named).empty()) {
        const std::wstring name = text(named);
        dbimpl::keepAsWritten(f.r.id, 2, platform::WideToUtf8(name), 0);
        ++mUndefinedBlockReferences;
        const std::string folded = foldName(platform::WideToUtf8(name));
        if (std::none_of(mUndefinedBlocks.begin(), mUndefinedBlocks.end(), [&](const std::wstring& n) {
                return foldName(platform::WideToUtf8(n)) == folded;
            }))
            mUndefinedBlocks.push_back(name);
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillDictionary(Fill& f) {
    auto* d = static_cast<AcDbDictionary*>(f.o);
    std::wstring key;
    bool haveKey = false;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g)) continue;
        switch (g.code) {
        case 280:
            d->setTreatElementsAsHard(f.n.i(g.value) != 0);
            break;
        case 281:
            if (long long v = f.n.i(g.value); inRange(v, 0, 5))
                d->setMergeStyle(static_cast<AcDb::DuplicateRecordCloning>(v));
            break;
        case 3:
            key = text(g.value);
            haveKey = true;
            break;
        case 350:
        case 360: {
            if (!haveKey) break;
            haveKey = false;
            AcDbObjectId id = idOfText(g.value);
            AcDbObject* entry = objOf(id);
            AcDbObjectId got;
            // An entry that is the dictionary itself, a table or a block
            // would make an ownership loop or steal a table's record.
            if (entry == nullptr || entry == d || key.empty() || AcDbSymbolTable::cast(entry) ||
                AcDbSymbolTableRecord::cast(entry) || AcDbEntity::cast(entry) || objOf(mNod) == entry)
                break;
            // An entry listed by two dictionaries stays with the one of lower
            // handle (file order would change with the save's order).
            auto [claim, fresh] = mEntryOf.try_emplace(id.stub(), d->objectId());
            // One the dictionary lists already is listed once, under its
            // first key: a second key would stay behind in a dictionary that
            // gives the entry up, and leave it with two owners.
            if (!fresh && claim->second == d->objectId()) {
                leftOutAt(g.value.data());
                break;
            }
            if (!fresh) {
                if (claim->second.handle() < d->objectId().handle()) break;
                if (auto* other = AcDbDictionary::cast(objOf(claim->second))) other->remove(id);
                claim->second = d->objectId();
            }
            d->setAt(key.c_str(), entry, got);
            break;
        }
        case 340:
            if (auto* wd = AcDbDictionaryWithDefault::cast(f.o)) wd->setDefaultId(idOfText(g.value));
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

// Whether an integer group's value fits the width of its code (a 16-bit
// code's value is held in 16 bits, a 32-bit code's in 32); any other fits.
bool fitsItsWidth(int code, std::string_view value) {
    long long v = 0;
    switch (acdbGroupCodeToType(code)) {
    case AcDb::kDwgInt8:
    case AcDb::kDwgInt16:
        return !dxf::parseInt(value, v) || inRange(v, -32768, 32767);
    case AcDb::kDwgInt32:
        return !dxf::parseInt(value, v) || inRange(v, -2147483648LL, 2147483647LL);
    default:
        return true;
    }
}

Acad::ErrorStatus Reader::fillXrecord(Fill& f) {
    auto* x = static_cast<AcDbXrecord*>(f.o);
    std::size_t i = f.from;
    for (; i < f.to; ++i) {
        if (f.gs[i].code == 100) continue;
        if (f.gs[i].code == 280) {
            dbimpl::XrecordAccess::setMergeAsRead(*x, f.n.i(f.gs[i].value));
            ++i;
        }
        break;
    }
    // The data: every group but those a record's data cannot hold (a
    // handle, a subclass marker, a code DXF does not define: another
    // record's groups, its 0 group lost, or a negative code, which names
    // what lives in a session only (an entity's name); an integer past its
    // code's width, a 16-bit code's 70000, which would wrap), which are
    // left out and reported.
    std::vector<dxf::Group> data;
    const char* damaged = nullptr;
    for (; i < f.to; ++i) {
        const int code = f.gs[i].code;
        if (code == 5 || code == 100 || code == 105 || code < 0 ||
            (code != 999 && acdbGroupCodeToType(code) == AcDb::kDwgNotRecognized) ||
            !fitsItsWidth(code, f.gs[i].value)) {
            if (damaged == nullptr) damaged = f.gs[i].value.data();
            continue;
        }
        data.push_back(f.gs[i]);
    }
    if (damaged) leftOutAt(damaged);
    resbuf* chain = nullptr;
    if (Acad::ErrorStatus e = toResBuf(data, 0, data.size(), chain); e != Acad::eOk) return e;
    if (chain) x->setFromRbChain(*chain);
    acutRelRb(chain);
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillGroup(Fill& f) {
    auto* g = static_cast<AcDbGroup*>(f.o);
    std::vector<AcDbObjectId> ids;
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& gr = f.gs[i];
        if (gr.code == 300) g->setDescription(text(gr.value).c_str());
        if (gr.code == 71) g->setSelectable(f.n.i(gr.value) != 0);
        if (gr.code == 340) {
            AcDbObjectId id = idOfText(gr.value);
            if (!id.isNull()) ids.push_back(id);
        }
    }
    mGroups.emplace_back(f.r.id, std::move(ids));
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillLayout(Fill& f) {
    auto* l = static_cast<AcDbLayout*>(f.o);
    for (std::size_t i = f.from; i < f.to; ++i) {
        const dxf::Group& g = f.gs[i];
        if (f.sub(g)) continue;
        if (f.subclass == "AcDbPlotSettings" && g.code == 2) {
            const std::wstring device = text(g.value);
            dbimpl::setLayoutPlotCfg(*l, device == L"none_device" ? L"" : device.c_str());
        }
        if (f.subclass == "AcDbPlotSettings" && g.code == 4) dbimpl::setLayoutMedia(*l, text(g.value).c_str());
        if (f.subclass != "AcDbLayout") continue;
        if (g.code == 1) l->setLayoutName(text(g.value).c_str());
        if (g.code == 71) l->setTabOrder(static_cast<int>(f.n.i(g.value)));
        if (g.code == 330) {
            AcDbObjectId b = idOfText(g.value);
            if (!b.isNull()) l->setBlockTableRecordId(b);
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fillCustom(Fill& f) {
    // Class data through the class's own DXF filing, then its DWG record.
    std::size_t marker = f.to;
    for (std::size_t i = f.from; i < f.to; ++i)
        if (f.gs[i].code == 100 && trim(f.gs[i].value) == kDxfDwgDataMarkerUtf8) {
            marker = i;
            break;
        }
    resbuf* chain = nullptr;
    bool lenient = false;
    std::optional<int> meshSurface; // a mesh's surface type the class refused
    if (marker == f.to &&
        (AcDbPolylineBase::cast(f.o) || AcDbPolyFaceMesh::cast(f.o) || AcDbPolygonMesh::cast(f.o))) {
        f.foreignPolyline = true;
        const char* cls = AcDb2dPolyline::cast(f.o)     ? "AcDb2dPolyline"
                          : AcDbPolyFaceMesh::cast(f.o) ? "AcDbPolyFaceMesh"
                          : AcDbPolygonMesh::cast(f.o)  ? "AcDbPolygonMesh"
                                                        : "AcDb3dPolyline";
        if (Acad::ErrorStatus e = markedChain(f.gs, f.from, f.to, {cls}, chain); e != Acad::eOk) return e;
        dropUnread(f.o->isA(), chain, false);
        if (AcDbPolygonMesh::cast(f.o)) {
            // Surface densities and types the class refuses (0, as many
            // writers give them) leave the class's own; a surface type is
            // kept as read (written back while the mesh's type is unchanged).
            AcDbPolygonMesh scratch;
            AcDbResBufDxfFiler probe(mDb, AcDb::kFileFiler);
            probe.setItems(chain);
            if (scratch.dxfInFields(&probe) != Acad::eOk)
                for (resbuf** link = &chain; *link;) {
                    resbuf* rb = *link;
                    const int v = rb->resval.rint;
                    const bool meshType = v == AcDb::kSimpleMesh || v == AcDb::kQuadSurfaceMesh ||
                                          v == AcDb::kCubicSurfaceMesh || v == AcDb::kBezierSurfaceMesh;
                    if (rb->restype < 73 || rb->restype > 75 || (rb->restype == 75 && meshType)) {
                        link = &rb->rbnext;
                        continue;
                    }
                    if (rb->restype == 75) meshSurface = v;
                    *link = rb->rbnext;
                    rb->rbnext = nullptr;
                    acutRelRb(rb);
                }
        }
    } else if (marker == f.to) {
        // Another program's record: read with or without subclass markers.
        if (Acad::ErrorStatus e = foreignChain(f, chain); e != Acad::eOk) return e;
        lenient = true;
    } else if (Acad::ErrorStatus e = toResBuf(f.gs, 0, marker, chain); e != Acad::eOk) {
        return e;
    }
    if (lenient) {
        dbimpl::LenientDxfFiler filer(mDb);
        filer.setItems(chain);
        acutRelRb(chain);
        f.o->dxfInFields(&filer);
    } else {
        AcDbResBufDxfFiler filer(mDb, AcDb::kFileFiler);
        filer.setItems(chain);
        acutRelRb(chain);
        // A record of the suite's own classes that its class refuses (one a
        // newer version of the class wrote: eMakeMeProxy) is kept as it is.
        if (f.o->dxfInFields(&filer) != Acad::eOk && marker < f.to) {
            f.refused = true;
            return Acad::eOk;
        }
    }
    if (auto* mesh = AcDbPolygonMesh::cast(f.o); mesh && meshSurface)
        dbimpl::VertexAccess::setSurfaceTypeAsRead(mesh, *meshSurface);
    // The common properties of another program's entity (the class's
    // filing cannot look names up while the reader holds the tables).
    if (marker == f.to && f.isEntity) {
        f.foreignEntity = true;
        std::string_view at;
        for (std::size_t i = f.from; i < f.to; ++i) {
            if (f.gs[i].code == 100) at = trim(f.gs[i].value);
            if (at.empty() || at == "AcDbEntity") f.props.take(f.gs[i], f.n);
        }
    }
    if (marker < f.to) {
        std::string bytes;
        long long size = -1;
        for (std::size_t i = marker + 1; i < f.to; ++i) {
            if (f.gs[i].code == 90) size = f.n.i(f.gs[i].value);
            if (f.gs[i].code == 310) {
                if (!dxf::appendHexBytes(f.gs[i].value, bytes)) return Acad::eInvalidDxfCode;
                if (bytes.size() > kMaxDwgRecord) return Acad::eDxfReadAborted;
            }
        }
        if (size >= 0 && static_cast<std::size_t>(size) != bytes.size()) return Acad::eBadDxfSequence;
        AcDbMemoryDwgFiler mf(mDb, AcDb::kFileFiler);
        mf.setBuffer(bytes.data(), bytes.size());
        if (f.o->dwgIn(&mf) != Acad::eOk) {
            f.refused = true;
            return Acad::eOk;
        }
        f.skipXdata = true; // the DWG record carries the extended data
        return Acad::eOk;
    }
    if (!f.isEntity) {
        // A dictionary's entry is owned by the dictionary, whatever owner
        // the class's own reading took from the record (the dictionary may
        // come before or after it in the file).
        auto entry = mEntryOf.find(f.r.id.stub());
        AcDbObjectId owner = entry != mEntryOf.end() ? entry->second : idOf(f.r.owner);
        if (!owner.isNull()) f.o->setOwnerId(owner);
    }
    if (auto* dim = AcDbDimension::cast(f.o)) {
        // Another program's dimension: its style and picture block by
        // name (the block is linked once the overrides are in).
        for (std::size_t i = f.from; i < f.to; ++i) {
            if (f.gs[i].code == 2 && f.dimBlock.empty()) f.dimBlock = f.gs[i].value;
            if (f.gs[i].code == 3) {
                AcDbObjectId style = symbol(kRecDimstyle, f.gs[i].value);
                if (!style.isNull()) dim->setDimensionStyle(style);
            }
        }
        if (f.dimBlock.empty()) f.dimBlock = " "; // no block: made on close
    }
    return Acad::eOk;
}

// Puts a proxy in the place of a record's object whose class refused the
// record: same id, same open state; the object made for it goes.
void Reader::keepAsProxy(Rec& r, bool entity) {
    AcDbObject* old = r.obj;
    AcDbObject* proxy = entity ? static_cast<AcDbObject*>(new AcDbProxyEntity) : new AcDbProxyObject;
    dbimpl::replaceResident(old, proxy);
    std::replace(mOpen.begin(), mOpen.end(), old, proxy);
    if (auto it = mObjs.find(r.id.stub()); it != mObjs.end()) it->second = proxy;
    if (mLastOwner == old) {
        mLastOwner = nullptr;
        mLastOwnerHandle = 0;
    }
    r.obj = proxy;
    r.kind = entity ? kRawEntity : kRawObject;
    r.cls = nullptr;
    delete old;
}

Acad::ErrorStatus Reader::fillRaw(Fill& f) {
    AcDbProxyObject::Record* rec = f.r.kind == kRawEntity ? static_cast<AcDbProxyEntity*>(f.o)->record()
                                                          : static_cast<AcDbProxyObject*>(f.o)->record();
    // (A POLYLINE in another case and the vertices that follow it are
    // written as DXF names them, which other readers take for them.)
    const std::string upper = foldUtf8(f.r.type);
    rec->type = upper == "POLYLINE" || (upper == "VERTEX" && f.r.parent >= 0) ? dxf::toWide(upper) : wide(f.r.type);
    auto c = mClassRecs.find(fold(rec->type));
    if (c != mClassRecs.end()) {
        rec->hasClass = true;
        rec->className = c->second.cpp;
        rec->appName = c->second.app;
        rec->proxyFlags = c->second.flags;
    }
    // Kept as read, but in UTF-8 (the saved file's encoding) and with the
    // handles the objects they name have now; texts as written, their
    // escapes (^J, "^ ", \U+...) as they are, which the save writes back.
    // Handle groups of the record's head (before its first subclass
    // marker) are its handle, written as
    // the record's own. An entity without an AcDbEntity part (a release 12
    // record) gets one before its groups, as the saved file's release has
    // every entity (other readers take a record without it for an object).
    const bool entityPart =
        std::any_of(f.gs.begin() + static_cast<std::ptrdiff_t>(f.from), f.gs.begin() + static_cast<std::ptrdiff_t>(f.to),
                    [](const dxf::Group& g) { return g.code == 100 && trim(g.value) == "AcDbEntity"; });
    if (f.r.kind == kRawEntity && !entityPart) rec->groups.emplace_back(100, "AcDbEntity");
    // Groups of other codes that follow its extended data are the record's
    // own too, after the others (the extended data is written last), in the
    // part the record's groups end in. The entity's layer, colour and other
    // common properties are those of its head and its AcDbEntity part as the
    // save writes them (as other readers take them), so that the save
    // reopens as the file opened: a layer group of another part (after the
    // extended data too) is that part's own. One after the extended data is
    // never the entity's: where the groups end in its AcDbEntity part (or
    // it has no marker) it is left out (and reported), as the save would
    // write it into that part, a second layer beside the first; so is a
    // space group (67) after it in any part, which the save would write
    // where it is the entity's.
    bool head = true, inEntityPart = true;
    for (std::size_t i = f.from; i < f.gs.size(); ++i) {
        const dxf::Group& g = f.gs[i];
        if (i >= f.to && g.code >= 1000) continue;
        head = head && g.code != 100;
        if (head && (g.code == 5 || g.code == 105)) continue;
        if (g.code == 100) inEntityPart = trim(g.value) == "AcDbEntity";
        if (f.r.kind == kRawEntity && i >= f.to && ((inEntityPart && EntProps::takes(g.code)) || g.code == 67)) {
            f.leaveOut(g);
            continue;
        }
        if (f.r.kind == kRawEntity && inEntityPart) f.props.take(g, f.n);
        AcDb::DwgDataType t = acdbGroupCodeToType(g.code);
        if ((t == AcDb::kDwgHandle && g.code != 5 && g.code != 105) || t == AcDb::kDwgSoftPointerId ||
            t == AcDb::kDwgHardPointerId || t == AcDb::kDwgSoftOwnershipId || t == AcDb::kDwgHardOwnershipId)
            rec->groups.emplace_back(g.code, handleNow(trim(g.value)));
        else if (t == AcDb::kDwgText)
            rec->groups.emplace_back(g.code, writtenUtf8(g.value));
        else
            rec->groups.emplace_back(g.code, std::string(g.value));
    }
    return Acad::eOk;
}

Acad::ErrorStatus Reader::fill(std::size_t index) {
    Rec& r = mRecs[index];
    AcDbObject* o = r.obj;
    if (o == nullptr && r.kind != kBlockBegin) return Acad::eOk;
    if (r.nonFinite) return Acad::eOk;
    static thread_local std::vector<dxf::Group> gs;
    groupsOf(r, gs);
    struct Filling {
        AcDbObjectId& at;
        AcDbObjectId was;
        ~Filling() { at = was; }
    } filling{mFilling, mFilling};
    mFilling = r.id;
    bool isEntity = o && AcDbEntity::cast(o) != nullptr;
    bool ownerFromFile = !isEntity && !isRecordKind(r.kind) && (o == nullptr || !mEntryOf.count(r.id.stub()));
    std::size_t from = prefix(gs, r, o, ownerFromFile && r.kind != kCustom);
    const std::size_t xdata = xdataStart(gs, from);
    // An embedded object ("101 Embedded Object") is an MTEXT's or a
    // multiline attribute's (a record kept as read keeps it with its
    // groups); in a record of another kind, a plain TEXT included, its
    // groups are not the record's own: they are not read (a layer's flags
    // are not the embedded object's 70), and it is left out (and reported).
    std::size_t own = xdata;
    if (r.kind != kRawEntity && r.kind != kRawObject && r.kind != kMText && r.kind != kAttrib && r.kind != kAttdef)
        for (std::size_t i = from; i < xdata && own == xdata; ++i)
            if (gs[i].code == 101 && trim(gs[i].value) == "Embedded Object") own = i;
    Fill f(r, o, gs, index, from, own, isEntity);
    if (FillFn fn = fillFor(r.kind))
        if (Acad::ErrorStatus e = (this->*fn)(f); e != Acad::eOk) return e;
    if (f.es != Acad::eOk) return f.es;
    if (f.refused) {
        // Read again as a proxy holding the record's groups (this call's
        // groups and fill are not used after it).
        keepAsProxy(r, isEntity);
        return fill(index);
    }
    if (f.leftOut) leftOutAt(f.leftOut);
    if (own < xdata) leftOutAt(gs[own].value.data());
    // A y or z group whose point's x (or y) does not come before it (after
    // the groups of an early release's axes are ordered): a damaged file's
    // point that lost its x. No point holds it and no class reads it alone
    // (other readers take it for no point either): left out and reported.
    // A record kept as read writes it back as read.
    if (r.axisGrouped && r.kind != kRawEntity && r.kind != kRawObject)
        for (std::size_t i = from; i < own; ++i)
            if (isYOrZ(gs[i].code) && (i == from || gs[i - 1].code != gs[i].code - 10)) {
                leftOutAt(gs[i].value.data());
                break;
            }
    if (r.kind == kBlockBegin) return Acad::eOk;
    // The common part: an entity's properties and block, the extended data.
    std::size_t to = xdata;
    EntProps& props = f.props;
    std::string_view dimBlock = f.dimBlock;
    bool skipXdata = f.skipXdata, foreignEntity = f.foreignEntity, foreignPolyline = f.foreignPolyline;

    if (isEntity) {
        auto* e = static_cast<AcDbEntity*>(o);
        bool custom = r.kind == kCustom && !foreignEntity;
        if (!custom) {
            // Base-class calls: a proxy refuses these from its users, not
            // from its file. A vertex without a layer is on its polyline's.
            auto* polyline = r.kind == kVertex && !props.hasLayer
                                 ? AcDbEntity::cast(mRecs[static_cast<std::size_t>(r.parent)].obj)
                                 : nullptr;
            if (polyline)
                e->AcDbEntity::setLayer(polyline->layerId());
            else
                e->AcDbEntity::setLayer(layerFor(props.hasLayer ? props.layer : std::string_view("0")));
            if (props.hasLinetype) {
                AcDbObjectId lt = symbol(kRecLtype, props.linetype);
                if (!lt.isNull()) e->AcDbEntity::setLinetype(lt);
            } else {
                e->AcDbEntity::setLinetype(symbol(kRecLtype, "ByLayer"));
            }
            AcCmColor c;
            if (props.hasRgb)
                dbimpl::ColorAccess::setTrueColor(c, props.rgb & 0xFFFFFF,
                                                  props.hasColor ? std::abs(props.color) : 0);
            else if (props.hasColor)
                c.setColorIndex(static_cast<Adesk::UInt16>(props.color < 0 ? -props.color : props.color));
            e->AcDbEntity::setColor(c);
            if (props.weight != AcDb::kLnWtByLayer)
                if (validWeight(props.weight))
                    e->AcDbEntity::setLineWeight(static_cast<AcDb::LineWeight>(props.weight));
            if (props.ltscale != 1) e->AcDbEntity::setLinetypeScale(props.ltscale);
            if (props.invisible) e->AcDbEntity::setVisibility(AcDb::kInvisible);
            if (props.transparency >= 0)
                e->AcDbEntity::setTransparency(dbimpl::transparencyFromDxf(props.transparency));
            if (!props.material.empty()) dbimpl::EntityAccess::setMaterial(e, idOfText(props.material));
        }
        // The owning block: the file's owner when it is a block, else the
        // section's.
        if ((r.kind == kRawEntity && r.parent >= 0 && foldUtf8(r.type) == "VERTEX") || r.kind == kVertex) {
            // A vertex belongs to its polyline.
            if (const Rec& p = mRecs[static_cast<std::size_t>(r.parent)]; p.obj) o->setOwnerId(p.id);
        } else if (r.kind != kAttrib) {
            AcDbObjectId owner;
            AcDbObject* ownerObj = nullptr;
            if (r.owner != 0 && r.owner == mLastOwnerHandle) {
                ownerObj = mLastOwner;
                owner = ownerObj->objectId();
            } else {
                owner = idOf(r.owner);
                ownerObj = objOf(owner);
            }
            auto* btr = AcDbBlockTableRecord::cast(ownerObj);
            if (btr) {
                mLastOwnerHandle = r.owner;
                mLastOwner = btr;
            }
            if (btr == nullptr && custom) {
                owner = o->ownerId();
                AcDbObject* ownerObj = objOf(owner);
                btr = AcDbBlockTableRecord::cast(ownerObj);
                // Owned by another entity (a vertex by its polyline): no block.
                if (btr == nullptr && ownerObj != nullptr) return Acad::eOk;
            }
            if (btr == nullptr) {
                if (r.sec == Sec::Blocks && r.block >= 0)
                    owner = symbol(kRecBlock, mRecs[static_cast<std::size_t>(r.block)].name);
                else
                    owner = r.paper ? mPaper : mModel;
                btr = AcDbBlockTableRecord::cast(objOf(owner));
            }
            if (btr) {
                o->setOwnerId(owner);
                btr->addEntityId(r.id);
            }
        }
    }
    if (!skipXdata && to < gs.size()) {
        // The extended data: the groups of its codes from its first 1001 on.
        // Groups of other codes among them are none of it: a record kept as
        // read holds them as its own (fillRaw), any other leaves them out
        // and says so, as it does extended data its object refuses.
        std::vector<dxf::Group> items;
        items.reserve(gs.size() - to);
        const char* strayAt = nullptr;
        for (std::size_t i = to; i < gs.size(); ++i)
            if (gs[i].code >= 1000)
                items.push_back(gs[i]);
            else if (strayAt == nullptr)
                strayAt = gs[i].value.data();
        if (strayAt && r.kind != kRawEntity && r.kind != kRawObject) leftOutAt(strayAt);
        resbuf* xd = nullptr;
        if (Acad::ErrorStatus e = toResBuf(items, 0, items.size(), xd); e != Acad::eOk) return e;
        if (r.kind == kRecStyle) takeTypeface(static_cast<AcDbTextStyleTableRecord*>(o), xd);
        if (auto* vp = AcDbViewport::cast(o); vp && foreignEntity) {
            // A viewport of R12 keeps its view in the MVIEW list of its
            // ACAD extended data only; one that has the view's own groups
            // (the view centre 12, the view height 45) is read from those.
            bool viewGroups = false;
            for (std::size_t i = from; i < to && !viewGroups; ++i)
                viewGroups = gs[i].code == 12 || gs[i].code == 45 ||
                             (gs[i].code == 100 && trim(gs[i].value) == "AcDbViewport");
            if (!viewGroups) viewFromMview(vp, xd);
        }
        if (!dimBlock.empty()) takeDimStyle(static_cast<AcDbDimension*>(o), xd);
        if (xd && o->setXData(xd) != Acad::eOk) leftOutAt(gs[to].value.data());
        acutRelRb(xd);
    }
    if (foreignPolyline)
        if (Acad::ErrorStatus e = adoptVertices(index, static_cast<AcDbEntity*>(o)); e != Acad::eOk) return e;
    if (!dimBlock.empty()) {
        AcDbObjectId block = symbol(kRecBlock, dimBlock);
        if (!block.isNull()) static_cast<AcDbDimension*>(o)->setDimBlockId(block);
    }
    return Acad::eOk;
}

namespace {
// The common groups of an entity (its AcDbEntity part).
constexpr int kEntityCodes[] = {8, 6, 62, 420, 370, 48, 60, 440, 67, 410, 347, 390, 380, 284};
bool isEntityCode(int code) {
    return std::find(std::begin(kEntityCodes), std::end(kEntityCodes), code) != std::end(kEntityCodes);
}
// Groups a class does not read are found one by one; past this many the
// rest is read as it stands.
constexpr int kMaxUnreadGroups = 64;
} // namespace

// Another program's record of a class the reader does not fill itself: the
// common entity groups wherever they stand before the class's first marker
// go to the AcDbEntity part, and groups the class does not read (found by
// reading the chain into an object of the class that is thrown away) are
// left out, so that the groups after them are read.
Acad::ErrorStatus Reader::foreignChain(Fill& f, resbuf*& out) {
    std::vector<dxf::Group> all;
    all.reserve(f.to + 1);
    all.assign(f.gs.begin(), f.gs.begin() + static_cast<std::ptrdiff_t>(f.from));
    if (f.isEntity) {
        // (A dimension's damaged marker, one that names none of a
        // dimension's parts, parts nothing: a dimension with no other
        // gives its groups as one without markers does.)
        const bool dimension = AcDbDimension::cast(f.o) != nullptr;
        auto damaged = [dimension](std::string_view marker) {
            marker = trim(marker);
            return dimension && marker != "AcDbEntity" && marker != "AcDbDimension" &&
                   marker != "AcDbAlignedDimension" && marker != "AcDbRotatedDimension" &&
                   marker != "AcDbRadialDimension" && marker != "AcDb3PointAngularDimension";
        };
        std::size_t classAt = f.to;
        bool dimensionPart = false;
        for (std::size_t i = f.from; i < f.to; ++i) {
            if (f.gs[i].code != 100) continue;
            const std::string_view marker = trim(f.gs[i].value);
            dimensionPart = dimensionPart || marker == "AcDbDimension";
            if (classAt == f.to && marker != "AcDbEntity" && !damaged(marker)) classAt = i;
        }
        // (A dimension whose markers lack its AcDbDimension part, the part
        // that holds its definition point, text and style, or a rotated,
        // aligned or radial dimension's whose markers lack its own part,
        // the one that holds its points (a damaged marker in its place),
        // has no part boundary to go by: its groups go to their parts as
        // an R12 dimension's do.)
        const bool radial = AcDbRadialDimension::cast(f.o) != nullptr;
        const char* ownMarker = radial ? "AcDbRadialDimension"
                                : AcDbRotatedDimension::cast(f.o) || AcDbAlignedDimension::cast(f.o)
                                    ? "AcDbAlignedDimension"
                                    : nullptr;
        bool ownPart = ownMarker == nullptr;
        for (std::size_t i = f.from; i < f.to && !ownPart; ++i)
            ownPart = f.gs[i].code == 100 && trim(f.gs[i].value) == ownMarker;
        if (dimension && (!dimensionPart || !ownPart)) classAt = f.to;
        // (A dimension's point whose y does not follow its x, its axes
        // ordered, holds no value the file gives: it is left out and
        // reported, and no later group, a y of another part, is its.)
        std::vector<bool> lone(f.to, false);
        for (std::size_t i = f.from; dimension && i < f.to; ++i)
            if (isPointX(f.gs[i].code) && (i + 1 == f.to || f.gs[i + 1].code != f.gs[i].code + 10)) {
                lone[i] = true;
                f.leaveOut(f.gs[i]);
            }
        // The groups of a dimension's own part (its type's points and
        // angles), the others being its AcDbDimension part's.
        auto own = [radial](int c) {
            if (radial) return c == 15 || c == 25 || c == 35 || c == 40;
            return c == 13 || c == 23 || c == 33 || c == 14 || c == 24 || c == 34 || c == 50 || c == 52;
        };
        all.push_back(dxf::Group{100, "AcDbEntity"});
        for (std::size_t i = f.from; i < classAt; ++i)
            if (isEntityCode(f.gs[i].code)) all.push_back(f.gs[i]);
        if (classAt == f.to && dimension) {
            // A dimension without subclass markers (R12) gives the groups of
            // its parts in any order: each goes to its part.
            all.push_back(dxf::Group{100, "AcDbDimension"});
            for (std::size_t i = f.from; i < classAt; ++i)
                if (!isEntityCode(f.gs[i].code) && f.gs[i].code != 100 && !own(f.gs[i].code) && !lone[i])
                    all.push_back(f.gs[i]);
            all.push_back(dxf::Group{100, radial ? "AcDbRadialDimension" : "AcDbAlignedDimension"});
            for (std::size_t i = f.from; i < classAt; ++i)
                if (own(f.gs[i].code) && !lone[i]) all.push_back(f.gs[i]);
        } else {
            // (A dimension whose first part is another than its
            // AcDbDimension part has that part before it.)
            if (dimension && classAt < f.to && trim(f.gs[classAt].value) != "AcDbDimension")
                all.push_back(dxf::Group{100, "AcDbDimension"});
            for (std::size_t i = f.from; i < classAt; ++i)
                if (!isEntityCode(f.gs[i].code) && f.gs[i].code != 100 && !lone[i]) all.push_back(f.gs[i]);
        }
        // A dimension's AcDbDimension part given after its other parts (or
        // again) gives its groups to their parts by code as an R12
        // dimension's do: those of the AcDbDimension part (its definition
        // point) to the end of its first, the others where they are.
        std::size_t dimensionEnd = 0; // in all: where the first AcDbDimension part ends
        if (dimension && classAt < f.to && trim(f.gs[classAt].value) != "AcDbDimension")
            dimensionEnd = all.size();
        bool inDimensionPart = false, again = false;
        std::vector<dxf::Group> moved;
        for (std::size_t i = classAt; i < f.to; ++i) {
            const dxf::Group& g = f.gs[i];
            if (lone[i]) continue;
            if (g.code == 100 && trim(g.value) == "AcDbEntity") continue;
            if (dimension && g.code == 100 && !damaged(g.value)) {
                const bool dimensionMarker = trim(g.value) == "AcDbDimension";
                if (inDimensionPart) dimensionEnd = all.size();
                again = dimensionMarker && (inDimensionPart || dimensionEnd != 0);
                inDimensionPart = dimensionMarker && !again;
                if (again) continue;
            } else if (dimension && g.code == 100 && !inDimensionPart && dimensionEnd != 0) {
                // (A part behind a damaged marker after them gives its
                // groups so too: a definition point there was lost to the
                // part before it.)
                again = true;
                continue;
            }
            if (again && !own(g.code))
                moved.push_back(g);
            else
                all.push_back(g);
        }
        if (!moved.empty())
            all.insert(all.begin() + static_cast<std::ptrdiff_t>(dimensionEnd), moved.begin(), moved.end());
    } else {
        all.insert(all.end(), f.gs.begin() + static_cast<std::ptrdiff_t>(f.from),
                   f.gs.begin() + static_cast<std::ptrdiff_t>(f.to));
    }
    if (Acad::ErrorStatus e = toResBuf(all, 0, all.size(), out); e != Acad::eOk) return e;
    dropUnread(f.o->isA(), out, true);
    return Acad::eOk;
}

// Groups a class does not read are left out of its chain one by one (found
// by reading the chain into an object of the class that is thrown away),
// so that the groups after them are read.
void Reader::dropUnread(AcRxClass* cls, resbuf*& out, bool lenient) {
    for (int round = 0; round < kMaxUnreadGroups && out; ++round) {
        AcDbObject* scratch = AcDbObject::cast(cls->create());
        if (scratch == nullptr) break;
        std::size_t left = 0;
        resbuf rb{};
        if (lenient) {
            dbimpl::LenientDxfFiler probe(mDb);
            probe.setItems(out);
            scratch->dxfInFields(&probe);
            while (probe.readResBuf(&rb) == Acad::eOk)
                ++left;
        } else {
            AcDbResBufDxfFiler probe(mDb, AcDb::kFileFiler);
            probe.setItems(out);
            scratch->dxfInFields(&probe);
            while (probe.readResBuf(&rb) == Acad::eOk)
                ++left;
        }
        delete scratch;
        if (left == 0) break;
        std::size_t total = 0;
        for (const resbuf* p = out; p; p = p->rbnext)
            ++total;
        resbuf** link = &out;
        for (std::size_t k = left; k < total; ++k)
            link = &(*link)->rbnext;
        resbuf* unread = *link;
        *link = unread->rbnext;
        unread->rbnext = nullptr;
        acutRelRb(unread);
    }
}

// Leaves out the items after a chain's last subclass marker whose codes
// the class does not take, however many there are (dropUnread finds a
// bounded number): a class of vertex takes a group by its code, so each
// code is tried once, alone, on an object of the class that is thrown away.
void Reader::dropNotTaken(AcRxClass* cls, resbuf*& chain) {
    resbuf* marker = nullptr;
    for (resbuf* p = chain; p; p = p->rbnext)
        if (p->restype == 100) marker = p;
    if (marker == nullptr) return;
    std::map<int, bool> taken;
    auto takes = [&](const resbuf* item) {
        auto [it, fresh] = taken.emplace(item->restype, false);
        if (!fresh) return it->second;
        resbuf* probe = nullptr;
        resbuf** tail = &probe;
        for (const resbuf* p = chain;; p = p->rbnext) {
            resbuf one = p == marker->rbnext ? *item : *p;
            one.rbnext = nullptr;
            *tail = acutCopyRb(&one);
            tail = &(*tail)->rbnext;
            if (p == marker->rbnext) break;
        }
        AcDbObject* scratch = AcDbObject::cast(cls->create());
        if (scratch) {
            AcDbResBufDxfFiler filer(mDb, AcDb::kFileFiler);
            filer.setItems(probe);
            scratch->dxfInFields(&filer);
            resbuf rb{};
            it->second = filer.readResBuf(&rb) != Acad::eOk;
            delete scratch;
        }
        acutRelRb(probe);
        return it->second;
    };
    for (resbuf** link = &marker->rbnext; *link;) {
        if (takes(*link)) {
            link = &(*link)->rbnext;
            continue;
        }
        resbuf* drop = *link;
        *link = drop->rbnext;
        drop->rbnext = nullptr;
        acutRelRb(drop);
    }
}

// Groups of another program's POLYLINE or VERTEX for its class's DXF
// filing, with the subclass markers in their places whether the file had
// them or not (files of old releases have none).
Acad::ErrorStatus Reader::markedChain(const std::vector<dxf::Group>& gs, std::size_t from, std::size_t to,
                                      std::initializer_list<const char*> markers, resbuf*& out) {
    std::vector<dxf::Group> all;
    all.reserve(to - from + 4);
    all.push_back(dxf::Group{100, "AcDbEntity"});
    for (std::size_t i = from; i < to; ++i)
        if (isEntityCode(gs[i].code)) all.push_back(gs[i]);
    for (const char* m : markers)
        all.push_back(dxf::Group{100, m});
    for (std::size_t i = from; i < to; ++i)
        if (gs[i].code != 100 && !isEntityCode(gs[i].code)) all.push_back(gs[i]);
    return toResBuf(all, 0, all.size(), out);
}

// A vertex of a polyline read from its groups (the polyline takes it in
// adoptVertices), with its own common properties (its layer, colour and
// linetype may be other than its polyline's).
Acad::ErrorStatus Reader::fillVertex(Fill& f) {
    std::string_view at;
    for (std::size_t i = f.from; i < f.to; ++i) {
        if (f.gs[i].code == 100) at = trim(f.gs[i].value);
        if (at.empty() || at == "AcDbEntity") f.props.take(f.gs[i], f.n);
    }
    const char* marker = AcDb2dVertex::cast(f.o)             ? "AcDb2dVertex"
                         : AcDb3dPolylineVertex::cast(f.o)   ? "AcDb3dPolylineVertex"
                         : AcDbPolygonMeshVertex::cast(f.o)  ? "AcDbPolygonMeshVertex"
                         : AcDbPolyFaceMeshVertex::cast(f.o) ? "AcDbPolyFaceMeshVertex"
                                                             : "AcDbFaceRecord";
    resbuf* chain = nullptr;
    if (Acad::ErrorStatus e = markedChain(f.gs, f.from, f.to, {"AcDbVertex", marker}, chain); e != Acad::eOk)
        return e;
    // (Groups after those the class takes are read too: its flags are its
    // last 70, as the vertex's kind was told by.)
    dropNotTaken(f.o->isA(), chain);
    // Read again without the groups the class stops at, when there are any.
    for (int pass = 0; pass < 2; ++pass) {
        AcDbResBufDxfFiler filer(mDb, AcDb::kFileFiler);
        filer.setItems(chain);
        f.o->dxfInFields(&filer);
        resbuf rb{};
        if (pass > 0 || filer.readResBuf(&rb) != Acad::eOk) break;
        dropUnread(f.o->isA(), chain, false);
    }
    acutRelRb(chain);
    return Acad::eOk;
}

// The VERTEX records after a POLYLINE read from its groups become its
// vertices in the file's order (spline frame and fit vertices keep their
// kinds; a polyface mesh's position vertices and face records keep theirs).
Acad::ErrorStatus Reader::adoptVertices(std::size_t index, AcDbEntity* owner) {
    AcDbObjectIdArray ids;
    for (std::size_t k = index + 1; k < mRecs.size() && mRecs[k].parent == static_cast<int>(index); ++k) {
        if (mRecs[k].kind != kVertex || mRecs[k].obj == nullptr) continue;
        if (static_cast<std::size_t>(ids.length()) >= kMaxVertices) return Acad::eDxfReadAborted;
        ids.append(mRecs[k].id);
    }
    if (auto* pl = AcDbPolylineBase::cast(owner))
        dbimpl::VertexAccess::setVertexIds(pl, ids);
    else if (auto* faces = AcDbPolyFaceMesh::cast(owner))
        dbimpl::VertexAccess::setVertexIds(faces, ids);
    else if (auto* grid = AcDbPolygonMesh::cast(owner))
        dbimpl::VertexAccess::setVertexIds(grid, ids);
    return Acad::eOk;
}

// The view of an R12 viewport from the MVIEW list of its ACAD extended data:
// after the list's version (1070), the view target (1010), the view
// direction (1010), the twist angle in degrees, the view height and the view
// centre's x and y (1040 each). A list of another layout is left alone.
void viewFromMview(AcDbViewport* vp, const resbuf* xd) {
    const resbuf* rb = xd;
    while (rb &&
           !(rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"ACAD") == 0))
        rb = rb->rbnext;
    if (rb) rb = rb->rbnext;
    if (!rb || rb->restype != 1000 || !rb->resval.rstring || std::wcscmp(rb->resval.rstring, L"MVIEW") != 0)
        return;
    const int layout[] = {1002, 1070, 1010, 1010, 1040, 1040, 1040, 1040};
    const resbuf* item[8] = {};
    rb = rb->rbnext;
    for (int k = 0; k < 8; ++k, rb = rb->rbnext) {
        if (rb == nullptr || rb->restype != layout[k]) return;
        item[k] = rb;
    }
    auto point = [](const resbuf* p) {
        return AcGePoint3d(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]);
    };
    vp->setViewTarget(point(item[2]));
    AcGeVector3d dir = point(item[3]).asVector();
    if (!dir.isZeroLength()) vp->setViewDirection(dir);
    vp->setTwistAngle(item[4]->resval.rreal * ge::kPi / 180);
    if (item[5]->resval.rreal > 0) vp->setViewHeight(item[5]->resval.rreal);
    vp->setViewCenter(AcGePoint2d(item[6]->resval.rreal, item[7]->resval.rreal));
}

// A dimension's overrides, kept by other programs as the "DSTYLE" list of
// its ACAD extended data: taken out of the chain (handles translated) into
// the dimension.
void Reader::takeDimStyle(AcDbDimension* dim, resbuf*& xd) {
    resbuf** link = &xd;
    resbuf* app = nullptr;
    for (resbuf* rb = xd; rb; link = &rb->rbnext, rb = rb->rbnext) {
        if (rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"ACAD") == 0) {
            app = rb;
            break;
        }
    }
    if (app == nullptr) return;
    resbuf** at = &app->rbnext;
    for (resbuf* rb = app->rbnext; rb && rb->restype != 1001; at = &rb->rbnext, rb = rb->rbnext) {
        if (rb->restype != 1000 || rb->resval.rstring == nullptr ||
            std::wcscmp(rb->resval.rstring, L"DSTYLE") != 0)
            continue;
        resbuf* open = rb->rbnext;
        if (open == nullptr || open->restype != 1002) return;
        // The list ends at its closing brace.
        resbuf* last = open;
        int depth = 0;
        for (resbuf* q = open; q && q->restype != 1001; q = q->rbnext) {
            last = q;
            if (q->restype == 1002 && q->resval.rstring) depth += q->resval.rstring[0] == L'{' ? 1 : -1;
            if (q->restype == 1005 && q->resval.rstring) {
                AcDbObjectId id = idOfText(dxf::toUtf8(q->resval.rstring));
                wchar_t text[17] = L"0";
                if (!id.isNull()) id.handle().getIntoAsciiBuffer(text, 17);
                acutDelString(q->resval.rstring);
                q->resval.rstring = acutNewString(text);
            }
            if (depth == 0) break;
        }
        *at = last->rbnext;
        last->rbnext = nullptr;
        dim->setDimStyleOverrides(rb);
        acutRelRb(rb);
        // An ACAD application left without items goes.
        if (app->rbnext == nullptr || app->rbnext->restype == 1001) {
            *link = app->rbnext;
            app->rbnext = nullptr;
            acutRelRb(app);
        }
        return;
    }
}

// ---------------------------------------------------------------------------

// A layout and its block name each other (the layout's 330, the block
// record's 340). A link missing or dangling on one side is made from the
// other side; a layout neither side links takes its block by name (the
// layout "Model" *Model_Space, paper layouts in tab order the *Paper_Space
// blocks no layout has, *Paper_Space first); one left without gets a new
// paper-space block.
void Reader::mendLayouts() {
    std::vector<AcDbLayout*> layouts;
    for (Rec& r : mRecs)
        if (r.kind == kLayout && r.obj) layouts.push_back(static_cast<AcDbLayout*>(r.obj));
    if (layouts.empty()) return;
    std::vector<std::pair<std::string, AcDbBlockTableRecord*>> blocks; // folded name, block
    for (const auto& [name, id] : mNames[8])
        if (auto* b = AcDbBlockTableRecord::cast(objOf(id))) blocks.emplace_back(name, b);
    // Paper-space blocks in their order: *Paper_Space, then *Paper_Space0, 1 ...
    auto paperRank = [](const std::string& name) -> long long {
        const std::string stem = "*PAPER_SPACE";
        if (name.compare(0, stem.size(), stem) != 0) return -1;
        if (name.size() == stem.size()) return 0;
        long long n = 0;
        auto r = std::from_chars(name.data() + stem.size(), name.data() + name.size(), n);
        return r.ec == std::errc() && r.ptr == name.data() + name.size() && n >= 0 ? n + 1 : -1;
    };
    std::sort(blocks.begin(), blocks.end(), [&](const auto& a, const auto& b) {
        return std::make_pair(paperRank(a.first), a.first) < std::make_pair(paperRank(b.first), b.first);
    });
    auto layoutOf = [&](AcDbBlockTableRecord* b) { return AcDbLayout::cast(objOf(b->getLayoutId())); };
    auto blockOf = [&](AcDbLayout* l) { return AcDbBlockTableRecord::cast(objOf(l->getBlockTableRecordId())); };
    auto link = [](AcDbLayout* l, AcDbBlockTableRecord* b) {
        l->setBlockTableRecordId(b->objectId());
        b->setLayoutId(l->objectId());
    };
    for (auto& [name, b] : blocks)
        if (AcDbLayout* l = layoutOf(b); l && blockOf(l) == nullptr) l->setBlockTableRecordId(b->objectId());
    for (AcDbLayout* l : layouts)
        if (AcDbBlockTableRecord* b = blockOf(l); b && layoutOf(b) == nullptr) b->setLayoutId(l->objectId());
    std::vector<AcDbLayout*> orphans;
    for (AcDbLayout* l : layouts)
        if (blockOf(l) == nullptr) orphans.push_back(l);
    if (orphans.empty()) return;
    std::stable_sort(orphans.begin(), orphans.end(),
                     [](AcDbLayout* a, AcDbLayout* b) { return a->getTabOrder() < b->getTabOrder(); });
    auto unclaimed = [&](AcDbBlockTableRecord* b) {
        if (layoutOf(b) != nullptr) return false;
        for (AcDbLayout* l : layouts)
            if (blockOf(l) == b) return false;
        return true;
    };
    long long lastRank = 0;
    for (AcDbLayout* l : orphans) {
        const bool model = l->layoutName() && dbimpl::fold(l->layoutName()) == L"MODEL";
        AcDbBlockTableRecord* found = nullptr;
        for (auto& [name, b] : blocks) {
            long long rank = paperRank(name);
            if (model ? name == "*MODEL_SPACE" : rank >= 0) lastRank = std::max(lastRank, rank);
            if (found == nullptr && (model ? name == "*MODEL_SPACE" : rank >= 0) && unclaimed(b)) found = b;
        }
        if (found == nullptr && !model) {
            auto* table = AcDbSymbolTable::cast(objOf(mTables[8]));
            auto* rec = new AcDbBlockTableRecord;
            AcDbObjectId id;
            std::string name = "*Paper_Space" + std::to_string(lastRank);
            rec->setName(dxf::toWide(name).c_str());
            if (table == nullptr || table->add(id, rec) != Acad::eOk) {
                delete rec;
                continue;
            }
            addOpen(rec);
            mObjs[id.stub()] = rec;
            mNames[8].emplace(foldUtf8(name), id);
            blocks.emplace_back(foldUtf8(name), rec);
            found = rec;
        }
        if (found) link(l, found);
    }
}

void Reader::finish() {
    // The named-object dictionary's entries are known now.
    if (auto* nod = AcDbDictionary::cast(objOf(mNod))) {
        AcDbDatabase::Impl* im = mDb->impl();
        im->groupDict = nod->getAt(L"ACAD_GROUP");
        im->layoutDict = nod->getAt(L"ACAD_LAYOUT");
    }
    for (AcDbObject* o : mOpen)
        o->close();
    mOpen.clear();
    for (auto& [groupId, ids] : mGroups) {
        AcDbGroup* g = nullptr;
        if (acdbOpenObject(g, groupId, AcDb::kForWrite) != Acad::eOk) continue;
        for (const AcDbObjectId& id : ids)
            g->append(id);
        g->close();
    }
    // Header variables.
    AcDbDatabase* db = mDb;
    std::uint64_t fileSeed = 0;
    AcGePoint3d ucsorg = db->ucsorg();
    AcGeVector3d ucsx = db->ucsxdir(), ucsy = db->ucsydir();
    AcCmColor cecolor;
    bool cecolorSet = false;
    for (const HeaderVar& v : mHeader) {
        if (v.groups.empty() || v.nonFinite) continue;
        // "CLAYER" is "$CLAYER", as the database itself takes the names.
        std::string name = foldUtf8(v.name);
        if (name.empty() || name.front() != '$') name.insert(name.begin(), '$');
        const dxf::Group& g = v.groups.front();
        Acad::ErrorStatus es = Acad::eOk;
        Num n{es};
        std::size_t i = 0;
        auto pt = [&]() { return pointAt(v.groups, i, v.groups.size(), n); };
        if (name == "$ACADVER" || name == "$DWGCODEPAGE") continue;
        if (name == "$HANDSEED") {
            dxf::parseHex(g.value, fileSeed);
        } else if (name == "$INSBASE") {
            db->setInsbase(pt());
        } else if (name == "$EXTMIN") {
            db->setExtmin(pt());
        } else if (name == "$EXTMAX") {
            db->setExtmax(pt());
        } else if (name == "$LIMMIN") {
            AcGePoint3d p = pt();
            db->setLimmin(AcGePoint2d(p.x, p.y));
        } else if (name == "$LIMMAX") {
            AcGePoint3d p = pt();
            db->setLimmax(AcGePoint2d(p.x, p.y));
        } else if (name == "$ORTHOMODE") {
            db->setOrthomode(n.i(g.value) != 0);
        } else if (name == "$FILLMODE") {
            db->setFillmode(n.i(g.value) != 0);
        } else if (name == "$LTSCALE") {
            db->setLtscale(n.d(g.value));
        } else if (name == "$TEXTSIZE") {
            db->setTextsize(n.d(g.value));
        } else if (name == "$TEXTSTYLE") {
            AcDbObjectId id = symbol(kRecStyle, g.value);
            if (!id.isNull()) db->setTextstyle(id);
        } else if (name == "$CLAYER") {
            AcDbObjectId id = symbol(kRecLayer, g.value);
            if (!id.isNull()) db->setClayer(id);
        } else if (name == "$CELTYPE") {
            AcDbObjectId id = symbol(kRecLtype, g.value);
            if (!id.isNull()) db->setCeltype(id);
        } else if (name == "$DIMSTYLE") {
            AcDbObjectId id = symbol(kRecDimstyle, g.value);
            if (!id.isNull()) db->setDimstyle(id);
        } else if (name == "$CECOLOR") {
            long long c = n.i(g.value);
            if (c >= 0 && c <= 256 && cecolor.setColorIndex(static_cast<Adesk::UInt16>(c)) == Acad::eOk)
                cecolorSet = true;
        } else if (name == "$CECOLOR_RGB") {
            auto rgb = static_cast<std::uint32_t>(n.i(g.value));
            cecolor.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
            cecolorSet = true;
        } else if (name == "$CELTSCALE") {
            db->setCeltscale(n.d(g.value));
        } else if (name == "$CELWEIGHT") {
            if (long long v = n.i(g.value); validWeight(v))
                db->setCelweight(static_cast<AcDb::LineWeight>(v));
        } else if (name == "$DIMSCALE") {
            db->setDimscale(n.d(g.value));
        } else if (name == "$INSUNITS") {
            if (long long v = n.i(g.value); inRange(v, 0, 7))
                db->setInsunits(static_cast<AcDb::UnitsValue>(v));
        } else if (name == "$TILEMODE") {
            db->setTilemode(n.i(g.value) != 0);
        } else if (name == "$PDMODE") {
            db->setPdmode(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$PDSIZE") {
            db->setPdsize(n.d(g.value));
        } else if (name == "$ELEVATION") {
            db->setElevation(n.d(g.value));
        } else if (name == "$THICKNESS") {
            db->setThickness(n.d(g.value));
        } else if (name == "$ANGBASE") {
            db->setAngbase(n.a(g.value));
        } else if (name == "$ANGDIR") {
            db->setAngdir(n.i(g.value) != 0);
        } else if (name == "$LUNITS") {
            db->setLunits(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$LUPREC") {
            db->setLuprec(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$AUNITS") {
            db->setAunits(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$AUPREC") {
            db->setAuprec(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$PLINEWID") {
            db->setPlinewid(n.d(g.value));
        } else if (name == "$LWDISPLAY") {
            db->setLwdisplay(n.i(g.value) != 0);
        } else if (name == "$MEASUREMENT") {
            db->setMeasurement(static_cast<Adesk::Int16>(n.i(g.value)));
        } else if (name == "$UCSORG") {
            ucsorg = pt();
        } else if (name == "$UCSXDIR") {
            ucsx = pt().asVector();
        } else if (name == "$UCSYDIR") {
            ucsy = pt().asVector();
        } else {
            // A variable has one value, a point's coordinates one (other
            // readers refuse a header with more): groups past it are left
            // out (and reported).
            std::size_t end = 1;
            // (Its z follows its y: a z straight after the x is no point's.)
            if (const int x = g.code; isPointX(x) && end < v.groups.size() && v.groups[end].code == x + 10) {
                ++end;
                if (end < v.groups.size() && v.groups[end].code == x + 20) ++end;
            }
            if (end < v.groups.size()) leftOutAt(v.groups[end].value.data());
            resbuf* chain = nullptr;
            if (toResBuf(v.groups, 0, end, chain) == Acad::eOk && chain) {
                std::wstring w = text(v.name);
                db->setHeaderVariable(w.c_str(), chain);
            }
            acutRelRb(chain);
        }
    }
    if (cecolorSet) db->setCecolor(cecolor);
    db->setUcs(ucsorg, ucsx, ucsy);
    // The handle seed: handles the writer gave to BLOCK, ENDBLK and SEQEND
    // records lie at or above the drawing's own seed.
    std::uint64_t seed = fileSeed;
    std::uint64_t next = db->handseed().value();
    for (const Rec& r : mRecs)
        if ((r.kind == kBlockBegin || r.kind == kBlockEnd || r.kind == kSeqEnd) && r.handle >= next &&
            (seed == 0 || r.handle < seed))
            seed = r.handle;
    if (seed > next) db->setHandseed(AcDbHandle(seed));
}

Acad::ErrorStatus Reader::run() {
    if (mDb->approxNumObjects() != 0) return Acad::eInvalidInput;
    if (mSize > kMaxFileSize) return Acad::eDxfReadAborted;
    // A file that starts like a binary DXF or has NUL bytes is not ASCII DXF.
    if (std::memchr(mData, 0, mSize) != nullptr) return Acad::eInvalidDxfCode;
    mRecs.reserve(std::min(mSize / 48 + 16, kMaxRecords));
    mPacked.reserve(mSize / 12 + 16);
    if (Acad::ErrorStatus es = scan(); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = checkVersion(); es != Acad::eOk) return es;
    takeCodePage();
    dxfimpl::registerRawClasses();
    // Records keep the names the file gives them.
    const dbimpl::NamesAsGiven asGiven;
    bool undo = mDb->undoRecording();
    mDb->disableUndoRecording(true);
    classify();
    create();
    // What the reader makes itself (tables, records and layouts the file
    // lacks) gets handles above every handle of the file, so that the handle
    // of a record it left out names no other object; when it makes nothing
    // the seed stays.
    const std::uint64_t seedBefore = mDb->handseed().value();
    std::uint64_t highest = 0;
    for (const Rec& r : mRecs)
        highest = std::max(highest, r.handle);
    highest = std::max(highest, mEndLeftOutHandle);
    const bool raised = seedBefore <= highest;
    if (raised) mDb->setHandseed(AcDbHandle(highest + 1));
    ensureEssentials();
    setRoots();
    Acad::ErrorStatus result = Acad::eOk;
    for (std::size_t i = 0; i < mRecs.size(); ++i) {
        Acad::ErrorStatus es = fill(i);
        if (es != Acad::eOk && result == Acad::eOk) result = es;
    }
    mendLayouts();
    if (raised && mDb->handseed().value() == highest + 1) mDb->impl()->nextHandle = seedBefore;
    finish();
    mDb->disableUndoRecording(!undo);
    return result;
}

AcDbDxfReadReport Reader::report() const {
    AcDbDxfReadReport out;
    out.refused = mRefused;
    // The value's line, after the code line at the position noted.
    if (mRefused > 0) out.firstRefusedLine = dxf::Tokenizer(mData, mSize).lineAt(mFirstRefusedPos) + 1;
    out.leftOut = mLeftOut;
    if (mLeftOut > 0) out.firstLeftOutLine = dxf::Tokenizer(mData, mSize).lineAt(mFirstLeftOutPos) + 1;
    if (*mEndDamage) out.endDamage = std::wstring(L"the file is damaged at its end: ") + mEndDamage;
    if (mEndCutRecord)
        out.endDamage += mEndLeftOut.empty() ? std::wstring(L"; its last record is not whole and is left out")
                                             : L"; its last record, " + mEndLeftOut + L", is not whole and is left out";
    out.sectionsNotKept = mSkippedSections;
    out.mergedRecords = mMerged;
    out.undefinedBlocks = mUndefinedBlocks;
    out.undefinedBlockReferences = mUndefinedBlockReferences;
    return out;
}

} // namespace

Acad::ErrorStatus acdbDxfReadBuffer(AcDbDatabase* db, const char* data, std::size_t size,
                                    AcDbDxfReadReport* report) {
    if (report) *report = AcDbDxfReadReport();
    if (db == nullptr) return Acad::eNullObjectPointer;
    if (data == nullptr && size > 0) return Acad::eInvalidInput;
    Acad::ErrorStatus es = Acad::eOk;
    // A binary file is read as the text its groups make.
    std::string fromBinary;
    dxf::BinaryStop binaryStop;
    const bool binary = dxf::isBinaryDxf(data, size);
    if (binary && (es = dxf::binaryToText(data, size, fromBinary, binaryStop, kMaxFileSize)) == Acad::eOk) {
        data = fromBinary.data();
        size = fromBinary.size();
    }
    if (es == Acad::eOk) {
        Reader reader(db, data ? data : "", size, binary);
        es = reader.run();
        if (report && es == Acad::eOk) *report = reader.report();
    }
    if (report && binary && es != Acad::eOk) report->refusal = dxf::binaryRefusal(binaryStop, es);
    // As the host: once a drawing's objects are read (its construction was
    // announced before).
    if (es == Acad::eOk) acrxEvent->fire([db](AcRxEventReactor* r) { r->initialDwgFileOpenComplete(db); });
    return es;
}

Acad::ErrorStatus acdbDxfInDatabase(AcDbDatabase* db, const wchar_t* path, AcDbDxfReadReport* report) {
    if (report) *report = AcDbDxfReadReport();
    if (db == nullptr) return Acad::eNullObjectPointer;
    if (path == nullptr || *path == 0) return Acad::eInvalidFileName;
    if (db->approxNumObjects() != 0) return Acad::eInvalidInput;
    std::string native = platform::MapPath(path);
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Acad::eFileNotFound : Acad::eFileAccessErr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Acad::eFileAccessErr;
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        return Acad::eDxfReadAborted;
    }
    std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size == 0) {
        ::close(fd);
        return Acad::eBadDxfSequence;
    }
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return Acad::eFileAccessErr;
    Acad::ErrorStatus es = acdbDxfReadBuffer(db, static_cast<const char*>(map), size, report);
    ::munmap(map, size);
    if (es == Acad::eOk) {
        db->setFilename(path);
        dbimpl::ResetModifications(db);
    }
    return es;
}
