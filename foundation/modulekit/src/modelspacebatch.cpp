// Appending many entities to model space with one open of it
// (modelspacebatch.h).
#include "modulekit/modelspacebatch.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <algorithm>
#include <vector>

namespace modulekit {

namespace {

// The batches living now, in the order they were made.
std::vector<ModelSpaceBatch*>& LiveModelSpaceBatches() {
    // Kept oldest first, so that Of finds the outermost batch of a drawing.
    static std::vector<ModelSpaceBatch*> batches;
    return batches;
}

} // namespace

ModelSpaceBatch::ModelSpaceBatch(AcDbDatabase* db)
    : m_db(db != nullptr ? db : acdbHostApplicationServices()->workingDatabase()) {
    // Looked up before this batch joins the list; otherwise Of could return the batch itself and
    // Append would call itself without end. The outer batch is held by plain pointer, so it must
    // outlive the appends made through this one.
    m_outer = m_db != nullptr ? Of(m_db) : nullptr;
    LiveModelSpaceBatches().push_back(this);
}

ModelSpaceBatch::~ModelSpaceBatch() {
    End();
    std::vector<ModelSpaceBatch*>& live = LiveModelSpaceBatches();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Acad::ErrorStatus ModelSpaceBatch::Append(AcDbEntity* entity, AcDbObjectId& id) {
    if (m_outer != nullptr) return m_outer->Append(entity, id);
    if (entity == nullptr) return Acad::eNullEntityPointer;
    if (m_db == nullptr) return Acad::eNoDatabase;
    if (m_space == nullptr) {
        AcDbBlockTable* table = nullptr;
        Acad::ErrorStatus es = m_db->getBlockTable(table, AcDb::kForRead);
        if (es != Acad::eOk) return es;
        // The table is needed only for this lookup and is closed whether or not it succeeds. A
        // failure leaves m_space null, so the next append tries again.
        es = table->getAt(ACDB_MODEL_SPACE, m_space, AcDb::kForWrite);
        table->close();
        if (es != Acad::eOk) {
            m_space = nullptr;
            return es;
        }
    }
    return m_space->appendAcDbEntity(id, entity);
}

// On a batch that forwards to an outer one m_space is null, so this leaves the outer batch's model
// space open.
void ModelSpaceBatch::End() {
    if (m_space == nullptr) return;
    m_space->close();
    m_space = nullptr;
}

ModelSpaceBatch* ModelSpaceBatch::Of(const AcDbDatabase* db) {
    // A batch made without a drawing has a null m_db, which a null db must not match.
    for (ModelSpaceBatch* batch : LiveModelSpaceBatches())
        if (batch->m_db == db && db != nullptr) return batch;
    return nullptr;
}

} // namespace modulekit
