// The civil object model's non-graphic roots and its styles.
//
// CCivilDbObject ("CIVIL_OBJECT") is the root of every civil non-graphic
// object; CCivilDbStyle ("CIVIL_STYLE") a named style. A style's name is
// the key under which it is stored in the style dictionary of its class:
//
//   named objects → "KV_CIVIL_DICTIONARY" → "CIVIL_STYLES"
//     → the style class's registered name (a dictionary with a default)
//       → the styles by name; the first one, "标准", is the default.
//
// Only classes strictly derived from CCivilDbStyle get a style dictionary.
// Filing: the host object's fields, then the class version (unsigned 32
// bits) of each class from the root down, then the class's own items (a
// style: its description, from version 2 on). A stored version above the
// class's own answers eMakeMeProxy before anything else is read. DXF
// carries only the host object's fields.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace Tarvel {

class CCivilObject;

extern const wchar_t* const kCivilDictionaryName;   // "KV_CIVIL_DICTIONARY"
extern const wchar_t* const kCivilStylesName;       // "CIVIL_STYLES"
extern const wchar_t* const kDefaultCivilStyleName; // "标准"

class CCivilDbObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbObject);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CCivilDbObject() = default;
    ~CCivilDbObject() override = default;
    CCivilDbObject(const CCivilDbObject&) = delete;
    CCivilDbObject& operator=(const CCivilDbObject&) = delete;

    // Sets a new object up for the drawing it is about to join.
    virtual void SetDefaults(AcDbDatabase* db);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
};

class CCivilDbStyle : public CCivilDbObject {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbStyle);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 2;

    CCivilDbStyle() = default;
    ~CCivilDbStyle() override = default;

    // The style's key in its dictionary; a status of 222 when the style is
    // in no dictionary.
    virtual Acad::ErrorStatus GetName(CString& name) const;
    // Renames the style's entry: 222 outside a dictionary, eDuplicateKey
    // when another style has the name, eInvalidKey for a name the
    // dictionary refuses; the name is unchanged then.
    virtual Acad::ErrorStatus SetName(const wchar_t* name);
    virtual CString GetDescription() const;
    virtual Acad::ErrorStatus SetDescription(const wchar_t* text);
    // Adds the style to the style dictionary of its class in the drawing
    // (null: the working drawing) under the name, set up for that drawing
    // first; the dictionary's status (the style stays outside then).
    virtual Acad::ErrorStatus AddToDatabase(const wchar_t* name, AcDbObjectId& id, AcDbDatabase* db);
    // Appends the display name and the address of each display component
    // the style holds (pointers into the open style, not to be freed).
    virtual void GetDisplayComponents(CStringArray& names, AcArray<CCivilObject*>& components, int kind);

    // Every display component set up for the drawing.
    void SetDefaults(AcDbDatabase* db) override;

    // The style of the class by name (db null: the working drawing).
    static Acad::ErrorStatus GetStyleId(AcRxClass* styleClass, const wchar_t* name, AcDbObjectId& id,
                                        AcDbDatabase* db = nullptr);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    CString m_description;
};

// "KV_CIVIL_DICTIONARY" of the drawing (null: the working drawing), made
// when missing.
AcDbObjectId GetCivilDictionary(AcDbDatabase* db = nullptr);
// Gives every style class of the array (others are skipped) a style
// dictionary with a default "标准" when it has none or it is empty; a
// dictionary that has entries is left as it is. The named-object
// dictionary's status, else eOk.
Acad::ErrorStatus InitCivilStyles(AcDbDatabase* db, const AcArray<AcRxClass*>& styleClasses);
// The style dictionary of the class, or the null id; nothing is made.
AcDbObjectId GetCivilStyleDictionary(AcRxClass* styleClass, AcDbDatabase* db = nullptr);
AcDbObjectId getDefaultStyleId(AcRxClass* styleClass, AcDbDatabase* db = nullptr);
Acad::ErrorStatus setDefaultStyleId(AcRxClass* styleClass, const AcDbObjectId& styleId,
                                    AcDbDatabase* db = nullptr);
// Appends the names and ids of the class's styles in dictionary order.
Acad::ErrorStatus getStyleList(AcRxClass* styleClass, CStringArray& names, AcDbObjectIdArray& ids,
                               AcDbDatabase* db = nullptr);
Acad::ErrorStatus getStyleName(const AcDbObjectId& styleId, CString& name);

} // namespace Tarvel

#pragma GCC visibility pop
