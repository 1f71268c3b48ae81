// The per-document entity reactor list.
#include "sectionwork/slopes/entityreactors.h"

#include "db/dbmain.h"

CDocData& CDocData::operator=(const CDocData& other) {
    // Reactors are never shared: the list keeps its own.
    return *this;
}

CDocData::~CDocData() {
    Clear();
}

void CDocData::Clear() {
    for (int i = 0; i < m_pairs.length(); ++i) {
        EntityReactorPair* pair = m_pairs[i];
        if (!pair) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, pair->entityId, AcDb::kForRead, true) == Acad::eOk) {
            if (pair->reactor) entity->removeReactor(pair->reactor);
            entity->close();
        }
        delete pair->reactor;
        pair->reactor = nullptr;
    }
    m_pairs.setLogicalLength(0);
}
