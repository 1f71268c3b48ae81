#include "editorkit/edutil.h"

#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "dbframe/sysvars.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/acedview.h"
#include "ed/grdraw.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "makerlibs/corelib.h"

#include <memory>

namespace Tarvel {
namespace {

// A value read from the host, released at the end.
struct HostValue {
    resbuf rb{};
    HostValue() { rb.restype = RTNONE; }
    ~HostValue() {
        if (rb.restype == RTSTR) delete[] rb.resval.rstring;
    }
    HostValue(const HostValue&) = delete;
    HostValue& operator=(const HostValue&) = delete;
    bool read(const wchar_t* name) { return name && acedGetVar(name, &rb) == RTNORM; }
};

bool isNumber(int type) {
    return type == RTSHORT || type == RTLONG || type == RTREAL;
}
double numberOf(const resbuf& rb) {
    if (rb.restype == RTREAL) return rb.resval.rreal;
    if (rb.restype == RTLONG) return rb.resval.rlong;
    return rb.resval.rint;
}

} // namespace

int getSysVar(const wchar_t* name, short& value) {
    HostValue v;
    if (!v.read(name) || !isNumber(v.rb.restype)) return kSysVarFailed;
    value = static_cast<short>(numberOf(v.rb));
    return kSysVarOk;
}

int getSysVar(const wchar_t* name, double& value) {
    HostValue v;
    if (!v.read(name) || !isNumber(v.rb.restype)) return kSysVarFailed;
    value = numberOf(v.rb);
    return kSysVarOk;
}

int getSysVar(const wchar_t* name, CString& value) {
    HostValue v;
    if (!v.read(name) || v.rb.restype != RTSTR) return kSysVarFailed;
    value = v.rb.resval.rstring ? v.rb.resval.rstring : L"";
    return kSysVarOk;
}

int getSysVar(const wchar_t* name, AcGePoint2d& value) {
    HostValue v;
    if (!v.read(name) || (v.rb.restype != RTPOINT && v.rb.restype != RT3DPOINT)) return kSysVarFailed;
    value.set(v.rb.resval.rpoint[0], v.rb.resval.rpoint[1]);
    return kSysVarOk;
}

int getSysVar(const wchar_t* name, AcGePoint3d& value) {
    HostValue v;
    if (!v.read(name) || (v.rb.restype != RTPOINT && v.rb.restype != RT3DPOINT)) return kSysVarFailed;
    value.set(v.rb.resval.rpoint[0], v.rb.resval.rpoint[1],
              v.rb.restype == RT3DPOINT ? v.rb.resval.rpoint[2] : 0);
    return kSysVarOk;
}

int setSysVar(const wchar_t* name, const resbuf* value) {
    if (name && value && acedSetVar(name, value) == RTNORM) return kSysVarOk;
    CString text;
    text.Format(L"不能设置系统变量 \"%s\".", name ? name : L"");
    ErrorMessageBox(text);
    return kSysVarFailed;
}

int setSysVar(const wchar_t* name, short value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    return setSysVar(name, &rb);
}

int setSysVar(const wchar_t* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return setSysVar(name, &rb);
}

int setSysVar(const wchar_t* name, const wchar_t* value) {
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(value ? value : L"");
    return setSysVar(name, &rb);
}

int setSysVar(const wchar_t* name, const AcGePoint3d& value) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = value.z;
    return setSysVar(name, &rb);
}

int setSysVar(const wchar_t* name, const AcGePoint2d& value) {
    resbuf rb{};
    rb.restype = RTPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = 0;
    return setSysVar(name, &rb);
}

bool getViewExtents(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) {
    AcGePoint2d centre;
    AcGePoint2d screen(1, 1);
    double height = 0;
    getSysVar(SYSVAR_VIEWCTR, centre);
    getSysVar(SYSVAR_VIEWSIZE, height);
    getSysVar(SYSVAR_SCREENSIZE, screen);
    const double halfHeight = height / 2;
    const double halfWidth = screen.y != 0 ? height / screen.y * screen.x / 2 : halfHeight;
    lowerLeft.set(centre.x - halfWidth, centre.y - halfHeight);
    upperRight.set(centre.x + halfWidth, centre.y + halfHeight);
    return true;
}

namespace {

// Runs "UNDO <option>" unless undo is off: a program's own step, so with
// the echo off (its prompts not shown); the user's echo comes back after.
bool runUndo(const wchar_t* option) {
    short control = 0;
    if (getSysVar(L"undoctl", control) != kSysVarOk || control == 0) return false;
    short echo = 1;
    const bool known = getSysVar(L"cmdecho", echo) == kSysVarOk;
    setSysVar(L"cmdecho", static_cast<short>(0));
    acedCommand(RTSTR, L"UNDO", RTSTR, option, RTNONE);
    if (known) setSysVar(L"cmdecho", echo);
    return true;
}

} // namespace

bool undoBegin() {
    return runUndo(L"BE");
}

bool undoEnd() {
    return runUndo(L"E");
}

