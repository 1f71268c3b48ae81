// The title-frame drawer's object: its construction, the results of a
// drawing, the folders and names of the block drawings and the primitives.
#include "setupdesk/titleframes/hztk.h"

#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/hztk.h"
#include "drafting/ucs.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <memory>

namespace setupdesk {

// Line widths and mark lengths are multiplied by the scale: the centre line is 0.35 wide at scale
// 1 and 0.7 at scale 2. With drawTkEnt true, Keep adds entities to the drawing instead of
// collecting pointers.
CKvHztk::CKvHztk(const tag_hztk_params& p)
    : params(std::make_unique<tag_hztk_params>(p)), centerLineWidth(0.35 * p.scale),
      markerWidth(0.3 * p.scale), centerOutLen(3 * p.scale), centerInLen(5 * p.scale), centerColor(7),
      ttlbLayer(L"U-ANNO-TTLB"), textLayer(L"U-ANNO-TEXT"), entIds(0, 8), entPtrs(0, 8), drawTkEnt(true) {}

CKvHztk::~CKvHztk() = default;

bool CKvHztk::SetTextLayer(const CString& layer) {
    textLayer = layer;
    return true;
}

bool CKvHztk::SetTtlbLayer(const CString& layer) {
    ttlbLayer = layer;
    return true;
}

// Replaces the caller's list. The frame is reported apart and taken out of ids, so a caller that
// wants all entities in one list has to add it back, as MakeFrameDefinition does.
void CKvHztk::GetTkEntIds(AcDbObjectId& frame, AcDbObjectIdArray& ids) const {
    ids = entIds;
    frame = frameId;
    int at = 0;
    if (ids.find(frameId, at)) ids.removeAt(at);
}

// ptrs is left untouched while entities go to the drawing. Otherwise the pointers are copied, not
// the entities, so both arrays refer to the same objects.
void CKvHztk::GetTkEntPtrs(AcArray<void*>& ptrs) const {
    if (drawTkEnt) return;
    ptrs = entPtrs;
}

// The folders and names are the drafting module's, which follow the same
// rules of product kinds.
CString CKvHztk::get_userdir() {
    return ::CKvHztk::get_userdir();
}

CString CKvHztk::get_tq_path(bool defaultSet) {
    return ::CKvHztk::get_tq_path(defaultSet);
}

CString CKvHztk::get_hql_path(bool defaultSet) {
    return ::CKvHztk::get_hql_path(defaultSet);
}

// The size has no effect on TQ_GENERAL and TQ_TWO, and upper matters only for TQ_TWO: size 3 with
// type 1 gives vrtq_A3_1, whatever upper is.
CString CKvHztk::get_tq_name(enumTF size, enumTQ type, bool upper) {
    if (type == TQ_GENERAL) return L"vrtq_0";
    if (type == TQ_TWO) return upper ? L"vrtq_3u" : L"vrtq_3l";
    CString name;
    name.Format(L"vrtq_A%d_%d", static_cast<int>(size), static_cast<int>(type));
    return name;
}

CString CKvHztk::get_tq_name(int code, bool upper) {
    return ::CKvHztk::get_tq_name(code, upper);
}

CString CKvHztk::get_hql_name() {
    return L"vrhql";
}

// No separator is added, so folder has to end with one.
CString CKvHztk::path_name(const CString& folder, const CString& title) {
    return folder + title;
}

CKvHztk::enumTF CKvHztk::get_tf(double width, double height) {
    return static_cast<enumTF>(::CKvHztk::get_tf(width, height));
}

bool CKvHztk::GetEntBound(const ads_name entity, double lowerLeft[3], double upperRight[3]) const {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) {
        acutPrintf(L"\nKV提示: 取对象ID失败!");
        return false;
    }
    return KV::GetEntBound(id, lowerLeft, upperRight) == 1;
}

bool CKvHztk::GetEntBound(const ads_name entity, AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) {
        acutPrintf(L"\nKV提示: 取对象ID失败!");
        return false;
    }
    // The caller's corners are written only on success, and the z values are dropped.
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    if (KV::GetEntBound(id, low, high) == 0) return false;
    lowerLeft.set(low[0], low[1]);
    upperRight.set(high[0], high[1]);
    return true;
}

