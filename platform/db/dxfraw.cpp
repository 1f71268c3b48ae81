/*
 * Keeps records that the reader makes no other class for as proxies: a Record holds the type name,
 * the class details and the ordered list of group codes with their texts. The reader's fillRaw
 * fills that Record, and dwgOut and dwgIn carry it through a DWG filer behind the base class's own
 * data. The object and entity proxies share the Record type and the helpers here, and a macro
 * stamps their common methods onto two different bases. Erasing and property changes first pass
 * through allows, which weighs the class's proxy flags. The proxy classes must be registered
 * before the reader's classify walks the class dictionary.
 */
#include "db/dbfiler.h"
#include "dxfinternal.h"
#include "dxfio.h"

// Both proxy classes register under real DXF names, so the reader's classify finds them in the
// class registry. It drops such a match on purpose, so that a file's own ACAD_PROXY_OBJECT record
// is kept group by group like any other raw record.
ACRX_DXF_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACAD_PROXY_OBJECT, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACAD_PROXY_ENTITY, "Host Classes")

namespace dxfimpl {
// Reader::run calls this for every file. The initialiser of the function's static runs once per
// process, and concurrent first callers wait for it. The hierarchy is built last because it has to
// include the two classes just initialised.
void registerRawClasses() {
    static bool done = [] {
        AcDbProxyObject::rxInit();
        AcDbProxyEntity::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)done;
}
} // namespace dxfimpl

namespace {
// 16,777,216, the same limit the reader sets on the groups of one record. A count equal to it is
// still accepted.
constexpr Adesk::Int32 kMaxRawGroups = 1 << 24;

// Writes the byte count and then the raw bytes, so the value needs no terminator and no character
// conversion: "1.5" becomes 3 and three bytes, an empty value just the count 0.
void writeText(AcDbDwgFiler* f, const std::string& s) {
    f->writeInt32(static_cast<Adesk::Int32>(s.size()));
    if (!s.empty()) f->writeBytes(s.data(), s.size());
}
// Counterpart of writeText. It can return false while the filer still reports eOk, when the length
// itself is out of range, so the caller has to set an error in that case.
bool readText(AcDbDwgFiler* f, std::string& s) {
    Adesk::Int32 n = 0;
    // The length comes from the data, so it is bounded before it sizes the string below.
    if (f->readInt32(&n) != Acad::eOk || n < 0 || static_cast<std::size_t>(n) > dxf::kMaxValueLength)
        return false;
    s.resize(static_cast<std::size_t>(n));
    return n == 0 || f->readBytes(s.data(), s.size()) == Acad::eOk;
}
} // namespace

// The order of writes is the format: dwgIn reads the same fields in the same sequence, so a change
// here needs the same change there.
Acad::ErrorStatus AcDbProxyObject::Record::dwgOut(AcDbDwgFiler* f) const {
    f->writeString(type.c_str());
    f->writeString(className.c_str());
    f->writeString(appName.c_str());
    f->writeInt32(proxyFlags);
    f->writeBool(hasClass);
    f->writeInt32(static_cast<Adesk::Int32>(groups.size()));
    for (const auto& [code, value] : groups) {
        // Group codes run from -5 to 1071, so 16 bits hold them.
        f->writeInt16(static_cast<Adesk::Int16>(code));
        writeText(f, value);
    }
    return f->filerStatus();
}

// Reads everything into locals and assigns the members only at the end, so a failed read leaves
// the Record as it was.
Acad::ErrorStatus AcDbProxyObject::Record::dwgIn(AcDbDwgFiler* f) {
    AcString t, c, a;
    f->readString(t);
    f->readString(c);
    f->readString(a);
    Adesk::Int32 flags = 0, n = 0;
    f->readInt32(&flags);
    bool has = false;
    f->readBool(&has);
    f->readInt32(&n);
    // One check covers all the header reads above, before n is trusted as a loop bound.
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    if (n < 0 || n > kMaxRawGroups) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    // No space is reserved from n: the list grows only with groups really read, so a large count
    // over short data costs little memory.
    std::vector<std::pair<int, std::string>> g;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        Adesk::Int16 code = 0;
        std::string v;
        if (f->readInt16(&code) != Acad::eOk || !readText(f, v)) {
            // Sets an error only where the filer has none, which is the case of a bad text length.
            // An error the filer already holds is passed on unchanged.
            if (f->filerStatus() == Acad::eOk) f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        g.emplace_back(code, std::move(v));
    }
    type = t.GetString();
    className = c.GetString();
    appName = a.GetString();
    proxyFlags = flags;
    hasClass = has;
    groups = std::move(g);
    return f->filerStatus();
}

