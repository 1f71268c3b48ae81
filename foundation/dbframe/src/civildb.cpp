// The civil object root, styles and the style dictionaries.
#include "dbframe/civildb.h"

#include "classtable.h"
#include "filedversion.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "dbframe/civilobject.h"
#include "dbframe/dbutil.h"

namespace Tarvel {

// Stores styles in nested dictionaries: the named-object dictionary holds KV_CIVIL_DICTIONARY,
// which holds CIVIL_STYLES, which holds one dictionary for each style class under the class name.
// InitCivilStyles builds this tree and gives empty class dictionaries a default style; it has to
// run before styles can be added or looked up by class. The lookups go through
// GetCivilStyleDictionary, whose null id makes the open that follows fail. A style does not store
// its own name: the name is its key in the owning dictionary.
const wchar_t* const kCivilDictionaryName = L"KV_CIVIL_DICTIONARY";
const wchar_t* const kCivilStylesName = L"CIVIL_STYLES";
const wchar_t* const kDefaultCivilStyleName = L"标准";

namespace {
// A style asked for its name while it is in no dictionary.
constexpr auto kStyleNotInDictionary = static_cast<Acad::ErrorStatus>(222);

// The working database may itself be null, so callers that use the result directly check it.
AcDbDatabase* Resolve(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// An object already open for write reports eWasOpenForWrite, which is as good as a successful
// upgrade here.
bool Writable(AcDbObject* object) {
    const Acad::ErrorStatus es = object->upgradeOpen();
    return es == Acad::eOk || es == Acad::eWasOpenForWrite;
}

// A proper style class: strictly derived from CCivilDbStyle.
bool IsStyleClass(AcRxClass* cls) {
    return cls != nullptr && cls != CCivilDbStyle::desc() && cls->isDerivedFrom(CCivilDbStyle::desc());
}

// The entry of the open dictionary, open for read, made as `make` gives
// it when missing (the dictionary upgraded to write); null when it can be
// neither found nor made. An entry that exists but cannot be opened (open
// for write elsewhere) is never replaced.
template <class Make> AcDbObject* EntryOrMake(AcDbDictionary* dict, const wchar_t* key, Make&& make) {
    AcDbObject* entry = nullptr;
    AcDbObjectId id;
    if (dict->getAt(key, id) == Acad::eOk) {
        if (acdbOpenAcDbObject(entry, id, AcDb::kForRead) != Acad::eOk) return nullptr;
        return entry;
    }
    // The upgrade waits until the entry is known to be missing, so an existing entry needs no more
    // than read access to the dictionary.
    if (!Writable(dict)) return nullptr;
    AcDbObject* made = make();
    if (made == nullptr) return nullptr;
    if (dict->setAt(key, made, id) != Acad::eOk) {
        // The dictionary has not taken the object, so it still belongs to this function.
        delete made;
        return nullptr;
    }
    // From here the database owns the object. It is closed and opened again for read, so a new
    // entry reaches the caller in the same state as an existing one. The caller has to close it.
    made->close();
    if (acdbOpenAcDbObject(entry, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return entry;
}

// Gives the class its style dictionary with a default "标准" when it has
// none or an empty one; eNotApplicable for a class that is no style class.
Acad::ErrorStatus InitCivilStyleDictionary(AcRxClass* cls, AcDbDictionary* styles) {
    if (!IsStyleClass(cls)) return Acad::eNotApplicable;
    AcDbObject* entry = EntryOrMake(styles, cls->name(), [] { return new AcDbDictionaryWithDefault; });
    if (entry == nullptr) return Acad::eNotApplicable;
    // An entry of another dictionary type gives null here and is left unchanged. A dictionary that
    // already has styles is not touched either, so repeated calls do not add the default style
    // again.
    auto* dict = AcDbDictionaryWithDefault::cast(entry);
    if (dict != nullptr && dict->numEntries() == 0 && Writable(dict)) {
        if (auto* style = CCivilDbStyle::cast(cls->create())) {
            // The defaults are set while the style is still outside the dictionary, so it is
            // complete when it enters the database.
            style->SetDefaults(styles->database());
            AcDbObjectId id;
            if (dict->setAt(kDefaultCivilStyleName, style, id) == Acad::eOk) {
                style->close();
                // The default id can only be set now, because setAt is what gives the style its
                // id.
                dict->setDefaultId(id);
            } else {
                delete style;
            }
        }
    }
    entry->close();
    return Acad::eOk;
}
} // namespace

// ---------------------------------------------------------------------------
// The root

DBFRAME_DEFINE_DB_CLASS(CCivilDbObject, AcDbObject, L"CIVIL_OBJECT", kObjectProxyFlags)

void CCivilDbObject::SetDefaults(AcDbDatabase*) {}

// The class has no data of its own but writes a version number after the base class fields.
// dwgInFields reads in the same order, so a change here has to be matched there.
Acad::ErrorStatus CCivilDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbObject::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return ReadVersion(filer, kCurrentVersionNumber, version);
}

// Unlike the DWG form, DXF output carries no version number for this class, and dxfInFields
// accordingly looks for none.
Acad::ErrorStatus CCivilDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbObject::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// Styles

DBFRAME_DEFINE_DB_CLASS(CCivilDbStyle, CCivilDbObject, L"CIVIL_STYLE", kObjectProxyFlags)

Acad::ErrorStatus CCivilDbStyle::GetName(CString& name) const {
    assertReadEnabled();
    // Without an owner there is no dictionary and therefore no key to serve as the name.
    if (ownerId().isNull()) return kStyleNotInDictionary;
    AcDbDictionary* owner = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(owner, ownerId(), AcDb::kForRead); es != Acad::eOk) return es;
    AcString key;
    const Acad::ErrorStatus es = owner->nameAt(objectId(), key);
    // The owner is closed before the status is looked at, so a failed lookup leaves nothing open.
    // The caller's name is changed on success only.
    owner->close();
    if (es != Acad::eOk) return es;
    name = key.kwszPtr();
    return Acad::eOk;
}

// Renaming changes the key in the owning dictionary, not the style, which is why the owner is
// opened for write. The present key has to be found first, as setName works from the old key to
// the new one.
Acad::ErrorStatus CCivilDbStyle::SetName(const wchar_t* name) {
    assertWriteEnabled();
    if (ownerId().isNull()) return kStyleNotInDictionary;
    AcDbDictionary* owner = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(owner, ownerId(), AcDb::kForWrite); es != Acad::eOk) return es;
    AcString key;
    Acad::ErrorStatus es = owner->nameAt(objectId(), key);
    if (es == Acad::eOk && !owner->setName(key.kwszPtr(), name)) {
        // Another entry holds the name, or the dictionary takes no such key.
        AcDbObjectId holder;
        // With styles A and B in the dictionary, renaming A to B finds B held by another id and
        // gives eDuplicateKey. A null or empty name, or a name that no other entry holds, gives
        // eInvalidKey.
        es = name && *name && owner->getAt(name, holder) == Acad::eOk && holder != objectId()
                 ? Acad::eDuplicateKey
                 : Acad::eInvalidKey;
    }
    owner->close();
    return es;
}

CString CCivilDbStyle::GetDescription() const {
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus CCivilDbStyle::SetDescription(const wchar_t* text) {
    assertWriteEnabled();
    // A null text is stored as an empty description.
    m_description = text ? text : L"";
    return Acad::eOk;
}

// The dictionary is chosen by the style's run-time class, so each derived class lands in its own.
// If InitCivilStyles has not made that dictionary, the id is null and the open fails before the
// style is changed.
Acad::ErrorStatus CCivilDbStyle::AddToDatabase(const wchar_t* name, AcDbObjectId& id, AcDbDatabase* db) {
    db = Resolve(db);
    AcDbDictionary* dict = nullptr;
    const AcDbObjectId dictId = GetCivilStyleDictionary(isA(), db);
    if (Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForWrite); es != Acad::eOk) return es;
    SetDefaults(db);
    // On success the database owns the style, which is still open and has to be closed by the
    // caller. On failure it remains the caller's to delete.
    const Acad::ErrorStatus es = dict->setAt(name, this, id);
    dict->close();
    return es;
}

// Both arrays stay empty here, so SetDefaults has nothing to do for a style without display
// components.
void CCivilDbStyle::GetDisplayComponents(CStringArray&, AcArray<CCivilObject*>&, int) {}

// Passes the defaults on to each component that GetDisplayComponents lists; null components are
// skipped. The names are collected only because that method delivers both arrays.
void CCivilDbStyle::SetDefaults(AcDbDatabase* db) {
    CStringArray names;
    AcArray<CCivilObject*> components;
    GetDisplayComponents(names, components, 0);
    for (int i = 0; i < components.length(); ++i)
        if (components[i]) components[i]->SetDefaults(db);
}

Acad::ErrorStatus CCivilDbStyle::GetStyleId(AcRxClass* styleClass, const wchar_t* name, AcDbObjectId& id,
                                            AcDbDatabase* db) {
    AcDbDictionary* dict = nullptr;
    const AcDbObjectId dictId = GetCivilStyleDictionary(styleClass, Resolve(db));
    if (Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForRead); es != Acad::eOk) return es;
    // A name that is not in the dictionary comes back as the error of getAt.
    const Acad::ErrorStatus es = dict->getAt(name, id);
    dict->close();
    return es;
}