Acad::ErrorStatus regenLayers(const AcDbObjectIdArray& layerIds, int updateFlags) {
    return acedRegenLayers(layerIds, updateFlags);
}

void flushGraphicsQueue() {
    if (AcDbDatabase* db = acdbCurDwg()) {
        if (AcDbTransactionManager* tm = db->transactionManager()) {
            tm->queueForGraphicsFlush();
            tm->flushGraphics();
        }
    }
    acedUpdateDisplay();
}

} // namespace Tarvel

using namespace Tarvel;

double getPickBoxSize() {
    short pickBox = 0;
    if (getSysVar(SYSVAR_PICKBOX, pickBox) != kSysVarOk || pickBox <= 0) pickBox = 3;
    double viewSize = 0;
    AcGePoint2d screen;
    getSysVar(SYSVAR_VIEWSIZE, viewSize);
    if (getSysVar(SYSVAR_SCREENSIZE, screen) != kSysVarOk || screen.y <= 0) return 0;
    return pickBox * 2 * viewSize / screen.y;
}

AcGePoint3d displayToUcs(const AcGePoint3d& point) {
    resbuf from{};
    resbuf to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 2;
    to.resval.rint = 1;
    const ads_point in = {point.x, point.y, point.z};
    ads_point out = {point.x, point.y, point.z};
    acedTrans(in, &from, &to, 0, out);
    return AcGePoint3d(out[0], out[1], out[2]);
}

AcGePoint2d ucsToDisplay(const AcGePoint2d& point) {
    resbuf from{};
    resbuf to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 1;
    to.resval.rint = 2;
    const ads_point in = {point.x, point.y, 0};
    ads_point out = {point.x, point.y, 0};
    acedTrans(in, &from, &to, 0, out);
    return AcGePoint2d(out[0], out[1]);
}

bool isPaperSpaceActive(AcDbDatabase* db) {
    if (!db || db->tilemode()) return false;
    short viewport = 0;
    return getSysVar(SYSVAR_CVPORT, viewport) == kSysVarOk && viewport == 1;
}

bool undoOneStep() {
    return runUndo(L"1");
}

void cancelActiveCommands() {
    short active = 0;
    for (int posts = 0; posts < 2; ++posts) {
        if (getSysVar(SYSVAR_CMDACTIVE, active) != kSysVarOk || active == 0) return;
        acedPostCommand(L"cancelcmd");
    }
}

void sendCommandString(const wchar_t* text, bool wrapUpInactiveDoc, bool echo) {
    if (!text || !*text) return;
    CString line(text);
    line += L"\n";
    const Acad::ErrorStatus es =
        acDocManager->sendStringToExecute(acDocManager->curDocument(), line, true, wrapUpInactiveDoc, echo);
    printAcadError(es);
}

bool runRegisteredCommand(const wchar_t* name) {
    if (!name || !*name) return false;
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(name);
    if (!command) command = acedRegCmds->lookupLocalCmd(name);
    if (!command || !command->functionAddr()) return false;
    command->functionAddr()();
    return true;
}

void drawTempVectors(const AcGePoint3dArray& points, bool closed, bool alternateColor) {
    const int n = points.length();
    if (n == 0) return;
    const int color = alternateColor ? 6 : 7;
    auto draw = [color](const AcGePoint3d& a, const AcGePoint3d& b) {
        const ads_point from = {a.x, a.y, a.z};
        const ads_point to = {b.x, b.y, b.z};
        acedGrDraw(from, to, color, 0);
    };
    for (int i = 1; i < n; ++i)
        draw(points[i - 1], points[i]);
    if (closed && n > 1) draw(points[n - 1], points[0]);
}

bool pickEntityId(const wchar_t* prompt, AcDbObjectId& id) {
    ads_name name = {0, 0};
    ads_point point = {0, 0, 0};
    if (acedEntSel(prompt && *prompt ? prompt : L"\n选择一个实体: ", name, point) != RTNORM) {
        acutPrintf(L"\n空选择.");
        return false;
    }
    return enameToObjId(name, id) == Acad::eOk;
}

AcDbEntity* pickEntityOpen(const wchar_t* prompt, AcDb::OpenMode mode) {
    AcDbObjectId id;
    if (!pickEntityId(prompt, id)) return nullptr;
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, id, mode);
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    return entity;
}

Acad::ErrorStatus getBlockId(AcDbObjectId& id, const wchar_t* blockName, AcDbDatabase* db) {
    if (!db) return Acad::eNullObjectPointer;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = table->getAt(blockName, id);
    table->close();
    return es;
}

bool hasBlock(const wchar_t* blockName, AcDbDatabase* db) {
    AcDbObjectId id;
    return db && blockName && getBlockId(id, blockName, db) == Acad::eOk;
}

