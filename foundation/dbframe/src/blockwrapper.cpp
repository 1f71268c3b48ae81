// Block-insert wrappers: the chosen block, its private copy for dynamic
// properties, and drawing the reference.
#include "wrapperdata.h"

#include "dbframe/blockwrapper.h"
#include "dbframe/dbutil.h"
#include "dbframe/dynprops.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/hostrelease.h"

#include <cwchar>
#include <memory>

namespace Tarvel {

namespace {

// Keeps the block chosen for a wrapper and draws it as a block reference. On hosts with dynamic
// blocks the reference lives in a private database that SetBlock builds, so property values can be
// applied to it without touching the drawing; on older hosts DrawInsert streams a temporary
// reference instead. Placement, block id and private reference all sit in the shared m_data.
// SetBlock therefore has to succeed before DrawInsert can draw on a host with dynamic blocks.
const wchar_t* const kPrivateBlockName = L"DynBlock";

// A reference outside any drawing at the wrapper's placement.
AcDbBlockReference* MakeReference(const CCivilEntity::Data& data) {
    // The new reference belongs to no database, so the caller owns it and has to delete it.
    auto* reference = new AcDbBlockReference(data.position, data.block);
    reference->setRotation(data.rotation);
    reference->setScaleFactors(data.scale);
    return reference;
}

// The copy takes the block's declared properties along.
void CopyDynamicProperties(const AcDbObjectId& from, const AcDbObjectId& to) {
    // Dynamic properties can only be read through a reference, so a temporary one on the stack
    // stands in for an insert of the source block. A block without dynamic behaviour leaves the
    // target as it is.
    AcDbBlockReference probe(AcGePoint3d::kOrigin, from);
    AcDbDynBlockReference dynamic(&probe);
    if (!dynamic.isDynamicBlock()) return;
    AcDbDynBlockReferencePropertyArray properties;
    dynamic.getBlockProperties(properties);
    for (const AcDbDynBlockReferenceProperty& property : properties)
        acdbDeclareDynBlockProperty(to, property.propertyName().kwszPtr(), property.value(),
                                    property.readOnly());
}

} // namespace

// A null text counts as a current host. Of the R16 releases only the exact text "R16.2" qualifies,
// so that test has to come before the R16 prefix test: "R16.1" gives false, "R16.2" and "R17.0"
// give true.
bool hasDynamicBlocks(const wchar_t* releaseText) {
    if (releaseText == nullptr) return true;
    if (std::wcsncmp(releaseText, L"R15", 3) == 0) return false;
    if (std::wcscmp(releaseText, L"R16.2") == 0) return true;
    if (std::wcsncmp(releaseText, L"R16", 3) == 0) return false;
    return true;
}

bool hasDynamicBlocks() {
    return hasDynamicBlocks(acdbHostReleaseText());
}

// The block id is stored first because ReadDefaultDynProps builds its reference from
// m_data->block.
Acad::ErrorStatus CCivilEntity::SetBlock(const AcDbObjectId& blockId, bool readDefaults) {
    m_data->block = blockId;
    if (readDefaults) ReadDefaultDynProps();
    AcDbBlockTableRecord* block = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbDatabase* source = block->database();
    block->close();

    AcDbDatabase* written = nullptr;
    // The block goes out to a database of its own and from there into the private one. That
    // intermediate database is needed only during the call and is deleted on each way out from
    // here on.
    if (Acad::ErrorStatus es = getEditorServices()->WblockDatabase(source, written, blockId);
        es != Acad::eOk) {
        delete written;
        return es;
    }
    delete m_data->privateDb;
    m_data->privateDb = new AcDbDatabase(true, true);
    // The old reference id pointed into the database just deleted, so it is cleared before any
    // later step can return early.
    m_data->privateReference = AcDbObjectId::kNull;
    AcDbObjectId copied;
    if (Acad::ErrorStatus es = m_data->privateDb->insert(copied, kPrivateBlockName, written, true);
        es != Acad::eOk) {
        delete written;
        return es;
    }
    // Properties are read from the original block, not from its copy.
    CopyDynamicProperties(blockId, copied);
    auto* reference = new AcDbBlockReference(m_data->position, copied);
    reference->setRotation(m_data->rotation);
    reference->setScaleFactors(m_data->scale);
    AcDbObjectId referenceId;
    const Acad::ErrorStatus es = addToCurrentSpaceAndClose(reference, referenceId, m_data->privateDb);
    // A reference that failed to enter the database has no object id and still belongs to this
    // method; one with an id is owned by the database and must not be deleted.
    if (es == Acad::eOk)
        m_data->privateReference = referenceId;
    else if (reference->objectId().isNull())
        delete reference;
    delete written;
    return es;
}

Acad::ErrorStatus CCivilEntity::SetBlockByName(const wchar_t* name, bool readDefaults) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId id;
    if (Acad::ErrorStatus es = SymbolTableGetAt(AcDbBlockTableRecord::desc(), name ? name : L"", id, db);
        es != Acad::eOk)
        return es;
    return SetBlock(id, readDefaults);
}

