// The root of the civil object model's entities ("CIVIL_ENTITY"): an
// entity with a name, a description and a style (an object of a
// CCivilDbStyle class, dbframe/civildb.h). The graphics and curve protocol
// is its base's (dbframe/streamentity.h).
//
// Filing: the host entity's fields, the class version (unsigned 32 bits),
// the name, the description and the style (a hard pointer); a stored
// version above the class's own answers eMakeMeProxy before the name is
// read. DXF: after the host entity's groups, 100 "CCivilDbEntity", 90 the
// version, 1 the name, 2 the description, 340 the style; reading takes the
// same groups back (a version above the class's own answers eMakeMeProxy).
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/streamentity.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace Tarvel {

class CCivilDbEntity : public CStreamEntity {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbEntity);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;
    static const wchar_t* const kDefaultDescription; // "描述"
    // The class of the automation object through which the host's property
    // palette shows a civil entity ("{0186C36C-8869-4EE5-8ECF-845E0A3CEA23}",
    // served by comwrap).
    static const CLSID kAutomationClassId;

    CCivilDbEntity();
    ~CCivilDbEntity() override = default;

    // The name; when it is empty or only blanks, the class's display name
    // followed by the entity's handle in hexadecimal.
    virtual CString GetName() const;
    // The setters change nothing and record nothing when the value is the
    // one the entity has; otherwise they record the old value in the host's
    // undo filer (the class, a 16-bit code 1 name, 2 description, 3 style,
    // the old value), so that undo sets it back and redo sets it again.
    virtual Acad::ErrorStatus SetName(const wchar_t* name);
    virtual CString GetDescription() const;
    virtual Acad::ErrorStatus SetDescription(const wchar_t* text);
    virtual Acad::ErrorStatus SetStyleId(const AcDbObjectId& styleId);
    // The style of that name in the style dictionary of GetStyleClass in the
    // entity's drawing: the dictionary's status when it cannot be opened or
    // has no such style (the style unchanged).
    virtual Acad::ErrorStatus SetStyle(const wchar_t* styleName);
    // The style class whose dictionary holds the entity's styles; null.
    virtual AcRxClass* GetStyleClass() const { return nullptr; }
    AcDbObjectId GetStyleId() const;

    // Relations: the style displays the entity; clones take the style
    // along. Another mode adds nothing and answers the mode's value.
    Acad::ErrorStatus CollectReferences(CObjReferenceMap& references) const override;

    // Whether an entity of the class in the drawing (null: the working
    // drawing) has the name; names compared without surrounding blanks.
    static bool IsNameUsed(AcRxClass* cls, const wchar_t* name, AcDbDatabase* db = nullptr);
    // Appends the entities of the class with their names.
    static void GetEntityList(AcRxClass* cls, AcDbObjectIdArray& ids, CStringArray& names,
                              AcDbDatabase* db = nullptr);

    // Cloning (src/civilclone.cpp): after the host's clone, what
    // CollectReferences reports goes by its marks (1 cloned along, 2 the
    // null id in the clone). deepClone clones referenced entities when
    // copying (context kDcCopy) and referenced objects when copying or
    // inserting (kDcInsert, kDcInsertCopy); wblockClone clones both in a
    // write block (kDcWblock). An entity the map already holds a clone of
    // is not cloned again (0, no clone handed out).
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                  Adesk::Boolean isPrimary = true) const override;
    // Deep-clones the entity into owner (a block of the map's destination).
    static Acad::ErrorStatus CloneReferencedEntity(const AcDbObjectId& id, AcDbObject* owner,
                                                   AcDbIdMapping& idMap, Adesk::Boolean isPrimary);
    // An object held by a dictionary: mapped to the entry of the same key
    // in the dictionary at the same path in the destination drawing when
    // there is one, otherwise cloned into it under that key (an entry of
    // the destination is never replaced). A null id or one the map holds
    // answers 0; a path missing in the destination, its lookup's status.
    static Acad::ErrorStatus CloneDictionaryEntry(const AcDbObjectId& id, AcDbIdMapping& idMap);
    // The dictionary at the same path of keys below the named-object
    // dictionary in the destination drawing.
    static Acad::ErrorStatus MapDictionaryPath(const AcDbObjectId& sourceDictId, AcDbObjectId& destDictId,
                                               AcDbDatabase* sourceDb, AcDbDatabase* destDb);

    // The default style of the style class when the entity has none.
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    // kAutomationClassId.
    Acad::ErrorStatus getClassID(CLSID* pClsid) const override;
    // The host's listing, then the name and the description.
    void list() const override;
    // Takes back a change the setters recorded; records of the base classes
    // go to the host's entity.
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    AcDbDwgFiler* UndoRecord(Adesk::Int16 code);

    CString m_name;
    CString m_description;
    AcDbObjectId m_style;
};

} // namespace Tarvel

#pragma GCC visibility pop
