// Block clean-up: small actions applied to each selected block definition
// and to every entity in it, and the BlockCleanUp command that moves a
// definition's entities to layer "0" keeping their look, gives its texts the
// standard style, makes layer "0"'s ByLayer properties ByBlock and removes
// the insert units.
#pragma once
#pragma GCC visibility push(default)

#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/acarray.h"

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbEntity;

namespace housekeeping {

class CBlockCleanUpAction {
public:
    CBlockCleanUpAction() = default;
    CBlockCleanUpAction(const CBlockCleanUpAction&) = delete;
    CBlockCleanUpAction& operator=(const CBlockCleanUpAction&) = delete;
    // Once per definition, the record open for write; 0.
    virtual int ApplyToBlock(AcDbBlockTableRecord* block);
    // Once per entity of a definition, open for write; 0 when done or not
    // applicable, else a code.
    virtual int ApplyToEntity(AcDbEntity* entity);
    virtual ~CBlockCleanUpAction();
};

// Sets the definition's insert units.
class CBlockInsertUnitsAction : public CBlockCleanUpAction {
public:
    CBlockInsertUnitsAction();
    explicit CBlockInsertUnitsAction(int units);
    int ApplyToBlock(AcDbBlockTableRecord* block) override;

private:
    int m_units = 0;
};

// Layer "0"'s entities: ByLayer (or layer "0"'s own) colour, linetype and
// lineweight become the targets.
class CBlockEntityPropAction : public CBlockCleanUpAction {
public:
    CBlockEntityPropAction(const AcCmColor& color, const AcDbObjectId& linetypeId, AcDb::LineWeight lineWeight);
    int ApplyToEntity(AcDbEntity* entity) override;

private:
    AcCmColor m_color;
    AcDbObjectId m_linetypeId;
    AcDb::LineWeight m_lineWeight;
};

// Texts and multiline texts: the style (when there is one) and the layer.
class CBlockTextEntityAction : public CBlockCleanUpAction {
public:
    CBlockTextEntityAction(const AcDbObjectId& styleId, const AcDbObjectId& layerId);
    // The style only when a text style of that name exists and is no shape
    // file.
    CBlockTextEntityAction(const wchar_t* styleName, const wchar_t* layerName, AcDbDatabase* db);
    // 1 for an entity that is no text.
    int ApplyToEntity(AcDbEntity* entity) override;

private:
    AcDbObjectId m_styleId;
    AcDbObjectId m_layerId;
};

// Entities of the source layers move to the target layer keeping the look
// their layer gave them.
class CBlockEntityLayerAction : public CBlockCleanUpAction {
public:
    CBlockEntityLayerAction(const wchar_t* layerName, AcDbDatabase* db);
    explicit CBlockEntityLayerAction(const AcDbObjectId& layerId);
    int ApplyToEntity(AcDbEntity* entity) override;

    // Every layer of the database, in table order.
    void AddAllLayers();
    void AddLayer(const wchar_t* layerName);
    void AddLayer(const AcDbObjectId& layerId);
    void RemoveLayer(const wchar_t* layerName);
    void RemoveLayer(const AcDbObjectId& layerId);

private:
    AcDbDatabase* m_db = nullptr;
    AcDbObjectIdArray m_sources;
    AcDbObjectId m_target;
};

// Applies the actions, in array order, to each definition the references
// show (once each; a dynamic block's own definition as well) and to every
// entity in it. Nested references' definitions are not followed.
void ApplyBlockCleanUpActions(AcArray<CBlockCleanUpAction*>& actions, const AcDbObjectIdArray& references);

// The command.
void BlockCleanUp();

} // namespace housekeeping

#pragma GCC visibility pop