AcDbObjectId dynamicBlockDefinition(const AcDbBlockReference* reference) {
    if (reference == nullptr) return AcDbObjectId::kNull;
    // The wrapper class takes a non-const pointer, though the reference is only queried here. A
    // dynamic reference with changed properties may point to an anonymous block, so the definition
    // it came from is asked for instead.
    AcDbDynBlockReference dynamic(const_cast<AcDbBlockReference*>(reference));
    return dynamic.isDynamicBlock() ? dynamic.dynamicBlockTableRecord() : reference->blockTableRecord();
}

void readDynBlockProps(CCivilEntity& wrapper, AcDbObject* object) {
    auto* reference = AcDbBlockReference::cast(object);
    if (reference == nullptr) return;
    std::unique_ptr<CDynBlockPropFiler> filer(CDynBlockPropFiler::create(reference));
    if (filer) wrapper.DynBlockPropsIn(filer.get());
}

void CCivilEntity::ReadDefaultDynProps() {
    if (!hasDynamicBlocks()) return;
    // The filer is declared after the reference it works on and is therefore destroyed before it.
    std::unique_ptr<AcDbBlockReference> reference(MakeReference(*m_data));
    std::unique_ptr<CDynBlockPropFiler> filer(CDynBlockPropFiler::create(reference.get()));
    if (filer) DynBlockPropsIn(filer.get());
}

Acad::ErrorStatus CCivilEntity::WriteDynBlockProps() {
    // Without dynamic blocks or a bound entity there is nothing to write, which counts as success.
    if (!hasDynamicBlocks() || m_data->boundEntity.isNull()) return Acad::eOk;
    std::unique_ptr<CDynBlockPropFiler> filer(CDynBlockPropFiler::create(m_data->boundEntity));
    if (filer) DynBlockPropsOut(filer.get());
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::DrawInsert(CStreamAcad* stream) {
    if (!m_data->block.isValid()) return Acad::eOk;
    if (!hasDynamicBlocks()) {
        AcDbBlockReference* reference = MakeReference(*m_data);
        stream->Entity(reference);
        delete reference;
        return Acad::eOk;
    }
    // The private reference is reused for each drawing: it takes the current placement and
    // property values first, then goes to the stream.
    AcDbBlockReference* reference = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(reference, m_data->privateReference, AcDb::kForWrite);
        es != Acad::eOk)
        return es;
    reference->setPosition(m_data->position);
    reference->setRotation(m_data->rotation);
    reference->setScaleFactors(m_data->scale);
    if (AcDbDynBlockReference(reference).isDynamicBlock()) {
        std::unique_ptr<CDynBlockPropFiler> filer(CDynBlockPropFiler::create(reference));
        if (filer) DynBlockPropsOut(filer.get());
    }
    // Closing commits the placement and property changes; the stream then gets the reference from
    // a new open.
    reference->close();
    if (Acad::ErrorStatus es = acdbOpenObject(reference, m_data->privateReference, AcDb::kForWrite);
        es != Acad::eOk)
        return es;
    stream->Entity(reference);
    reference->close();
    return Acad::eOk;
}

} // namespace Tarvel
