// Shared by the drawing file reader and writer; not part of the interface
// other folders use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbproxypicture.h"
#include "db/dxffile.h"

#include <memory>

#include <string>
#include <utility>
#include <vector>

// The subclass marker after which an object's dwgOutFields record follows as
// group 90 (its size) and groups 310 (the bytes).
inline constexpr const wchar_t* kDxfDwgDataMarker = L"AcDbDwgFilerData";
inline constexpr const char* kDxfDwgDataMarkerUtf8 = "AcDbDwgFilerData";

struct AcDbProxyObject::Record {
    std::wstring type;      // DXF type name (group 0)
    std::wstring className; // from the CLASSES section, may be empty
    std::wstring appName;
    int proxyFlags = 0;
    bool hasClass = false;                           // the type came with a CLASSES record
    std::vector<std::pair<int, std::string>> groups; // class data as read
    // An entity proxy whose common properties were changed since: a save
    // writes them from the entity instead of the groups.
    bool propertiesChanged = false;
    // What the entity drew when it became a proxy (none from a file).
    std::shared_ptr<const AcDbProxyPicture> picture;

    Acad::ErrorStatus dwgOut(AcDbDwgFiler* f) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* f);
};

namespace dxfimpl {
// Registers the raw record classes (idempotent).
void registerRawClasses();
// The groups a drawing file save writes for an object of a registered
// class, as a proxy of it keeps them: without group 0, the handle, the
// reactor and extension dictionary groups, the owner and the extended data.
void classGroups(const AcDbObject* o, std::vector<std::pair<int, std::string>>& groups);
} // namespace dxfimpl

#pragma GCC visibility pop