// ---------------------------------------------------------------------------

namespace {
// The ids of the handle groups (320-369) of the class data.
Acad::ErrorStatus referencesOf(const AcDbObject* o, const AcDbProxyObject::Record& rec,
                               AcDbObjectIdArray& ids) {
    // Emptied before the database check, so a caller that gets eNoDatabase also gets an empty
    // array.
    ids.setLogicalLength(0);
    AcDbDatabase* db = o->database();
    if (db == nullptr) return Acad::eNoDatabase;
    for (const auto& [code, value] : rec.groups) {
        // Both ends are included: a 330 is looked up, while a 5 or a 1005 is passed over though it
        // holds a handle too.
        if (code < 320 || code > 369) continue;
        AcDbObjectId id;
        // The false asks for no new id when the handle is unknown, so dangling references are
        // skipped silently. An object named by two groups is listed twice.
        if (db->getAcDbObjectId(id, false, AcDbHandle(value.c_str())) == Acad::eOk && !id.isNull())
            ids.append(id);
    }
    return Acad::eOk;
}

// hasClass is set by fillRaw when the CLASSES section describes the record's type. With a class,
// the flag's bit decides: flags 5 allow flag 4 and refuse flag 2.
bool allows(const AcDbProxyObject::Record& rec, int flag) {
    // Entity kinds without a class record are this program's own kinds it
    // cannot make (meshes, leaders ...): erasing them is always allowed.
    return !rec.hasClass || (rec.proxyFlags & flag) != 0;
}
} // namespace

// The bodies are the same for both classes except for the BASE calls. Each proxy owns its mRec,
// and the pointers the accessors return point into it, so they last only while those strings are
// unchanged. An index out of range gives code 0 and an empty value. Only erasing is checked
// against the flags, so unerasing goes straight to the base. dwgInFields stops if the base failed,
// because the Record's data follows the base's in the stream.
#define PROXY_COMMON(CLASS, BASE)                                                                            \
    CLASS::~CLASS() {                                                                                        \
        delete mRec;                                                                                         \
    }                                                                                                        \
    const wchar_t* CLASS::originalDxfName() const {                                                          \
        return mRec->type.c_str();                                                                           \
    }                                                                                                        \
    const wchar_t* CLASS::originalClassName() const {                                                        \
        return mRec->className.c_str();                                                                      \
    }                                                                                                        \
    const wchar_t* CLASS::applicationDescription() const {                                                   \
        return mRec->appName.c_str();                                                                        \
    }                                                                                                        \
    int CLASS::proxyFlags() const {                                                                          \
        return mRec->proxyFlags;                                                                             \
    }                                                                                                        \
    Acad::ErrorStatus CLASS::getReferences(AcDbObjectIdArray& ids) const {                                   \
        return referencesOf(this, *mRec, ids);                                                               \
    }                                                                                                        \
    int CLASS::numGroups() const {                                                                           \
        return static_cast<int>(mRec->groups.size());                                                        \
    }                                                                                                        \
    int CLASS::groupCode(int i) const {                                                                      \
        return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].first : 0;              \
    }                                                                                                        \
    const char* CLASS::groupValue(int i) const {                                                             \
        return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].second.c_str() : "";    \
    }                                                                                                        \
    Acad::ErrorStatus CLASS::subErase(bool erasing) {                                                        \
        if (erasing && !allows(*mRec, kEraseAllowed)) return Acad::eNotAllowedForThisProxy;                  \
        return BASE::subErase(erasing);                                                                      \
    }                                                                                                        \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* f) const {                                           \
        BASE::dwgOutFields(f);                                                                               \
        return mRec->dwgOut(f);                                                                              \
    }                                                                                                        \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* f) {                                                  \
        BASE::dwgInFields(f);                                                                                \
        if (f->filerStatus() != Acad::eOk) return f->filerStatus();                                          \
        return mRec->dwgIn(f);                                                                               \
    }

