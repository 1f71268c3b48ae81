// The registry of the classes a reader may build where it expects a base.
#include "sitemodel/base/createbyname.h"

#include "base/codepage.h"
#include "db/acstring.h"
#include "db/dbfiler.h"
#include "makerlibs/corelib.h"
#include "mfc/object.h"

#include <map>
#include <set>
#include <string>

namespace sitemodel {
namespace {

// Built on first use, so a call made during another file's static initialisation finds it ready.
// The key is the base, so one name may be allowed for one base and refused for another.
std::map<const CRuntimeClass*, std::set<std::wstring>>& Allowed() {
    static std::map<const CRuntimeClass*, std::set<std::wstring>> allowed;
    return allowed;
}

} // namespace

bool AllowClass(const CRuntimeClass* base, const wchar_t* className) {
    if (base == nullptr || className == nullptr) return false;
    const CRuntimeClass* cls = corelib::FindRuntimeClass(className);
    // A class without a create function, as an abstract one has none, is refused here, before a
    // record can name it.
    if (cls == nullptr || cls->m_pfnCreateObject == nullptr || !cls->IsDerivedFrom(base)) return false;
    Allowed()[base].insert(className);
    return true;
}

void ForgetAllowedClasses(const CRuntimeClass* base) {
    if (base == nullptr)
        Allowed().clear();
    else
        Allowed().erase(base);
}

bool IsClassAllowed(const CRuntimeClass* base, const wchar_t* className) {
    if (base == nullptr || className == nullptr) return false;
    const auto found = Allowed().find(base);
    // Looks only under this very base; a name allowed for one of its ancestors or descendants does
    // not count.
    return found != Allowed().end() && found->second.count(className) > 0;
}

CObject* CreateObjectByName(const wchar_t* className, const CRuntimeClass* base) {
    if (!IsClassAllowed(base, className)) return nullptr;
    // The registry keeps names, not class pointers, so the class is looked up again and its
    // descent checked again at the time of building.
    const CRuntimeClass* cls = corelib::FindRuntimeClass(className);
    if (cls == nullptr || !cls->IsDerivedFrom(base)) return nullptr;
    return cls->CreateObject();
}

Acad::ErrorStatus ReadObjectByName(AcDbDwgFiler* filer, const CRuntimeClass* base, CObject*& object) {
    // Cleared first, so the caller's pointer is null on each failing return.
    object = nullptr;
    AcString name;
    if (Acad::ErrorStatus es = filer->readString(name); es != Acad::eOk) return es;
    object = CreateObjectByName(name.kwszPtr(), base);
    if (object == nullptr) {
        // The filer is marked too, so a caller that looks only at the filer's status later still
        // sees the failure. On success just the name has been read; the object's own fields are
        // still to come.
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

Acad::ErrorStatus WriteClassName(AcDbDwgFiler* filer, const CObject* object) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    const CRuntimeClass* cls = object->GetRuntimeClass();
    return filer->writeString(platform::Utf8ToWide(cls->m_lpszClassName).c_str());
}

} // namespace sitemodel