namespace {

using DatabasePtr = std::unique_ptr<AcDbDatabase>;

// A drawing file read into a side database.
Acad::ErrorStatus readDrawing(const wchar_t* path, DatabasePtr& out) {
    out = std::make_unique<AcDbDatabase>(false, true);
    return out->readDwgFile(path);
}

// The block of `source` inserted into `target` under the name.
Acad::ErrorStatus copyBlock(AcDbDatabase* source, const AcDbObjectId& blockId, const wchar_t* blockName,
                            AcDbDatabase* target, AcDbObjectId& newId) {
    AcDbDatabase* copy = nullptr;
    Acad::ErrorStatus es = source->wblock(copy, blockId);
    DatabasePtr owned(copy);
    if (es != Acad::eOk) return es;
    if (!copy) return Acad::eNullObjectPointer;
    return target->insert(newId, blockName, copy, true);
}

} // namespace

Acad::ErrorStatus importBlock(const wchar_t* filePath, const wchar_t* blockName, AcDbObjectId& id,
                              AcDbDatabase* db, bool report) {
    if (!db) db = acdbCurDwg();
    if (!db) return Acad::eNullObjectPointer;
    if (getBlockId(id, blockName, db) == Acad::eOk) return Acad::eOk;
    DatabasePtr side;
    Acad::ErrorStatus es = readDrawing(filePath, side);
    if (es == Acad::eOk) {
        AcDbObjectId sourceId;
        es = getBlockId(sourceId, blockName, side.get());
        if (es == Acad::eOk) {
            AcDbObjectId newId;
            es = copyBlock(side.get(), sourceId, blockName, db, newId);
            if (es == Acad::eOk) id = newId;
        }
    }
    if (es == Acad::eOk || !report) return es;
    if (es == Acad::eFileNotFound)
        acutPrintf(L"\n错误: 文件 %s 不存在.", filePath ? filePath : L"");
    else if (es == Acad::eKeyNotFound)
        acutPrintf(L"\n错误: 文件 %s 中不存在图块 %s.", filePath ? filePath : L"",
                   blockName ? blockName : L"");
    else
        printAcadError(es);
    return es;
}

Acad::ErrorStatus createEmptyDrawingFile(const wchar_t* path) {
    if (!path || !*path) return Acad::eInvalidInput;
    AcDbDatabase empty(true, true);
    return empty.saveAs(path);
}

namespace {

// Replaces the entities of the block record by copies of the model space
// of `source` (references to the block keep pointing at the record).
Acad::ErrorStatus redefineBlock(AcDbDatabase* target, const AcDbObjectId& blockId, AcDbDatabase* source) {
    AcDbBlockTableRecord* record = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(record, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    const AcDbObjectIdArray old = record->entityIds();
    record->close();
    AcDbBlockTableRecord* space = nullptr;
    es = acdbOpenObject(space, source->modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const AcDbObjectIdArray ids = space->entityIds();
    space->close();
    for (int i = 0; i < old.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, old[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
    if (ids.isEmpty()) return Acad::eOk;
    AcDbIdMapping map;
    return target->wblockCloneObjects(ids, blockId, map, AcDb::kDrcIgnore);
}

// Puts the database as a block into the drawing file (an empty drawing when
// missing) and saves the file. A block the file has already is redefined
// unless `keepExisting`, which answers eAlreadyInDb with the file untouched.
// A missing file is written only by the final save, so a failure on the way
// leaves no file behind.
Acad::ErrorStatus insertIntoFile(AcDbDatabase* source, const wchar_t* blockName, const wchar_t* filePath,
                                 bool keepExisting) {
    if (!filePath || !*filePath) return Acad::eInvalidInput;
    DatabasePtr file;
    Acad::ErrorStatus es = Acad::eOk;
    if (corelib::FileExists(filePath))
        es = readDrawing(filePath, file);
    else
        file = std::make_unique<AcDbDatabase>(true, true);
    if (es != Acad::eOk) return es;
    AcDbObjectId existing;
    if (getBlockId(existing, blockName, file.get()) == Acad::eOk) {
        if (keepExisting) return Acad::eAlreadyInDb;
        es = redefineBlock(file.get(), existing, source);
    } else {
        AcDbObjectId newId;
        es = file->insert(newId, blockName, source, true);
    }
    if (es != Acad::eOk) return es;
    return file->saveAs(filePath);
}

} // namespace

Acad::ErrorStatus exportBlock(const wchar_t* blockName, const wchar_t* filePath, AcDbDatabase* db,
                              bool replace) {
    if (!db) db = acdbCurDwg();
    AcDbObjectId blockId;
    if (!db || getBlockId(blockId, blockName, db) != Acad::eOk) return Acad::eKeyNotFound;
    AcDbDatabase* copy = nullptr;
    Acad::ErrorStatus es = db->wblock(copy, blockId);
    DatabasePtr owned(copy);
    if (es != Acad::eOk) return es;
    if (!copy) return Acad::eNullObjectPointer;
    return insertIntoFile(copy, blockName, filePath, !replace);
}

Acad::ErrorStatus exportDatabaseAsBlock(const wchar_t* blockName, const wchar_t* filePath,
                                        AcDbDatabase* source) {
    if (!source) return Acad::eNullObjectPointer;
    return insertIntoFile(source, blockName, filePath, false);
}
