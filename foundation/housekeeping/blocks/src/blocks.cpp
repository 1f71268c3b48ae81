// BlockRename and the two mirror commands.
#include "housekeeping/blocks/blocks.h"

#include "dbframe/resbuflist.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"

#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

namespace housekeeping {
namespace {

using Tarvel::CAcUiPrBase;

// (0 . "INSERT")
void BlockReferenceFilter(Tarvel::CResbufList& filter) {
    filter.attach(acutBuildList(RTDXF0, L"INSERT", RTNONE));
}

bool PickReference(const wchar_t* prompt, const Tarvel::CResbufList& filter, AcDbObjectId& id) {
    AcGePoint3d at;
    return Tarvel::selectEntity(prompt, filter.data(), id, at) == CAcUiPrBase::kNormal;
}

// The definition a reference shows: the dynamic block's own one for a
// reference of a dynamic block.
bool DefinitionOf(const AcDbObjectId& referenceId, AcDbObjectId& definition) {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return false;
    definition = reference->blockTableRecord();
    const AcDbDynBlockReference dynamic(reference);
    if (dynamic.isDynamicBlock()) definition = dynamic.dynamicBlockTableRecord();
    reference->close();
    return true;
}

bool BlockExists(const wchar_t* name) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool has = table->has(name);
    table->close();
    return has;
}

// Asks for the new name until one can be given; false when the user ends
// the command. The definition is open for read and stays so.
bool RenameDefinition(AcDbBlockTableRecord* definition, const CString& oldName) {
    for (;;) {
        acutPrintf(L"\n图块名称: %s", oldName.GetString());
        Tarvel::CAcUiPrStringDef ask(L"\n输入图块的新名称", oldName, false);
        if (ask.go() != CAcUiPrBase::kNormal) return false;
        CString newName = ask.value();
        if (newName.IsEmpty()) newName = oldName;
        if (BlockExists(newName)) {
            acutPrintf(L"\n当前图中已经存在名称为\"%s\"的图块。", newName.GetString());
            continue;
        }
        if (definition->upgradeOpen() != Acad::eOk) return true;
        const Acad::ErrorStatus es = definition->setName(newName);
        definition->downgradeOpen();
        if (es == Acad::eInvalidSymbolTableName) {
            acutPrintf(L"\n图块名称\"%s\"无效。", newName.GetString());
            continue;
        }
        if (es == Acad::eOk)
            acutPrintf(L"\n图块\"%s\"已经改名为\"%s\"。", oldName.GetString(), newName.GetString());
        return true;
    }
}

bool OnLockedLayer(const AcDbEntity* entity) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, entity->layerId(), AcDb::kForRead) != Acad::eOk) return false;
    const bool locked = layer->isLocked();
    layer->close();
    return locked;
}

void MirrorReferences(const wchar_t* prompt, bool horizontal) {
    Tarvel::CResbufList filter;
    BlockReferenceFilter(filter);
    AcDbObjectId id;
    while (PickReference(prompt, filter, id)) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk) return;
        // A reference on a locked layer is not changed: the command ends there.
        if (OnLockedLayer(reference)) {
            reference->close();
            return;
        }
        AcGeScale3d scale = reference->scaleFactors();
        if (horizontal)
            scale.sx = -scale.sx;
        else
            scale.sy = -scale.sy;
        reference->setScaleFactors(scale);
        reference->close();
    }
}

} // namespace

void BlockRename() {
    Tarvel::CResbufList filter;
    BlockReferenceFilter(filter);
    AcDbObjectId id;
    while (PickReference(L"选择要改名的图块", filter, id)) {
        AcDbObjectId definitionId;
        AcDbBlockTableRecord* definition = nullptr;
        if (!DefinitionOf(id, definitionId) ||
            acdbOpenObject(definition, definitionId, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n打开图块错误。");
            continue;
        }
        const wchar_t* name = nullptr;
        definition->getName(name);
        const CString oldName = name != nullptr ? name : L"";
        const bool goOn = RenameDefinition(definition, oldName);
        definition->close();
        if (!goOn) return;
    }
}

void BlkHorzMirrorRotate() {
    MirrorReferences(L"选择要水平镜像旋转的图块", true);
}

void BlkVertMirrorRotate() {
    MirrorReferences(L"选择要垂直镜像旋转的图块", false);
}

} // namespace housekeeping
