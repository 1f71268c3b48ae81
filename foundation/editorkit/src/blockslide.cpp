#include "editorkit/blockslide.h"

#include "base/pathmap.h"
#include "base/winconst.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/dbutil.h"
#include "dbframe/sysvars.h"
#include "ed/aced.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "editorkit/sysvarstack.h"
#include "ge/matrix3d.h"
#include "mfc/cstring.h"
#include "win/files.h"

#include <cwchar>
#include <fstream>
#include <iterator>

namespace Tarvel {

const wchar_t* const kSlideBlockName = L"{DC5FE357-2BFD-4efe-91B3-66F2DE1E7EEB}";

namespace {

// UNDO BE / E / 1 only while UNDOCTL allows undo.
bool undoOn() {
    short control = 0;
    return getSysVar(L"undoctl", control) == kSysVarOk && control != 0;
}

bool readAndDelete(const CString& path, std::vector<unsigned char>& image) {
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    image.swap(bytes);
    DeleteFile(path);
    return true;
}

// Moves the entity by the vector; its extents after the move when asked.
bool moveEntity(const AcDbObjectId& id, const AcGeVector3d& by, AcDbExtents* extents) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    entity->transformBy(AcGeMatrix3d::translation(by));
    if (extents) entity->getGeomExtents(*extents);
    entity->close();
    return true;
}

int changeOsnap(int set, int clear) {
    int mode = 0;
    getOsnapMode(mode);
    return setOsnapMode((mode | set) & ~clear);
}

} // namespace

bool makeBlockSlide(const AcDbObjectId& referenceId, std::vector<unsigned char>& image,
                    const wchar_t* slideName, bool restore, const wchar_t* slideFolder) {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId blockId = reference->blockTableRecord();
    const AcGePoint3d position = reference->position();
    reference->close();
    AcDbDynBlockReference dynamic(referenceId);
    if (dynamic.isDynamicBlock()) blockId = dynamic.dynamicBlockTableRecord();
    CString name(slideName ? slideName : L"");
    if (!slideName) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, blockId, AcDb::kForRead) == Acad::eOk) {
            const wchar_t* blockName = nullptr;
            block->getName(blockName);
            name = blockName ? blockName : L"";
            block->close();
        }
    }

    AcDbDatabase* db = acdbCurDwg();
    if (!db) return false;
    db->updateExt();
    const AcGePoint3d low = db->extmin(), high = db->extmax();
    // Well outside everything drawn. With nothing drawn (reversed extents)
    // the reference stays where it is: a parking point computed from the
    // empty extents' huge values would lose its position on the way back.
    const bool nothingDrawn = low.x > high.x || low.y > high.y;
    const AcGePoint3d parking =
        nothingDrawn ? position
                     : AcGePoint3d(high.x + 2 * (high.x - low.x), high.y + 2 * (high.y - low.y),
                                   high.z + 2 * (high.z - low.z));
    const bool grouped = restore && undoOn();
    if (grouped) undoBegin();
    const AcGeVector3d move = parking - position;
    AcDbExtents extents;
    if (!moveEntity(referenceId, move, &extents)) {
        if (grouped) undoEnd();
        return false;
    }

    wchar_t folder[261] = {0};
    if (slideFolder)
        wcsncpy(folder, slideFolder, 260);
    else
        GetTempPath(260, folder);
    CAcSysVarStack variables;
    variables.push(SYSVAR_CMDECHO, static_cast<short>(0));
    CString path;
    path.Format(L"%s%s.sld", folder, name.GetString());
    // A slide left by an earlier run must not pass for this one.
    DeleteFile(path);
    zoomWindow(AcGePoint2d(extents.minPoint().x, extents.minPoint().y),
               AcGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
    flushGraphicsQueue();
    acedCommand(RTSTR, L"mslide", RTSTR, path.GetString(), RTNONE);

    // Back in place whether or not undo is on.
    moveEntity(referenceId, -move, nullptr);
    if (grouped) {
        undoEnd();
        undoOneStep();
    }
    return readAndDelete(path, image);
}