// Takes over the entity in each case: it is collected, added and closed, or deleted. When entities
// go to the drawing, callers must not touch the pointer afterwards, not even after false.
bool CKvHztk::Keep(AcDbEntity* entity) {
    if (!drawTkEnt) {
        entPtrs.append(entity);
        return true;
    }
    if (KV::addToCurrentSpace(entity) != Acad::eOk) {
        delete entity;
        return false;
    }
    entIds.append(entity->objectId());
    entity->close();
    return true;
}

bool CKvHztk::draw_pline(const AcGePoint2dArray& points, double width, int colour) {
    auto* pline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        pline->addVertexAt(static_cast<unsigned int>(i), points[i]);
    // Closing joins the last point to the first, so points need not repeat the first one.
    pline->setClosed(true);
    pline->setConstantWidth(width);
    pline->setColorIndex(static_cast<Adesk::UInt16>(colour), true);
    return Keep(pline);
}

bool CKvHztk::draw_pline(const AcGePoint2d& from, const AcGePoint2d& to, double width, int colour) {
    auto* pline = new AcDbPolyline(2);
    pline->addVertexAt(0, from);
    pline->addVertexAt(1, to);
    pline->setConstantWidth(width);
    pline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    return Keep(pline);
}

bool CKvHztk::write_text(const AcGePoint2d& at, double size, const CString& text) {
    // Nothing to write counts as success and leaves no empty entity behind.
    if (text.IsEmpty()) return true;
    const AcGePoint3d p = KV::wcs2ucsPt3(AcGePoint3d(at.x, at.y, 0));
    auto* t = new AcDbText;
    t->setPosition(p);
    // With the centre and middle modes set below, the alignment point anchors the text, not the
    // position.
    t->setAlignmentPoint(p);
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setVerticalMode(AcDb::kTextVertMid);
    t->setHeight(3 * size);
    t->setWidthFactor(0.7);
    t->setRotation(KV::ucsAngleXZ(0.0) * road::kStoredPi / 180.0);
    t->setTextString(text);
    return Keep(t);
}

// Makes a reference that belongs to no database yet: the caller has to add it or delete it.
// reference is null whenever the result is false.
bool CKvHztk::insert_block(const CString& path, const AcGePoint2d& at, AcDbBlockReference*& reference,
                           double xScale, double yScale, double rotationDegrees) {
    reference = nullptr;
    CString file = path;
    if (file.Right(4).CompareNoCase(L".dwg") != 0) file += L".dwg";
    if (!KV::IsExist(file)) return false;
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (working == nullptr) return false;
    const CString title = KV::GetFileTitle(file);
    // A block of that name already in the drawing (an earlier frame's) is
    // used as it is: inserting the drawing again under its name would fail.
    AcDbObjectId block;
    AcDbBlockTable* table = nullptr;
    if (working->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        // A name that is not found leaves block null, which leads to the file being read below.
        // The table is closed before the insert, which needs to write to it.
        table->getAt(title, block);
        table->close();
    }
    if (block.isNull()) {
        auto side = std::make_unique<AcDbDatabase>(false, true);
        if (side->readDwgFile(file) != Acad::eOk) return false;
        // The last argument keeps the side database intact after the insert; its pointer deletes
        // it at the end of this block.
        if (working->insert(block, title, side.get(), true) != Acad::eOk) return false;
    }
    auto* ref = new AcDbBlockReference(AcGePoint3d(at.x, at.y, 0), block);
    ref->setScaleFactors(AcGeScale3d(xScale, yScale, 1));
    ref->setRotation(rotationDegrees * road::kStoredPi / 180.0);
    reference = ref;
    return true;
}

// Meant for entities that no database owns. The length is set to 0 so that a second call finds
// nothing to delete.
void CKvHztk::DeleteVoidPtrArray(AcArray<void*>& ptrs) {
    for (int i = 0; i < ptrs.length(); ++i)
        delete static_cast<AcDbEntity*>(ptrs[i]);
    ptrs.setLogicalLength(0);
}

} // namespace setupdesk
