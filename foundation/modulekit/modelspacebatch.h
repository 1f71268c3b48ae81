// Appending many entities to model space with one open of it.
//
// The drawing helpers (DL::postToDatabase, KV::Append,
// Tarvel::addToModelSpace) open a drawing's model space for write for each
// entity they append and close it again. A routine that appends many in a
// row holds a ModelSpaceBatch of the drawing meanwhile: the batch opens model
// space at the first append and keeps it open until it ends, and while it
// lives the helpers append to the drawing through it. They keep their
// answers: the status of the open or of the append, the entity appended and
// left open as each says. Outside a batch they open model space each time,
// as always.
//
// While a batch holds model space open nothing else can open it: the routine
// selects nothing, runs no command and reads no block list in between (End
// closes model space early; the next append opens it again). A batch made
// while another of the same drawing lives leaves the appends to that one.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbEntity;

namespace modulekit {

class ModelSpaceBatch {
public:
    // A batch of the drawing's model space (the working drawing when null).
    explicit ModelSpaceBatch(AcDbDatabase* db = nullptr);
    ~ModelSpaceBatch();
    ModelSpaceBatch(const ModelSpaceBatch&) = delete;
    ModelSpaceBatch& operator=(const ModelSpaceBatch&) = delete;

    // Appends the entity to model space, opened for write at the first
    // append; the entity stays open. eNullEntityPointer for no entity,
    // eNoDatabase without a drawing, else the status of opening model space
    // or of the append.
    Acad::ErrorStatus Append(AcDbEntity* entity, AcDbObjectId& id);
    // Closes model space until the next append.
    void End();

    // The batch that appends to the drawing's model space now; null when
    // none lives.
    static ModelSpaceBatch* Of(const AcDbDatabase* db);

private:
    AcDbDatabase* m_db = nullptr;
    ModelSpaceBatch* m_outer = nullptr; // the batch of the same drawing made before, which appends
    AcDbBlockTableRecord* m_space = nullptr;
};

} // namespace modulekit

#pragma GCC visibility pop
