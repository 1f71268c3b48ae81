// The data record of a civil entity wrapper, shared by the files that
// implement it.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/filers.h"
#include "dbframe/wrapper.h"

#include "db/cmcolor.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"

class AcDbBlockReference;
class AcDbDatabase;
class AcDbObject;

namespace Tarvel {

struct CCivilEntity::Data {
    AcDbDatabase* db = nullptr;
    AcDbDatabase* privateDb = nullptr; // kind 2, owned
    AcDbObjectId privateReference;
    AcDbObjectId boundEntity;
    AcDbObjectId layer;
    AcCmColor color;
    bool colorSet = false; // unset: colour index 257
    AcDbObjectId linetype;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    double linetypeScale = 1.0;
    AcDb::PlotStyleNameType plotStyleType = AcDb::kPlotStyleNameByLayer;
    AcDbObjectId plotStyle;
    AcDbObjectId block;
    bool openForWrite = true;
    AcGePoint3d position;
    double rotation = 0.0;
    AcGeScale3d scale{1.0, 1.0, 1.0};
    CXdataFiler::IdArray references{0, 8};
    AcDbObjectIdArray members;
    AcDbObjectIdArray groups;

    ~Data();
};

// The reference record of a wrapper on its bound entity.
Acad::ErrorStatus writeReferenceRecord(AcDbDwgFiler* filer, const CCivilEntity::Data& data);
Acad::ErrorStatus readReferenceRecord(AcDbDwgFiler* filer, CCivilEntity::Data& data);

// Kind 2: the definition a block reference shows (a dynamic block's own),
// and the wrapper's parameters read from a dynamic block reference.
AcDbObjectId dynamicBlockDefinition(const AcDbBlockReference* reference);
void readDynBlockProps(CCivilEntity& wrapper, AcDbObject* object);

// The relation graph's reaction to a change of an object wrappers depend
// on: those related with kind 1 or 5 are updated and closed, with kind 5
// erased when the object is erased; each once per cascade.
void updateWrappersOf(const AcDbObject* changed, bool erased);
// The dynamic-update switch is read again after this (the module's load).
void resetDynUpdate();

} // namespace Tarvel

#pragma GCC visibility pop