Acad::ErrorStatus CCivilDbStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    // This is the second version number in the record, after the one from CCivilDbObject. Each
    // class counts its own, so the two can change independently.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_description.GetString());
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    // Data newer than this code knows cannot be read field by field, so the host is told to keep
    // the object as a proxy.
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    // The description exists from version 2 on. A version 1 record ends after the number, and
    // reading a string there would run past the data of this class; the description then keeps its
    // present value.
    if (version >= 2) {
        AcString description;
        filer->readString(description);
        if (filer->filerStatus() == Acad::eOk) m_description = description.kwszPtr();
    }
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// The style dictionaries

AcDbObjectId GetCivilDictionary(AcDbDatabase* db) {
    return getNamedDictionaryId(kCivilDictionaryName, true, db);
}

// Builds the tree from the top down. Each dictionary is closed once its child is open, and
// existing entries are kept, so the call can be repeated on the same drawing.
Acad::ErrorStatus InitCivilStyles(AcDbDatabase* db, const AcArray<AcRxClass*>& styleClasses) {
    db = Resolve(db);
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbDictionary* nod = nullptr;
    if (Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbObject* civil = EntryOrMake(nod, kCivilDictionaryName, [] { return new AcDbDictionary; });
    nod->close();
    auto* civilDict = AcDbDictionary::cast(civil);
    // The entry could not be opened or made, or is no dictionary. The second case leaves an open
    // object that must be closed. The call ends with eOk either way.
    if (civilDict == nullptr) {
        if (civil) civil->close();
        return Acad::eOk;
    }
    AcDbObject* styles = EntryOrMake(civilDict, kCivilStylesName, [] { return new AcDbDictionary; });
    civilDict->close();
    auto* stylesDict = AcDbDictionary::cast(styles);
    if (stylesDict == nullptr) {
        if (styles) styles->close();
        return Acad::eOk;
    }
    // The result for a single class is not passed on, so a class that is no style class does not
    // keep the others from getting their dictionaries.
    for (int i = 0; i < styleClasses.length(); ++i)
        InitCivilStyleDictionary(styleClasses[i], stylesDict);
    stylesDict->close();
    return Acad::eOk;
}

// Walks the same path that InitCivilStyles builds and returns only an id, with all dictionaries
// closed again. Every failure gives the null id.
AcDbObjectId GetCivilStyleDictionary(AcRxClass* styleClass, AcDbDatabase* db) {
    if (!IsStyleClass(styleClass)) return AcDbObjectId();
    db = Resolve(db);
    AcDbDictionary* nod = nullptr;
    if (db == nullptr || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbDictionary* civil = getSubDictionary(kCivilDictionaryName, nod);
    nod->close();
    if (civil == nullptr) return AcDbObjectId();
    AcDbDictionary* styles = getSubDictionary(kCivilStylesName, civil);
    civil->close();
    if (styles == nullptr) return AcDbObjectId();
    AcDbObjectId id;
    // Clears whatever getAt may have left in the id, so that a failed lookup is plainly null.
    if (styles->getAt(styleClass->name(), id) != Acad::eOk) id.setNull();
    styles->close();
    return id;
}

// Only a dictionary with default can answer, so the open asks for that type. A missing dictionary
// or one of another type gives the null id.
AcDbObjectId getDefaultStyleId(AcRxClass* styleClass, AcDbDatabase* db) {
    AcDbDictionaryWithDefault* dict = nullptr;
    if (acdbOpenObject(dict, GetCivilStyleDictionary(styleClass, db), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    const AcDbObjectId id = dict->defaultId();
    dict->close();
    return id;
}

Acad::ErrorStatus setDefaultStyleId(AcRxClass* styleClass, const AcDbObjectId& styleId, AcDbDatabase* db) {
    AcDbDictionaryWithDefault* dict = nullptr;
    const AcDbObjectId dictId = GetCivilStyleDictionary(styleClass, db);
    if (Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForWrite); es != Acad::eOk) return es;
    // The new default is stored in the dictionary itself, so it is saved with the drawing and
    // holds for this style class alone.
    const Acad::ErrorStatus es = dict->setDefaultId(styleId);
    dict->close();
    return es;
}

// Appends to both arrays in step, so entries added at the same position belong to the same style.
// The arrays are not emptied first; a caller that wants only this class passes empty ones.
Acad::ErrorStatus getStyleList(AcRxClass* styleClass, CStringArray& names, AcDbObjectIdArray& ids,
                               AcDbDatabase* db) {
    AcDbDictionary* dict = nullptr;
    const AcDbObjectId dictId = GetCivilStyleDictionary(styleClass, db);
    if (Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; it && !it->done(); it->next()) {
        names.Add(CString(it->name()));
        ids.append(it->objectId());
    }
    // The iterator belongs to this function and is released before its dictionary is closed.
    delete it;
    dict->close();
    return Acad::eOk;
}

// Opens the style just to ask for its name, which GetName takes from the owning dictionary. An id
// of another object type fails at the open.
Acad::ErrorStatus getStyleName(const AcDbObjectId& styleId, CString& name) {
    CCivilDbStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, styleId, AcDb::kForRead); es != Acad::eOk) return es;
    const Acad::ErrorStatus es = style->GetName(name);
    style->close();
    return es;
}

} // namespace Tarvel