// The Record exists from construction on, because the accessors dereference mRec without a null
// check.
AcDbProxyObject::AcDbProxyObject() : mRec(new Record) {}
PROXY_COMMON(AcDbProxyObject, AcDbObject)
AcDbProxyEntity::AcDbProxyEntity() : mRec(new AcDbProxyObject::Record) {}
PROXY_COMMON(AcDbProxyEntity, AcDbEntity)
#undef PROXY_COMMON

// A change the class's proxy flags allow goes to the entity's own
// property (and into a save); any other answers eNotAllowedForThisProxy.
#define PROXY_CHANGE(FLAG, CALL)                                                                             \
    if (!allows(*mRec, FLAG)) return Acad::eNotAllowedForThisProxy;                                          \
    Acad::ErrorStatus es = CALL;                                                                             \
    if (es == Acad::eOk) mRec->propertiesChanged = true;                                                     \
    return es;

Acad::ErrorStatus AcDbProxyEntity::transformBy(const AcGeMatrix3d& xform) {
    // The groups keep the geometry as the class wrote it: nothing here can
    // move it, whatever the flags say.
    (void)xform;
    return Acad::eNotAllowedForThisProxy;
}
// The base is called by its qualified name, since an unqualified call would come back to this
// override. The reader also calls the AcDbEntity setters directly, so loading a file neither meets
// the flag check nor marks propertiesChanged.
Acad::ErrorStatus AcDbProxyEntity::setColor(const AcCmColor& color, bool doSubents) {
    PROXY_CHANGE(kColorChangeAllowed, AcDbEntity::setColor(color, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setColorIndex(Adesk::UInt16 color, bool doSubents) {
    PROXY_CHANGE(kColorChangeAllowed, AcDbEntity::setColorIndex(color, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setLayer(const wchar_t* newVal, bool doSubents, bool allowHiddenLayer) {
    PROXY_CHANGE(kLayerChangeAllowed, AcDbEntity::setLayer(newVal, doSubents, allowHiddenLayer))
}
// The overloads by name and by id test the same flag, so neither form gets round a refusal of the
// other.
Acad::ErrorStatus AcDbProxyEntity::setLayer(AcDbObjectId newVal, bool doSubents, bool allowHiddenLayer) {
    PROXY_CHANGE(kLayerChangeAllowed, AcDbEntity::setLayer(newVal, doSubents, allowHiddenLayer))
}
Acad::ErrorStatus AcDbProxyEntity::setLinetype(const wchar_t* newVal, bool doSubents) {
    PROXY_CHANGE(kLinetypeChangeAllowed, AcDbEntity::setLinetype(newVal, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setLinetype(AcDbObjectId newVal, bool doSubents) {
    PROXY_CHANGE(kLinetypeChangeAllowed, AcDbEntity::setLinetype(newVal, doSubents))
}
// If the base rejects the value, its error is returned as it is and propertiesChanged stays
// untouched.
Acad::ErrorStatus AcDbProxyEntity::setLinetypeScale(double newval, bool doSubents) {
    PROXY_CHANGE(kLinetypeScaleChangeAllowed, AcDbEntity::setLinetypeScale(newval, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setLineWeight(AcDb::LineWeight newVal, bool doSubents) {
    PROXY_CHANGE(kLineWeightChangeAllowed, AcDbEntity::setLineWeight(newVal, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setVisibility(AcDb::Visibility newVal, bool doSubents) {
    PROXY_CHANGE(kVisibilityChangeAllowed, AcDbEntity::setVisibility(newVal, doSubents))
}
Acad::ErrorStatus AcDbProxyEntity::setPlotStyleName(const wchar_t* newName, bool doSubents) {
    PROXY_CHANGE(kPlotStyleNameChangeAllowed, AcDbEntity::setPlotStyleName(newName, doSubents))
}
// Refuses callers only: a transparency given in the file is still applied, through the reader's
// direct base-class call.
Acad::ErrorStatus AcDbProxyEntity::setTransparency(const AcCmTransparency&, bool) {
    // No flag allows it.
    return Acad::eNotAllowedForThisProxy;
}
#undef PROXY_CHANGE
