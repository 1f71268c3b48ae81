// Creation of filed sub-objects by their stored run-time class name.
//
// An owned polymorphic sub-object is filed as its MFC run-time class name
// followed by its own fields. A reader never builds what the record names
// outright: the name must be registered as allowed for the base the reader
// expects (AllowClass) and name a creatable class derived from that base.
// Anything else is a filer error, so the object holding it comes back as a
// proxy instead of reading foreign bytes into the wrong class.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

struct CRuntimeClass;
class CObject;
class AcDbDwgFiler;

namespace sitemodel {

// Allows the class of that run-time name where a `base` is expected (the
// class must exist and derive from base; false and nothing registered
// otherwise). Registering twice is harmless.
bool AllowClass(const CRuntimeClass* base, const wchar_t* className);
// Forgets every class allowed for the base (null: for every base).
void ForgetAllowedClasses(const CRuntimeClass* base = nullptr);
// True when the name is allowed for the base.
bool IsClassAllowed(const CRuntimeClass* base, const wchar_t* className);

// A new default-constructed object of the allowed class, or null when the
// name is not allowed for the base (nothing is built then).
CObject* CreateObjectByName(const wchar_t* className, const CRuntimeClass* base);

// Reads a class name from the filer and creates the object: eOk with the
// new object (the caller owns it), else the filer's status or, for a name
// that is not allowed, eInvalidInput set as the filer's status; `object`
// is null then.
Acad::ErrorStatus ReadObjectByName(AcDbDwgFiler* filer, const CRuntimeClass* base, CObject*& object);
// Writes the object's run-time class name.
Acad::ErrorStatus WriteClassName(AcDbDwgFiler* filer, const CObject* object);

} // namespace sitemodel

#pragma GCC visibility pop