Acad::ErrorStatus makeBlockFromEntities(const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint,
                                        AcDbDatabase*& output, std::vector<unsigned char>& image,
                                        bool restore, AcDbDatabase* source) {
    output = nullptr;
    AcDbDatabase* from = source ? source : acdbCurDwg();
    AcDbDatabase* working = acdbCurDwg();
    if (!from || !working) return Acad::eNoDatabase;
    AcDbDatabase* written = nullptr;
    if (Acad::ErrorStatus es = from->wblock(written, ids, basePoint); es != Acad::eOk) {
        delete written;
        return es;
    }
    output = written;

    CAcSysVarStack variables;
    variables.push(SYSVAR_CMDECHO, static_cast<short>(0));
    const bool grouped = restore && undoOn();
    if (grouped) undoBegin();
    AcDbObjectId blockId;
    const Acad::ErrorStatus inserted = working->insert(blockId, kSlideBlockName, written, true);
    AcDbObjectId referenceId;
    if (inserted == Acad::eOk) {
        if (addToCurrentSpaceAndClose(new AcDbBlockReference(AcGePoint3d::kOrigin, blockId), referenceId,
                                      working) == Acad::eOk)
            makeBlockSlide(referenceId, image, kSlideBlockName, false);
    }
    if (restore) {
        // The temporary reference and block go whatever UNDOCTL is.
        AcDbEntity* reference = nullptr;
        if (!referenceId.isNull() && acdbOpenObject(reference, referenceId, AcDb::kForWrite) == Acad::eOk) {
            reference->erase();
            reference->close();
        }
        AcDbBlockTableRecord* block = nullptr;
        if (!blockId.isNull() && acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk) {
            AcDbObjectIdArray users;
            block->getBlockReferenceIds(users);
            if (users.isEmpty()) block->erase();
            block->close();
        }
    }
    if (grouped) {
        undoEnd();
        undoOneStep();
    }
    return inserted;
}

Acad::ErrorStatus removeBlockFromFile(const wchar_t* blockName, const wchar_t* filePath) {
    if (!blockName || !filePath) return Acad::eInvalidInput;
    AcDbDatabase db(false, true);
    if (Acad::ErrorStatus es = db.readDwgFile(filePath); es != Acad::eOk) return es;
    if (!hasBlock(blockName, &db)) return Acad::eOk;
    AcDbObjectId blockId;
    if (Acad::ErrorStatus es = getBlockId(blockId, blockName, &db); es != Acad::eOk) return es;
    AcDbBlockTableRecord* block = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbObjectIdArray references;
    block->getBlockReferenceIds(references);
    // Nothing is changed before every reference is known to lie in a layout.
    for (int i = 0; i < references.length(); ++i) {
        AcDbEntity* reference = nullptr;
        if (acdbOpenObject(reference, references[i], AcDb::kForRead) != Acad::eOk) continue;
        AcDbBlockTableRecord* owner = nullptr;
        bool inLayout = true;
        if (acdbOpenObject(owner, reference->ownerId(), AcDb::kForRead) == Acad::eOk) {
            inLayout = owner->isLayout();
            owner->close();
        }
        reference->close();
        if (!inLayout) {
            block->close();
            return kBlockUsedInBlock;
        }
    }
    for (int i = 0; i < references.length(); ++i) {
        AcDbEntity* reference = nullptr;
        if (acdbOpenObject(reference, references[i], AcDb::kForWrite) != Acad::eOk) continue;
        reference->erase();
        reference->close();
    }
    block->upgradeOpen();
    // The definition's own entities go with it (else the saved file would
    // show them in model space).
    const AcDbObjectIdArray contents = block->entityIds();
    for (int i = 0; i < contents.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, contents[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
    const Acad::ErrorStatus erased = block->erase();
    block->close();
    if (erased != Acad::eOk) return erased;
    return db.saveAs(filePath);
}

// --- running object snaps ---------------------------------------------------------------

int getOsnapMode(int& mode) {
    short value = 0;
    const int result = getSysVar(SYSVAR_OSMODE, value);
    mode = result == kSysVarOk ? value : 0;
    return result;
}

int setOsnapMode(int mode) {
    return setSysVar(SYSVAR_OSMODE, static_cast<short>(mode));
}

int osnapOn() {
    return changeOsnap(0, kOsnapOffBit);
}
int osnapOff() {
    return changeOsnap(kOsnapOffBit, 0);
}
int clearOsnapModes() {
    return setOsnapMode(0);
}
int addOsnapModes(int mask) {
    return changeOsnap(mask & ~kOsnapOffBit, kOsnapOffBit);
}
int removeOsnapModes(int mask) {
    return changeOsnap(0, mask);
}

#define TARVEL_OSNAP_SWITCH(Name, bit)                                                                       \
    int osnap##Name##On() {                                                                                  \
        return changeOsnap(bit, kOsnapOffBit);                                                               \
    }                                                                                                        \
    int osnap##Name##Off() {                                                                                 \
        return changeOsnap(0, bit);                                                                          \
    }
TARVEL_OSNAP_SWITCH(End, 1)
TARVEL_OSNAP_SWITCH(Mid, 2)
TARVEL_OSNAP_SWITCH(Cen, 4)
TARVEL_OSNAP_SWITCH(Nod, 8)
TARVEL_OSNAP_SWITCH(Qua, 16)
TARVEL_OSNAP_SWITCH(Int, 32)
TARVEL_OSNAP_SWITCH(Ins, 64)
TARVEL_OSNAP_SWITCH(Per, 128)
TARVEL_OSNAP_SWITCH(Tan, 256)
TARVEL_OSNAP_SWITCH(Nea, 512)
TARVEL_OSNAP_SWITCH(App, 2048)
TARVEL_OSNAP_SWITCH(Ext, 4096)
TARVEL_OSNAP_SWITCH(Par, 8192)
#undef TARVEL_OSNAP_SWITCH

} // namespace Tarvel
