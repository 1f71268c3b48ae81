// The civil entity root: name, description and style.
#include "dbframe/civilentity.h"

#include "classtable.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "dbframe/civildb.h"
#include "dbframe/messages.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/sysvars.h"
#include "ed/aced.h"

namespace Tarvel {

// Gives civil entities a name, a description and a style, and carries these through undo, DWG and
// DXF. The setters compare first, save the old value as a partial undo record and then change the
// member; applyPartialUndo reads such a record and calls the same setters. Styles are held by id
// and found by name through the style dictionary of the entity's style class. CollectReferences
// reports the style to the clone code, and the name and list queries find their entities through
// the drawing's relation graph.
const wchar_t* const CCivilDbEntity::kDefaultDescription = L"描述";
// COM clients find the entity's automation class by this id, so it has to match the registered
// one.
const CLSID CCivilDbEntity::kAutomationClassId{0x0186C36C, 0x8869, 0x4EE5, {0x8E, 0xCF, 0x84, 0x5E, 0x0A, 0x3C, 0xEA, 0x23}};

DBFRAME_DEFINE_DB_CLASS(CCivilDbEntity, AcDbCurve, L"CIVIL_ENTITY", kEntityProxyFlags)

namespace {
// Written by dxfOutFields and expected by dxfInFields. Changing the text would make existing DXF
// files lose these fields on reading.
const wchar_t* const kSubclassMarker = L"CCivilDbEntity";

// What a partial undo record of the setters takes back.
enum UndoCode : Adesk::Int16 { kUndoName = 1, kUndoDescription = 2, kUndoStyle = 3 };

// Works on a copy, so the caller's text keeps its blanks. Null becomes an empty string.
CString Trimmed(const wchar_t* text) {
    CString trimmed(text ? text : L"");
    trimmed.Trim();
    return trimmed;
}

AcDbDatabase* Resolve(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// The tracked entities of the class in the drawing, erased ones left out.
void TrackedEntities(AcRxClass* cls, AcDbDatabase* db, AcDbObjectIdArray& ids) {
    // A drawing without a relation graph adds no ids, so the callers simply see no entities.
    if (CObjRelGraph* graph = getObjRelGraph(Resolve(db))) graph->GetObjects(ids, cls, false);
}
} // namespace

CCivilDbEntity::CCivilDbEntity() : m_description(kDefaultDescription) {}

CString CCivilDbEntity::GetName() const {
    assertReadEnabled();
    // A name of blanks only counts as no name, yet a real name is returned with its blanks as
    // stored. The fallback joins the class display name and the handle: "Road" and "2A" would give
    // "Road2A".
    if (!Trimmed(m_name).IsEmpty()) return m_name;
    CString display;
    getClassDisplayName(isA(), display);
    return display + objIdToHandleStr(objectId());
}

// The old value goes to the host's undo filer, when it keeps one, before
// the change.
AcDbDwgFiler* CCivilDbEntity::UndoRecord(Adesk::Int16 code) {
    // The first argument turns off the host's automatic undo copy of the whole object, as the
    // setters record just the changed value. The second still marks the object as modified. This
    // has to run even when there is no undo filer, because it also secures write access for the
    // setter.
    assertWriteEnabled(false, true);
    AcDbDwgFiler* filer = undoFiler();
    if (filer == nullptr) return nullptr;
    // The class tells the host whose applyPartialUndo data follows, and the code tells that method
    // which value to read. The setter appends the value itself.
    filer->writeAddress(CCivilDbEntity::desc());
    filer->writeInt16(code);
    return filer;
}

Acad::ErrorStatus CCivilDbEntity::SetName(const wchar_t* name) {
    const CString text(name ? name : L"");
    assertReadEnabled();
    // An unchanged name needs no write access and leaves no undo record, so read access is enough
    // up to here.
    if (text == m_name) return Acad::eOk;
    // The old name has to be written before the assignment below replaces it.
    if (AcDbDwgFiler* undo = UndoRecord(kUndoName)) undo->writeString(m_name.GetString());
    m_name = text;
    return Acad::eOk;
}

CString CCivilDbEntity::GetDescription() const {
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus CCivilDbEntity::SetDescription(const wchar_t* text) {
    const CString value(text ? text : L"");
    assertReadEnabled();
    if (value == m_description) return Acad::eOk;
    if (AcDbDwgFiler* undo = UndoRecord(kUndoDescription)) undo->writeString(m_description.GetString());
    m_description = value;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbEntity::SetStyleId(const AcDbObjectId& styleId) {
    assertReadEnabled();
    if (styleId == m_style) return Acad::eOk;
    // Written as a hard pointer, which is how applyPartialUndo reads it back.
    if (AcDbDwgFiler* undo = UndoRecord(kUndoStyle)) undo->writeHardPointerId(m_style);
    m_style = styleId;
    return Acad::eOk;
}

AcDbObjectId CCivilDbEntity::GetStyleId() const {
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus CCivilDbEntity::SetStyle(const wchar_t* styleName) {
    AcDbObjectId styleId;
    // The name is looked up among the styles of this entity's own style class. An entity outside
    // any database passes null, which GetStyleId turns into the working database. On failure the
    // present style stays.
    if (Acad::ErrorStatus es = CCivilDbStyle::GetStyleId(GetStyleClass(), styleName, styleId, database());
        es != Acad::eOk)
        return es;
    return SetStyleId(styleId);
}

Acad::ErrorStatus CCivilDbEntity::CollectReferences(CObjReferenceMap& references) const {
    assertReadEnabled();
    switch (references.GetMode()) {
    case CObjReferenceMap::kRelations:
        return references.AddDisplayReference(m_style);
    case CObjReferenceMap::kDeepClone:
    case CObjReferenceMap::kWblockClone:
        // Mark 1 for both kinds of cloning makes deepClone and wblockClone bring the style along
        // instead of mapping it to null.
        return references.AddReferenceInfo(new CObjReferenceInfo(m_style, 1, 1));
    default:
        return static_cast<Acad::ErrorStatus>(references.GetMode());
    }
}

// Compares effective names without surrounding blanks, so " A " clashes with "A", and a generated
// name counts as used too. Case matters. Entities that cannot be opened are passed over.
bool CCivilDbEntity::IsNameUsed(AcRxClass* cls, const wchar_t* name, AcDbDatabase* db) {
    const CString wanted = Trimmed(name);
    AcDbObjectIdArray ids;
    TrackedEntities(cls, db, ids);
    for (int i = 0; i < ids.length(); ++i) {
        CCivilDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString have = Trimmed(entity->GetName());
        entity->close();
        if (have == wanted) return true;
    }
    return false;
}

// Ids and names are appended in step. An entity that cannot be opened is left out of both arrays,
// so equal positions keep belonging together.
void CCivilDbEntity::GetEntityList(AcRxClass* cls, AcDbObjectIdArray& ids, CStringArray& names,
                                   AcDbDatabase* db) {
    AcDbObjectIdArray tracked;
    TrackedEntities(cls, db, tracked);
    for (int i = 0; i < tracked.length(); ++i) {
        CCivilDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, tracked[i], AcDb::kForRead) != Acad::eOk) continue;
        ids.append(tracked[i]);
        names.Add(entity->GetName());
        entity->close();
    }
}

void CCivilDbEntity::subSetDatabaseDefaults(AcDbDatabase* db) {
    CStreamEntity::subSetDatabaseDefaults(db);
    // A style that is already set survives; only a null one is replaced by the default of the
    // style class, which may itself be null when no style dictionary exists.
    if (m_style.isNull()) m_style = getDefaultStyleId(GetStyleClass(), db);
}

Acad::ErrorStatus CCivilDbEntity::getClassID(CLSID* pClsid) const {
    if (!pClsid) return Acad::eInvalidInput;
    *pClsid = kAutomationClassId;
    return Acad::eOk;
}

void CCivilDbEntity::list() const {
    CStreamEntity::list();
    acutPrintf(L"\n%12s  名称: %s", L" ", GetName().GetString());
    acutPrintf(L"\n%12s  描述: %s", L" ", GetDescription().GetString());
}

// Values are restored through the public setters, which record the present value in turn; that
// record is what lets the host redo the change. The reads follow the order in which UndoRecord and
// the setters wrote.
Acad::ErrorStatus CCivilDbEntity::applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) {
    if (cls == CCivilDbEntity::desc()) {
        Adesk::Int16 code = 0;
        filer->readInt16(&code);
        switch (code) {
        case kUndoName:
        case kUndoDescription: {
            AcString text;
            filer->readString(text);
            if (code == kUndoName)
                SetName(text.kwszPtr());
            else
                SetDescription(text.kwszPtr());
            break;
        }
        case kUndoStyle: {
            AcDbHardPointerId style;
            filer->readHardPointerId(&style);
            SetStyleId(style);
            break;
        }
        default:
            break;
        }
        return Acad::eOk;
    }
    // A record of a class above this one belongs to the base implementation. Records of unrelated
    // classes are ignored with eOk.
    for (AcRxClass* base = CCivilDbEntity::desc()->myParent(); base != nullptr; base = base->myParent())
        if (base == cls) return AcDbCurve::applyPartialUndo(filer, cls);
    return Acad::eOk;
}

// Field order is the format: version, name, description, style. The stored name is written, not
// the generated one, so an unnamed entity stays unnamed after loading.
Acad::ErrorStatus CCivilDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeHardPointerId(m_style);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    // Checked before the remaining fields are read, as a newer version may lay them out
    // differently.
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    AcString name, description;
    AcDbHardPointerId style;
    filer->readString(name);
    filer->readString(description);
    filer->readHardPointerId(&style);
    // All fields are read into locals first, so a failed read leaves the members unchanged rather
    // than half replaced.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_name = name.kwszPtr();
    m_description = description.kwszPtr();
    m_style = style;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, kSubclassMarker);
    // DXF stores the version as a signed 32-bit value, hence the cast here and the cast back when
    // reading.
    filer->writeInt32(90, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    filer->writeItem(1, m_name.GetString());
    filer->writeItem(2, m_description.GetString());
    filer->writeItem(340, m_style);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbEntity::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
    // Without the marker the data holds nothing for this class, and the members keep their values.
    if (!filer->atSubclassData(kSubclassMarker)) return filer->filerStatus();
    // The locals start from the present values, so a group missing from the file leaves its field
    // as it was.
    CString name = m_name, description = m_description;
    AcDbObjectId style = m_style;
    resbuf rb{};
    while (filer->readResBuf(&rb) == Acad::eOk) {
        bool known = true;
        switch (rb.restype) {
        case 90:
            // The comparison is unsigned, so a negative number counts as a very high version: -1
            // becomes 4294967295 and makes the object a proxy.
            if (static_cast<Adesk::UInt32>(rb.resval.rlong) > kCurrentVersionNumber)
                return Acad::eMakeMeProxy;
            break;
        case 1:
            name = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 2:
            description = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 340:
            // The id is cleared first, so a zero object name, which stands for no style, ends as
            // null rather than as the old style.
            style.setNull();
            if (rb.resval.rlname[0] != 0 || rb.resval.rlname[1] != 0)
                acdbGetObjectId(style, rb.resval.rlname);
            break;
        default:
            known = false;
            break;
        }
        if (!known) {
            // The first unknown group belongs to whoever reads next, such as a derived class with
            // its own marker, so it goes back to the filer before the loop ends.
            filer->pushBackItem();
            break;
        }
    }
    m_name = name;
    m_description = description;
    m_style = style;
    return filer->filerStatus();
}

} // namespace Tarvel
