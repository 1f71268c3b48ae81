// Parameter descriptions and their owning list.
#include "dbframe/params.h"

#include "ed/aced.h"
#include "rx/rxobject.h"

namespace Tarvel {

IMPLEMENT_DYNCREATE(CParamInfo, CObject)

void CParamInfo::Print() const {
    acutPrintf(L"\n  [%s] id = %d", m_class ? m_class->name() : L"", m_id);
}

CParamInfoList::~CParamInfoList() {
    DeleteAll();
}

void CParamInfoList::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

bool CParamInfoList::Contains(const AcRxClass* cls, int id) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CParamInfo* info = GetAt(i);
        if (info && info->m_class == cls && info->m_id == id) return true;
    }
    return false;
}

} // namespace Tarvel
