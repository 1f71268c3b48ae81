// The slope protection types file "bpfhlx.xml": per user, the protection
// types (turf, lattice frame, masonry ...) with the materials one square
// metre of protected slope consumes.
//
// The document: the root "边坡防护类型" (ver "1"); one element a type, named
// after the type, with type "HP"; in it one empty element a material, named
// "序号<i>" (zero-based), with the attributes "材料名称", "材料单位" and
// "每平米用量" (three decimals) in this order, which the reader takes by
// position. A type element always has its own end tag, with or without
// materials: the reader ends a type at it.
//
// The user copy (UserSettingsDir\bpfhlx.xml) is read and written; the
// template Sys\bpfhlx.xml of the installation is copied over it when it is
// missing.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace slopeprotection {

// One material of a protection type.
struct HuPoCaiLiao {
    CString name;
    CString unit;
    double usage = 0; // per square metre of slope surface
};
using HuPoCaiLiaoArray = CArray<HuPoCaiLiao, const HuPoCaiLiao&>;

// The protection types by name (compared with case); the map owns its lists.
class ProtectionTypeMap {
public:
    ProtectionTypeMap() = default;
    ProtectionTypeMap(const ProtectionTypeMap&) = delete;
    ProtectionTypeMap& operator=(const ProtectionTypeMap&) = delete;
    ~ProtectionTypeMap() { RemoveAll(); }

    // Stores the list under the name, deleting one stored before.
    void SetAt(const CString& name, HuPoCaiLiaoArray* list);
    // The list of the name; null when none.
    HuPoCaiLiaoArray* Lookup(const CString& name) const;
    void RemoveAll();
    INT_PTR GetCount() const { return m_lists.GetCount(); }
    // The names in the map's order.
    CStringArray Names() const;

private:
    CMap<CString, const CString&, HuPoCaiLiaoArray*, HuPoCaiLiaoArray*> m_lists{10};
};

// The file and its table as a dialog holds them.
class ProtectionTypesFile {
public:
    // Copies the template over a missing user copy, then reads the user
    // copy; true when the document was read to its end. A read error shows
    // "读取文件失败，请检查文件格式是否正确!" and gives false; the types read
    // up to it stay.
    bool LoadProtectionTypes();
    // Writes the whole table through a temporary file renamed over `path`;
    // false, the old file kept, when it cannot be written.
    bool SaveProtectionTypes(const CString& path) const;
    void ClearProtectionTypes() { m_types.RemoveAll(); }

    // The user copy's path, set by LoadProtectionTypes.
    const CString& UserCopyPath() const { return m_userCopy; }
    ProtectionTypeMap& Types() { return m_types; }
    const ProtectionTypeMap& Types() const { return m_types; }

private:
    ProtectionTypeMap m_types;
    CString m_userCopy;
};

// The user copy's and the template's paths (empty without the application's
// folders).
CString ProtectionTypesUserPath();
CString ProtectionTypesTemplatePath();

} // namespace slopeprotection

#pragma GCC visibility pop
