// The root of the framework's own non-graphic database objects, the
// framework's dictionary in a drawing ("KV_DICTIONARY" in the named-object
// dictionary) and the drawing variables objects kept in it.
//
// Filing: the host object's fields, then the class version (unsigned 32
// bits). A stored version above the class's own answers eMakeMeProxy before
// anything else is read, so the host keeps the object as a proxy. DXF
// carries only the host object's fields.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

namespace Tarvel {

extern const wchar_t* const kFrameworkDictionaryName; // "KV_DICTIONARY"

class CDbObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(CDbObject);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CDbObject() = default;
    ~CDbObject() override = default;
    CDbObject(const CDbObject&) = delete;
    CDbObject& operator=(const CDbObject&) = delete;

    virtual BOOL IsDataValid(int) { return TRUE; }
    // Called once on a new object with the drawing it is about to join.
    virtual void SetDefaults(AcDbDatabase*) {}

    Acad::ErrorStatus subClose() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
};

// The base of per-drawing variables objects: one object of each derived
// class in a drawing, under "KV_DICTIONARY" → "KV_VARS" → the class's DXF
// name. Filing: CDbObject's record, then this class's version.
class CDbVars : public CDbObject {
public:
    ACRX_DECLARE_MEMBERS(CDbVars);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CDbVars() = default;
    ~CDbVars() override = default;

    virtual void ReservedHookA() {}
    virtual void ReservedHookB() {}
    virtual void ReservedHookC() {}

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
};

// The id of the drawing's object of the class (null: the working drawing),
// made with the class's defaults when asked; the null id when there is
// none, or when the class is not a proper descendant of CDbVars.
AcDbObjectId GetVarsId(AcRxClass* cls, AcDbDatabase* db = nullptr, bool create = true);
// The object of exactly that class, opened in the mode (the caller closes
// it); null when there is none or the stored object is of another class.
CDbVars* OpenVars(AcRxClass* cls, AcDb::OpenMode mode, AcDbDatabase* db = nullptr);

// The id of "KV_DICTIONARY" in the drawing's named-object dictionary
// (null: the working drawing), made when missing; the null id when it can
// be neither found nor made.
AcDbObjectId GetDictionaryId(AcDbDatabase* db = nullptr);

} // namespace Tarvel

#pragma GCC visibility pop
