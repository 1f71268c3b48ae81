// Reference collections of framework entities.
#include "dbframe/objrefs.h"

namespace Tarvel {

CObjReferenceMap::~CObjReferenceMap() {
    for (CObjReferenceInfo* info : m_entries)
        delete info;
}

CObjReferenceInfo* CObjReferenceMap::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_entries[static_cast<size_t>(index)];
}

Acad::ErrorStatus CObjReferenceMap::Add(const AcDbObjectId& id, int kind) {
    if (id.isNull()) return Acad::eInvalidInput;
    m_entries.push_back(new CObjReferenceInfo(id, kind));
    return Acad::eOk;
}

Acad::ErrorStatus CObjReferenceMap::AddDisplayReference(const AcDbObjectId& id) {
    return Add(id, 1);
}
Acad::ErrorStatus CObjReferenceMap::AddSourceReference(const AcDbObjectId& id) {
    return Add(id, 1);
}
Acad::ErrorStatus CObjReferenceMap::AddOwnerReference(const AcDbObjectId& id) {
    return Add(id, 5);
}

Acad::ErrorStatus CObjReferenceMap::AddReferenceInfo(CObjReferenceInfo* info) {
    if (info == nullptr) return Acad::eInvalidInput;
    m_entries.push_back(info);
    return Acad::eOk;
}

Acad::ErrorStatus CObjReferenceMap::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return Acad::eInvalidInput;
    delete m_entries[static_cast<size_t>(index)];
    m_entries.erase(m_entries.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus CObjReferenceMap::RemoveReference(const AcDbObjectId& id) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->GetId() != id) continue;
        delete m_entries[i];
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    return Acad::eOk;
}

} // namespace Tarvel
